// lineplane's screens compared pixel for pixel with the pictures under
// tests/lineplane/golden. After a deliberate change of the screens, rewrite
// them with
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R LineplaneGolden
//
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lineplane/lineplane.h"
#include "support/golden.h"
#include "support/session.h"
#include "machine/platform.h"

namespace {

void CheckScreen(const std::string& name) { trazas::test::CheckGoldenScreen("lineplane", name); }

// Runs the program on a script; `check` names the point where the screen is
// compared. Every run leaves by "SALIR" and the final panel.
void Golden(const std::string& before, const std::string& name) {
  trazas::test::Session s;
  s.Step("wait 300").Step(before).Step("wait 300");
  s.Call([&] { CheckScreen(name); });
  s.Step("click 372 430\nwait 50\nwait 300\nclick 250 170\nwait 50");
  EXPECT_EQ(s.Run([] { return lineplane::ProgramBody(); }), 0);
}

TEST(LineplaneGolden, Start) { Golden("", "start"); }

// The profile line answered right: the folding construction and its planes.
TEST(LineplaneGolden, ProfileLineAnswered) {
  Golden(
      "click 187 375\nwait 50\nclick 81 93\nwait 50\nclick 81 140\nwait 50\nclick 81 422\nwait 50\n"
      "click 270 430\nwait 50",
      "profile_line");
}

// Scene 12: a plane's traces through the traces of two of its lines.
TEST(LineplaneGolden, Scene12) {
  std::string clicks;
  for (int n = 1; n <= 12; ++n) clicks += "click 467 375\nwait 50\nwait 2300\n";
  Golden(clicks, "scene_12");
}

}  // namespace
