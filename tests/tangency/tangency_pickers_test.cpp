// The pickers driven by scripts: what each returns, and that its XOR
// feedback leaves the screen exactly as it was once the last figure it left
// is drawn again (erased).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/platform.h"
#include "support/graphics_fixture.h"
#include "tangency/scripts.h"
#include "tangency/tangency.h"
#include "uikit/mouse.h"

namespace {

using namespace tangency::script;

// A background with colours under every picker's path, so that a pixel left
// behind by the XOR feedback shows.
void DrawBackground() {
  uikit::MouseReset();
  bgi::SetBkColor(7);
  bgi::ClearDevice();
  // Sixteen columns 40 pixels wide, one per colour. Column 0 spans rows 30 to 420, and each next
  // one starts 20 rows lower and ends 10 rows higher, so a figure dragged sideways crosses several
  // colours.
  for (int k = 0; k < 16; ++k) {
    bgi::SetFillStyle(bgi::SolidFill, k);
    bgi::Bar(40 * k, 30 + 20 * k, 40 * k + 39, 420 - 10 * k);
  }
  bgi::SetColor(14);
  for (int y = 15; y < 440; y += 37) bgi::Line(0, y, 639, y + 20);
}

// The screen without the status line's places: its own and the top-left
// corner, where a status line that was never placed shows its prompt.
std::vector<std::uint8_t> Screen() {
  const auto& p = machine::Video().pixels;
  // Keeps rows 0 to 444 and drops the rest, then blanks rows 0 to 19 across the full width.
  // Feedback left in those places does not fail a comparison.
  std::vector<std::uint8_t> s(p.begin(), p.begin() + 445 * 640);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 640; ++x) s[y * 640 + x] = 0;
  return s;
}

// Runs `body` over the test background and returns the run's status. The bodies capture by
// reference, so the tests can check the picked values and both screens after the machine has
// finished.
int RunPicker(const std::string& script, const std::function<void()>& body) {
  // The pickers wait up to 700 ms before they first look at the mouse.
  return trazas::test::RunWithGraphics("wait 1000\n" + script, [&] {
    DrawBackground();
    body();
  });
}

TEST(TangencyPickers, PickPointReturnsTheClickAndItsCrossIsAllThatStays) {
  std::vector<std::uint8_t> before, after;
  int x = 100, y = 100;
  // The two stops before the click give the picker time to draw its cross elsewhere, so a cross
  // not erased at (200, 150) or (250, 300) would show in `after`.
  const std::string script = "move 200 150\nwait 200\nmove 250 300\nwait 200\n" + Click(400, 200);
  EXPECT_EQ(RunPicker(script,
                      [&] {
                        before = Screen();
                        tangency::PickPoint(x, y);
                        // A second XOR with the same value restores a pixel. Drawing the cross
                        // again at the returned point, in the colour the picker used, therefore
                        // erases it; a wrong place, colour or number of crosses leaves a
                        // difference.
                        bgi::SetWriteMode(bgi::XORPut);
                        tangency::DrawCross(x, y, 1);
                        bgi::SetWriteMode(bgi::CopyPut);
                        after = Screen();
                      }),
            0);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(after, before);
}

TEST(TangencyPickers, PickOnLineKeepsTheRow) {
  std::vector<std::uint8_t> before, after;
  int x = 100, y = 300;
  // The script points at rows 250 and 100 but not at 300, so y keeps its value only if the picker
  // ignores the pointer's row.
  const std::string script = "move 200 250\nwait 200\n" + Click(350, 100);
  EXPECT_EQ(RunPicker(script,
                      [&] {
                        before = Screen();
                        tangency::PickOnLine(x, y);
                        bgi::SetWriteMode(bgi::XORPut);
                        tangency::DrawCross(x, y, 15);
                        bgi::SetWriteMode(bgi::CopyPut);
                        after = Screen();
                      }),
            0);
  EXPECT_EQ(x, 350);
  EXPECT_EQ(y, 300);
  EXPECT_EQ(after, before);
}

TEST(TangencyPickers, PlaceLineMovesAHorizontalLineUpAndDownAndAVerticalOneSideways) {
  std::vector<std::uint8_t> before, after;
  int x1 = 10, x2 = 629, row = 100;
  const std::string script = "move 300 200\nwait 300\nmove 310 250\nwait 300\n" + Click(310, 250);
  EXPECT_EQ(RunPicker(script,
                      [&] {
                        before = Screen();
                        // `row` is passed for both ends, so one variable receives the new height,
                        // 100 to 250, while x1 and x2 have to come back unchanged.
                        tangency::PlaceLine(x1, row, x2, row, true);
                        bgi::SetWriteMode(bgi::XORPut);
                        tangency::ColorLine(x1, row, x2, row, 15);
                        bgi::SetWriteMode(bgi::CopyPut);
                        after = Screen();
                      }),
            0);
  EXPECT_EQ(row, 250);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(x2, 629);
  EXPECT_EQ(after, before);

  // The vertical case: `false` makes the line follow the pointer's column, 50 to 120, and the
  // pointer's row 300 must not disturb top or bottom. Both screens are captured again, since this
  // is a separate run.
  int column = 50, top = 10, bottom = 470;
  EXPECT_EQ(RunPicker("move 120 300\nwait 300\n" + Click(120, 300),
                      [&] {
                        before = Screen();
                        tangency::PlaceLine(column, top, column, bottom, false);
                        bgi::SetWriteMode(bgi::XORPut);
                        tangency::ColorLine(column, top, column, bottom, 15);
                        bgi::SetWriteMode(bgi::CopyPut);
                        after = Screen();
                      }),
            0);
  EXPECT_EQ(column, 120);
  EXPECT_EQ(top, 10);
  EXPECT_EQ(bottom, 470);
  EXPECT_EQ(after, before);
}

TEST(TangencyPickers, DragCircleSetsTheRadiusWithTheRightButtonAndLeavesNothing) {
  struct Case {
    std::string script;
    int x, y, r;
  };
  const std::vector<Case> cases{
      {Circle(300, 200, 70), 300, 200, 70},
      {PointCircle(250, 220), 250, 220, 0},                          // a right click without moving
      {"move 400 300\nwait 300\n" + Click(400, 300), 400, 300, 30},  // the radius it starts with
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> before, after;
    // The starting values differ from the results of all three cases, so a value the picker failed
    // to set cannot pass.
    int x = 100, y = 100, r = -1;
    EXPECT_EQ(RunPicker(c.script,
                        [&] {
                          before = Screen();
                          r = tangency::DragCircle(x, y, 15);
                          // Nothing is redrawn in XOR before this capture, unlike in the tests
                          // above: DragCircle has to erase its own last circle.
                          after = Screen();
                        }),
              0);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(after, before);
  }
}

TEST(TangencyPickers, PickCircleTurnsARadiusOverTwoHundredIntoOneHundredAndEighty) {
  // The pairs are the radius dragged and the radius returned. 200 is the largest kept, 201 already
  // becomes 180, and 0 stays 0 instead of being taken for a missing radius.
  for (const auto& [dragged, kept] :
       std::vector<std::pair<int, int>>{{201, 180}, {200, 200}, {250, 180}, {0, 0}}) {
    int x = 100, y = 100, r = -1;
    const std::string script = dragged == 0 ? PointCircle(300, 240) : Circle(300, 240, dragged);
    EXPECT_EQ(RunPicker(script, [&] { tangency::PickCircle(x, y, r); }), 0);
    EXPECT_EQ(r, kept) << dragged;
  }
}

TEST(TangencyPickers, RubberLineFollowsThePointerAndLeavesOnlyTheFinalLine) {
  std::vector<std::uint8_t> before, after;
  int x = 10, y = 10;
  const std::string script = "move 300 200\nwait 300\nmove 100 400\nwait 300\n" + Click(200, 100);
  EXPECT_EQ(RunPicker(script,
                      [&] {
                        before = Screen();
                        // RubberLine takes no colour, so the current one is set first. The erasing
                        // Line below uses it too, and cancels the picker's line only if both were
                        // drawn in the same colour.
                        bgi::SetColor(15);
                        tangency::RubberLine(10, 10, x, y);
                        bgi::SetWriteMode(bgi::XORPut);
                        bgi::Line(10, 10, x, y);
                        bgi::SetWriteMode(bgi::CopyPut);
                        after = Screen();
                      }),
            0);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(after, before);
}

// Left shift at (100, 100) pins the column, so a click at (200, 300) gives (100, 300). Right shift
// pins the row, and the same click gives (200, 100).
TEST(TangencyPickers, ShiftPinsTheColumnOrTheRowAndReleasingItDoesNotFreeIt) {
  int x = 10, y = 10;
  // Shift is released before the pointer moves on, so x can stay 100 only if the pin outlasts the
  // key.
  std::string script = "move 100 100\nwait 300\nshift left on\nwait 300\nshift left off\nwait 300\n";
  script += "move 200 300\nwait 300\n" + Click(200, 300);
  EXPECT_EQ(RunPicker(script, [&] { tangency::RubberLine(10, 10, x, y); }), 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 300);

  // Back to the start, so that results of the first run cannot pass for those of the second.
  x = 10, y = 10;
  script = "move 100 100\nwait 300\nshift right on\nwait 300\nmove 200 300\nwait 300\n" + Click(200, 300);
  EXPECT_EQ(RunPicker(script, [&] { tangency::RubberLine(10, 10, x, y); }), 0);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
}

TEST(TangencyPickers, PickRadiusIsTheLengthDraggedFromTheCorner) {
  int r = -1;
  EXPECT_EQ(RunPicker(Point(40, 50), [&] { tangency::PickRadius(r); }), 0);
  // With the corner at (10, 10) the sides are 40 - 10 = 30 and 50 - 10 = 40, and the root of 900 +
  // 1600 is 50.
  EXPECT_EQ(r, 50);  // a 30-40-50 triangle
}

TEST(TangencyPickers, DrawingHelpers) {
  EXPECT_EQ(RunPicker("",
                      [] {
                        EXPECT_EQ(tangency::PixelDistance(0, 0, 3, 4), 5);
                        // The differences are 40000 and 30000, whose squares add up to
                        // 2,500,000,000. That is more than a signed 32-bit integer holds, so a sum
                        // kept in one would give a wrong length.
                        EXPECT_EQ(tangency::PixelDistance(-20000, 0, 20000, 30000), 50000);
                        bgi::SetColor(9);
                        tangency::ColorLine(10, 10, 20, 10, 4);
                        EXPECT_EQ(bgi::GetPixel(15, 10), 4);
                        EXPECT_EQ(bgi::GetColor(), 9);  // restored
                        tangency::DrawCross(100, 100, 2);
                        // One pixel on the left arm and one on the lower arm, each 5 from the
                        // centre.
                        EXPECT_EQ(bgi::GetPixel(95, 100), 2);
                        EXPECT_EQ(bgi::GetPixel(100, 105), 2);
                        // The midpoint of the segment is column 230. The bisector is probed at row
                        // 100, far from the segment, and the segment at column 240, off the
                        // bisector, so neither line can stand in for the other. The current colour
                        // is left at 15, not put back to 9 as ColorLine does.
                        tangency::DrawBisector(200, 300, 260, 300);
                        EXPECT_EQ(bgi::GetColor(), 15);
                        EXPECT_EQ(bgi::GetPixel(230, 100), 15);  // the vertical bisector
                        EXPECT_EQ(bgi::GetPixel(240, 300), 12);  // the segment
                      }),
            0);
}

}  // namespace
