/*
 * Crosses the two normals to get the common line's direction and sorts it by its unit components;
 * the plane offsets matter only for the line's distance from the X axis.
 */
#include "planecut/lines.h"

#include <cmath>
#include <numbers>

namespace planecut {
namespace {

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(Vec3 a) { return std::sqrt(Dot(a, a)); }

}  // namespace

std::bitset<11> TrueAnswers(const Plane3& a, const Plane3& b) {
  std::bitset<11> kinds;
  const Vec3 d = Cross(a.n, b.n);
  const double len = Norm(d);
  // Scaled by both normals, so it tests the sine of the angle between the planes.
  if (len < 1e-9 * Norm(a.n) * Norm(b.n)) return kinds.set(10);
  const double dx = std::fabs(d.x) / len, dy = std::fabs(d.y) / len, dz = std::fabs(d.z) / len;
  constexpr double e = 1e-6;
  // A point of the line, then its distance from the ground line (the X axis).
  const Vec3 u = Cross(b.n, d), v = Cross(d, a.n);
  const double l2 = len * len;
  const Vec3 p{(a.c * u.x + b.c * v.x) / l2, (a.c * u.y + b.c * v.y) / l2, (a.c * u.z + b.c * v.z) / l2};
  const Vec3 w = Cross(Vec3{1, 0, 0}, d);
  // A line along X makes w zero, but then every point of it has p's distance from the axis.
  const double gap = Norm(w) < e ? std::hypot(p.y, p.z) : std::fabs(Dot(p, w)) / Norm(w);
  if (dx > 1 - e && gap < e) return kinds.set(9);
  if (dx > 1 - e) kinds.set(2);
  else if (dz > 1 - e) kinds.set(3);
  else if (dy > 1 - e) kinds.set(4);
  else if (dz < e) kinds.set(5);
  else if (dy < e) kinds.set(6);
  else if (dx < e) kinds.set(7);
  else kinds.set(1);
  // Added to the direction's kind: (1,1,0) through the origin gives 5 and 8.
  if (gap < e && dx < 1 - e) kinds.set(8);
  return kinds;
}

double DegreesFromEdgeOn(const Plane3& p) {
  const ScreenPt o = Project({0, 0, 0}), x = Project({1, 0, 0}), y = Project({0, 1, 0}),
                 z = Project({0, 0, 1});
  const Vec3 row1{x.x - o.x, y.x - o.x, z.x - o.x}, row2{x.y - o.y, y.y - o.y, z.y - o.y};
  // Orthogonal to both rows, so moving along it leaves the image unchanged.
  const Vec3 view = Cross(row1, row2);
  return std::asin(std::fabs(Dot(p.n, view)) / (Norm(p.n) * Norm(view))) * 180 / std::numbers::pi;
}

}  // namespace planecut
