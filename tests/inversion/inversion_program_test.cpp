// The whole inversion program driven headless by input scripts: the title
// block, the tool bar, creating, dragging and erasing figures, and the ways
// it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bgi/graph.h"
#include "inversion/board.h"
#include "inversion/inversion.h"
#include "machine/platform.h"
#include "support/session.h"

namespace {

using inversion::InversionBoard;
using inversion::InvertPoint;
using inversion::RunningBoard;
using trazas::test::CountColor;
using trazas::test::PixelAt;
using trazas::test::Session;

int Body() { return inversion::ProgramBody(); }

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
// A click, then time for the program's 500 ms sampling to come round.
std::string Click(int x, int y, const char* button = "left") {
  return "click " + At(x, y) + " " + button + "\nwait 600";
}
std::string Move(int x, int y) { return "move " + At(x, y) + "\nwait 300"; }

const std::string kPoint = Click(155, 460), kCircle = Click(215, 460), kLine = Click(275, 460);
const std::string kMover = Click(335, 460), kBorra = Click(395, 460), kSalir = Click(95, 460);

// A new figure from the tool bar, dropped with its handle at (x, y).
std::string NewPoint(int x, int y) { return kPoint + "\n" + Move(x, y) + "\n" + Click(x, y); }
std::string NewCircle(int x, int y) { return kCircle + "\n" + Move(x, y) + "\n" + Click(x, y); }
// A line is carried by its end A; B stays 60 pixels to the right of it.
std::string NewLine(int ax, int ay) { return kLine + "\n" + Move(ax, ay) + "\n" + Click(ax, ay); }

InversionBoard& Board() {
  InversionBoard* b = RunningBoard();
  EXPECT_NE(b, nullptr);
  return *b;
}

Session Started() {
  Session s;
  s.Step("wait 600");
  return s;
}

TEST(InversionProgram, TitleBlockThenBoardAndSalirEndsWithZero) {
  Session s;
  s.Step("wait 100").Call([] {
    EXPECT_EQ(PixelAt(12, 12), 4);                     // the row of asterisks
    EXPECT_GT(CountColor(10, 39, 400, 100, 15), 100);  // the title
    EXPECT_GT(CountColor(10, 450, 420, 470, 15), 50);  // the tool bar
  });
  s.Step(kSalir).Call([] { EXPECT_TRUE(Board().ExitButton.IsPressed()); });
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(s.Stdout(), "");
}

TEST(InversionProgram, WithoutGraphicsTheMessagesThenEnterThenOne) {
  // English diagnostics on standard error, each line led by the program's
  // name; the console itself shows nothing.
  Session s;
  s.Options().noDisplay = true;
  s.Step("key ENT");
  EXPECT_EQ(s.Run(Body), 1);
  EXPECT_EQ(s.Stdout(), "");
  const std::string lines = "inversion: the graphics cannot start: " +
                            bgi::GraphErrorMsg(bgi::grNotDetected) + "\ninversion: Press Enter...\n";
  EXPECT_NE(s.Stderr().find(lines), std::string::npos) << s.Stderr();
}

TEST(InversionProgram, WithoutAMouseTheMessageAndZero) {
  Session s;
  s.Options().noMouse = true;
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(s.Stdout(), "RATÓN NO INSTALADO\n");
  EXPECT_NE(s.Stderr().find("no mouse driver"), std::string::npos);
}

TEST(InversionProgram, EachNewFigureIsPickedUpAtOnceAndDroppedWhereClicked) {
  Session s = Started();
  s.Step(NewPoint(400, 200)).Call([] {
    auto& p = *Board().PointList.at(0);
    EXPECT_EQ(p.X, 400);
    EXPECT_EQ(p.Y, 200);
    const auto inv = InvertPoint(400, 200);
    EXPECT_EQ(p.Inverse.x, inv.x);
    EXPECT_EQ(p.Inverse.y, inv.y);
    EXPECT_EQ(PixelAt(400, 198), 15);          // its white cross
    EXPECT_EQ(PixelAt(inv.x, inv.y - 2), 11);  // the marker's light cyan cross
  });
  s.Step(NewCircle(430, 330)).Call([] {
    auto& c = *Board().CircleList.at(0);
    EXPECT_EQ(c.X, 430);
    EXPECT_EQ(c.Y, 330);
    EXPECT_EQ(c.M.X, 470);
    EXPECT_EQ(c.T.Y, 370);
  });
  s.Step(NewLine(170, 380)).Call([] {
    auto& l = *Board().LineList.at(0);
    EXPECT_EQ(l.A.X, 170);
    EXPECT_EQ(l.A.Y, 380);
    EXPECT_EQ(l.B.X, 230);
    EXPECT_EQ(l.B.Y, 380);
    EXPECT_EQ(l.X, 230);  // the segment's origin carries B
  });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
}

TEST(InversionProgram, EraseModeErasesNewFiguresAtOnceAndTheyLeaveTheBoard) {
  Session s = Started();
  // MOVER is shown pressed; a click on it switches to erasing.
  s.Step(kMover).Call([] {
    EXPECT_TRUE(Board().EraseMode);
    EXPECT_TRUE(Board().EraseButton.IsPressed());
    EXPECT_FALSE(Board().MoveButton.IsPressed());
  });
  s.Step(kPoint).Step(kCircle).Step(kLine).Call([] {
    EXPECT_EQ(Board().PointList.size(), 0u);
    EXPECT_EQ(Board().CircleList.size(), 0u);
    EXPECT_EQ(Board().LineList.size(), 0u);
    EXPECT_EQ(CountColor(0, 0, 639, 449, 14), 0);  // no yellow circle left
  });
  s.Step(kBorra).Call([] { EXPECT_FALSE(Board().EraseMode); });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
}

TEST(InversionProgram, TheCircleOfInversionAndOStayWhateverIsOnTheBoard) {
  // The circle of inversion is cyan (3), radius 122; O is marked in white.
  const std::vector<std::pair<const char*, std::string>> boards = {
      {"a circle alone", NewCircle(500, 100)},
      {"a line alone", NewLine(100, 400)},
      {"the last point erased", NewPoint(500, 100) + "\n" + kBorra + "\n" + Click(500, 100)},
      {"a circle, its centre's point erased",
       NewPoint(100, 100) + "\n" + NewCircle(500, 380) + "\n" + kBorra + "\n" + Click(100, 100)},
  };
  for (const auto& [name, steps] : boards) {
    SCOPED_TRACE(name);
    Session s = Started();
    s.Step(steps).Call([] {
      EXPECT_GT(CountColor(0, 0, 639, 449, 3), 600);
      EXPECT_GE(CountColor(316, 236, 324, 244, 15), 10);  // the ring at O, maybe crossed
    });
    s.Step(kSalir);
    EXPECT_EQ(s.Run(Body), 0);
  }
}

TEST(InversionProgram, EveryFigureStaysWithinReachOfThePointer) {
  Session s = Started();
  // A circle at (600, 440) given its radius by pointing at (10, 10): the
  // radius is limited and the centre stays where it was put.
  s.Step(kCircle).Step(Move(600, 440));
  s.Step("down right\nwait 300").Step(Move(10, 10)).Step("up right\nwait 300");
  s.Step(Click(600, 440)).Call([] {
    auto& c = *Board().CircleList.at(0);
    EXPECT_EQ(c.X, 600);
    EXPECT_EQ(c.Y, 440);
    EXPECT_EQ(c.R, inversion::MaxRadius);
  });
  // ... and it can be picked up again there and moved.
  s.Step(Click(600, 440)).Step(Move(300, 200)).Step(Click(300, 200)).Call([] {
    EXPECT_EQ(Board().CircleList.at(0)->X, 300);
    EXPECT_EQ(Board().CircleList.at(0)->Y, 200);
  });
  // A point taken under the tool bar stays above it, and is picked up there.
  s.Step(kPoint).Step(Move(500, 465)).Step(Click(500, 465)).Call([] {
    auto& p = *Board().PointList.at(0);
    EXPECT_EQ(p.X, 500);
    EXPECT_LE(p.Y, inversion::ReachBottom);
    EXPECT_EQ(PixelAt(500, p.Y + 4), 15);  // its whole cross shows
  });
  s.Step(Click(500, 444)).Step(Move(520, 300)).Step(Click(520, 300)).Call([] {
    EXPECT_EQ(Board().PointList.at(0)->Y, 300);
  });
  // A line carried into the bottom-right corner keeps both ends within reach.
  s.Step(kLine).Step(Move(639, 479)).Step(Click(639, 479)).Call([] {
    auto& l = *Board().LineList.at(0);
    for (const auto* e : {&l.A, &l.B}) {
      EXPECT_LE(e->X, inversion::ReachRight);
      EXPECT_LE(e->Y, inversion::ReachBottom);
    }
    EXPECT_EQ(l.B.X - l.A.X, 60);
  });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
}

TEST(InversionProgram, TheLimitCountsTheFiguresOnTheBoardAndNamesAreReused) {
  Session s = Started();
  for (int i = 0; i < 30; ++i) s.Step(NewPoint(40 + 18 * i, 300 + 30 * (i % 3)));
  s.Call([] {
    ASSERT_EQ(Board().PointList.size(), 30u);
    EXPECT_EQ(Board().PointList[0]->Name, "P1");
    EXPECT_EQ(Board().PointList[29]->Name, "P30");
  });
  // P3 and P7 erased: two points can be made again, and take their names.
  s.Step(kBorra).Step(Click(40 + 18 * 2, 360)).Step(Click(40 + 18 * 6, 300)).Step(kMover);
  s.Call([] { EXPECT_EQ(Board().PointList.size(), 28u); });
  s.Step(NewPoint(100, 100)).Step(NewPoint(140, 100)).Call([] {
    ASSERT_EQ(Board().PointList.size(), 30u);
    EXPECT_EQ(Board().PointList[28]->Name, "P3");
    EXPECT_EQ(Board().PointList[29]->Name, "P7");
  });
  s.Step(kPoint).Call([] { EXPECT_EQ(Board().PointList.size(), 30u); });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(s.Stdout(), "\a");  // only the thirty-first on the board rang
}

TEST(InversionProgram, PointsAreNamedOneByOneAndTheirInversesPrimed) {
  Session s = Started();
  s.Step(NewPoint(200, 100)).Step(NewPoint(450, 380)).Call([] {
    auto& p1 = *Board().PointList.at(0);
    auto& p2 = *Board().PointList.at(1);
    EXPECT_EQ(p1.Name, "P1");
    EXPECT_EQ(p2.Name, "P2");
    // Each name is written beside its cross, the primed one by its marker,
    // two characters and three wide.
    for (const auto* p : {&p1, &p2}) {
      EXPECT_GT(CountColor(p->NameX() + 8, p->NameY(), p->NameX() + 15, p->NameY() + 7, 11), 3);
      EXPECT_GT(CountColor(p->PrimedX() + 16, p->PrimedY(), p->PrimedX() + 23, p->PrimedY() + 7, 11), 0);
    }
  });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
}

TEST(InversionProgram, TheNamesOfASmallCirclesPointsDoNotOverprint) {
  // Radius 0 puts N, M and T (and their inverses) at one place.
  for (int r : {0, 2, 6, 40}) {
    SCOPED_TRACE(r);
    Session s = Started();
    s.Step(kCircle).Step(Move(250, 200));
    s.Step("down right\nwait 300").Step(Move(250 + r, 200)).Step("up right\nwait 300");
    s.Step(Click(250, 200)).Call([r] {
      auto& c = *Board().CircleList.at(0);
      EXPECT_EQ(c.R, r);
      struct Box {
        int x1, y1, x2, y2;
      };
      // The names N, M, T and the primed N', M', T' (8 by 8 a character).
      std::vector<Box> boxes;
      for (const auto* p : {&c.N, &c.M, &c.T}) {
        boxes.push_back({p->NameX(), p->NameY(), p->NameX() + 7, p->NameY() + 7});
        boxes.push_back({p->PrimedX(), p->PrimedY(), p->PrimedX() + 15, p->PrimedY() + 7});
      }
      for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          const Box &a = boxes[i], &b = boxes[j];
          EXPECT_TRUE(a.x2 < b.x1 || b.x2 < a.x1 || a.y2 < b.y1 || b.y2 < a.y1) << i << " " << j;
        }
    });
    s.Step(kSalir);
    EXPECT_EQ(s.Run(Body), 0);
  }
}

TEST(InversionProgram, ThePrimedNamesStandOffTheCircleAndItsInverse) {
  // A circle of radius 40 crossing the circle of inversion (the guide's
  // picture), one inside it and one outside: no primed name lies on the
  // yellow circle, on its magenta inverse or on the circle of inversion.
  for (const auto& [x, y] : {std::pair{430, 330}, std::pair{330, 200}, std::pair{150, 120}}) {
    SCOPED_TRACE(At(x, y));
    Session s = Started();
    s.Step(NewCircle(x, y)).Call([] {
      auto& c = *Board().CircleList.at(0);
      for (const auto* p : {&c.N, &c.M, &c.T}) {
        const int x1 = p->PrimedX(), y1 = p->PrimedY();
        EXPECT_EQ(CountColor(x1, y1, x1 + 15, y1 + 7, 14) + CountColor(x1, y1, x1 + 15, y1 + 7, 5) +
                      CountColor(x1, y1, x1 + 15, y1 + 7, 3),
                  0)
            << p->Name << "' at " << x1 << "," << y1;
      }
    });
    s.Step(kSalir);
    EXPECT_EQ(s.Run(Body), 0);
  }
}

TEST(InversionProgram, ALinesPrimedNamesStandOffItsInverseAndTheCircleOfInversion) {
  // Lines whose inverse circles pass by A' and B' (the guide's picture among
  // them): neither primed name lies on the magenta inverse or on the cyan
  // circle of inversion.
  // A line through O too: there A' and B' stand clear of the names A and B,
  // so that no two read as one word ("AB'").
  for (const auto& [x, y] :
       {std::pair{170, 380}, std::pair{250, 300}, std::pair{420, 150}, std::pair{400, 240}}) {
    SCOPED_TRACE(At(x, y));
    Session s = Started();
    s.Step(NewLine(x, y)).Call([] {
      auto& l = *Board().LineList.at(0);
      for (const auto* p : {&l.A, &l.B}) {
        const int x1 = p->PrimedX(), y1 = p->PrimedY();
        EXPECT_EQ(CountColor(x1, y1, x1 + 15, y1 + 7, 5) + CountColor(x1, y1, x1 + 15, y1 + 7, 3), 0)
            << p->Name << "' at " << x1 << "," << y1;
        for (const auto* q : {&l.A, &l.B}) {
          const int nx = q->NameX(), ny = q->NameY();
          EXPECT_TRUE(x1 + 15 + 3 < nx || nx + 7 + 3 < x1 || y1 + 7 < ny || ny + 7 < y1)
              << p->Name << "' at " << x1 << "," << y1 << " beside " << q->Name << " at " << nx << "," << ny;
        }
      }
    });
    s.Step(kSalir);
    EXPECT_EQ(s.Run(Body), 0);
  }
}

TEST(InversionProgram, ThePointsNamesStandOffTheCircleOfInversionAndTheCrosses) {
  // Points near the circle of inversion (the guide's picture): no name, and
  // no primed name, lies on its cyan stroke or on a cross.
  Session s = Started();
  s.Step(NewPoint(260, 160)).Step(NewPoint(470, 300)).Step(NewPoint(390, 130)).Step(NewPoint(430, 240));
  s.Call([] {
    ASSERT_EQ(Board().PointList.size(), 4u);
    for (const auto& p : Board().PointList) {
      const int w = 8 * static_cast<int>(p->Name.size());
      for (const auto& [x, y, width] :
           {std::tuple{p->NameX(), p->NameY(), w}, {p->PrimedX(), p->PrimedY(), w + 8}}) {
        EXPECT_EQ(CountColor(x, y, x + width - 1, y + 7, 3), 0) << p->Name << " at " << x << "," << y;
        for (const auto& [cx, cy] : {std::pair{p->X, p->Y}, {p->Marker.X, p->Marker.Y}})
          EXPECT_TRUE(x + width - 1 < cx - 5 || cx + 5 < x || y + 7 < cy - 5 || cy + 5 < y)
              << p->Name << " at " << x << "," << y << " on the cross at " << cx << "," << cy;
      }
    }
  });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
}

TEST(InversionProgram, AllFiguresUnderThePointerAreHandledLinesFirstThenPointsThenCircles) {
  Session s = Started();
  // A line whose B ends at (200, 200), a point and a circle there too.
  s.Step(NewLine(140, 200)).Step(NewPoint(200, 200)).Step(NewCircle(200, 200));
  // One click on (200, 200) picks up the line (dropped with A at (100, 100)),
  // then the point (dropped at (300, 120)), then the circle (at (420, 300)).
  s.Step(Click(200, 200)).Step(Move(100, 100)).Step(Click(100, 100));
  s.Step(Move(300, 120)).Step(Click(300, 120));
  s.Step(Move(420, 300)).Step(Click(420, 300)).Call([] {
    auto& l = *Board().LineList[0];
    EXPECT_EQ(l.A.X, 100);
    EXPECT_EQ(l.B.X, 160);
    EXPECT_EQ(Board().PointList[0]->X, 300);
    EXPECT_EQ(Board().CircleList[0]->X, 420);
    EXPECT_EQ(Board().CircleList[0]->Y, 300);
  });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
}

TEST(InversionProgram, TheThirtyFirstPointIsRefusedWithTheBell) {
  Session s = Started();
  for (int i = 0; i < 30; ++i) s.Step(NewPoint(40 + 18 * i, 300));
  s.Call([] { EXPECT_EQ(Board().PointList.size(), 30u); });
  s.Step(kPoint).Call([] { EXPECT_EQ(Board().PointList.size(), 30u); });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(s.Stdout(), "\a");
}

TEST(InversionProgram, TheRightButtonSetsTheRadiusOfADraggedCircle) {
  Session s = Started();
  s.Step(kCircle).Step(Move(300, 300));
  // Held right button: the radius is the distance from the centre.
  s.Step("down right\nwait 300").Step(Move(300, 380)).Step("up right\nwait 300");
  s.Step(Move(400, 300)).Step(Click(400, 300)).Call([] {
    auto& c = *Board().CircleList[0];
    EXPECT_EQ(c.R, 80);
    EXPECT_EQ(c.X, 400);
    EXPECT_EQ(c.N.X, 320);
    const auto s = inversion::InverseOfCircle(400, 300, 80);
    // The inverse circle's point nearest O is drawn in magenta.
    const double vx = 320 - s.cx, vy = 240 - s.cy, v = std::hypot(vx, vy);
    const int rx = static_cast<int>(std::lround(s.cx + vx / v * s.r));
    const int ry = static_cast<int>(std::lround(s.cy + vy / v * s.r));
    EXPECT_GT(CountColor(rx - 1, ry - 1, rx + 1, ry + 1, 5), 0) << rx << "," << ry;
  });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
}

TEST(InversionProgram, ALineIsReshapedWithTheRightButtonAndLockedWithShift) {
  Session s = Started();
  s.Step(kLine).Step(Move(100, 200));
  // The right button: A follows the pointer while B stays at (160, 200).
  s.Step("down right\nwait 300").Step(Move(100, 260)).Step("up right\nwait 300");
  // Then the segment is carried again, its new shape kept; with the left
  // Shift held the pointer keeps its column.
  s.Step("shift left on").Step(Move(150, 100)).Step(Move(150, 120)).Step(Move(250, 300));
  s.Step("shift left off");
  s.Step(Click(250, 300)).Call([] {
    auto& l = *Board().LineList[0];
    EXPECT_EQ(l.A.X, 150);  // the column stayed locked
    EXPECT_EQ(l.A.Y, 300);
    EXPECT_EQ(l.B.X - l.A.X, 60);  // the reshaped vector B - A kept: (60, -60)
    EXPECT_EQ(l.B.Y - l.A.Y, -60);
  });
  s.Step(kSalir);
  EXPECT_EQ(s.Run(Body), 0);
}

TEST(InversionProgram, EscWhileAFigureIsCarriedPutsItBackOrLeavesANewOneUnplaced) {
  // What is on the board before the carry, and where each figure is then.
  struct Placed {
    std::vector<std::tuple<int, int>> points;
    std::vector<std::tuple<int, int, int>> circles;     // centre and radius
    std::vector<std::tuple<int, int, int, int>> lines;  // A, then B
  };
  auto onBoard = [] {
    Placed p;
    for (const auto& f : Board().PointList) p.points.emplace_back(f->X, f->Y);
    for (const auto& f : Board().CircleList) p.circles.emplace_back(f->X, f->Y, f->R);
    for (const auto& f : Board().LineList) p.lines.emplace_back(f->A.X, f->A.Y, f->B.X, f->B.Y);
    return p;
  };
  const std::string setup = NewPoint(400, 200) + "\n" + NewCircle(430, 330) + "\n" + NewLine(170, 380);
  // Esc after the carry's steps, or within them where a button is held.
  const std::string escape = "key ESC\nwait 600";
  const std::string radius = "down right\nwait 300\n" + Move(430, 400) + "\nup right\nwait 300";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a point moved", Click(400, 200) + "\n" + Move(300, 100)},
      {"a circle moved", Click(430, 330) + "\n" + Move(200, 300)},
      {"a circle given a new radius, then moved", Click(430, 330) + "\n" + radius + "\n" + Move(200, 300)},
      {"a circle while its radius is set", Click(430, 330) + "\ndown right\nwait 300\n" + Move(430, 420) +
                                               "\n" + escape + "\nup right\nwait 600"},
      // The right button still held over the point when Esc is struck: the
      // board takes no click from it.
      {"a circle while its radius is set, the pointer on a point",
       Click(430, 330) + "\ndown right\nwait 300\n" + Move(400, 200) + "\n" + escape +
           "\nwait 1500\nup right\nwait 600"},
      {"a line moved", Click(230, 380) + "\n" + Move(100, 100)},
      {"a line reshaped", Click(230, 380) + "\n" + Move(100, 100) + "\ndown right\nwait 300\n" +
                              Move(50, 50) + "\n" + escape + "\nup right\nwait 600"},
      {"a new point", kPoint + "\n" + Move(250, 120)},
      {"a new circle", kCircle + "\n" + Move(150, 100)},
      {"a new line", kLine + "\n" + Move(300, 60)},
  };
  for (const auto& [name, carry] : cases) {
    SCOPED_TRACE(name);
    Session s = Started();
    auto before = std::make_shared<Placed>();
    auto shot = std::make_shared<std::vector<int>>();
    s.Step(setup).Call([&onBoard, before, shot] {
      *before = onBoard();
      for (int y = 0; y <= 449; ++y)
        for (int x = 0; x < 640; ++x) shot->push_back(PixelAt(x, y));
    });
    s.Step(carry.find("key ESC") == std::string::npos ? carry + "\n" + escape : carry)
        .Call([&onBoard, before, shot] {
          const Placed after = onBoard();
          EXPECT_EQ(after.points, before->points);
          EXPECT_EQ(after.circles, before->circles);
          EXPECT_EQ(after.lines, before->lines);
          // The board shows what it showed before the figure was taken.
          int differ = 0;
          for (int y = 0, i = 0; y <= 449; ++y)
            for (int x = 0; x < 640; ++x, ++i) differ += PixelAt(x, y) != (*shot)[i] ? 1 : 0;
          EXPECT_EQ(differ, 0);
        });
    // The board goes on: Esc was the carry's, not the click wait's.
    s.Step(NewPoint(100, 300)).Call([before] {
      EXPECT_EQ(Board().PointList.size(), before->points.size() + 1);
    });
    s.Step(kSalir);
    EXPECT_EQ(s.Run(Body), 0);
  }
}

}  // namespace
