// The sixteen explanation scenes: each a still picture over a backdrop and a
// short text, shown in turn by the ninth icon.
//
// The pictures of space are drawn through the parallel view of their
// backdrop (BackdropView), from points of space, so that a line said to lie
// in a plane passes through the plane's traces; the two-view drawings on the
// left of scenes 11 to 16 are built the same way on their ground line.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "bgi/graph.h"
#include "lineplane/backdrops.h"
#include "lineplane/lineplane.h"
#include "lineplane/sketch.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "uikit/geometry.h"

namespace lineplane {

void PaintLine(int x1, int y1, int x2, int y2, int color) {
  bgi::SetColor(color);
  bgi::Line(x1, y1, x2, y2);
}

namespace {
SceneSpace gSpace;
}  // namespace

void TextBox(int x1, int y1, int x2, int y2, int color, std::initializer_list<TextSpot> spots,
             std::string_view text) {
  uikit::DrawBevelBox(x1, y1, x2, y2, true);
  SceneSpace::Box box{x1, y1, x2, y2, {}};
  TextSpot at = spots.size() ? *spots.begin() : TextSpot{x1 + 6, y1 + 4};
  std::size_t line = 0;
  for (std::size_t start = 0; start <= text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (line < spots.size()) at = spots.begin()[line];
    else if (line > 0) at.y += 11;
    const std::string part(text.substr(start, end - start));
    WriteLabel(at.x, at.y, part, color, bgi::SmallFont);
    box.Texts.push_back(LabelMark(color, {at.x, at.y}, part, bgi::SmallFont));
    start = end + 1;
  }
  gSpace.Boxes.push_back(std::move(box));
}

namespace {

constexpr int Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, Grey = 7, DarkGrey = 8,
              LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;

// A point of space: u along the ground line, alejamiento a, cota z.
struct S3 {
  double u = 0, a = 0, z = 0;
  S3() = default;
  S3(double u0, double a0, double z0) : u(u0), a(a0), z(z0) {}
};
S3 operator+(S3 p, S3 q) { return {p.u + q.u, p.a + q.a, p.z + q.z}; }
S3 operator-(S3 p, S3 q) { return {p.u - q.u, p.a - q.a, p.z - q.z}; }
S3 operator*(double k, S3 p) { return {k * p.u, k * p.a, k * p.z}; }
// The point at t of the way from p to q.
S3 Along(S3 p, S3 q, double t) { return p + t * (q - p); }

constexpr int PanelX1 = 120, PanelY1 = 120, PanelX2 = 516, PanelY2 = 342;

// The direction of the view's rays in space, pointing at the viewer: the
// points along it fall on one pixel, and the one further along is nearer.
std::array<double, 3> TowardsViewer(const View& v) {
  std::array<double, 3> n{v.dx * v.hy - v.hx * v.dy, v.hx * v.gy - v.gx * v.hy, v.gx * v.dy - v.dx * v.gy};
  // The viewer is in front of the vertical plane.
  if (n[1] < 0) n = {-n[0], -n[1], -n[2]};
  return n;
}

struct Screen {
  double x = 0, y = 0;
};
Screen Project(const View& v, S3 p) {
  return {v.ox + p.u * v.gx + p.a * v.dx + p.z * v.hx, v.oy + p.u * v.gy + p.a * v.dy + p.z * v.hy};
}

bool Inside(const std::vector<Screen>& poly, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Screen& a = poly[i];
    const Screen& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
  }
  return in;
}

double DistanceToEdge(const std::vector<Screen>& poly, double x, double y) {
  double best = 1e9;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Screen& a = poly[j];
    const Screen& b = poly[i];
    const double ex = b.x - a.x, ey = b.y - a.y, len2 = ex * ex + ey * ey;
    double t = len2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)));
  }
  return best;
}

// A plane of a picture, ready to paint: its polygon on screen and the depth
// of its points along the view's rays.
struct PaintedPlane {
  int color, outline;
  std::vector<Screen> poly;
  S3 point, normal;  // a point of the plane and its normal in space
};

// A picture built mark by mark, then drawn in that order. The planes of
// space (Fill with points of space) are painted together, each pixel in the
// colour of the plane nearest the viewer there, at the place of the first.
class Picture {
 public:
  Picture() = default;
  explicit Picture(int backdrop) : view_(BackdropView(backdrop)), backdrop_(backdrop) {}
  Pt At(S3 p) const { return view_(p.u, p.a, p.z); }

  Picture& Fill(int c, std::vector<Pt> pts) {
    Mark m = PolygonMark(c, {});
    m.pts = std::move(pts);
    marks_.push_back(std::move(m));
    return *this;
  }
  // A plane of space, with its edges in `outline` (-1: none).
  Picture& Fill(int c, std::initializer_list<S3> pts, int outline = -1) {
    if (planesAt_ < 0) planesAt_ = static_cast<int>(marks_.size());
    planes_.push_back({c, outline, std::vector<S3>(pts)});
    SpacePlane record{backdrop_, c, outline, {}};
    for (const S3& p : pts) record.Corners.push_back({p.u, p.a, p.z});
    gSpace.Planes.push_back(std::move(record));
    return *this;
  }
  Picture& Outline(int c, std::vector<Pt> pts) {
    for (std::size_t i = 0; i < pts.size(); ++i) Line(c, pts[i], pts[(i + 1) % pts.size()], 1);
    return *this;
  }
  Picture& Line(int c, Pt a, Pt b, int width = 3) {
    marks_.push_back(StrokeMark(c, width, a, b));
    return *this;
  }
  Picture& Line(int c, S3 a, S3 b, int width = 3) {
    gSpace.Lines.push_back({backdrop_, c, {a.u, a.a, a.z}, {b.u, b.a, b.z}});
    return Line(c, At(a), At(b), width);
  }
  Picture& Dots(int c, Pt a, Pt b) {
    marks_.push_back(DottedMark(c, a, b));
    return *this;
  }
  Picture& Dots(int c, S3 a, S3 b) { return Dots(c, At(a), At(b)); }
  Picture& Dashes(int c, Pt a, Pt b) {
    marks_.push_back(DashedMark(c, a, b));
    return *this;
  }
  Picture& Ring(int c, Pt p) {
    marks_.push_back(CircleMark(c, p));
    return *this;
  }
  Picture& Ring(int c, S3 p) { return Ring(c, At(p)); }
  Picture& Label(int c, Pt at, const char* text) {
    marks_.push_back(LabelMark(c, at, text));
    return *this;
  }
  // Drawn clipped to the panel's background.
  void Draw() const {
    gSpace.Marks.insert(gSpace.Marks.end(), marks_.begin(), marks_.end());
    Sketch shifted = marks_;
    for (Mark& m : shifted)
      for (Pt& p : m.pts) p = {p.x - PanelX1, p.y - PanelY1};
    bgi::SetViewPort(PanelX1, PanelY1, PanelX2, PanelY2, true);
    const auto split = shifted.begin() + (planesAt_ < 0 ? static_cast<long>(shifted.size()) : planesAt_);
    DrawSketch(Sketch(shifted.begin(), split));
    PaintPlanes();
    DrawSketch(Sketch(split, shifted.end()));
    bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  }

 private:
  struct Plane {
    int color, outline;
    std::vector<S3> pts;
  };

  // Every pixel of the panel that a plane covers, in the colour of the
  // nearest plane along the ray through it (its edge colour within half a
  // pixel of its outline); planes seen edge-on are skipped.
  void PaintPlanes() const {
    if (planes_.empty()) return;
    const std::array<double, 3> n = TowardsViewer(view_);
    const S3 ray{n[0], n[1], n[2]};
    const auto dot = [](S3 p, S3 q) { return p.u * q.u + p.a * q.a + p.z * q.z; };
    const auto cross = [](S3 p, S3 q) {
      return S3{p.a * q.z - p.z * q.a, p.z * q.u - p.u * q.z, p.u * q.a - p.a * q.u};
    };
    std::vector<PaintedPlane> painted;
    for (const Plane& p : planes_) {
      PaintedPlane pp{p.color, p.outline, {}, p.pts[0], {}};
      for (const S3& q : p.pts) pp.poly.push_back(Project(view_, q));
      // The normal from the corner farthest from the first: robust for
      // triangles and quadrilaterals.
      for (std::size_t i = 1; i + 1 < p.pts.size(); ++i) {
        const S3 c = cross(p.pts[i] - p.pts[0], p.pts[i + 1] - p.pts[0]);
        if (dot(c, c) > dot(pp.normal, pp.normal)) pp.normal = c;
      }
      if (std::abs(dot(pp.normal, ray)) < 1e-9 * std::sqrt(dot(pp.normal, pp.normal) * dot(ray, ray)))
        continue;
      painted.push_back(std::move(pp));
    }
    // A point of space on the pixel's ray: with cota 0, from the ground
    // line's and the depth's screen directions.
    const double det = view_.gx * view_.dy - view_.dx * view_.gy;
    if (std::abs(det) < 1e-9) return;
    for (int y = PanelY1; y <= PanelY2; ++y)
      for (int x = PanelX1; x <= PanelX2; ++x) {
        const double sx = x - view_.ox, sy = y - view_.oy;
        const S3 q{(sx * view_.dy - view_.dx * sy) / det, (view_.gx * sy - sx * view_.gy) / det, 0};
        double nearest = -1e300;
        int color = -1;
        for (const PaintedPlane& pp : painted) {
          const bool edge = DistanceToEdge(pp.poly, x, y) <= 0.5;
          if (!edge && !Inside(pp.poly, x, y)) continue;
          const double t = dot(pp.normal, pp.point - q) / dot(pp.normal, ray);
          if (t <= nearest) continue;
          nearest = t;
          color = edge && pp.outline >= 0 ? pp.outline : pp.color;
        }
        if (color >= 0) bgi::PutPixel(x - PanelX1, y - PanelY1, color);
      }
  }

  View view_{};
  int backdrop_ = -1;
  Sketch marks_;
  std::vector<Plane> planes_;
  int planesAt_ = -1;
};

Pt Offset(Pt p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

// ---- the two-view drawings of scenes 11 to 16 --------------------------------------

// Ground line y = 218 of backdrop 4's left panel; a point of space at x with
// alejamiento a and cota z (pixels) has its projections at (x, 218 - z) and
// (x, 218 + a).
constexpr int TwoViewY = 218;
Pt Vert(double x, double z) {
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(TwoViewY - z))};
}
Pt Hor(double x, double a) {
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(TwoViewY + a))};
}

// The point of the line through p and q (pixels) at abscissa x.
double YAt(Pt p, Pt q, double x) { return p.y + (q.y - p.y) * (x - p.x) / static_cast<double>(q.x - p.x); }

// ---- the scenes ------------------------------------------------------------------------

void Scene1() {
  DrawBackdrop(0);
  Picture pic;
  pic.Fill(Cyan, {{139, 199}, {295, 149}, {512, 181}, {365, 329}})
      .Fill(Red, {{139, 199}, {365, 329}, {365, 335}, {139, 205}})
      .Fill(Magenta, {{365, 329}, {512, 181}, {512, 187}, {365, 335}})
      .Fill(Magenta, {{344, 292}, {417, 175}, {302, 120}, {169, 135}})
      .Fill(Red, {{213, 174}, {293, 149}, {392, 163}, {305, 120}, {168, 135}})
      .Line(LightRed, {405, 193}, {192, 133})
      .Line(Green, {256, 214}, {194, 222})
      .Line(Yellow, {405, 193}, {261, 213})
      .Dots(LightRed, {193, 222}, {193, 134})
      .Ring(White, {193, 134})
      .Ring(White, {193, 222})
      .Ring(White, {405, 193})
      .Label(Yellow, {415, 188}, "H")
      .Label(Yellow, {183, 125}, "A")
      .Draw();
  TextBox(129, 287, 269, 331, LightRed, {{138, 293}, {132, 303}, {134, 314}},
          _("Una recta está conte-\nnida en un plano cuando\ntiene DOS puntos en él."));
}

// An oblique plane P and a line of it from v' (on the vertical plane) to h
// (on the horizontal one); the vertical plane is the green one here. The
// line, its projections and the reference lines are drawn from points of
// space through the view of the planes this scene draws, so that none of
// them runs along another.
void Scene2() {
  DrawBackdrop(0);
  Picture pic(0);
  // P meets the ground line at c; the patch drawn is the parallelogram on
  // c, a point of P' and a point of P past the line's traces.
  const S3 c{0.1, 0, 0}, pv{0.7, 0, 0.6}, ph{0.7, 0.8, 0};
  const S3 v = Along(c, pv, 0.85), h = Along(c, ph, 0.6);
  const S3 v0{v.u, 0, 0}, h0{h.u, 0, 0};
  pic.Fill(Green, std::vector<Pt>{{328, 119}, {199, 183}, {199, 281}, {327, 192}})
      .Fill(Cyan, std::vector<Pt>{{198, 281}, {329, 191}, {455, 212}, {354, 339}})
      .Fill(LightMagenta, {c, pv, pv + ph - c, ph}, LightCyan)
      .Line(Grey, c, Along(c, pv, 1.25))
      .Line(Grey, c, Along(c, ph, 1.2))
      .Dots(LightGreen, v, h0)
      .Dots(LightGreen, v, v0)
      .Dots(Brown, v0, h)
      .Dots(Brown, h, h0)
      .Line(Blue, v, Along(v, h, 0.15))
      .Line(Magenta, Along(v, h, 0.15), Along(v, h, 0.5))
      .Line(Yellow, Along(v, h, 0.5), h)
      .Ring(White, v)
      .Ring(White, h)
      .Ring(White, v0)
      .Ring(White, h0)
      .Label(White, {266, 163}, "v`")
      .Label(White, {267, 221}, "v")
      .Label(White, {257, 247}, "h`")
      .Label(White, {332, 247}, "h")
      .Label(Grey, {303, 146}, "P`")
      .Label(Grey, {380, 257}, "P")
      .Draw();
  TextBox(363, 124, 507, 177, Blue, {{376, 128}, {369, 139}, {376, 150}, {376, 161}},
          _("Las trazas vertical y \nhorizontal de la recta\nse hallan sobre las\ntrazas del PLANO."));
}

// A plane perpendicular to V: its vertical trace carries the vertical
// projection h'v' of its line.
void Scene3() {
  DrawBackdrop(1);
  const Pt v1{345, 172}, v{345, 242}, h{183, 255}, h1{266, 283};
  Picture pic;
  // The plane's horizontal trace through h and h' (on the ground line), its
  // vertical trace through h' and v'.
  pic.Outline(White, {{172, 251}, {345, 310}, {430, 191}, {257, 132}})
      .Line(Magenta, h1, {372, 134})
      .Line(Magenta, {172, 251}, {345, 310})
      .Line(LightRed, {406, 141}, {183, 255})
      .Line(Cyan, h1, v1, 1)
      .Line(Red, v, h, 1)
      .Dots(LightRed, v1, v)
      .Dots(LightRed, h, h1)
      .Ring(White, v1)
      .Ring(White, v)
      .Ring(White, h)
      .Ring(White, h1)
      .Label(Yellow, {330, 162}, "v`")
      .Label(Yellow, {349, 242}, "v")
      .Label(Yellow, {260, 267}, "h`")
      .Label(Yellow, {166, 239}, "h")
      .Draw();
  TextBox(
      427, 121, 515, 225, Blue,
      {{430, 125}, {430, 136}, {430, 147}, {430, 158}, {431, 169}, {430, 180}, {430, 191}, {430, 203}},
      _("La traza ver-\ntical de un \nPROYECTANTE V\ncoincide con\nla proyección\nvertical de \nlas rectas  \nque contiene"));
}

// An oblique plane through the four dihedra, its traces as the diagonals of
// the four pieces, and four of its lines, each through a point of either trace.
void Scene4() {
  DrawBackdrop(2);
  Picture pic(2);
  const S3 c{0.5, 0, 0}, top{0.2, 0, 0.9}, front{0.2, 0.9, 0}, bottom{0.8, 0, -0.9}, back{0.8, -0.9, 0};
  pic.Fill(Grey, {top, front, c})
      .Fill(Grey, {front, bottom, c})
      .Fill(Grey, {bottom, back, c})
      .Fill(Grey, {back, top, c});
  pic.Line(Red, top, bottom).Line(Red, front, back);
  struct LineOfPlane {
    int color;
    double t, s;  // where it meets the vertical and the horizontal trace
  };
  for (const LineOfPlane& l : std::array<LineOfPlane, 4>{
           {{Magenta, 0.7, 0.8}, {Yellow, 0.85, -0.6}, {LightCyan, -0.55, 0.9}, {Cyan, -0.7, -0.45}}}) {
    const S3 v = Along(c, top, l.t), h = Along(c, front, l.s);
    pic.Line(l.color, Along(v, h, -0.25), Along(v, h, 1.25)).Ring(White, v).Ring(White, h);
  }
  pic.Draw();
  TextBox(
      365, 271, 507, 335, Blue, {{371, 276}, {372, 288}, {371, 300}, {371, 313}},
      _("Todas las rectas conte-\nnidas en un plano, cor-\ntan al H y V de proyec-\nción en SUS TRAZAS."));
}

// A frontal plane: its lines are all parallel to V, so none has a vertical
// trace; the plane has only its horizontal trace.
void Scene5() {
  DrawBackdrop(3);
  Picture pic(3);
  constexpr double a = 0.45;
  const S3 p1{0.15, a, 0}, p2{0.95, a, 0}, p3{0.95, a, 0.9}, p4{0.15, a, 0.9};
  pic.Fill(Grey, {p1, p2, p3, p4}).Line(Blue, p1, p2);
  const S3 r1{0.25, a, 0.2}, r2{0.85, a, 0.8};
  const S3 m1{0.2, a, 0.55}, m2{0.9, a, 0.55};
  const S3 y1{0.35, a, 0.85}, y2{0.8, a, 0};
  pic.Line(LightRed, r1, r2).Line(Magenta, m1, m2).Line(Yellow, y1, y2).Ring(White, y2);
  // The vertical projection of the red line, as long as the line itself.
  const S3 back{0, -a, 0};
  pic.Line(Blue, r1 + back, r2 + back).Dots(LightRed, r1, r1 + back).Dots(LightRed, r2, r2 + back);
  pic.Draw();
  TextBox(
      126, 154, 225, 295, Blue,
      {{130, 158},
       {130, 169},
       {130, 180},
       {130, 191},
       {130, 202},
       {132, 214},
       {132, 225},
       {132, 236},
       {131, 247},
       {131, 258},
       {131, 269}},
      _("Todas las rectas\ncontenidas en un\nplano, paralelo\nal Vertical de\nproyección, NO\nTIENEN  TRAZA\nVERTICAL. Los\nparalelos al H.\ncontienen rectas\nSIN TRAZA HORI-\nZONTAL."));
  TextBox(395, 289, 510, 334, Blue, {{401, 293}, {398, 306}, {398, 317}},
          _("Un plano paralelo\nal V. solo contiene\nrectas = al V."));
}

// Three planes through a vertical line, each perpendicular to H.
void Scene6() {
  DrawBackdrop(1);
  Picture pic(1);
  const S3 h{0.727, 0.298, 0}, up{0, 0, 0.62};
  // Three half-planes hinged on the line, drawn back to front: a frontal
  // one, an oblique one and a profile one, all three perpendicular to H.
  struct Wing {
    int color;
    S3 reach;  // from the line along the wing's horizontal trace
  };
  for (const Wing& w :
       std::array<Wing, 3>{{{Brown, {-0.5, 0, 0}}, {Grey, {-0.3, 0.4, 0}}, {LightRed, {0, 0.45, 0}}}}) {
    const S3 b = h + w.reach;
    pic.Fill(w.color, {h, b, b + up, h + up}, Magenta);
    pic.Line(Magenta, h, b);  // its horizontal trace, through the line's
  }
  pic.Line(White, h, h + S3{0, 0, 0.728})
      .Line(Yellow, h + S3{0, 0, 0.3}, h + S3{0, 0, 0.728})
      .Line(LightRed, h, h + S3{0, 0, 0.3})
      .Ring(White, h);
  pic.Draw();
  TextBox(126, 128, 204, 229, Blue,
          {{130, 132}, {130, 143}, {130, 154}, {130, 165}, {129, 176}, {129, 189}, {131, 202}},
          _("Todos los\nplanos que\ncontengan \nuna recta \nvertical son\nPERPENDICU-\nLARES al H."));
}

// An oblique plane by its two traces and an oblique line of it: the line's
// traces on the plane's traces.
void Scene7() {
  DrawBackdrop(3);
  Picture pic(3);
  const S3 c{0.2, 0, 0}, pv{0.8, 0, 0.7}, ph{0.7, 0.65, 0};
  const S3 far = pv + ph - c;
  pic.Fill(Grey, {c, pv, far, ph}).Line(Magenta, pv, far, 1).Line(Red, far, ph, 1);
  pic.Line(Red, c, pv).Line(Red, c, ph);
  // v and h far apart along the ground line: a line oblique to both planes
  // and to the ground line, not one of profile.
  const S3 v = Along(c, pv, 0.85), h = Along(c, ph, 0.65);
  const S3 v0{v.u, 0, 0}, h0{h.u, 0, 0};
  pic.Line(Red, v, h0, 1).Line(Green, v0, h, 1);
  pic.Dots(LightRed, v, v0).Dots(LightRed, h, h0);
  pic.Line(Yellow, Along(v, h, -0.3), v).Line(LightRed, v, h).Line(Yellow, h, Along(v, h, 1.25));
  pic.Ring(White, v).Ring(White, h).Ring(White, v0).Ring(White, h0);
  pic.Draw();
  TextBox(123, 280, 263, 337, Blue, {{126, 284}, {126, 295}, {126, 306}, {127, 318}},
          _("Si una recta es oblicua\na los de proyección, el\nplano que la contenga\ntiene DOS TRAZAS."));
}

// A plane defined by two of its lines: its traces join their traces.
void Scene8() {
  DrawBackdrop(2);
  Picture pic(2);
  const S3 c{0.15, 0, 0}, pv{0.7, 0, 0.7}, ph{0.55, 0.8, 0};
  pic.Fill(LightRed, {c, pv, pv + ph - c, ph});
  pic.Line(Magenta, c, pv).Line(Magenta, c, ph);
  const S3 v1 = Along(c, pv, 0.85), h1 = Along(c, ph, 0.5), v2 = Along(c, pv, 0.45), h2 = Along(c, ph, 0.9);
  pic.Line(Yellow, Along(v1, h1, -0.15), Along(v1, h1, 1.2))
      .Line(Grey, Along(v2, h2, -0.2), Along(v2, h2, 1.15));
  for (const S3& p : {v1, h1, v2, h2}) pic.Ring(White, p);
  pic.Label(Yellow, Offset(pic.At(h2), 16, -7), "H")
      .Label(Yellow, Offset(pic.At(h1), 9, 3), "H")
      .Label(Yellow, Offset(pic.At(v2), 10, -8), "V")
      .Label(Yellow, Offset(pic.At(v1), 9, -9), "V");
  pic.Draw();
  TextBox(337, 291, 507, 337, Blue, {{343, 295}, {342, 306}, {341, 318}},
          _("Las trazas de un plano se\nobtienen uniendo las trazas\nde las rectas que lo definen"));
}

// A line perpendicular to V and two planes through it, a horizontal one and
// an inclined one: both perpendicular to V.
void Scene9() {
  DrawBackdrop(2);
  Picture pic(2);
  const S3 v{0.571, 0, 0.336};  // where the line pierces V, at (296, 187)
  const S3 inV{0.4, 0, 0.8};    // a direction of V, inclined
  const S3 dd{0, 1, 0};         // the line's: perpendicular to V
  const auto patch = [&](int color, S3 w, double w1, double w2) {
    // Pieces behind and in front of V.
    pic.Fill(color, {v + -0.55 * dd + w1 * w, v + w1 * w, v + w2 * w, v + -0.55 * dd + w2 * w}, DarkGrey);
    pic.Fill(color, {v + w1 * w, v + 0.8 * dd + w1 * w, v + 0.8 * dd + w2 * w, v + w2 * w}, DarkGrey);
    pic.Line(Red, v + w1 * w, v + w2 * w, 1);  // its vertical trace
  };
  patch(Grey, {1, 0, 0}, -0.45, 0.4);
  patch(LightRed, inV, -0.45, 0.45);
  // The line, de punta through v: in front of V and behind it, two pixels
  // thick.
  pic.Line(Yellow, v + 0.8 * dd, v, 1).Line(Yellow, v + -0.393 * dd, v + -0.593 * dd, 1);
  pic.Line(Yellow, {408, 186}, {296, 186}, 1).Line(Yellow, {241, 186}, {213, 186}, 1);
  pic.Ring(White, v);
  pic.Draw();
  TextBox(
      321, 292, 510, 339, Blue, {{326, 296}, {326, 307}, {324, 320}},
      _("Todos los planos que contengan \nuna recta perpendicular al V.\nson también perpend. al Vertical"));
}

// The horizontal and the frontal of an oblique plane.
void Scene10() {
  DrawBackdrop(1);
  Picture pic(1);
  const S3 c{0.05, 0, 0}, pv{0.45, 0, 0.6}, ph{0.5, 0.55, 0};
  const S3 far = pv + ph - c;
  pic.Outline(LightRed, {pic.At(c), pic.At(pv), pic.At(far), pic.At(ph)});
  pic.Line(LightRed, c, pv).Line(LightRed, c, ph);
  // The horizontal: from its vertical trace on P' parallel to P.
  const S3 hv = Along(c, pv, 0.55), hEnd = hv + 0.6 * (ph - c);
  // The frontal: from its horizontal trace on P parallel to P'.
  const S3 fh = Along(c, ph, 0.6), fEnd = fh + 0.6 * (pv - c);
  // Projections: the horizontal's on V is parallel to the ground line, its
  // plan parallel to P; the frontal's plan is parallel to the ground line,
  // its elevation parallel to P'.
  const auto onV = [](S3 p) { return S3{p.u, 0, p.z}; };
  const auto onH = [](S3 p) { return S3{p.u, p.a, 0}; };
  pic.Line(Red, onV(hv), onV(hEnd)).Line(Red, onH(hv), onH(hEnd));
  pic.Line(Red, onV(fh), onV(fEnd)).Line(Red, onH(fh), onH(fEnd));
  for (const S3& p : {hv, hEnd, fh, fEnd}) pic.Dots(Yellow, p, onV(p)).Dots(Yellow, p, onH(p));
  pic.Line(Yellow, hv, hEnd).Line(White, fh, fEnd);
  pic.Draw();
  TextBox(
      126, 126, 227, 244, Blue,
      {{131, 130},
       {129, 140},
       {130, 151},
       {130, 162},
       {132, 173},
       {132, 184},
       {132, 195},
       {132, 206},
       {132, 217},
       {130, 228}},
      _("Las horizontales\nde plano conteni-\ndas en un plano\noblicuo, tienen \nuna proyección\nparalela a L.T. y\nla otra = a la\ntraza horizontal\ndel plano. Las\nfrontales de"));
  TextBox(
      126, 289, 274, 341, Blue, {{132, 295}, {134, 306}, {133, 317}, {133, 328}},
      _("plano tienen la proyección\nvertical paralela a la\ntraza vertical del plano\ny la horizontal = a L.T."));
}

// Planes with a single trace: a horizontal plane P and a frontal plane Q.
// Their lines have one trace each, and the line X in which they meet none.
void Scene11() {
  DrawBackdrop(4);
  Picture right(4);
  constexpr double zP = 0.6, aQ = 0.6;
  right.Fill(Brown, {{0.08, aQ, 0}, {0.95, aQ, 0}, {0.95, aQ, 0.85}, {0.08, aQ, 0.85}});
  right.Fill(LightRed, {{0.08, 0, zP}, {0.95, 0, zP}, {0.95, 0.85, zP}, {0.08, 0.85, zP}});
  right.Fill(Grey, {{0.08, aQ, zP}, {0.95, aQ, zP}, {0.95, aQ, zP - 0.05}, {0.08, aQ, zP - 0.05}});
  right.Line(Grey, S3{0.08, aQ, zP}, S3{0.95, aQ, zP});
  right.Line(Red, S3{0.08, 0, zP}, S3{0.95, 0, zP}).Line(Red, S3{0.08, aQ, 0}, S3{0.95, aQ, 0});
  for (double u : {0.3, 0.6}) {
    const S3 v{u, 0, zP};
    right.Line(Yellow, v, S3{u + 0.25, 0.8, zP}).Ring(White, v);
  }
  right.Label(White, {472, 193}, "P").Label(White, {486, 228}, "Q").Label(White, {435, 237}, "X");
  right.Draw();

  Picture left;
  constexpr double cP = 68, aQQ = 57;  // cota of P, alejamiento of Q
  left.Line(LightRed, Vert(140, cP), Vert(283, cP)).Label(LightRed, {224, 138}, "P`");
  left.Line(Brown, Hor(140, aQQ), Hor(283, aQQ)).Label(Brown, {187, 260}, "Q");
  left.Line(Grey, Vert(150, cP), Vert(275, cP), 1)
      .Line(Grey, Hor(150, aQQ), Hor(275, aQQ), 1)
      .Label(Grey, {243, 279}, "X");
  // Horizontal lines of P: the vertical trace only.
  for (const double x : {240.0, 153.0}) {
    left.Line(Red, Vert(x, cP), Vert(x + 30, cP), 1).Line(Red, Hor(x, 0), Hor(x + 30, 40), 1);
    left.Dots(Yellow, Vert(x, cP), Hor(x, 0)).Ring(White, Vert(x, cP)).Ring(White, Hor(x, 0));
  }
  left.Label(Red, {241, 139}, "v`")
      .Label(Red, {242, 208}, "v")
      .Label(Red, {148, 138}, "v`")
      .Label(Red, {155, 208}, "v");
  // Frontal lines of Q: the horizontal trace only.
  for (const double x : {216.0, 178.0}) {
    left.Line(Red, Hor(x, aQQ), Hor(x + 30, aQQ), 1).Line(Red, Vert(x, 0), Vert(x + 30, 48), 1);
    left.Dots(Yellow, Hor(x, aQQ), Vert(x, 0)).Ring(White, Hor(x, aQQ)).Ring(White, Vert(x, 0));
  }
  left.Label(Red, {216, 285}, "h")
      .Label(Red, {211, 204}, "h`")
      .Label(Red, {178, 285}, "h")
      .Label(Red, {169, 207}, "h`");
  left.Draw();
  TextBox(127, 318, 423, 339, Blue, {{136, 323}}, _("Un plano con una TRAZA NO TIENE rectas con DOS."));
}

// The traces of a plane through the traces of two of its lines.
void Scene12() {
  DrawBackdrop(4);
  Picture right(4);
  const S3 c{0.15, 0, 0}, pv{0.85, 0, 0.75}, ph{0.5, 0.55, 0};
  right.Fill(Grey, {c, pv, pv + ph - c, ph}).Line(Red, c, pv).Line(Red, c, ph);
  for (const auto& [color, t, s] :
       std::array<std::tuple<int, double, double>, 2>{{{Yellow, 0.9, 0.2}, {LightRed, 0.3, 0.9}}}) {
    const S3 v = Along(c, pv, t), h = Along(c, ph, s);
    right.Line(color, Along(v, h, -0.15), Along(v, h, 1.2)).Ring(White, v).Ring(White, h);
  }
  right.Draw();

  // P meets the ground line at x = 148; its traces through the lines'.
  const double x0 = 148;
  Picture left;
  const Pt p0 = Vert(x0, 0);
  // Each line's h' well away from where P meets the ground line and from
  // the other line's points, so that no projection runs along a trace.
  const Pt yv1 = Vert(252, 70), yh = Hor(185, 0), yv = Hor(252, 0);
  const Pt yhh{185, static_cast<int>(std::lround(TwoViewY + (185 - x0) * 1.2))};
  const Pt rv1{200, static_cast<int>(std::lround(YAt(p0, yv1, 200)))};
  const Pt rhh{165, static_cast<int>(std::lround(TwoViewY + (165 - x0) * 1.2))};
  const Pt rh = Hor(165, 0), rv = Hor(200, 0);
  left.Line(Red, p0, {258, static_cast<int>(std::lround(YAt(p0, yv1, 258)))});
  left.Line(Red, p0, {210, static_cast<int>(std::lround(TwoViewY + (210 - x0) * 1.2))});
  left.Line(Yellow, yv1, yh, 1)
      .Line(Yellow, yv, yhh, 1)
      .Line(LightRed, rv1, rh, 1)
      .Line(LightRed, rv, rhh, 1);
  left.Dots(Yellow, yv1, yv).Dots(Yellow, yh, yhh).Dots(Yellow, rv1, rv).Dots(Yellow, rh, rhh);
  for (const Pt& p : {yv1, yv, yh, yhh, rv1, rv, rh, rhh}) left.Ring(White, p);
  left.Label(Yellow, {252, 132}, "v`")
      .Label(Yellow, {264, 204}, "v")
      .Label(Yellow, {190, 227}, "h`")
      .Label(Yellow, {172, 262}, "h");
  left.Label(LightRed, {200, 168}, "v`")
      .Label(LightRed, {204, 207}, "v")
      .Label(LightRed, {153, 199}, "h`")
      .Label(LightRed, {152, 238}, "h");
  left.Label(Red, {180, 182}, "P`").Label(Red, {217, 265}, "P");
  left.Draw();
  TextBox(127, 319, 438, 338, Blue, {{130, 323}}, _("Las trazas se obtienen uniendo v` y h de las rectas"));
}

// A profile line perpendicular to the first bisector (its traces as far from
// the ground line) and a plane through it, perpendicular to the bisector too:
// its traces make equal angles with the ground line.
void Scene13() {
  DrawBackdrop(4);
  Picture right(4);
  const S3 c{0.1, 0, 0}, pv{0.1 + 0.6, 0, 0.84}, ph{0.1 + 0.6, 0.84, 0};
  right.Fill(Brown, {c, pv, pv + ph - c, ph}).Line(Magenta, c, pv).Line(Magenta, c, ph);
  const S3 v = Along(c, pv, 0.6), h = Along(c, ph, 0.6);  // same u: a profile line
  right.Line(Yellow, Along(v, h, -0.2), Along(v, h, 1.2)).Ring(White, v).Ring(White, h);
  right.Draw();

  Picture left;
  constexpr double x = 213, d = 45, x0 = 150;
  const Pt v1 = Vert(x, d), v0 = Vert(x, 0), h0 = Hor(x, d);
  left.Line(Magenta, Vert(x0, 0), Vert(x0 + (x - x0) * 1.6, d * 1.6))
      .Line(Magenta, Vert(x0, 0), Hor(x0 + (x - x0) * 1.6, d * 1.6));
  left.Line(Yellow, v1, h0, 1).Ring(White, v1).Ring(White, v0).Ring(White, h0);
  // Equal distances from the ground line.
  left.Line(Grey, Vert(x - 8, d / 2), Vert(x + 8, d / 2), 1)
      .Line(Grey, Vert(x - 8, d / 2 + 2), Vert(x + 8, d / 2 + 2), 1);
  left.Line(Grey, Hor(x - 8, d / 2), Hor(x + 8, d / 2), 1)
      .Line(Grey, Hor(x - 8, d / 2 + 2), Hor(x + 8, d / 2 + 2), 1);
  left.Label(Yellow, {200, 154}, "v`")
      .Label(Yellow, {215, 198}, "v")
      .Label(Yellow, {219, 205}, "=h`")
      .Label(Yellow, {217, 254}, "h");
  left.Label(Magenta, {181, 171}, "P`").Label(Magenta, {187, 232}, "P");
  left.Draw();
  TextBox(125, 320, 430, 340, Blue, {{136, 324}}, _("La recta es perpendicular al primer BISECTOR."));
  TextBox(454, 279, 512, 338, Blue, {{459, 283}, {459, 294}, {459, 305}, {458, 317}, {460, 327}},
          _("El plano \nque la \ncontiene\nTAMBIÉN \nLO ES."));
}

// Two planes and the line in which they meet.
void Scene14() {
  DrawBackdrop(4);
  Picture right(4);
  // v and h apart along the ground line, so that the common line does not
  // look vertical.
  const S3 c1{0, 0, 0}, c2{1, 0, 0}, v{0.5, 0, 0.6}, h{0.2, 0.4, 0};
  // Each plane's piece between its two traces and the common line.
  right.Fill(Grey, {c1, v, h}).Fill(LightRed, {c2, v, h});
  right.Line(DarkGrey, c1, v, 1).Line(DarkGrey, c1, h, 1).Line(Red, c2, v, 1).Line(Red, c2, h, 1);
  right.Line(Yellow, v, h).Ring(White, v).Ring(White, h);
  right.Draw();

  Picture left;
  const Pt p0 = Vert(150, 0), q0 = Vert(275, 0);
  const Pt iv1 = Vert(215, 68), iv = Vert(215, 0), ih1 = Vert(250, 0), ih = Hor(250, 52);
  const auto beyond = [](Pt from, Pt through, double k) {
    return Pt{static_cast<int>(std::lround(from.x + k * (through.x - from.x))),
              static_cast<int>(std::lround(from.y + k * (through.y - from.y)))};
  };
  left.Line(Grey, p0, iv1).Line(Grey, p0, ih).Line(LightRed, q0, iv1).Line(LightRed, q0, ih);
  // The traces dashed past the points where they meet.
  left.Dashes(Grey, iv1, beyond(p0, iv1, 1.3)).Dashes(Grey, ih, beyond(p0, ih, 1.3));
  left.Dashes(LightRed, iv1, beyond(q0, iv1, 1.3)).Dashes(LightRed, ih, beyond(q0, ih, 1.3));
  left.Line(Red, iv1, ih1).Line(Red, iv, ih);
  left.Dots(Yellow, iv1, iv).Dots(Yellow, ih1, ih);
  for (const Pt& p : {iv1, iv, ih1, ih}) left.Ring(White, p);
  left.Label(Grey, {179, 160}, "P`")
      .Label(Grey, {190, 252}, "P")
      .Label(LightRed, {240, 160}, "Q`")
      .Label(LightRed, {253, 278}, "Q");
  left.Label(Red, {254, 182}, "i`").Label(Red, {258, 234}, "i");
  left.Draw();
  TextBox(125, 312, 427, 341, Blue, {{129, 316}, {129, 330}},
          _("Si dos planos contienen una misma recta, esta recta\nserá la INTERSECCIÓN de AMBOS PLANOS"));
}

// A plane perpendicular to H and the vertical lines it contains.
void Scene15() {
  DrawBackdrop(4);
  Picture right(4);
  const S3 c{0.25, 0, 0}, ph{0.45, 0.8, 0}, up{0, 0, 0.85};
  right.Fill(Grey, {c, ph, ph + up, c + up}).Line(Red, c, ph).Line(Red, c, c + up);
  // R, a line of P; S, a vertical line of P standing on its horizontal trace.
  right.Line(LightRed, Along(c, ph, 0.2) + S3{0, 0, 0.2}, Along(c, ph, 0.5) + S3{0, 0, 0.8});
  const S3 foot = Along(c, ph, 0.72);
  right.Line(Magenta, foot, foot + S3{0, 0, 0.35})
      .Line(Yellow, foot + S3{0, 0, 0.35}, foot + S3{0, 0, 0.75})
      .Ring(White, foot);
  right.Label(White, {405, 202}, "R").Label(White, {433, 202}, "S").Label(White, {474, 174}, "P");
  right.Draw();

  // P: its vertical trace perpendicular to the ground line, so the plan of
  // every line of P lies on P.
  Picture left;
  constexpr double x0 = 155;
  const Pt pEnd = Hor(265, 82);
  const auto onP = [&](double x) {
    return Pt{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(YAt(Vert(x0, 0), pEnd, x)))};
  };
  left.Line(Red, Vert(x0, 0), Vert(x0, 83)).Line(Red, Vert(x0, 0), pEnd);
  // r: any line of P; its plan on P ("r=P").
  const Pt r1 = Vert(172, 42), r2 = Vert(240, 18);
  left.Line(LightRed, r1, r2, 1).Line(LightRed, onP(172), onP(240), 1);
  left.Dots(Yellow, r1, onP(172)).Dots(Yellow, r2, onP(240));
  // s: a vertical line of P; its plan a point of P.
  left.Line(Magenta, Vert(215, 10), Vert(215, 46))
      .Dots(Yellow, Vert(215, 10), onP(215))
      .Ring(White, onP(215));
  left.Label(Red, {142, 139}, "P`").Label(LightRed, {186, 161}, "r`").Label(LightRed, {185, 227}, "r=P");
  left.Label(LightRed, {211, 161}, "s`").Label(LightRed, {202, 264}, "s");
  left.Draw();
  TextBox(125, 313, 427, 341, Blue, {{130, 319}, {131, 330}},
          _("Un plano P es perpendicular al H. de proyección si\ncontiene AL MENOS una recta VERTICAL."));
}

// A plane perpendicular to V and a line "de punta" in it.
void Scene16() {
  DrawBackdrop(4);
  Picture right(4);
  const S3 c{0.25, 0, 0}, pv{0.95, 0, 0.85}, depth{0, 0.85, 0};
  right.Fill(Grey, {c, pv, pv + depth, c + depth}).Line(Red, c, pv).Line(Red, c, c + depth);
  // R, "de punta", through a point of P'; S, another line of P.
  const S3 v = Along(c, pv, 0.4);
  right.Line(Yellow, v, v + S3{0, 0.8, 0}).Ring(White, v);
  right.Line(LightRed, Along(c, pv, 0.2) + S3{0, 0.75, 0}, Along(c, pv, 0.7) + S3{0, 0.1, 0});
  right.Label(White, {489, 162}, "P").Label(White, {434, 247}, "S").Label(White, {460, 214}, "R");
  right.Draw();

  // P: its horizontal trace perpendicular to the ground line, so the
  // elevation of every line of P lies on P'.
  Picture left;
  constexpr double x0 = 165;
  const Pt pvEnd{220, 140};
  const auto onPv = [&](double x) {
    return Pt{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(YAt(Vert(x0, 0), pvEnd, x)))};
  };
  left.Line(Red, Vert(x0, 0), pvEnd).Line(Red, Vert(x0, 0), Hor(x0, 87));
  // s: a line of P, its elevation on P' ("s'=P'"), its plan through a point of P.
  const Pt s1 = Hor(175, 44), s2 = Hor(212, 18);
  left.Line(LightRed, onPv(175), onPv(212), 1).Line(LightRed, s1, s2, 1);
  left.Dots(Yellow, onPv(175), s1).Dots(Yellow, onPv(212), s2);
  // r, "de punta": its elevation a point of P', its plan perpendicular to
  // the ground line.
  left.Ring(White, onPv(199)).Line(LightRed, Hor(199, 8), Hor(199, 64)).Dots(Yellow, onPv(199), Hor(199, 8));
  left.Label(Red, {229, 134}, "P`").Label(Red, {170, 290}, "P");
  left.Label(LightRed, {206, 132}, "s`=")
      .Label(LightRed, {180, 245}, "s")
      .Label(LightRed, {203, 168}, "r`")
      .Label(LightRed, {213, 248}, "r");
  left.Draw();
  TextBox(123, 312, 434, 340, Blue, {{126, 318}, {126, 329}},
          _("Un plano es PERPENDICULAR al V de proyección si con-\ntiene AL MENOS una recta DE PUNTA."));
}

}  // namespace

const SceneSpace& LastSceneSpace() { return gSpace; }

void ShowScene(int n) {
  gSpace = {};
  static const std::array<void (*)(), 17> kScenes{nullptr, Scene1,  Scene2,  Scene3,  Scene4,  Scene5,
                                                  Scene6,  Scene7,  Scene8,  Scene9,  Scene10, Scene11,
                                                  Scene12, Scene13, Scene14, Scene15, Scene16};
  if (n < 1 || n > 16) return;
  kScenes[n]();
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

}  // namespace lineplane
