// pointline's screens compared pixel for pixel with the pictures under
// tests/pointline/golden. After a deliberate change of the screens, rewrite
// them with
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R PointlineGolden
//
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <string>

#include "pointline/pointline.h"
#include "support/golden.h"
#include "support/session.h"
#include "machine/platform.h"

namespace {

void CheckScreen(const std::string& name) { trazas::test::CheckGoldenScreen("pointline", name); }

// Runs the program on a script from the main menu; the screen is compared
// after `before`, then `after` leads back to the menu and the program ends.
void Golden(const std::string& before, const std::string& name, const std::string& after) {
  trazas::test::Session s;
  s.Step("wait 600\nclick 5 5\nwait 300").Step(before).Step("wait 600");
  s.Call([&] { CheckScreen(name); });
  s.Step(after).Step("wait 600\nkey TAB\nkey TAB\nkey TAB\nkey ENT\nwait 600\nclick 5 5");
  EXPECT_EQ(s.Run([] { return pointline::ProgramBody(); }), 0);
}

TEST(PointlineGolden, Menu) { Golden("", "menu", ""); }

// A segment: A moved right and up, B moved left and in front.
TEST(PointlineGolden, SceneWithASegment) {
  Golden("key ENT\nwait 600\nkey M\nkey M\nkey H\nkey >\nkey <\nkey K\nkey SPC\nkey P\nkey P",
         "scene_segment", "key ESC");
}

TEST(PointlineGolden, SceneInProfile) {
  Golden("key ENT\nwait 600\nkey P\nkey C", "scene_profile", "key C\nwait 600\nkey ESC");
}

TEST(PointlineGolden, FirstQuestion) {
  Golden("key TAB\nkey ENT", "question",
         "key ENT\nwait 300\nkey ENT\nwait 6000\nkey ESC\nwait 9000\nkey SPC");
}

TEST(PointlineGolden, RotationAfterTwoTurns) {
  Golden("key TAB\nkey TAB\nkey ENT\nwait 600\nkey 3\nwait 300\nkey ENT\nkey CSRG\nkey CSRG", "rotation",
         "key ESC");
}

}  // namespace
