// The video device: its framebuffer and its palette registers.

#include <array>
#include <cstdint>

#include "machine/platform.h"

namespace machine {

// ---- the video device's palette ------------------------------------------------

void VideoDevice::ResetPalette() {
  // The power-on attribute registers of the 16-colour mode: brown takes the
  // dark yellow entry 20, the bright colours the entries 56..63.
  constexpr std::array<std::uint8_t, 16> kDefaults = {0,  1,  2,  3,  4,  5,  20, 7,
                                                      56, 57, 58, 59, 60, 61, 62, 63};
  attribute = kDefaults;
  border = 0;
  // DAC entries 0..63 hold the 64 colours of the EGA: bits 2,1,0 are red,
  // green, blue at two thirds, bits 5,4,3 the same at one third.
  for (int i = 0; i < 256; ++i) {
    if (i < 64) {
      auto level = [i](int high, int low) {
        return static_cast<std::uint8_t>(((i >> high) & 1) * 42 + ((i >> low) & 1) * 21);
      };
      dac[i] = {level(2, 5), level(1, 4), level(0, 3)};
    } else {
      dac[i] = {0, 0, 0};
    }
  }
  Touch();
}

std::uint32_t VideoDevice::Rgb(int c) const {
  const auto& entry = dac[attribute[c & 15] & 63];
  auto eight = [](std::uint8_t v) -> std::uint32_t {
    v &= 63;
    return static_cast<std::uint32_t>((v << 2) | (v >> 4));
  };
  return (eight(entry[0]) << 16) | (eight(entry[1]) << 8) | eight(entry[2]);
}

}  // namespace machine
