// The whole lineplane program, driven headless by input scripts: the icon
// bar, the question and its marking, the scenes, the end and the failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/kantovi_icons.h"
#include "lineplane/kinds.h"
#include "lineplane/lineplane.h"
#include "machine/datafiles.h"
#include "machine/platform.h"
#include "support/results_file.h"
#include "support/session.h"
#include "uikit/pictures.h"
#include "uikit/results.h"

namespace {

using trazas::test::CountColor;
using trazas::test::PixelAt;
using trazas::test::Session;

int Body() { return lineplane::ProgramBody(); }

// Each click is followed by a short wait: the program reads the pointer
// after the release, so the next step must not move it meanwhile.
std::string Click(int x, int y, const char* button = "left") {
  return "click " + std::to_string(x) + " " + std::to_string(y) + " " + button + "\nwait 50";
}
// Icon l (1..9) of the bar, plane-kind button i (1..8).
std::string Icon(int l) { return Click(147 + 40 * (l - 1), 375); }
std::string PlaneKind(int i) { return Click(81, 93 + 47 * (i - 1)); }
const std::string kAccept = Click(270, 430);
const std::string kExit = Click(372, 430);
// A click on the final panel ends the program.
const std::string kFinal = "wait 300\n" + Click(250, 170);

Session Started() {
  Session s;
  s.Step("wait 300");
  return s;
}

// The colour of the frame ShowChoice drew round answer box i (7: none).
int Frame(int i) { return PixelAt(540, lineplane::AnswerBoxY(i) + 20); }

// The light red text of the final panel is on screen.
bool FinalPanelShown() { return CountColor(180, 150, 500, 260, 12) > 100; }

TEST(LineplaneQuestion, ParallelLineNothingPressedMissesFour) {
  int aciertos = -1, fallos = -1;
  std::vector<int> frames;
  Session s = Started();
  s.Step(Icon(6)).Step(kAccept).Step("wait 300").Call([&] {
    aciertos = lineplane::Aciertos;
    fallos = lineplane::Fallos;
    for (int i = 1; i <= 8; ++i) frames.push_back(Frame(i));
  });
  s.Step(kExit).Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(aciertos, 0);
  EXPECT_EQ(fallos, 4);
  // Kinds 3, 4, 7 and 8 missed: grey frames; the others untouched.
  EXPECT_EQ(frames, (std::vector<int>{7, 7, 8, 8, 7, 7, 8, 8}));
}

TEST(LineplaneQuestion, ObliqueLineAllPressedFourRightFourWrong) {
  int aciertos = -1, fallos = -1;
  std::vector<int> frames;
  Session s = Started();
  s.Step(Icon(1));
  for (int i = 1; i <= 8; ++i) s.Step(PlaneKind(i));
  s.Step(kAccept).Step("wait 300").Call([&] {
    aciertos = lineplane::Aciertos;
    fallos = lineplane::Fallos;
    for (int i = 1; i <= 8; ++i) frames.push_back(Frame(i));
  });
  s.Step(kExit).Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(aciertos, 4);
  EXPECT_EQ(fallos, 4);
  EXPECT_EQ(lineplane::LineKinds[1].KindAciertos, 4);
  EXPECT_EQ(lineplane::LineKinds[1].KindFallos, 4);
  // Right kinds 1, 5, 6, 8 framed light red; the wrong ones keep the grey frame.
  EXPECT_EQ(frames, (std::vector<int>{12, 8, 8, 8, 12, 12, 8, 12}));
}

TEST(LineplaneQuestion, PressedKindsStayPressedForTheNextQuestion) {
  int first = -1, second = -1, fallos = -1;
  bool stillPressed = false;
  Session s = Started();
  s.Step(Icon(3)).Step(PlaneKind(1)).Step(PlaneKind(3)).Step(PlaneKind(5)).Step(kAccept).Step("wait 300");
  s.Call([&] { first = lineplane::Aciertos; });
  // The same kind again: nothing toggled, the three kinds count again.
  s.Step(Icon(3)).Step(kAccept).Step("wait 300").Call([&] {
    second = lineplane::Aciertos;
    fallos = lineplane::Fallos;
    stillPressed = lineplane::PlaneButton[1].IsPressed() && lineplane::PlaneButton[3].IsPressed() &&
                   lineplane::PlaneButton[5].IsPressed() && !lineplane::PlaneButton[2].IsPressed();
  });
  s.Step(kExit).Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 6);
  EXPECT_EQ(fallos, 0);
  EXPECT_TRUE(stillPressed);
}

TEST(LineplaneQuestion, ANewQuestionClearsTheLastMarksAndShowsThePressedKinds) {
  std::vector<int> marked, cleared, pressedShown;
  Session s = Started();
  // The parallel line with nothing pressed: four kinds marked missed.
  s.Step(Icon(6)).Step(kAccept).Step("wait 300").Call([&] {
    for (int i = 1; i <= 8; ++i) marked.push_back(Frame(i));
  });
  // The next question, before any click: no marks left.
  s.Step(Icon(1)).Step("wait 300").Call([&] {
    for (int i = 1; i <= 8; ++i) cleared.push_back(Frame(i));
  });
  // Kinds 1 and 5 pressed and answered; the next question shows them pressed.
  s.Step(PlaneKind(1)).Step(PlaneKind(5)).Step(kAccept).Step("wait 300");
  s.Step(Icon(2)).Step("wait 300").Call([&] {
    for (int i = 1; i <= 8; ++i) pressedShown.push_back(Frame(i));
  });
  s.Step(kAccept).Step("wait 300").Step(kExit).Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(marked, (std::vector<int>{7, 7, 8, 8, 7, 7, 8, 8}));
  EXPECT_EQ(cleared, (std::vector<int>(8, 7)));
  EXPECT_EQ(pressedShown, (std::vector<int>{8, 7, 7, 7, 8, 7, 7, 7}));
}

TEST(LineplaneQuestion, TheKindHasOneNameOnScreenAndInTheRecord) {
  lineplane::BuildLineKinds();
  for (int k = 1; k <= 8; ++k) {
    std::string upper = lineplane::LineKinds[k].Name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(upper, lineplane::LineDrawingOf(k).name) << k;
  }
}

TEST(LineplaneQuestion, TogglingTwiceUnpressesAndARightClickActsAsALeftOne) {
  bool afterRight = false, afterTwo = true;
  Session s = Started();
  s.Step(Icon(8)).Step(Click(81, 93 + 47, "right")).Call([&] {
    afterRight = lineplane::PlaneButton[2].IsPressed();
  });
  s.Step(PlaneKind(4)).Step(PlaneKind(4)).Call([&] { afterTwo = lineplane::PlaneButton[4].IsPressed(); });
  s.Step(Click(270, 430, "right")).Step("wait 300");
  s.Step(kExit).Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(afterRight);
  EXPECT_FALSE(afterTwo);
  // Vertical line, only kind 2 pressed: one right, kinds 4 and 5 missed.
  EXPECT_EQ(lineplane::Aciertos, 1);
  EXPECT_EQ(lineplane::Fallos, 2);
}

TEST(LineplaneQuestion, SalirDuringAQuestionMarksItAndEnds) {
  bool final = false;
  Session s = Started();
  s.Step(Icon(4)).Step(PlaneKind(1)).Step(kExit).Step("wait 300").Call([&] { final = FinalPanelShown(); });
  s.Step(Click(250, 170));
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(final);
  // Frontal line: kind 1 found, kinds 4 and 6 missed.
  EXPECT_EQ(lineplane::Aciertos, 1);
  EXPECT_EQ(lineplane::Fallos, 2);
}

// The program's end reports the questions' totals as one result.
TEST(LineplaneQuestion, TheEndReportsTheTotals) {
  trazas::test::ResultsFile file("lineplane");
  Session s = Started();
  // Frontal line, kind 1 pressed: one point, kinds 4 and 6 missed; then an
  // oblique line with kinds 1 and 5 pressed (6 and 8 missed).
  s.Step(Icon(4)).Step(PlaneKind(1)).Step(kAccept).Step("wait 300");
  s.Step(Icon(1)).Step(PlaneKind(5)).Step(kExit).Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  ASSERT_EQ(uikit::ReportedResults().size(), 1u);
  const uikit::ActivityResult& r = uikit::ReportedResults()[0];
  EXPECT_EQ(r.program, "lineplane");
  EXPECT_EQ(r.activity, "Planos que contienen rectas");
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.wrong, 4);
  EXPECT_DOUBLE_EQ(r.mark, 4.3);
  EXPECT_EQ(r.verdict, uikit::Verdict::NoRule);
  const auto records = file.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(std::vector<std::string>(records[0].begin() + 3, records[0].end() - 1),
            (std::vector<std::string>{"Planos que contienen rectas", "3", "4", "4,3", ""}));
}

TEST(LineplaneQuestion, NoQuestionNoResultAndAnUnwritableFileIsSaid) {
  {
    trazas::test::ResultsFile file("lineplane_none");
    Session s = Started();
    s.Step(Icon(9)).Step("wait 2300").Step(Click(372, 430)).Step(kFinal);
    s.Run(Body);
    EXPECT_TRUE(uikit::ReportedResults().empty());
    EXPECT_EQ(file.Text(), "");
  }
  trazas::test::ResultsFile file("lineplane_bad");
  const std::string dir = std::string(TRAZAS_TEST_OUT_DIR) + "/lineplane_results_dir";
  mkdir(dir.c_str(), 0755);
  setenv("TRAZAS_RESULTS", dir.c_str(), 1);
  int red = 0;
  Session s = Started();
  s.Step(Icon(4)).Step(kExit).Step("wait 300").Call([&] { red = CountColor(120, 316, 515, 340, 12); });
  s.Step(Click(250, 170));
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_GT(red, 50);
  EXPECT_NE(s.Stderr().find("cannot write the result to " + dir), std::string::npos) << s.Stderr();
}

TEST(LineplaneQuestion, TheLoopEndsAtFiftyAndMayPassIt) {
  bool final = false;
  Session s = Started();
  s.Call([] { lineplane::LineKinds[7].KindFallos = 48; });
  // Oblique line, only kind 2 pressed: one wrong and four missed.
  s.Step(Icon(1)).Step(PlaneKind(2)).Step(kAccept).Step("wait 300").Call([&] { final = FinalPanelShown(); });
  s.Step(Click(250, 170));
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(final);
  EXPECT_EQ(lineplane::Fallos, 53);
}

TEST(LineplaneQuestion, AClickOnNoIconAsksNothing) {
  std::vector<std::uint8_t> before, after;
  Session s = Started();
  s.Call([&] { before.assign(machine::Video().pixels.begin(), machine::Video().pixels.end()); });
  s.Step(Click(300, 200)).Step("wait 300").Call([&] {
    after.assign(machine::Video().pixels.begin(), machine::Video().pixels.end());
  });
  s.Step(kExit).Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(before, after);
  EXPECT_EQ(lineplane::Aciertos + lineplane::Fallos, 0);
}

// A key works no icon under the pointer: a letter over the scenes' icon shows
// no scene, and Esc on the bar ends the program as SALIR does.
TEST(LineplaneQuestion, AKeyOnTheBarPicksNoIconAndEscEnds) {
  int scene = -1;
  Session s = Started();
  s.Step("move 467 375\nwait 20").Step("key x").Step("wait 2300").Call([&] {
    scene = lineplane::SceneNumber;
  });
  // A letter with the pointer on SALIR ends nothing either.
  bool final = true;
  s.Step("move 372 430\nwait 20").Step("key x").Step("wait 300").Call([&] { final = FinalPanelShown(); });
  s.Step("key ESC").Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(scene, 0);
  EXPECT_FALSE(final);
}

// In a question Enter is ACEPTAR and Esc is SALIR (the question marked, then
// the end), whatever lies under the pointer; the final panel ends on any key.
TEST(LineplaneQuestion, EnterAcceptsEscLeavesAndAnyKeyEndsTheFinalPanel) {
  int aciertos = -1, fallos = -1;
  bool asking = false, final = false, exitPressedFirst = true;
  Session s = Started();
  // A frontal line, kind 1 pressed, Enter with the pointer on SALIR.
  s.Step(Icon(4)).Step(PlaneKind(1)).Step("move 372 430\nwait 20\nkey ENT\nwait 300").Call([&] {
    aciertos = lineplane::Aciertos;
    fallos = lineplane::Fallos;
    exitPressedFirst = lineplane::ExitButton.IsPressed();
  });
  // A letter in the next question does nothing; Esc marks it and ends.
  s.Step(Icon(4)).Step("key x\nwait 300").Call([&] { asking = !FinalPanelShown(); });
  s.Step("key ESC\nwait 300").Call([&] { final = FinalPanelShown(); });
  s.Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
  EXPECT_EQ(aciertos, 1);  // kind 1 found, kinds 4 and 6 missed
  EXPECT_EQ(fallos, 2);
  EXPECT_FALSE(exitPressedFirst);
  EXPECT_TRUE(asking);
  EXPECT_TRUE(final);
  EXPECT_EQ(lineplane::Aciertos, 2);  // the second question marked on leaving
  EXPECT_EQ(lineplane::Fallos, 4);
}

// ---- the scenes ----------------------------------------------------------------------

std::vector<std::uint8_t> Panel() {
  std::vector<std::uint8_t> p;
  for (int y = 117; y <= 345; ++y)
    for (int x = 117; x <= 519; ++x) p.push_back(machine::Video().pixels[y * 640 + x]);
  return p;
}

TEST(LineplaneScenes, TheCycleWrapsAndSurvivesQuestions) {
  std::vector<std::uint8_t> first, seventeenth;
  int number = 0;
  std::array<std::uint8_t, 3> afterBackdrop2{}, afterQuestion{};
  Session s = Started();
  s.Step(Icon(9)).Step("wait 2300").Call([&] { first = Panel(); });
  s.Step(Icon(9)).Step("wait 2300").Step(Icon(9)).Step("wait 2300").Step(Icon(9)).Step("wait 2300");
  s.Call([&] { afterBackdrop2 = machine::Video().dac[11]; });  // scene 4 has backdrop 2
  s.Step(Icon(2)).Step(kAccept).Step("wait 300").Call([&] { afterQuestion = machine::Video().dac[11]; });
  for (int n = 5; n <= 17; ++n) s.Step(Icon(9)).Step("wait 2300");
  s.Call([&] {
    seventeenth = Panel();
    number = lineplane::SceneNumber;
  });
  s.Step(kExit).Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(first, seventeenth);
  EXPECT_EQ(afterBackdrop2, (std::array<std::uint8_t, 3>{0, 35, 46}));
  EXPECT_EQ(afterQuestion, afterBackdrop2);
}

TEST(LineplaneScenes, EverySceneFillsThePanelAndWritesItsText) {
  for (int n = 1; n <= 16; ++n) {
    int background = 0, boxes = 0;
    const auto r = trazas::test::RunScript("", [&] {
      int driver = bgi::VGA, mode = bgi::VGAHi;
      bgi::InitGraph(driver, mode, "");
      lineplane::ShowScene(n);
      background = CountColor(120, 120, 516, 342, 9);
      boxes = CountColor(120, 120, 516, 342, 7);
      // Nothing drawn outside the panel.
      EXPECT_EQ(CountColor(0, 0, 639, 118, 0), 640 * 119) << n;
      EXPECT_EQ(CountColor(0, 344, 639, 479, 0), 640 * 136) << n;
      return 0;
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_GT(background, 5000) << "scene " << n;
    EXPECT_GT(boxes, 1000) << "scene " << n;  // the grey face of its text box
  }
}

// ---- the icon file --------------------------------------------------------------------

std::vector<std::uint8_t> Square(int x, int y, int inset) {
  std::vector<std::uint8_t> p;
  for (int j = inset; j < uikit::IconSide - inset; ++j)
    for (int i = inset; i < uikit::IconSide - inset; ++i)
      p.push_back(machine::Video().pixels[(y + j) * 640 + x + i]);
  return p;
}

// The generator's picture of icon n, drawn on a fresh screen.
std::vector<std::uint8_t> Drawn(int n, int inset) {
  std::vector<std::uint8_t> p;
  trazas::test::RunScript("", [&] {
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    trazas_data::kantovi::DrawIcon(n, 100, 100);
    p = Square(100, 100, inset);
    return 0;
  });
  return p;
}

TEST(LineplaneIcons, FileHoldsTheIconsInOrder) {
  std::FILE* f = std::fopen(machine::FindDataFile(lineplane::IconFileName).c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 0, SEEK_END);
  const long bytes = std::ftell(f);
  std::fclose(f);
  EXPECT_EQ(bytes, 192L * static_cast<long>(uikit::IconRecordSize()));

  std::vector<std::vector<std::uint8_t>> seen;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 192}) {
    std::vector<std::uint8_t> shown;
    trazas::test::RunScript("", [&] {
      int driver = bgi::VGA, mode = bgi::VGAHi;
      bgi::InitGraph(driver, mode, "");
      uikit::ShowIcon(100, 100, n, lineplane::IconFileName);
      shown = Square(100, 100, 0);
      return 0;
    });
    EXPECT_EQ(shown, Drawn(n, 0)) << "icon " << n;
    const bool used = n <= 9 || (n >= 17 && n <= 24);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0) == static_cast<long>(shown.size()), !used)
        << "icon " << n;
    if (used) {
      for (const auto& other : seen) EXPECT_NE(shown, other) << "icon " << n << " repeats another";
      seen.push_back(shown);
    }
  }
}

// The least-squares line x = m y + c through the pixels of colour `color` of
// an icon drawn at (100, 100), rows y1..y2 of the icon.
struct Fit {
  double m = 0, c = 0;  // x = m y + c
  double a = 0, b = 0;  // y = a x + b
  int n = 0;
};
Fit FitColumns(int icon, int color, int y1, int y2) {
  Fit f;
  trazas::test::RunScript("", [&] {
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    trazas_data::kantovi::DrawIcon(icon, 100, 100);
    double sy = 0, sx = 0, syy = 0, sxy = 0, sxx = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = 0; x < 39; ++x)
        if (PixelAt(100 + x, 100 + y) == color) {
          ++f.n;
          sy += y;
          sx += x;
          syy += y * y;
          sxx += x * x;
          sxy += x * y;
        }
    const double d = f.n * syy - sy * sy;
    f.m = d != 0 ? (f.n * sxy - sx * sy) / d : 0;
    f.c = (sx - f.m * sy) / f.n;
    const double e = f.n * sxx - sx * sx;
    f.a = e != 0 ? (f.n * sxy - sx * sy) / e : 0;
    f.b = (sy - f.a * sx) / f.n;
    return 0;
  });
  return f;
}

TEST(LineplaneIcons, TheObliqueIconMeetsTheGroundLineNowhereAndTheProfileOneIsAligned) {
  constexpr int Stroke = trazas_data::kantovi::Stroke, Mark = trazas_data::kantovi::Mark;
  // Icon 1: the elevation above the ground line (row 19), the plan below;
  // extended, they reach the ground line far apart, as a line that does not
  // cut it (one that cuts it has both projections through one point).
  const Fit up = FitColumns(1, Stroke, 0, 17), down = FitColumns(1, Stroke, 22, 38);
  ASSERT_GT(up.n, 20);
  ASSERT_GT(down.n, 20);
  ASSERT_NE(up.a, 0.0);
  ASSERT_NE(down.a, 0.0);
  EXPECT_GT(std::abs((19 - up.b) / up.a - (19 - down.b) / down.a), 15.0);
  // Icon 2: both projections and the dotted reference on one column.
  const Fit strokes = FitColumns(2, Stroke, 0, 38), dots = FitColumns(2, Mark, 0, 38);
  ASSERT_GT(dots.n, 3);
  EXPECT_NEAR(strokes.m * 19 + strokes.c, dots.m * 19 + dots.c, 1.0);
  EXPECT_NEAR(strokes.m, 0.0, 0.05);
}

TEST(LineplaneIcons, TheBarAndTheButtonsShowTheirIcons) {
  std::vector<std::vector<std::uint8_t>> bar, buttons;
  Session s = Started();
  s.Call([&] {
    // Inside the bevels the buttons show the icon they were made over.
    for (int l = 1; l <= 9; ++l) bar.push_back(Square(127 + 40 * (l - 1), 355, 3));
    constexpr int kY[] = {75, 122, 169, 216, 263, 309, 357, 404};
    for (int i = 1; i <= 8; ++i) buttons.push_back(Square(62, kY[i - 1], 3));
  });
  s.Step(kExit).Step(kFinal);
  EXPECT_EQ(s.Run(Body), 0);
  ASSERT_EQ(bar.size(), 9u);
  for (int l = 1; l <= 9; ++l) EXPECT_EQ(bar[l - 1], Drawn(l, 3)) << "bar icon " << l;
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(buttons[i - 1], Drawn(16 + i, 3)) << "plane kind " << i;
}

// ---- start and end ------------------------------------------------------------------

TEST(LineplaneProgram, FromStartToTheFinalPanel) {
  bool panel = false, final = false;
  std::array<std::uint8_t, 3> colour11{};
  Session s = Started();
  s.Call([&] {
    panel = CountColor(117, 117, 519, 345, 7) > 80000 &&
            PixelAt(200, 242) == 1;  // grey panel, blue ground line
    colour11 = machine::Video().dac[11];
  });
  s.Step(Icon(5)).Step(PlaneKind(1)).Step(PlaneKind(7)).Step(kAccept).Step("wait 300");
  s.Step(Icon(9)).Step("wait 2300").Step(kExit).Step("wait 300").Call([&] { final = FinalPanelShown(); });
  s.Step(Click(250, 170));
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(panel);
  EXPECT_TRUE(final);
  EXPECT_EQ(colour11, (std::array<std::uint8_t, 3>{0, 33, 48}));
  EXPECT_EQ(lineplane::Aciertos, 2);
  EXPECT_EQ(lineplane::Fallos, 2);
  EXPECT_EQ(lineplane::SceneNumber, 1);
  EXPECT_EQ(s.Stderr(), "");
}

TEST(LineplaneProgram, NoMouseSaysSoAndEndsWithZero) {
  int text = 0;
  Session s;
  s.Options().noMouse = true;
  EXPECT_EQ(s.Run([&] {
    const int status = Body();
    text = CountColor(10, 10, 200, 20, 15) + CountColor(10, 10, 200, 20, 7);
    return status;
  }),
            0);
  EXPECT_GT(text, 50);
  EXPECT_NE(s.Stderr().find("RATÓN NO INSTALADO"), std::string::npos);
}

TEST(LineplaneProgram, NoDisplayRingsTheBellAndEndsWithOne) {
  Session s;
  s.Options().noDisplay = true;
  EXPECT_EQ(s.Run(Body), 1);
  EXPECT_EQ(s.Stdout(), "\a");
  EXPECT_FALSE(s.Stderr().empty());
}

TEST(LineplaneProgram, MissingIconFileIsReportedAndTheProgramRuns) {
  const std::string icons = lineplane::IconFileName, bar = lineplane::IconBarFile;
  lineplane::IconFileName = "NO_SUCH.ICO";
  lineplane::IconBarFile = "NO_SUCH.ICO";
  Session s = Started();
  s.Step(Icon(6)).Step(kAccept).Step("wait 300").Step(kExit).Step(kFinal);
  const int status = s.Run(Body);
  lineplane::IconFileName = icons;
  lineplane::IconBarFile = bar;
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lineplane::Fallos, 4);  // the blank buttons still work
  EXPECT_NE(s.Stderr().find("NO_SUCH.ICO"), std::string::npos);
}

// A file cut short is treated like a missing one: reported, and no icon
// shown from it (the bar draws the records it could read).
TEST(LineplaneProgram, ShortIconFileIsReportedAndTheProgramRuns) {
  {
    std::FILE* in = std::fopen(machine::FindDataFile(lineplane::IconFileName).c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::vector<char> bytes(10 * uikit::IconRecordSize());
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), in), bytes.size());
    std::fclose(in);
    std::FILE* out = std::fopen("SHORT.ICO", "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  const std::string icons = lineplane::IconFileName, bar = lineplane::IconBarFile;
  lineplane::IconFileName = "SHORT.ICO";
  lineplane::IconBarFile = "SHORT.ICO";
  int planeIcons = -1;
  Session s = Started();
  // The plane-kind buttons (icons 17..24, beyond the end) are left blank.
  s.Call([&] { planeIcons = CountColor(60, 73, 102, 445, 4); });
  s.Step(Icon(2)).Step(kAccept).Step("wait 300").Step(kExit).Step(kFinal);
  const int status = s.Run(Body);
  lineplane::IconFileName = icons;
  lineplane::IconBarFile = bar;
  std::remove("SHORT.ICO");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(planeIcons, 0);
  EXPECT_EQ(lineplane::Fallos, 3);
  EXPECT_NE(s.Stderr().find("SHORT.ICO"), std::string::npos);
}

TEST(LineplaneProgram, MissingPaletteIsReportedAndTheColoursStayStandard) {
  const std::string palette = lineplane::PaletteFile;
  lineplane::PaletteFile = "NO_SUCH.PAL";
  std::array<std::uint8_t, 3> colour9{};
  Session s = Started();
  s.Call([&] { colour9 = machine::Video().dac[9]; });
  s.Step(kExit).Step(kFinal);
  const int status = s.Run(Body);
  lineplane::PaletteFile = palette;
  EXPECT_EQ(status, 0);
  EXPECT_EQ(colour9, (std::array<std::uint8_t, 3>{21, 21, 63}));
  EXPECT_NE(s.Stderr().find("NO_SUCH.PAL"), std::string::npos);
}

// What is wrong with a data file is said in English, the name quoted.
TEST(LineplaneProgram, AShortPaletteOrIconFileIsNamedAndSaidInOneLanguage) {
  const std::string dir = std::string(TRAZAS_TEST_OUT_DIR) + "/lineplane_short";
  std::filesystem::create_directories(dir);
  const std::string shortPalette = dir + "/VACIA.PAL", shortIcons = dir + "/CORTO.ICO";
  std::ofstream(shortPalette, std::ios::binary).flush();
  std::ofstream(shortIcons, std::ios::binary) << std::string(1000, '\0');
  const std::string palette = lineplane::PaletteFile, icons = lineplane::IconFileName;
  lineplane::PaletteFile = shortPalette;
  lineplane::IconFileName = shortIcons;
  Session s = Started();
  s.Step(kExit).Step(kFinal);
  const int status = s.Run(Body);
  lineplane::PaletteFile = palette;
  lineplane::IconFileName = icons;
  EXPECT_EQ(status, 0);
  EXPECT_NE(s.Stderr().find("lineplane: the palette \"" + shortPalette +
                            "\" is short (0 of 48 bytes); the standard colours stay\n"),
            std::string::npos)
      << s.Stderr();
  EXPECT_NE(s.Stderr().find("lineplane: the icon file \"" + shortIcons + "\" is short (1000 of "),
            std::string::npos)
      << s.Stderr();
  EXPECT_EQ(s.Stderr().find("no se"), std::string::npos) << s.Stderr();
}

}  // namespace
