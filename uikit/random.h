// The programs' random numbers: a 32-bit linear congruential generator,
// seed := seed * 134775813 + 1 (mod 2^32); a draw below n is the integer
// part of seed * n / 2^32. Each program keeps its own seed (0 at start).
#pragma once

#include <cstdint>

namespace uikit {

// Advances `seed` and returns a draw in 0..n-1 (0 for n <= 0).
inline int RandomBelow(std::uint32_t& seed, int n) {
  seed = seed * 134775813u + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(seed) * static_cast<std::uint64_t>(n)) >> 32);
}

}  // namespace uikit
