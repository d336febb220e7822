// The mouse driver (interrupt 33h) and the BIOS services (10h palette, 16h
// shift flags) as the toolkit reaches them through Intr.

#include <gtest/gtest.h>

#include "support/session.h"
#include "bgi/crt.h"
#include "bgi/dos.h"
#include "machine/machine.h"
#include "machine/machine_state.h"

using namespace machine;
using namespace bgi;
using trazas::test::RunScript;

namespace {

// Loads the function number into AX, raises interrupt 33h and hands back the registers as the
// driver left them. The casts wrap negative arguments into 16 bits.
Registers Mouse(int ax, int cx = 0, int dx = 0) {
  Registers r;
  r.ax = static_cast<std::uint16_t>(ax);
  r.cx = static_cast<std::uint16_t>(cx);
  r.dx = static_cast<std::uint16_t>(dx);
  Intr(0x33, r);
  return r;
}

class MouseDriverTest : public ::testing::Test {
 protected:
  // Each test starts from a freshly reset machine, so no pointer position, range or counter
  // carries over from the one before.
  void SetUp() override { detail::ResetMachine(); }
};

TEST_F(MouseDriverTest, MouseResetAnswersOnlyWhenInstalled) {
  EXPECT_EQ(Mouse(0).ax, 0xFFFF);
  RunOptions o;
  o.noMouse = true;
  // AX is unsigned, so -1 can survive only if the script body never ran.
  int ax = -1;
  RunScript(
      "",
      [&] {
        ax = Mouse(0).ax;
        return 0;
      },
      o);
  EXPECT_EQ(ax, 0);
}

TEST_F(MouseDriverTest, ShowHideCounter) {
  Mouse(0);
  const auto shown = [] { return detail::Machine().mouse.Shown(); };
  EXPECT_FALSE(shown());
  Mouse(1);
  EXPECT_TRUE(shown());
  Mouse(1);  // a second show does not need a second hide
  Mouse(2);
  EXPECT_FALSE(shown());
  // Counting a shown pointer as 0, the calls since the reset go 0, 0, -1, -2, -1, 0: the extra
  // show is not counted but the extra hide is.
  Mouse(2);
  Mouse(1);
  EXPECT_FALSE(shown());  // two hides need two shows
  Mouse(1);
  EXPECT_TRUE(shown());
}

TEST_F(MouseDriverTest, PositionConfinementAndMotionCounters) {
  Mouse(0);
  detail::MoveDevice(100, 50);
  Registers r = Mouse(3);
  EXPECT_EQ(r.cx, 100);
  EXPECT_EQ(r.dx, 50);
  r = Mouse(11);
  // The OR is zero only when both counters are zero, so one check covers both axes.
  EXPECT_NE(r.cx | r.dx, 0);
  r = Mouse(11);
  EXPECT_EQ(r.cx | r.dx, 0);  // cleared on read

  Mouse(7, 200, 150);  // min and max given the wrong way round
  Mouse(8, 100, 300);
  // Nothing has moved since (100, 50): setting the ranges alone pulls the pointer to the nearest
  // allowed point, (150, 100).
  r = Mouse(3);
  EXPECT_EQ(r.cx, 150);
  EXPECT_EQ(r.dx, 100);
  detail::MoveDevice(600, 400);
  r = Mouse(3);
  EXPECT_EQ(r.cx, 200);
  EXPECT_EQ(r.dx, 300);

  Mouse(4, 10, 10);  // SetMousePos is confined too, and is not motion
  // Throws away the motion left over from MoveDevice, so the later read shows only what function 4
  // might have added.
  Mouse(11);
  Mouse(4, 170, 120);
  r = Mouse(3);
  EXPECT_EQ(r.cx, 170);
  EXPECT_EQ(r.dx, 120);
  r = Mouse(11);
  EXPECT_EQ(r.cx | r.dx, 0);

  Mouse(7, 321, 321);  // one column: the pointer keeps it
  // Row 200 is accepted because the row range 100 to 300 is still in force.
  detail::MoveDevice(5, 200);
  r = Mouse(3);
  EXPECT_EQ(r.cx, 321);
  EXPECT_EQ(r.dx, 200);
}

TEST_F(MouseDriverTest, ButtonsAreBitsOfBx) {
  Mouse(0);
  detail::SetButton(1, true);
  detail::SetButton(4, true);
  // SetButton takes the bit itself, not an index: 1 | 4 = 5.
  EXPECT_EQ(Mouse(3).bx, 5);
  detail::SetButton(1, false);
  EXPECT_EQ(Mouse(3).bx, 4);
}

// ---- BIOS ---------------------------------------------------------------------

TEST_F(MouseDriverTest, VideoBiosSetsSixteenRegistersAndBorder) {
  std::uint8_t regs[17];
  // Seventeen different values, 63 down to 47, so a shifted or swapped register would show. The
  // last byte is the border.
  for (int i = 0; i < 17; ++i) regs[i] = static_cast<std::uint8_t>(63 - i);
  Registers r;
  r.ax = 0x1002;
  r.esdx = regs;
  const auto before = Video().generation;
  Intr(0x10, r);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Video().attribute[i], 63 - i);
  EXPECT_EQ(Video().border, 63 - 16);
  EXPECT_NE(Video().generation, before);
}

TEST_F(MouseDriverTest, ShiftFlagsFollowTheScript) {
  std::vector<int> flags;
  auto shiftFlags = [] {
    Registers r;
    r.set_ah(2);
    Intr(0x16, r);
    return static_cast<int>(r.al());
  };
  RunScript("shift left on\nwait 5\nshift right on\nwait 5\nshift left off\nwait 5\n", [&] {
    // Delay(6) outlasts each wait of 5, so every read finds one more script step applied: none,
    // left (2), left and right (2 + 1 = 3), right alone (1).
    for (int i = 0; i < 4; ++i) {
      flags.push_back(shiftFlags());
      Delay(6);
    }
    return 0;
  });
  EXPECT_EQ(flags, (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(MouseDriverTest, ResetHidesCentresAndLiftsConfinement) {
  Mouse(0);
  Mouse(1);
  Mouse(7, 10, 20);
  Mouse(4, 15, 15);
  Registers r = Mouse(0);
  EXPECT_EQ(r.bx, 3);  // buttons
  EXPECT_FALSE(detail::Machine().mouse.Shown());
  r = Mouse(3);
  EXPECT_EQ(r.cx, 320);
  EXPECT_EQ(r.dx, 240);
  // Column 600 lies far beyond the old limit of 20, so reaching it proves the range is gone.
  detail::MoveDevice(600, 400);
  EXPECT_EQ(Mouse(3).cx, 600);
}

// A reset puts the pointer in the middle as AX=4 would: the hand's position
// counts from there, and a window brings the desktop pointer along.
TEST_F(MouseDriverTest, ResetMovesTheHandToTheMiddleToo) {
  detail::MoveDevice(600, 400);
  // Cleared by hand so that the flag seen next can only come from the reset.
  detail::Machine().mouse.warpPending = false;
  Mouse(0);
  EXPECT_TRUE(detail::Machine().mouse.warpPending);
  const Registers none = Mouse(11);
  EXPECT_EQ(none.cx, 0);
  EXPECT_EQ(none.dx, 0);
  detail::MoveDevice(330, 245);
  const Registers moved = Mouse(11);
  // From the middle (320, 240) the hand went 10 columns and 5 rows; rows count two mickeys each,
  // so both counters read 10.
  EXPECT_EQ(moved.cx, 10);
  EXPECT_EQ(moved.dx, 10);
}

TEST_F(MouseDriverTest, MotionCountsMickeysAndSignedness) {
  Mouse(0);
  detail::MoveDevice(100, 100);
  Mouse(11);
  detail::MoveDevice(90, 95);
  const Registers r = Mouse(11);
  // The registers are unsigned and hold 65526 here; the cast recovers the sign.
  EXPECT_EQ(static_cast<std::int16_t>(r.cx), -10);
  EXPECT_EQ(static_cast<std::int16_t>(r.dx), -10);  // 16 mickeys per 8 rows
}

TEST_F(MouseDriverTest, PositionsOffTheScreenAreClamped) {
  Mouse(0);
  // -5 travels as 65531, so it clamps to 0 only if the driver reads CX as signed.
  Mouse(4, static_cast<std::uint16_t>(-5), 900);
  const Registers r = Mouse(3);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 479);
}

TEST_F(MouseDriverTest, WithoutADriverNothingAnswers) {
  RunOptions o;
  o.noMouse = true;
  Registers r3;
  RunScript(
      "",
      [&] {
        Mouse(1);
        // 77 is an arbitrary marker: finding it still in CX shows that no position was written.
        r3 = Mouse(3, 77, 88);
        return 0;
      },
      o);
  EXPECT_FALSE(detail::Machine().mouse.Shown());
  EXPECT_EQ(r3.ax, 3);  // registers untouched
  EXPECT_EQ(r3.cx, 77);
}

TEST_F(MouseDriverTest, DriverReadsArePolls) {
  auto r = RunScript("", [] {
    Mouse(0);
    for (int i = 0; i < 10; ++i) Mouse(3);
    Mouse(11);
    Mouse(1);
    Mouse(4, 1, 1);
    return 0;
  });
  // Ten position reads and one motion read cost a millisecond each; the reset, the show and the
  // move cost nothing.
  EXPECT_EQ(r.log.clockMs, 11);
}

// ---- window points to screen pixels ------------------------------------------------

TEST(WindowGeometry, PictureFitsByWholeScalesThenByFourThirds) {
  // The picture takes the largest whole multiple of 640x480 that fits, centred with offsets
  // rounded down. 1920x1080 allows 2x, leaving (1920 - 1280) / 2 = 320 and 60; 1279x959 just
  // misses 2x and falls back to 1x at (319, 239). Below 1x it becomes the largest 4:3 rectangle:
  // 600x300 is limited by its height to 400x300.
  struct Case {
    int outW, outH;
    detail::PictureRect r;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},   {1280, 960, {0, 0, 1280, 960}},    {1920, 1080, {320, 60, 1280, 960}},
      {800, 600, {80, 60, 640, 480}}, {1279, 959, {319, 239, 640, 480}}, {400, 400, {0, 50, 400, 300}},
      {600, 300, {100, 0, 400, 300}},
  };
  for (const Case& c : cases) {
    const detail::PictureRect r = detail::FitPicture(c.outW, c.outH);
    EXPECT_EQ(r.x, c.r.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.y, c.r.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.w, c.r.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.h, c.r.h) << c.outW << "x" << c.outH;
  }
}

TEST(WindowGeometry, ScaledWindowPixelsMapToScreenPixels) {
  const detail::PictureRect r = detail::FitPicture(1280, 960);
  for (auto [x, y] : {std::pair{0, 0}, {123, 234}, {639, 479}, {320, 1}}) {
    // At 2x each screen pixel covers a 2x2 block, and all four window pixels must map back to it.
    for (int dx : {0, 1})
      for (int dy : {0, 1}) {
        int sx, sy;
        EXPECT_TRUE(detail::WindowToScreen(r, 1280, 960, 1280, 960, 2 * x + dx, 2 * y + dy, sx, sy));
        EXPECT_EQ(sx, x);
        EXPECT_EQ(sy, y);
      }
    int wx, wy, sx, sy;
    // Only the round trip is checked, so ScreenToWindow may pick any point of the block.
    detail::ScreenToWindow(r, 1280, 960, 1280, 960, x, y, wx, wy);
    detail::WindowToScreen(r, 1280, 960, 1280, 960, wx, wy, sx, sy);
    EXPECT_EQ(sx, x);
    EXPECT_EQ(sy, y);
  }
}

TEST(WindowGeometry, HighDensityAndLetterbox) {
  int sx, sy;
  // A 640x480-point window on a 2x display draws 1280x960 pixels.
  const detail::PictureRect hi = detail::FitPicture(1280, 960);
  // Point (100, 200) is output pixel (200, 400), which the 2x picture halves back to (100, 200).
  EXPECT_TRUE(detail::WindowToScreen(hi, 640, 480, 1280, 960, 100, 200, sx, sy));
  EXPECT_EQ(sx, 100);
  EXPECT_EQ(sy, 200);
  // Bars left and right: a point on a bar is outside, at the nearest edge pixel.
  const detail::PictureRect wide = detail::FitPicture(1920, 1080);
  // The picture spans columns 320 to 1599 and rows 60 to 1019. Even when the result is false the
  // coordinates are filled in, each axis clamped on its own: column 10 gives 0 while row 500 still
  // maps to 220.
  EXPECT_FALSE(detail::WindowToScreen(wide, 1920, 1080, 1920, 1080, 10, 500, sx, sy));
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, (500 - 60) / 2);
  EXPECT_FALSE(detail::WindowToScreen(wide, 1920, 1080, 1920, 1080, 1900, 1070, sx, sy));
  EXPECT_EQ(sx, 639);
  EXPECT_EQ(sy, 479);
  // The picture's top left corner belongs to it.
  EXPECT_TRUE(detail::WindowToScreen(wide, 1920, 1080, 1920, 1080, 320, 60, sx, sy));
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
}

}  // namespace
