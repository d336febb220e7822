#include "inversion/inverse.h"

#include <cmath>

#include "uikit/polycircle.h"

namespace inversion {

InversePixel InvertPoint(int x, int y) {
  // Which side of O the point lies on, its distances from O and the angle of
  // OP with the horizontal; the small terms keep the quotients finite at O
  // and on its column.
  const int sx = CentreX - x > 0 ? 1 : -1;
  const int sy = CentreY - y > 0 ? 1 : -1;
  const int ax = std::abs(CentreX - x), ay = std::abs(CentreY - y);
  const double d = uikit::Hypot(ax, ay);
  const double alpha = std::atan(ay / (ax + 0.01));
  const double dInv = InversionPower / (d + 0.001);
  const auto dx = static_cast<std::int32_t>(std::trunc(std::cos(alpha) * dInv));
  const auto dy = static_cast<std::int32_t>(std::trunc(std::sin(alpha) * dInv));
  return {sx == 1 ? CentreX - dx : CentreX + dx, sy == 1 ? CentreY - dy : CentreY + dy};
}

namespace {

// The line perpendicular to the unit vector (nx, ny) at signed distance t
// from O along it.
InverseShape PerpendicularLine(double nx, double ny, double t) {
  InverseShape s;
  s.kind = InverseShape::Line;
  s.px = CentreX + nx * t;
  s.py = CentreY + ny * t;
  s.ux = -ny;
  s.uy = nx;
  return s;
}

}  // namespace

InverseShape InverseOfCircle(int x, int y, int r) {
  const double ox = x - CentreX, oy = y - CentreY;
  const double oc = std::hypot(ox, oy);
  // D is the power of O with respect to the circle: an integer, zero
  // exactly when the circle passes through O.
  const double D = ox * ox + oy * oy - static_cast<double>(r) * r;
  if (D == 0) {
    if (oc == 0) return {};
    return PerpendicularLine(ox / oc, oy / oc, InversionPower / (2 * oc));
  }
  InverseShape s;
  s.kind = InverseShape::Circle;
  s.cx = CentreX + ox * InversionPower / D;
  s.cy = CentreY + oy * InversionPower / D;
  s.r = InversionPower * static_cast<double>(r) / std::abs(D);
  return s;
}

InverseShape InverseOfLine(int x1, int y1, int x2, int y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double len = std::hypot(dx, dy);
  if (len == 0) return {};
  const double ux = dx / len, uy = dy / len;
  // F, the foot of the perpendicular from O; h = |OF|.
  const double ax = x1 - CentreX, ay = y1 - CentreY;
  const double along = ax * ux + ay * uy;
  const double fx = ax - along * ux, fy = ay - along * uy;
  const double h2 = fx * fx + fy * fy;
  // The cross product is an integer: zero exactly when the line passes O.
  const double cross = ax * dy - ay * dx;
  if (cross == 0) {
    InverseShape s;
    s.kind = InverseShape::Line;
    s.px = x1;
    s.py = y1;
    s.ux = ux;
    s.uy = uy;
    return s;
  }
  InverseShape s;
  s.kind = InverseShape::Circle;
  s.cx = CentreX + fx * InversionPower / (2 * h2);
  s.cy = CentreY + fy * InversionPower / (2 * h2);
  s.r = InversionPower / (2 * std::sqrt(h2));
  return s;
}

}  // namespace inversion
