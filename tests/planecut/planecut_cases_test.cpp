// planecut's subject matter: the answer table, the figures and DrawCase.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <functional>
#include <numbers>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "planecut/background.h"
#include "planecut/cases.h"
#include "planecut/exercises.h"
#include "planecut/lines.h"
#include "planecut/perspective.h"
#include "planecut/planecut.h"
#include "support/ink.h"
#include "support/language.h"
#include "support/session.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "machine/platform.h"
#include "uikit/geometry.h"
#include "uikit/pictures.h"

namespace {

using trazas::test::RunScript;

std::vector<int> AllCodes() {
  std::vector<int> codes;
  for (int a = 1; a <= 8; ++a)
    for (int b = 1; b <= 8; ++b) codes.push_back(10 * a + b);
  return codes;
}

// Runs `fn` on a machine with planecut's graphics started and the
// background picture on screen, as the browser shows it.
void WithBackground(const std::function<void()>& fn) {
  const auto r = RunScript("", [&] {
    if (!planecut::StartGraphics()) return 1;
    uikit::LoadVgaPicture(planecut::BackgroundPicture, planecut::PictureHeader.data());
    uikit::RestoreScreen();
    planecut::ApplyPicturePalette();
    fn();
    return 0;
  });
  ASSERT_EQ(r.status, 0);
}

std::vector<std::uint8_t> Pixels() {
  const auto& p = machine::Video().pixels;
  return {p.begin(), p.end()};
}

// The background picture made at build time: the format of a full-screen
// picture, both ground lines where the figures expect them, and the
// caption area and the tool bar's strip left empty.
TEST(PlanecutBackground, GroundLinesWhereTheFiguresExpectThem) {
  std::uintmax_t bytes = 0;
  {
    std::FILE* f = std::fopen(machine::FindDataFile(planecut::BackgroundPicture).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    bytes = static_cast<std::uintmax_t>(std::ftell(f));
    std::fclose(f);
  }
  EXPECT_EQ(bytes, 16u + 4u * bgi::PlaneBytes);
  WithBackground([] {
    // A white pixel within one pixel of design point (x, y).
    auto white = [](double x, double y) {
      return trazas::test::CountColor(uikit::WorldX(x) - 1, uikit::WorldY(y) - 1, uikit::WorldX(x) + 1,
                                      uikit::WorldY(y) + 1, 15) > 0;
    };
    for (double x : {30.0, 100.0, 200.0}) EXPECT_TRUE(white(x, 187)) << x;
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) EXPECT_TRUE(white(260 + 190 * t, 253 - 36 * t)) << t;
    EXPECT_EQ(trazas::test::CountColor(0, 434, 639, 479, 0), 640 * 46);
    EXPECT_EQ(trazas::test::CountColor(16, 345, 240, 425, 0), 225 * 81);
  });
}

TEST(PlanecutAnswers, TableIsSymmetricAndMatchesEveryFigure) {
  for (int code : AllCodes()) {
    const int mirror = 10 * (code % 10) + code / 10;
    EXPECT_EQ(planecut::AnswerTable(code), planecut::AnswerTable(mirror)) << code;
    EXPECT_EQ(planecut::AnswerTable(code), planecut::FigureResult(code)) << code;
    EXPECT_GE(planecut::AnswerTable(code), 1) << code;
    EXPECT_LE(planecut::AnswerTable(code), 10) << code;
  }
  for (int code : {0, 9, 10, 19, 20, 80, 89, 90, 91, 99, 100, -11})
    EXPECT_EQ(planecut::AnswerTable(code), 0) << code;
}

TEST(PlanecutAnswers, NamedEntries) {
  EXPECT_STREQ(planecut::AnswerList[planecut::AnswerTable(55)], "NO HAY INTERSECCIÓN");
  EXPECT_STREQ(planecut::AnswerList[planecut::AnswerTable(88)], "Línea de tierra");
  EXPECT_STREQ(planecut::AnswerList[planecut::AnswerTable(58)], "Paralela a L.T.");
  EXPECT_STREQ(planecut::AnswerList[planecut::AnswerTable(85)], "Paralela a L.T.");
  EXPECT_STREQ(planecut::KindNames[8], "QUE CONTIENE A L.T.");
}

TEST(PlanecutFigures, ThirtySixFiguresOneForEachUnorderedPair) {
  std::set<int> figures;
  for (int code : AllCodes()) {
    const planecut::CaseFigure* f = planecut::FindFigure(code);
    ASSERT_NE(f, nullptr) << code;
    EXPECT_EQ(f, planecut::FindFigure(10 * (code % 10) + code / 10));
    figures.insert(f->code);
  }
  EXPECT_EQ(figures.size(), 36u);
  EXPECT_EQ(planecut::CaseFigures().size(), 36u);
  for (int code : {0, 19, 90, 99, 100}) EXPECT_EQ(planecut::FindFigure(code), nullptr) << code;
}

TEST(PlanecutFigures, CaptionsHaveThreeLinesExceptForParallelPlanes) {
  for (const planecut::CaseFigure& f : planecut::CaseFigures()) {
    const bool parallel = f.code == 55 || f.code == 66 || f.code == 77;
    int lines = 0;
    for (const char* line : f.caption) lines += line != nullptr;
    EXPECT_EQ(lines, parallel ? 1 : 3) << f.code;
    EXPECT_EQ(f.result == 10, parallel) << f.code;
  }
}

TEST(PlanecutDrawCase, CodesThatNameNoPairOnlySetThePalette) {
  for (int code : {19, 90, 0, 100, -37}) {
    WithBackground([&] {
      const std::vector<std::uint8_t> before = Pixels();
      planecut::DrawCase(code);
      EXPECT_EQ(Pixels(), before) << code;
      const auto& v = machine::Video();
      EXPECT_EQ(v.attribute[12], 12);
      EXPECT_EQ(v.attribute[13], 39);
      EXPECT_EQ(v.attribute[11], 17);
      EXPECT_EQ(v.attribute[10], 17);
      EXPECT_EQ(v.Rgb(10), v.Rgb(11));
    });
  }
}

TEST(PlanecutDrawCase, MirrorCodesDrawTheSamePixels) {
  for (int code : AllCodes()) {
    const int mirror = 10 * (code % 10) + code / 10;
    if (mirror <= code) continue;
    std::vector<std::uint8_t> first, second;
    WithBackground([&] {
      planecut::DrawCase(code);
      first = Pixels();
    });
    WithBackground([&] {
      planecut::DrawCase(mirror);
      second = Pixels();
    });
    EXPECT_EQ(first, second) << code << " and " << mirror;
  }
}

// Every figure draws something, and only inside the areas of the layout:
// the two-view frame, the perspective, the caption. The bottom strip of the
// browser's tool bar stays untouched.
TEST(PlanecutDrawCase, FiguresStayInsideTheirAreas) {
  struct Area {
    int x1, y1, x2, y2;
  };
  const std::array<Area, 3> areas{{{16, 40, 232, 336}, {237, 87, 626, 388}, {16, 345, 240, 425}}};
  for (const planecut::CaseFigure& f : planecut::CaseFigures()) {
    WithBackground([&] {
      const std::vector<std::uint8_t> before = Pixels();
      planecut::DrawCase(f.code);
      const std::vector<std::uint8_t> after = Pixels();
      int changed = 0, outside = 0, firstX = -1, firstY = -1;
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * 640 + x;
          if (before[i] == after[i]) continue;
          ++changed;
          bool inside = false;
          for (const Area& a : areas) inside |= x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2;
          if (!inside && outside++ == 0) {
            firstX = x;
            firstY = y;
          }
        }
      }
      EXPECT_GT(changed, 2000) << f.code;
      EXPECT_EQ(outside, 0) << f.code << ": first at (" << firstX << ", " << firstY << ")";
    });
  }
}

TEST(PlanecutDrawCase, SecondFigureDrawsOverTheFirst) {
  std::vector<std::uint8_t> one, both;
  WithBackground([&] {
    planecut::DrawCase(11);
    one = Pixels();
    planecut::DrawCase(22);
    both = Pixels();
  });
  EXPECT_NE(one, both);
}

// The planes the sketch is built from pass through their traces.
TEST(PlanecutPerspective, PlanesContainTheirTraces) {
  using planecut::Plane3;
  using planecut::Vec3;
  auto on = [](const Plane3& p, Vec3 q) {
    const double n = std::sqrt(p.n.x * p.n.x + p.n.y * p.n.y + p.n.z * p.n.z);
    return std::fabs(p.n.x * q.x + p.n.y * q.y + p.n.z * q.z - p.c) / n < 1e-9;
  };
  // A point drawn at (x, y) above the ground line lies on the vertical
  // projection plane at height 187 - y; below it, on the horizontal one.
  auto above = [](double x, double y) { return Vec3{x, 0, 187 - y}; };
  auto below = [](double x, double y) { return Vec3{x, y - 187, 0}; };
  const Plane3 oblique = planecut::ObliquePlane(45, 154, 77, 170, 312);
  EXPECT_TRUE(on(oblique, above(45, 187)));
  EXPECT_TRUE(on(oblique, above(154, 77)));
  EXPECT_TRUE(on(oblique, below(170, 312)));
  const Plane3 parallel = planecut::ParallelPlane(98, 234);
  EXPECT_TRUE(on(parallel, above(33, 98)));
  EXPECT_TRUE(on(parallel, below(196, 234)));
  const Plane3 vp = planecut::VerticalProjectingPlane(50, 171, 66);
  EXPECT_TRUE(on(vp, above(171, 66)));
  EXPECT_TRUE(on(vp, below(50, 317)));
  const Plane3 hp = planecut::HorizontalProjectingPlane(148, 47, 289);
  EXPECT_TRUE(on(hp, below(47, 289)));
  EXPECT_TRUE(on(hp, above(148, 65)));
  EXPECT_TRUE(on(planecut::HorizontalPlane(138), above(10, 138)));
  EXPECT_TRUE(on(planecut::FrontalPlane(236), below(10, 236)));
  EXPECT_TRUE(on(planecut::ProfilePlane(133), above(133, 99)));
  const Plane3 gl = planecut::GroundLinePlane(133, 261);
  EXPECT_TRUE(on(gl, above(10, 187)));
  EXPECT_TRUE(on(gl, Vec3{53, 261 - 187, 187 - 133}));
}

TEST(PlanecutPerspective, GroundLineOfTheSketch) {
  const planecut::ScreenPt a = planecut::Project({planecut::BoxX1, 0, 0});
  const planecut::ScreenPt b = planecut::Project({planecut::BoxX2, 0, 0});
  EXPECT_DOUBLE_EQ(a.x, 260);
  EXPECT_DOUBLE_EQ(a.y, 253);
  EXPECT_DOUBLE_EQ(b.x, 450);
  EXPECT_DOUBLE_EQ(b.y, 217);
}

// Two planes that meet are cut along their common line; the segment of that
// line in the box is the shared edge of their pieces.
TEST(PlanecutPerspective, PiecesMeetAlongTheCommonLine) {
  const planecut::Plane3 a = planecut::ObliquePlane(57, 170, 73, 170, 300);
  const planecut::Plane3 b = planecut::FrontalPlane(236);
  planecut::ScreenPt p1, p2;
  ASSERT_TRUE(planecut::CommonSegment(a, b, p1, p2));
  const auto pieces = planecut::PlanePieces(a, 12, b, 10);
  ASSERT_EQ(pieces.size(), 4u);
  for (const auto& piece : pieces) {
    bool has1 = false, has2 = false;
    for (const auto& q : piece.points) {
      has1 |= std::hypot(q.x - p1.x, q.y - p1.y) < 1e-3;
      has2 |= std::hypot(q.x - p2.x, q.y - p2.y) < 1e-3;
    }
    EXPECT_TRUE(has1 && has2);
  }
  // Parallel planes have no common line and are not cut.
  EXPECT_FALSE(
      planecut::CommonSegment(planecut::HorizontalPlane(147), planecut::HorizontalPlane(109), p1, p2));
  EXPECT_EQ(
      planecut::PlanePieces(planecut::HorizontalPlane(147), 12, planecut::HorizontalPlane(109), 10).size(),
      2u);
}

}  // namespace

// ---- the geometry of the figures, checked against their own plane data ----------

namespace geometry {

using planecut::Plane3;
using planecut::Vec3;

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(Vec3 a) { return std::sqrt(Dot(a, a)); }

// A line of the two-view drawing, a*x + b*y = r (design units), or a single
// point when a and b are both 0 (a line seen end-on).
struct Line2 {
  double a = 0, b = 0, r = 0;
  double px = 0, py = 0;
  bool point = false;
};

double Distance(const Line2& l, double x, double y) {
  if (l.point) return std::hypot(x - l.px, y - l.py);
  return std::fabs(l.a * x + l.b * y - l.r) / std::hypot(l.a, l.b);
}

// The traces of a plane as drawn: where it cuts the vertical projection
// plane (Y = 0, drawn at y = 187 - Z) and the horizontal one (Z = 0, drawn
// at y = 187 + Y). A plane parallel to a projection plane has no trace on it.
std::vector<Line2> Traces(const Plane3& p) {
  std::vector<Line2> out;
  if (std::hypot(p.n.x, p.n.z) > 1e-9) out.push_back({p.n.x, -p.n.z, p.c - 187 * p.n.z});
  if (std::hypot(p.n.x, p.n.y) > 1e-9) out.push_back({p.n.x, p.n.y, p.c + 187 * p.n.y});
  return out;
}

// The two projections of the line in which the planes meet: i` above the
// ground line, i below it. Empty for parallel planes.
std::vector<Line2> CommonLine(const Plane3& a, const Plane3& b) {
  const Vec3 d = Cross(a.n, b.n);
  const double len2 = Dot(d, d);
  if (len2 < 1e-12) return {};
  const Vec3 u = Cross(b.n, d), v = Cross(d, a.n);
  const Vec3 p{(a.c * u.x + b.c * v.x) / len2, (a.c * u.y + b.c * v.y) / len2,
               (a.c * u.z + b.c * v.z) / len2};
  std::vector<Line2> out;
  const double views[2][4] = {{p.x, 187 - p.z, d.x, -d.z}, {p.x, 187 + p.y, d.x, d.y}};
  for (const auto& w : views) {
    Line2 l;
    if (std::hypot(w[2], w[3]) < 1e-9 * std::sqrt(len2)) {
      l.point = true;
      l.px = w[0];
      l.py = w[1];
    } else {
      l = {-w[3], w[2], -w[3] * w[0] + w[2] * w[1]};
    }
    out.push_back(l);
  }
  return out;
}

// How far the stroke's farther end lies from the nearest of the lines.
double Off(const planecut::Stroke& s, const std::vector<Line2>& lines) {
  double best = 1e9;
  for (const Line2& l : lines)
    best = std::min(best, std::max(Distance(l, s.x1, s.y1), Distance(l, s.x2, s.y2)));
  return best;
}

}  // namespace geometry

// Every trace stroke lies on a trace of its plane and every stroke of i and
// i` on the projections of the line in which the two planes meet, within
// one design unit; each figure of planes that meet draws both i and i`
// (or, for a line seen end-on, the one that is a line).
void ExpectStrokesOnTracesAndCommonLine(const planecut::CaseFigure& f) {
  using planecut::Role;
  const auto first = geometry::Traces(f.sketch.first);
  const auto second = geometry::Traces(f.sketch.second);
  const auto common = geometry::CommonLine(f.sketch.first, f.sketch.second);
  int traces1 = 0, traces2 = 0, cuts = 0;
  for (const planecut::Stroke& s : f.strokes) {
    const char* what = nullptr;
    double off = 0;
    switch (s.role) {
      case Role::FirstTrace:
        what = "trace of the first plane";
        off = geometry::Off(s, first);
        ++traces1;
        break;
      case Role::SecondTrace:
        what = "trace of the second plane";
        off = geometry::Off(s, second);
        ++traces2;
        break;
      case Role::Intersection:
        what = "intersection";
        off = geometry::Off(s, common);
        ++cuts;
        break;
      case Role::Construction: break;
    }
    if (what != nullptr) {
      EXPECT_LE(off, 1.0 + 1e-9) << "figure " << f.code << ": " << what << " (" << s.x1 << "," << s.y1
                                 << ")-(" << s.x2 << "," << s.y2 << ") is " << off << " units off";
    }
  }
  EXPECT_GE(traces1, 1) << f.code;
  EXPECT_GE(traces2, 1) << f.code;
  // No separate intersection is drawn for parallel planes, nor for planes
  // that both hold the ground line, whose i is the ground line itself.
  const bool groundLine = planecut::TrueAnswers(f.sketch.first, f.sketch.second).test(9);
  EXPECT_EQ(cuts == 0, common.empty() || groundLine) << f.code;
}

TEST(PlanecutGeometry, StrokesLieOnTheTracesAndOnTheCommonLine) {
  for (const planecut::CaseFigure& f : planecut::CaseFigures()) ExpectStrokesOnTracesAndCommonLine(f);
}

// Every trace a plane has is drawn on its side of the ground line: the
// vertical one above it, the horizontal one below it (a plane through the
// ground line has both on it), so a profile plane shows P` as well as P.
TEST(PlanecutFigures, EveryTraceOfEachPlaneIsDrawnOnItsSide) {
  using planecut::Role;
  for (const planecut::CaseFigure& f : planecut::CaseFigures()) {
    for (const Role role : {Role::FirstTrace, Role::SecondTrace}) {
      const planecut::Plane3& p = role == Role::FirstTrace ? f.sketch.first : f.sketch.second;
      const bool vertical = std::hypot(p.n.x, p.n.z) > 1e-9, horizontal = std::hypot(p.n.x, p.n.y) > 1e-9;
      bool above = false, below = false;
      for (const planecut::Stroke& s : f.strokes) {
        if (s.role != role) continue;
        const int top = std::min(s.y1, s.y2), bottom = std::max(s.y1, s.y2);
        const bool onGround = bottom - top <= 2 && std::abs(top - 187) <= 2;
        above = above || top < 185 || onGround;
        below = below || bottom > 189 || onGround;
      }
      EXPECT_EQ(above, vertical) << "figure " << f.code << ": the vertical trace of plane "
                                 << (role == Role::FirstTrace ? 1 : 2);
      EXPECT_EQ(below, horizontal) << "figure " << f.code << ": the horizontal trace of plane "
                                   << (role == Role::FirstTrace ? 1 : 2);
    }
  }
}

// Each figure names both planes, P and Q, in capitals, and its line i
// where the planes meet in one.
TEST(PlanecutFigures, EachFigureNamesBothPlanesInCapitals) {
  for (const planecut::CaseFigure& f : planecut::CaseFigures()) {
    std::string names;
    for (const planecut::Label& l : f.labels) names += l.text;
    EXPECT_NE(names.find('P'), std::string::npos) << f.code;
    EXPECT_NE(names.find('Q'), std::string::npos) << f.code;
    EXPECT_EQ(names.find_first_of("pq"), std::string::npos) << f.code << ": " << names;
  }
}

// The line where the planes meet is drawn in one colour in every figure,
// the pink (colour 13) the guide names.
TEST(PlanecutFigures, TheLineWhereThePlanesMeetIsPinkInEveryFigure) {
  for (const planecut::CaseFigure& f : planecut::CaseFigures()) {
    for (const planecut::Stroke& s : f.strokes) {
      if (s.role != planecut::Role::Intersection) continue;
      EXPECT_EQ(s.color, 13) << "figure " << f.code << ": (" << s.x1 << "," << s.y1 << ")-(" << s.x2 << ","
                             << s.y2 << ")";
    }
  }
}

// Each plane's traces are drawn in the colour the perspective fills that
// plane with, so that the two views and the sketch read alike. Colours 10 and
// 11 show the same blue once a figure set the palette.
TEST(PlanecutFigures, EachTraceIsInItsPlanesColour) {
  auto hue = [](int c) { return c == 11 ? 10 : c; };
  for (const planecut::CaseFigure& f : planecut::CaseFigures()) {
    for (const planecut::Stroke& s : f.strokes) {
      if (s.role != planecut::Role::FirstTrace && s.role != planecut::Role::SecondTrace) continue;
      const bool first = s.role == planecut::Role::FirstTrace;
      EXPECT_EQ(hue(s.color), hue(first ? f.sketch.firstColor : f.sketch.secondColor))
          << "figure " << f.code << ": a trace of the " << (first ? "first" : "second") << " plane (" << s.x1
          << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
    }
  }
}

TEST(PlanecutAnswers, EveryTrueAnswerIsRightAndNoOther) {
  for (int code : AllCodes()) {
    const planecut::CaseFigure* f = planecut::FindFigure(code);
    ASSERT_NE(f, nullptr);
    const std::bitset<11> truth = planecut::TrueAnswers(f->sketch.first, f->sketch.second);
    std::bitset<11> accepted;
    for (int k = 1; k <= 10; ++k) accepted[k] = planecut::IsRightAnswer(code, k);
    EXPECT_EQ(accepted, truth) << code;
    // The answer the figure names is one of them.
    EXPECT_TRUE(truth.test(planecut::AnswerTable(code))) << code;
  }
  EXPECT_EQ(planecut::RightAnswers(87), planecut::RightAnswers(78));
  EXPECT_TRUE(planecut::IsRightAnswer(81, 1));
  EXPECT_TRUE(planecut::IsRightAnswer(81, 8));
  EXPECT_FALSE(planecut::IsRightAnswer(81, planecut::NoAnswer));
  EXPECT_FALSE(planecut::IsRightAnswer(19, 0));
  EXPECT_TRUE(planecut::RightAnswers(90).none());
}

// The sketch is a parallel projection; it sees along the one direction that
// it maps to a single point. No plane of any figure, nor either projection
// plane, may contain that direction nearly: it would show as a streak.
TEST(PlanecutPerspective, EveryPlaneIsSeenAtTenDegreesOrMoreFromEdgeOn) {
  EXPECT_GE(planecut::DegreesFromEdgeOn(planecut::HorizontalPlane(187)), 10.0);
  EXPECT_GE(planecut::DegreesFromEdgeOn(planecut::FrontalPlane(187)), 10.0);
  for (const planecut::CaseFigure& f : planecut::CaseFigures()) {
    EXPECT_GE(planecut::DegreesFromEdgeOn(f.sketch.first), 10.0) << "figure " << f.code << ", first plane";
    EXPECT_GE(planecut::DegreesFromEdgeOn(f.sketch.second), 10.0) << "figure " << f.code << ", second plane";
  }
}

// The background's title is "INTERSECCIÓN DE PLANOS": the text layer draws
// the accent over the O, and over no other letter.
TEST(PlanecutBackground, TheTitleTakesItsAccent) {
  WithBackground([] {
    bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
    bgi::SetUserCharSize(2, 1, 2, 1);
    const int x = uikit::WorldX(20), top = uikit::WorldY(12);
    const int oLeft = x + bgi::TextWidth("INTERSECCI");  // the letters before the Ó
    const int oRight = oLeft + bgi::TextWidth(machine::Cp("Ó"));
    const int end = x + bgi::TextWidth(machine::Cp("INTERSECCIÓN DE PLANOS"));
    int overO = 0, elsewhere = 0;
    for (int px = x - 2; px <= end + 2; ++px)
      for (int py = 0; py < top; ++py) {
        if (trazas::test::PixelAt(px, py) == 0) continue;
        (px >= oLeft && px <= oRight ? overO : elsewhere) += 1;
      }
    EXPECT_GE(overO, 3);
    EXPECT_EQ(elsewhere, 0);
  });
}

// No label touches a stroke or leaves the two-view frame: the box of each
// label's ink, one pixel wider all round, holds no pixel of the figure's
// strokes, of the frame or of the ground line, and lies inside the frame,
// with the margin the frame keeps from every label. Runs on a machine with planecut's graphics started.
constexpr int kFrameMargin = 4;
void ExpectLabelsClear(const planecut::CaseFigure& f) {
  using trazas::test::InkBox;
  // Each label alone on a clear screen, where DrawFigure writes it.
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, 1, 2, 1);
  std::vector<InkBox> boxes;
  int nextX = 0;
  for (const planecut::Label& l : f.labels) {
    const std::string text = machine::Cp(l.text);
    const int x = l.x == planecut::FollowsPrevious ? nextX : uikit::WorldX(l.x);
    const int y = uikit::WorldY(l.y);
    nextX = x + bgi::TextWidth(text);
    // The ink lies near where it is written; the search reaches well past it.
    boxes.push_back(trazas::test::InkOf(
                        [&] {
                          bgi::SetColor(15);
                          bgi::OutTextXY(x, y, text);
                        },
                        {x - 40, y - 40, nextX + 40, y + 60})
                        .Grown(1));
  }
  bgi::ClearDevice();
  planecut::DrawBackground();
  planecut::CaseFigure strokesOnly = f;
  strokesOnly.labels.clear();
  strokesOnly.caption = {nullptr, nullptr, nullptr};
  planecut::DrawFigure(strokesOnly);
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const InkBox& b = boxes[k];
    const char* text = f.labels[k].text;
    // Inside the inner frame line (x 18..222, y 44..332), with a margin of
    // kFrameMargin pixels between the ink and the line.
    EXPECT_TRUE(b.Grown(kFrameMargin - 1)
                    .Inside(uikit::WorldX(18), uikit::WorldY(44), uikit::WorldX(222), uikit::WorldY(332)))
        << "figure " << f.code << ": \"" << text << "\" leaves the frame: (" << b.x1 << "," << b.y1 << ")-("
        << b.x2 << "," << b.y2 << ")";
    int tx = 0, ty = 0;
    const int touched = trazas::test::InkIn(b, tx, ty);
    EXPECT_EQ(touched, 0) << "figure " << f.code << ": \"" << text << "\" at (" << b.x1 << "," << b.y1
                          << ")-(" << b.x2 << "," << b.y2 << ") touches a stroke first at (" << tx << ","
                          << ty << ")";
  }
}

// The names of the projection planes can be read in every figure's
// perspective: the ink of "P.V." and of "P.H." shows whole, in the names'
// colour, and the figure changes nothing within two pixels of it. Runs on a
// machine with planecut's graphics started.
void ExpectPlaneNamesShown(const planecut::CaseFigure& f) {
  using trazas::test::Ink;
  auto write = [](planecut::ScreenPt at, const char* text) {
    return trazas::test::InkMaskOf([&] {
      bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
      bgi::SetUserCharSize(2, 1, 2, 1);
      bgi::SetColor(15);
      bgi::OutTextXY(uikit::WorldX(at.x), uikit::WorldY(at.y), machine::Cp(text));
    });
  };
  const std::pair<const char*, Ink> names[] = {{"P.V.", write(planecut::VerticalPlaneNameAt(), _("P.V."))},
                                               {"P.H.", write(planecut::HorizontalPlaneNameAt(), _("P.H."))}};
  bgi::ClearDevice();
  planecut::DrawBackground();
  const std::vector<std::uint8_t> plain = Pixels();
  planecut::SetFigurePalette();
  planecut::DrawFigure(f);
  const std::vector<std::uint8_t> drawn = Pixels();
  for (const auto& [name, ink] : names) {
    ASSERT_FALSE(ink.box.Empty()) << name;
    int hidden = 0, touched = 0;
    const trazas::test::InkBox near = ink.box.Grown(2);
    for (int y = std::max(near.y1, 0); y <= std::min(near.y2, 479); ++y)
      for (int x = std::max(near.x1, 0); x <= std::min(near.x2, 639); ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * 640 + x;
        if (ink.mask[i]) hidden += drawn[i] != planecut::PlaneNameColor;
        touched += drawn[i] != plain[i];
      }
    EXPECT_EQ(hidden, 0) << "figure " << f.code << ": " << name << " is partly hidden";
    EXPECT_EQ(touched, 0) << "figure " << f.code << ": the figure draws next to " << name;
  }
}

TEST(PlanecutFigures, TheProjectionPlanesAreNamedInEveryPerspective) {
  const auto r = RunScript("", [&] {
    if (!planecut::StartGraphics()) return 1;
    for (const planecut::CaseFigure& f : planecut::CaseFigures()) ExpectPlaneNamesShown(f);
    return 0;
  });
  EXPECT_EQ(r.status, 0);
}

TEST(PlanecutFigures, LabelsTouchNoStrokeAndStayInTheFrame) {
  for (const planecut::CaseFigure& f : planecut::CaseFigures()) {
    const auto r = RunScript("", [&] {
      if (!planecut::StartGraphics()) return 1;
      ExpectLabelsClear(f);
      return 0;
    });
    EXPECT_EQ(r.status, 0);
  }
}

// ---- captions -----------------------------------------------------------------

// Every caption line a figure can show: the fixed figures' and those of the
// made-up pairs of every two kinds (UTF-8, before translation).
std::vector<std::string> AllCaptionLines() {
  std::set<std::string> lines;
  for (const planecut::CaseFigure& f : planecut::CaseFigures())
    for (const char* line : f.caption)
      if (line != nullptr) lines.insert(line);
  for (int a = 1; a <= 8; ++a)
    for (int b = 1; b <= 8; ++b)
      for (const char* line : planecut::ExerciseCaption(a, b))
        if (line != nullptr) lines.insert(line);
  return {lines.begin(), lines.end()};
}

// Why a caption line runs two words together, or "": a letter straight after
// a full stop that does not join the letters of an abbreviation such as
// "L.T." (one letter, a stop, one letter and a stop), or after a comma, colon
// or semicolon; blanks doubled, leading or trailing.
std::string Squeezed(const std::string& t) {
  auto letter = [&](std::size_t i) {
    return i < t.size() &&
           (std::isalpha(static_cast<unsigned char>(t[i])) || static_cast<unsigned char>(t[i]) >= 0x80);
  };
  if (t.empty()) return "empty";
  if (t.front() == ' ' || t.back() == ' ') return "a blank at an end";
  if (t.find("  ") != std::string::npos) return "a doubled blank";
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if ((t[i] == ',' || t[i] == ';' || t[i] == ':') && letter(i + 1)) return "a letter after a comma";
    if (t[i] != '.' || !letter(i + 1)) continue;
    const bool oneBefore = i >= 1 && letter(i - 1) && (i == 1 || !letter(i - 2));
    const bool oneAfter = i + 2 < t.size() && t[i + 2] == '.';
    if (!oneBefore || !oneAfter) return "a word straight after a full stop";
  }
  return "";
}

TEST(PlanecutCaptions, TheCheckFindsWordsRunTogether) {
  for (const char* good : {"Paralelo a L.T.", "Paralelo a L.T. con", "p. q. pasa por L.T.", "Proy. Vertical"})
    EXPECT_EQ(Squeezed(good), "") << good;
  for (const char* bad : {"Paralelo a l.t.con", "Proy.Vertical con", "p.q.pasa por l.t.", "Horizontal con ",
                          "Plano  Oblicuo", "de perfil,con"})
    EXPECT_NE(Squeezed(bad), "") << bad;
}

// Every caption line, in every language, keeps its words apart: in its text
// (Squeezed) and as drawn, where each blank leaves three clear columns or
// more between the ink of the words on either side; and it fits the caption
// area, left of the perspective.
TEST(PlanecutCaptions, WordsStandApartAndFitInEveryLanguage) {
  const std::vector<std::string> lines = AllCaptionLines();
  ASSERT_GT(lines.size(), 30u);
  for (const char* lang : {"es", "ca", "gl", "eu", "en"}) {
    trazas::test::UseLanguage(lang);
    const auto r = RunScript("", [&] {
      if (!planecut::StartGraphics()) return 1;
      for (const std::string& source : lines) {
        const std::string line = machine::Translate(source.c_str());
        EXPECT_EQ(Squeezed(line), "") << lang << ": \"" << line << "\"";
        bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
        bgi::SetUserCharSize(2, 1, 2, 1);
        const int x = uikit::WorldX(25), y = uikit::WorldY(375);
        EXPECT_LE(x + bgi::TextWidth(machine::Cp(line)), uikit::WorldX(238))
            << lang << ": \"" << line << "\"";
        auto inkOf = [&](const std::string& text, int at) {
          return trazas::test::InkOf([&] {
            bgi::SetColor(15);
            bgi::OutTextXY(at, y, machine::Cp(text));
          });
        };
        for (std::size_t i = line.find(' '); i != std::string::npos; i = line.find(' ', i + 1)) {
          const std::string before = line.substr(0, i), after = line.substr(i + 1);
          const int afterX = x + bgi::TextWidth(machine::Cp(line.substr(0, i + 1)));
          const int gap = inkOf(after, afterX).x1 - inkOf(before, x).x2 - 1;
          EXPECT_GE(gap, 3) << lang << ": \"" << line << "\" after \"" << before << "\"";
        }
      }
      return 0;
    });
    EXPECT_EQ(r.status, 0);
  }
  trazas::test::UseLanguage("es");
}

// ---- exercises made up at run time ------------------------------------------------

// Made-up pairs pass every check the fixed figures pass: the generator's own
// (FigureFault) and, independently, the traces and i on their planes, the
// true answers those of the pair's kinds, the planes seen at 10 degrees or
// more, every kind pair dealt; the labels are checked on the drawn pixels for
// the first few hundred.
TEST(PlanecutExercises, TenThousandDealtPairsPassTheChecks) {
  const auto r = RunScript("", [&] {
    if (!planecut::StartGraphics()) return 1;
    std::uint32_t seed = 2026;
    std::set<int> codes;
    long tries = 0;
    for (int k = 0; k < 10000; ++k) {
      int dealt = 0;
      const planecut::Exercise e = planecut::DealExercise(seed, &dealt);
      tries += dealt;
      codes.insert(e.code);
      const planecut::CaseFigure& f = e.figure;
      EXPECT_EQ(f.code, e.code);
      EXPECT_EQ(planecut::FigureFault(f), "") << e.code;
      EXPECT_EQ(planecut::TrueAnswers(f.sketch.first, f.sketch.second), planecut::RightAnswers(e.code))
          << e.code;
      EXPECT_GE(planecut::DegreesFromEdgeOn(f.sketch.first), 10.0) << e.code;
      EXPECT_GE(planecut::DegreesFromEdgeOn(f.sketch.second), 10.0) << e.code;
      ExpectStrokesOnTracesAndCommonLine(f);
      if (k < 300) {
        ExpectLabelsClear(f);
        ExpectPlaneNamesShown(f);
      }
      if (testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(codes.size(), 64u);
    std::printf("10000 exercises from %ld pairs dealt (%.1f %% rejected)\n", tries,
                100.0 * static_cast<double>(tries - 10000) / static_cast<double>(tries));
    return 0;
  });
  EXPECT_EQ(r.status, 0);
}

TEST(PlanecutExercises, ASeedDealsTheSameSequence) {
  auto deal = [](std::uint32_t seed) {
    std::vector<std::pair<int, std::vector<std::int16_t>>> out;
    const auto r = RunScript("", [&] {
      if (!planecut::StartGraphics()) return 1;
      for (int k = 0; k < 20; ++k) {
        const planecut::Exercise e = planecut::DealExercise(seed);
        std::vector<std::int16_t> coords;
        for (const planecut::Stroke& s : e.figure.strokes)
          coords.insert(coords.end(), {s.x1, s.y1, s.x2, s.y2});
        for (const planecut::Label& l : e.figure.labels) coords.insert(coords.end(), {l.x, l.y});
        out.push_back({e.code, coords});
      }
      return 0;
    });
    EXPECT_EQ(r.status, 0);
    return out;
  };
  EXPECT_EQ(deal(7), deal(7));
  EXPECT_NE(deal(7), deal(8));
}
