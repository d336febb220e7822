// The stroked fonts 1..10 of the graphics layer, converted at build time
// from the Hershey font data into generated/stroke_fonts.cpp.
//
// Every font covers the 256 characters of the screen's code page (850). A glyph is a list of
// points in half font units (a font unit is 1/28 of the text height: the
// capitals span 21 units above the baseline, the descenders 7 below it);
// x runs right from the glyph origin, y runs down from the top of the
// capitals. kPenUp separates the strokes of a glyph; a stroke of one point is
// a dot.
#pragma once

#include <cstdint>

namespace bgi::detail {

constexpr std::int8_t kPenUp = -128;
constexpr int kStrokeFontCount = 10;
constexpr int kFontUnitsPerHeight = 28;

struct StrokeGlyph {
  std::uint8_t advance;  // pen advance in pixels at the natural size
  std::uint16_t count;   // number of bytes in the point list (pairs and pen-ups)
  std::uint32_t first;   // offset of the point list in the font's points
};

struct StrokeFontData {
  const char* name;           // e.g. "Triplex"
  const char* source;         // the Hershey file it was made from
  int height;                 // text height in pixels at the natural size
  int narrowNum, narrowDen;   // horizontal scale relative to the vertical one
  const StrokeGlyph* glyphs;  // 256 entries, one per byte of the screen's code page
  const std::int8_t* points;
};

// Index font - 1 (TriplexFont .. BoldFont).
extern const StrokeFontData kStrokeFonts[kStrokeFontCount];

}  // namespace bgi::detail
