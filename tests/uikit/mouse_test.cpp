// The mouse calls against the headless machine's driver, and the click wait.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bgi/crt.h"
#include "bgi/dos.h"
#include "machine/machine_state.h"
#include "machine/platform.h"
#include "uikit/mouse.h"

namespace {

using namespace machine;
using namespace bgi;
using namespace uikit;

// With noMouse the machine runs without a mouse driver. The body's result is replaced by 0, so
// callers that compare with 0 check for a normal end of the run.
int RunScript(const std::string& script, const std::function<void()>& body, bool noMouse = false) {
  RunOptions options;
  options.headless = true;
  options.noMouse = noMouse;
  options.script = script;
  return RunProgram(options, [&] {
    body();
    return 0;
  });
}

// Lets the machine take script steps until `done` holds.
void Until(const std::function<bool()>& done) {
  while (!done()) Delay(1);
}

TEST(Mouse, ResetAndInitSeeTheDriver) {
  bool reset = false, init = false;
  RunScript("", [&] {
    reset = MouseReset();
    init = MouseInit();
  });
  EXPECT_TRUE(reset);
  EXPECT_TRUE(init);
  // Both variables are true after the first run, so the false values below must have been written
  // by the calls in this one.
  RunScript(
      "",
      [&] {
        reset = MouseReset();
        init = MouseInit();
      },
      /*noMouse=*/true);
  EXPECT_FALSE(reset);
  EXPECT_FALSE(init);
}

TEST(Mouse, PositionAndButtons) {
  struct Seen {
    int x, y;
    bool left, right, middle;
  } seen[3] = {};
  // Each button is held for a while and released before the next goes down, so a snapshot should
  // show one button. The move comes first, so all three snapshots share one position.
  const std::string script =
      "move 100 200\ndown left\nwait 5\nup left\ndown middle\nwait 5\nup middle\ndown right\nwait 5\n";
  EXPECT_EQ(RunScript(script,
                      [&] {
                        MouseInit();
                        // The order is that of the script (left, middle, right), not that of the
                        // fields in Seen. Waiting for the buttons in another order could miss a
                        // press that is already over.
                        const std::function<bool()> pressed[] = {MouseLeft, MouseMiddle, MouseRight};
                        for (int i = 0; i < 3; ++i) {
                          Until(pressed[i]);
                          GetMouseState(seen[i].x, seen[i].y, seen[i].left, seen[i].right, seen[i].middle);
                        }
                      }),
            0);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 200);
  }
  EXPECT_TRUE(seen[0].left && !seen[0].right && !seen[0].middle);
  EXPECT_TRUE(!seen[1].left && !seen[1].right && seen[1].middle);
  EXPECT_TRUE(!seen[2].left && seen[2].right && !seen[2].middle);
}

// GetMouseClicks sets a flag for a button it finds pressed and leaves the others as they were, so
// the caller has to clear its flags before looking for a new click.
TEST(Mouse, ClicksLatchUntilCleared) {
  bool left = false, right = false, middle = false;
  bool afterRelease = true, stateAfterRelease = true;
  int x = 0, y = 0;
  EXPECT_EQ(RunScript("move 7 9\ndown left\nwait 5\nup left\nwait 5\n",
                      [&] {
                        MouseInit();
                        Until([&] {
                          GetMouseClicks(x, y, left, right, middle);
                          return left;
                        });
                        // The button must be up before the next call; otherwise a flag set there
                        // could come from the press itself and not from the earlier one being
                        // kept.
                        Until([] { return !MouseLeft(); });
                        GetMouseClicks(x, y, left, right, middle);
                        afterRelease = left;  // still set: a click only sets flags
                        bool l, r, m;
                        GetMouseState(x, y, l, r, m);
                        stateAfterRelease = l;
                        // Cleared by hand. No press follows in the script, so the next call has to
                        // leave the flag false.
                        left = false;
                        GetMouseClicks(x, y, left, right, middle);
                      }),
            0);
  EXPECT_TRUE(afterRelease);
  EXPECT_FALSE(stateAfterRelease);
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
  EXPECT_FALSE(middle);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
}

TEST(Mouse, MovedCountersClearOnRead) {
  bool first = false, second = true;
  EXPECT_EQ(RunScript("wait 2\nmove 300 300\nwait 5\n",
                      [&] {
                        MouseInit();
                        // Drops whatever movement was counted so far, so that the next answer is
                        // about the scripted move alone.
                        MouseMoved();
                        // Waiting on the position does not use up the movement count, which the
                        // next line still has to find.
                        Until([] { return MouseX() == 300; });
                        first = MouseMoved();
                        // Nothing moved between the two calls, so the first read must have cleared
                        // the counters.
                        second = MouseMoved();
                      }),
            0);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

// The window takes low and high x, then low and high y: a move to (600, 400) ends at (200, 150).
// Locking axis 1 holds x and axis 0 holds y, while the other coordinate still follows the move.
// Axis 2 locks nothing.
TEST(Mouse, SetPositionWindowAndLockedAxes) {
  struct Row {
    const char* name;
    std::function<void()> setup;
    int moveX, moveY;
    int wantX, wantY;
  } rows[] = {
      {"window low", [] { SetMouseWindow(100, 200, 50, 150); }, 10, 10, 100, 50},
      {"window high", [] { SetMouseWindow(100, 200, 50, 150); }, 600, 400, 200, 150},
      {"lock column", [] { LockMouseAxis(1, 300); }, 10, 20, 300, 20},
      {"lock row", [] { LockMouseAxis(0, 77); }, 10, 20, 10, 77},
      {"other axis", [] { LockMouseAxis(2, 77); }, 10, 20, 10, 20},
  };
  for (const Row& row : rows) {
    int x = -1, y = -1, warpedX = -1, warpedY = -1;
    // The opening wait leaves time to warp the pointer, read it back and apply the row's limit
    // before the move arrives.
    const std::string script = "wait 3\nmove " + std::to_string(row.moveX) + " " + std::to_string(row.moveY) +
                               "\nwait 5\n";
    EXPECT_EQ(RunScript(script,
                        [&] {
                          MouseInit();
                          SetMousePos(5, 6);
                          // Read before the row's setup, since a window or a lock could shift the
                          // pointer away from (5, 6).
                          warpedX = MouseX();
                          warpedY = MouseY();
                          row.setup();
                          // Gives the script time to pass its wait and make the move before the
                          // position is read.
                          Delay(20);
                          x = MouseX();
                          y = MouseY();
                        }),
              0)
        << row.name;
    EXPECT_EQ(warpedX, 5) << row.name;
    EXPECT_EQ(warpedY, 6) << row.name;
    EXPECT_EQ(x, row.wantX) << row.name;
    EXPECT_EQ(y, row.wantY) << row.name;
  }
}

TEST(ClickWait, ReturnsAfterTheRelease) {
  ClickResult c;
  bool downAfter = true;
  EXPECT_EQ(RunScript("click 30 40\n",
                      [&] {
                        MouseInit();
                        MouseHide();
                        c = WaitClick(150);
                        // Read right after the return: the button is already up, because WaitClick
                        // waits for the release unless told otherwise.
                        downAfter = MouseLeft();
                      }),
            0);
  EXPECT_TRUE(c.left);
  EXPECT_FALSE(c.right);
  EXPECT_FALSE(c.key);
  EXPECT_EQ(c.x, 30);
  EXPECT_EQ(c.y, 40);
  EXPECT_FALSE(downAfter);
}

// A key ends the wait only when keysToo is set, and it stays in the buffer, so the caller has to
// read it or the next read will find it.
TEST(ClickWait, KeyEndsItAndStaysUnread) {
  ClickResult c;
  bool waiting = false;
  EXPECT_EQ(RunScript("key a\n",
                      [&] {
                        MouseInit();
                        c = WaitClick(100, /*keysToo=*/true);
                        waiting = KeyPressed();
                        if (waiting) ReadKey();
                      }),
            0);
  EXPECT_TRUE(c.key);
  EXPECT_FALSE(c.left);
  EXPECT_TRUE(waiting);
}

// Keys struck while the program was busy (in the buffer before the wait)
// do not end the wait: a click does. A key that ends a wait is no click
// where the pointer rests: the position is kNowhere.
TEST(ClickWait, DropsTheKeysStruckBeforeIt) {
  ClickResult c;
  bool keyLeft = true;
  EXPECT_EQ(RunScript("click 30 40\n",
                      [&] {
                        MouseInit();
                        // The keys go straight into the buffer before the wait starts. The second
                        // pair has no character, only a scan code, so both kinds of key are
                        // covered.
                        detail::PushKey({27, 0});
                        detail::PushKey({0, 72});
                        detail::PushKey({'x', 0});
                        c = WaitClick(100, /*keysToo=*/true);
                        // The old keys were removed, not just passed over, so none is left for a
                        // later read.
                        keyLeft = KeyPressed();
                      }),
            0);
  EXPECT_TRUE(c.left);
  EXPECT_FALSE(c.key);
  EXPECT_EQ(c.x, 30);
  EXPECT_FALSE(keyLeft);
}

TEST(ClickWait, AKeyIsNoClickWhereThePointerRests) {
  ClickResult c;
  EXPECT_EQ(RunScript("move 30 40\nkey a\n",
                      [&] {
                        MouseInit();
                        c = WaitClick(100, /*keysToo=*/true);
                        // WaitClick leaves the key in the buffer; this takes it out.
                        ReadKey();
                      }),
            0);
  EXPECT_TRUE(c.key);
  EXPECT_EQ(c.x, kNowhere);
  EXPECT_EQ(c.y, kNowhere);
}

TEST(ClickWait, RightButtonWithoutReleaseWait) {
  ClickResult c;
  // The script does not release the button, so the wait has to end while it is still down.
  EXPECT_EQ(RunScript("down right\nwait 500\n",
                      [&] {
                        MouseInit();
                        c = WaitClick(50, false, false);
                      }),
            0);
  EXPECT_TRUE(c.right);
  EXPECT_FALSE(c.left);
}

TEST(ClickWait, KeepsTheMiddleButtonOfTheLastPoll) {
  ClickResult c;
  // The middle button goes down only after the left one and outlasts it, so a result kept from the
  // first poll of the click would miss it.
  EXPECT_EQ(RunScript("down left\nwait 100\ndown middle\nwait 100\nup left\nwait 100\n"
                      "up middle\n",
                      [&] {
                        MouseInit();
                        c = WaitClick(50);
                      }),
            0);
  EXPECT_TRUE(c.left);
  EXPECT_TRUE(c.middle);  // down when the left button came up
}

// SignedWord reads 16 bits as two's complement: 0xFFFF is 65535 - 65536 = -1, while values below
// 0x8000 stay as they are. ToWord keeps the low 16 bits, so 70000 becomes 4464.
TEST(Registers, WordsReadSignedAndWrittenLow16) {
  EXPECT_EQ(SignedWord(0xFFFF), -1);
  EXPECT_EQ(SignedWord(0x8000), -32768);
  EXPECT_EQ(SignedWord(639), 639);
  EXPECT_EQ(ToWord(-1), 0xFFFF);
  EXPECT_EQ(ToWord(70000), 70000 - 65536);
}

}  // namespace
