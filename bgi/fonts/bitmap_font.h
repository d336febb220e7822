// The 8x8 default font of the graphics layer, one glyph per byte of the
// screen's code page, made at build time with the stroked fonts
// (generated/stroke_fonts.cpp). Row 0 is the top; the high bit of a row is
// its leftmost pixel.
#pragma once

#include <cstdint>

namespace bgi::detail {

extern const std::uint8_t kBitmapFont[256][8];

}  // namespace bgi::detail
