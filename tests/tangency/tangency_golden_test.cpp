// tangency's screens compared pixel for pixel with the pictures under
// tests/tangency/golden. After a deliberate change of the screens, rewrite
// them with
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R TangencyGolden
//
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "support/session.h"
#include "tangency/scripts.h"
#include "tangency/tangency.h"

namespace {

using namespace tangency::script;

// Runs entry `entry` (0: none, the menu) on its example input and compares
// the finished screen with golden picture `name`.
void Golden(int entry, const std::string& name) {
  trazas::test::Session s;
  s.Step("wait 300");
  if (entry != 0) s.Step(Menu(entry)).Step(ExampleInput(entry)).Step(Finish);
  s.Call([&] { trazas::test::CheckGoldenScreen("tangency", name); });
  s.Step(entry != 0 ? BackAndOut : "key ESC");
  EXPECT_EQ(s.Run([] { return tangency::ProgramBody(); }), 0);
}

TEST(TangencyGolden, Menu) { Golden(0, "menu"); }
TEST(TangencyGolden, CircleTangentAtAPoint) { Golden(2, "entry_02"); }
TEST(TangencyGolden, TangentsFromAPoint) { Golden(4, "entry_04"); }
TEST(TangencyGolden, HyperbolaByTangents) { Golden(7, "entry_07"); }
TEST(TangencyGolden, ParabolaByDefinition) { Golden(11, "entry_11"); }

}  // namespace
