// The values every construction draws, checked against the geometry they
// claim over tables of inputs: solution circles touch the line and the given
// circle or pass through the given point, the radius to a point of tangency
// is perpendicular to the tangent, every fan line touches its conic and the
// traced points lie on their curves. Tolerance: 1.5 px, as drawn (rounded).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tangency/solve.h"

namespace {

using namespace tangency;

constexpr double kTol = 1.5;

double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); }

// Distance from (px, py) to the line through (ax, ay) and (bx, by).
double DistToLine(double px, double py, double ax, double ay, double bx, double by) {
  const double len = Dist(ax, ay, bx, by);
  if (len == 0) return Dist(px, py, ax, ay);
  return std::fabs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / len;
}

// ---- entries 1 and 3 ------------------------------------------------------------

struct ParallelCase {
  int lineY, cx, cy, rs, rg, n;
};

TEST(TangencyGeometry, CentresOnTheParallelTouchTheLineAndTheGivenFigure) {
  const std::vector<ParallelCase> cases{
      {300, 300, 200, 50, 0, 1},  // the point 2rs from the line: one solution halfway
      {300, 300, 300, 40, 0, 1},  // the point on the line: one, below it
      {300, 300, 200, 30, 0, 0},  // too far for rs = 30
      {300, 250, 190, 80, 0, 2},    {100, 400, 250, 80, 0, 2},   // the point below the line
      {50, 17, 49, 1, 0, 2},        {300, 300, 200, 40, 60, 2},  // entry 3
      {300, 300, 150, 50, 50, 1},                                // d = h: one solution
      {300, 300, 150, 40, 50, 0},   {420, 320, 100, 90, 180, 2},
      {100, 320, 300, 200, 180, 2}, {200, 320, 200, 0, 0, 1},  // a radius of 0 and the point on the line
  };
  for (const ParallelCase& c : cases) {
    const std::string label = "line " + std::to_string(c.lineY) + " centre " + std::to_string(c.cx) + "," +
                              std::to_string(c.cy) + " rs " + std::to_string(c.rs) + " rg " +
                              std::to_string(c.rg);
    const ParallelCentres p = FindCentresOnParallel(c.lineY, c.cx, c.cy, c.rs, c.rg);
    EXPECT_EQ(p.n, c.n) << label;
    if (p.n == 0) continue;
    for (int x : {p.x1, p.x2}) {
      EXPECT_EQ(std::abs(p.ys - c.lineY), c.rs) << label;
      EXPECT_NEAR(Dist(x, p.ys, c.cx, c.cy), c.rs + c.rg, kTol) << label;
      // On the side of the line where the given figure is.
      if (c.cy != c.lineY) {
        EXPECT_EQ(p.ys < c.lineY, c.cy < c.lineY) << label;
      }
    }
  }
  const ParallelCentres onLine = FindCentresOnParallel(300, 300, 300, 40, 0);
  EXPECT_EQ(onLine.ys, 340);  // below the line
  const ParallelCentres halfway = FindCentresOnParallel(300, 300, 200, 50, 0);
  EXPECT_EQ(halfway.ys, 250);
  EXPECT_EQ(halfway.x1, 300);
}

// ---- entry 2 ------------------------------------------------------------------------

struct AtPointCase {
  int cx, cy, r, tx, ly;
  int lineCase;
  int solutions;  // -1: infinitely many
};

TEST(TangencyGeometry, CirclesTangentAtAPointTouchTheLineAtTAndTheGivenCircle) {
  const std::vector<AtPointCase> cases{
      {300, 200, 60, 420, 300, 1, 2},  // circle above the line
      {300, 200, 60, 300, 300, 1, 2},  // T straight below the centre
      {300, 300, 60, 150, 150, 2, 2},  // circle below the line
      {300, 240, 60, 450, 260, 3, 2},  // the line cuts the circle, T outside
      {300, 240, 60, 320, 260, 3, 2},  // T inside the circle
      {300, 240, 60, 300, 260, 3, 2},  // T on the centre's column
      {300, 240, 60, 300, 200, 3, 2},
      {300, 240, 60, 336, 288, 3, 0},   // T on the circle (an intersection
                                        // with the line)
      {300, 240, 60, 400, 180, 4, 1},   // the line touches the top
      {300, 240, 60, 120, 300, 5, 1},   // the line touches the bottom
      {300, 240, 60, 300, 180, 4, -1},  // T the point of contact
      {300, 240, 0, 420, 300, 1, 1},    // a given radius of 0, T to the right
      {300, 240, 0, 180, 300, 1, 1},    // and to the left
      {300, 240, 0, 420, 100, 2, 1},
      {300, 240, 0, 420, 240, 5, 0},  // the point on the line
      {300, 240, 0, 300, 240, 5, 0},
      {300, 150, 50, 700, 202, 1, 2},  // the line 2 px below the circle, T
                                       // 400 px aside
      {320, 100, 180, 10, 479, 1, 2},
      {10, 10, 1, 639, 12, 1, 2},
      {320, 240, 180, 321, 240, 3, 2},
  };
  for (const AtPointCase& c : cases) {
    const std::string label = "O " + std::to_string(c.cx) + "," + std::to_string(c.cy) + " R " +
                              std::to_string(c.r) + " T " + std::to_string(c.tx) + "," + std::to_string(c.ly);
    const TangentAtPoint result = CirclesTangentAtPoint(c.cx, c.cy, c.r, c.tx, c.ly);
    EXPECT_EQ(result.lineCase, c.lineCase) << label;
    if (c.solutions < 0) {
      EXPECT_TRUE(result.infinite) << label;
      continue;
    }
    EXPECT_FALSE(result.infinite) << label;
    ASSERT_EQ(static_cast<int>(result.solutions.size()), c.solutions) << label;
    for (const TangentCircle& t : result.solutions) {
      // As drawn: every value rounded to a pixel.
      const int x = RoundPx(t.cx), y = RoundPx(t.cy), rho = RoundPx(t.rho);
      const int qx = RoundPx(t.qx), qy = RoundPx(t.qy), py = RoundPx(t.py);
      EXPECT_EQ(x, c.tx) << label;
      EXPECT_GT(t.rho, 0) << label;
      EXPECT_NEAR(std::abs(y - c.ly), rho, kTol) << label;  // touches the line at T
      const double centres = Dist(x, y, c.cx, c.cy);
      const double contact = t.external ? rho + c.r : std::abs(rho - c.r);
      EXPECT_NEAR(centres, contact, kTol) << label << " rho " << t.rho;
      // Q on both circles, and on the line from T through the pole.
      EXPECT_NEAR(Dist(qx, qy, c.cx, c.cy), c.r, kTol) << label;
      EXPECT_NEAR(Dist(qx, qy, x, y), rho, kTol) << label;
      EXPECT_TRUE(py == c.cy - c.r || py == c.cy + c.r) << label;
      EXPECT_LE(DistToLine(qx, qy, c.tx, c.ly, c.cx, py), kTol) << label;
      // No value outside what a 32-bit pixel coordinate holds.
      EXPECT_LT(std::abs(y), 1000000) << label;
    }
    // The upper pole's solution first.
    if (result.solutions.size() == 2) {
      EXPECT_LE(result.solutions[0].py, result.solutions[1].py) << label;
    }
  }
}

TEST(TangencyGeometry, TStraightBelowTheCentreGivesTheCirclesOnTheSegmentsToTheDiametersEnds) {
  // The line cuts the circle (centre row 240, radius 60) at row 260, T on
  // the centre's column: the circles on T-B (B at row 300, its pole A) and
  // T-A (A at row 180, its pole B).
  const TangentAtPoint r = CirclesTangentAtPoint(300, 240, 60, 300, 260);
  ASSERT_EQ(r.solutions.size(), 2u);
  EXPECT_DOUBLE_EQ(r.solutions[0].rho, 20);
  EXPECT_DOUBLE_EQ(r.solutions[0].cy, 280);
  EXPECT_DOUBLE_EQ(r.solutions[0].qy, 300);
  EXPECT_DOUBLE_EQ(r.solutions[0].py, 180);
  EXPECT_DOUBLE_EQ(r.solutions[1].rho, 40);
  EXPECT_DOUBLE_EQ(r.solutions[1].cy, 220);
  EXPECT_DOUBLE_EQ(r.solutions[1].qy, 180);
  EXPECT_DOUBLE_EQ(r.solutions[1].py, 300);
}

TEST(TangencyGeometry, AGivenRadiusOfZeroKeepsQOnTheGivenPoint) {
  for (int tx : {100, 299, 301, 600}) {
    const TangentAtPoint r = CirclesTangentAtPoint(300, 240, 0, tx, 300);
    ASSERT_EQ(r.solutions.size(), 1u);
    EXPECT_NEAR(r.solutions[0].qx, 300, 1e-9) << tx;
    EXPECT_NEAR(r.solutions[0].qy, 240, 1e-9) << tx;
  }
}

TEST(TangencyGeometry, FarSolutionsStayBeyondSixteenBitsWithoutWrapping) {
  const TangentAtPoint r = CirclesTangentAtPoint(300, 150, 50, 700, 202);
  ASSERT_EQ(r.solutions.size(), 2u);
  double largest = 0;
  for (const TangentCircle& t : r.solutions) largest = std::max(largest, t.rho);
  EXPECT_GT(largest, 32767);  // 40,000-odd: as computed, not wrapped
  EXPECT_LT(largest, 1000000);
}

// ---- entry 4 ------------------------------------------------------------------------

TEST(TangencyGeometry, TangentsFromAPointArePerpendicularToTheRadius) {
  const TangentLengths example = TangentsFromPointLengths(190, 300);
  ASSERT_TRUE(example.ok);
  EXPECT_EQ(example.t, 232);
  EXPECT_EQ(example.h, 147);
  EXPECT_EQ(example.a, 120);
  const TangentLengths far = TangentsFromPointLengths(74, 611);
  EXPECT_EQ(far.a, 9);  // 74^2/611 = 8.96

  const TangentLengths onCircle = TangentsFromPointLengths(100, 100);
  ASSERT_TRUE(onCircle.ok);
  EXPECT_EQ(onCircle.t, 0);
  EXPECT_EQ(onCircle.h, 0);
  EXPECT_EQ(onCircle.a, 100);                          // T on P
  EXPECT_FALSE(TangentsFromPointLengths(100, 99).ok);  // P inside
  EXPECT_FALSE(TangentsFromPointLengths(100, 0).ok);   // P on the centre
  EXPECT_FALSE(TangentsFromPointLengths(0, 0).ok);

  for (int r : {0, 1, 5, 30, 74, 120, 180}) {
    for (int d : {r, r + 1, r + 7, 2 * r + 3, 300, 450, 611, 638}) {
      if (d <= 0) continue;
      const TangentLengths l = TangentsFromPointLengths(r, d);
      ASSERT_TRUE(l.ok);
      // O at the origin, P at (d, 0), T at (a, h).
      const std::string label = "r " + std::to_string(r) + " d " + std::to_string(d);
      EXPECT_NEAR(Dist(l.a, l.h, 0, 0), r, kTol) << label;  // T on the circle
      EXPECT_NEAR(Dist(l.a, l.h, d / 2.0, 0), d / 2.0, kTol)
          << label;  // and on the circle on OP: OT perpendicular to TP
      EXPECT_NEAR(Dist(l.a, l.h, d, 0), l.t, kTol) << label;  // TP is the tangent length
    }
  }
}

// ---- bisectors ------------------------------------------------------------------------

TEST(TangencyGeometry, BisectorPixelsLieOnTheExactPerpendicularBisector) {
  struct Seg {
    int x1, y1, x2, y2;
  };
  for (const Seg& s : std::vector<Seg>{{100, 240, 500, 240},
                                       {300, 100, 300, 400},
                                       {50, 146, 200, 240},
                                       {283, 13, 380, 240},
                                       {0, 0, 639, 479},
                                       {250, 240, 251, 200},
                                       {320, 240, 320, 240}}) {
    const BisectorLine b = PerpendicularBisector(s.x1, s.y1, s.x2, s.y2);
    const auto pixels = BisectorPixels(b);
    if (s.x1 == s.x2 && s.y1 == s.y2) {
      EXPECT_TRUE(pixels.empty());
      continue;
    }
    EXPECT_FALSE(pixels.empty());
    for (const auto& [x, y] : pixels) {
      // Equidistant from both ends, to within the half pixel of rounding.
      const double off = std::fabs(Dist(x, y, s.x1, s.y1) - Dist(x, y, s.x2, s.y2)) /
                         (2 * Dist(s.x1, s.y1, s.x2, s.y2)) * Dist(s.x1, s.y1, s.x2, s.y2);
      EXPECT_LE(off, 0.5 + 1e-9) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2 << " at " << x << ","
                                 << y;
    }
    // Unbroken: each pixel touches the one before, steep lines included (a
    // tangent drawn in dots would read as a hidden line).
    for (std::size_t i = 1; i < pixels.size(); ++i) {
      EXPECT_LE(std::abs(pixels[i].first - pixels[i - 1].first), 1)
          << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2 << " at " << pixels[i].first << ","
          << pixels[i].second;
      EXPECT_LE(std::abs(pixels[i].second - pixels[i - 1].second), 1)
          << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2 << " at " << pixels[i].first << ","
          << pixels[i].second;
    }
  }
  // A horizontal segment: the bisector is its vertical through the midpoint.
  const auto vertical = BisectorPixels(PerpendicularBisector(100, 240, 500, 240));
  EXPECT_EQ(vertical.size(), 480u);
  EXPECT_EQ(vertical.front().first, 300);
  // A vertical segment: a horizontal line of one pixel a column.
  const auto horizontal = BisectorPixels(PerpendicularBisector(300, 100, 300, 400));
  EXPECT_EQ(horizontal.size(), 639u);
  for (const auto& p : horizontal) EXPECT_EQ(p.second, 250);
}

// ---- conics --------------------------------------------------------------------------

// How far the line through (mx, my) with direction (dx, dy) is from touching
// the ellipse x^2/a^2 + y^2/b^2 = 1 centred at (320, 240): the distance to the
// parallel tangent.
double EllipseTangentError(const BisectorLine& l, double a, double b) {
  const double len = std::hypot(l.dx, l.dy);
  const double nx = -l.dy / len, ny = l.dx / len;
  const double k = nx * (l.mx - 320) + ny * (l.my - 240);
  return std::fabs(std::fabs(k) - std::sqrt(a * a * nx * nx + b * b * ny * ny));
}

// The hyperbola x^2/a^2 - y^2/b^2 = 1 centred at (320, 240) against the line,
// sampled over the screen: how deep the line cuts into a branch, and how near
// it comes to the curve where it touches on the screen.
struct HyperbolaFit {
  double cut = -1e9;  // largest signed depth into a branch (px)
  double nearest = 1e9;
};
HyperbolaFit FitHyperbola(const BisectorLine& l, double a, double b) {
  HyperbolaFit fit;
  const double len = std::hypot(l.dx, l.dy);
  const double ux = l.dx / len, uy = l.dy / len;
  for (double s = -900; s <= 900; s += 0.25) {
    const double x = l.mx + s * ux, y = l.my + s * uy;
    if (x < 0 || x > 639 || y < 0 || y > 479) continue;
    const double X = x - 320, Y = y - 240;
    const double f = X * X / (a * a) - Y * Y / (b * b) - 1;
    const double g = std::hypot(2 * X / (a * a), 2 * Y / (b * b));
    if (g == 0) continue;
    const double depth = f / g;  // first-order signed distance, positive inside a branch
    fit.cut = std::max(fit.cut, depth);
    fit.nearest = std::min(fit.nearest, std::fabs(depth));
  }
  return fit;
}

// Every line of both fans: G on the director circle around `centre`, and the
// bisector of G and the other focus.
struct FanLine {
  int fan = 0, angle = 0, centre = 0;
  double gx = 0, gy = 0;
  BisectorLine line;
};
std::vector<FanLine> FanLines(const CentralConic& k, bool ellipse) {
  std::vector<FanLine> lines;
  for (int fan : {1, 2}) {
    const int centre = fan == 1 ? k.f1 : k.f2, other = fan == 1 ? k.f2 : k.f1;
    for (int angle : ellipse ? EllipseFan(k, fan) : HyperbolaFan(k, fan)) {
      const auto [gx, gy] = FanPoint(centre, k.twoAp, angle);
      lines.push_back({fan, angle, centre, gx, gy, PerpendicularBisector(gx, gy, other, 240)});
    }
  }
  return lines;
}

TEST(TangencyGeometry, EveryEllipseFanLineTouchesTheEllipse) {
  for (int f1 : {20, 100, 200, 250, 300, 319, 320}) {
    for (int vx : {0, 1, 50, 120, 200, 250, 300, 319, 320}) {
      if (vx > f1) continue;
      const CentralConic k = EllipseParameters(f1, vx);
      const double a = k.twoAp / 2, c = k.c, b = std::sqrt(a * a - c * c);
      for (const FanLine& f : FanLines(k, true))
        EXPECT_LE(EllipseTangentError(f.line, a, b), kTol)
            << "foci " << f1 << " vertex " << vx << " fan " << f.fan << " angle " << f.angle;
    }
  }
}

TEST(TangencyGeometry, EveryHyperbolaFanLineTouchesTheHyperbola) {
  double worstCut = 0;
  int touching = 0;
  for (int f1 : {0, 20, 100, 200, 250, 280, 300, 310, 317, 318, 319}) {
    for (int vx : {f1, f1 + 1, f1 + 2, f1 + 10, 160, 250, 280, 300, 310, 315, 318, 319}) {
      if (vx < f1 || vx >= 320) continue;
      const CentralConic k = HyperbolaParameters(f1, vx);
      ASSERT_TRUE(k.valid);
      ASSERT_GT(k.twoAp, 0) << f1 << " " << vx;
      const double a = k.twoAp / 2, c = k.c, b = std::sqrt(c * c - a * a);
      for (const FanLine& f : FanLines(k, false)) {
        const BisectorLine& l = f.line;
        const HyperbolaFit fit = FitHyperbola(l, a, b);
        worstCut = std::max(worstCut, fit.cut);
        const std::string label = "foci " + std::to_string(f1) + " vertex " + std::to_string(vx) + " fan " +
                                  std::to_string(f.fan) + " angle " + std::to_string(f.angle);
        EXPECT_LE(fit.cut, kTol) << label;
        // Where it touches: on the line from the director circle's centre
        // through G. When that point is on the screen the line meets the
        // curve there.
        const double ux = f.gx - f.centre, uy = f.gy - 240;
        const double nx = -l.dy, ny = l.dx;  // the line's normal
        const double den = nx * ux + ny * uy;
        if (std::fabs(den) > 1e-9) {
          const double t = (nx * (l.mx - f.centre) + ny * (l.my - 240)) / den;
          const double tx = f.centre + t * ux, ty = 240 + t * uy;
          if (tx >= 0 && tx <= 639 && ty >= 0 && ty <= 479) {
            ++touching;
            EXPECT_LE(fit.nearest, kTol) << label;
          }
        }
      }
    }
  }
  RecordProperty("worst_cut_px", std::to_string(worstCut));
  EXPECT_GT(touching, 1000);
}

TEST(TangencyGeometry, FansAndAdjustments) {
  // Foci at 300 and 340, the diameter's end at 120.
  const CentralConic e = EllipseParameters(300, 120);
  EXPECT_EQ(e.a, 200);
  EXPECT_EQ(e.c, 20);
  EXPECT_EQ(EllipseMinor(e), 199);
  EXPECT_EQ(EllipsePoint(e, 199, 90).second, 41);
  EXPECT_EQ(EllipsePoint(e, 199, 270).second, 439);
  const std::vector<int> fan1 = EllipseFan(e, 1), fan2 = EllipseFan(e, 2);
  ASSERT_EQ(fan1.size(), 30u);
  EXPECT_EQ(fan1.front(), 1);
  EXPECT_EQ(fan1.back(), 175);
  ASSERT_EQ(fan2.size(), 30u);
  EXPECT_EQ(fan2.front(), 181);
  EXPECT_EQ(fan2.back(), 355);
  // The end of the diameter on the left focus: 2a widened by 2.
  const CentralConic onFocus = EllipseParameters(200, 200);
  EXPECT_EQ(onFocus.twoA, onFocus.twoC);
  EXPECT_EQ(onFocus.twoAp, onFocus.twoA + 2);
  EXPECT_GT(onFocus.twoBp, 0);
  // The hyperbola's vertex on the left focus: 2a narrowed by 5, and kept
  // positive for the smallest curves.
  const CentralConic h = HyperbolaParameters(200, 200);
  EXPECT_EQ(h.twoAp, h.twoA - 5);
  for (int f1 : {317, 318, 319}) {
    const CentralConic tiny = HyperbolaParameters(f1, f1);
    EXPECT_GT(tiny.twoAp, 0) << f1;
    EXPECT_LT(tiny.twoAp, tiny.twoC) << f1;
  }
  // The vertex on the centre column: no curve.
  EXPECT_FALSE(HyperbolaParameters(200, 320).valid);
  EXPECT_FALSE(HyperbolaParameters(320, 320).valid);
  // The parabola: always 29 tangents.
  EXPECT_EQ(ParabolaTangentRows().size(), 29u);
  EXPECT_EQ(ParabolaHalfHeight(100, 100, 37), 0);  // the focus on the directrix
}

TEST(TangencyGeometry, PointsTracedByDefinitionLieOnTheirCurves) {
  // Ellipse: the circle through F1 centred at each point touches the director
  // circle of F2 (radius 2a).
  for (int f1 : {100, 250, 300, 320}) {
    for (int vx : {10, 100, 200, 300}) {
      if (vx > f1) continue;
      const CentralConic k = EllipseParameters(f1, vx);
      const int b = EllipseMinor(k);
      for (int step = 1; step <= 360; ++step) {
        const auto [x, y] = EllipsePoint(k, b, step);
        const double r1 = std::lround(Dist(x, y, k.f1, 240));
        EXPECT_NEAR(Dist(x, y, k.f2, 240) + r1, k.twoA, 2 * kTol) << f1 << " " << vx << " " << step;
      }
    }
  }
  // Hyperbola: the flashed circle passes through F2 and touches the director
  // circle of F1 (radius 2a); the vertex near or on the focus included.
  double worst = 0;
  for (int f1 : {0, 100, 200, 250, 300, 318}) {
    for (int vx : {f1, f1 + 1, f1 + 2, f1 + 3, 160, 250, 300, 319}) {
      if (vx < f1 || vx >= 320) continue;
      const CentralConic k = HyperbolaParameters(f1, vx);
      for (int X = k.a; X <= 320; ++X) {
        const HyperbolaPoint p = HyperbolaPointAt(k, X);
        const int r = RoundPx(p.r);
        for (int y : {240 - p.y, 240 + p.y}) {
          const double toF2 = Dist(320 + X, y, k.f2, 240), toF1 = Dist(320 + X, y, k.f1, 240);
          worst = std::max({worst, std::fabs(toF2 - r), std::fabs(toF1 - (k.twoA + r))});
          EXPECT_NEAR(toF2, r, kTol) << f1 << " " << vx << " X " << X;
          EXPECT_NEAR(toF1, k.twoA + r, kTol) << f1 << " " << vx << " X " << X;
        }
      }
    }
  }
  RecordProperty("hyperbola_worst_px", std::to_string(worst));
  // Parabola: the circle centred at each point and tangent to the directrix
  // passes through the focus.
  for (int dx : {10, 50, 100, 300}) {
    for (int fx : {dx, dx + 1, dx + 20, dx + 111, 630}) {
      const int vx = ParabolaVertex(dx, fx);
      int y = 0;
      for (int u = 2; y < 150 && vx + u < 500; ++u) {
        y = ParabolaHalfHeight(dx, fx, u);
        const int x = vx + u;
        EXPECT_NEAR(Dist(x, 240 - y, fx, 240), x - dx, kTol) << dx << " " << fx << " u " << u;
      }
    }
  }
}

}  // namespace
