// views's screens compared pixel for pixel with the pictures under
// tests/views/golden. After a deliberate change of the screens, rewrite them
// with
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R ViewsGolden
//
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/datafiles.h"
#include "support/golden.h"
#include "support/session.h"
#include "support/views_directory.h"
#include "views/views.h"

namespace {

int Body(const std::string& file) {
  std::string arg = file;
  char name[] = "views";
  char* argv[] = {name, arg.data(), nullptr};
  return views::ProgramBody(file.empty() ? 1 : 2, argv);
}

void CheckScreen(const std::string& name) { trazas::test::CheckGoldenScreen("views", name); }

// From the board: a click in the Cancel cell, then the results' two clicks.
constexpr const char* kLeave = "click 281 458\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50";

// The dialog shows the current directory: started in a directory of a fixed
// name holding copies of the program's views files, it looks the same
// wherever the build lies.
TEST(ViewsGolden, TheDialogAtTheStart) {
  const trazas::test::ViewsDirectory dir("trazas-views-golden", false);
  trazas::test::Session s;
  s.Step("wait 1500").Call([] { CheckScreen("dialog"); });
  s.Step(
      "click 250 328 right\nwait 50\nclick 400 255\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50");
  EXPECT_EQ(s.Run([] { return Body(""); }), 0);
}

TEST(ViewsGolden, TheBoardDealtAndChecked) {
  trazas::test::Session s;
  s.Step("wait 500").Call([] { CheckScreen("board"); });
  s.Step("click 208 458\nwait 50\nwait 3000").Call([] { CheckScreen("checked"); });
  s.Step(kLeave);
  EXPECT_EQ(s.Run([] { return Body("VISTAS4.SIS"); }), 0);
}

TEST(ViewsGolden, TheResults) {
  trazas::test::Session s;
  s.Step("wait 500\nclick 208 458\nwait 50\nwait 3000\nclick 281 458\nwait 50\nwait 16000").Call([] {
    CheckScreen("results");
  });
  s.Step("click 300 300\nwait 50\nclick 300 300\nwait 50");
  EXPECT_EQ(s.Run([] { return Body("VISTAS2.SIS"); }), 0);
}

}  // namespace
