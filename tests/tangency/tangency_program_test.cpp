// The whole tangency program, driven headless by input scripts: the menu,
// every construction from the menu and back, and the start-up failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "machine/cp437.h"
#include "machine/machine_state.h"
#include "machine/platform.h"
#include "support/session.h"
#include "tangency/scripts.h"
#include "tangency/tangency.h"

namespace {

using trazas::test::CountColor;
using trazas::test::PixelAt;
using trazas::test::Session;
using namespace tangency::script;

int Body() { return tangency::ProgramBody(); }

// The menu row k is highlighted: its grey face shows inverted (dark grey).
bool Highlighted(int k) {
  const int top = 210 + 20 * (k - 1);
  return CountColor(118, top + 2, 480, top + 17, 8) > 2000;
}

int HighlightedRow() {
  int row = 0;
  for (int k = 1; k <= 12; ++k)
    if (Highlighted(k)) row = row == 0 ? k : -1;
  return row;
}

// The menu panel is on the screen.
bool MenuShown() { return PixelAt(100, 300) == 7 && CountColor(129, 206, 400, 440, 1) > 1000; }

// The construction screen: the status line and no menu.
bool Constructing() { return !MenuShown() && PixelAt(20, 452) == 7; }

int Bells(const Session& s) {
  return static_cast<int>(std::count(s.Stdout().begin(), s.Stdout().end(), '\a'));
}

// ---- the menu ----------------------------------------------------------------------

TEST(TangencyMenu, AFirstClickMovesTheHighlightAndASecondStartsTheEntry) {
  int start = 0, afterFirst = 0;
  bool stillMenu = false, started = false;
  Session s;
  s.Step("wait 300").Call([&] { start = HighlightedRow(); });
  s.Step(Click(200, MenuRowY(3))).Step("wait 300").Call([&] {
    afterFirst = HighlightedRow();
    stillMenu = MenuShown();
  });
  s.Step(Click(200, MenuRowY(3))).Step("wait 1500").Call([&] {
    started = Constructing() && tangency::StatusCaption().rfind(machine::Cp("SITÚA EL CENTRO"), 0) == 0;
  });
  s.Step(Circle(300, 200, 40)).Step(Point(300, 300)).Step(Radius(30)).Step(Finish).Step(BackAndOut);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(afterFirst, 3);
  EXPECT_TRUE(stillMenu);
  EXPECT_TRUE(started);
}

TEST(TangencyMenu, TheArrowsStopAtTheEnds) {
  int afterUp = 0, afterDowns = 0, afterUpAgain = 0;
  Session s;
  s.Step("wait 300\nkey CSUP\nwait 300").Call([&] { afterUp = HighlightedRow(); });
  for (int i = 0; i < 14; ++i) s.Step("key CSDN\nwait 250");
  s.Call([&] { afterDowns = HighlightedRow(); });
  s.Step("key CSUP\nwait 250").Call([&] { afterUpAgain = HighlightedRow(); });
  // Enter on Salir ends the program with no click wait.
  s.Step("key CSDN\nwait 250\nkey ENT");
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(afterUp, 1);
  EXPECT_EQ(afterDowns, 12);
  EXPECT_EQ(afterUpAgain, 11);
}

TEST(TangencyMenu, TheHighlightCoversItsEntryAndOnlyIt) {
  // The rows are 20 pixels apart on the screen and in the selection: the
  // highlighted box holds the whole text of its entry (shown inverted, blue
  // becoming yellow) and nothing of the others.
  std::vector<int> blueInside, yellowInside, yellowOutside;
  Session s;
  s.Step("wait 300");
  for (int k = 1; k <= 12; ++k) {
    s.Call([&, k] {
      const int t = 210 + 20 * (k - 1);
      blueInside.push_back(CountColor(118, t + 1, 490, t + 19, 1));
      yellowInside.push_back(CountColor(118, t - 1, 490, t + 20, 14));
      yellowOutside.push_back(CountColor(0, 0, 639, 479, 14) - yellowInside.back());
    });
    s.Step("key CSDN\nwait 250");
  }
  s.Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0);
  ASSERT_EQ(blueInside.size(), 12u);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(blueInside[k], 0) << "row " << k + 1;
    EXPECT_GT(yellowInside[k], 50) << "row " << k + 1;
    EXPECT_EQ(yellowOutside[k], 0) << "row " << k + 1;
  }
}

TEST(TangencyMenu, AClickOnTheBoxsBottomEdgeSelectsNothing) {
  int row = 0;
  bool menu = false;
  Session s;
  s.Step("wait 300").Step(Click(200, MenuRowY(4))).Step("wait 300");
  s.Step(Click(200, 210 + 12 * 20)).Step("wait 300").Call([&] {
    row = HighlightedRow();
    menu = MenuShown();
  });
  s.Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(row, 4);
  EXPECT_TRUE(menu);
}

TEST(TangencyMenu, EscTheRightButtonAndSalirEndWithoutTheClickWait) {
  for (const std::string& out : {std::string("key ESC\n"), Click(300, 300, "right"), Menu(12)}) {
    Session s;
    s.Step("wait 300").Step(out);
    EXPECT_EQ(s.Run(Body), 0) << out;
  }
}

TEST(TangencyMenu, TheBorderIsCheckeredOnlyTheFirstTime) {
  std::vector<std::uint32_t> first, second;
  Session s;
  s.Step("wait 300").Call([&] { first = machine::ScreenRgb(); });
  s.Step(Menu(5)).Step(Circle(320, 200, 40)).Step(Finish).Step(Click(300, 300)).Step("wait 1500");
  s.Call([&] { second = machine::ScreenRgb(); });
  s.Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // Two neighbouring pixels of the border: black and grey, then both grey.
  const std::size_t a = 40 * 640 + 80, b = a + 1;
  EXPECT_NE(first[a], first[b]);
  EXPECT_EQ(second[a], second[b]);
  EXPECT_EQ(second[a], machine::Video().Rgb(7));
}

// ---- keys while a construction asks for its data ------------------------------------------

struct PickerEsc {
  const char* picker;
  int entry;
  std::string before;  // the picks made before Esc
};

// Esc in any picker leaves the construction for the menu, at once (no return
// sign to click), with nothing of the construction left to run.
TEST(TangencyKeys, EscInAnyPickerGoesBackToTheMenu) {
  const std::vector<PickerEsc> cases{
      {"the point", 1, ""},
      {"the line", 1, Point(300, 200)},
      {"the radius", 1, Point(300, 200) + Point(300, 300)},
      {"the circle", 5, ""},
      {"the circle, right button held", 3, "move 300 200\nwait 300\ndown right\nwait 100\nup right\n"},
      {"the point on the line", 2, Circle(300, 200, 60) + Point(300, 300)},
      {"the directrix", 8, ""},
  };
  for (const PickerEsc& c : cases) {
    SCOPED_TRACE(c.picker);
    bool menu = false;
    int highlighted = 0;
    Session s;
    s.Step("wait 300").Step(Menu(c.entry)).Step(c.before).Step("key ESC\nwait 1500").Call([&] {
      menu = MenuShown();
      highlighted = HighlightedRow();
    });
    s.Step("key ESC");
    EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
    EXPECT_TRUE(menu);
    EXPECT_EQ(highlighted, 1);
  }
}

TEST(TangencyKeys, EnterAcceptsWhatIsPlacedAndOtherKeysDoNothing) {
  std::string afterLetter, afterEnter;
  int x = 0, y = 0;
  Session s;
  s.Step("wait 300").Step(Menu(1)).Step("move 300 200\nwait 300\nkey a\nwait 300").Call([&] {
    afterLetter = tangency::StatusCaption();
  });
  s.Step("key ENT\nwait 1500").Call([&] {
    afterEnter = tangency::StatusCaption();
    x = tangency::ConstructionState.CircleX;
    y = tangency::ConstructionState.CircleY;
  });
  s.Step(Point(300, 300)).Step(Radius(60)).Step(Finish).Step(BackAndOut);
  EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
  EXPECT_EQ(afterLetter.rfind(machine::Cp("SITÚA EL PUNTO"), 0), 0u) << afterLetter;
  EXPECT_EQ(afterEnter.rfind(machine::Cp("SITÚA LA RECTA"), 0), 0u) << afterEnter;
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);
}

// An Esc struck while the construction draws (in the buffer before the next
// pick begins) is dropped: the construction goes on to its end.
TEST(TangencyKeys, AnEscStruckWhileDrawingIsDroppedByTheNextPicker) {
  bool drawn = false, menu = false;
  Session s;
  s.Step("wait 300").Step(Menu(1));
  // Each pick, then an Esc struck at once, while the program pauses after it
  // (and, after the radius, while the solutions are drawn).
  for (const auto& [x, y] : {std::pair{300, 200}, {300, 300}, {70, 10}}) {
    s.Step("move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\n" + Click(x, y));
    s.Call([] { machine::detail::PushKey({27, 0}); }).Step("wait 1500");
  }
  s.Step(Finish).Call([&] { drawn = tangency::StatusCaption().find('<') != std::string::npos; });
  s.Step(Click(300, 300)).Step("wait 1500").Call([&] { menu = MenuShown(); }).Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(menu);
}

// ---- every entry from the menu and back -------------------------------------------------

struct EntryRun {
  int entry;
  std::string input;
};

TEST(TangencyProgram, EveryEntryRunsFromTheMenuAndBack) {
  const std::vector<EntryRun> runs{
      {1, Point(300, 200) + Point(300, 300) + Radius(60)},
      {2, Circle(300, 200, 60) + Point(300, 300) + Point(420, 300)},
      {3, Circle(300, 200, 60) + Point(300, 300) + Radius(40)},
      {4, Circle(200, 240, 100) + Point(450, 240)},
      {5, Circle(320, 200, 40)},
      {6, Point(250, 240) + Point(150, 240)},
      {7, Point(250, 240) + Point(280, 240)},
      {8, Point(100, 240) + Point(160, 240)},
      {9, Point(250, 240) + Point(150, 240)},
      {10, Point(250, 240) + Point(280, 240)},
      {11, Point(100, 240) + Point(160, 240)},
  };
  for (const EntryRun& run : runs) {
    bool drawn = false, backInMenu = false;
    std::string status;
    Session s;
    s.Step("wait 300").Step(Menu(run.entry)).Step(run.input).Step(Finish).Call([&] {
      status = tangency::StatusCaption();
      // Something of the construction besides the background and the status line.
      drawn = 640 * 440 - CountColor(0, 0, 639, 439, 0) > 500;
    });
    s.Step(Click(300, 300)).Step("wait 1500").Call([&] { backInMenu = MenuShown(); }).Step("key ESC");
    EXPECT_EQ(s.Run(Body), 0) << "entry " << run.entry;
    EXPECT_TRUE(drawn) << "entry " << run.entry;
    EXPECT_TRUE(backInMenu) << "entry " << run.entry;
    // Waiting for the click back to the menu.
    EXPECT_NE(status.find("<"), std::string::npos) << "entry " << run.entry;
  }
}

// The status line a construction ended with, run from the menu.
std::string EndingStatus(int entry, const std::string& input, Session* out = nullptr) {
  std::string status;
  Session s;
  s.Step("wait 300").Step(Menu(entry)).Step(input).Step("wait 3000").Call([&] {
    status = tangency::StatusCaption();
  });
  s.Step(Finish).Step(BackAndOut);
  EXPECT_EQ(s.Run(Body), 0);
  if (out != nullptr) *out = s;
  // The outcome stays on the status line beside the return sign.
  return status.substr(0, status.find_last_not_of(" <\xC4\xD9") + 1);
}

TEST(TangencyProgram, ConstructionsWithoutASolutionSaySo) {
  // Entry 1: the point too far from the line for the radius.
  EXPECT_EQ(EndingStatus(1, Point(300, 100) + Point(300, 300) + Radius(30)), "no hay soluciones");
  // Entry 3: the same for a circle.
  EXPECT_EQ(EndingStatus(3, Circle(300, 100, 20) + Point(300, 300) + Radius(30)), "no hay soluciones");
  // Entry 2: a given circle of radius 0 with T on the line through it.
  EXPECT_EQ(EndingStatus(2, PointCircle(300, 200) + Point(300, 200) + Point(400, 200)), "no hay soluciones");
  // Entry 4: P inside the circle, and P on the centre.
  EXPECT_EQ(EndingStatus(4, Circle(300, 240, 100) + Point(350, 240)), "no hay soluciones");
  EXPECT_EQ(EndingStatus(4, Circle(300, 240, 100) + Point(300, 240)), "no hay soluciones");
  // Entries 7 and 10: the vertex on the centre column.
  EXPECT_EQ(EndingStatus(7, Point(250, 240) + Point(320, 240)), "no hay soluciones");
  EXPECT_EQ(EndingStatus(10, Point(250, 240) + Point(320, 240)), "no hay soluciones");
}

TEST(TangencyProgram, TangentsFromAPointMeetTheCircleWhereTheNumbersSay) {
  // r = 190 and P 300 px from O: the points of tangency 120 px from O towards
  // P and 147 px above and below the axis.
  int upper = -1, lower = -1, onThales = 0;
  Session s;
  s.Step("wait 300").Step(Menu(4)).Step(Circle(150, 240, 190)).Step(Point(450, 240)).Step(Finish).Call([&] {
    upper = PixelAt(270, 93);
    lower = PixelAt(270, 387);
    onThales = CountColor(265, 88, 275, 98, 4);
  });
  s.Step(BackAndOut);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(upper, 12);  // the end of the tangent segment, redrawn light red
  EXPECT_EQ(lower, 12);
  EXPECT_GT(onThales, 0);  // the red circle on OP passes there
}

TEST(TangencyProgram, TheNamesOfOAndPStandUprightBesideTheConstruction) {
  // Each name stands on the side away from the other point, where no line of
  // the construction passes: its box holds white letter pixels and no pixel
  // of the circles, the radii or the tangents.
  struct Case {
    int ox, r, px;
  };
  for (const Case c : {Case{150, 190, 450}, Case{450, 150, 150}}) {
    const int outerO = c.px > c.ox ? c.ox - 40 : c.ox + 8, outerP = c.px > c.ox ? c.px + 8 : c.px - 40;
    int letterO = 0, letterP = 0, strokes = 0;
    Session s;
    s.Step("wait 300")
        .Step(Menu(4))
        .Step(Circle(c.ox, 240, c.r))
        .Step(Point(c.px, 240))
        .Step(Finish)
        .Call([&] {
          letterO = CountColor(outerO, 244, outerO + 32, 272, 15);
          letterP = CountColor(outerP, 244, outerP + 32, 272, 15);
          for (int color : {1, 4, 5, 12})
            strokes += CountColor(outerO, 244, outerO + 32, 272, color) +
                       CountColor(outerP, 244, outerP + 32, 272, color);
        });
    s.Step(BackAndOut);
    EXPECT_EQ(s.Run(Body), 0);
    EXPECT_GT(letterO, 10) << "O at " << c.ox;
    EXPECT_GT(letterP, 10) << "P at " << c.px;
    EXPECT_EQ(strokes, 0) << "O at " << c.ox;
  }
}

TEST(TangencyProgram, EntryTwoBeepsWhenTheLineCutsTheCircleAwayFromItsDiameter) {
  Session cuts, below, straight;
  EndingStatus(2, Circle(300, 240, 60) + Point(300, 260) + Point(450, 260), &cuts);
  EndingStatus(2, Circle(300, 200, 60) + Point(300, 300) + Point(420, 300), &below);
  EndingStatus(2, Circle(300, 240, 60) + Point(300, 260) + Point(300, 260), &straight);
  // One bell is the radius drag's.
  EXPECT_EQ(Bells(cuts), 2);
  EXPECT_EQ(Bells(below), 1);
  EXPECT_EQ(Bells(straight), 1);
}

TEST(TangencyProgram, AGivenCircleLargerThanTwoHundredBecomesOneHundredAndEighty) {
  int radius = 0, nextPass = 0, lineY = 0;
  Session s;
  s.Step("wait 300").Step(Menu(3)).Step(Circle(320, 240, 250)).Call([&] {
    radius = tangency::ConstructionState.GivenRadius;
  });
  s.Step(Point(300, 100)).Step(Radius(20)).Step(Finish).Step(Click(300, 300)).Step("wait 1500");
  // The next menu pass starts from the defaults again.
  s.Call([&] {
    nextPass = tangency::ConstructionState.GivenRadius;
    lineY = tangency::ConstructionState.LineY;
  });
  s.Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(radius, 180);
  EXPECT_EQ(nextPass, 10);
  EXPECT_EQ(lineY, 100);
}

TEST(TangencyProgram, TheEllipseOfTheWorkedExampleReachesRows41And439) {
  int top = 0, bottom = 0, beyond = 0;
  Session s;
  s.Step("wait 300").Step(Menu(9)).Step(Point(300, 240)).Step(Point(120, 240)).Step(Finish).Call([&] {
    top = CountColor(316, 37, 324, 45, 4);
    bottom = CountColor(316, 435, 324, 443, 4);
    beyond = CountColor(0, 0, 639, 36, 4) + CountColor(0, 444, 639, 449, 4);
  });
  s.Step(BackAndOut);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_GT(top, 0);
  EXPECT_GT(bottom, 0);
  EXPECT_EQ(beyond, 0);
}

// ---- drawn step by step, prompts, the board -------------------------------------------

// Pixels of the board (rows 0-449) that are not the background.
int DrawnPixels() { return 640 * 450 - CountColor(0, 0, 639, 449, 0); }

TEST(TangencyProgram, TheInvoluteAndTheFansAreDrawnOneElementAtATime) {
  // Each entry's example input, then the board sampled every 250 ms: the
  // drawing grows in many steps, and its explanation is still on the status
  // line when the click back is awaited.
  const std::vector<std::pair<int, std::string>> entries{
      {5, "Envolvente"}, {6, "Tangentes a la Elipse"}, {7, "Tangentes (Hip"}, {8, "TANGENTES: MEDIATRICES"}};
  for (const auto& [entry, explanation] : entries) {
    SCOPED_TRACE(entry);
    std::vector<int> counts;
    std::string ending;
    Session s;
    std::string input = ExampleInput(entry);
    input.erase(input.rfind("wait 1500\n"));  // sampling starts at the last pick
    s.Step("wait 300").Step(Menu(entry)).Step(input);
    for (int i = 0; i < 48; ++i) s.Call([&] { counts.push_back(DrawnPixels()); }).Step("wait 250");
    s.Step(Finish).Call([&] { ending = tangency::StatusCaption(); });
    s.Step(BackAndOut);
    EXPECT_EQ(s.Run(Body), 0);
    int steps = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) steps += counts[i] != counts[i - 1];
    EXPECT_GE(steps, 12) << "the drawing appeared in " << steps << " steps";
    EXPECT_EQ(ending.rfind(machine::Cp(explanation), 0), 0u) << ending;
    EXPECT_NE(ending.find("<"), std::string::npos) << ending;
  }
}

TEST(TangencyProgram, TangentsFromAPointOnTheCircleOrToAPointCircle) {
  // P on the circle (r = 100, P 100 px from O): the tangent at P, the
  // vertical through it, perpendicular to OP.
  int tangent = 0, radius = 0;
  std::string status;
  Session s;
  s.Step("wait 300").Step(Menu(4)).Step(Circle(200, 240, 100)).Step(Point(300, 240)).Step(Finish).Call([&] {
    tangent = CountColor(300, 20, 300, 230, 15) + CountColor(300, 250, 300, 440, 15);
    radius = CountColor(210, 240, 290, 240, 5);
    status = tangency::StatusCaption();
  });
  s.Step(BackAndOut);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_GT(tangent, 380);
  EXPECT_GT(radius, 70);
  EXPECT_EQ(status.rfind(machine::Cp("P está en la circunferencia"), 0), 0u) << status;
  // A circle of radius 0 has no tangent.
  EXPECT_EQ(EndingStatus(4, PointCircle(200, 240) + Point(300, 240)),
            "circunferencia de radio 0: no hay tangentes");
}

TEST(TangencyProgram, TheConicsByDefinitionReachTheirVertices) {
  // The parabola of the guide (directrix 100, focus 140: vertex at 120) and
  // the hyperbola (foci 230 and 410, vertices 270 and 370): the traced points
  // close up at each vertex, with no bare rows on either side of the axis.
  struct Case {
    int entry, first, second;   // the entry and its two picks on the axis
    std::vector<int> vertices;  // the vertices' columns
  };
  for (const Case& c : {Case{11, 100, 140, {120}}, Case{10, 230, 270, {270, 370}}}) {
    SCOPED_TRACE(c.entry);
    std::vector<int> bare;
    Session s;
    s.Step("wait 300").Step(Menu(c.entry)).Step(Point(c.first, 240)).Step(Point(c.second, 240)).Step(Finish);
    s.Call([&] {
      for (int vx : c.vertices)
        for (int row = 226; row <= 254; ++row)
          if (CountColor(vx - 4, row, vx + 6, row, 15) == 0) bare.push_back(row);
    });
    s.Step(BackAndOut);
    EXPECT_EQ(s.Run(Body), 0);
    EXPECT_TRUE(bare.empty()) << bare.size() << " bare rows, the first " << bare.front();
  }
}

TEST(TangencyProgram, TheParabolaIsTracedTowardsItsFocusToTheScreensEdge) {
  struct Case {
    int directrix, focus;
    int x1, x2;  // where the traced points must reach
  };
  // The directrix right of column 500 (the curve reaches the screen's
  // edge); the focus left of the directrix; the curve up to 200 rows from
  // the axis (y^2 = 2pu: u = 333 for p = 60).
  for (const Case& c : {Case{520, 600, 600, 639}, Case{400, 340, 30, 60}, Case{100, 160, 440, 470}}) {
    SCOPED_TRACE(c.directrix);
    int reached = 0, otherSide = 0;
    Session s;
    s.Step("wait 300").Step(Menu(11)).Step(Point(c.directrix, 240)).Step(Point(c.focus, 240)).Step(Finish);
    s.Call([&] {
      reached = CountColor(c.x1, 40, c.x2, 440, 15);
      otherSide = c.focus > c.directrix ? CountColor(0, 40, c.directrix - 3, 440, 15)
                                        : CountColor(c.directrix + 3, 40, 639, 440, 15);
    });
    s.Step(BackAndOut);
    EXPECT_EQ(s.Run(Body), 0);
    EXPECT_GT(reached, 10);
    EXPECT_EQ(otherSide, 0);
  }
  // The focus on the directrix gives no curve, and says so.
  EXPECT_EQ(EndingStatus(11, Point(300, 240) + Point(300, 240)),
            machine::Cp("el foco está en la directriz: no hay parábola"));
}

TEST(TangencyProgram, EachPromptSaysWhatToDoNowAndWhatIsBeingDrawn) {
  struct Case {
    int entry;
    std::string steps;     // after the menu
    std::string expected;  // the status line then begins with it
  };
  const std::vector<Case> cases{
      {2, "wait 300\n", "SITÚA EL CENTRO; EL BOTÓN DERECHO PULSADO DA EL RADIO"},
      {5, "wait 300\n", "RADIO DEL CÍRCULO: BOTÓN DERECHO PULSADO"},
      {8, Point(60, 240), "SITÚA EL FOCO"},
      {11, Point(60, 240), "SITÚA EL FOCO"},
      {8, "wait 300\n", "SITÚA LA DIRECTRIZ"},
      {1, Point(300, 200) + Point(300, 300) + Radius(60) + "wait 1000\n", "DIBUJANDO"},
      {3, Circle(300, 200, 60) + Point(300, 300) + Radius(40) + "wait 1000\n", "DIBUJANDO"},
      {2,
       Circle(300, 200, 60) + Point(300, 300) + "move 420 300\nwait 300\n" + Click(420, 300) + "wait 1000\n",
       "DIBUJANDO"},
      {4, Circle(200, 240, 100) + Point(450, 240) + "wait 500\n", "DIBUJANDO"},
  };
  for (const Case& c : cases) {
    std::string status;
    Session s;
    s.Step("wait 300").Step(Menu(c.entry)).Step(c.steps).Call([&] { status = tangency::StatusCaption(); });
    s.Step(Finish).Step(BackAndOut);
    s.Run(Body);
    EXPECT_EQ(status.rfind(machine::Cp(c.expected), 0), 0u) << "entry " << c.entry << ": " << status;
  }
}

TEST(TangencyProgram, ConstructionsNeverDrawOverTheStatusLine) {
  // Below the status line and beside it the screen stays background.
  for (int entry = 1; entry <= 11; ++entry) {
    int stray = -1;
    Session s;
    s.Step("wait 300").Step(Menu(entry)).Step(ExampleInput(entry)).Step(Finish).Call([&] {
      stray = 640 * 9 - CountColor(0, 471, 639, 479, 0) + 5 * 21 - CountColor(0, 450, 4, 470, 0) + 5 * 21 -
              CountColor(635, 450, 639, 470, 0);
    });
    s.Step(BackAndOut);
    EXPECT_EQ(s.Run(Body), 0);
    EXPECT_EQ(stray, 0) << "entry " << entry;
  }
}

// ---- start-up failures ---------------------------------------------------------------

TEST(TangencyProgram, NoDisplayRingsTheBellAndEndsWithOne) {
  Session s;
  s.Options().noDisplay = true;
  EXPECT_EQ(s.Run(Body), 1);
  EXPECT_EQ(s.Stdout(), "\a");
  EXPECT_NE(s.Stderr().find("the graphics cannot start"), std::string::npos);
}

TEST(TangencyProgram, NoMouseSaysSoAndEndsWithZero) {
  Session s;
  s.Options().noMouse = true;
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(s.Stdout(), "RATÓN NO INSTALADO\n");
  EXPECT_NE(s.Stderr().find("no mouse driver"), std::string::npos);
}

}  // namespace
