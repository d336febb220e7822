// inversion's screens compared pixel for pixel with tests/inversion/golden
// (support/golden.h tells how to rewrite them after a deliberate change).
#include <gtest/gtest.h>

#include <string>

#include "inversion/inversion.h"
#include "support/golden.h"
#include "support/session.h"

namespace {

void Golden(const std::string& steps, const std::string& name) {
  trazas::test::Session s;
  s.Step("wait 600").Step(steps).Step("wait 300");
  s.Call([&] { trazas::test::CheckGoldenScreen("inversion", name); });
  s.Step("click 95 460\nwait 600");
  EXPECT_EQ(s.Run([] { return inversion::ProgramBody(); }), 0);
}

// A new figure from the tool bar button at column bx, dropped at (x, y).
std::string Placed(int bx, int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "click " + std::to_string(bx) + " 460\nwait 600\nmove " + at + "\nwait 300\nclick " + at +
         "\nwait 600";
}

TEST(InversionGolden, TitleBlockOverTheBoard) { Golden("", "title"); }

TEST(InversionGolden, APointACircleAndALineWithTheirInverses) {
  Golden(Placed(155, 380, 150) + "\n" + Placed(215, 430, 330) + "\n" + Placed(275, 170, 380), "board");
}

TEST(InversionGolden, ACircleThroughTheCentreInvertsToALine) {
  Golden(Placed(155, 170, 90) + "\n" + Placed(215, 360, 240), "circle_through_centre");
}

}  // namespace
