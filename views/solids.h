// Solids for the views files: exact polyhedral models and the pictures drawn
// from them.
//
// A solid is a union of convex pieces (boxes, prisms, pieces cut by inclined
// planes) minus a union of convex holes. Space: x to the right, y away from
// the viewer of the front view (depth), z up, in model units.
//
// From a solid come its six orthographic views, each centred in an 80x80
// picture and all six at one scale (visible edges solid, hidden edges
// dashed, the silhouette tinted), and a shaded isometric drawing of 240x160.
// The edges are found exactly: every line where two faces of the pieces
// meet, kept where the finished solid really has a crease there; a piece of
// edge is visible or hidden between the points where its projection crosses
// the projection of another edge.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "uikit/pictures.h"

namespace views {

struct Vec {
  double x = 0, y = 0, z = 0;
};

// The half-space n . p <= d.
struct Plane {
  Vec n;
  double d = 0;
};

struct Convex {
  std::vector<Plane> planes;
};

enum class View;

struct Solid {
  std::vector<Convex> parts;
  std::vector<Convex> holes;
  // Pairs of views that the solid's symmetry draws exactly alike.
  std::vector<std::pair<View, View>> alike;
};

Convex Box(double x1, double y1, double z1, double x2, double y2, double z2);
// A convex polygon in one coordinate plane, extruded along the third axis.
// PrismX takes (y, z) points, PrismY (x, z), PrismZ (x, y); any winding.
using Profile = std::initializer_list<std::pair<double, double>>;
Convex PrismX(Profile yz, double x1, double x2);
Convex PrismY(Profile xz, double y1, double y2);
Convex PrismZ(Profile xy, double z1, double z2);
// The piece cut by a plane through `p` that keeps the side away from `out`
// (the plane's outward normal).
Convex Cut(Convex c, Vec p, Vec out);

// ---- looking at a solid ------------------------------------------------------------

enum class View { Front, Top, Left, Right, Bottom, Rear };
constexpr std::array<View, 6> AllViews{View::Front, View::Top,    View::Left,
                                       View::Right, View::Bottom, View::Rear};

// A parallel projection: `d` points from the viewer into the scene, `r` to
// the right of the picture, `u` up.
struct Camera {
  Vec d, r, u;
};
Camera ViewCamera(View v);
Camera PictorialCamera();  // isometric, from the front, the right and above

bool Inside(const Solid& s, Vec p);

// The first surface point along the ray through picture point (pu, pv).
struct Hit {
  bool hit = false;
  double depth = 0;
  Vec normal;  // outward normal of the face hit
};
Hit FirstHit(const Solid& s, const Camera& c, double pu, double pv);

struct Segment {
  Vec a, b;
};
// The edges of the finished solid.
std::vector<Segment> SolidEdges(const Solid& s);

// A piece of an edge as a view shows it: picture coordinates of its ends.
struct ViewLine {
  double u1, v1, u2, v2;
  bool visible;
  std::size_t edge = 0;  // the index of the edge it is a piece of
};
std::vector<ViewLine> ViewLines(const Solid& s, const std::vector<Segment>& edges, const Camera& c);

// ---- pictures ----------------------------------------------------------------------------

// Colours of the views files: the paper, the lines, and five shades of the
// file's colour from the lightest (the tint of the views) to the darkest.
constexpr int PaperColor = 15;
constexpr int LineColor = 0;
constexpr int FrameColor = 8;
constexpr std::array<int, 5> ShadeColors{3, 2, 10, 5, 6};

// The one scale (pixels a unit) of the six views of a solid.
double ViewScale(const Solid& s);
// Draws view `v` with its top-left corner at (x0, y0) in a square of
// `side` pixels.
void DrawView(const Solid& s, View v, int x0, int y0, int side, double scale);
// Draws the shaded isometric drawing in 240x160 pixels from (x0, y0).
void DrawPictorial(const Solid& s, int x0, int y0);

// Record i of a views file shows the view whose correct cell is target
// slot i: first angle for the first object, third angle for the second.
extern const std::array<View, 13> RecordViews;  // 1..12

// The 24 records of a views file of two solids.
std::vector<std::vector<std::uint8_t>> ViewsRecords(const Solid& first, const Solid& second);

// A views file: its two solids and the base colour of its palette
// (components 0..63).
struct ViewsFileModel {
  Solid first;
  Solid second;
  std::array<int, 3> hue;
};
bool WriteViewsFile(const std::string& path, const ViewsFileModel& model);
uikit::PaletteTableType ViewsPalette(const std::array<int, 3>& hue);
bool WriteViewsPalette(const std::string& path, const ViewsFileModel& model);

}  // namespace views
