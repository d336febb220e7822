// Input scripts: the parser's answers line by line, and how the engine plays
// the steps against a program.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "support/session.h"
#include "bgi/crt.h"
#include "bgi/dos.h"
#include "machine/codepage.h"
#include "machine/machine.h"
#include "machine/script.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"

using namespace machine;
using namespace bgi;
using namespace uikit;
using detail::KeyStroke;
using detail::ParseScript;
using detail::ScriptStep;
using detail::StepKind;
using trazas::test::Session;

namespace {

std::vector<ScriptStep> Parse(std::string_view text, std::size_t callbacks = 0) {
  std::vector<ScriptStep> steps;
  auto err = ParseScript(text, callbacks, steps);
  EXPECT_FALSE(err) << text << ": line " << err->line << ": " << err->message;
  return steps;
}

TEST(ScriptParse, EachStepWithItsArguments) {
  const auto s = Parse(
      "  # a comment\n"
      "\n"
      "move 0 479   # to the corner\n"
      "down\n"
      "up right\n"
      "click 639 0 middle\n"
      "key ENT\n"
      "key esc\n"
      "key q\n"
      "key #\n"
      "key ñ\n"
      "type Hola # ¿qué?\r\n"
      "shift right on\n"
      "wait 1500\n"
      "shot out/a.png\n"
      "call 1\n",
      2);
  ASSERT_EQ(s.size(), 14u);
  EXPECT_EQ(s[0].kind, StepKind::Move);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[0].x, 0);
  EXPECT_EQ(s[0].y, 479);
  EXPECT_EQ(s[1].kind, StepKind::Down);
  EXPECT_EQ(s[1].button, 1);
  EXPECT_EQ(s[2].kind, StepKind::Up);
  EXPECT_EQ(s[2].button, 2);
  EXPECT_EQ(s[3].kind, StepKind::Click);
  EXPECT_EQ(s[3].button, 4);
  EXPECT_EQ(s[3].x, 639);
  EXPECT_EQ(s[4].keys[0].ch, 13);
  EXPECT_EQ(s[5].keys[0].ch, 27);
  EXPECT_EQ(s[6].keys[0].ch, 'q');
  EXPECT_EQ(s[7].keys[0].ch, '#');
  EXPECT_EQ(s[8].keys[0].ch, 164);
  ASSERT_EQ(s[9].kind, StepKind::Type);
  std::string typed;
  for (const KeyStroke& k : s[9].keys) typed += static_cast<char>(k.ch);
  EXPECT_EQ(typed, Cp("Hola # ¿qué?"));
  EXPECT_EQ(s[10].shiftBit, detail::kRightShift);
  EXPECT_TRUE(s[10].on);
  EXPECT_EQ(s[11].ms, 1500);
  EXPECT_EQ(s[12].file, "out/a.png");
  EXPECT_EQ(s[13].kind, StepKind::Call);
  EXPECT_EQ(s[13].callback, 1u);
}

TEST(ScriptParse, AByteOrderMarkAndWindowsLineEndsAreNoPartOfTheSteps) {
  const auto s = Parse("\xEF\xBB\xBFmove 1 2\r\nkey ESC\r\n");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].kind, StepKind::Move);
  EXPECT_EQ(s[1].keys[0].ch, 27);
}

TEST(ScriptParse, KeyNames) {
  struct Case {
    const char* name;
    int ch, scan;
  };
  const Case cases[] = {
      {"TAB", 9, 0},    {"BSP", 8, 0},    {"SPC", 32, 0},   {"F01", 0, 59},   {"F10", 0, 68},
      {"SF01", 0, 84},  {"CF10", 0, 103}, {"AF10", 0, 113}, {"AQ", 0, 16},    {"AP", 0, 25},
      {"AA", 0, 30},    {"AL", 0, 38},    {"AZ", 0, 44},    {"AM", 0, 50},    {"A-1", 0, 120},
      {"A-9", 0, 128},  {"A-0", 0, 129},  {"STAB", 0, 15},  {"HOME", 0, 71},  {"CSUP", 0, 72},
      {"PGUP", 0, 73},  {"CSLF", 0, 75},  {"CSRG", 0, 77},  {"END", 0, 79},   {"CSDN", 0, 80},
      {"PGDN", 0, 81},  {"INS", 0, 82},   {"DEL", 0, 83},   {"PSCR", 0, 114}, {"CCSL", 0, 115},
      {"CCSR", 0, 116}, {"CEND", 0, 117}, {"CPGD", 0, 118}, {"CHOM", 0, 119}, {"CPGU", 0, 132},
      {"F11", 0, 133},  {"F12", 0, 134},  {"A", 'A', 0},    {"¡", 173, 0},    {"¿", 168, 0},
  };
  for (const Case& c : cases) {
    auto k = detail::KeyStrokeByName(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(k->ch, c.ch) << c.name;
    EXPECT_EQ(k->scan, c.scan) << c.name;
  }
  for (const char* bad : {"", "F00", "F13", "SF11", "A-", "ENTER", "€", "xyz"})
    EXPECT_FALSE(detail::KeyStrokeByName(bad)) << bad;
}

// Every name the program can get from ReadKeyName stands for that key in a script.
TEST(ScriptParse, EveryNameReadKeyNameGivesIsAKeyName) {
  int named = 0;
  for (int scan = 1; scan < 256; ++scan) {
    const std::string name = uikit::ExtKeyName(static_cast<unsigned char>(scan));
    if (name == "ERR.") continue;
    ++named;
    auto k = detail::KeyStrokeByName(name);
    ASSERT_TRUE(k) << name;
    EXPECT_EQ(k->ch, 0) << name;
    EXPECT_EQ(k->scan, scan) << name;
  }
  EXPECT_GE(named, 26 + 40 + 10 + 18);  // Alt letters, F keys, Alt digits, the rest
  for (int ch : {8, 9, 13, 27, int{'a'}, int{'Z'}, int{'5'}}) {
    auto k = detail::KeyStrokeByName(uikit::CharKeyName(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(k) << ch;
    EXPECT_EQ(k->ch, ch);
    EXPECT_EQ(k->scan, 0);
  }
}

TEST(ScriptParse, MalformedLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"jump 1 2\n", 1, "unknown step"},    {"wait 5\nmove 1\n", 2, "usage: move X Y"},
      {"move 640 0\n", 1, "0 to 639"},      {"move 0 -1\n", 1, "0 to 479"},
      {"move 1 2 3\n", 1, "usage"},         {"click 10 10 centre\n", 1, "unknown button"},
      {"down left right\n", 1, "usage"},    {"\n\n   key ENTER\n", 3, "unknown key name"},
      {"key\n", 1, "usage: key NAME"},      {"type\n", 1, "type needs the text"},
      {"type 5 €\n", 1, "code page 850"},   {"shift up on\n", 1, "left or right"},
      {"shift left yes\n", 1, "on or off"}, {"wait soon\n", 1, "milliseconds"},
      {"wait 1.5\n", 1, "milliseconds"},    {"shot\n", 1, "usage: shot"},
      {"call 0\n", 1, "no callback 0"},     {"Move 1 2\n", 1, "unknown step"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptStep> steps;
    auto err = ParseScript(c.text, 0, steps);
    ASSERT_TRUE(err) << c.text;
    EXPECT_EQ(err->line, c.line) << c.text;
    EXPECT_NE(err->message.find(c.says), std::string::npos) << c.text << " -> " << err->message;
    EXPECT_TRUE(steps.empty());
  }
}

// Whatever a script file holds, the message quotes the offending word as one
// short readable line.
TEST(ScriptParse, MessagesQuoteTheWordCutAndEscaped) {
  struct Case {
    std::string_view text;
    const char* message;
  };
  const std::string longWord(200, 'z');
  const std::string longLine = "jump" + longWord + "\n";
  const Case cases[] = {
      {"jump\x1b[2J\n", "unknown step \"jump\\x1B[2J\""},
      {"key \xff\xfe\n", "unknown key name \"\\xFF\\xFE\""},
      {"key \x01x\n", "unknown key name \"\\x01x\""},
      {"key año\n", "unknown key name \"año\""},
      {"move \x7f 0\n", "x must be a whole number from 0 to 639, not \"\\x7F\""},
      {"type \x80\n", "the character \"\\x80\" cannot be typed (not in code page 850)"},
      {longLine, nullptr},
      {std::string_view("shot a\0b.png\n", 13), "the file name \"a\\x00b.png\" holds a NUL byte"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptStep> steps;
    auto err = ParseScript(c.text, 0, steps);
    ASSERT_TRUE(err) << c.text;
    if (c.message) {
      EXPECT_EQ(err->message, c.message);
    } else {
      EXPECT_EQ(err->message, "unknown step \"jump" + std::string(56, 'z') + "...\"");
    }
    EXPECT_TRUE(steps.empty());
  }
}

// ---- the engine ----------------------------------------------------------------

TEST(ScriptEngine, KeyStepsWaitUntilTheKeyIsRead) {
  Session s;
  std::vector<std::int64_t> seen;
  s.Step("key a\nkey b").Call([&] { seen.push_back(LastSession().clockMs); });
  const int rc = s.Run([&] {
    bgi::Delay(500);  // the first key comes when the program looks at the keyboard
    EXPECT_EQ(bgi::ReadKey(), 'a');
    EXPECT_FALSE(bgi::KeyPressed());  // b goes in at the poll after a was taken
    EXPECT_TRUE(bgi::KeyPressed());
    EXPECT_EQ(bgi::ReadKey(), 'b');
    while (seen.empty()) bgi::KeyPressed();
    return 0;
  });
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_GT(seen[0], 500);
}

// A script strikes a key while the program looks at the keyboard, never
// while it is busy, so a busy program's next screen, which drops the keys
// struck meanwhile, never drops a key of the script; keys dropped unread
// count as taken, and the script goes on.
TEST(ScriptEngine, KeysAreStruckWhileTheProgramLooksAtTheKeyboard) {
  Session s;
  s.Step("key a\nkey b\nkey c");
  bool waitedThroughTheDelay = false;
  std::string got;
  const int rc = s.Run([&] {
    bgi::Delay(1000);
    waitedThroughTheDelay = detail::Machine().keys.empty();
    while (!bgi::KeyPressed()) {
    }
    bgi::FlushKeys();  // a: dropped unread
    got += static_cast<char>(bgi::ReadKey());
    got += static_cast<char>(bgi::ReadKey());
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(waitedThroughTheDelay);
  EXPECT_EQ(got, "bc");
}

TEST(ScriptEngine, TypeFeedsOneCharacterAtATime) {
  Session s;
  s.Step("type Sí, ñu");
  std::string got;
  std::size_t mostWaiting = 0;
  const int rc = s.Run([&] {
    while (got.size() < 6) {
      if (bgi::KeyPressed()) {
        mostWaiting = std::max(mostWaiting, detail::Machine().keys.size());
        got += static_cast<char>(bgi::ReadKey());
      }
    }
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(got, Cp("Sí, ñu"));
  EXPECT_EQ(mostWaiting, 1u);
}

TEST(ScriptEngine, ClickIsSeenAtItsPositionByTheClickWait) {
  Session s;
  s.Step("move 10 10\nclick 200 150\nclick 300 160 right");
  std::vector<std::string> got;
  const int rc = s.Run([&] {
    uikit::MouseInit();
    for (int n = 0; n < 2; ++n) {
      int x, y;
      bool l = false, r = false, m = false;
      bgi::Delay(100);
      do uikit::GetMouseState(x, y, l, r, m);
      while (!l && !r);
      got.push_back(std::to_string(x) + "," + std::to_string(y) + (l ? " left" : " right"));
      bool down = true;
      while (down) {
        int ix, iy;
        bool il, ir, im;
        uikit::GetMouseState(ix, iy, il, ir, im);
        down = il || ir;
      }
    }
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(got, (std::vector<std::string>{"200,150 left", "300,160 right"}));
}

TEST(ScriptEngine, ClickHoldsTheButtonUntilTheProgramReadsIt) {
  Session s;
  s.Step("click 5 5");
  const int rc = s.Run([&] {
    bgi::Delay(3000);  // nobody looks: the button stays down
    EXPECT_TRUE(uikit::MouseLeft());
    bgi::Delay(5);
    Delay(20);
    EXPECT_FALSE(uikit::MouseLeft());
    return 0;
  });
  EXPECT_EQ(rc, 0);
}

TEST(ScriptEngine, DownAndUpMakeADrag) {
  Session s;
  s.Step("move 100 100\ndown\nmove 150 120\nup");
  std::vector<std::string> trace;
  const int rc = s.Run([&] {
    uikit::MouseInit();
    std::string last;
    for (int i = 0; i < 200; ++i) {
      int x, y;
      bool l = false, r = false, m = false;
      uikit::GetMouseClicks(x, y, l, r, m);  // one driver call: position and buttons together
      const std::string now = std::to_string(x) + "," + std::to_string(y) + (l ? "D" : "U");
      if (now != last) trace.push_back(last = now);
    }
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"100,100U", "100,100D", "150,120D", "150,120U"}));
}

// A program reads the pointer with five driver calls (GetMouseState), one poll
// each, and takes the position of the read that saw a button go down or up as
// the place of the click. That position is always the one the script pressed
// or released the button at: a move that follows a release waits as a press
// that follows a move does, so the x of one click never comes with the y of
// the next.
TEST(ScriptEngine, AButtonChangeIsReadWithThePositionItHappenedAt) {
  Session s;
  s.Step(
      "click 300 100\nclick 100 335\nclick 500 20 right\nclick 40 400\nclick 41 401 middle\n"
      "wait 20\ndown\nmove 600 450\nup\nmove 7 8\ndown right\nwait 20\nup right\nclick 620 10\n"
      "move 3 470");
  const std::vector<std::string> expected{
      "300,100 L", "300,100 -", "100,335 L", "100,335 -", "500,20 R", "500,20 -", "40,400 L", "40,400 -",
      "41,401 M",  "41,401 -",  "41,401 L",  "600,450 -", "7,8 R",    "7,8 -",    "620,10 L", "620,10 -"};
  // Every phase of the five calls against the script's steps: the reads
  // start 0 to 4 polls late.
  for (int late = 0; late < 5; ++late) {
    std::vector<std::string> changes;
    const int rc = s.Run([&] {
      uikit::MouseInit();
      for (int i = 0; i < late; ++i) uikit::MouseX();
      std::string last = "-";
      for (int i = 0; i < 1000; ++i) {
        int x, y;
        bool l, r, m;
        uikit::GetMouseState(x, y, l, r, m);
        const std::string held = l ? "L" : r ? "R" : m ? "M" : "-";
        if (held != last) changes.push_back(std::to_string(x) + "," + std::to_string(y) + " " + held);
        last = held;
      }
      return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(changes, expected) << late << " polls late";
  }
}

// A click wait that a key ends takes the position it read just before it
// looked at the keyboard. A key that follows a move arrives as a press that
// follows a move does, once the move has settled, so that position is the
// one the pointer was moved to.
TEST(ScriptEngine, AKeyIsReadWithThePositionThePointerWasMovedTo) {
  Session s;
  s.Step("move 300 100\nwait 50\nmove 100 335\nkey a\nmove 5 5\ntype bc\nmove 600 400\nkey ESC");
  for (int late = 0; late < 6; ++late) {
    std::vector<std::string> got;
    const int rc = s.Run([&] {
      uikit::MouseInit();
      for (int i = 0; i < late; ++i) uikit::MouseX();
      while (got.size() < 4) {
        int x, y;
        bool l, r, m;
        uikit::GetMouseState(x, y, l, r, m);
        if (bgi::KeyPressed())
          got.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(bgi::ReadKey()));
      }
      return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(got, (std::vector<std::string>{"100,335 97", "5,5 98", "5,5 99", "600,400 27"}))
        << late << " polls late";
  }
}

TEST(ScriptEngine, WaitLetsProgramTimePass) {
  Session s;
  std::int64_t at = -1;
  s.Step("wait 250").Call([&] { at = LastSession().clockMs; });
  s.Run([&] {
    bgi::Delay(1000);
    return 0;
  });
  EXPECT_GE(at, 250);
  EXPECT_LE(at, 252);
}

TEST(ScriptEngine, ShotWritesThePictureAsShown) {
  const std::string dir = TRAZAS_TEST_OUT_DIR;
  const std::string file = "script_shot.png";
  std::filesystem::remove(dir + "/" + file);
  Session s;
  s.Options().snapshotDir = dir;
  s.Step("shot " + file);
  s.Run([] {
    Video().pixels[0] = 4;
    bgi::Delay(10);
    return 0;
  });
  EXPECT_TRUE(std::filesystem::exists(dir + "/" + file));
}

TEST(ScriptEngine, AStepNotTakenUpStopsTheRunNamingItsLine) {
  Session s;
  s.Options().scriptName = "t.script";
  s.Step("wait 10\n\nkey ESC");
  const int rc = s.Run([] {
    for (;;) bgi::Delay(100);  // never reads a key
    return 0;
  });
  EXPECT_EQ(rc, 3);
  EXPECT_NE(s.Stderr().find("t.script:3:"), std::string::npos) << s.Stderr();
  EXPECT_NE(s.Stderr().find("key ESC"), std::string::npos) << s.Stderr();
  EXPECT_GE(s.Log().clockMs, 60000);
  EXPECT_LT(s.Log().clockMs, 61000);
}

// The monkey's way: steps the program does not take up are dropped, the run
// goes on, and the steps played are counted at the end.
TEST(ScriptEngine, StepsNotTakenUpAreDroppedWhenAsked) {
  Session s;
  s.Options().scriptName = "m.script";
  s.Options().dropUntakenSteps = true;
  // The program first reads only the mouse, then only keys.
  s.Step("key a\ntype bcd\nclick 10 20\nkey e\nclick 30 40\nkey f\nwait 10");
  std::vector<int> clicks;
  std::string keys;
  const int rc = s.Run([&] {
    MouseReset();
    int x = 0, y = 0;
    bool left = false, right = false, middle = false;
    while (clicks.empty()) {
      GetMouseState(x, y, left, right, middle);
      if (left) clicks.push_back(x * 1000 + y);
      bgi::Delay(1);
    }
    while (MouseLeft()) bgi::Delay(1);
    // A key of the script that came while only the mouse was read was dropped
    // with its step: the first one read here is the one after the click.
    keys += static_cast<char>(bgi::ReadKey());
    keys += static_cast<char>(bgi::ReadKey());
    bgi::Delay(50);
    return 0;
  });
  EXPECT_EQ(rc, 0) << s.Stderr();
  EXPECT_EQ(clicks, (std::vector<int>{10020}));
  EXPECT_EQ(keys, "ef");
  EXPECT_NE(s.Stderr().find("m.script: played 7 of 7 steps (3 not taken up, dropped)"), std::string::npos)
      << s.Stderr();
  // Each was dropped after two seconds of program time, not sixty.
  EXPECT_LT(s.Log().clockMs, 10000);
}

TEST(ScriptEngine, ARunThatEndsEarlySaysHowFarItGot) {
  Session s;
  s.Options().scriptName = "m.script";
  s.Options().dropUntakenSteps = true;
  s.Step("key a\nkey b\nkey c\nkey d");
  EXPECT_EQ(s.Run([] {
    bgi::ReadKey();
    return 0;
  }),
            0);
  EXPECT_NE(s.Stderr().find("m.script: played 1 of 4 steps (0 not taken up, dropped)"), std::string::npos)
      << s.Stderr();
}

TEST(ScriptEngine, WaitingForAKeyAfterTheScriptStopsAtOnce) {
  Session s;
  s.Step("key x");
  const int rc = s.Run([] {
    bgi::ReadKey();
    bgi::ReadKey();
    return 0;
  });
  EXPECT_EQ(rc, 3);
  EXPECT_NE(s.Stderr().find("script has ended"), std::string::npos);
  EXPECT_LT(s.Log().clockMs, 10);
}

TEST(ScriptEngine, CallbacksSeeTheScreenAtTheirPoint) {
  Session s;
  std::vector<int> seen;
  s.Step("key a").Call([&] { seen.push_back(trazas::test::PixelAt(1, 1)); }).Step("key b").Call([&] {
    seen.push_back(trazas::test::PixelAt(1, 1));
  });
  s.Run([] {
    for (int c : {3, 5}) {
      bgi::ReadKey();
      Video().pixels[641] = static_cast<std::uint8_t>(c);
      Video().Touch();
    }
    bgi::Delay(10);
    return 0;
  });
  EXPECT_EQ(seen, (std::vector<int>{3, 5}));
}

TEST(ScriptEngine, AKeyWaitsForRoomInAFullBuffer) {
  Session s;
  s.Step("key z");
  std::string got;
  const int rc = s.Run([&] {
    for (int i = 0; i < 15; ++i) detail::PushKey({static_cast<std::uint8_t>('a' + i), 0});
    bgi::Delay(100);
    while (got.size() < 16) got += static_cast<char>(bgi::ReadKey());
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(got, "abcdefghijklmnoz");
}

TEST(ScriptEngine, ATimeLimitStopsARunawayProgram) {
  Session s;
  s.Options().timeLimitMs = 5000;
  const int rc = s.Run([] {
    for (;;) bgi::Delay(7);
    return 0;
  });
  EXPECT_EQ(rc, 3);
  EXPECT_NE(s.Stderr().find("time limit of 5 s"), std::string::npos) << s.Stderr();
  EXPECT_LE(s.Log().clockMs, 5007);
}

}  // namespace
