// The inversion of the board: centre O = (320, 240), power k = 15000 square
// pixels. A point at distance d from O goes to the point of the same ray at
// distance k / d; a circle not through O goes to a circle, a circle through O
// to a straight line, a line not through O to a circle through O, and a line
// through O to itself.
#pragma once

#include <cstdint>

namespace inversion {

constexpr int CentreX = 320;
constexpr int CentreY = 240;
constexpr std::int32_t InversionPower = 15000;

// Where a point's inverse marker goes: the integer pixel the board shows
// for the inverse of (x, y), each distance from O truncated. 32 bits hold
// it even for a point at O itself (15,000,000 pixels away).
struct InversePixel {
  std::int32_t x = 0, y = 0;
};
InversePixel InvertPoint(int x, int y);

// The exact image of a circle or a line, in reals.
struct InverseShape {
  enum Kind { Nothing, Circle, Line } kind = Nothing;
  // Circle: centre and radius.
  double cx = 0, cy = 0, r = 0;
  // Line: a point of it and its direction (unit vector).
  double px = 0, py = 0, ux = 0, uy = 0;
};

// The inverse of the circle of centre (x, y) and radius r. A circle through
// O gives the line perpendicular to OC at distance k / (2|OC|) from O; a
// circle of radius 0 at O has no image.
InverseShape InverseOfCircle(int x, int y, int r);
// The inverse of the line through (x1, y1) and (x2, y2). A line through O is
// its own image; two equal points give nothing.
InverseShape InverseOfLine(int x1, int y1, int x2, int y2);

// An inverse circle so large that it is drawn as a straight line: beyond
// this radius its arc over the board lies within half a pixel of its
// tangent at the point nearest O.
constexpr double StraightRadius = 200000.0;

}  // namespace inversion
