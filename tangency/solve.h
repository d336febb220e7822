// The geometry of the constructions, apart from any drawing: what each
// construction computes from the figures the student placed. The drawing
// code draws exactly these values, and the tests check them against the
// geometry they claim (tangency, perpendicularity, points on the curves).
#pragma once

#include <vector>

namespace tangency {

// Rounds to nearest, halves away from zero, and keeps the result within
// +-1,000,000 so that far-off points stay ordinary integers (the drawing
// clips them).
int RoundPx(double v);

// ---- entries 1 and 3 ------------------------------------------------------------

// The centres of the circles of radius rs tangent to the line of row lineY
// and at distance rs + rg from (cx, cy) (rg = 0 for a point): n is 0, 1 or 2;
// the centres are (x1, ys) and (x2, ys).
struct ParallelCentres {
  int n = 0;
  int x1 = 0, x2 = 0, ys = 0;
};
ParallelCentres FindCentresOnParallel(int lineY, int cx, int cy, int rs, int rg);

// ---- entry 2 ------------------------------------------------------------------------

// One circle tangent to the line of row ly at T = (tx, ly) and tangent to the
// given circle: centre (tx, cy), radius rho; Q the point of tangency with the
// given circle; P the end of the given circle's vertical diameter (the pole)
// on the line through T and Q. external: the two circles touch from outside.
struct TangentCircle {
  double cx = 0, cy = 0, rho = 0;
  double qx = 0, qy = 0;
  double px = 0, py = 0;
  bool external = true;
  int markColor = 0;  // colour of the mark at Q, 0 for none
};

struct TangentAtPoint {
  // Position of the line against the circle: 1 circle wholly above the line
  // (on the screen), 2 wholly below, 3 the line cuts it, 4 the line touches
  // its top, 5 its bottom (or passes through the centre of a circle of
  // radius 0).
  int lineCase = 0;
  // T is the point where the line touches the circle: every circle tangent
  // to the line there touches the given one.
  bool infinite = false;
  std::vector<TangentCircle> solutions;  // upper pole first
};
TangentAtPoint CirclesTangentAtPoint(int cx, int cy, int r, int tx, int ly);

// ---- entry 4 ------------------------------------------------------------------------

// Tangents from a point at distance d from the centre of a circle of radius r:
// t the tangent length, h the distance of the points of tangency from the line
// OP, a the distance from O along OP to their foot. ok false when the point is
// inside the circle or at its centre.
struct TangentLengths {
  bool ok = false;
  int t = 0, h = 0, a = 0;
};
TangentLengths TangentsFromPointLengths(int r, int d);

// ---- perpendicular bisectors ------------------------------------------------------

// The perpendicular bisector of (x1, y1)-(x2, y2): through (mx, my) with the
// direction (dx, dy) = (-(y2 - y1), x2 - x1).
struct BisectorLine {
  double mx = 0, my = 0, dx = 0, dy = 0;
};
BisectorLine PerpendicularBisector(double x1, double y1, double x2, double y2);
// The pixels the bisector is drawn with: one a column, or one a row when it
// is steeper than 45 degrees, so that it reads as an unbroken line; those on
// the screen only; (x, y) pairs.
std::vector<std::pair<int, int>> BisectorPixels(const BisectorLine& b);

// ---- conics --------------------------------------------------------------------------

// The ellipse or hyperbola of foci (f1, 240) and (640 - f1, 240) with an end of
// the major diameter at (vx, 240).
struct CentralConic {
  int f1 = 0, f2 = 0, vx = 0;
  int twoA = 0, a = 0;  // major diameter and semi-axis
  double twoAp = 0;     // 2a adjusted for the director circles and the fans
  int twoC = 0, c = 0;  // focal distance and half of it
  double twoBp = 0;     // sqrt(|(2c)^2 - (2a')^2|)
  bool valid = true;    // false for a hyperbola with its vertex on the centre
};
CentralConic EllipseParameters(int f1, int vx);
CentralConic HyperbolaParameters(int f1, int vx);

// The angles (degrees) of a fan of tangents: from `start` in steps of 6 up to
// e = round(upper), the real upper bound being `upper`.
std::vector<int> FanAngles(int start, double upper);
// Fan 1 and fan 2 of the ellipse and of the hyperbola.
std::vector<int> EllipseFan(const CentralConic& k, int fan);
std::vector<int> HyperbolaFan(const CentralConic& k, int fan);
// The point at `degrees` (clockwise from straight up) on the circle of radius
// `radius` around (cx, 240), exact; the fan joins it, rounded, to the other
// focus and draws the bisector from the exact point, so that the rounding of
// the point does not turn the tangent.
std::pair<double, double> FanPoint(int cx, double radius, int degrees);

// The ellipse's semi-minor axis b = round(sqrt(a^2 - c^2 + 0.01)) and its k-th
// traced point (k = 1..360).
int EllipseMinor(const CentralConic& k);
std::pair<int, int> EllipsePoint(const CentralConic& k, int b, int step);

// The hyperbola's traced point at horizontal distance X from the centre:
// y = round(b * sqrt(X^2/a^2 - 1)) above and below the axis, and r the
// distance from the point to the near focus.
struct HyperbolaPoint {
  int y = 0;
  double r = 0;
};
HyperbolaPoint HyperbolaPointAt(const CentralConic& k, int X);

// The parabola of focus (fx, 240) and directrix column dx: its vertex column
// and the half-height of the traced point u columns from the vertex towards
// the focus (on either side of the directrix).
int ParabolaVertex(int dx, int fx);
int ParabolaHalfHeight(int dx, int fx, int u);
// The rows of the directrix points whose bisectors are the tangents.
std::vector<int> ParabolaTangentRows();

}  // namespace tangency
