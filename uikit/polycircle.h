// Circles drawn as closed polygons with MoveTo/LineTo, so that they follow
// the write mode (in XOR a second drawing erases the first), and the
// distance helper the constructions share.
#pragma once

namespace uikit {

// sqrt(a*a + b*b).
double Hypot(double a, double b);

// A closed polygon of `sides` sides approximating the circle (cx, cy, r),
// starting at its rightmost point and turning counter-clockwise on the
// screen, in the current colour and write mode. Each vertex comes from the
// previous one by the rotation of one step, as a pair of products.
void PolyCircle(int cx, int cy, int r, int sides = 32);

// The fewest sides (at least `minSides`) for which the polygon of radius r
// stays within half a pixel of the circle.
int SidesForRadius(double r, int minSides);

}  // namespace uikit
