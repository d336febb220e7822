// Internal: converting between eight packed pixels (one colour index a byte,
// leftmost first in memory) and the bit-plane bytes of a 16-colour screen
// (leftmost pixel in bit 7). Shared by the image blocks and the plane access.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace bgi::detail {

static_assert(std::endian::native == std::endian::little, "pixel packing assumes little-endian");

constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;

constexpr std::array<std::uint64_t, 256> MakeSpread() {
  std::array<std::uint64_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
      if (b & (0x80 >> i)) v |= std::uint64_t{1} << (8 * i);
    }
    t[b] = v;
  }
  return t;
}

// kSpread[b]: eight pixel bytes, byte i equal to bit 7-i of b.
inline constexpr auto kSpread = MakeSpread();

// Bit p of eight pixels gathered into one plane byte, leftmost pixel high.
inline std::uint8_t GatherPlane(std::uint64_t eight, int p) {
  return static_cast<std::uint8_t>((((eight >> p) & kLowBits) * 0x8040201008040201ULL) >> 56);
}

}  // namespace bgi::detail
