// Turning a point about an axis: the snap to the step, the real angle kept
// from turn to turn, the full turn and the steps that are no steps.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "pointline/pointline.h"

namespace {

using pointline::TurnPoint;
using pointline::TurnState;

TEST(PointlineTurn, ThirtyDegreesSnapsToFortyFiveThenTurnsToZeroOrNinety) {
  // (52, -30) from the centre: 30 degrees, radius 60.
  for (bool right : {true, false}) {
    int u = 100 + 52, v = 50 - 30;
    TurnState s;
    TurnPoint(u, v, 100, 50, right, 45, s);
    if (right) {
      EXPECT_EQ(u, 160);
      EXPECT_EQ(v, 50);
    } else {
      EXPECT_EQ(u, 100);
      EXPECT_EQ(v, -10);
    }
  }
}

TEST(PointlineTurn, APointOnItsAxisNeverMoves) {
  for (int step : {1, 10, 45, 90, 0, -3, 360, 725}) {
    int u = 7, v = -12;
    TurnState s;
    for (int i = 0; i < 50; ++i) TurnPoint(u, v, 7, -12, i % 3 == 0, step, s);
    EXPECT_EQ(u, 7) << step;
    EXPECT_EQ(v, -12) << step;
  }
}

TEST(PointlineTurn, StepsBelowOneTurnByFiveAndStepsAreTakenModulo360) {
  EXPECT_EQ(pointline::EffectiveStep(0), 5);
  EXPECT_EQ(pointline::EffectiveStep(-40), 5);
  EXPECT_EQ(pointline::EffectiveStep(370), 10);
  EXPECT_EQ(pointline::EffectiveStep(360), 0);
  // Step 0 turns by 5 degrees: (50, 0) goes to 5 degrees.
  int u = 50, v = 0;
  TurnState s;
  TurnPoint(u, v, 0, 0, false, 0, s);
  EXPECT_EQ(u, 50);
  EXPECT_EQ(v, -4);
  // A whole turn moves nothing; 405 turns as 45 does.
  int a = 40, b = 0, c = 40, d = 0;
  TurnState s1, s2;
  TurnPoint(a, b, 0, 0, false, 360, s1);
  EXPECT_EQ(a, 40);
  EXPECT_EQ(b, 0);
  TurnPoint(c, d, 0, 0, false, 405, s2);
  EXPECT_EQ(c, 28);
  EXPECT_EQ(d, -28);
}

TEST(PointlineTurn, FullTurnOfStepOneBringsEveryPointBackOnItsRadius) {
  for (int du = -100; du <= 100; du += 8) {
    for (int dv = -100; dv <= 100; dv += 8) {
      if (du == 0 && dv == 0) continue;
      const double r0 = std::hypot(du, dv);
      for (bool right : {false, true}) {
        int u = 30 + du, v = -20 + dv;
        TurnState s;
        int unchanged = 0, longestStill = 0;
        for (int i = 0; i < 360; ++i) {
          const int pu = u, pv = v;
          TurnPoint(u, v, 30, -20, right, 1, s);
          ASSERT_LE(std::abs(std::hypot(u - 30, v + 20) - r0), 1.0) << du << "," << dv << " turn " << i;
          unchanged = (u == pu && v == pv) ? unchanged + 1 : 0;
          longestStill = std::max(longestStill, unchanged);
        }
        EXPECT_EQ(u, 30 + du) << du << "," << dv;
        EXPECT_EQ(v, -20 + dv) << du << "," << dv;
        // It never gets stuck: it stays on one pixel only while a degree of
        // arc is shorter than a pixel.
        const int allowed = static_cast<int>(std::ceil(180.0 / (std::acos(-1.0) * r0))) + 1;
        EXPECT_LE(longestStill, allowed) << du << "," << dv;
      }
    }
  }
}

TEST(PointlineTurn, AStepThatDoesNotDivide360StaysOnItsGrid) {
  // Step 80 from (-80, -80), at 135 degrees: snapped to 160, then every turn
  // 80 degrees on at the same radius; nine turns make two whole turns and
  // bring it back to its start.
  int u = -80, v = -80;
  TurnState s;
  const double r = std::hypot(80, 80), degree = std::acos(-1.0) / 180.0;
  for (int i = 1; i <= 12; ++i) {
    TurnPoint(u, v, 0, 0, false, 80, s);
    if (i == 9) {
      EXPECT_EQ(u, -80);
      EXPECT_EQ(v, -80);
      continue;
    }
    const double phi = (160 + 80 * i) * degree;
    EXPECT_NEAR(u, r * std::cos(phi), 0.5) << i;
    EXPECT_NEAR(v, -r * std::sin(phi), 0.5) << i;
  }
}

TEST(PointlineTurn, MovingThePointOrTheAxisStartsAfreshFromThePixel) {
  int u = 60, v = 0;
  TurnState s;
  TurnPoint(u, v, 0, 0, false, 90, s);
  EXPECT_EQ(u, 0);
  EXPECT_EQ(v, -60);
  // The axis moved: the turn is about the new centre.
  TurnPoint(u, v, 0, -30, false, 90, s);
  EXPECT_EQ(u, -30);
  EXPECT_EQ(v, -30);
}

}  // namespace

namespace {

struct SegmentCase {
  int au, av, bu, bv, cu, cv;
};

// The segment's ends exactly turned by `degrees` about the centre.
void Exact(double u, double v, double cu, double cv, double degrees, double& eu, double& ev) {
  const double rad = degrees * std::acos(-1.0) / 180.0;
  const double du = u - cu, dv = -(v - cv);
  eu = cu + du * std::cos(rad) - dv * std::sin(rad);
  ev = cv - (du * std::sin(rad) + dv * std::cos(rad));
}

TEST(PointlineTurn, ASegmentTurnsRigidlyByTheSameAngleAtBothEnds) {
  // The rotations' own segment about the vertical axis, the scene's segment,
  // one with an end on the axis, one far out and one short.
  const SegmentCase segments[] = {{30, 10, 50, 60, 0, 30},
                                  {-20, 20, 30, 50, 0, 30},
                                  {0, 30, 40, -10, 0, 30},
                                  {-80, -100, 97, 100, 0, 30},
                                  {12, 7, 15, 3, -5, 2}};
  const std::pair<int, int> runs[] = {{10, 36}, {30, 12}, {45, 8}, {7, 60}};
  for (const SegmentCase& c : segments) {
    const double radiusA = std::hypot(c.au - c.cu, c.av - c.cv),
                 radiusB = std::hypot(c.bu - c.cu, c.bv - c.cv);
    const double length = std::hypot(c.bu - c.au, c.bv - c.av);
    for (const auto& [step, count] : runs) {
      for (bool right : {false, true}) {
        int au = c.au, av = c.av, bu = c.bu, bv = c.bv;
        pointline::SegmentTurn s;
        for (int i = 1; i <= count; ++i) {
          pointline::TurnSegment(au, av, bu, bv, c.cu, c.cv, right, step, s);
          const std::string where = std::to_string(c.au) + "," + std::to_string(c.av) + " step " +
                                    std::to_string(step) + " turn " + std::to_string(i);
          EXPECT_LE(std::abs(std::hypot(au - c.cu, av - c.cv) - radiusA), 1.0) << where;
          EXPECT_LE(std::abs(std::hypot(bu - c.cu, bv - c.cv) - radiusB), 1.0) << where;
          EXPECT_LE(std::abs(std::hypot(bu - au, bv - av) - length), 1.0) << where;
          // Both ends at the same angle from their start: each within its
          // pixel of the exact place.
          const double degrees = (right ? -1.0 : 1.0) * step * i;
          double eu = 0, ev = 0;
          Exact(c.au, c.av, c.cu, c.cv, degrees, eu, ev);
          EXPECT_LE(std::hypot(au - eu, av - ev), 0.75) << where;
          Exact(c.bu, c.bv, c.cu, c.cv, degrees, eu, ev);
          EXPECT_LT(std::hypot(bu - eu, bv - ev), 1.42) << where;
        }
        if (step * count % 360 == 0) {
          EXPECT_EQ(au, c.au) << step;
          EXPECT_EQ(av, c.av) << step;
          EXPECT_EQ(bu, c.bu) << step;
          EXPECT_EQ(bv, c.bv) << step;
        }
      }
    }
  }
}

TEST(PointlineTurn, ASegmentKeepsItsTurnAcrossAChangeOfStepAndStartsAfreshWhenMoved) {
  int au = 30, av = 10, bu = 50, bv = 60;
  pointline::SegmentTurn s;
  // 45 + 45 + 90 + 180 = a whole turn: back exactly.
  for (int step : {45, 45, 90, 180}) pointline::TurnSegment(au, av, bu, bv, 0, 30, false, step, s);
  EXPECT_EQ(au, 30);
  EXPECT_EQ(av, 10);
  EXPECT_EQ(bu, 50);
  EXPECT_EQ(bv, 60);
  // A whole turn as the step moves nothing; a step below 1 turns by 5.
  pointline::TurnSegment(au, av, bu, bv, 0, 30, false, 360, s);
  EXPECT_EQ(au, 30);
  EXPECT_EQ(bv, 60);
  // An end on the centre stays there.
  int cu = 0, cv = 30, du = 40, dv = 30;
  pointline::SegmentTurn t;
  pointline::TurnSegment(cu, cv, du, dv, 0, 30, false, 0, t);
  EXPECT_EQ(cu, 0);
  EXPECT_EQ(cv, 30);
  EXPECT_EQ(du, 40);
  EXPECT_EQ(dv, 27);  // 5 degrees: 40 sin 5 = 3.5
  // Moved by hand: the next turn starts from the new pixels.
  du = 20;
  dv = 30;
  pointline::TurnSegment(cu, cv, du, dv, 0, 30, false, 90, t);
  EXPECT_EQ(du, 0);
  EXPECT_EQ(dv, 10);
}

}  // namespace
