/*
 * Draws circles as closed polygons by rotating one radius vector step by step, and works out how
 * many sides keep such a polygon close to its circle.
 */
#include "uikit/polycircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bgi/graph.h"
#include "uikit/geometry.h"

namespace uikit {

double Hypot(double a, double b) { return std::sqrt(a * a + b * b); }

void PolyCircle(int cx, int cy, int r, int sides) {
  if (sides < 3) sides = 3;
  const double step = 2 * std::numbers::pi / sides;
  const double sn = std::sin(step), cn = std::cos(step);
  double u = r, v = 0;
  bgi::MoveTo(cx + r, cy);
  for (int i = 0; i < sides; ++i) {
    // Both products need the old u and v, so neither may be assigned before both are computed.
    const double nu = u * cn - v * sn;
    const double nv = v * cn + u * sn;
    u = nu;
    v = nv;
    bgi::LineTo(static_cast<int>(RoundHalfAway(cx + u)), static_cast<int>(RoundHalfAway(cy - v)));
  }
}

int SidesForRadius(double r, int minSides) {
  // A chord of half-angle a sags r(1 - cos a) from its arc.
  constexpr int kMaxSides = 4096;
  if (!(r > 0.5)) return minSides;
  const double half = std::acos(1 - 0.5 / r);
  const double need = std::ceil(std::numbers::pi / half);
  // For r = 100, pi / acos(0.995) is about 31.4, giving 32 sides. The cap precedes the cast, so a
  // huge quotient cannot overflow int.
  return std::clamp(static_cast<int>(std::min(need, double{kMaxSides})), minSides, kMaxSides);
}

}  // namespace uikit
