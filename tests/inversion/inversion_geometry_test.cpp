// The inversion's geometry, checked from the computed values against the
// definition (P' on ray OP with |OP|*|OP'| = k), not against the formulas
// that compute it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "inversion/inverse.h"
#include "uikit/polycircle.h"

namespace {

using inversion::InverseOfCircle;
using inversion::InverseOfLine;
using inversion::InverseShape;
using inversion::InvertPoint;

constexpr double kOx = 320, kOy = 240, kK = 15000;

struct Pt {
  double x, y;
};

Pt TrueInverse(double x, double y) {
  const double dx = x - kOx, dy = y - kOy, d2 = dx * dx + dy * dy;
  return {kOx + dx * kK / d2, kOy + dy * kK / d2};
}

// Distance of p from the shape (a circle's rim or a line).
double Off(const InverseShape& s, Pt p) {
  if (s.kind == InverseShape::Circle) return std::abs(std::hypot(p.x - s.cx, p.y - s.cy) - s.r);
  return std::abs((p.x - s.px) * s.uy - (p.y - s.py) * s.ux);
}

TEST(InversionPoint, TheMarkerLiesOnRayOpWithinTheTruncationOfItsDistances) {
  for (int x = 0; x <= 640; x += 23) {
    for (int y = 0; y <= 450; y += 19) {
      // Only inverses within reach of the screen are ever seen; closer to O
      // the small terms that keep the quotients finite turn the ray.
      if (std::hypot(x - kOx, y - kOy) < 20) continue;
      const auto p = InvertPoint(x, y);
      const Pt t = TrueInverse(x, y);
      // Each distance from O is truncated: at most a pixel on each axis.
      EXPECT_LE(std::hypot(p.x - t.x, p.y - t.y), std::sqrt(2.0) + 0.01) << x << "," << y;
      // Same side of O, on the same ray within a pixel.
      const double ux = x - kOx, uy = y - kOy, len = std::hypot(ux, uy);
      EXPECT_GE((p.x - kOx) * ux + (p.y - kOy) * uy, 0) << x << "," << y;
      EXPECT_LE(std::abs((p.x - kOx) * uy - (p.y - kOy) * ux) / len, 1.0) << x << "," << y;
    }
  }
}

TEST(InversionPoint, NumericCases) {
  struct Case {
    int x, y, ix, iy;
  } cases[] = {
      {442, 240, 442, 240},             // on the circle of inversion (radius 122): its own inverse
      {370, 240, 619, 240},             // 50 right of O goes 299 right
      {320, 100, 320, 133},             // straight above O
      {320, 240, 320 + 15000000, 240},  // at O: far off the screen, in 32 bits
  };
  for (const Case& c : cases) {
    const auto p = InvertPoint(c.x, c.y);
    EXPECT_EQ(p.x, c.ix) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.iy) << c.x << "," << c.y;
  }
}

TEST(InversionCircle, PassesThroughTheInversesOfItsPoints) {
  std::vector<std::array<int, 3>> circles = {{420, 160, 60}, {430, 330, 40},  {320, 240, 50},
                                             {200, 100, 30}, {330, 250, 100}, {50, 150, 40}};
  for (int x = 40; x <= 600; x += 70)
    for (int y = 40; y <= 440; y += 80)
      for (int r : {10, 40, 90, 150}) circles.push_back({x, y, r});
  for (const auto& [x, y, r] : circles) {
    const InverseShape s = InverseOfCircle(x, y, r);
    const bool throughO = (x - 320) * (x - 320) + (y - 240) * (y - 240) == r * r;
    ASSERT_EQ(s.kind, throughO ? InverseShape::Line : InverseShape::Circle) << x << "," << y << "," << r;
    for (int a = 0; a < 360; a += 17) {
      const double t = a * std::numbers::pi / 180;
      const double qx = x + r * std::cos(t), qy = y + r * std::sin(t);
      if (std::hypot(qx - kOx, qy - kOy) < 1) continue;
      const Pt q = TrueInverse(qx, qy);
      // Relative to the size of the shape: a circle of radius r' is drawn
      // within half a pixel, so the rim must be exact to far below that.
      EXPECT_LE(Off(s, q), 1e-6 * (1 + std::abs(s.r))) << x << "," << y << "," << r << " at " << a;
    }
  }
}

TEST(InversionCircle, TheReviewedCaseAndTheDegenerateOnes) {
  const InverseShape s = InverseOfCircle(420, 160, 60);
  EXPECT_NEAR(s.cx, 437.2, 0.1);
  EXPECT_NEAR(s.cy, 146.2, 0.1);
  EXPECT_NEAR(s.r, 70.3, 0.1);
  // Through O: the line perpendicular to OC at k / (2 |OC|) from O.
  const InverseShape l = InverseOfCircle(360, 240, 40);
  ASSERT_EQ(l.kind, InverseShape::Line);
  EXPECT_NEAR(l.px, 320 + 15000.0 / 80, 1e-9);
  EXPECT_NEAR(l.ux * 1.0, 0, 1e-12);
  // A circle of radius 0 at O has no image.
  EXPECT_EQ(InverseOfCircle(320, 240, 0).kind, InverseShape::Nothing);
}

TEST(InversionLine, ALineNotThroughOGoesToACircleThroughO) {
  const std::vector<std::array<int, 4>> lines = {
      {80, 50, 20, 50},   {170, 380, 230, 380}, {400, 10, 400, 400}, {10, 10, 600, 420},
      {321, 0, 321, 449}, {0, 241, 639, 241},   {100, 300, 500, 100}};
  for (const auto& [x1, y1, x2, y2] : lines) {
    const InverseShape s = InverseOfLine(x1, y1, x2, y2);
    ASSERT_EQ(s.kind, InverseShape::Circle);
    EXPECT_NEAR(std::hypot(s.cx - kOx, s.cy - kOy), s.r, 1e-9 * s.r);
    for (double t = -3; t <= 3; t += 0.37) {
      const double qx = x1 + t * (x2 - x1), qy = y1 + t * (y2 - y1);
      EXPECT_LE(Off(s, TrueInverse(qx, qy)), 1e-6 * (1 + s.r)) << x1 << "," << y1 << " t=" << t;
    }
  }
}

TEST(InversionLine, ThroughOItIsItsOwnImageAndAPointIsNothing) {
  for (const auto& [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
           {200, 240, 260, 240}, {320, 10, 320, 400}, {300, 220, 340, 260}, {320, 240, 400, 100}}) {
    const InverseShape s = InverseOfLine(x1, y1, x2, y2);
    ASSERT_EQ(s.kind, InverseShape::Line);
    EXPECT_NEAR(Off(s, {kOx, kOy}), 0, 1e-9);
    EXPECT_TRUE(std::isfinite(s.ux) && std::isfinite(s.uy));
  }
  EXPECT_EQ(InverseOfLine(100, 100, 100, 100).kind, InverseShape::Nothing);
}

TEST(InversionDrawing, PolygonsStayWithinHalfAPixelOfTheirCircles) {
  for (double r : {1.0, 40.0, 70.3, 122.0, 312.0, 1000.0, 50000.0, 200000.0}) {
    for (int minSides : {32, 64}) {
      const int n = uikit::SidesForRadius(r, minSides);
      EXPECT_GE(n, minSides);
      EXPECT_LE(r * (1 - std::cos(std::numbers::pi / n)), 0.5) << r;
    }
  }
}

}  // namespace
