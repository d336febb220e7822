// The pictorial (perspective) sketch of the two projection planes and of the
// planes of a figure, on the right half of the screen.
//
// Space coordinates follow the two-view drawing: X is the design x of the
// two-view construction, Y the distance in front of the vertical projection
// plane and Z the height above the horizontal one, both in design units, so
// a point drawn at (x, y) above the ground line (y = 187) has Z = 187 - y and
// one below it has Y = y - 187. The sketch shows the first dihedral only:
// the box Box* below, whose faces Y = 0 and Z = 0 are the two projection
// planes. The projection is parallel (lines stay lines, parallels stay
// parallel), with the ground line from (260, 253) to (450, 217).
//
// The header is shared with the data generator that draws the background
// picture, so the picture and the figures cannot drift apart.
#pragma once

#include <vector>

namespace planecut {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

struct ScreenPt {
  double x = 0, y = 0;
};

// The part of space the sketch shows.
inline constexpr double BoxX1 = 28, BoxX2 = 212;
inline constexpr double BoxY = 140;  // deepest distance shown
inline constexpr double BoxZ = 136;  // highest height shown

inline constexpr double GroundY = 187;  // the two-view ground line

// The screen step (design units) of one unit of Y (towards the viewer) and
// of one unit of Z (upwards); one unit of X follows the ground line. The
// direction the sketch is seen along is then far enough from every plane of
// every figure (10 degrees or more) that none shows edge-on as a streak; the
// price is a horizontal plane seen at a low angle.
inline constexpr double ProjectYX = 0.69, ProjectYY = 0.18;
inline constexpr double ProjectZY = -0.89;

// Screen image (design units) of a point of space.
inline ScreenPt Project(Vec3 p) {
  const double s = (p.x - BoxX1) / (BoxX2 - BoxX1);
  return {260 + 190 * s + ProjectYX * p.y, 253 - 36 * s + ProjectYY * p.y + ProjectZY * p.z};
}

// A plane n.p = c.
struct Plane3 {
  Vec3 n;
  double c = 0;
};

// Planes from their traces in the two-view drawing (design coordinates).
// Oblique: both traces start at (x0, 187); the vertical one passes through
// (vx, vy), the horizontal one through (hx, hy).
Plane3 ObliquePlane(double x0, double vx, double vy, double hx, double hy);
Plane3 ParallelPlane(double vy, double hy);                         // traces at y = vy and y = hy
Plane3 VerticalProjectingPlane(double x0, double vx, double vy);    // vertical trace to (vx, vy)
Plane3 HorizontalProjectingPlane(double x0, double hx, double hy);  // horizontal trace to (hx, hy)
Plane3 HorizontalPlane(double vy);
Plane3 FrontalPlane(double hy);
Plane3 ProfilePlane(double x0);
// Through the ground line and the point whose projections are at heights
// ay1 (above) and ay (below) of the two-view drawing.
Plane3 GroundLinePlane(double ay1, double ay);

// The polygon in which a plane cuts the box, in space (empty when it misses).
std::vector<Vec3> PlaneInBox(const Plane3& p);

struct Piece {
  std::vector<ScreenPt> points;
  int color = 0;
};

// The visible drawing of two planes inside the box: each is cut along their
// common line into at most two pieces, and the pieces are listed from the
// farthest to the nearest, so that filling them in order hides what lies
// behind.
std::vector<Piece> PlanePieces(const Plane3& a, int colorA, const Plane3& b, int colorB);

// Whether two convex polygons (screen images) share more than a sliver.
bool ConvexOverlap(const std::vector<ScreenPt>& a, const std::vector<ScreenPt>& b);

// The segment of the line where planes a and b meet that lies in the box.
// False when the planes are parallel or the line misses the box.
bool CommonSegment(const Plane3& a, const Plane3& b, ScreenPt& p1, ScreenPt& p2);

}  // namespace planecut
