// A figure carried across the board leaves nothing behind: the board in the
// middle of a long drag is the board with the figure put down at that place,
// but for the guide lines of a carried point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "inversion/board.h"
#include "inversion/inversion.h"
#include "support/session.h"

namespace {

using trazas::test::PixelAt;
using trazas::test::Session;

int Body() { return inversion::ProgramBody(); }

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
std::string Click(int x, int y) { return "click " + At(x, y) + "\nwait 600"; }
std::string Move(int x, int y) { return "move " + At(x, y) + "\nwait 300"; }

// Other figures on the board: a point, a circle with its N, M, T and a line,
// all crossed by the path below.
const std::string kScene = Click(155, 460) + "\n" + Move(380, 150) + "\n" + Click(380, 150) + "\n" +
                           Click(215, 460) + "\n" + Move(430, 330) + "\n" + Click(430, 330) + "\n" +
                           Click(275, 460) + "\n" + Move(170, 380) + "\n" + Click(170, 380);

struct Pt {
  int x, y;
};

// 150 steps of a spiral about O that crosses the circle of inversion (where
// a point and its inverse meet), the other figures and their names.
std::vector<Pt> LongPath() {
  std::vector<Pt> path;
  for (int t = 0; t < 150; ++t) {
    const double r = 40 + 1.4 * t, a = 0.23 * t;
    path.push_back({static_cast<int>(std::lround(320 + r * std::cos(a))),
                    static_cast<int>(std::lround(240 + 0.95 * r * std::sin(a)))});
  }
  return path;
}

using Board = std::vector<std::uint8_t>;

Board TakeBoard() {
  Board b;
  b.reserve(640 * 450);
  for (int y = 0; y <= 449; ++y)
    for (int x = 0; x <= 639; ++x) b.push_back(static_cast<std::uint8_t>(PixelAt(x, y)));
  return b;
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
  double t = len2 == 0 ? 0 : ((px - ax) * vx + (py - ay) * vy) / len2;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

struct Case {
  const char* name;
  std::string create;  // the tool bar click, and what happens before the path
  std::string direct;  // the same figure put at the end of the path at once
  bool guides;         // a carried point draws its guide lines
};

TEST(InversionDrag, MidDragBoardEqualsTheFigurePutThereButForTheGuideLines) {
  const std::vector<Pt> path = LongPath();
  const Pt end = path.back();
  // A circle is given radius r with the right button held at its centre.
  auto radius = [](Pt at, int r) {
    return "down right\nwait 300\n" + Move(at.x + r, at.y) + "\nup right\nwait 300";
  };
  const Pt start = path.front();
  const std::vector<Case> cases = {
      {"point", Click(155, 460), Click(155, 460) + "\n" + Move(end.x, end.y) + "\n" + Click(end.x, end.y),
       true},
      {"circle of radius 20", Click(215, 460) + "\n" + Move(start.x, start.y) + "\n" + radius(start, 20),
       Click(215, 460) + "\n" + Move(end.x, end.y) + "\n" + radius(end, 20) + "\n" + Click(end.x, end.y),
       false},
      {"circle of radius 5", Click(215, 460) + "\n" + Move(start.x, start.y) + "\n" + radius(start, 5),
       Click(215, 460) + "\n" + Move(end.x, end.y) + "\n" + radius(end, 5) + "\n" + Click(end.x, end.y),
       false},
      {"line", Click(275, 460), Click(275, 460) + "\n" + Move(end.x, end.y) + "\n" + Click(end.x, end.y),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board dragged, placed;
    int markerX = 0, markerY = 0;
    Session s;
    s.Step("wait 600").Step(kScene).Step(c.create);
    for (const Pt& p : path) s.Step("move " + At(p.x, p.y) + "\nwait 20");
    s.Step("wait 300").Call([&] {
      dragged = TakeBoard();
      if (c.guides) {
        const auto& p = *inversion::RunningBoard()->PointList.back();
        markerX = p.Marker.X;
        markerY = p.Marker.Y;
      }
    });
    s.Step(Click(end.x, end.y)).Step(Click(95, 460));
    EXPECT_EQ(s.Run(Body), 0);

    Session d;
    d.Step("wait 600").Step(kScene).Step(c.direct).Step("wait 300").Call([&] { placed = TakeBoard(); });
    d.Step(Click(95, 460));
    EXPECT_EQ(d.Run(Body), 0);

    ASSERT_EQ(dragged.size(), placed.size());
    int onGuides = 0, stray = 0;
    for (int y = 0; y <= 449; ++y) {
      for (int x = 0; x <= 639; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * 640 + x;
        if (dragged[i] == placed[i]) continue;
        const bool guide = c.guides && (DistanceToSegment(x, y, end.x, end.y, markerX, markerY) <= 1.0 ||
                                        DistanceToSegment(x, y, 320, 240, markerX, markerY) <= 1.0);
        (guide ? onGuides : stray) += 1;
      }
    }
    EXPECT_EQ(stray, 0);
    if (c.guides) {
      EXPECT_GT(onGuides, 50);  // the guides are there to see
    }
  }
}

}  // namespace
