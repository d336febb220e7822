/*
 * Draws a circle as 32 chords by turning one radius vector step by step, and pins the mouse to a
 * column or row while a Shift key is held.
 */
#include "uikit/construction.h"

#include <cmath>
#include <numbers>

#include "bgi/graph.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"

namespace uikit {

double Hypot(double a, double b) { return std::sqrt(a * a + b * b); }

void PolyCircle(int cx, int cy, int r) {
  const double step = 2 * std::numbers::pi / 32;
  const double sn = std::sin(step), cn = std::cos(step);
  double u = r, v = 0;
  MoveTo(cx + r, cy);
  for (int k = 0; k < 32; ++k) {
    // Both new coordinates need the old pair, so u may change only after nv is known.
    const double nu = u * cn - v * sn;
    const double nv = v * cn + u * sn;
    u = nu;
    v = nv;
    LineTo(static_cast<int>(RoundHalfAway(cx + u)), static_cast<int>(RoundHalfAway(cy - v)));
  }
}

void LockAxesByShift(int x, int y) {
  if (ShiftState(6)) LockMouseAxis(1, x);
  if (ShiftState(7)) LockMouseAxis(0, y);
}

}  // namespace uikit
