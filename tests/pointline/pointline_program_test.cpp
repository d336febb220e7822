// The whole pointline program, driven headless by input scripts: the scene's
// tool bar and keys, the test, the rotations, and the ways the program
// starts and ends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machine/machine_state.h"
#include "machine/platform.h"
#include "pointline/pointline.h"
#include "support/results_file.h"
#include "support/session.h"
#include "uikit/results.h"
#include "uikit/geometry.h"

namespace {

using pointline::Point3;
using pointline::State;
using trazas::test::CountColor;
using trazas::test::PixelAt;
using trazas::test::Session;

int Body() { return pointline::ProgramBody(); }

// A session whose script begins at the main menu (the title screen waits for
// a click, which the menu then does not see).
Session Started() {
  Session s;
  s.Step("wait 600\nclick 5 5\nwait 300");
  return s;
}

// The menu's entries by their keys (the first is chosen when it opens).
constexpr const char* kScene = "key ENT\nwait 600";
constexpr const char* kTest = "key TAB\nkey ENT\nwait 600";
constexpr const char* kRotations = "key TAB\nkey TAB\nkey ENT\nwait 600";
// From the menu: the exit entry, then any click on the closing screen.
constexpr const char* kQuit = "wait 600\nkey TAB\nkey TAB\nkey TAB\nkey ENT\nwait 600\nclick 5 5";

// The middle of tool-bar button k.
std::string Button(int k) {
  const int x = (pointline::ToolbarX1[k] + pointline::ToolbarX2[k]) / 2;
  return "click " + std::to_string(x) + " 446\nwait 50";
}
std::string Key(const std::string& name, int times = 1) {
  std::string s;
  for (int i = 0; i < times; ++i) s += "key " + name + "\n";
  return s + "wait 100";
}
constexpr const char* kEmptyClick = "click 200 60\nwait 50";
constexpr const char* kAccept = "click 582 407\nwait 50";
constexpr const char* kPlus = "click 67 397\nwait 300";
constexpr const char* kMinus = "click 67 411\nwait 300";
constexpr const char* kCancel = "click 582 437\nwait 300";

bool MenuShown() { return CountColor(122, 164, 509, 183, 1) > 5000; }

Point3 EditValues() { return {State.EditAbscissa, State.EditAlejamiento, State.EditCota}; }

std::vector<pointline::Question> Questions(int n);
std::string FirstEntries(const pointline::Question& q);
constexpr const char* kMarked = "wait 6000";

// ---- the scene ----------------------------------------------------------------------

struct CommandCase {
  const char* what;
  std::string input;
  Point3 edit;             // the values edited afterwards
  bool alejamientoTarget;  // VerticalMovesAlejamiento afterwards
  const char* targetText;
};

TEST(PointlineActivity, EveryToolbarButtonAndItsKey) {
  // From the start: editing A at (0, 40, 40), the cota target.
  const CommandCase cases[] = {
      {"button 1: cota down", Button(1), {0, 40, 35}, false, "COTA"},
      {"key P", Key("P"), {0, 40, 35}, false, "COTA"},
      {"key down", Key("CSDN"), {0, 40, 35}, false, "COTA"},
      {"button 2: cota up", Button(2), {0, 40, 45}, false, "COTA"},
      {"key H", Key("H"), {0, 40, 45}, false, "COTA"},
      {"key up", Key("CSUP"), {0, 40, 45}, false, "COTA"},
      {"button 3: left", Button(3), {-5, 40, 40}, false, "COTA"},
      {"key K", Key("K"), {-5, 40, 40}, false, "COTA"},
      {"key left", Key("CSLF"), {-5, 40, 40}, false, "COTA"},
      {"button 4: right", Button(4), {5, 40, 40}, false, "COTA"},
      {"key M", Key("M"), {5, 40, 40}, false, "COTA"},
      {"key right", Key("CSRG"), {5, 40, 40}, false, "COTA"},
      // Towards the viewer: the status word keeps its text.
      {"button 5: alejamiento down", Button(5), {0, 45, 40}, true, "COTA"},
      {"button 6: alejamiento up", Button(6), {0, 35, 40}, true, "ALEJ."},
      {"blank: the other target", Key("SPC"), {0, 40, 40}, true, "ALEJ."},
      {"blank, then down moves the alejamiento", Key("SPC") + "\n" + Key("P"), {0, 45, 40}, true, "ALEJ."},
  };
  for (const CommandCase& c : cases) {
    Point3 edit, a;
    bool target = false;
    std::string text;
    Session s = Started();
    s.Step(kScene).Step(c.input).Call([&] {
      edit = EditValues();
      a = State.A;
      target = State.VerticalMovesAlejamiento;
      text = State.TargetText;
    });
    s.Step("key ESC").Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0) << c.what;
    EXPECT_EQ(edit, c.edit) << c.what;
    EXPECT_EQ(a, c.edit) << c.what << ": the point follows";
    EXPECT_EQ(target, c.alejamientoTarget) << c.what;
    EXPECT_EQ(text, c.targetText) << c.what;
  }
}

TEST(PointlineActivity, ViewPointSegmentAndEndpointCommands) {
  struct Case {
    const char* what;
    std::string input;
    bool profile, isPoint, editingA;
  };
  const Case cases[] = {
      {"button 7", Button(7), true, true, true},
      {"key C", Key("C"), true, true, true},
      {"key c", Key("c"), true, true, true},
      {"C twice", Key("C", 2), false, true, true},
      {"button 8", Button(8), false, false, true},
      {"key >", Key(">"), false, false, true},
      {"segment, button 9", Key(">") + "\n" + Button(9), false, false, false},
      {"segment, button 10", Key(">") + "\n" + Button(10), false, false, false},
      {"segment, < twice", Key(">") + "\n" + Key("<", 2), false, false, true},
  };
  for (const Case& c : cases) {
    bool profile = false, isPoint = true, editingA = true, profileDrawn = false;
    Session s = Started();
    s.Step(kScene).Step(c.input).Call([&] {
      profile = State.ProfileView;
      isPoint = State.IsPoint;
      editingA = State.EditingA;
      profileDrawn = PixelAt(157, 100) == 2;  // V seen edge-on
    });
    s.Step("key ESC").Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0) << c.what;
    EXPECT_EQ(profile, c.profile) << c.what;
    EXPECT_EQ(profileDrawn, c.profile) << c.what;
    EXPECT_EQ(isPoint, c.isPoint) << c.what;
    EXPECT_EQ(editingA, c.editingA) << c.what;
  }
}

TEST(PointlineActivity, InPointModeTheEndpointCommandLoadsBIntoThePoint) {
  Point3 aAfterSegment, bAfterSegment, aAfterLoad, edit;
  bool editingA = false;
  Session s = Started();
  // A segment: A moved right, then B (from the origin) up twice.
  s.Step(kScene).Step(Key("M")).Step(Key(">")).Step(Key("<")).Step(Key("H", 2)).Call([&] {
    aAfterSegment = State.A;
    bAfterSegment = State.B;
  });
  // Back to A, back to point mode, then the endpoint command.
  s.Step(Key("<")).Step(Key(">")).Step(Key("<")).Call([&] {
    aAfterLoad = State.A;
    edit = EditValues();
    editingA = State.EditingA;
  });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(aAfterSegment, (Point3{5, 40, 40}));
  EXPECT_EQ(bAfterSegment, (Point3{0, 0, 10}));
  EXPECT_EQ(aAfterLoad, bAfterSegment);
  EXPECT_EQ(edit, bAfterSegment);
  EXPECT_TRUE(editingA);
}

TEST(PointlineActivity, EachCoordinateStopsAtItsLimits) {
  struct Case {
    const char* what;
    Point3 start;
    bool alejamiento;
    int step;
    char command;
    Point3 expected;
  };
  const Case cases[] = {
      {"abscissa to its upper limit", {95, 0, 0}, false, 5, 'M', {97, 0, 0}},
      {"abscissa at its upper limit", {97, 0, 0}, false, 5, 'M', {97, 0, 0}},
      {"abscissa to its lower limit", {-78, 0, 0}, false, 5, 'K', {-80, 0, 0}},
      {"abscissa at its lower limit", {-80, 0, 0}, false, 5, 'K', {-80, 0, 0}},
      {"a long step lands on the limit", {10, 0, 0}, false, 200, 'M', {97, 0, 0}},
      {"alejamiento to its upper limit", {0, 98, 0}, true, 5, 'P', {0, 100, 0}},
      {"alejamiento at its upper limit", {0, 100, 0}, true, 5, 'P', {0, 100, 0}},
      {"alejamiento to its lower limit", {0, -97, 0}, true, 5, 'H', {0, -100, 0}},
      {"alejamiento at its lower limit", {0, -100, 0}, true, 5, 'H', {0, -100, 0}},
      {"cota to its upper limit", {0, 0, 119}, false, 5, 'H', {0, 0, 121}},
      {"cota at its upper limit", {0, 0, 121}, false, 5, 'H', {0, 0, 121}},
      {"cota to its lower limit", {0, 0, -119}, false, 5, 'P', {0, 0, -121}},
      {"cota at its lower limit", {0, 0, -121}, false, 5, 'P', {0, 0, -121}},
      {"a step of 0 is 5", {0, 0, 0}, false, 0, 'M', {5, 0, 0}},
      {"a negative step is 5", {0, 0, 0}, false, -7, 'H', {0, 0, 5}},
  };
  for (const Case& c : cases) {
    State = pointline::PointlineState{};
    State.EditAbscissa = c.start.Abscissa;
    State.EditAlejamiento = c.start.Alejamiento;
    State.EditCota = c.start.Cota;
    State.VerticalMovesAlejamiento = c.alejamiento;
    State.StepMain = State.StepCota = c.step;
    pointline::ApplyCommand(c.command);
    EXPECT_EQ(EditValues(), c.expected) << c.what;
  }
  // The same through the keys: 25 steps right stop at 97.
  Point3 edit;
  Session s = Started();
  s.Step(kScene).Step(Key("M", 25)).Call([&] { edit = EditValues(); });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(edit.Abscissa, 97);
}

TEST(PointlineActivity, AClickOnEmptyScreenRepeatsTheLastCommand) {
  Point3 afterRight;
  bool viewAfterOne = false, viewAfterTwo = true;
  Session s = Started();
  s.Step(kScene).Step(Key("M")).Step(kEmptyClick).Step(kEmptyClick).Call([&] { afterRight = EditValues(); });
  s.Step(Key("C")).Step(kEmptyClick).Call([&] { viewAfterOne = State.ProfileView; });
  s.Step(kEmptyClick).Call([&] { viewAfterTwo = State.ProfileView; });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(afterRight, (Point3{15, 40, 40}));
  EXPECT_FALSE(viewAfterOne);  // C, then the click changed the view back
  EXPECT_TRUE(viewAfterTwo);
}

TEST(PointlineActivity, TheSpinnerSetsTheStep) {
  Point3 edit;
  Session s = Started();
  // The pointer leaves the spinner before the key: a key reads the pointer's
  // place as a click's.
  s.Step(kScene).Step(kPlus).Step(kPlus).Step("move 200 60\nwait 20").Step(Key("K")).Step("wait 300");
  s.Call([&] { edit = EditValues(); });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  // The clicks on "+" repeat the last command too (the initial blank turns
  // the target to the alejamiento and back).
  EXPECT_EQ(edit, (Point3{-7, 40, 40}));
}

TEST(PointlineActivity, EscAceptarCtrlCAndTheMiddleButtonEndTheActivity) {
  const std::pair<const char*, std::string> ways[] = {
      {"Esc", "key ESC\nwait 600"},
      {"Aceptar", std::string(kAccept) + "\nwait 600"},
      {"the middle button", "down middle\nclick 200 60 right\nwait 50\nup middle\nwait 600"},
  };
  for (const auto& [what, input] : ways) {
    bool menu = false;
    Session s = Started();
    s.Step(kScene).Step(input).Call([&] { menu = MenuShown(); });
    s.Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0) << what;
    EXPECT_TRUE(menu) << what;
  }
}

TEST(PointlineActivity, HelpShowsThePanelAndTheKeyThatClosesItIsNoCommand) {
  bool panel = false, gone = false, stillInScene = false, menu = false;
  Point3 edit;
  Session s = Started();
  s.Step(kScene).Step("key F01\nwait 600").Call([&] { panel = CountColor(20, 64, 300, 200, 7) > 20000; });
  // Esc closes the panel and does not end the activity; M closes it and
  // does not move the point; a click after it does not show it again.
  s.Step("key ESC\nwait 1500").Call([&] {
    gone = CountColor(20, 64, 300, 200, 7) < 1000;
    stillInScene = !MenuShown();
  });
  s.Step("key F01\nwait 600").Step("key M\nwait 1500").Step(kEmptyClick).Step("wait 600").Call([&] {
    edit = EditValues();
    gone = gone && CountColor(20, 64, 300, 200, 7) < 1000;
  });
  s.Step("key ESC\nwait 1500").Call([&] { menu = MenuShown(); });
  s.Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(panel);
  EXPECT_TRUE(gone);
  EXPECT_TRUE(stillInScene);
  EXPECT_EQ(edit, (Point3{0, 40, 40}));
  EXPECT_TRUE(menu);
}

TEST(PointlineActivity, PasoNeverGoesBelowOne) {
  int shown = -1, step = -1;
  Point3 edit;
  Session s = Started();
  // Six clicks on "-" from 5 (each click also repeats the initial blank,
  // an even number of times), then left by the step.
  s.Step(kScene);
  for (int i = 0; i < 6; ++i) s.Step(kMinus);
  s.Step("move 200 60\nwait 20").Step(Key("K")).Step("wait 300").Call([&] {
    shown = pointline::StepSpinner.GetValue();
    step = State.StepMain;
    edit = EditValues();
  });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(edit, (Point3{-1, 40, 40}));
}

TEST(PointlineActivity, CancelarPutsBackTheFigureTheActivityBeganWith) {
  Point3 afterMoves, afterCancel, afterClick, b;
  bool isPoint = false;
  Session s = Started();
  s.Step(kScene).Step(Key("M", 2)).Step(Key(">")).Step(Key("<")).Step(Key("H", 3)).Call([&] {
    afterMoves = State.B;
  });
  s.Step(kCancel).Call([&] {
    afterCancel = State.A;
    b = State.B;
    isPoint = State.IsPoint;
  });
  // "Cancelar" is no command a click repeats.
  s.Step(kEmptyClick).Step(kEmptyClick).Call([&] { afterClick = EditValues(); });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(afterMoves, (Point3{0, 0, 15}));
  EXPECT_EQ(afterCancel, (Point3{0, 40, 40}));
  EXPECT_EQ(b, (Point3{0, 0, 0}));
  EXPECT_TRUE(isPoint);
  EXPECT_EQ(afterClick, (Point3{0, 40, 40}));
}

TEST(PointlineActivity, TheStateSurvivesBetweenActivities) {
  Point3 a, b;
  bool isPoint = true;
  Session s = Started();
  s.Step(kScene).Step(Key(">")).Step(Key("M", 2)).Step("key ESC\nwait 600");
  s.Step(kScene).Call([&] {
    a = State.A;
    b = State.B;
    isPoint = State.IsPoint;
  });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_FALSE(isPoint);
  EXPECT_EQ(a, (Point3{10, 40, 40}));
  EXPECT_EQ(b, (Point3{0, 0, 0}));
}

TEST(PointlineActivity, EveryActivityStartsOnThePictureWithTheCyanRamp) {
  for (const char* entry : {kScene, kTest, kRotations}) {
    std::array<std::uint8_t, 3> one{}, five{};
    bool picture = false;
    Session s = Started();
    s.Step(entry).Call([&] {
      const auto& v = machine::Video();
      one = v.dac[v.attribute[1]];
      five = v.dac[v.attribute[5]];
      picture = CountColor(0, 0, 639, 479, 2) > 5000 || CountColor(0, 0, 639, 479, 11) > 5000;
    });
    // Leave whatever was entered: the test after one answer, the rotation menu at once.
    if (entry == kTest)
      s.Step(FirstEntries(Questions(1)[0])).Step(kMarked).Step("key ESC\nwait 9000\nkey SPC");
    else s.Step("key ESC");
    s.Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0) << entry;
    EXPECT_EQ(one, (std::array<std::uint8_t, 3>{0, 28, 28})) << entry;
    EXPECT_EQ(five, (std::array<std::uint8_t, 3>{0, 56, 56})) << entry;
    // The rotations clear it at once for their own menu.
    if (entry != kRotations) {
      EXPECT_TRUE(picture) << entry;
    }
  }
}

// ---- the test ------------------------------------------------------------------------

// The questions every run asks, in order.
std::vector<pointline::Question> Questions(int n) {
  // The draws are bounded in units of world window 1, as the program has it.
  uikit::ScreenMaxX = 639;
  uikit::ScreenMaxY = 479;
  uikit::DefineWindow(1, 1.0, 200.0, 320.0, 1.0);
  uikit::SelectWindow(1);
  const std::uint32_t saved = pointline::Seed;
  pointline::Seed = 0;
  std::vector<pointline::Question> q;
  for (int i = 0; i < n; ++i) q.push_back(pointline::DrawQuestion());
  pointline::Seed = saved;
  return q;
}

std::string Choose(int entry) {
  std::string s;
  for (int i = 1; i < entry; ++i) s += "key CSDN\n";
  return s + "key ENT\nwait 300";
}

// The keys of a right answer to question q.
std::string RightAnswer(const pointline::Question& q) {
  if (q.IsPoint) return Choose(pointline::ClassifyPoint(q.A.Alejamiento, q.A.Cota).Code);
  const int name = pointline::ClassifyLineName(q.A, q.B).Code;
  std::string s = Choose(name);
  if (name != 9) s += "\n" + Choose(pointline::ClassifyLineDefinition(q.A, q.B).Code);
  return s;
}

// A wrong answer: the first entry of each list the question asks, when it is
// wrong.
std::string FirstEntries(const pointline::Question& q) {
  return q.IsPoint ? Choose(1) : Choose(1) + "\n" + Choose(1);
}

TEST(PointlineTest, EveryRunAsksTheSameQuestions) {
  const std::vector<pointline::Question> expected = Questions(2);
  // The first question of the sequence from seed 0.
  EXPECT_FALSE(expected[0].IsPoint);
  EXPECT_EQ(expected[0].A, (Point3{15, -36, 41}));
  EXPECT_EQ(expected[0].B, (Point3{-15, -23, -41}));
  for (int run = 0; run < 2; ++run) {
    std::vector<Point3> seen;
    Session s = Started();
    s.Step(kTest).Call([&] { seen.push_back(State.A); });
    s.Step(FirstEntries(expected[0])).Step(kMarked).Step("key SPC\nwait 600").Call([&] {
      seen.push_back(State.A);
    });
    s.Step(FirstEntries(expected[1])).Step(kMarked).Step("key ESC\nwait 9000\nkey SPC").Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], expected[0].A);
    EXPECT_EQ(seen[1], expected[1].A);
  }
}

TEST(PointlineTest, RightAndWrongAnswersAreCounted) {
  const pointline::Question q = Questions(1)[0];
  // The first entries (horizontal, frontal) are wrong for this oblique segment.
  ASSERT_EQ(pointline::ClassifyLineName(q.A, q.B).Code, 6);
  for (bool right : {true, false}) {
    int aciertos = -1, fallos = -1;
    bool marked = false;
    Session s = Started();
    s.Step(kTest).Step(right ? RightAnswer(q) : FirstEntries(q)).Step(kMarked).Call([&] {
      aciertos = pointline::Aciertos;
      fallos = pointline::Fallos;
      marked = CountColor(257, 232, 428, 253, 7) > 2000;  // the CORRECTO / INCORRECTO box
    });
    s.Step("key ESC\nwait 30000\nkey SPC").Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0);
    EXPECT_EQ(aciertos, right ? 1 : 0);
    EXPECT_EQ(fallos, right ? 0 : 1);
    EXPECT_TRUE(marked);
  }
}

TEST(PointlineTest, EsUnPuntoSkipsTheDefinitionQuestion) {
  int fallos = -1;
  Session s = Started();
  // Name 9 to a segment that is not a point: wrong, and marked at once.
  s.Step(kTest).Step(Choose(9)).Step(kMarked).Call([&] { fallos = pointline::Fallos; });
  s.Step("key ESC\nwait 9000\nkey SPC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(fallos, 1);
}

TEST(PointlineTest, ATrueNameOtherThanTheRulesOneCountsRight) {
  // A question whose segment crosses the ground line or lies in a plane has
  // more than one true name; find one among the first questions.
  const std::vector<pointline::Question> qs = Questions(40);
  int index = -1;
  int name = 0;
  for (int i = 0; i < static_cast<int>(qs.size()) && index < 0; ++i) {
    if (qs[i].IsPoint) continue;
    const int rules = pointline::ClassifyLineName(qs[i].A, qs[i].B).Code;
    for (int n : pointline::TrueLineNames(qs[i].A, qs[i].B))
      if (n != rules && n != 9) {
        index = i;
        name = n;
      }
  }
  ASSERT_GE(index, 0);
  const pointline::Question& q = qs[index];
  std::string script;
  for (int i = 0; i < index; ++i) script += FirstEntries(qs[i]) + "\n" + kMarked + "\nkey SPC\nwait 600\n";
  const int definition = pointline::ClassifyLineDefinition(q.A, q.B).Code;
  script += Choose(name) + "\n" + Choose(definition);
  int aciertos = -1;
  Session s = Started();
  s.Step(kTest).Step(script).Step(kMarked).Call([&] { aciertos = pointline::Aciertos; });
  s.Step("key ESC\nwait 30000\nkey SPC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(aciertos, 1);
}

TEST(PointlineTest, WhichKeysEndTheTest) {
  const std::vector<pointline::Question> qs = Questions(2);
  const std::pair<const char*, bool> keys[] = {{"E", true},   {"F", true},  {"f", true},
                                               {"ESC", true}, {"e", false}, {"ENT", false}};
  for (const auto& [key, ends] : keys) {
    Point3 a;
    Session s = Started();
    s.Step(kTest).Step(FirstEntries(qs[0])).Step(kMarked).Step(std::string("key ") + key + "\nwait 600");
    s.Call([&] { a = State.A; });
    if (!ends) s.Step(FirstEntries(qs[1])).Step(kMarked).Step("key ESC");
    s.Step("wait 9000\nkey SPC").Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0) << key;
    EXPECT_EQ(a, ends ? qs[0].A : qs[1].A) << key;
  }
}

// Esc on a question's list leaves the test, the question unmarked: before
// any answer straight back to the menu with nothing reported, after one to
// the results.
TEST(PointlineTest, EscOnAQuestionLeavesTheTest) {
  const std::vector<pointline::Question> qs = Questions(2);
  bool menu = false;
  Session first = Started();
  first.Step(kTest).Step("key ESC\nwait 1500").Call([&] { menu = MenuShown(); }).Step(kQuit);
  EXPECT_EQ(first.Run(Body), 0) << first.Stderr();
  EXPECT_TRUE(menu);
  EXPECT_EQ(pointline::Aciertos + pointline::Fallos, 0);
  EXPECT_TRUE(uikit::ReportedResults().empty());

  bool results = false;
  Session second = Started();
  second.Step(kTest).Step(FirstEntries(qs[0])).Step(kMarked).Step("key SPC\nwait 600");
  // On the definition list of the second question when it has one.
  second.Step(qs[1].IsPoint ? "key ESC" : "key ENT\nwait 300\nkey ESC").Step("wait 9000");
  second.Call([&] { results = uikit::ReportedResults().size() == 1 && !MenuShown(); });
  second.Step("key SPC").Step(kQuit);
  EXPECT_EQ(second.Run(Body), 0) << second.Stderr();
  EXPECT_TRUE(results);
  ASSERT_EQ(uikit::ReportedResults().size(), 1u);
  EXPECT_EQ(uikit::ReportedResults()[0].right + uikit::ReportedResults()[0].wrong, 1);
}

// Keys struck while the program is busy (a tune played, the next question
// drawn) answer nothing and skip nothing: the marked answer, the next list
// and the results each wait for a key struck while they are up.
TEST(PointlineTest, KeysStruckWhileBusyAreDropped) {
  const std::vector<pointline::Question> qs = Questions(2);
  const auto strike = [] {
    machine::detail::PushKey({13, 0});
    machine::detail::PushKey({27, 0});
  };
  Point3 marked, next;
  int answered = -1;
  bool resultsShown = false;
  Session s = Started();
  // The answer, then Enter and Esc while it is marked and its tune plays.
  s.Step(kTest).Step(FirstEntries(qs[0])).Call(strike).Step(kMarked).Call([&] { marked = State.A; });
  // A blank goes on; Enter and Esc typed ahead of it, while the next
  // question is drawn, choose nothing in its list.
  s.Call([] {
    machine::detail::PushKey({' ', 0});
    machine::detail::PushKey({13, 0});
    machine::detail::PushKey({27, 0});
  });
  s.Step("wait 3000").Call([&] {
    next = State.A;
    answered = pointline::Aciertos + pointline::Fallos;
  });
  // Esc ends the test; the keys struck while the results tune plays.
  s.Step(FirstEntries(qs[1])).Step(kMarked).Step("key ESC").Call(strike).Step("wait 20000").Call([&] {
    resultsShown = uikit::ReportedResults().size() == 1 && !MenuShown();
  });
  s.Step("key SPC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
  EXPECT_EQ(marked, qs[0].A);  // still the first question, marked
  EXPECT_EQ(next, qs[1].A);
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(resultsShown);
  EXPECT_EQ(pointline::Aciertos + pointline::Fallos, 2);
}

TEST(PointlineTest, TheScoreBarsStopAtTheirBackground) {
  const pointline::Question q = Questions(1)[0];
  int past = -1, bars = -1;
  Session s = Started();
  // Sixty counts of each before the first answer: the bars would reach
  // x = 329, over the coordinates.
  s.Step(kTest).Call([] {
    pointline::Aciertos = 60;
    pointline::Fallos = 60;
  });
  s.Step(FirstEntries(q)).Step(kMarked).Call([&] {
    past = CountColor(305, 387, 330, 416, 14);
    bars = CountColor(209, 387, 304, 416, 14);
  });
  s.Step("key ESC\nwait 30000\nkey SPC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(past, 0);
  EXPECT_GT(bars, 1500);
}

// The answered question's texts stay clear of the lines around them: "ESC =
// fin" above the left frame's top line, "aciertos:" inside its score box
// (they were drawn across both).
TEST(PointlineTest, TheMarkedQuestionsTextsCrossNoFrame) {
  const pointline::Question q = Questions(1)[0];
  int escOnFrame = -1, labelOnBoxTop = -1, label = -1;
  Session s = Started();
  s.Step(kTest).Step(FirstEntries(q)).Step(kMarked).Call([&] {
    escOnFrame = CountColor(45, 9, 135, 11, 14) + CountColor(45, 9, 135, 11, 1);
    labelOnBoxTop = CountColor(205, 366, 307, 371, 8);
    label = CountColor(209, 372, 260, 386, 8);
  });
  s.Step("key ESC\nwait 30000\nkey SPC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(escOnFrame, 0);
  EXPECT_EQ(labelOnBoxTop, 0);
  EXPECT_GT(label, 20);
}

TEST(PointlineTest, ThePassRule) {
  EXPECT_FALSE(pointline::Passed(1, 0));  // 1 > 1.5 is false
  EXPECT_TRUE(pointline::Passed(3, 0));   // 3 > 2.5
  EXPECT_FALSE(pointline::Passed(6, 4));  // 6 > 6 is false
  EXPECT_FALSE(pointline::Passed(0, 0));
  EXPECT_TRUE(pointline::Passed(7, 4));
}

// The falling tone of a test not passed: 500 steps from 800 Hz.
int FallingTones(const Session& s) {
  int n = 0;
  for (const machine::Tone& t : s.Tones()) n += t.frequency <= 800 && t.frequency > 300 && t.lengthMs == 5;
  return n;
}

TEST(PointlineTest, OneRightAnswerIsNotAPassThreeAre) {
  const std::vector<pointline::Question> qs = Questions(3);
  Session once = Started();
  once.Step(kTest).Step(RightAnswer(qs[0])).Step(kMarked).Step("key ESC\nwait 9000\nkey SPC").Step(kQuit);
  EXPECT_EQ(once.Run(Body), 0);
  EXPECT_EQ(FallingTones(once), 500);

  bool results = false;
  Session thrice = Started();
  thrice.Step(kTest);
  for (int i = 0; i < 3; ++i) {
    thrice.Step(RightAnswer(qs[i])).Step(kMarked);
    thrice.Step(i < 2 ? "key SPC\nwait 600" : "key ESC\nwait 60000");
  }
  int outside = -1;
  thrice.Call([&] {
    results = CountColor(78, 95, 558, 385, 14) > 500;
    // The verdict ("TEST SUPERADO ¡ENHORABUENA!") inside the frame.
    outside = 0;
    for (int y = 290; y < 345; ++y)
      for (int x = 559; x < 640; ++x) outside += PixelAt(x, y) != 0;
  });
  thrice.Step("key SPC").Step(kQuit);
  EXPECT_EQ(thrice.Run(Body), 0);
  EXPECT_TRUE(results);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(FallingTones(thrice), 0);
  EXPECT_EQ(pointline::Aciertos, 3);
}

// The result reported when the results screen shows: counts, mark, the pass
// rule's verdict; a file that cannot be written is said on that screen.
TEST(PointlineTest, TheResultsScreenReportsTheTestsResult) {
  const std::vector<pointline::Question> qs = Questions(3);
  struct Case {
    int rights;  // the first questions answered right
    int asked;
    uikit::Verdict verdict;
    double mark;
    const char* fields;  // aciertos ... superado
  } cases[] = {{3, 3, uikit::Verdict::Passed, 10, "3|0|10|sí"},
               {1, 2, uikit::Verdict::Failed, 5, "1|1|5|no"},
               {2, 3, uikit::Verdict::Failed, 6.7, "2|1|6,7|no"}};
  for (const Case& c : cases) {
    trazas::test::ResultsFile file("pointline");
    Session s = Started();
    s.Step(kTest);
    for (int i = 0; i < c.asked; ++i) {
      s.Step(i < c.rights ? RightAnswer(qs[i]) : FirstEntries(qs[i])).Step(kMarked);
      s.Step(i + 1 < c.asked ? "key SPC\nwait 600" : "key ESC\nwait 60000");
    }
    s.Step("key SPC").Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0);
    ASSERT_EQ(uikit::ReportedResults().size(), 1u);
    const uikit::ActivityResult& r = uikit::ReportedResults()[0];
    EXPECT_EQ(r.program, "pointline");
    EXPECT_EQ(r.activity, "Ejercicios");
    EXPECT_EQ(r.right, c.rights);
    EXPECT_EQ(r.wrong, c.asked - c.rights);
    EXPECT_DOUBLE_EQ(r.mark, c.mark);
    EXPECT_EQ(r.verdict, c.verdict);
    EXPECT_GT(r.seconds, 6 * c.asked);  // each answer is marked for six seconds
    const auto records = file.Records();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size(), 9u);
    EXPECT_EQ(records[0][3], "Ejercicios");
    EXPECT_EQ(records[0][4] + "|" + records[0][5] + "|" + records[0][6] + "|" + records[0][7], c.fields);
  }
}

TEST(PointlineTest, AResultThatCannotBeKeptIsSaidOnTheResultsScreen) {
  const std::vector<pointline::Question> qs = Questions(1);
  trazas::test::ResultsFile file("pointline_bad");
  const std::string dir = std::string(TRAZAS_TEST_OUT_DIR) + "/pointline_results_dir";
  mkdir(dir.c_str(), 0755);
  setenv("TRAZAS_RESULTS", dir.c_str(), 1);
  int red = 0;
  Session s = Started();
  s.Step(kTest).Step(FirstEntries(qs[0])).Step(kMarked).Step("key ESC\nwait 9000");
  s.Call([&] { red = CountColor(0, 460, 639, 472, 12); });
  s.Step("key SPC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_GT(red, 50);
  EXPECT_NE(s.Stderr().find("cannot write the result to " + dir), std::string::npos) << s.Stderr();
}

// ---- the rotations ---------------------------------------------------------------------

constexpr const char* kManual = "key 3\nwait 300\nkey ENT\nwait 600";

TEST(PointlineRotation, WithNoFigureShownTheFirstTurnUsesTheWorkingValuesAndStepFortyFive) {
  Point3 a, b;
  Session s = Started();
  s.Step(kRotations).Step(kManual).Step(Key("CSRG")).Call([&] {
    a = State.A;
    b = State.B;
  });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  // A (30, 10) and B (50, 60) about (0, 30), both turned right by 45
  // degrees: A from 33.7 to -11.3 degrees, B from -31 to -76.
  EXPECT_EQ(a, (Point3{35, 37, 0}));
  EXPECT_EQ(b, (Point3{14, 87, 0}));
  EXPECT_NEAR(std::hypot(b.Abscissa - a.Abscissa, b.Alejamiento - a.Alejamiento), std::hypot(20, 50), 1.0);
}

TEST(PointlineRotation, TheFigureOnScreenIsTheOneTurned) {
  // The scene's segment: A at (0, 40, 40), B moved to (20, 0, 0); then the
  // scene's point alone at (0, 40, 40).
  const std::string segment = std::string(kScene) + "\n" + Key(">") + "\n" + Key("<") + "\n" + Key("M", 4);
  for (bool isPoint : {false, true}) {
    Point3 shownA, shownB, a, b;
    Session s = Started();
    s.Step(isPoint ? std::string(kScene) : segment).Step("key ESC\nwait 600");
    s.Step(kRotations).Step(kManual).Call([&] {
      shownA = State.A;
      shownB = State.B;
    });
    s.Step(Key("CSRG")).Call([&] {
      a = State.A;
      b = State.B;
    });
    s.Step("key ESC").Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0) << isPoint;
    EXPECT_EQ(shownA, (Point3{0, 40, 40})) << isPoint;
    // About the vertical axis at alejamiento 30 the cotas stay, each end
    // keeps its distance to the axis and the plan its length.
    EXPECT_EQ(a.Cota, 40) << isPoint;
    EXPECT_NEAR(std::hypot(a.Abscissa, a.Alejamiento - 30), 10.0, 1.0) << isPoint;
    if (isPoint) {
      EXPECT_EQ(shownB, (Point3{0, 30, 40}));  // the radius to the axis
      EXPECT_EQ(b, (Point3{0, 30, 40}));
    } else {
      EXPECT_EQ(shownB, (Point3{20, 0, 0}));
      EXPECT_EQ(b.Cota, 0);
      EXPECT_NEAR(std::hypot(b.Abscissa, b.Alejamiento - 30), std::hypot(20, 30), 1.0);
      EXPECT_NEAR(std::hypot(b.Abscissa - a.Abscissa, b.Alejamiento - a.Alejamiento), std::hypot(20, 40),
                  1.0);
    }
  }
}

TEST(PointlineRotation, CancelarPutsBackTheFigureTheRotationsBeganWith) {
  Point3 turned, a, b;
  Session s = Started();
  s.Step(kRotations).Step(kManual).Step(Key("CSRG", 3)).Call([&] { turned = State.A; });
  s.Step(kCancel).Call([&] {
    a = State.A;
    b = State.B;
  });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_NE(turned, (Point3{30, 10, 0}));
  EXPECT_EQ(a, (Point3{30, 10, 0}));
  EXPECT_EQ(b, (Point3{50, 60, 0}));
}

TEST(PointlineRotation, VerdaderaMagnitudTurnsTheSegmentFrontalAboutItsEndA) {
  struct Case {
    const char* what;
    std::string before;
    Point3 a, b;  // the segment turned
    Point3 frontalB;
  };
  const std::string sceneSegment = std::string(kScene) + "\n" + Key(">") + "\n" + Key("<") + "\n" +
                                   Key("M", 4) + "\nkey ESC\nwait 600";
  const Case cases[] = {
      // The scene's segment (0, 40, 40)-(20, 0, 0): B's plan 44.7 from A's,
      // turned 63 degrees to the right of A.
      {"the segment shown", sceneSegment, {0, 40, 40}, {20, 0, 0}, {45, 40, 0}},
      // No figure shown yet: a segment of the scene's, turned 31 degrees.
      {"no figure yet", "", {-20, 20, 40}, {30, 50, 70}, {38, 20, 70}},
  };
  for (const Case& c : cases) {
    Point3 a, b;
    int marked = 0;
    Session s = Started();
    s.Step(c.before).Step(kRotations).Step("key 4\nwait 20000").Call([&] {
      a = State.A;
      b = State.B;
      marked = CountColor(356, 44, 614, 339, 14);  // the elevation drawn over in yellow
    });
    s.Step("key SPC\nwait 600\nkey ESC\nwait 600").Step(kQuit);
    EXPECT_EQ(s.Run(Body), 0) << c.what;
    EXPECT_EQ(a, c.a) << c.what;
    EXPECT_EQ(b, c.frontalB) << c.what;
    // Frontal: the elevation shows the true length, within a pixel.
    const double planBefore = std::hypot(c.b.Abscissa - c.a.Abscissa, c.b.Alejamiento - c.a.Alejamiento);
    EXPECT_NEAR(std::abs(b.Abscissa - a.Abscissa), planBefore, 0.5) << c.what;
    EXPECT_NEAR(std::hypot(b.Abscissa - a.Abscissa, b.Cota - a.Cota), pointline::TrueLength(c.a, c.b), 1.0)
        << c.what;
    EXPECT_GT(marked, 30) << c.what;
  }
}

TEST(PointlineRotation, BothAxesStopAtSixty) {
  int back = 0, front = 0, up = 0, down = 0;
  Session s = Started();
  // The point with its radius: B is the axis point in the point's plane.
  s.Step(kRotations).Step(kManual).Step(Key("X")).Step(Key("CSUP", 20)).Call([&] {
    back = State.B.Alejamiento;
  });
  s.Step(Key("CSDN", 30)).Call([&] { front = State.B.Alejamiento; });
  s.Step(Key("SPC")).Step(Key("CSUP", 20)).Call([&] { up = State.B.Cota; });
  s.Step(Key("CSDN", 30)).Call([&] { down = State.B.Cota; });
  // The tool bar's arrows move the axis as the arrow keys do.
  int afterButtons = 0;
  s.Step(Button(2)).Step(Button(2)).Call([&] { afterButtons = State.B.Cota; });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(back, -60);
  EXPECT_EQ(front, 60);
  EXPECT_EQ(up, 60);
  EXPECT_EQ(down, -60);
  EXPECT_EQ(afterButtons, -50);
}

TEST(PointlineRotation, ThePointTurnsOnItsRadiusAboutTheAxis) {
  Point3 a, b;
  Session s = Started();
  s.Step(kRotations).Step(kManual).Step(Key("X")).Step(Key("CSLF", 3)).Call([&] {
    a = State.A;
    b = State.B;
  });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  // About the vertical axis the cota stays and the radius is horizontal.
  EXPECT_EQ(a.Cota, b.Cota);
  EXPECT_EQ(b.Abscissa, 0);
  EXPECT_EQ(b.Alejamiento, 30);
  EXPECT_NEAR(std::hypot(a.Abscissa, a.Alejamiento - 30), std::hypot(30, -20), 1.0);
}

TEST(PointlineRotation, TheMenuReadsItsChoiceAndEscLeaves) {
  bool menu = false, animated = false;
  Session s = Started();
  s.Step(kRotations).Step("key ESC\nwait 600").Call([&] { menu = MenuShown(); });
  // Entry 1, the vertical axis: 36 steps of 10 degrees, 200 ms apart.
  s.Step(kRotations).Step("key 1\nwait 300\nkey 1\nwait 3000").Call([&] {
    animated = CountColor(0, 0, 319, 479, 14) > 50;  // the axis in yellow
  });
  s.Step("wait 8000\nkey SPC\nwait 300\nkey ESC\nwait 600").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(menu);
  EXPECT_TRUE(animated);
}

TEST(PointlineRotation, HelpShowsThePanelAndRestoresTheScreen) {
  bool panel = false, gone = false;
  int figure = 0;
  Session s = Started();
  s.Step(kRotations).Step(kManual).Step(Key("CSRG"));
  s.Step("key F01\nwait 600").Call([&] { panel = CountColor(20, 64, 300, 200, 7) > 20000; });
  s.Step("click 5 5\nwait 600").Call([&] {
    gone = CountColor(20, 64, 300, 200, 7) < 1000;
    figure = CountColor(330, 350, 636, 458, 15);  // the line's name and coordinates
  });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(panel);
  EXPECT_TRUE(gone);
  EXPECT_GT(figure, 50);
}

// ---- start and end ----------------------------------------------------------------------

TEST(PointlineProgram, FromTheTitleToTheExitCode) {
  bool title = false, closing = false;
  Session s;
  s.Step("wait 600").Call([&] { title = CountColor(8, 95, 618, 410, 7) > 100000; });
  s.Step("click 5 5\nwait 300").Step("wait 600\nkey TAB\nkey TAB\nkey TAB\nkey ENT\nwait 600").Call([&] {
    closing = CountColor(0, 0, 639, 479, 14) > 500;  // the family title in yellow
  });
  s.Step("click 5 5");
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(title);
  EXPECT_TRUE(closing);
  EXPECT_EQ(s.Stderr(), "");
}

// The family title on the first screen is written inside the frame, clear of
// its border and of the emblem (it once ran across the frame's top edge).
TEST(PointlineProgram, TheTitleFitsWithinItsFrame) {
  int x1 = 640, y1 = 480, x2 = -1, y2 = -1, nearEmblem = 0;
  Session s;
  s.Step("wait 600").Call([&] {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 640; ++x) {
        if (PixelAt(x, y) != 15) continue;
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) nearEmblem += PixelAt(x + dx, y + dy) == 4;
      }
  });
  s.Step("click 5 5\nwait 300").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  // The frame's thick border runs along rows 94 to 96 and columns 3 to 5,
  // the thin one along column 8; inside is grey.
  EXPECT_GT(x2 - x1, 200) << "the title is written whole";
  EXPECT_GE(y1, 99) << "the title's top at row " << y1 << " (box " << x1 << "," << y1 << " - " << x2 << ","
                    << y2 << ")";
  EXPECT_GE(x1, 11) << "the title's left at column " << x1;
  EXPECT_LE(x2, 615);
  EXPECT_EQ(nearEmblem, 0) << "the title touches the emblem";
}

// The key that ends the title goes on to the menu and is not carried into
// it: the menu waits, and Enter there confirms its first entry.
TEST(PointlineProgram, AnEnterOnTheTitleGoesOnToTheMenuWhereEnterConfirmsTheFirstEntry) {
  bool menu = false, scene = false;
  Session s;
  s.Step("wait 600\nkey ENT\nwait 1500").Call([&] { menu = MenuShown(); });
  s.Step("key ENT\nwait 1500").Call([&] { scene = !MenuShown() && PixelAt(17, 445) == 8; });
  s.Step("key ESC").Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(menu);
  EXPECT_TRUE(scene);
}

TEST(PointlineProgram, NoDisplayEndsWithOneAndSaysWhy) {
  Session s;
  s.Options().noDisplay = true;
  EXPECT_EQ(s.Run(Body), 1);
  EXPECT_NE(s.Stderr().find("graphics"), std::string::npos);
}

TEST(PointlineProgram, NoMouseIsReportedAndTheKeysStillWork) {
  Point3 edit;
  Session s;
  s.Options().noMouse = true;
  s.Step("wait 600\nkey SPC\nwait 300").Step(kScene).Step(Key("M")).Call([&] { edit = EditValues(); });
  s.Step("key ESC").Step("wait 600\nkey TAB\nkey TAB\nkey TAB\nkey ENT\nwait 600\nkey SPC");
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(edit, (Point3{5, 40, 40}));
  EXPECT_NE(s.Stderr().find("mouse"), std::string::npos);
}

TEST(PointlineProgram, AMissingPictureIsReportedOnceAndTheSceneStillDraws) {
  const std::string saved = pointline::ScenePicture;
  pointline::ScenePicture = "NO_SUCH_PICTURE.VGA";
  int lit = 0;
  Session s = Started();
  s.Step(kScene).Step(Key("M")).Call([&] { lit = CountColor(330, 350, 636, 458, 15); });
  s.Step("key ESC")
      .Step(kTest)
      .Step(FirstEntries(Questions(1)[0]))
      .Step(kMarked)
      .Step("key ESC\nwait 9000\nkey SPC");
  s.Step(kQuit);
  EXPECT_EQ(s.Run(Body), 0);
  pointline::ScenePicture = saved;
  EXPECT_GT(lit, 50);  // the position name and the coordinates
  const std::string err = s.Stderr();
  EXPECT_NE(err.find("NO_SUCH_PICTURE.VGA"), std::string::npos);
  EXPECT_EQ(err.find("NO_SUCH_PICTURE.VGA"), err.rfind("NO_SUCH_PICTURE.VGA"));
}

}  // namespace
