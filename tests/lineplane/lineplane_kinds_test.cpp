// lineplane's subject matter: the table of which plane kinds can contain each
// line kind, and the geometry of the drawings the question shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "lineplane/kinds.h"
#include "lineplane/lineplane.h"

namespace {

using lineplane::GroundY;
using lineplane::PlaneDrawing;
using lineplane::Pt;
using lineplane::Seg;
using lineplane::SpacePoint;

// ---- the table against space itself --------------------------------------------

struct Vec {
  double x, a, z;  // along the ground line, alejamiento, cota
};
double Dot(Vec p, Vec q) { return p.x * q.x + p.a * q.a + p.z * q.z; }

// The kind of the plane n . p = d.
int KindOf(Vec n, double d) {
  const bool nx = n.x != 0, na = n.a != 0, nz = n.z != 0;
  if (nx && na && nz) return lineplane::ObliquePlane;
  if (nx && !na && !nz) return lineplane::ProfilePlane;
  if (!nx && !na && nz) return lineplane::HorizontalPlane;
  if (!nx && na && !nz) return lineplane::FrontalPlane;
  if (nx && na && !nz) return lineplane::PerpendicularToH;
  if (nx && !na && nz) return lineplane::PerpendicularToV;
  return d == 0 ? lineplane::ThroughGroundLine : lineplane::ParallelToGroundLine;
}

// Every plane of small integer normal through a general line of each kind:
// the kinds found are exactly those the table flags.
TEST(LineplaneKinds, FlagsAgreeWithSpace) {
  struct General {
    Vec point, direction;
  };
  const std::array<General, 9> lines{{
      {},
      {{0, 2, 5}, {1, 2, 3}},   // oblique, missing the ground line
      {{1, 4, 1}, {0, 2, -3}},  // profile
      {{0, 1, 3}, {1, 2, 0}},   // horizontal
      {{0, 3, 1}, {1, 0, 2}},   // frontal
      {{2, 0, 0}, {1, 2, 3}},   // through the ground line
      {{0, 2, 3}, {1, 0, 0}},   // parallel to it
      {{1, 2, 3}, {0, 1, 0}},   // perpendicular to V
      {{1, 2, 3}, {0, 0, 1}},   // vertical
  }};
  lineplane::BuildLineKinds();
  for (int k = 1; k <= 8; ++k) {
    std::set<int> found;
    for (int x = -3; x <= 3; ++x)
      for (int a = -3; a <= 3; ++a)
        for (int z = -3; z <= 3; ++z) {
          const Vec n{double(x), double(a), double(z)};
          if ((x == 0 && a == 0 && z == 0) || Dot(n, lines[k].direction) != 0) continue;
          found.insert(KindOf(n, Dot(n, lines[k].point)));
        }
    for (int i = 1; i <= 8; ++i)
      EXPECT_EQ(found.count(i) == 1, lineplane::LineKinds[k].Flags[i] == 1)
          << lineplane::LineKinds[k].Name << ", plane kind " << i;
  }
}

// ---- the drawings -------------------------------------------------------------------

double Dist(double px, double py, Seg s) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 == 0 ? 0 : ((px - s.a.x) * dx + (py - s.a.y) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.a.x + t * dx), py - (s.a.y + t * dy));
}

bool ParallelToGround(Seg s) { return std::abs(s.b.y - s.a.y) <= 1; }
bool PerpendicularToGround(Seg s) { return std::abs(s.b.x - s.a.x) <= 1; }
bool OnGround(Seg s) { return std::abs(s.a.y - GroundY) <= 1 && std::abs(s.b.y - GroundY) <= 1; }

// The point of space of a vertical-trace pixel and of a horizontal-trace one.
Vec OnV(Pt p) { return {double(p.x), 0, double(GroundY - p.y)}; }
Vec OnH(Pt p) { return {double(p.x), double(p.y - GroundY), 0}; }
Vec Sub(Vec p, Vec q) { return {p.x - q.x, p.a - q.a, p.z - q.z}; }
Vec Cross(Vec p, Vec q) { return {p.a * q.z - p.z * q.a, p.z * q.x - p.x * q.z, p.x * q.a - p.a * q.x}; }

// Distance of a point of space from the plane through both traces.
double DistanceFromPlane(const PlaneDrawing& d, Vec p) {
  const Vec p1 = OnV(d.vertical->a), p2 = OnH(d.horizontal->a);
  const Vec d1 = Sub(OnV(d.vertical->b), p1), d2 = Sub(OnH(d.horizontal->b), p2);
  Vec n = Cross(d1, d2);
  if (std::sqrt(Dot(n, n)) < 1e-6 * std::sqrt(Dot(d1, d1) * Dot(d2, d2))) n = Cross(d1, Sub(p2, p1));
  return std::abs(Dot(n, Sub(p, p1))) / std::sqrt(Dot(n, n));
}

// The shape of the traces each kind of plane has.
void CheckTraceShape(const PlaneDrawing& d, const std::string& where) {
  const bool hasV = d.vertical.has_value(), hasH = d.horizontal.has_value();
  EXPECT_EQ(hasV, d.kind != lineplane::FrontalPlane) << where;
  EXPECT_EQ(hasH, d.kind != lineplane::HorizontalPlane) << where;
  if (hasV) {
    EXPECT_TRUE(d.vertical->a.y <= GroundY + 1 && d.vertical->b.y <= GroundY + 1) << where << ": P' below";
  }
  if (hasH) {
    EXPECT_TRUE(d.horizontal->a.y >= GroundY - 1 && d.horizontal->b.y >= GroundY - 1) << where << ": P above";
  }
  switch (d.kind) {
    case lineplane::ObliquePlane:
      EXPECT_FALSE(ParallelToGround(*d.vertical) || PerpendicularToGround(*d.vertical)) << where;
      EXPECT_FALSE(ParallelToGround(*d.horizontal) || PerpendicularToGround(*d.horizontal)) << where;
      break;
    case lineplane::ProfilePlane:
      EXPECT_TRUE(PerpendicularToGround(*d.vertical) && PerpendicularToGround(*d.horizontal)) << where;
      EXPECT_LE(std::abs(d.vertical->a.x - d.horizontal->a.x), 1) << where;
      break;
    case lineplane::HorizontalPlane: EXPECT_TRUE(ParallelToGround(*d.vertical)) << where; break;
    case lineplane::FrontalPlane: EXPECT_TRUE(ParallelToGround(*d.horizontal)) << where; break;
    case lineplane::PerpendicularToH:
      EXPECT_TRUE(PerpendicularToGround(*d.vertical)) << where;
      EXPECT_FALSE(ParallelToGround(*d.horizontal) || PerpendicularToGround(*d.horizontal)) << where;
      break;
    case lineplane::PerpendicularToV:
      EXPECT_TRUE(PerpendicularToGround(*d.horizontal)) << where;
      EXPECT_FALSE(ParallelToGround(*d.vertical) || PerpendicularToGround(*d.vertical)) << where;
      break;
    case lineplane::ThroughGroundLine:
      EXPECT_TRUE(OnGround(*d.vertical) && OnGround(*d.horizontal)) << where;
      break;
    case lineplane::ParallelToGroundLine:
      EXPECT_TRUE(ParallelToGround(*d.vertical) && ParallelToGround(*d.horizontal)) << where;
      break;
    default: ADD_FAILURE() << where << ": no such plane kind"; break;
  }
  // Traces that are not parallel meet on the ground line, where both are drawn to.
  if (hasV && hasH && d.kind != lineplane::ThroughGroundLine && d.kind != lineplane::ParallelToGroundLine &&
      d.kind != lineplane::ProfilePlane) {
    const Seg v = *d.vertical, h = *d.horizontal;
    const double x1 = v.a.x, y1 = v.a.y, x2 = v.b.x, y2 = v.b.y, x3 = h.a.x, y3 = h.a.y, x4 = h.b.x,
                 y4 = h.b.y;
    const double den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    ASSERT_NE(den, 0) << where;
    const double t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den;
    const double mx = x1 + t * (x2 - x1), my = y1 + t * (y2 - y1);
    EXPECT_LE(std::abs(my - GroundY), 1.0) << where << ": traces meet at y = " << my;
    EXPECT_LE(Dist(mx, my, v), 3.0) << where << ": P' stops short of the meeting point";
    EXPECT_LE(Dist(mx, my, h), 3.0) << where << ": P stops short of the meeting point";
  }
}

TEST(LineplaneDrawings, EveryFlaggedKindDrawnOnceAndNoOther) {
  lineplane::BuildLineKinds();
  for (int k = 1; k <= 8; ++k) {
    std::multiset<int> drawn;
    for (const PlaneDrawing& d : lineplane::PlanesDrawingOf(k).planes) drawn.insert(d.kind);
    std::multiset<int> flagged;
    for (int i = 1; i <= 8; ++i)
      if (lineplane::LineKinds[k].Flags[i]) flagged.insert(i);
    EXPECT_EQ(drawn, flagged) << lineplane::LineKinds[k].Name;
  }
}

TEST(LineplaneDrawings, TracesHaveTheShapeOfTheirKind) {
  for (int k = 1; k <= 8; ++k)
    for (const PlaneDrawing& d : lineplane::PlanesDrawingOf(k).planes)
      CheckTraceShape(
          d, std::string(lineplane::LineDrawingOf(k).name) + ", plane kind " + std::to_string(d.kind));
}

// The green projections drawn are those of the line in space.
TEST(LineplaneDrawings, ProjectionsAreThoseOfTheLine) {
  for (int k = 1; k <= 8; ++k) {
    const lineplane::LineDrawing& line = lineplane::LineDrawingOf(k);
    for (const SpacePoint& p : {line.p, line.q}) {
      double toV = 1e9, toH = 1e9;
      for (const lineplane::Mark& m : line.sketch) {
        if (m.type != lineplane::Mark::Stroke || m.color != 2) continue;
        const Seg s{m.pts[0], m.pts[1]};
        toV = std::min(toV, Dist(p.x, GroundY - p.z, s));
        toH = std::min(toH, Dist(p.x, GroundY + p.a, s));
      }
      EXPECT_LE(toV, 1.0) << line.name << ": vertical projection";
      EXPECT_LE(toH, 1.0) << line.name << ": horizontal projection";
    }
  }
}

// Each plane drawn contains the line: the line's traces lie on the plane's
// traces within a pixel, a line without one of its traces runs parallel to
// the plane's, and both points of the line lie in the plane.
TEST(LineplaneDrawings, EveryPlaneDrawnContainsTheLine) {
  for (int k = 1; k <= 8; ++k) {
    const lineplane::LineDrawing& line = lineplane::LineDrawingOf(k);
    const Vec p{line.p.x, line.p.a, line.p.z}, q{line.q.x, line.q.a, line.q.z};
    const Vec dir = Sub(q, p);
    for (const PlaneDrawing& d : lineplane::PlanesDrawingOf(k).planes) {
      const std::string where = std::string(line.name) + ", plane kind " + std::to_string(d.kind);
      if (std::abs(dir.z) > 1e-9) {  // the horizontal trace h
        const double t = -p.z / dir.z;
        const double hx = p.x + t * dir.x, ha = p.a + t * dir.a;
        ASSERT_TRUE(d.horizontal.has_value()) << where << ": a line with a horizontal trace";
        EXPECT_LE(Dist(hx, GroundY + ha, *d.horizontal), 1.0) << where << ": h off P";
      } else if (d.horizontal) {
        // Parallel to H: the plane's horizontal trace is parallel to the plan.
        const Seg h = *d.horizontal;
        const double cross = (h.b.x - h.a.x) * dir.a - (h.b.y - h.a.y) * dir.x;
        const double len = std::hypot(h.b.x - h.a.x, h.b.y - h.a.y) * std::hypot(dir.x, dir.a);
        ASSERT_GT(len, 0) << where;
        EXPECT_LE(std::abs(cross) / len * std::hypot(h.b.x - h.a.x, h.b.y - h.a.y), 1.0) << where;
      } else {
        EXPECT_LE(std::abs(GroundY - p.z - d.vertical->a.y), 1.0) << where << ": not at the line's cota";
      }
      if (std::abs(dir.a) > 1e-9) {  // the vertical trace v
        const double t = -p.a / dir.a;
        const double vx = p.x + t * dir.x, vz = p.z + t * dir.z;
        ASSERT_TRUE(d.vertical.has_value()) << where << ": a line with a vertical trace";
        EXPECT_LE(Dist(vx, GroundY - vz, *d.vertical), 1.0) << where << ": v' off P'";
      } else if (d.vertical) {
        const Seg v = *d.vertical;
        const double cross = (v.b.x - v.a.x) * (-dir.z) - (v.b.y - v.a.y) * dir.x;
        const double len = std::hypot(v.b.x - v.a.x, v.b.y - v.a.y) * std::hypot(dir.x, dir.z);
        ASSERT_GT(len, 0) << where;
        EXPECT_LE(std::abs(cross) / len * std::hypot(v.b.x - v.a.x, v.b.y - v.a.y), 1.0) << where;
      } else {
        EXPECT_LE(std::abs(GroundY + p.a - d.horizontal->a.y), 1.0)
            << where << ": not at the line's alejamiento";
      }
      if (d.vertical && d.horizontal && d.kind != lineplane::ThroughGroundLine) {
        EXPECT_LE(DistanceFromPlane(d, p), 1.5) << where;
        EXPECT_LE(DistanceFromPlane(d, q), 1.5) << where;
      }
      if (d.kind == lineplane::ThroughGroundLine) {
        // Only a line that meets the ground line or runs parallel to it.
        const bool parallel = std::abs(dir.a) < 1e-9 && std::abs(dir.z) < 1e-9;
        const bool meets = std::abs(p.a * dir.z - p.z * dir.a) < 1e-6 * (std::abs(dir.a) + std::abs(dir.z));
        EXPECT_TRUE(parallel || meets) << where;
      }
    }
  }
}

}  // namespace
