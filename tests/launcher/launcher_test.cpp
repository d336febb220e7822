// The launcher, headless: a program started by a key or a click runs (the
// real executable of the build, on its own one-line script) and the launcher
// comes back; disabled entries do nothing; "Guía" opens a program's guide
// in the browser; Esc and "Salir" leave.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "machine/guide.h"
#include "machine/platform.h"
#include "machine/program_info.h"
#include "support/fake_xdg_open.h"
#include "support/launcher_screen.h"
#include "support/session.h"
#include "machine/cp437.h"
#include "uikit/results_csv.h"

namespace {

namespace fs = std::filesystem;
using trazas::test::Session;

int Body() { return launcher::ProgramBody(); }

std::string Out(const std::string& name) { return std::string(TRAZAS_TEST_OUT_DIR) + "/" + name; }

using trazas::test::Centre;
using trazas::test::Screen;

// Gives program `name` a script of its own for the run of the launcher: a
// screenshot once it has drawn its first screen, then the window closed.
class ChildScript {
 public:
  ChildScript(const std::string& name, const std::string& shot) : var_("TRAZAS_SCRIPT_" + Upper(name)) {
    // One script per screenshot: tests running side by side keep to their own.
    const std::string path = shot + ".script";
    std::ofstream(path) << "wait 300\nshot " << shot << "\nclose\n";
    setenv(var_.c_str(), path.c_str(), 1);
  }
  ~ChildScript() { unsetenv(var_.c_str()); }

 private:
  static std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }
  std::string var_;
};

// The index of a program this build has (planecut is the first there was).
int BuiltProgram() {
  const auto programs = machine::SuitePrograms();
  for (std::size_t i = 0; i < programs.size(); ++i)
    if (std::string(programs[i].name) == "planecut" && programs[i].built) return static_cast<int>(i);
  return -1;
}

TEST(Launcher, AKeyStartsTheProgramAndTheLauncherComesBack) {
  const int index = BuiltProgram();
  if (index < 0) GTEST_SKIP() << "planecut is not built";
  const std::string shot = Out("launched_by_key.png");
  fs::remove(shot);
  ChildScript child("planecut", shot);
  std::vector<std::uint8_t> before, after;
  Session s;
  s.Step("wait 300").Call([&] { before = Screen(); });
  s.Step("key " + std::to_string(index + 1)).Step("wait 500").Call([&] { after = Screen(); });
  s.Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
  EXPECT_TRUE(fs::exists(shot)) << "the program did not run: " << s.Stderr();
  EXPECT_EQ(before, after);
  EXPECT_EQ(s.Stderr(), "");
}

TEST(Launcher, AClickStartsTheProgramToo) {
  const int index = BuiltProgram();
  if (index < 0) GTEST_SKIP() << "planecut is not built";
  const std::string shot = Out("launched_by_click.png");
  fs::remove(shot);
  ChildScript child("planecut", shot);
  Session s;
  s.Step("wait 300\nclick " + Centre(launcher::ProgramButton(index)) + "\nwait 500\nclick " +
         Centre(launcher::ExitButton()));
  EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
  EXPECT_TRUE(fs::exists(shot));
}

// Takes programs away from the launcher for a test, as a build without them.
class Without {
 public:
  explicit Without(std::vector<int> gone) : saved_(launcher::Available) {
    for (int i : gone) launcher::Available[i] = false;
  }
  ~Without() { launcher::Available = saved_; }

 private:
  std::array<bool, 6> saved_;
};

TEST(Launcher, DisabledEntriesDoNothing) {
  const std::vector<int> disabled{0, 4, 5};
  Without gone(disabled);
  std::vector<std::uint8_t> before;
  std::vector<std::vector<std::uint8_t>> seen;
  int grey = 0, blue = 0;
  Session s;
  s.Step("wait 300").Call([&] {
    before = Screen();
    // The name of a disabled program is grey, not blue.
    const launcher::Rect r = launcher::ProgramButton(0), on = launcher::ProgramButton(2);
    grey = trazas::test::CountColor(r.x1 + 2, r.y1 + 108, r.x2 - 2, r.y1 + 130, 1);  // blue
    blue = trazas::test::CountColor(on.x1 + 2, on.y1 + 108, on.x2 - 2, on.y1 + 130, 1);
  });
  for (int i : disabled) {
    s.Step("key " + std::to_string(i + 1) + "\nwait 300").Call([&] { seen.push_back(Screen()); });
    s.Step("click " + Centre(launcher::ProgramButton(i)) + "\nwait 300").Call([&] {
      seen.push_back(Screen());
    });
  }
  s.Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(grey, 0);
  EXPECT_GT(blue, 100);  // an offered program's name
  ASSERT_EQ(seen.size(), 2 * disabled.size());
  for (const auto& screen : seen) EXPECT_EQ(screen, before);
  EXPECT_TRUE(s.Tones().empty());  // not even the press feedback
  EXPECT_EQ(s.Stderr(), "");
}

TEST(Launcher, EveryProgramTheBuildHasIsOffered) {
  for (std::size_t i = 0; i < machine::SuitePrograms().size(); ++i)
    EXPECT_EQ(launcher::Available[i], machine::SuitePrograms()[i].built) << machine::SuitePrograms()[i].name;
}

TEST(Launcher, OtherKeysAndClicksBesideTheButtonsDoNothing) {
  Session s;
  s.Step("wait 300\nkey 7\nkey a\nkey F01\nclick 5 5\nclick 210 150\nwait 100\nkey ESC");
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_TRUE(s.Tones().empty());
}

TEST(Launcher, SalirLeavesWithThePressFeedback) {
  Session s;
  s.Step("wait 300\nclick " + Centre(launcher::ExitButton()));
  EXPECT_EQ(s.Run(Body), 0);
  ASSERT_EQ(s.Tones().size(), 1u);
  EXPECT_EQ(s.Tones()[0].frequency, 500);
}

// ---- "Resultados" -------------------------------------------------------------------

std::vector<std::string> Record(const std::string& date, const std::string& program, const std::string& right,
                                const std::string& wrong, const std::string& mark,
                                const std::string& passed) {
  return {date, "ana", program, "Test", right, wrong, mark, passed, "0:01:00"};
}

TEST(LauncherResults, TheTableListsTheNewestFirstInColumns) {
  const std::vector<std::vector<std::string>> records{
      Record("2026-12-26 09:41:07", "Intersección de planos", "6", "3", "6,7", ""),
      Record("2026-12-26 10:02:59", "Puntos y rectas", "3", "0", "10", "sí"),
      {"2026-12-26 10:30:00", "luis", "Vistas", "dos\nlíneas"}};  // a short record
  const std::vector<std::string> lines = launcher::ResultsTable(records, 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "2026-12-26 10:30 luis     Vistas" + std::string(17 + 15 + 1, ' '));
  EXPECT_EQ(lines[1], "2026-12-26 10:02 ana      Puntos y rectas" + std::string(8, ' ') + "    3    0   10 " +
                          machine::Cp("sí"));
  EXPECT_EQ(launcher::ResultsTable(records, 5)[2],
            "2026-12-26 09:41 ana      " + machine::Cp("Intersección de planos") + "     6    3  6,7 ");
  // The heading's columns end where the numbers do.
  EXPECT_EQ(launcher::ResultsHeading().find("Aci."), 50u);
  EXPECT_EQ(launcher::ResultsHeading().find("Sup."), 65u);
}

TEST(LauncherResults, TheButtonAndRShowTheFileAndAnyInputComesBack) {
  const std::string path = Out("launcher_results.csv");
  std::ofstream(path, std::ios::binary)
      << uikit::ResultsFileStart()
      << "2026-12-26 09:41:07;ana;Puntos y rectas;Ejercicios;3;0;10;s\xC3\xAD;0:01:00\r\n"
      << "2026-12-26 09:50:00;ana;Puntos y rectas;Ejercicios;0;2;0;no;0:01:00\r\n";
  setenv("TRAZAS_RESULTS", path.c_str(), 1);
  std::vector<std::uint8_t> before, shown, after, viaKey;
  int green = 0, red = 0;
  Session s;
  s.Step("wait 300").Call([&] { before = Screen(); });
  s.Step("click " + Centre(launcher::ResultsButton()) + "\nwait 300").Call([&] {
    shown = Screen();
    green = trazas::test::CountColor(20, 96 + 14, 620, 96 + 14 + 8, 2);  // the passed one, second
    red = trazas::test::CountColor(20, 96, 620, 96 + 8, 4);              // the newest, failed
  });
  s.Step("click 300 300\nwait 300").Call([&] { after = Screen(); });
  s.Step("key R\nwait 300").Call([&] { viaKey = Screen(); });
  s.Step("key SPC\nwait 300\nkey ESC");
  EXPECT_EQ(s.Run(Body), 0);
  unsetenv("TRAZAS_RESULTS");
  EXPECT_NE(shown, before);
  EXPECT_GT(green, 100);
  EXPECT_GT(red, 100);
  EXPECT_EQ(after, before);
  EXPECT_EQ(viaKey, shown);
  ASSERT_EQ(s.Tones().size(), 1u);  // the button's press feedback
}

TEST(LauncherResults, WithoutAFileTheScreenSaysSo) {
  const std::string path = Out("launcher_results_none.csv");
  std::remove(path.c_str());
  setenv("TRAZAS_RESULTS", path.c_str(), 1);
  int grey = 0;
  Session s;
  s.Step("wait 300\nkey r\nwait 300").Call([&] { grey = trazas::test::CountColor(20, 96, 620, 110, 8); });
  s.Step("key SPC\nwait 300\nkey ESC");
  EXPECT_EQ(s.Run(Body), 0);
  unsetenv("TRAZAS_RESULTS");
  EXPECT_GT(grey, 100);  // "Aún no hay resultados"
}

TEST(Launcher, WithoutADisplayTheBellAndOne) {
  Session s;
  s.Options().noDisplay = true;
  EXPECT_EQ(s.Run(Body), 1);
  EXPECT_EQ(s.Stdout(), "\a");
}

// "Guía" then a program (by its key or a click) opens that program's guide,
// "Guía" twice the launcher's own; Esc after "Guía" opens none and the
// launcher goes on. Headless the page is found, and no browser starts (the
// window test sees xdg-open called).
TEST(Launcher, GuiaOpensTheChosenProgramsGuide) {
  const int index = BuiltProgram();
  if (index < 0) GTEST_SKIP() << "planecut is not built";
  trazas::test::FakeXdgOpen fake(Out("launcher_guide"), true);
  const std::string guide = Centre(launcher::GuideButton());
  int question = 0, told = 0;
  std::vector<std::string> pages;
  Session s;
  s.Step("wait 300\nclick " + guide + "\nwait 300").Call([&] {
    question = trazas::test::CountColor(0, 408, 639, 428, 12);  // the question on the message line
  });
  s.Step("key " + std::to_string(index + 1) + "\nwait 300").Call([&] {
    told = trazas::test::CountColor(0, 408, 639, 428, 12);
    pages.push_back(launcher::LastGuide());
  });
  s.Step("click " + guide + "\nwait 300\nclick " + guide + "\nwait 300").Call([&] {
    pages.push_back(launcher::LastGuide());
  });
  s.Step("key G\nwait 300\nclick " + Centre(launcher::ProgramButton(5)) + "\nwait 300").Call([&] {
    pages.push_back(launcher::LastGuide());
  });
  s.Step("key g\nwait 300\nkey ESC\nwait 300\nkey ESC");
  EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
  EXPECT_GT(question, 100);
  EXPECT_GT(told, 100);
  const std::vector<std::string> want{machine::GuidePage(machine::SuitePrograms()[index]),
                                      machine::GuidePage(machine::LauncherInfo()),
                                      machine::GuidePage(machine::SuitePrograms()[5])};
  EXPECT_EQ(pages, want);
  for (const std::string& page : want) EXPECT_TRUE(fs::is_regular_file(page)) << page;
  EXPECT_EQ(launcher::LastGuide(), want.back());  // Esc after "Guía" opened none
  EXPECT_FALSE(fake.Called());
  EXPECT_EQ(s.Stderr(), "");
  EXPECT_EQ(s.Tones().size(), 4u);  // the press of "Guía" each time, no failure
}

TEST(Launcher, ProgramsAreFoundInTheBuildTree) {
  for (const machine::ProgramInfo& p : machine::SuitePrograms()) {
    const std::string path = launcher::ProgramPath(p);
    if (p.built) {
      EXPECT_TRUE(fs::exists(path)) << p.name;
      EXPECT_EQ(fs::path(path).filename(), p.name);
    }
  }
}

}  // namespace
