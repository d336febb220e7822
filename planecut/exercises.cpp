#include "planecut/exercises.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "planecut/lines.h"
#include "planecut/plane_names.h"
#include "planecut/planecut.h"
#include "uikit/geometry.h"
#include "uikit/random.h"
#include "uikit/widgets.h"

namespace planecut {
namespace {

// The inside of the two-view frame (design units), and the part of space the
// two views show: X across the frame, Y (distance) below the ground line and
// Z (height) above it.
constexpr double FrameX1 = 18, FrameY1 = 44, FrameX2 = 222, FrameY2 = 332;
constexpr double ViewX1 = 30, ViewX2 = 210, ViewY = 140, ViewZ = 136;

struct Pt {
  double x = 0, y = 0;
};

Stroke MakeStroke(Ink ink, Role role, int color, Pt a, Pt b) {
  auto i16 = [](double v) { return static_cast<std::int16_t>(std::lround(v)); };
  return {ink, static_cast<std::int8_t>(color), i16(a.x), i16(a.y), i16(b.x), i16(b.y), role};
}

// A plane of a figure: the plane, the strokes of its traces and where its
// labels go.
struct DealtPlane {
  int kind = 0;
  Plane3 plane;
  std::vector<Stroke> strokes;
  std::optional<Pt> vertical, horizontal;  // the free ends of its traces
  std::optional<Stroke> verticalTrace, horizontalTrace;
  std::optional<Pt> pointAbove, pointBelow;  // a plane through the ground line: its point
};

int Between(std::uint32_t& seed, int lo, int hi) { return lo + uikit::RandomBelow(seed, hi - lo + 1); }

// A plane of `kind` with traces at random; `role` and `color` mark its
// strokes, `shift` moves a trace that runs along the ground line off it (so
// two such planes show side by side).
std::optional<DealtPlane> DealPlane(std::uint32_t& seed, int kind, Role role, int color, int shift) {
  DealtPlane p;
  p.kind = kind;
  auto trace = [&](Pt a, Pt b) {
    p.strokes.push_back(MakeStroke(Ink::Thick, role, color, a, b));
    (std::min(a.y, b.y) < GroundY ? p.verticalTrace : p.horizontalTrace) = p.strokes.back();
  };
  const double x0 = Between(seed, 40, 200);
  const double vx = Between(seed, 25, 215), vy = Between(seed, 55, 150);
  const double hx = Between(seed, 25, 215), hy = Between(seed, 225, 325);
  const double topY = Between(seed, 50, 90), bottomY = Between(seed, 290, 325);
  const double levelV = Between(seed, 60, 165), levelH = Between(seed, 210, 325);
  // A trace that leans less than 20 units from the perpendicular to the
  // ground line would make the plane look like one of another kind.
  const bool vLeans = std::fabs(vx - x0) >= 20, hLeans = std::fabs(hx - x0) >= 20;
  switch (kind) {
    case Oblique:
      if (!vLeans || !hLeans) return std::nullopt;
      p.plane = ObliquePlane(x0, vx, vy, hx, hy);
      trace({x0, GroundY}, {vx, vy});
      trace({x0, GroundY}, {hx, hy});
      p.vertical = Pt{vx, vy};
      p.horizontal = Pt{hx, hy};
      break;
    case ParallelToGroundLine:
      p.plane = ParallelPlane(levelV, levelH);
      trace({35, levelV}, {205, levelV});
      trace({35, levelH}, {205, levelH});
      p.vertical = Pt{205, levelV};
      p.horizontal = Pt{205, levelH};
      break;
    case VerticalProjecting:
      if (!vLeans) return std::nullopt;
      p.plane = VerticalProjectingPlane(x0, vx, vy);
      trace({x0, GroundY}, {vx, vy});
      trace({x0, GroundY}, {x0, bottomY});
      p.vertical = Pt{vx, vy};
      p.horizontal = Pt{x0, bottomY};
      break;
    case HorizontalProjecting:
      if (!hLeans) return std::nullopt;
      p.plane = HorizontalProjectingPlane(x0, hx, hy);
      trace({x0, GroundY}, {hx, hy});
      trace({x0, GroundY}, {x0, topY});
      p.vertical = Pt{x0, topY};
      p.horizontal = Pt{hx, hy};
      break;
    case Horizontal:
      p.plane = HorizontalPlane(levelV);
      trace({35, levelV}, {205, levelV});
      p.vertical = Pt{205, levelV};
      break;
    case Frontal:
      p.plane = FrontalPlane(levelH);
      trace({35, levelH}, {205, levelH});
      p.horizontal = Pt{205, levelH};
      break;
    case Profile:
      p.plane = ProfilePlane(x0);
      trace({x0, GroundY}, {x0, topY});
      trace({x0, GroundY}, {x0, bottomY});
      p.vertical = Pt{x0, topY};
      p.horizontal = Pt{x0, bottomY};
      break;
    case ContainingGroundLine: {
      p.plane = GroundLinePlane(levelV, levelH);
      trace({35, GroundY + shift}, {205, GroundY + shift});
      const Pt above{x0, levelV}, below{x0, levelH};
      p.strokes.push_back(MakeStroke(Ink::Dotted, Role::Construction, color, above, below));
      p.strokes.push_back(MakeStroke(Ink::Point, Role::Construction, color, above, above));
      p.strokes.push_back(MakeStroke(Ink::Point, Role::Construction, color, below, below));
      p.pointAbove = above;
      p.pointBelow = below;
      break;
    }
    default: return std::nullopt;
  }
  return p;
}

// The segment of the line where the planes meet that lies in the part of
// space the views show; false when there is none.
bool CommonLineInView(const Plane3& a, const Plane3& b, Vec3& from, Vec3& to) {
  const Vec3 d{a.n.y * b.n.z - a.n.z * b.n.y, a.n.z * b.n.x - a.n.x * b.n.z, a.n.x * b.n.y - a.n.y * b.n.x};
  const double len2 = d.x * d.x + d.y * d.y + d.z * d.z;
  if (len2 < 1e-12) return false;
  const Vec3 u{b.n.y * d.z - b.n.z * d.y, b.n.z * d.x - b.n.x * d.z, b.n.x * d.y - b.n.y * d.x};
  const Vec3 v{d.y * a.n.z - d.z * a.n.y, d.z * a.n.x - d.x * a.n.z, d.x * a.n.y - d.y * a.n.x};
  const Vec3 p{(a.c * u.x + b.c * v.x) / len2, (a.c * u.y + b.c * v.y) / len2,
               (a.c * u.z + b.c * v.z) / len2};
  double t0 = -1e9, t1 = 1e9;
  const std::array<std::array<double, 4>, 3> slabs{
      {{p.x, d.x, ViewX1, ViewX2}, {p.y, d.y, 0, ViewY}, {p.z, d.z, 0, ViewZ}}};
  for (const auto& [q, dq, lo, hi] : slabs) {
    if (std::fabs(dq) < 1e-12) {
      if (q < lo - 1e-9 || q > hi + 1e-9) return false;
      continue;
    }
    double ta = (lo - q) / dq, tb = (hi - q) / dq;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) return false;
  from = {p.x + t0 * d.x, p.y + t0 * d.y, p.z + t0 * d.z};
  to = {p.x + t1 * d.x, p.y + t1 * d.y, p.z + t1 * d.z};
  return true;
}

Pt Above(Vec3 p) { return {p.x, GroundY - p.z}; }
Pt Below(Vec3 p) { return {p.x, GroundY + p.y}; }
double Length(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The line where the planes meet in both views, with the points where it
// pierces the projection planes and their reference lines. Returns the
// anchors of the labels of i` and i.
void DrawCommonLine(const Plane3& a, const Plane3& b, std::vector<Stroke>& strokes, std::optional<Pt>& iAbove,
                    std::optional<Pt>& iBelow) {
  Vec3 from, to;
  if (!CommonLineInView(a, b, from, to)) return;
  auto projection = [&](Pt p, Pt q) -> Pt {
    if (Length(p, q) < 1) {
      strokes.push_back(MakeStroke(Ink::Point, Role::Intersection, 13, p, p));
      return p;
    }
    strokes.push_back(MakeStroke(Ink::Thick, Role::Intersection, 13, p, q));
    return {(p.x + q.x) / 2, (p.y + q.y) / 2};
  };
  iAbove = projection(Above(from), Above(to));
  iBelow = projection(Below(from), Below(to));
  // Where the line leaves the first quadrant through a projection plane: the
  // point there and its other projection on the ground line.
  for (const Vec3& end : {from, to}) {
    const bool onVertical = std::fabs(end.y) < 1e-6, onHorizontal = std::fabs(end.z) < 1e-6;
    if (!onVertical && !onHorizontal) continue;
    const Pt up = Above(end), down = Below(end);
    if (Length(up, down) >= 2) strokes.push_back(MakeStroke(Ink::Dotted, Role::Construction, 14, up, down));
    strokes.push_back(MakeStroke(Ink::Point, Role::Construction, 14, up, up));
    if (Length(up, down) >= 2) strokes.push_back(MakeStroke(Ink::Point, Role::Construction, 14, down, down));
  }
}

// ---- the checks -----------------------------------------------------------------

struct Box {
  double x1, y1, x2, y2;
};

double PointToBox(Pt p, const Box& b) {
  const double dx = std::max({b.x1 - p.x, 0.0, p.x - b.x2}), dy = std::max({b.y1 - p.y, 0.0, p.y - b.y2});
  return std::hypot(dx, dy);
}

double PointToSegment(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool SegmentsCross(Pt a, Pt b, Pt c, Pt d) {
  auto side = [](Pt p, Pt q, Pt r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// The gap between a segment and a box (0 when they meet).
double SegmentToBox(Pt a, Pt b, const Box& box) {
  const Pt corners[4] = {{box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}};
  double best = std::min(PointToBox(a, box), PointToBox(b, box));
  for (int k = 0; k < 4; ++k) {
    if (SegmentsCross(a, b, corners[k], corners[(k + 1) % 4])) return 0;
    best = std::min(best, PointToSegment(corners[k], a, b));
  }
  return best;
}

// How far the ink of a stroke reaches from its centre line.
double HalfWidth(const Stroke& s) {
  switch (s.ink) {
    case Ink::Thick: return 1.5;
    case Ink::Point: return 3;
    default: return 0.5;
  }
}

// Everything of the frame a label must keep off: the figure's strokes and
// the ground line with its end marks.
std::vector<Stroke> Obstacles(const CaseFigure& f) {
  std::vector<Stroke> all = f.strokes;
  all.push_back(MakeStroke(Ink::Thin, Role::Construction, 15, {20, GroundY}, {220, GroundY}));
  all.push_back(MakeStroke(Ink::Thin, Role::Construction, 15, {20, GroundY + 3}, {30, GroundY + 3}));
  all.push_back(MakeStroke(Ink::Thin, Role::Construction, 15, {210, GroundY + 3}, {220, GroundY + 3}));
  return all;
}

// The box a label's ink can cover, in design units, as DrawFigure writes it
// at (x, y) in the small font at twice its size.
Box LabelBox(double x, double y, const char* text) {
  const std::string s = machine::Cp(text);
  const double w = bgi::TextWidth(s), h = bgi::TextHeight(s);
  return {x - 1, y - 1, x + w + 1, y + h + 2};
}

bool ClearOf(const Box& b, const std::vector<Stroke>& obstacles, double margin) {
  for (const Stroke& s : obstacles)
    if (SegmentToBox({double(s.x1), double(s.y1)},
                     s.ink == Ink::Point ? Pt{double(s.x1), double(s.y1)} : Pt{double(s.x2), double(s.y2)},
                     b) < HalfWidth(s) + margin)
      return false;
  return true;
}

// Units every label keeps from the frame, as the fixed figures do.
constexpr double kFrameMargin = 4;

bool InsideFrame(const Box& b, double margin) {
  return b.x1 > FrameX1 + margin && b.x2 < FrameX2 - margin && b.y1 > FrameY1 + margin &&
         b.y2 < FrameY2 - margin;
}

bool Apart(const Box& a, const Box& b, double gap) {
  return a.x2 + gap < b.x1 || b.x2 + gap < a.x1 || a.y2 + gap < b.y1 || b.y2 + gap < a.y1;
}

// The caption of a dealt pair, in the words of the fixed figures.
constexpr std::array<const char*, 9> kCaptionNames{"",
                                                   N_("Plano Oblicuo"),
                                                   N_("Paralelo a L.T."),
                                                   N_("Proy. Vertical"),
                                                   N_("Proy. Horizontal"),
                                                   N_("Horizontal"),
                                                   N_("Frontal"),
                                                   N_("Plano de Perfil"),
                                                   N_("Plano por L.T.")};
constexpr std::array<const char*, 9> kCaptionWith{"",
                                                  N_("Plano Oblicuo con"),
                                                  N_("Paralelo a L.T. con"),
                                                  N_("Proy. Vertical con"),
                                                  N_("Proy. Horizontal con"),
                                                  N_("Horizontal con"),
                                                  N_("Frontal con"),
                                                  N_("Plano de Perfil con"),
                                                  N_("Plano por L.T. con")};

// Places each label at the first spot near its anchor that keeps off every
// stroke, the other labels and the frame; false when one finds none.
struct Wanted {
  Pt anchor;
  const char* text;
};

bool PlaceLabels(CaseFigure& f, const std::vector<Wanted>& wanted) {
  const std::vector<Stroke> obstacles = Obstacles(f);
  std::vector<Box> placed;
  for (const Wanted& w : wanted) {
    const Box size = LabelBox(0, 0, w.text);
    const double bw = size.x2 - size.x1, bh = size.y2 - size.y1;
    bool found = false;
    for (int gap = 3; gap <= 27 && !found; gap += 3) {
      for (int k = 0; k < 16 && !found; ++k) {
        const double angle = k * std::numbers::pi / 8;
        const double cx = w.anchor.x + std::cos(angle) * (bw / 2 + gap);
        const double cy = w.anchor.y - std::sin(angle) * (bh / 2 + gap);
        const double x = std::round(cx - bw / 2 - size.x1), y = std::round(cy - bh / 2 - size.y1);
        const Box b = LabelBox(x, y, w.text);
        if (!InsideFrame(b, kFrameMargin) || !ClearOf(b, obstacles, 1.5)) continue;
        if (!std::all_of(placed.begin(), placed.end(), [&](const Box& o) { return Apart(b, o, 2); }))
          continue;
        placed.push_back(b);
        f.labels.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), w.text});
        found = true;
      }
    }
    if (!found) return false;
  }
  return true;
}

// Sets the labels' font for measuring and puts the caller's back after.
class LabelFont {
 public:
  LabelFont() : saved_(uikit::CurrentTextSettings()) {
    bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
    bgi::SetUserCharSize(2, 1, 2, 1);
  }
  ~LabelFont() { uikit::RestoreTextSettings(saved_); }
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;

 private:
  bgi::TextSettingsType saved_;
};

std::optional<CaseFigure> BuildFigure(std::uint32_t& seed, int a, int b) {
  const auto first = DealPlane(seed, a, Role::FirstTrace, 12, -1);
  const auto second = DealPlane(seed, b, Role::SecondTrace, 10, a == ContainingGroundLine ? 1 : 0);
  if (!first || !second) return std::nullopt;
  CaseFigure f;
  f.code = 10 * a + b;
  f.result = AnswerTable(f.code);
  f.sketch = Sketch{first->plane, 12, second->plane, 10, CutLine::Usual, SketchExtra::None, 0};
  f.strokes = first->strokes;
  f.strokes.insert(f.strokes.end(), second->strokes.begin(), second->strokes.end());
  std::optional<Pt> iAbove, iBelow;
  if (f.result != 9) DrawCommonLine(first->plane, second->plane, f.strokes, iAbove, iBelow);

  // Where a projection of i falls on a trace, the trace's label names both
  // ("P`=i`"), as the fixed figures do.
  bool iAboveNamed = false, iBelowNamed = false;
  auto carries = [&](const std::optional<Stroke>& trace, bool above) {
    if (!trace) return false;
    const Pt t1{double(trace->x1), double(trace->y1)}, t2{double(trace->x2), double(trace->y2)};
    for (const Stroke& s : f.strokes) {
      if (s.role != Role::Intersection || s.ink != Ink::Thick || (s.y1 + s.y2 < 2 * GroundY) != above)
        continue;
      const Pt s1{double(s.x1), double(s.y1)}, s2{double(s.x2), double(s.y2)};
      const double dx = t2.x - t1.x, dy = t2.y - t1.y, len = std::hypot(dx, dy);
      auto off = [&](Pt q) { return std::fabs((q.x - t1.x) * dy - (q.y - t1.y) * dx) / len; };
      if (off(s1) <= 1.5 && off(s2) <= 1.5) return true;
    }
    return false;
  };
  std::vector<Wanted> wanted;
  auto name = [&](const DealtPlane& p, const char* above, const char* below, const char* aboveWithI,
                  const char* belowWithI, const char* pointAbove, const char* pointBelow, const char* both) {
    const bool withAbove = !iAboveNamed && carries(p.verticalTrace, true);
    const bool withBelow = !iBelowNamed && carries(p.horizontalTrace, false);
    iAboveNamed |= withAbove;
    iBelowNamed |= withBelow;
    if (p.vertical) wanted.push_back({*p.vertical, withAbove ? aboveWithI : above});
    if (p.horizontal) wanted.push_back({*p.horizontal, withBelow ? belowWithI : below});
    if (p.pointAbove) {
      wanted.push_back({*p.pointAbove, pointAbove});
      wanted.push_back({*p.pointBelow, pointBelow});
      wanted.push_back({{36, GroundY}, both});
    }
  };
  name(*first, "P`", "P", "P`=i`", "P=i", "a`", "a", "P=P`");
  name(*second, "Q`", "Q", "Q`=i`", "Q=i", "b`", "b", "Q=Q`");
  if (iAbove && !iAboveNamed) wanted.push_back({*iAbove, "i`"});
  if (iBelow && !iBelowNamed) wanted.push_back({*iBelow, "i"});
  const LabelFont font;
  if (!PlaceLabels(f, wanted)) return std::nullopt;
  f.caption = ExerciseCaption(a, b);
  f.captionAt = {{{25, 355}, {25, 375}, {25, 395}}};
  return f;
}

}  // namespace

std::array<const char*, 3> ExerciseCaption(int a, int b) {
  if (a < 1 || a > 8 || b < 1 || b > 8) return {nullptr, nullptr, nullptr};
  return {N_("Intersección de"), kCaptionWith[a], kCaptionNames[b]};
}

std::string FigureFault(const CaseFigure& f) {
  if (!IsValidCase(f.code)) return "no pair of plane kinds";
  for (const Plane3* p : {&f.sketch.first, &f.sketch.second})
    if (DegreesFromEdgeOn(*p) < 10) return "a plane is seen nearly edge-on in the perspective";
  const std::bitset<11> truth = TrueAnswers(f.sketch.first, f.sketch.second);
  if (truth != RightAnswers(f.code)) return "the planes meet in a line of another kind than the pair's";
  // Parallel planes of one kind stand apart; two planes through the ground
  // line are two planes.
  if (truth.test(10) || truth.test(9)) {
    const double n1 = std::hypot(f.sketch.first.n.x, f.sketch.first.n.y, f.sketch.first.n.z);
    const double n2 = std::hypot(f.sketch.second.n.x, f.sketch.second.n.y, f.sketch.second.n.z);
    const double cosine = (f.sketch.first.n.x * f.sketch.second.n.x +
                           f.sketch.first.n.y * f.sketch.second.n.y +
                           f.sketch.first.n.z * f.sketch.second.n.z) /
                          (n1 * n2);
    if (truth.test(10) &&
        std::fabs(f.sketch.first.c / n1 - std::copysign(1.0, cosine) * f.sketch.second.c / n2) < 20)
      return "the parallel planes are too close";
    if (truth.test(9) && std::fabs(cosine) > std::cos(20 * std::numbers::pi / 180))
      return "the planes through the ground line are too close";
  }
  int firstTraces = 0, secondTraces = 0, above = 0, below = 0;
  for (const Stroke& s : f.strokes) {
    const Pt p{double(s.x1), double(s.y1)}, q = s.ink == Ink::Point ? p : Pt{double(s.x2), double(s.y2)};
    const double r = HalfWidth(s);
    for (const Pt& e : {p, q})
      if (e.x - r <= FrameX1 || e.x + r >= FrameX2 || e.y - r <= FrameY1 || e.y + r >= FrameY2)
        return "a stroke leaves the frame";
    const bool line = s.ink == Ink::Thick && Length(p, q) >= 20;
    if (s.role == Role::FirstTrace) firstTraces += line;
    if (s.role == Role::SecondTrace) secondTraces += line;
    if (s.role == Role::Intersection) {
      const bool seen = s.ink == Ink::Point || Length(p, q) >= 20;
      if (!seen) return "the intersection is too short to see";
      ((p.y + q.y) / 2 < GroundY ? above : below) += 1;
    }
  }
  if (firstTraces == 0 || secondTraces == 0) return "a plane shows no trace";
  // Two traces drawn over each other would read as one.
  for (const Stroke& s : f.strokes) {
    if (s.role != Role::FirstTrace) continue;
    for (const Stroke& t : f.strokes) {
      if (t.role != Role::SecondTrace) continue;
      const Pt s1{double(s.x1), double(s.y1)}, s2{double(s.x2), double(s.y2)};
      const Pt t1{double(t.x1), double(t.y1)}, t2{double(t.x2), double(t.y2)};
      const double sx = s2.x - s1.x, sy = s2.y - s1.y, tx = t2.x - t1.x, ty = t2.y - t1.y;
      const double sine = std::fabs(sx * ty - sy * tx) / (std::hypot(sx, sy) * std::hypot(tx, ty));
      const bool close = std::max(PointToSegment(t1, s1, s2), PointToSegment(t2, s1, s2)) < 6 ||
                         std::max(PointToSegment(s1, t1, t2), PointToSegment(s2, t1, t2)) < 6;
      const bool alongGroundLine = s1.y == s2.y && t1.y == t2.y && std::fabs(s1.y - GroundY) <= 1 &&
                                   std::fabs(t1.y - GroundY) <= 1;
      if (sine < 0.1 && close && !alongGroundLine) return "two traces lie over each other";
    }
  }
  if (!truth.test(10) && !truth.test(9)) {
    if (above == 0 || below == 0) return "the intersection is not drawn";
    // The points where i pierces the projection planes are what the two
    // views are read by: each one the line reaches must lie in the frame.
    Vec3 from, to;
    if (!CommonLineInView(f.sketch.first, f.sketch.second, from, to)) return "the intersection is not drawn";
    const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z, len = std::hypot(dx, dy, dz);
    if (std::fabs(dy) > 0.01 * len && std::min(std::fabs(from.y), std::fabs(to.y)) > 1e-6)
      return "i meets the vertical projection plane outside the frame";
    if (std::fabs(dz) > 0.01 * len && std::min(std::fabs(from.z), std::fabs(to.z)) > 1e-6)
      return "i meets the horizontal projection plane outside the frame";
  }
  const LabelFont font;
  const std::vector<Stroke> obstacles = Obstacles(f);
  std::vector<Box> boxes;
  for (const Label& l : f.labels) {
    const Box box = LabelBox(l.x, l.y, l.text);
    if (!InsideFrame(box, kFrameMargin)) return std::string("label ") + l.text + " leaves the frame";
    if (!ClearOf(box, obstacles, 1)) return std::string("label ") + l.text + " touches a stroke";
    for (const Box& o : boxes)
      if (!Apart(box, o, 1)) return std::string("label ") + l.text + " touches another";
    boxes.push_back(box);
  }
  if (!PlaneNamesClear(f.sketch)) return "a plane covers the name of a projection plane";
  for (const char* line : f.caption)
    if (line != nullptr && uikit::WorldX(25) + bgi::TextWidth(machine::Cp(line)) > uikit::WorldX(238))
      return "the caption is too wide";
  return "";
}

Exercise DealExercise(std::uint32_t& seed, int* tries) {
  int dealt = 0;
  for (;;) {
    // The kinds first, each pair as likely as any other; then traces until
    // they make a figure fit to show (a pair of kinds that found none in many
    // tries gives way to another, so that dealing always ends).
    const int a = uikit::RandomBelow(seed, 8) + 1;
    const int b = uikit::RandomBelow(seed, 8) + 1;
    for (int k = 0; k < 1000; ++k) {
      ++dealt;
      std::optional<CaseFigure> f = BuildFigure(seed, a, b);
      if (f && FigureFault(*f).empty()) {
        if (tries != nullptr) *tries = dealt;
        return {f->code, std::move(*f)};
      }
    }
  }
}

void DrawExercise(const Exercise& exercise) {
  SetFigurePalette();
  DrawFigure(exercise.figure);
}

}  // namespace planecut
