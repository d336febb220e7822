// The 8x8 default font of the graphics layer, one glyph per byte of the
// screen's code page, made at build time with the stroked fonts
// (generated/stroke_fonts.cpp). Row 0 is the top; the high bit of a row is
// its leftmost pixel. The second table is the same font at twice the
// resolution, drawn at sizes 2 and up: every glyph's pixels doubled, but the
// capitals with accents, whose letter there loses less of its height.
#pragma once

#include <cstdint>

namespace bgi::detail {

extern const std::uint8_t kBitmapFont[256][8];
extern const std::uint16_t kBitmapFontFine[256][16];

}  // namespace bgi::detail
