#include "planecut/perspective.h"

#include <algorithm>
#include <cmath>

namespace planecut {
namespace {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Norm(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Unit(Vec3 a) { return (1.0 / Norm(a)) * a; }

// Space points of the two-view drawing: above the ground line on the vertical
// projection plane, below it on the horizontal one.
Vec3 OnVertical(double x, double y) { return {x, 0, GroundY - y}; }
Vec3 OnHorizontal(double x, double y) { return {x, y - GroundY, 0}; }

Plane3 Through(Vec3 p, Vec3 u, Vec3 v) {
  const Vec3 n = Unit(Cross(u, v));
  return {n, Dot(n, p)};
}

// The direction along which the projection sees: every point p + t*View has
// the same image, and a larger t lies nearer to the viewer.
Vec3 ViewDirection() {
  const Vec3 o{BoxX1, 0, 0};
  const ScreenPt s0 = Project(o);
  const ScreenPt sx = Project(o + Vec3{1, 0, 0});
  const ScreenPt sy = Project(o + Vec3{0, 1, 0});
  const ScreenPt sz = Project(o + Vec3{0, 0, 1});
  const Vec3 cx{sx.x - s0.x, sy.x - s0.x, sz.x - s0.x};
  const Vec3 cy{sx.y - s0.y, sy.y - s0.y, sz.y - s0.y};
  Vec3 d = Cross(cx, cy);     // orthogonal to both rows: projects to nothing
  if (d.y < 0) d = -1.0 * d;  // the viewer stands in front of the vertical plane
  return Unit(d);
}

// A space point on the horizontal projection plane whose image is s.
Vec3 Unproject(ScreenPt s) {
  const Vec3 o{BoxX1, 0, 0};
  const ScreenPt s0 = Project(o);
  const ScreenPt sx = Project(o + Vec3{1, 0, 0});
  const ScreenPt sy = Project(o + Vec3{0, 1, 0});
  const double a = sx.x - s0.x, b = sy.x - s0.x, c = sx.y - s0.y, d = sy.y - s0.y;
  const double det = a * d - b * c;
  const double dx = s.x - s0.x, dy = s.y - s0.y;
  return {BoxX1 + (dx * d - b * dy) / det, (a * dy - c * dx) / det, 0};
}

using Poly3 = std::vector<Vec3>;
using Poly2 = std::vector<ScreenPt>;

// Keeps the part of the polygon where n.p >= c.
Poly3 ClipHalfSpace(const Poly3& poly, Vec3 n, double c) {
  Poly3 out;
  const std::size_t count = poly.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec3 p = poly[i], q = poly[(i + 1) % count];
    const double dp = Dot(n, p) - c, dq = Dot(n, q) - c;
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) out.push_back(p + (dp / (dp - dq)) * (q - p));
  }
  return out;
}

Poly3 ClipToBox(Poly3 poly) {
  poly = ClipHalfSpace(poly, {1, 0, 0}, BoxX1);
  poly = ClipHalfSpace(poly, {-1, 0, 0}, -BoxX2);
  poly = ClipHalfSpace(poly, {0, 1, 0}, 0);
  poly = ClipHalfSpace(poly, {0, -1, 0}, -BoxY);
  poly = ClipHalfSpace(poly, {0, 0, 1}, 0);
  poly = ClipHalfSpace(poly, {0, 0, -1}, -BoxZ);
  return poly;
}

double SignedArea(const Poly2& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const ScreenPt u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// The part of convex polygon `subject` inside convex polygon `clip`.
Poly2 ClipConvex(Poly2 subject, Poly2 clip) {
  if (SignedArea(clip) < 0) std::reverse(clip.begin(), clip.end());
  for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
    const ScreenPt a = clip[i], b = clip[(i + 1) % clip.size()];
    auto side = [&](ScreenPt p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    Poly2 out;
    for (std::size_t k = 0; k < subject.size(); ++k) {
      const ScreenPt p = subject[k], q = subject[(k + 1) % subject.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        const double t = sp / (sp - sq);
        out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    subject = std::move(out);
  }
  return subject;
}

Poly2 ProjectAll(const Poly3& poly) {
  Poly2 out;
  for (const Vec3& p : poly) out.push_back(Project(p));
  return out;
}

// How far along the view direction plane p lies under screen point s
// (larger is nearer); false when the plane is seen edge-on.
bool DepthAt(const Plane3& p, ScreenPt s, double& t) {
  const Vec3 d = ViewDirection();
  const double nd = Dot(p.n, d);
  if (std::fabs(nd) < 1e-9) return false;
  const Vec3 q = Unproject(s);
  t = (p.c - Dot(p.n, q)) / nd;
  return true;
}

struct Part {
  Poly2 screen;
  const Plane3* plane;
  int color;
};

}  // namespace

Plane3 ObliquePlane(double x0, double vx, double vy, double hx, double hy) {
  const Vec3 o = OnVertical(x0, GroundY);
  return Through(o, OnVertical(vx, vy) - o, OnHorizontal(hx, hy) - o);
}

Plane3 ParallelPlane(double vy, double hy) {
  const Vec3 v = OnVertical(0, vy), h = OnHorizontal(0, hy);
  return Through(v, {1, 0, 0}, h - v);
}

Plane3 VerticalProjectingPlane(double x0, double vx, double vy) {
  const Vec3 o = OnVertical(x0, GroundY);
  return Through(o, OnVertical(vx, vy) - o, {0, 1, 0});
}

Plane3 HorizontalProjectingPlane(double x0, double hx, double hy) {
  const Vec3 o = OnVertical(x0, GroundY);
  return Through(o, OnHorizontal(hx, hy) - o, {0, 0, 1});
}

Plane3 HorizontalPlane(double vy) { return {{0, 0, 1}, GroundY - vy}; }
Plane3 FrontalPlane(double hy) { return {{0, 1, 0}, hy - GroundY}; }
Plane3 ProfilePlane(double x0) { return {{1, 0, 0}, x0}; }

Plane3 GroundLinePlane(double ay1, double ay) {
  return Through({0, 0, 0}, {1, 0, 0}, {0, ay - GroundY, GroundY - ay1});
}

std::vector<Vec3> PlaneInBox(const Plane3& p) {
  // A square of the plane far larger than the box, cut down to the box.
  const Vec3 n = Unit(p.n);
  const Vec3 axis = std::fabs(n.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec3 u = Unit(Cross(n, axis));
  const Vec3 v = Cross(n, u);
  const Vec3 mid{(BoxX1 + BoxX2) / 2, BoxY / 2, BoxZ / 2};
  const Vec3 c = mid + ((p.c / Norm(p.n) - Dot(n, mid)) * n);
  constexpr double r = 2000;
  return ClipToBox({c + r * u + r * v, c - r * u + r * v, c - r * u - r * v, c + r * u - r * v});
}

std::vector<Piece> PlanePieces(const Plane3& a, int colorA, const Plane3& b, int colorB) {
  std::vector<Part> parts;
  auto add = [&](const Plane3& self, const Plane3& other, int color) {
    const Poly3 whole = PlaneInBox(self);
    const bool parallel = Norm(Cross(Unit(self.n), Unit(other.n))) < 1e-9;
    if (parallel) {
      if (whole.size() >= 3) parts.push_back({ProjectAll(whole), &self, color});
      return;
    }
    for (double sign : {1.0, -1.0}) {
      const Poly3 half = ClipHalfSpace(whole, sign * other.n, sign * other.c);
      const Poly2 screen = ProjectAll(half);
      if (half.size() >= 3 && std::fabs(SignedArea(screen)) > 0.5) parts.push_back({screen, &self, color});
    }
  };
  add(a, b, colorA);
  add(b, a, colorB);

  // before[i][j]: part i must be drawn before part j.
  const std::size_t n = parts.size();
  std::vector<std::vector<bool>> before(n, std::vector<bool>(n, false));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (parts[i].plane == parts[j].plane) continue;
      const Poly2 common = ClipConvex(parts[i].screen, parts[j].screen);
      if (common.size() < 3 || std::fabs(SignedArea(common)) < 1.0) continue;
      ScreenPt mid;
      for (const ScreenPt& p : common) {
        mid.x += p.x / common.size();
        mid.y += p.y / common.size();
      }
      double ti = 0, tj = 0;
      if (!DepthAt(*parts[i].plane, mid, ti) || !DepthAt(*parts[j].plane, mid, tj)) continue;
      if (ti < tj) before[i][j] = true;
      else before[j][i] = true;
    }
  }
  // Farthest first; among free parts keep the order of the planes as given.
  std::vector<Piece> out;
  std::vector<bool> done(n, false);
  for (std::size_t round = 0; round < n; ++round) {
    std::size_t pick = n;
    for (std::size_t i = 0; i < n && pick == n; ++i) {
      if (done[i]) continue;
      bool ready = true;
      for (std::size_t k = 0; k < n; ++k)
        if (!done[k] && before[k][i]) ready = false;
      if (ready) pick = i;
    }
    if (pick == n) {  // no order fits (cannot happen for two planes): keep the given one
      for (std::size_t i = 0; i < n && pick == n; ++i)
        if (!done[i]) pick = i;
    }
    done[pick] = true;
    out.push_back({parts[pick].screen, parts[pick].color});
  }
  return out;
}

bool ConvexOverlap(const std::vector<ScreenPt>& a, const std::vector<ScreenPt>& b) {
  if (a.size() < 3 || b.size() < 3) return false;
  const Poly2 common = ClipConvex(a, b);
  return common.size() >= 3 && std::fabs(SignedArea(common)) > 0.01;
}

bool CommonSegment(const Plane3& a, const Plane3& b, ScreenPt& p1, ScreenPt& p2) {
  const Vec3 dir = Cross(a.n, b.n);
  const double len2 = Dot(dir, dir);
  if (len2 < 1e-12) return false;
  // The point of the line nearest the origin.
  const Vec3 p0 = (1.0 / len2) * (a.c * Cross(b.n, dir) + b.c * Cross(dir, a.n));
  double t0 = -1e9, t1 = 1e9;
  auto slab = [&](double p, double d, double lo, double hi) {
    if (std::fabs(d) < 1e-12) return p >= lo - 1e-9 && p <= hi + 1e-9;
    double u = (lo - p) / d, v = (hi - p) / d;
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    return t0 <= t1;
  };
  if (!slab(p0.x, dir.x, BoxX1, BoxX2) || !slab(p0.y, dir.y, 0, BoxY) || !slab(p0.z, dir.z, 0, BoxZ))
    return false;
  if (t1 - t0 < 1e-9) return false;
  p1 = Project(p0 + t0 * dir);
  p2 = Project(p0 + t1 * dir);
  return true;
}

}  // namespace planecut
