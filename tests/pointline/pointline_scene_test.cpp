// The geometry of the scene: where DrawFigure puts a point and its
// projections in both views, and that the perspective picture has its planes
// where those formulas put the points of alejamiento 0 and cota 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pointline/pointline.h"
#include "support/graphics_fixture.h"
#include "support/ink.h"
#include "support/session.h"
#include "uikit/geometry.h"
#include "uikit/pictures.h"

namespace {

using pointline::Point3;
using trazas::test::PixelAt;

struct Point3Pair {
  Point3 a, b;
};

class PointlineScene : public trazas::test::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    uikit::ScreenMaxX = 639;
    uikit::ScreenMaxY = 479;
    uikit::DefineWindow(1, 1.0, 200.0, 320.0, 1.0);
    uikit::SelectWindow(1);
    pointline::State = pointline::PointlineState{};
    pointline::State.ShowLabels = false;
  }
};

// The receding factors cos(theta) - 0.2 and sin(theta) - 0.2 for
// theta = arctan(198 / 240).
constexpr double kCx = 0.571373, kSy = 0.436383;

struct Expected {
  int p3x, p3y, v3x, v3y, h3x, h3y, c;
};

Expected Formulas(const Point3& p, bool profile) {
  int x0 = 158, y0 = 240;
  if (!profile) {
    x0 += static_cast<int>(std::lround(p.Abscissa * kCx));
    y0 -= static_cast<int>(std::lround(p.Abscissa * kSy));
  }
  return {x0 + p.Alejamiento, y0 - p.Cota, x0, y0 - p.Cota, x0 + p.Alejamiento, y0, 478 + p.Abscissa};
}

// A point in each of the nine positions, and at the limits.
const Point3 kPoints[] = {
    {30, 40, 60}, {-50, -40, 60}, {70, -35, -80}, {-80, 45, -20},  {97, 60, 0},      {-25, -70, 0},
    {10, 0, 90},  {45, 0, -100},  {-65, 0, 0},    {97, -100, 121}, {-80, 100, -121},
};

TEST_F(PointlineScene, EveryPointAndItsProjectionsLandWhereTheFormulasSay) {
  for (bool profile : {false, true}) {
    for (const Point3& p : kPoints) {
      bgi::ClearDevice();
      pointline::State.ProfileView = profile;
      pointline::DrawFigure(true, p, p);
      const Expected e = Formulas(p, profile);
      const std::string where = std::to_string(p.Abscissa) + "," + std::to_string(p.Alejamiento) + "," +
                                std::to_string(p.Cota) + (profile ? " profile" : " perspective");
      // Each drawing clips to its frame (the pictorial one stops above the
      // spinner): a point out of it is not drawn.
      const auto left = [](int x, int y) { return x >= 3 && x <= 317 && y >= 11 && y <= 377 ? 12 : 0; };
      const auto right = [](int x, int y) { return x >= 357 && x <= 613 && y >= 45 && y <= 338 ? 12 : 0; };
      EXPECT_EQ(PixelAt(e.p3x, e.p3y), left(e.p3x, e.p3y)) << where << ": the point";
      EXPECT_EQ(PixelAt(e.v3x, e.v3y), left(e.v3x, e.v3y)) << where << ": its vertical projection";
      EXPECT_EQ(PixelAt(e.h3x, e.h3y), left(e.h3x, e.h3y)) << where << ": its horizontal projection";
      EXPECT_EQ(PixelAt(e.c, 192 + p.Alejamiento), right(e.c, 192 + p.Alejamiento)) << where << ": h";
      EXPECT_EQ(PixelAt(e.c, 192 - p.Cota), right(e.c, 192 - p.Cota)) << where << ": v'";
      EXPECT_EQ(PixelAt(e.c, 192), 12) << where << ": the foot on the ground line";
      // Nothing of it below the pictorial frame, over the spinner.
      EXPECT_EQ(trazas::test::CountColor(0, 378, 330, 479, 12), 0) << where;

      const pointline::PointPixels px = pointline::PlacePoint(p, profile);
      EXPECT_EQ(px.P3, (pointline::Pixel{e.p3x, e.p3y})) << where;
    }
  }
}

TEST_F(PointlineScene, InTheProfileTheAbscissaMovesOnlyTheTwoViewDrawing) {
  const pointline::PointPixels left = pointline::PlacePoint({-70, 30, 50}, true);
  const pointline::PointPixels right = pointline::PlacePoint({90, 30, 50}, true);
  EXPECT_EQ(left.P3, right.P3);
  EXPECT_EQ(left.H3, right.H3);
  EXPECT_EQ(left.Column + 160, right.Column);
  // The perspective moves it along the ground line: 90 units is 51 right, 39 up.
  const pointline::PointPixels persp = pointline::PlacePoint({90, 30, 50}, false);
  EXPECT_EQ(persp.P3, (pointline::Pixel{158 + 51 + 30, 240 - 39 - 50}));
}

TEST_F(PointlineScene, ASegmentJoinsItsPointsInEveryDrawing) {
  pointline::State.ProfileView = false;
  const Point3 a{-40, 20, 70}, b{40, 70, 20};
  pointline::DrawFigure(false, a, b);
  const Expected ea = Formulas(a, false), eb = Formulas(b, false);
  // Midpoints of the pictorial segment and of both projections are white;
  // those of the projections in the left view light red.
  auto mid = [](int p, int q) { return (p + q) / 2; };
  EXPECT_EQ(PixelAt(mid(ea.p3x, eb.p3x), mid(ea.p3y, eb.p3y)), 15);
  EXPECT_EQ(PixelAt(mid(ea.c, eb.c), mid(192 + 20, 192 + 70)), 15);
  EXPECT_EQ(PixelAt(mid(ea.c, eb.c), mid(192 - 70, 192 - 20)), 15);
  EXPECT_EQ(PixelAt(mid(ea.h3x, eb.h3x), mid(ea.h3y, eb.h3y)), 12);
  EXPECT_EQ(PixelAt(mid(ea.v3x, eb.v3x), mid(ea.v3y, eb.v3y)), 12);
}

TEST_F(PointlineScene, ThePictureHasItsPlanesUnderThePointsOfAlejamientoAndCotaZero) {
  ASSERT_TRUE(uikit::LoadVgaPicture(pointline::ScenePicture, pointline::PicturePalette.data()));
  uikit::RestoreScreen();
  for (int x : {-60, -20, 0, 40, 90}) {
    for (int z : {8, 40, 80}) {
      const Expected e = Formulas({x, 0, z}, false);
      EXPECT_EQ(PixelAt(e.p3x, e.p3y), 2) << "(" << x << ", 0, " << z << ") on V";
    }
    for (int y : {8, 40, 95}) {
      const Expected e = Formulas({x, y, 0}, false);
      EXPECT_EQ(PixelAt(e.p3x, e.p3y), 3) << "(" << x << ", " << y << ", 0) on H";
    }
    const Expected g = Formulas({x, 0, 0}, false);
    EXPECT_EQ(PixelAt(g.p3x, g.p3y), 15) << "(" << x << ", 0, 0) on the ground line";
  }
  // The two-view ground line and the tool bar's pictograms.
  EXPECT_EQ(PixelAt(480, 192), 15);
  EXPECT_EQ(PixelAt(17, 445), 8);
}

// A projection on the ground line is named on the side away from the other
// projection (its reference line leaves it that way); with both on the line
// a' goes above it and a below, as the two projections are written. A
// segment's other end anywhere does not change it.
TEST_F(PointlineScene, AProjectionOnTheGroundLineIsNamedAwayFromItsReferenceLine) {
  struct Case {
    bool isPoint;
    Point3 a, b;
    int planSide, elevationSide;  // -1 above the ground line, 1 below, 0 not on it
  };
  const Case cases[] = {
      {true, {20, 0, 0}, {0, 0, 0}, 1, -1},      {true, {-60, 0, 0}, {0, 0, 0}, 1, -1},
      {true, {20, 0, 60}, {0, 0, 0}, 1, 0},      {true, {20, 0, -60}, {0, 0, 0}, -1, 0},
      {true, {20, 50, 0}, {0, 0, 0}, 0, -1},     {true, {20, -50, 0}, {0, 0, 0}, 0, 1},
      {false, {-30, 0, 0}, {40, 60, 50}, 1, -1}, {false, {-30, 0, 0}, {40, -60, -50}, 1, -1},
      {false, {-40, 0, 20}, {40, 0, 80}, 1, 0},
  };
  const auto side = [](const pointline::FigureLabel& l) {
    if (l.At.y + l.Height - 1 < pointline::GroundRow) return -1;
    return l.At.y > pointline::GroundRow ? 1 : 0;
  };
  for (bool profile : {false, true}) {
    for (const Case& c : cases) {
      pointline::State.ProfileView = profile;
      for (const pointline::FigureLabel& l : pointline::FigureLabels(c.isPoint, c.a, c.b)) {
        if (l.Left || l.Text[0] != 'a') continue;
        const int want = l.Text == "a'" ? c.elevationSide : c.planSide;
        if (want != 0) {
          EXPECT_EQ(side(l), want) << l.Text << " of (" << c.a.Abscissa << ", " << c.a.Alejamiento << ", "
                                   << c.a.Cota << ")";
        }
      }
    }
  }
}

// The two-view drawing is the same in both views, its ground line named
// "L.T." at its right end: the profile view once drew it without the name.
TEST_F(PointlineScene, TheTwoViewDrawingNamesItsGroundLineInBothViews) {
  ASSERT_TRUE(uikit::LoadVgaPicture(pointline::ScenePicture, pointline::PicturePalette.data()));
  uikit::RestoreScreen();
  std::vector<int> perspective;
  int ink = 0;
  for (int y = pointline::GroundRow - 18; y < pointline::GroundRow; ++y)
    for (int x = 590; x < 630; ++x) {
      perspective.push_back(PixelAt(x, y));
      ink += PixelAt(x, y) == pointline::GroundColor;
    }
  EXPECT_GT(ink, 10) << "no name over the ground line's end";
  bgi::ClearDevice();
  pointline::DrawScene(true);
  std::size_t i = 0;
  for (int y = pointline::GroundRow - 18; y < pointline::GroundRow; ++y)
    for (int x = 590; x < 630; ++x, ++i)
      ASSERT_EQ(PixelAt(x, y) == pointline::GroundColor, perspective[i] == pointline::GroundColor)
          << "at (" << x << ", " << y << ")";
}

TEST_F(PointlineScene, TheProfileBackgroundIsDrawnAndKept) {
  bgi::ClearDevice();
  pointline::DrawScene(true);
  EXPECT_EQ(PixelAt(157, 300), 2);  // V seen edge-on
  EXPECT_EQ(PixelAt(60, 240), 2);   // H seen edge-on
  EXPECT_EQ(PixelAt(17, 445), 8);   // a pictogram
  bgi::ClearDevice();
  uikit::RestoreScreen();
  EXPECT_EQ(PixelAt(157, 300), 2);
}

}  // namespace

namespace {

// The words the background prints, as their ink: the left view's (the
// plane and ground-line names of the perspective picture or of the profile)
// and the two-view drawing's "L.T." (the white above its ground line).
trazas::test::Ink LeftWords(bool profile) {
  return trazas::test::InkMaskOf([&] { pointline::DrawPlaneWords(profile); });
}
trazas::test::Ink RightWords() {
  bgi::ClearDevice();
  pointline::DrawRightPanel(pointline::FrameColor, pointline::GroundColor);
  return trazas::test::InkOfColor(pointline::GroundColor, {357, 45, 613, pointline::GroundRow - 1});
}

// A segment turned `n` steps of 45 degrees to the right about the vertical
// axis through (0, 30), as the rotations turn it.
Point3Pair Turned(Point3 a, Point3 b, int n) {
  pointline::SegmentTurn turn;
  for (int i = 0; i < n; ++i)
    pointline::TurnSegment(a.Abscissa, a.Alejamiento, b.Abscissa, b.Alejamiento, 0, 30, true, 45, turn);
  return {a, b};
}

// No label touches a stroke of the figure, a word of the background or the
// other end's label, in either view, and each stays in its drawing's frame.
// Among the figures, those of the guide's pictures.
TEST_F(PointlineScene, LabelsTouchNoStrokeNoWordAndNoOtherLabel) {
  struct Figure {
    bool isPoint;
    Point3 a, b;
    bool radius = false;  // a point turned with its radius to the axis, A to B
    // The rotation's axis drawn with it, through alejamiento or cota 30.
    pointline::PointlineState::Axis axis = pointline::PointlineState::Axis::None;
  };
  constexpr auto kVertical = pointline::PointlineState::Axis::Vertical;
  constexpr auto kPerpendicular = pointline::PointlineState::Axis::Perpendicular;
  const Point3Pair turned = Turned({-20, 20, 40}, {30, 50, 70}, 4);
  const Point3Pair working = Turned({30, 10, 0}, {50, 60, 0}, 2);
  const Figure figures[] = {
      {true, {0, 40, 40}, {0, 0, 0}},
      {true, {30, -40, 60}, {0, 0, 0}},
      {true, {-50, 0, 0}, {0, 0, 0}},
      {false, {0, 40, 40}, {0, 0, 0}},
      {false, {-20, 20, 40}, {30, 50, 70}},
      {false, {10, 30, 20}, {10, 30, 80}},
      {false, {10, 30, 40}, {14, 33, 44}},
      {false, {20, 10, 50}, {20, 60, 10}},
      {false, {-40, 20, 30}, {40, 20, 30}},
      {false, {35, 37, 0}, {14, 87, 0}},
      {false, {30, 10, -30}, {-30, -40, 50}},
      // The guide's points in the second, fourth to ninth positions.
      {true, {20, -40, 60}, {0, 0, 0}},
      {true, {20, 40, -60}, {0, 0, 0}},
      {true, {20, 50, 0}, {0, 0, 0}},
      {true, {20, -50, 0}, {0, 0, 0}},
      {true, {20, 0, 60}, {0, 0, 0}},
      {true, {20, 0, -60}, {0, 0, 0}},
      {true, {20, 0, 0}, {0, 0, 0}},
      // The guide's lines: horizontal, de perfil, de punta, parallel to and
      // cutting the ground line, a point, in H.
      {false, {-30, 20, 50}, {40, 70, 50}},
      {false, {20, 20, 80}, {20, 70, 20}},
      {false, {20, 20, 50}, {20, 80, 50}},
      {false, {-40, 50, 40}, {50, 50, 40}},
      {false, {-30, 0, 0}, {40, 60, 50}},
      {false, {20, 40, 40}, {20, 40, 40}},
      {false, {-40, 20, 0}, {40, 70, 0}},
      // The guide's segment after four steps of the rotations, their own
      // after two, and a point turned with its radius to either axis.
      {false, turned.a, turned.b, false, kVertical},
      {false, working.a, working.b, false, kVertical},
      {false, {0, 40, 52}, {0, 30, 52}, true, kVertical},
      {false, {-52, 40, 30}, {0, 40, 30}, true, kPerpendicular},
      {false, {-20, 20, 40}, {30, 50, 70}, false, kPerpendicular},
  };
  using trazas::test::Ink;
  const Ink rightWords = RightWords();
  ASSERT_FALSE(rightWords.box.Empty());
  // The background's own lines in the left view: the perspective's ground
  // line (white, with its name), the profile's planes seen edge-on (green).
  ASSERT_TRUE(uikit::LoadVgaPicture(pointline::ScenePicture, pointline::PicturePalette.data()));
  bgi::ClearDevice();
  uikit::RestoreScreen();
  const Ink perspectiveLines = trazas::test::InkOfColor(pointline::GroundColor, {3, 11, 317, 377});
  bgi::ClearDevice();
  pointline::DrawScene(true);
  const Ink profileLines = trazas::test::InkOfColor(2, {3, 11, 317, 377});
  for (bool profile : {false, true}) {
    const Ink leftWords = LeftWords(profile);
    ASSERT_FALSE(leftWords.box.Empty());
    const Ink& leftLines = profile ? profileLines : perspectiveLines;
    ASSERT_FALSE(leftLines.box.Empty());
    for (const Figure& f : figures) {
      pointline::State.ProfileView = profile;
      pointline::State.ShowLabels = true;
      pointline::State.RadiusToAxis = f.radius;
      pointline::State.AxisShown = f.axis;
      pointline::State.AxisAt = 30;
      const std::vector<pointline::FigureLabel> labels = pointline::FigureLabels(f.isPoint, f.a, f.b);
      ASSERT_EQ(labels.size(), f.isPoint || f.radius ? 3u : 6u);
      std::vector<Ink> inks;
      for (const pointline::FigureLabel& l : labels)
        inks.push_back(trazas::test::InkMaskOf([&] {
          bgi::SetColor(15);
          bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
          bgi::OutTextXY(l.At.x, l.At.y, l.Text);
        }));
      bgi::ClearDevice();
      pointline::State.ShowLabels = false;
      pointline::DrawFigure(f.isPoint, f.a, f.b);
      bgi::SetColor(15);
      if (f.axis == kVertical) pointline::DrawVerticalAxis(30);
      if (f.axis == kPerpendicular) pointline::DrawPerpendicularAxis(30);
      const std::string where = std::string(profile ? "profile " : "perspective ") +
                                std::to_string(f.a.Abscissa) + "," + std::to_string(f.a.Alejamiento) + "," +
                                std::to_string(f.a.Cota) + " / " + std::to_string(f.b.Abscissa) + "," +
                                std::to_string(f.b.Alejamiento) + "," + std::to_string(f.b.Cota);
      for (std::size_t i = 0; i < labels.size(); ++i) {
        int x = 0, y = 0;
        EXPECT_EQ(trazas::test::InkNear(inks[i], 1, x, y), 0)
            << where << ": \"" << labels[i].Text << "\" touches a stroke at (" << x << "," << y << ")";
        // Off the background's lines by 2 pixels: a letter squeezed into the
        // corner of the planes reads as part of them.
        if (labels[i].Left) {
          EXPECT_EQ(trazas::test::InkTouching(inks[i], leftLines, 2, x, y), 0)
              << where << ": \"" << labels[i].Text << "\" touches a line of the background at (" << x << ","
              << y << ")";
        }
        // Nearer than 3 pixels a label reads as one more letter of the word.
        EXPECT_EQ(trazas::test::InkTouching(inks[i], labels[i].Left ? leftWords : rightWords, 3, x, y), 0)
            << where << ": \"" << labels[i].Text << "\" touches a word of the background at (" << x << ","
            << y << ")";
        const trazas::test::InkBox b = inks[i].box;
        if (labels[i].Left)
          EXPECT_TRUE(b.Inside(2, 10, 318, 378)) << where << ": \"" << labels[i].Text << "\"";
        else EXPECT_TRUE(b.Inside(356, 44, 614, 339)) << where << ": \"" << labels[i].Text << "\"";
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
          const trazas::test::InkBox p = inks[i].box.Grown(1), q = inks[j].box;
          EXPECT_FALSE(p.x1 <= q.x2 && q.x1 <= p.x2 && p.y1 <= q.y2 && q.y1 <= p.y2)
              << where << ": \"" << labels[i].Text << "\" and \"" << labels[j].Text << "\" overprint";
        }
      }
    }
  }
  pointline::State.RadiusToAxis = false;
  pointline::State.AxisShown = pointline::PointlineState::Axis::None;
}

// The foot of a turned point's radius on the axis is no point of the figure:
// only A is named, in each drawing.
TEST_F(PointlineScene, ARadiusToTheAxisNamesOnlyItsPoint) {
  pointline::State.ShowLabels = true;
  pointline::State.RadiusToAxis = true;
  std::vector<std::string> texts;
  for (const pointline::FigureLabel& l : pointline::FigureLabels(false, {0, 40, 52}, {0, 30, 52}))
    texts.push_back(l.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "a", "a'"}));
  pointline::State.RadiusToAxis = false;
  EXPECT_EQ(pointline::FigureLabels(false, {0, 40, 52}, {0, 30, 52}).size(), 6u);
}

// The words the labels keep off are the very words the backgrounds print:
// the perspective picture holds them where DrawPlaneWords writes them, the
// profile view draws them with it, and each lies in the box the labels are
// placed against.
TEST_F(PointlineScene, TheBackgroundsWordsAreWhereTheLabelsKnowThem) {
  ASSERT_TRUE(uikit::LoadVgaPicture(pointline::ScenePicture, pointline::PicturePalette.data()));
  for (bool profile : {false, true}) {
    bgi::ClearDevice();
    pointline::DrawPlaneWords(profile);
    std::vector<int> drawn(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) drawn[y * 640 + x] = PixelAt(x, y);
    bgi::ClearDevice();
    if (profile) pointline::DrawScene(true);
    else uikit::RestoreScreen();
    int words = 0;
    const std::vector<pointline::WordBox> boxes = pointline::PlaneWordBoxes(profile);
    ASSERT_EQ(boxes.size(), 3u);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int c = drawn[y * 640 + x];
        if (c == 0) continue;
        ++words;
        ASSERT_EQ(PixelAt(x, y), c) << (profile ? "profile" : "perspective") << " at (" << x << "," << y
                                    << ")";
        bool boxed = false;
        for (const pointline::WordBox& b : boxes)
          boxed = boxed || (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2);
        EXPECT_TRUE(boxed) << (profile ? "profile" : "perspective") << ": a word's ink at (" << x << "," << y
                           << ") outside its box";
      }
    EXPECT_GT(words, 60);
  }
  const trazas::test::Ink ground = RightWords();
  const pointline::WordBox b = pointline::GroundLineNameBox();
  EXPECT_GE(ground.box.x1, b.x1);
  EXPECT_GE(ground.box.y1, b.y1);
  EXPECT_LE(ground.box.x2, b.x2);
  EXPECT_LE(ground.box.y2, b.y2);
}

}  // namespace
