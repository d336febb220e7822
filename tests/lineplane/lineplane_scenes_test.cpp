// The explanation scenes against the space they picture: each scene's line is
// of the kind its text names, and where planes overlap the one nearest the
// viewer is the one seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bgi/graph.h"
#include "lineplane/backdrops.h"
#include "lineplane/kinds.h"
#include "lineplane/lineplane.h"
#include "support/graphics_fixture.h"
#include "support/ink.h"
#include "support/session.h"

namespace {

using P3 = std::array<double, 3>;  // along the ground line, alejamiento, cota

P3 Minus(P3 p, P3 q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }
double Dot(P3 p, P3 q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; }
P3 Cross(P3 p, P3 q) {
  return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}

lineplane::SceneSpace SpaceOf(int n) {
  lineplane::SceneSpace space;
  trazas::test::RunWithGraphics("", [&] {
    lineplane::ShowScene(n);
    space = lineplane::LastSceneSpace();
  });
  return space;
}

// The kind of a line by its direction: which of its components vanish.
std::string KindOf(P3 d) {
  const double e = 1e-9;
  const bool u = std::abs(d[0]) > e, a = std::abs(d[1]) > e, z = std::abs(d[2]) > e;
  if (u && a && z) return "oblicua";
  if (!u && a && z) return "de perfil";
  if (!u && !a) return "vertical";
  if (!u && !z) return "de punta";
  if (!a && !z) return "paralela a L.T.";
  if (!z) return "horizontal";
  return "frontal";
}

TEST(LineplaneScenes, EachSceneLineIsOfTheKindItsTextNames) {
  constexpr int Magenta = 5, LightRed = 12, Yellow = 14, White = 15;
  const struct {
    int scene;
    int color;  // the colour its line (or lines) are drawn in
    const char* kind;
  } cases[] = {
      {5, LightRed, "frontal"}, {5, Magenta, "paralela a L.T."}, {5, Yellow, "frontal"},
      {6, White, "vertical"},   {6, Yellow, "vertical"},         {7, Yellow, "oblicua"},
      {7, LightRed, "oblicua"}, {9, Yellow, "de punta"},         {10, Yellow, "horizontal"},
      {10, White, "frontal"},   {11, Yellow, "horizontal"},      {13, Yellow, "de perfil"},
      {15, Yellow, "vertical"}, {15, Magenta, "vertical"},       {16, Yellow, "de punta"},
  };
  for (const auto& c : cases) {
    const lineplane::SceneSpace space = SpaceOf(c.scene);
    int found = 0;
    for (const lineplane::SpaceLine& l : space.Lines) {
      if (l.Color != c.color) continue;
      ++found;
      EXPECT_EQ(KindOf(Minus(l.B, l.A)), c.kind) << "scene " << c.scene << ", colour " << c.color;
    }
    EXPECT_GT(found, 0) << "scene " << c.scene << ", colour " << c.color;
  }
  // Scene 7's line meets the ground line nowhere, and its traces are far
  // apart along it: on screen its two projections are no profile line's.
  const lineplane::SceneSpace seven = SpaceOf(7);
  for (const lineplane::SpaceLine& l : seven.Lines) {
    if (l.Color != Yellow && l.Color != LightRed) continue;
    const P3 d = Minus(l.B, l.A);
    EXPECT_GT(std::abs(d[0]) / std::hypot(d[1], d[2]), 0.2) << "scene 7";
  }
}

// The direction of the view's rays, pointing at the viewer (in front of V).
P3 Ray(const lineplane::View& v) {
  P3 n{v.dx * v.hy - v.hx * v.dy, v.hx * v.gy - v.gx * v.hy, v.gx * v.dy - v.dx * v.gy};
  if (n[1] < 0) n = {-n[0], -n[1], -n[2]};
  return n;
}

struct Projected {
  std::vector<std::array<double, 2>> poly;
  P3 point, normal;
  int color;
};

bool Inside(const std::vector<std::array<double, 2>>& poly, double x, double y, double margin) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto& a = poly[i];
    const auto& b = poly[j];
    if ((a[1] > y) != (b[1] > y) && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) in = !in;
  }
  if (!in) return false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto& a = poly[j];
    const auto& b = poly[i];
    const double ex = b[0] - a[0], ey = b[1] - a[1], len = std::hypot(ex, ey);
    if (len > 0 && std::abs((x - a[0]) * ey - (y - a[1]) * ex) / len < margin) {
      const double t = ((x - a[0]) * ex + (y - a[1]) * ey) / (len * len);
      if (t > -0.1 && t < 1.1) return false;
    }
  }
  return true;
}

TEST(LineplaneScenes, WherePlanesOverlapTheNearestIsTheOneSeen) {
  int scenesWithOverlaps = 0;
  for (int n = 1; n <= 16; ++n) {
    std::vector<int> screen(640 * 480);
    lineplane::SceneSpace space;
    trazas::test::RunWithGraphics("", [&] {
      lineplane::ShowScene(n);
      space = lineplane::LastSceneSpace();
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) screen[y * 640 + x] = trazas::test::PixelAt(x, y);
    });
    if (space.Planes.empty()) continue;
    const lineplane::View view = lineplane::BackdropView(space.Planes[0].Backdrop);
    const P3 ray = Ray(view);
    std::vector<Projected> planes;
    for (const lineplane::SpacePlane& p : space.Planes) {
      Projected q{{}, p.Corners[0], {}, p.Color};
      for (const P3& c : p.Corners)
        q.poly.push_back({view.ox + c[0] * view.gx + c[1] * view.dx + c[2] * view.hx,
                          view.oy + c[0] * view.gy + c[1] * view.dy + c[2] * view.hy});
      q.normal = Cross(Minus(p.Corners[1], p.Corners[0]), Minus(p.Corners[2], p.Corners[0]));
      if (std::abs(Dot(q.normal, ray)) > 1e-6 * std::sqrt(Dot(q.normal, q.normal) * Dot(ray, ray)))
        planes.push_back(q);
    }
    const double det = view.gx * view.dy - view.dx * view.gy;
    int overlaps = 0, nearestSeen = 0, fartherSeen = 0;
    for (int y = 120; y <= 342; y += 2)
      for (int x = 120; x <= 516; x += 2) {
        // The point of the pixel's ray with cota 0; along the ray, the
        // nearest plane covering the pixel (away from every edge).
        const double sx = x - view.ox, sy = y - view.oy;
        const P3 q{(sx * view.dy - view.dx * sy) / det, (view.gx * sy - sx * view.gy) / det, 0};
        int nearest = -1, covering = 0;
        double best = -1e300;
        std::vector<int> colors;
        for (std::size_t i = 0; i < planes.size(); ++i) {
          if (!Inside(planes[i].poly, x, y, 2.5)) continue;
          ++covering;
          colors.push_back(planes[i].color);
          const double t = Dot(planes[i].normal, Minus(planes[i].point, q)) / Dot(planes[i].normal, ray);
          if (t > best) {
            best = t;
            nearest = static_cast<int>(i);
          }
        }
        if (covering < 2) continue;
        ++overlaps;
        const int drawn = screen[y * 640 + x];
        if (drawn == planes[nearest].color) ++nearestSeen;
        else
          for (int c : colors)
            if (c == drawn) ++fartherSeen;
      }
    if (overlaps == 0) continue;
    ++scenesWithOverlaps;
    // Lines and labels drawn over the planes take a few of the pixels.
    EXPECT_EQ(fartherSeen, 0) << "scene " << n << ": a farther plane painted over a nearer one";
    EXPECT_GE(nearestSeen, overlaps * 85 / 100) << "scene " << n << " of " << overlaps << " pixels";
  }
  EXPECT_GE(scenesWithOverlaps, 3);  // at least 6, 9 and 11 overlap planes
}

}  // namespace

namespace {

using lineplane::Mark;

bool IsLine(const Mark& m) {
  return m.type == Mark::Stroke || m.type == Mark::Dotted || m.type == Mark::Dashed;
}

double SegmentDistance(double px, double py, const Mark& m) {
  const double ax = m.pts[0].x, ay = m.pts[0].y, ex = m.pts[1].x - ax, ey = m.pts[1].y - ay;
  const double len2 = ex * ex + ey * ey;
  const double t = len2 > 0 ? std::clamp(((px - ax) * ex + (py - ay) * ey) / len2, 0.0, 1.0) : 0;
  return std::hypot(px - (ax + t * ex), py - (ay + t * ey));
}

// The smallest distance between two drawn segments (sampled along each).
double Closest(const Mark& p, const Mark& q) {
  double best = 1e9;
  for (const auto& [a, b] : {std::pair{&p, &q}, std::pair{&q, &p}}) {
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
      const double t = i / static_cast<double>(steps);
      best = std::min(best, SegmentDistance(a->pts[0].x + t * (a->pts[1].x - a->pts[0].x),
                                            a->pts[0].y + t * (a->pts[1].y - a->pts[0].y), *b));
    }
  }
  return best;
}

double AngleBetween(const Mark& p, const Mark& q) {
  const double a1 = std::atan2(p.pts[1].y - p.pts[0].y, p.pts[1].x - p.pts[0].x);
  const double a2 = std::atan2(q.pts[1].y - q.pts[0].y, q.pts[1].x - q.pts[0].x);
  double d = std::fmod(std::abs(a1 - a2) * 180.0 / std::acos(-1.0), 180.0);
  return std::min(d, 180.0 - d);
}

double Length(const Mark& m) { return std::hypot(m.pts[1].x - m.pts[0].x, m.pts[1].y - m.pts[0].y); }

TEST(LineplaneScenes, NoTwoLinesRunCloseAtASmallAngleAndNoPointSitsBesideALine) {
  for (int n = 1; n <= 16; ++n) {
    const lineplane::SceneSpace space = SpaceOf(n);
    const lineplane::Sketch& marks = space.Marks;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      if (!IsLine(marks[i]) || Length(marks[i]) < 12) continue;
      for (std::size_t j = i + 1; j < marks.size(); ++j) {
        if (!IsLine(marks[j]) || Length(marks[j]) < 12) continue;
        const double angle = AngleBetween(marks[i], marks[j]);
        // Pieces of one line (or one line drawn twice) are collinear.
        if (angle < 3.0) continue;
        if (Closest(marks[i], marks[j]) > 2.0) continue;
        // Lines that only meet at an end of one of them, at a small angle,
        // still read as one.
        EXPECT_GE(angle, 10.0) << "scene " << n << ": lines (" << marks[i].pts[0].x << ","
                               << marks[i].pts[0].y << ")-(" << marks[i].pts[1].x << "," << marks[i].pts[1].y
                               << ") and (" << marks[j].pts[0].x << "," << marks[j].pts[0].y << ")-("
                               << marks[j].pts[1].x << "," << marks[j].pts[1].y << ")";
      }
    }
    // A line of space that is not vertical never looks vertical: the
    // backdrops draw the verticals of space upright.
    for (const lineplane::SpaceLine& l : space.Lines) {
      const lineplane::View v = lineplane::BackdropView(l.Backdrop);
      const P3 d = Minus(l.B, l.A);
      if (std::abs(d[0]) < 1e-9 && std::abs(d[1]) < 1e-9) continue;
      const double sx = d[0] * v.gx + d[1] * v.dx + d[2] * v.hx, sy = d[0] * v.gy + d[1] * v.dy + d[2] * v.hy;
      if (std::hypot(sx, sy) < 12) continue;
      EXPECT_GE(std::atan2(std::abs(sx), std::abs(sy)) * 180.0 / std::acos(-1.0), 10.0)
          << "scene " << n << ": a line of space that is not vertical drawn upright";
    }
    for (const Mark& ring : marks) {
      if (ring.type != Mark::Circle) continue;
      for (const Mark& line : marks) {
        if (!IsLine(line)) continue;
        const double d = SegmentDistance(ring.pts[0].x, ring.pts[0].y, line);
        EXPECT_FALSE(d > 1.5 && d < 4.0)
            << "scene " << n << ": the point (" << ring.pts[0].x << "," << ring.pts[0].y << ") " << d
            << " px from the line (" << line.pts[0].x << "," << line.pts[0].y << ")-(" << line.pts[1].x << ","
            << line.pts[1].y << ")";
      }
    }
  }
}

}  // namespace

namespace {

using trazas::test::InkBox;

struct Inked {
  std::string where;
  std::string text;
  InkBox box;
  trazas::test::Ink ink;
};

// Each label drawn alone: its ink, and the box of it one pixel wider all
// round. A label touches a stroke when a stroke's pixel lies on its ink or
// next to it.
void LabelBoxes(const lineplane::Sketch& marks, const std::string& where, std::vector<Inked>& out) {
  for (const Mark& m : marks) {
    if (m.type != Mark::Label) continue;
    const trazas::test::Ink ink =
        trazas::test::InkMaskOf([&] { lineplane::WriteLabel(m.pts[0].x, m.pts[0].y, m.text, 15, m.font); });
    out.push_back({where, m.text, ink.box.Grown(1), ink});
  }
}

// The strokes of a sketch alone (no fills, no labels).
lineplane::Sketch StrokesOf(const lineplane::Sketch& marks) {
  lineplane::Sketch strokes;
  for (const Mark& m : marks)
    if (m.type != Mark::Label && m.type != Mark::Polygon) strokes.push_back(m);
  return strokes;
}

// Nor does a label touch another.
bool InksMeet(const trazas::test::Ink& a, const trazas::test::Ink& b) {
  const InkBox ga = a.box.Grown(1);
  if (ga.x2 < b.box.x1 || b.box.x2 < ga.x1 || ga.y2 < b.box.y1 || b.box.y2 < ga.y1) return false;
  for (int y = std::max(0, b.box.y1); y <= std::min(479, b.box.y2); ++y)
    for (int x = std::max(0, b.box.x1); x <= std::min(639, b.box.x2); ++x) {
      if (!b.mask[static_cast<std::size_t>(y) * 640 + x]) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int mx = x + dx, my = y + dy;
          if (mx >= 0 && mx < 640 && my >= 0 && my < 480 && a.mask[static_cast<std::size_t>(my) * 640 + mx])
            return true;
        }
    }
  return false;
}

void ExpectClear(const std::vector<Inked>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(InksMeet(labels[i].ink, labels[j].ink))
          << labels[i].where << ": \"" << labels[i].text << "\" and \"" << labels[j].text << "\" overprint";
  for (const Inked& l : labels) {
    int x = 0, y = 0;
    const int touched = trazas::test::InkNear(l.ink, 1, x, y);
    EXPECT_EQ(touched, 0) << l.where << ": \"" << l.text << "\" at (" << l.box.x1 << "," << l.box.y1 << ")-("
                          << l.box.x2 << "," << l.box.y2 << ") touches a stroke first at (" << x << "," << y
                          << ")";
  }
}

// The face a box's text leaves clear inside the bevels, in pixels.
constexpr int kTextMargin = 2;

TEST(LineplaneScenes, LabelsTouchNoStrokeAndTextsStayInTheirBoxes) {
  for (int n = 1; n <= 16; ++n) {
    const lineplane::SceneSpace space = SpaceOf(n);
    const std::string where = "scene " + std::to_string(n);
    trazas::test::RunWithGraphics("", [&] {
      std::vector<Inked> labels;
      LabelBoxes(space.Marks, where, labels);
      for (const Inked& l : labels)
        EXPECT_TRUE(l.box.Inside(119, 119, 517, 343)) << where << ": \"" << l.text << "\" leaves the panel";
      // Each line of a text box inside the box with two pixels of its face
      // clear between the ink and the bevels (two pixels wide themselves).
      for (const auto& box : space.Boxes) {
        EXPECT_TRUE(box.x1 >= 119 && box.y1 >= 119 && box.x2 <= 517 && box.y2 <= 343)
            << where << ": the box (" << box.x1 << "," << box.y1 << ")-(" << box.x2 << "," << box.y2
            << ") leaves the panel";
        std::vector<Inked> texts;
        LabelBoxes(box.Texts, where, texts);
        // The ground line is written "L.T." in every text, as on the rest of
        // the screen.
        for (const Inked& t : texts)
          EXPECT_EQ(t.text.find("l.t."), std::string::npos) << where << ": \"" << t.text << "\"";
        // The lines of a box clear of one another.
        for (std::size_t i = 0; i + 1 < texts.size(); ++i)
          EXPECT_FALSE(InksMeet(texts[i].ink, texts[i + 1].ink))
              << where << ": \"" << texts[i].text << "\" and \"" << texts[i + 1].text << "\" touch";
        for (const Inked& t : texts)
          EXPECT_TRUE(t.ink.box.Grown(kTextMargin).Inside(box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1))
              << where << ": \"" << t.text << "\" runs over its box (" << box.x1 << "," << box.y1 << ")-("
              << box.x2 << "," << box.y2 << "): ink (" << t.ink.box.x1 << "," << t.ink.box.y1 << ")-("
              << t.ink.box.x2 << "," << t.ink.box.y2 << ")";
      }
      bgi::ClearDevice();
      lineplane::Sketch strokes = StrokesOf(space.Marks);
      // The ground line of the two-view drawings of scenes 11 to 16.
      if (n >= 11) strokes.push_back(lineplane::StrokeMark(9, 1, {135, 218}, {288, 218}));
      lineplane::DrawSketch(strokes);
      ExpectClear(labels);
    });
  }
}

TEST(LineplaneScenes, TheAnswersLabelsTouchNoStroke) {
  for (int k = 1; k <= 8; ++k) {
    const std::string where = "answer for kind " + std::to_string(k);
    const lineplane::LineDrawing& line = lineplane::LineDrawingOf(k);
    const lineplane::PlanesDrawing& planes = lineplane::PlanesDrawingOf(k);
    trazas::test::RunWithGraphics("", [&] {
      std::vector<Inked> labels;
      // The kind's name above the drawing, then the labels of the drawing.
      LabelBoxes({lineplane::LabelMark(15, {370, 128}, line.name)}, where, labels);
      LabelBoxes(line.sketch, where, labels);
      LabelBoxes(planes.first, where, labels);
      for (const lineplane::PlaneDrawing& p : planes.planes) LabelBoxes(p.labels, where, labels);
      bgi::ClearDevice();
      lineplane::Sketch strokes = StrokesOf(line.sketch);
      for (const Mark& m : StrokesOf(planes.first)) strokes.push_back(m);
      for (const lineplane::PlaneDrawing& p : planes.planes)
        for (const auto& s : {p.vertical, p.horizontal})
          if (s) strokes.push_back(lineplane::StrokeMark(p.color, 3, s->a, s->b));
      strokes.push_back(lineplane::StrokeMark(1, 1, {134, lineplane::GroundY}, {506, lineplane::GroundY}));
      lineplane::DrawSketch(strokes);
      ExpectClear(labels);
    });
  }
}

}  // namespace
namespace {

// The distance from a point to the nearest pixel of a box.
double DistanceToBox(lineplane::Pt p, const InkBox& b) {
  const int dx = std::max({b.x1 - p.x, 0, p.x - b.x2}), dy = std::max({b.y1 - p.y, 0, p.y - b.y2});
  return std::hypot(dx, dy);
}

// The profile line's answer folds its profile plane onto V: besides the
// projections a, a`, b, b` of its two points it draws the folded points,
// which are named in brackets, (a) and (b). Each point's nearest label is its
// own name, close to it.
TEST(LineplaneScenes, TheProfileLinesPointsAndTheirFoldedPointsAreNamedBesideThem) {
  const lineplane::LineDrawing& line = lineplane::LineDrawingOf(2);
  const int x = static_cast<int>(line.p.x);
  struct Named {
    lineplane::Pt at;
    std::string name;
  };
  const auto named = [&](const lineplane::SpacePoint& s, const std::string& n) {
    const int a = static_cast<int>(s.a), z = static_cast<int>(s.z);
    return std::vector<Named>{{{x, lineplane::GroundY - z}, n + "`"},
                              {{x, lineplane::GroundY + a}, n},
                              {{x + a, lineplane::GroundY - z}, "(" + n + ")"}};
  };
  std::vector<Named> points = named(line.p, "a");
  for (const Named& n : named(line.q, "b")) points.push_back(n);
  trazas::test::RunWithGraphics("", [&] {
    std::vector<Inked> labels;
    LabelBoxes(line.sketch, "", labels);
    LabelBoxes(lineplane::PlanesDrawingOf(2).first, "", labels);
    for (const Named& p : points) {
      const Inked* nearest = nullptr;
      for (const Inked& l : labels)
        if (nearest == nullptr || DistanceToBox(p.at, l.ink.box) < DistanceToBox(p.at, nearest->ink.box))
          nearest = &l;
      ASSERT_NE(nearest, nullptr);
      EXPECT_EQ(nearest->text, p.name) << "the label nearest (" << p.at.x << "," << p.at.y << ")";
      EXPECT_LE(DistanceToBox(p.at, nearest->ink.box), 12.0) << p.name;
    }
  });
}

}  // namespace
