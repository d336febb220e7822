// The design space and the pixel drawing helpers.
#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <vector>

#include "bgi/graph.h"
#include "bgi/graph_state.h"
#include "machine/platform.h"
#include "uikit/geometry.h"

namespace {

using namespace machine;
using namespace bgi;
using namespace uikit;

// WindowScales and WorldMapping call this directly because they check arithmetic only and need no
// graphics session. SelectWindow divides the screen size, 639 + 1 by 479 + 1, by the window's
// extent, so these limits must be set before a window is selected.
void Screen640x480() {
  ScreenMaxX = 639;
  ScreenMaxY = 479;
}

// Runs `body` with the graphics started on a headless machine.
void WithGraphics(const std::function<void()>& body) {
  // The body runs inside the started session, since GetPixel and the drawing calls need live
  // graphics. The outer expectation also checks that the session ends with status 0.
  EXPECT_EQ(trazas::test::RunWithGraphics("",
                                          [&] {
                                            EXPECT_EQ(GraphResult(), grOk);
                                            // Set before the body runs, so that the windows it
                                            // selects get scales for 640 by 480.
                                            Screen640x480();
                                            body();
                                          }),
            0);
}

// Returns a copy, not a reference, so a snapshot taken before drawing stays unchanged while the
// screen is drawn on.
std::vector<std::uint8_t> Pixels() {
  const auto& p = Video().pixels;
  return {p.begin(), p.end()};
}

// The window holds x1, y1, x2, y2 in the order DefineWindow takes them. The expected scales are
// 640 / |x2 - x1 + 1| and 480 / |y2 - y1 + 1|; for 1, 200, 320, 1 that is 640 / 320 = 2 and 480 /
// |1 - 200 + 1| = 480 / 198.
struct WindowCase {
  std::array<double, 4> window;
  double scaleX, scaleY;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// messages, so it must stay in the namespace of WindowCase.
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << "window " << c.window[0] << "," << c.window[1] << "," << c.window[2] << "," << c.window[3];
}

class WindowScales : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowScales, AfterSelect) {
  Screen640x480();
  const auto& w = GetParam().window;
  DefineWindow(3, w[0], w[1], w[2], w[3]);
  SelectWindow(3);
  EXPECT_EQ(CurrentWindow(), 3);
  EXPECT_DOUBLE_EQ(ScaleX, GetParam().scaleX);
  EXPECT_DOUBLE_EQ(ScaleY, GetParam().scaleY);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowScales,
                         testing::Values(WindowCase{{0, 481, 640, 0}, 640.0 / 641, 1.0},
                                         WindowCase{{1, 200, 320, 1}, 2.0, 480.0 / 198},
                                         // The absolute value is taken after the 1 is added.
                                         WindowCase{{640, 0, 0, 481}, 640.0 / 639, 480.0 / 482},
                                         WindowCase{{0, 0, 1279, 959}, 0.5, 0.5}));

// The tests in this file use windows 1 to 5. An index on either side of that range must leave both
// the current window and its scales as they were.
TEST(Windows, SelectingOutsideTheTableChangesNothing) {
  Screen640x480();
  DefineWindow(1, 0, 481, 640, 0);
  DefineWindow(2, 1, 200, 320, 1);
  SelectWindow(2);
  for (int n : {0, 6, 255, -1}) {
    SelectWindow(n);
    EXPECT_EQ(CurrentWindow(), 2);
    EXPECT_DOUBLE_EQ(ScaleX, 2.0);
    EXPECT_DOUBLE_EQ(ScaleY, 480.0 / 198);
  }
  // If a bad index were clamped to the nearest slot, window 1 would now hold the 9s and the ScaleX
  // check after selecting it would fail.
  DefineWindow(0, 9, 9, 9, 9);  // out of the table: ignored
  DefineWindow(6, 9, 9, 9, 9);
  SelectWindow(1);
  EXPECT_DOUBLE_EQ(ScaleX, 640.0 / 641);
}

// A world point maps to round(|x - x1| * ScaleX), round(|y - y2| * ScaleY). In window 1, 200, 320,
// 1 the point (31, -29) gives 30 * 2 = 60 and 30 * 480 / 198 = 72.7, so 73. Results are not
// clamped to the screen: y = 481 in the usual window stays 481, past the last row 479.
struct MapCase {
  std::array<double, 4> window;
  double x, y;
  int px, py;
};

void PrintTo(const MapCase& c, std::ostream* os) {
  *os << "(" << c.x << "," << c.y << ") in window " << c.window[0] << "," << c.window[1] << "," << c.window[2]
      << "," << c.window[3];
}

class WorldMapping : public testing::TestWithParam<MapCase> {};

TEST_P(WorldMapping, ToPixels) {
  Screen640x480();
  const auto& w = GetParam().window;
  DefineWindow(4, w[0], w[1], w[2], w[3]);
  SelectWindow(4);
  EXPECT_EQ(WorldX(GetParam().x), GetParam().px);
  EXPECT_EQ(WorldY(GetParam().y), GetParam().py);
}

constexpr std::array<double, 4> Usual{0, 481, 640, 0};
constexpr std::array<double, 4> Small{1, 200, 320, 1};
constexpr std::array<double, 4> Half{0, 961, 1279, 0};  // scales 0.5
// With both scales 1 the pixel equals the distance, which leaves only the 16-bit wrap to see:
// 70000 - 65536 = 4464, and 40000 - 65536 = -25536.
constexpr std::array<double, 4> Unit{0, 481, 639, 0};   // scales 1

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldMapping,
    testing::Values(MapCase{Usual, 640, 481, 639, 481}, MapCase{Usual, 0, 0, 0, 0},
                    MapCase{Usual, 320, 240, 320, 240},
                    // Mirror images about x1 and y2 map to the same pixel.
                    MapCase{Usual, -640, -481, 639, 481}, MapCase{Small, 1 - 30, 1 + 30, 60, 73},
                    MapCase{Small, 1 + 30, 1 - 30, 60, 73}, MapCase{Small, 320, 200, 638, 482},
                    // Halves round away from zero, on both sides of the origin.
                    MapCase{Half, 1, 1, 1, 1}, MapCase{Half, -1, -1, 1, 1}, MapCase{Half, 3, 5, 2, 3},
                    MapCase{Half, -3, -5, 2, 3}, MapCase{Half, 2.9, 0.9, 1, 0},
                    // The low 16 bits of the 32-bit result.
                    MapCase{Unit, 70000, -70000, 4464, 4464}, MapCase{Unit, 40000, -40000, -25536, -25536},
                    MapCase{Unit, -65536, 65535, 0, -1}));

// The results of the discarded calls are not checked; the test asks only that they return for
// values far outside the integer range, for NaN and for infinite scales.
TEST(WorldMapping, HugeValuesDoNotOverflow) {
  Screen640x480();
  DefineWindow(1, 0, 0, 639, 479);
  SelectWindow(1);
  (void)WorldX(1e300);
  (void)WorldY(-1e300);
  (void)WorldX(std::nan(""));
  // The extent is 4 - 5 + 1 = 0 on both axes, so selecting this window divides by zero in floating
  // point.
  DefineWindow(5, 5, 5, 4, 4);  // zero width: infinite scales
  SelectWindow(5);
  (void)WorldX(7);
  (void)WorldY(7);
  EXPECT_EQ(WorldX(5), 0);  // 0 * infinity is not a number: the origin
}

TEST(Drawing, DegToRad) {
  EXPECT_DOUBLE_EQ(DegToRad(180), std::numbers::pi);
  EXPECT_DOUBLE_EQ(DegToRad(-90), -std::numbers::pi / 2);
}

struct PixelCase {
  int x, y, color;
};

// Takes screen coordinates, which match GetPixel's only while the viewport starts at 0,0. The
// label tells apart several groups of pixels within one test.
void ExpectPixels(std::initializer_list<PixelCase> cases, const char* what) {
  for (const PixelCase& c : cases)
    EXPECT_EQ(GetPixel(c.x, c.y), c.color) << what << " at " << c.x << "," << c.y;
}

// The frame is two pixels deep. The right and bottom colour owns the shared corners (50, 10) and
// (10, 30), so the order in which the sides are drawn matters, and that colour is the one left
// current afterwards.
TEST(Drawing, BevelBoxRaisedAndSunken) {
  WithGraphics([] {
    DrawBevelBox(10, 10, 50, 30, true);
    EXPECT_EQ(GetColor(), DarkGray);
    FillSettingsType fill;
    GetFillSettings(fill);
    EXPECT_EQ(fill.pattern, SolidFill);
    // The fill setting left behind is Cyan although the inside of the box shows colour 7, so the
    // setting is checked apart from the pixels.
    EXPECT_EQ(fill.color, Cyan);
    ExpectPixels({{10, 10, 15},
                  {30, 10, 15},
                  {11, 11, 15},
                  {11, 28, 15},
                  {12, 12, 7},
                  {48, 28, 7},
                  {50, 10, 8},
                  {10, 30, 8},
                  {50, 30, 8},
                  {49, 29, 8},
                  {49, 11, 8},
                  {9, 9, 0},
                  {51, 31, 0}},
                 "raised");
    DrawBevelBox(100, 100, 140, 120, false);
    EXPECT_EQ(GetColor(), White);
    ExpectPixels({{100, 100, 8},
                  {101, 101, 8},
                  {120, 110, 7},
                  {140, 120, 15},
                  {139, 119, 15},
                  {140, 100, 15},
                  {100, 120, 15}},
                 "sunken");
  });
}

TEST(Drawing, WorldBevelBoxLeavesTheGapOfTheScale) {
  WithGraphics([] {
    DefineWindow(2, 1, 200, 320, 1);
    SelectWindow(2);
    // Corners map to (20, 48) and (120, 97); the fill runs from the mapped
    // (12, 22) = (22, 51) to the mapped (60, 40) = (118, 95).
    WorldBevelBox(11, 21, 61, 41, true);
    // The inner top edge lies on row 49 and the fill starts on row 51, so row 50 keeps the
    // background: that is the gap. The other sides have none, as the fill ends at column 118 and
    // row 95, right beside the inner edges at 119 and 96.
    ExpectPixels({{20, 48, 15},
                  {21, 49, 15},
                  {21, 95, 15},
                  {21, 96, 8},
                  {120, 97, 8},
                  {119, 96, 8},
                  {119, 50, 8},
                  {22, 51, 7},
                  {118, 95, 7},
                  {22, 50, 0},
                  {60, 50, 0},
                  {118, 96, 8},
                  {19, 47, 0},
                  {121, 98, 0}},
                 "world bevel");
    EXPECT_EQ(GetColor(), DarkGray);
  });
}

TEST(Drawing, WorldLineAndRect) {
  WithGraphics([] {
    DefineWindow(2, 1, 200, 320, 1);
    SelectWindow(2);
    WorldLine(11, 21, 61, 21, Yellow);  // (20, 48) to (120, 48)
    EXPECT_EQ(GetColor(), Yellow);
    ExpectPixels({{20, 48, 14}, {120, 48, 14}, {19, 48, 0}, {121, 48, 0}}, "line");
    WorldRect(11, 31, 61, 41, LightGreen);  // (20, 73) to (120, 97)
    ExpectPixels({{20, 73, 10}, {120, 97, 10}, {20, 97, 10}, {70, 80, 0}}, "rect");
    // The corners are pixels even with window 2 selected, unlike those of WorldLine and WorldRect
    // above. The inside is left unfilled.
    FramedRect(200, 200, 210, 205, Red);
    ExpectPixels({{200, 200, 4}, {210, 205, 4}, {205, 202, 0}}, "framed");
  });
}

TEST(Drawing, CheckBox) {
  // The tick is drawn with thick lines and leaves that thickness and LightRed current, while an
  // empty box leaves the normal width. Pixel (113, 120) of the empty box has the same offset, 13
  // across and 20 down, as the tick's pixel (213, 120) in the second box.
  WithGraphics([] {
    DrawCheckBox(100, 100, 130, 130, false);
    LineSettingsType line;
    GetLineSettings(line);
    EXPECT_EQ(line.thickness, NormWidth);
    ExpectPixels({{99, 99, 7},
                  {100, 100, 8},
                  {130, 100, 8},
                  {100, 130, 8},
                  {101, 101, 15},
                  {130, 130, 15},
                  {129, 129, 8},
                  {129, 102, 8},
                  {102, 129, 8},
                  {113, 120, 7}},
                 "empty");
    DrawCheckBox(200, 100, 230, 130, true);
    GetLineSettings(line);
    EXPECT_EQ(line.thickness, ThickWidth);
    EXPECT_EQ(GetColor(), LightRed);
    ExpectPixels({{208, 108, 12}, {213, 120, 12}, {225, 108, 12}, {203, 125, 7}}, "ticked");
  });
}

// The source is two pixels, red 4 and blue 1, and both targets are blue. Opaque copying gives 4
// and 1; OR gives 4 | 1 = 5 and 1 | 1 = 1. The further pixels checked lie just outside the copy
// and must stay blue.
TEST(Drawing, CopyAreaOpaqueAndOr) {
  WithGraphics([] {
    PutPixel(10, 10, Red);
    PutPixel(11, 10, Blue);
    SetFillStyle(SolidFill, Blue);
    Bar(100, 100, 103, 101);
    Bar(200, 100, 203, 101);
    CopyArea(10, 10, 11, 10, 100, 100, true);
    CopyArea(10, 10, 11, 10, 200, 100, false);
    ExpectPixels({{100, 100, 4}, {101, 100, 1}, {102, 100, 1}, {100, 101, 1}}, "opaque");
    ExpectPixels({{200, 100, 5}, {201, 100, 1}, {202, 100, 1}}, "or");
  });
}

TEST(Drawing, ClearAreaRestoresTheViewport) {
  WithGraphics([] {
    SetFillStyle(SolidFill, Green);
    Bar(0, 0, 639, 479);
    // With its origin at 10,10, this viewport shows that ClearArea takes screen coordinates:
    // relative ones would clear 60 to 70 and leave (50, 50) green.
    SetViewPort(10, 10, 300, 300, true);
    ClearArea(50, 50, 60, 60);
    ViewPortType v;
    GetViewSettings(v);
    EXPECT_EQ(v.x1, 10);
    EXPECT_EQ(v.y1, 10);
    EXPECT_EQ(v.x2, 300);
    EXPECT_EQ(v.y2, 300);
    EXPECT_TRUE(v.clip);
    // Back to the full screen, because GetPixel reads relative to the viewport.
    SetViewPort(0, 0, 639, 479, true);
    ExpectPixels({{50, 50, 0}, {60, 60, 0}, {49, 50, 2}, {61, 60, 2}, {55, 61, 2}}, "cleared");
  });
}

TEST(Drawing, ClearAreaClearsOnlyWhatLiesOnTheScreen) {
  struct Case {
    int x1, y1, x2, y2;
    int cleared;  // pixels that become 0
  };
  // The first area keeps columns 600 to 639, 40 of them, by 10 rows; the second keeps columns 0 to
  // 4 and rows 470 to 479. A reversed area and one wholly off the screen clear nothing.
  for (const Case c : {Case{600, 100, 700, 109, 40 * 10}, Case{-5, 470, 4, 500, 5 * 10},
                       Case{630, 10, 620, 20, 0}, Case{700, 10, 800, 20, 0}}) {
    WithGraphics([&] {
      SetFillStyle(SolidFill, Green);
      Bar(0, 0, 639, 479);
      ClearArea(c.x1, c.y1, c.x2, c.y2);
      int zeros = 0;
      // The whole screen was filled with green, so each zero is a pixel that ClearArea cleared.
      for (std::uint8_t p : Video().pixels) zeros += p == 0;
      EXPECT_EQ(zeros, c.cleared) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
      ViewPortType v;
      GetViewSettings(v);
      EXPECT_EQ(v.x2, 639);
    });
  }
}

// Angles run counterclockwise from the right while y grows downwards, so 90 degrees is dy = -25.
// At 45 degrees both offsets are 25 * 0.7071 = 17.7, rounded to 18.
struct SweepCase {
  int a;
  int dx, dy;  // the one pixel that changes, from the centre
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.a << " degrees"; }

class SweepOnePoint : public testing::TestWithParam<SweepCase> {};

TEST_P(SweepOnePoint, PlotsOnlyThePoint) {
  WithGraphics([] {
    // A patterned background, so a radius left behind would show.
    for (int y = 200; y < 280; ++y)
      for (int x = 280; x < 360; ++x) PutPixel(x, y, (x * 7 + y * 3) % 16);
    const auto before = Pixels();
    SweepArc(320, 240, 25, GetParam().a, GetParam().a, Yellow);
    // The write mode must be back to plain copying, or whatever is drawn next would combine with
    // the screen instead of replacing it.
    EXPECT_EQ(bgi::detail::Graph().writeMode, CopyPut);
    const auto after = Pixels();
    const int px = 320 + GetParam().dx, py = 240 + GetParam().dy;
    int changed = 0;
    for (int i = 0; i < 640 * 480; ++i)
      if (before[i] != after[i]) {
        ++changed;
        // Pixels are stored row by row, 640 to a row, so the index of the expected point is y *
        // 640 + x.
        EXPECT_EQ(i, py * 640 + px);
      }
    EXPECT_LE(changed, 1);
    EXPECT_EQ(GetPixel(px, py), Yellow);
  });
}

INSTANTIATE_TEST_SUITE_P(Angles, SweepOnePoint,
                         testing::Values(SweepCase{0, 25, 0}, SweepCase{90, 0, -25}, SweepCase{180, -25, 0},
                                         SweepCase{270, 0, 25}, SweepCase{360, 25, 0}, SweepCase{-90, 0, 25},
                                         SweepCase{45, 18, -18}));

TEST(Sweep, BackwardsRangeDrawsNothingAndWorldRadii) {
  WithGraphics([] {
    const auto before = Pixels();
    // The end angle, 9, lies below the start, 10; the sweep neither swaps them nor wraps round the
    // circle.
    SweepArc(100, 100, 10, 10, 9, White);
    EXPECT_EQ(Pixels(), before);
    // Window (1, 200, 320, 1): radius 11 is 20 pixels across and 24 down.
    DefineWindow(2, 1, 200, 320, 1);
    SelectWindow(2);
    // The centre is in pixels and only the radius is in world units. It is mapped like a
    // coordinate, |11 - 1| * 2 = 20, not as a plain length, which would give 22.
    SweepArcWorld(300, 300, 11, 0, 360, White);
    ExpectPixels(
        {{320, 300, 15}, {300, 276, 15}, {280, 300, 15}, {300, 324, 15}, {300, 300, 0}, {310, 300, 0}},
        "world arc");
    // The area holds the whole ellipse with a margin. A filled ellipse would light about 1500
    // pixels (pi * 20 * 24), far over the upper bound.
    int lit = 0;
    for (int y = 270; y <= 330; ++y)
      for (int x = 270; x <= 330; ++x) lit += GetPixel(x, y) == White;
    EXPECT_GT(lit, 60);  // a whole ellipse of points, nothing of the radii
    EXPECT_LT(lit, 200);
  });
}

}  // namespace
