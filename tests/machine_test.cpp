// The machine under the graphics: program lifetime, exit statuses, the
// virtual clock, the speaker log and the interrupt services.

#include <gtest/gtest.h>

#include "support/session.h"
#include "uikit/crt.h"
#include "uikit/dos.h"
#include "uikit/machine.h"
#include "uikit/machine_state.h"
#include "uikit/platform.h"

using namespace uikit;
using trazas::test::RunScript;

namespace {

// Each call starts from a new Registers value, so nothing carries over from one mouse call to the
// next except what the driver itself keeps. The result is the register set as interrupt 33h left
// it.
Registers Mouse(int ax, int cx = 0, int dx = 0) {
  Registers r;
  r.ax = static_cast<std::uint16_t>(ax);
  r.cx = static_cast<std::uint16_t>(cx);
  r.dx = static_cast<std::uint16_t>(dx);
  Intr(0x33, r);
  return r;
}

class MachineTest : public ::testing::Test {
 protected:
  // Several tests call the driver or push keys directly, outside RunScript, so they work on one
  // shared machine and need it reset to be independent of test order.
  void SetUp() override { detail::ResetMachine(); }
};

TEST_F(MachineTest, ExitStatusComesFromReturnHaltOrRunOut) {
  struct Case {
    const char* name;
    std::string script;
    std::function<int()> body;
    int status;
  };
  const std::vector<Case> cases = {
      {"return", "", [] { return 7; }, 7},
      {"halt", "", []() -> int { Halt(5); }, 5},
      {"readkey with the script ended", "key a", [] {
         // The first call takes the scripted a. The second has nothing left to wait for, so the
         // run ends with status 3 and the return is not reached.
         ReadKey();
         ReadKey();
         return 0;
       }, 3},
      {"polling after the script ended", "", [] {
         // No key ever comes and the loop has no exit of its own, so status 3 shows that the
         // machine ends the run from inside the poll.
         while (!KeyPressed()) {}
         return 0;
       }, 3},
      {"past the time limit", "", [] {
         for (;;) Delay(1000);
         return 0;
       }, 3},
      {"malformed script", "move 1\n", [] { return 0; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions o;
    // The limit is 300000 ms of virtual time, which the endless loop of Delay(1000) reaches after
    // about 300 rounds.
    o.timeLimitMs = 5 * 60 * 1000;
    EXPECT_EQ(RunScript(c.script, c.body, o).status, c.status);
  }
}

TEST_F(MachineTest, MalformedScriptStopsBeforeTheBodyRunsAndNamesTheLine) {
  bool ran = false;
  RunOptions o;
  o.scriptName = "demo.script";
  auto r = RunScript("wait 10\n# fine\nclick 700 10\n", [&] { ran = true; return 0; }, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(ran);
  EXPECT_NE(r.log.stderrText.find("demo.script:3:"), std::string::npos) << r.log.stderrText;
}

TEST_F(MachineTest, DelayAdvancesTheVirtualClockAndPollsOneMillisecond) {
  auto r = RunScript("", [] {
    Delay(250);
    KeyPressed();
    KeyPressed();
    return 0;
  });
  EXPECT_EQ(r.status, 0);
  // 250 ms from Delay plus 1 ms for each of the two polls.
  EXPECT_EQ(r.log.clockMs, 252);
}

TEST_F(MachineTest, TonesAreLoggedWithStartAndLength) {
  auto r = RunScript("", [] {
    Sound(440);
    Delay(100);
    Sound(440);  // same pitch: the tone goes on
    Delay(50);
    Sound(880);
    Delay(20);
    NoSound();
    Delay(10);
    NoSound();
    return 0;
  });
  // The two calls at 440 merge into one tone of 100 + 50 ms, and the second NoSound finds the
  // speaker silent and adds no entry.
  ASSERT_EQ(r.log.tones.size(), 2u);
  EXPECT_EQ(r.log.tones[0].frequency, 440);
  EXPECT_EQ(r.log.tones[0].startMs, 0);
  EXPECT_EQ(r.log.tones[0].lengthMs, 150);
  EXPECT_EQ(r.log.tones[1].frequency, 880);
  EXPECT_EQ(r.log.tones[1].startMs, 150);
  EXPECT_EQ(r.log.tones[1].lengthMs, 20);
}

TEST_F(MachineTest, BellIsWrittenAndBeeps) {
  auto r = RunScript("", [] {
    Write("a\ab");
    WriteLine("c");
    return 0;
  });
  EXPECT_EQ(r.log.stdoutText, "a\abc\n");
  ASSERT_EQ(r.log.tones.size(), 1u);
  EXPECT_GT(r.log.tones[0].lengthMs, 0);
}

TEST_F(MachineTest, ATonePlayingAtTheEndIsClosed) {
  auto r = RunScript("", [] {
    Sound(300);
    Delay(40);
    return 0;
  });
  ASSERT_EQ(r.log.tones.size(), 1u);
  EXPECT_EQ(r.log.tones[0].lengthMs, 40);
}

TEST_F(MachineTest, ExtendedKeysArriveAsZeroThenScanCode) {
  std::vector<int> got;
  auto r = RunScript("key F10\nkey a\nkey CSUP\n", [&] {
    // Three strokes give five reads, since F10 and CSUP take two each. A sixth read would run past
    // the script and end with status 3.
    for (int i = 0; i < 5; ++i) got.push_back(ReadKey());
    return 0;
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(got, (std::vector<int>{0, 68, 'a', 0, 72}));
}

TEST_F(MachineTest, TypeAheadBufferHoldsFifteenStrokes) {
  // Of the twenty strokes a to t, the first fifteen, a to o, are kept; those pushed onto a full
  // buffer are dropped.
  for (int i = 0; i < 20; ++i) detail::PushKey({static_cast<std::uint8_t>('a' + i), 0});
  int n = 0;
  while (KeyPressed()) {
    EXPECT_EQ(ReadKey(), 'a' + n);
    ++n;
  }
  EXPECT_EQ(n, 15);
}

TEST_F(MachineTest, WithoutADisplayOpenDisplayFails) {
  RunOptions o;
  o.noDisplay = true;
  // Starts as true so that the false expected below can only come from OpenDisplay.
  bool opened = true;
  RunScript("", [&] { opened = detail::CurrentBackend().OpenDisplay(); return 0; }, o);
  EXPECT_FALSE(opened);
  RunScript("", [&] { opened = detail::CurrentBackend().OpenDisplay(); return 0; });
  EXPECT_TRUE(opened);
}

// ---- mouse driver ----------------------------------------------------------------

TEST_F(MachineTest, MouseResetAnswersOnlyWhenInstalled) {
  EXPECT_EQ(Mouse(0).ax, 0xFFFF);
  RunOptions o;
  o.noMouse = true;
  // Neither answer of the driver, so the 0 expected below proves that the body ran.
  int ax = -1;
  RunScript("", [&] { ax = Mouse(0).ax; return 0; }, o);
  EXPECT_EQ(ax, 0);
}

TEST_F(MachineTest, ShowHideCounter) {
  Mouse(0);
  const auto shown = [] { return detail::Machine().mouse.Shown(); };
  EXPECT_FALSE(shown());
  Mouse(1);
  EXPECT_TRUE(shown());
  Mouse(1);  // a second show does not need a second hide
  Mouse(2);
  EXPECT_FALSE(shown());
  // Hiding a hidden pointer still counts: taking shown as 0, the count goes from -1 to -2, and the
  // first show only brings it back to -1.
  Mouse(2);
  Mouse(1);
  EXPECT_FALSE(shown());  // two hides need two shows
  Mouse(1);
  EXPECT_TRUE(shown());
}

TEST_F(MachineTest, PositionConfinementAndMotionCounters) {
  Mouse(0);
  detail::MoveDevice(100, 50);
  Registers r = Mouse(3);
  EXPECT_EQ(r.cx, 100);
  EXPECT_EQ(r.dx, 50);
  r = Mouse(11);
  EXPECT_NE(r.cx | r.dx, 0);
  r = Mouse(11);
  EXPECT_EQ(r.cx | r.dx, 0);  // cleared on read

  // The range becomes 150 to 200, and the pointer at x 100 is pulled to 150 at once, without
  // waiting for the next move.
  Mouse(7, 200, 150);  // min and max given the wrong way round
  Mouse(8, 100, 300);
  r = Mouse(3);
  EXPECT_EQ(r.cx, 150);
  EXPECT_EQ(r.dx, 100);
  detail::MoveDevice(600, 400);
  r = Mouse(3);
  EXPECT_EQ(r.cx, 200);
  EXPECT_EQ(r.dx, 300);

  Mouse(4, 10, 10);  // SetMousePos is confined too, and is not motion
  // Empties the counters filled by MoveDevice, so the later read can only show motion caused by
  // function 4.
  Mouse(11);
  Mouse(4, 170, 120);
  r = Mouse(3);
  EXPECT_EQ(r.cx, 170);
  EXPECT_EQ(r.dx, 120);
  r = Mouse(11);
  EXPECT_EQ(r.cx | r.dx, 0);

  Mouse(7, 321, 321);  // one column: the pointer keeps it
  // MoveDevice takes a position, not a step. The vertical range of 100 to 300 still holds, so y
  // 200 passes unchanged.
  detail::MoveDevice(5, 200);
  r = Mouse(3);
  EXPECT_EQ(r.cx, 321);
  EXPECT_EQ(r.dx, 200);
}

TEST_F(MachineTest, ButtonsAreBitsOfBx) {
  Mouse(0);
  // The first argument is a bit mask, not a button number: 1 and 4 together read as 5.
  detail::SetButton(1, true);
  detail::SetButton(4, true);
  EXPECT_EQ(Mouse(3).bx, 5);
  detail::SetButton(1, false);
  EXPECT_EQ(Mouse(3).bx, 4);
}

// ---- BIOS ---------------------------------------------------------------------

TEST_F(MachineTest, VideoBiosSetsSixteenRegistersAndBorder) {
  std::uint8_t regs[17];
  for (int i = 0; i < 17; ++i) regs[i] = static_cast<std::uint8_t>(63 - i);
  Registers r;
  // Function 10h, subfunction 02h, reads 17 bytes at ES:DX: sixteen palette registers, then the
  // border.
  r.ax = 0x1002;
  r.esdx = regs;
  const auto before = Video().generation;
  Intr(0x10, r);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Video().attribute[i], 63 - i);
  EXPECT_EQ(Video().border, 63 - 16);
  EXPECT_NE(Video().generation, before);
}

TEST_F(MachineTest, ShiftFlagsFollowTheScript) {
  std::vector<int> flags;
  auto shiftFlags = [] {
    Registers r;
    r.set_ah(2);
    Intr(0x16, r);
    return static_cast<int>(r.al());
  };
  // Left shift is bit 1 and right shift bit 0, so the samples read none, left (2), both (3) and
  // right alone (1).
  RunScript("shift left on\nwait 5\nshift right on\nwait 5\nshift left off\nwait 5\n", [&] {
    for (int i = 0; i < 4; ++i) {
      flags.push_back(shiftFlags());
      Delay(6);
    }
    return 0;
  });
  EXPECT_EQ(flags, (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(MachineTest, ResetMachineStartsFromPowerOn) {
  Video().pixels[5] = 9;
  Video().attribute[3] = 40;
  detail::PushKey({'x', 0});
  // Leaves a tone sounding, which the reset must discard rather than close into the log.
  Sound(100);
  detail::ResetMachine();
  EXPECT_EQ(Video().pixels[5], 0);
  EXPECT_EQ(Video().attribute[6], 20);
  EXPECT_FALSE(KeyPressed());
  EXPECT_TRUE(LastSession().tones.empty());
}

}  // namespace
