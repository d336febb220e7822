// The whole planecut program, driven headless by input scripts: the main
// menu, the case browser, the test and the closing screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "planecut/exercises.h"
#include "planecut/planecut.h"
#include "support/ink.h"
#include "support/results_file.h"
#include "support/session.h"
#include "uikit/results.h"
#include "machine/datafiles.h"
#include "machine/platform.h"
#include "uikit/pictures.h"
#include "uikit/geometry.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/machine_state.h"

namespace {

using trazas::test::CountColor;
using trazas::test::PixelAt;
using trazas::test::Session;

int Body() { return planecut::ProgramBody(); }

// A session whose script begins once the menu waits for its first click (the
// start-up resets the mouse, which puts the pointer back in the middle).
Session Started() {
  Session s;
  s.Step("wait 300");
  return s;
}

// Screen positions (pixels) of the controls. Each click is followed by a
// short wait, and so is each move before a key: the program reads the
// pointer position with several driver calls once the button is released or
// the key arrives, so the next step must not move the pointer meanwhile.
constexpr const char* kConstruction = "click 236 190\nwait 50";
constexpr const char* kTestButton = "click 389 190\nwait 50";
constexpr const char* kNewExercises = "click 317 394\nwait 50";
constexpr const char* kIntersect = "click 279 451\nwait 50";
constexpr const char* kFinishBrowser = "click 355 451\nwait 50";
constexpr const char* kAccept = "click 235 456\nwait 50";
constexpr const char* kCancel = "click 335 456\nwait 50";
constexpr const char* kContinue = "click 258 451\nwait 50";
constexpr const char* kFinishTest = "click 335 451\nwait 50";
// The exit button, then any click on the closing screen.
constexpr const char* kQuit = "click 312 335\nwait 50\nclick 5 5";

// Kind button k of the browser: 1..8 on the left, 9..16 on the right.
std::string Kind(int k) {
  const int x1 = k <= 8 ? 17 + 28 * (k - 1) : 396 + 28 * (k - 9);
  return "click " + std::to_string(x1 + 14) + " 451\nwait 50";
}

// Check item k (1..10) of the question window.
std::string Answer(int k) { return "click 132 " + std::to_string(241 + 20 * (k - 1)) + "\nwait 50"; }

// The screen above the browser's tool bar.
std::vector<std::uint8_t> Upper() {
  const auto& p = machine::Video().pixels;
  return {p.begin(), p.begin() + 434 * 640};
}

// The menu panel is on screen: its grey face and its blue frame.
bool MenuShown() { return PixelAt(170, 300) == 7 && PixelAt(155, 200) == 1; }

// The tones a session played: frequency and length in ms.
std::vector<std::pair<int, std::int64_t>> ToneList(const Session& s) {
  std::vector<std::pair<int, std::int64_t>> tones;
  for (const machine::Tone& t : s.Tones()) tones.emplace_back(t.frequency, t.lengthMs);
  return tones;
}

// The width in pixels of the yellow bar on the score track at row y.
int BarWidth(int y) { return CountColor(355, y, 520, y, 14); }

TEST(PlanecutBrowser, ThreeAndSevenDrawTheFigureOfSevenAndThree) {
  std::vector<std::uint8_t> clean, first, second;
  Session a = Started();
  a.Step(kConstruction).Step("wait 200").Call([&] { clean = Upper(); });
  a.Step(Kind(3)).Step(Kind(15)).Step(kIntersect).Step("wait 200").Call([&] { first = Upper(); });
  a.Step("key ESC").Step(kQuit);
  EXPECT_EQ(a.Run(Body), 0);

  Session b = Started();
  // Choosing a kind that is already chosen keeps it chosen.
  b.Step(kConstruction).Step(Kind(7)).Step(Kind(7)).Step(Kind(11)).Step(kIntersect).Step("wait 200");
  b.Call([&] { second = Upper(); }).Step("key ESC").Step(kQuit);
  EXPECT_EQ(b.Run(Body), 0);

  // Enter is INTERSEC, with the pointer resting on a kind's button.
  std::vector<std::uint8_t> byEnter;
  Session c = Started();
  c.Step(kConstruction).Step(Kind(3)).Step(Kind(15)).Step("key ENT\nwait 200").Call([&] {
    byEnter = Upper();
  });
  c.Step("key ESC").Step(kQuit);
  EXPECT_EQ(c.Run(Body), 0);

  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, clean);
  EXPECT_EQ(first, second);
  EXPECT_EQ(byEnter, first);
}

TEST(PlanecutBrowser, IntersectBeforeBothKindsLeavesTheCleanScreen) {
  std::vector<std::uint8_t> clean, noneChosen, leftOnly, rightOnly;
  Session s = Started();
  s.Step(kConstruction).Step("wait 200").Call([&] { clean = Upper(); });
  s.Step(kIntersect).Step("wait 200").Call([&] { noneChosen = Upper(); });
  s.Step(Kind(2)).Step(kIntersect).Step("wait 200").Call([&] { leftOnly = Upper(); });
  s.Step("key ESC").Step(kConstruction).Step(Kind(12)).Step(kIntersect).Step("wait 200");
  s.Call([&] { rightOnly = Upper(); }).Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  ASSERT_FALSE(clean.empty());
  EXPECT_EQ(noneChosen, clean);
  EXPECT_EQ(leftOnly, clean);
  EXPECT_EQ(rightOnly, clean);
}

TEST(PlanecutBrowser, NextClickErasesTheFigure) {
  std::vector<std::uint8_t> clean, figure, afterKind, afterElsewhere;
  Session s = Started();
  s.Step(kConstruction).Step("wait 200").Call([&] { clean = Upper(); });
  s.Step(Kind(1)).Step(Kind(9)).Step(kIntersect).Step("wait 200").Call([&] { figure = Upper(); });
  s.Step(Kind(4)).Step("wait 200").Call([&] { afterKind = Upper(); });
  s.Step(kIntersect).Step("click 300 200\nwait 50").Step("wait 200").Call([&] { afterElsewhere = Upper(); });
  s.Step(kFinishBrowser).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_NE(figure, clean);
  EXPECT_EQ(afterKind, clean);
  EXPECT_EQ(afterElsewhere, clean);
}

TEST(PlanecutBrowser, EscAndTerminarLeaveAndReenteringWaitsForANewEsc) {
  bool menuAfterEsc = false, menuAfterFinish = false, menuAfterMiddle = false, stillBrowsing = true;
  Session s = Started();
  s.Step(kConstruction).Step("key ESC").Step("wait 300").Call([&] { menuAfterEsc = MenuShown(); });
  // Inside again: clicks on kinds and on the picture keep the browser going.
  s.Step(kConstruction).Step(Kind(5)).Step("click 300 200\nwait 50").Step("wait 300");
  s.Call([&] { stillBrowsing = !MenuShown(); });
  s.Step(kFinishBrowser).Step("wait 300").Call([&] { menuAfterFinish = MenuShown(); });
  // A click with the middle button held down leaves as well.
  s.Step(kConstruction).Step("down middle\nclick 300 200 right\nwait 50\nup middle\nwait 300");
  s.Call([&] { menuAfterMiddle = MenuShown(); });
  s.Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(menuAfterEsc);
  EXPECT_TRUE(stillBrowsing);
  EXPECT_TRUE(menuAfterFinish);
  EXPECT_TRUE(menuAfterMiddle);
}

// The screen of a browser session that shows figure 14, and of a test that
// shows the first question's figure, with the background picture that
// BackgroundPicture names; the screenshots also go to the test output
// directory as NAME_browser.png and NAME_test.png.
struct Shown {
  std::vector<std::uint32_t> browser, test;
  std::string stderrText;
  bool usualColours = false;
};

Shown ShowWithPicture(const std::string& picture, const std::string& name) {
  const std::string saved = planecut::BackgroundPicture;
  planecut::BackgroundPicture = picture;
  Shown shown;
  Session s = Started();
  // Whatever the buffers held before must not show through.
  s.Call([] {
    for (int p = 0; p < 4; ++p) std::memset(uikit::PlaneBuffer(p), p == 0 ? 0xFF : 0, bgi::PlaneBytes);
  });
  s.Step(kConstruction).Step(Kind(1)).Step(Kind(12)).Step(kIntersect).Step("wait 200");
  s.Call([&] {
    shown.browser = machine::ScreenRgb();
    machine::WriteScreenPng(std::string(TRAZAS_TEST_OUT_DIR) + "/" + name + "_browser.png");
    const auto& v = machine::Video();
    shown.usualColours = v.attribute[7] == 7 && v.attribute[15] == 63 && v.attribute[1] == 1;
  });
  s.Step("key ESC").Step(kTestButton).Step("wait 300").Step(kAccept).Step("wait 600");
  s.Call([&] {
    shown.test = machine::ScreenRgb();
    machine::WriteScreenPng(std::string(TRAZAS_TEST_OUT_DIR) + "/" + name + "_test.png");
  });
  s.Step(kFinishTest).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0) << name;
  planecut::BackgroundPicture = saved;
  shown.stderrText = s.Stderr();
  return shown;
}

// A background picture that is missing, short or has a palette header no
// picture has is not shown: planecut draws the background itself, the same
// picture the file would show, and says once what was wrong.
TEST(PlanecutBrowser, AMissingOrDamagedBackgroundPictureIsDrawnInstead) {
  const Shown healthy = ShowWithPicture(planecut::BackgroundPicture, "background_whole");
  EXPECT_EQ(healthy.stderrText, "");
  ASSERT_FALSE(healthy.browser.empty());

  std::vector<std::uint8_t> bytes;
  {
    std::FILE* f = std::fopen(machine::FindDataFile(planecut::BackgroundPicture).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    bytes.resize(uikit::PictureFileSize);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
  }
  struct Case {
    const char* name;
    std::size_t length;  // 0: no file at all
    int header;          // -1: the picture's own
    const char* said;    // what the message says was wrong
  } cases[] = {
      {"missing", 0, -1, "is missing"},
      {"short", 16 + bgi::PlaneBytes + 100, -1, "is short (38516 of 153616 bytes)"},
      {"zeros", uikit::PictureFileSize, 0x00, "palette header is implausible (all 0x00)"},
      {"ones", uikit::PictureFileSize, 0xFF, "palette header is implausible (all 0xFF)"},
  };
  for (const Case& c : cases) {
    const std::string path = std::string(TRAZAS_TEST_OUT_DIR) + "/VORTELA1_" + c.name + "_" +
                             std::to_string(getpid()) + ".vga";
    std::remove(path.c_str());
    if (c.length > 0) {
      std::vector<std::uint8_t> file(bytes.begin(), bytes.begin() + c.length);
      if (c.header >= 0) std::fill_n(file.begin(), 16, static_cast<std::uint8_t>(c.header));
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(file.data(), 1, file.size(), f);
      std::fclose(f);
    }
    const Shown shown = ShowWithPicture(path, std::string("background_") + c.name);
    std::remove(path.c_str());
    EXPECT_TRUE(shown.browser == healthy.browser) << c.name << ": the browser differs from the picture's";
    EXPECT_TRUE(shown.test == healthy.test) << c.name << ": the test's figure differs from the picture's";
    EXPECT_TRUE(shown.usualColours) << c.name;
    // One line, naming the file and what was wrong with it, though the
    // background was needed twice.
    const std::string& err = shown.stderrText;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

TEST(PlanecutProgram, ConstructionTestAndClosingScreen) {
  bool menu = false, closing = false;
  Session s = Started();
  s.Step("wait 300").Call([&] { menu = MenuShown(); });
  s.Step(kConstruction).Step(Kind(6)).Step(Kind(13)).Step(kIntersect).Step(kFinishBrowser);
  s.Step(kTestButton).Step(Answer(2)).Step(kAccept).Step(kFinishTest);
  s.Step("click 312 335\nwait 50").Step("wait 300").Call([&] {
    // The closing panel: a raised grey box with the titles in yellow.
    closing = PixelAt(300, 350) == 7 && CountColor(80, 40, 560, 400, 14) > 500;
  });
  s.Step("key x");
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(menu);
  EXPECT_TRUE(closing);
  // Two presses of a menu button beep at 500 Hz.
  int beeps = 0;
  for (const machine::Tone& t : s.Tones()) beeps += t.frequency == 500 && t.lengthMs == 150;
  EXPECT_EQ(beeps, 2);
}

TEST(PlanecutProgram, ARightClickWorksLikeALeftOne) {
  bool browsing = false;
  Session s = Started();
  s.Step("click 236 190 right\nwait 300").Call([&] { browsing = !MenuShown() && PixelAt(20, 450) == 7; });
  s.Step("click 355 451 right\nwait 50").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(browsing);
}

// Two clicks in a row, with no pause between them: the menu reads the first
// at (300, 100), on no button, and the second at (100, 335), beside "salir";
// it never sees (300, 335), which is on "salir", and so it does not quit.
TEST(PlanecutProgram, BackToBackClicksAreReadWhereTheyWereMade) {
  bool menu = false;
  Session s = Started();
  s.Step("click 300 100\nclick 100 335").Step("wait 300").Call([&] { menu = MenuShown(); });
  s.Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(menu);
}

TEST(PlanecutProgram, NoDisplayRingsTheBellAndEndsWithOne) {
  Session s = Started();
  s.Options().noDisplay = true;
  EXPECT_EQ(s.Run(Body), 1);
  EXPECT_EQ(s.Stdout(), "\a");
}

TEST(PlanecutProgram, AKeyPressesTheButtonUnderThePointer) {
  bool inTest = false;
  Session s = Started();
  s.Step("move 389 190\nwait 20").Step("key a").Step("wait 300").Call([&] {
    inTest = CountColor(88, 22, 536, 472, 7) > 50000;  // the question window
  });
  s.Step(kCancel).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(inTest);
}

// ---- the test ---------------------------------------------------------------------

// The first question of a test started at the same moment of a script is
// always the same pair: the clock the generator is seeded from is the
// machine's, and a headless machine's clock is the script's.
int FirstAskedCase() {
  int code = 0;
  Session s = Started();
  s.Step(kTestButton).Step("wait 300").Call([&] { code = planecut::AskedCase(); });
  s.Step(kCancel).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  return code;
}

TEST(PlanecutTest, RightAnswerCountsRightAndRingsHigh) {
  const int code = FirstAskedCase();
  ASSERT_TRUE(planecut::IsValidCase(code));
  const int right = planecut::AnswerTable(code);
  int rights = -1, wrongs = -1, rightBar = 0;
  Session s = Started();
  s.Step(kTestButton).Step("wait 300").Step(Answer(right)).Step(kAccept).Step("wait 300");
  s.Call([&] {
    rights = planecut::RightCount;
    wrongs = planecut::WrongCount;
  });
  s.Step(kContinue).Step("wait 300").Call([&] { rightBar = BarWidth(327); });
  s.Step(kCancel).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(rights, 1);
  EXPECT_EQ(wrongs, 0);
  EXPECT_EQ(rightBar, 6);
  // The menu button's beep, then the high pair.
  const std::vector<std::pair<int, std::int64_t>> expected{{500, 150}, {1000, 125}, {1500, 225}};
  EXPECT_EQ(ToneList(s), expected);
}

TEST(PlanecutTest, WrongAnswerMakesTheNextWrongBarFiveUnitsLonger) {
  const int code = FirstAskedCase();
  const int wrong = planecut::AnswerTable(code) % 10 + 1;  // any other answer
  int before = 0, after = 0, wrongs = 0;
  Session s = Started();
  s.Step(kTestButton).Step("wait 300").Call([&] { before = BarWidth(374); });
  s.Step(Answer(wrong)).Step(kAccept).Step("wait 300").Call([&] { wrongs = planecut::WrongCount; });
  s.Step(kContinue).Step("wait 300").Call([&] { after = BarWidth(374); });
  s.Step(kCancel).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(wrongs, 1);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 6);
  const std::vector<std::pair<int, std::int64_t>> expected{{500, 150}, {200, 125}, {100, 225}};
  EXPECT_EQ(ToneList(s), expected);
}

TEST(PlanecutTest, AcceptWithNothingTickedCountsWrongAndShowsTheFigure) {
  int wrongs = 0, rights = -1;
  bool figure = false;
  Session s = Started();
  s.Step(kTestButton).Step("wait 300").Step(kAccept).Step("wait 600").Call([&] {
    wrongs = planecut::WrongCount;
    rights = planecut::RightCount;
    // The picture is back and a figure's caption is written in white.
    figure = CountColor(16, 345, 240, 425, 15) > 100;
  });
  s.Step(kFinishTest).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(wrongs, 1);
  EXPECT_EQ(rights, 0);
  EXPECT_TRUE(figure);
}

TEST(PlanecutTest, CancelInTheFirstWindowScoresNothingAndDrawsNoFigure) {
  int rights = -1, wrongs = -1;
  bool window = false;
  Session s = Started();
  s.Step(kTestButton).Step(Answer(3)).Step(kCancel).Step("wait 300").Call([&] {
    rights = planecut::RightCount;
    wrongs = planecut::WrongCount;
    // The question window stays under the menu panel.
    window = PixelAt(100, 200) == 7 && MenuShown();
  });
  s.Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(rights, 0);
  EXPECT_EQ(wrongs, 0);
  EXPECT_TRUE(window);
  ASSERT_EQ(s.Tones().size(), 1u);  // only the menu button's beep
}

// A key works no control under the pointer: a letter over an answer ticks
// nothing and over ACEPTAR accepts nothing; Enter accepts the answer ticked,
// and Esc, after the figure, ends the test.
TEST(PlanecutTest, AKeyTicksNoAnswerEnterAcceptsAndEscEnds) {
  bool ticked = true, stillAsking = false;
  int wrongs = -1;
  const int code = FirstAskedCase();
  const int wrong = planecut::AnswerTable(code) % 10 + 1;
  const std::string onWrong = "move 132 " + std::to_string(241 + 20 * (wrong - 1)) + "\nwait 20";
  Session s = Started();
  s.Step(kTestButton).Step("wait 300");
  s.Step(onWrong).Step("key z").Step("wait 300");
  s.Step("move 235 456\nwait 20").Step("key z").Step("wait 300");
  s.Call([&] {
    // The tick of a check box is drawn in light red.
    const int y1 = 232 + 20 * (wrong - 1);
    ticked = CountColor(114, y1, 151, y1 + 19, 12) > 10;
    stillAsking = planecut::WrongCount == 0;
  });
  s.Step("click 132 " + std::to_string(241 + 20 * (wrong - 1)))
      .Step("wait 300")
      .Step("key ENT")
      .Step("wait 1500");
  s.Call([&] { wrongs = planecut::WrongCount; });
  s.Step("key ESC").Step("wait 300").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_FALSE(ticked);
  EXPECT_TRUE(stillAsking);
  EXPECT_EQ(wrongs, 1);
}

}  // namespace

namespace {

// A key typed while the scoring tones sound was typed before the figure
// could be seen: the figure stays until a key or click made after it.
TEST(PlanecutTest, AKeyTypedDuringTheTonesDoesNotEndTheFigureWait) {
  bool figureShown = false, windowAgain = false;
  Session s = Started();
  // The key goes into the buffer while the tones sound, as a real keyboard
  // puts it there (a script's key waits until the program looks).
  s.Step(kTestButton).Step("wait 300").Step(kAccept).Step("wait 50");
  s.Call([] { machine::detail::PushKey({'x', 0}); }).Step("wait 600");
  s.Call([&] {
    // The picture and the figure, not the next question window.
    figureShown = CountColor(16, 345, 240, 425, 15) > 100 && CountColor(88, 22, 536, 472, 7) < 50000;
  });
  s.Step("key x").Step("wait 300").Call([&] { windowAgain = CountColor(88, 22, 536, 472, 7) > 50000; });
  s.Step(kCancel).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(figureShown);
  EXPECT_TRUE(windowAgain);
}

// The question window's heading is the program's title: the title strip
// shows exactly what writing the title there draws.
TEST(PlanecutTest, TheWindowIsHeadedWithTheProgramsTitle) {
  EXPECT_STREQ(planecut::ProgramTitle, "Intersección de planos");
  auto strip = [] {
    std::vector<int> px;
    for (int y = 40; y <= 84; ++y)
      for (int x = 104; x <= 516; ++x) px.push_back(PixelAt(x, y));
    return px;
  };
  std::vector<int> shown, written;
  Session s = Started();
  s.Step(kTestButton).Step("wait 300").Call([&] { shown = strip(); }).Step(kCancel).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  const auto r = trazas::test::RunScript("", [&] {
    if (!planecut::StartGraphics()) return 1;
    uikit::WorldBevelBox(100, 37, 520, 87, true);
    bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
    planecut::ShadowText(132, 40, 1, 1, 3, 1, machine::Cp("Intersección de planos"));
    written = strip();
    return 0;
  });
  EXPECT_EQ(r.status, 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown, written);
}

// The contact line of the first screen stays in sight while the test asks:
// the question window leaves every pixel of its ink showing.
TEST(PlanecutTest, TheQuestionWindowLeavesTheContactLineInSight) {
  trazas::test::Ink contact;
  const auto r = trazas::test::RunScript("", [&] {
    if (!planecut::StartGraphics()) return 1;
    contact = trazas::test::InkMaskOf([] {
      bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
      bgi::SetColor(1);
      bgi::OutTextXY(planecut::ContactX, planecut::ContactY, "Equipo Trazas");
    });
    return 0;
  });
  ASSERT_EQ(r.status, 0);
  ASSERT_FALSE(contact.box.Empty());
  int shown = 0, hidden = 0;
  auto look = [&] {
    for (int y = contact.box.y1; y <= contact.box.y2; ++y)
      for (int x = contact.box.x1; x <= contact.box.x2; ++x)
        if (contact.mask[static_cast<std::size_t>(y) * 640 + x]) (PixelAt(x, y) == 1 ? shown : hidden) += 1;
  };
  Session s = Started();
  s.Step(kTestButton).Step("wait 300").Call(look).Step(kCancel).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_GT(shown, 0);
  EXPECT_EQ(hidden, 0);
}

// ---- the test's result ----------------------------------------------------------

TEST(PlanecutResult, ATestEndedOnTerminarReportsItsCountsAndMark) {
  trazas::test::ResultsFile file("planecut");
  const int code = FirstAskedCase();
  Session s = Started();
  // One right answer, then one with nothing ticked (wrong), then TERMINAR.
  s.Step(kTestButton)
      .Step("wait 300")
      .Step(Answer(planecut::AnswerTable(code)))
      .Step(kAccept)
      .Step("wait 300");
  s.Step(kContinue).Step("wait 300").Step(kAccept).Step("wait 300").Step(kFinishTest).Step("wait 300");
  s.Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  ASSERT_EQ(uikit::ReportedResults().size(), 1u);
  const uikit::ActivityResult& r = uikit::ReportedResults()[0];
  EXPECT_EQ(r.program, "planecut");
  EXPECT_EQ(r.activity, "Test de intersección");
  EXPECT_EQ(r.right, 1);
  EXPECT_EQ(r.wrong, 1);
  EXPECT_DOUBLE_EQ(r.mark, 5);
  EXPECT_EQ(r.verdict, uikit::Verdict::NoRule);  // the test has no pass rule
  EXPECT_GE(r.seconds, 1);
  EXPECT_LE(r.seconds, 5);
  const auto records = file.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(std::vector<std::string>(records[0].begin() + 2, records[0].end()),
            (std::vector<std::string>{"Intersección de planos", "Test de intersección", "1", "1", "5", "",
                                      "0:00:0" + std::to_string(r.seconds)}));
}

TEST(PlanecutResult, CancelInTheFirstWindowReportsNothing) {
  trazas::test::ResultsFile file("planecut_cancel");
  Session s = Started();
  s.Step(kTestButton).Step("wait 300").Step(kCancel).Step("wait 300").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(uikit::ReportedResults().empty());
  EXPECT_EQ(file.Text(), "");
}

TEST(PlanecutResult, AResultThatCannotBeKeptIsSaidOnScreenAndOnStandardError) {
  trazas::test::ResultsFile file("planecut_bad");
  const std::string dir = std::string(TRAZAS_TEST_OUT_DIR) + "/planecut_results_dir";
  mkdir(dir.c_str(), 0755);
  setenv("TRAZAS_RESULTS", dir.c_str(), 1);
  int redAtFoot = 0;
  Session s = Started();
  s.Step(kTestButton).Step("wait 300").Step(kAccept).Step("wait 300").Step(kFinishTest).Step("wait 300");
  s.Call([&] { redAtFoot = CountColor(0, 466, 639, 479, 12); });
  s.Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_GT(redAtFoot, 50);
  EXPECT_NE(s.Stderr().find("cannot write the result to " + dir), std::string::npos) << s.Stderr();
  EXPECT_EQ(uikit::ReportedResults().size(), 1u);
}

}  // namespace

// ---- made-up exercises ------------------------------------------------------------

// With a seed the made-up pairs are known before the session: answering each
// with its pair's answer scores ten right, each figure drawn is the one dealt,
// and the same seed deals the same pairs when the activity starts again.
TEST(PlanecutNewExercises, ASeededSessionAnswersTenRight) {
  std::vector<planecut::Exercise> dealt;
  {
    const auto r = trazas::test::RunScript("", [&] {
      if (!planecut::StartGraphics()) return 1;
      std::uint32_t seed = 4242;
      for (int k = 0; k < 10; ++k) dealt.push_back(planecut::DealExercise(seed));
      return 0;
    });
    ASSERT_EQ(r.status, 0);
  }
  std::vector<int> asked;
  int rights = -1, wrongs = -1;
  Session s = Started();
  s.Options().seed = 4242;
  s.Step(kNewExercises).Step("wait 300");
  for (const planecut::Exercise& e : dealt) {
    s.Call([&] { asked.push_back(planecut::AskedCase()); });
    s.Step(Answer(planecut::AnswerTable(e.code)))
        .Step(kAccept)
        .Step("wait 600")
        .Step(kContinue)
        .Step("wait 300");
  }
  s.Call([&] {
    rights = planecut::RightCount;
    wrongs = planecut::WrongCount;
  });
  s.Step(kCancel).Step(kNewExercises).Step("wait 300").Call([&] { asked.push_back(planecut::AskedCase()); });
  s.Step(kCancel).Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  std::vector<int> expected;
  for (const planecut::Exercise& e : dealt) expected.push_back(e.code);
  expected.push_back(dealt.front().code);
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(rights, 10);
  EXPECT_EQ(wrongs, 0);
}

// Every true name of a made-up pair's line is accepted, as in the test.
TEST(PlanecutNewExercises, EveryTrueAnswerIsAccepted) {
  int code = 0;
  const auto r = trazas::test::RunScript("", [&] {
    if (!planecut::StartGraphics()) return 1;
    std::uint32_t seed = 1;
    // The first pair dealt whose line has two true names.
    for (;;) {
      const planecut::Exercise e = planecut::DealExercise(seed);
      if (planecut::RightAnswers(e.code).count() == 2) {
        code = e.code;
        return 0;
      }
    }
  });
  ASSERT_EQ(r.status, 0);
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(planecut::IsRightAnswer(code, k), planecut::RightAnswers(code).test(k)) << code << " " << k;
}
