// Small pieces shared by the programs that draw geometric constructions
// (tangency and inversion): the length of a vector, a circle drawn as a
// polygon that follows the write mode, and the Shift keys pinning the
// pointer to a row or a column while a figure is dragged.
#pragma once

namespace uikit {

// sqrt(a*a + b*b).
double Hypot(double a, double b);

// A closed 32-sided polygon approximating the circle of radius r around
// (cx, cy), drawn with MoveTo/LineTo in the current colour and write mode, so
// that in XOR mode a second drawing erases the first. It starts at the
// rightmost point and turns counter-clockwise on the screen.
void PolyCircle(int cx, int cy, int r);

// While the left Shift key is down the pointer is pinned to column x (it
// moves only up and down); while the right one is down, to row y. A pinned
// axis stays pinned until the mouse window is next set.
void LockAxesByShift(int x, int y);

}  // namespace uikit
