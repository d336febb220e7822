// The figures of the 36 pairs of plane kinds, as data: the two-view
// construction stroke by stroke, the labels and caption, and the planes that
// the perspective sketch shows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "planecut/perspective.h"

namespace planecut {

enum class Ink : char {
  Thick,   // solid, 3 pixels
  Thin,    // solid, 1 pixel
  Dotted,  // dotted, 1 pixel
  Point,   // a small circle around (x1, y1)
  Arc,     // a quarter arc centred at (x1, y1), radius x2, from below to the right
};

// What a stroke of the two-view drawing shows.
enum class Role : char {
  Construction,  // reference lines, points, arcs, profile views, auxiliary planes
  FirstTrace,    // a trace of the sketch's first plane
  SecondTrace,   // a trace of the sketch's second plane
  Intersection,  // a projection of the line i in which the planes meet (i or i`)
};

struct Stroke {
  Ink ink;
  std::int8_t color;
  std::int16_t x1, y1, x2, y2;
  Role role = Role::Construction;
};

// The x of a label that continues the previous one on its line.
inline constexpr std::int16_t FollowsPrevious = -1;

struct Label {
  std::int16_t x, y;  // design units
  const char* text;   // UTF-8; the grave accent stands for the prime
};

struct Corner {
  std::int16_t x, y;
};

// How the line where the two planes meet shows in the sketch.
enum class CutLine {
  Usual,        // 3 pixels in colour 13, then 1 pixel in colour 14 beside it
  Colour13,     // 3 pixels in colour 13 only
  Colour12,     // 3 pixels in colour 12, then 1 pixel in colour 14 beside it
  TwiceYellow,  // colour 13, then colour 14 over it and again beside it
  WideYellow,   // colour 13, then a 3-pixel colour-14 line beside it
  None,
};

// Extra lines of the sketch.
enum class SketchExtra {
  None,
  AuxiliaryHorizontal,  // thin colour 7: the horizontal plane at AuxHeight cut by both planes
  OutlineSecond,        // thin colour 1: the edges of the second plane, drawn first
};

struct Sketch {
  Plane3 first;
  int firstColor = 12;
  Plane3 second;
  int secondColor = 10;
  CutLine cut = CutLine::Usual;
  SketchExtra extra = SketchExtra::None;
  double auxHeight = 0;  // design y of the auxiliary horizontal plane's trace
};

struct CaseFigure {
  int code;                     // 10*a + b with a <= b
  int result;                   // the answer (1..10) naming the intersection line
  Sketch sketch;                // the perspective, computed from the two planes
  std::vector<Stroke> strokes;  // in drawing order, after the sketch
  std::vector<Label> labels;
  std::array<const char*, 3> caption;  // UTF-8, unused lines null
  std::array<Corner, 3> captionAt;
};

// The four palette entries every figure is drawn with.
void SetFigurePalette();
// Draws one figure (sketch, strokes, labels, caption) over the screen, as
// DrawCase does after setting the palette.
void DrawFigure(const CaseFigure& figure);

// The 36 figures, ordered by code.
const std::vector<CaseFigure>& CaseFigures();
// The figure that draws `code` (either order of the kinds); null when the
// code names no pair.
const CaseFigure* FindFigure(int code);

}  // namespace planecut
