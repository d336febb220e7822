// planecut's screens compared pixel for pixel with the pictures under
// tests/planecut/golden. After a deliberate change of the screens, rewrite
// them with
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R PlanecutGolden
//
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "planecut/planecut.h"
#include "support/golden.h"
#include "support/session.h"
#include "machine/platform.h"

namespace {

// Runs the program on a script; `check` names the point where the screen is
// compared.
void Golden(const std::string& before, const std::string& name, const std::string& after) {
  trazas::test::Session s;
  s.Step("wait 300").Step(before).Step("wait 300");
  s.Call([&] { trazas::test::CheckGoldenScreen("planecut", name); });
  s.Step(after).Step("click 312 335\nwait 50\nclick 5 5");
  EXPECT_EQ(s.Run([] { return planecut::ProgramBody(); }), 0);
}

TEST(PlanecutGolden, Menu) { Golden("", "menu", ""); }

TEST(PlanecutGolden, BrowserWithFigure37) {
  Golden("click 236 190\nwait 50\nclick 87 451\nwait 50\nclick 578 451\nwait 50\nclick 279 451\nwait 50",
         "browser_37", "key ESC");
}

TEST(PlanecutGolden, FirstQuestion) {
  Golden("click 389 190\nwait 50", "question", "click 335 456\nwait 50");
}

}  // namespace
