// The launcher's language button: the list of the five languages, a pick
// that changes the launcher's texts at once, is remembered in the settings
// file and starts the programs in that language; a settings file that is
// missing, damaged or cannot be written leaves the environment's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "launcher/launcher.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "machine/machine.h"
#include "machine/program_info.h"
#include "support/graphics_fixture.h"
#include "support/launcher_screen.h"
#include "support/session.h"

extern "C" int _nl_msg_cat_cntr;  // glibc: bumped so a new LANGUAGE is looked up afresh

namespace {

namespace fs = std::filesystem;
using trazas::test::Session;

std::string Out(const std::string& name) { return std::string(TRAZAS_TEST_OUT_DIR) + "/" + name; }

using trazas::test::Centre;
using trazas::test::Screen;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Body() { return launcher::ProgramBody(); }

int IndexOf(const std::string& code) {
  const auto languages = launcher::Languages();
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (code == languages[i].code) return static_cast<int>(i);
  return -1;
}

// The environment's language for a test (null: none, Spanish) and a settings
// directory of its own, fresh, as XDG_CONFIG_HOME; both undone at the end.
class Environment {
 public:
  Environment(const char* language, const std::string& name) : config(Out(name)) {
    fs::remove_all(config);
    fs::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    Use(language);
  }
  ~Environment() {
    unsetenv("XDG_CONFIG_HOME");
    Use(nullptr);
  }
  static void Use(const char* language) {
    if (language == nullptr) unsetenv("LANGUAGE");
    else setenv("LANGUAGE", language, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    ++_nl_msg_cat_cntr;
    machine::InitTranslations();
  }
  std::string File() const { return config + "/trazas/trazas.conf"; }
  void Write(const std::string& text) const {
    fs::create_directories(config + "/trazas");
    std::ofstream(File(), std::ios::binary) << text;
  }
  const std::string config;
};

// The launcher's first screen, and the language it speaks there.
struct FirstScreen {
  std::vector<std::uint8_t> screen;
  std::string language, stderrText;
  int status = -1;
};

FirstScreen RunToFirstScreen() {
  FirstScreen f;
  Session s;
  s.Step("wait 300").Call([&] {
    f.screen = Screen();
    f.language = launcher::Languages()[launcher::CurrentLanguageIndex()].code;
  });
  s.Step("key ESC");
  f.status = s.Run(Body);
  f.stderrText = s.Stderr();
  return f;
}

TEST(LauncherLanguage, TheButtonListsTheLanguagesAndAPickChangesTheScreenAtOnce) {
  Environment env(nullptr, "language_pick");
  std::vector<std::uint8_t> before, list, after, afterKey;
  std::string salir, picked, chosen;
  Session s;
  s.Step("wait 300").Call([&] { before = Screen(); });
  s.Step("click " + Centre(launcher::LanguageButton()) + "\nwait 300").Call([&] { list = Screen(); });
  s.Step("click " + Centre(launcher::LanguageEntry(IndexOf("ca"))) + "\nwait 300").Call([&] {
    after = Screen();
    salir = _("Salir");
    picked = launcher::Languages()[launcher::CurrentLanguageIndex()].code;
    chosen = launcher::ChosenLanguage();
  });
  // The key I opens the list too, and a number picks.
  s.Step("key I\nwait 300\nkey " + std::to_string(IndexOf("en") + 1) + "\nwait 300").Call([&] {
    afterKey = Screen();
  });
  s.Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
  EXPECT_EQ(s.Stderr(), "");
  EXPECT_NE(list, before);
  // The list stands above the button, over the sixth program's button and
  // the message line only.
  std::size_t outside = 0;
  const launcher::Rect top = launcher::LanguageEntry(0), button = launcher::LanguageButton();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 640 + x;
      const bool inside = x >= top.x1 - 6 && x <= top.x2 + 6 && y >= top.y1 - 6 && y <= button.y2;
      outside += !inside && list[i] != before[i];
    }
  EXPECT_EQ(outside, 0u);
  EXPECT_EQ(picked, "ca");
  EXPECT_EQ(chosen, "ca");
  EXPECT_NE(salir, "Salir");
  // The family title, the names and the buttons are Catalan now.
  std::size_t title = 0, changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    changed += after[i] != before[i];
    title += i < 50 * 640 && after[i] != before[i];
  }
  EXPECT_GT(title, 200u);
  EXPECT_GT(changed, 2000u);
  EXPECT_NE(afterKey, after);
  EXPECT_EQ(launcher::ReadSetting(env.File(), "language"), "en");
  // Each pick: the press of the button, then of the entry.
  EXPECT_EQ(s.Tones().size(), 4u);
}

// The screen after a pick is the screen the launcher starts with in that
// language; and the choice, read back from the file, is the language of the
// next run, ahead of the environment's.
TEST(LauncherLanguage, TheChoiceIsSavedAndReadBackAheadOfTheEnvironment) {
  std::vector<std::uint8_t> picked;
  std::string saved;
  {
    Environment env("gl", "language_saved");
    Session s;
    s.Step("wait 300\nclick " + Centre(launcher::LanguageButton()) + "\nwait 300\nclick " +
           Centre(launcher::LanguageEntry(IndexOf("eu"))) + "\nwait 300")
        .Call([&] { picked = Screen(); });
    s.Step("key ESC");
    EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
    saved = ReadFile(env.File());
    EXPECT_EQ(launcher::ReadSetting(env.File(), "language"), "eu");

    const FirstScreen next = RunToFirstScreen();  // the same settings, LANGUAGE=gl again
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.language, "eu");
    EXPECT_EQ(next.screen, picked);
  }
  EXPECT_EQ(saved, "language=eu\n");
  Environment plain("eu", "language_saved_none");
  const FirstScreen basque = RunToFirstScreen();
  EXPECT_EQ(basque.language, "eu");
  EXPECT_EQ(basque.screen, picked);
  // Spanish chosen over an environment that says otherwise.
  plain.Write("language=es\n");
  EXPECT_EQ(RunToFirstScreen().language, "es");
}

// With no file, or one that names no language, the environment decides; the
// launcher starts as always and says nothing.
TEST(LauncherLanguage, AMissingOrDamagedFileLeavesTheEnvironmentsLanguage) {
  static const char kBinary[] =
      "\x7f"
      "ELF\0\0\x01"
      "language=c\xff\xfe";
  struct Case {
    const char* what;
    std::string text;  // the file's content; "<dir>": a directory instead
    const char* expected;
  } const cases[] = {
      {"no file", "<none>", "gl"},
      {"an empty file", "", "gl"},
      {"an unknown language", "language=xx\n", "gl"},
      {"a key without a value", "language\n", "gl"},
      {"an empty value", "language=\n", "gl"},
      {"binary bytes", std::string(kBinary, sizeof kBinary - 1), "gl"},
      {"a directory", "<dir>", "gl"},
      {"a huge line", std::string(200000, 'x') + "\nlanguage=ca\n", "gl"},
      {"blanks, CR LF and a comment", "# mine\r\n  language = ca \r\n", "ca"},
      {"the last one counts", "language=en\nlanguage=eu\n", "eu"},
      {"other keys around", "colour=blue\nlanguage=en\nsize=2\n", "en"},
  };
  for (const Case& c : cases) {
    Environment env("gl", "language_damaged");
    if (c.text == "<dir>") fs::create_directories(env.File());
    else if (c.text != "<none>") env.Write(c.text);
    const FirstScreen f = RunToFirstScreen();
    EXPECT_EQ(f.status, 0) << c.what;
    EXPECT_EQ(f.stderrText, "") << c.what;
    EXPECT_EQ(f.language, c.expected) << c.what;
  }
}

// Writing keeps the file's other lines and comments, replaces the setting
// once, and makes the directories it needs; nothing but the file is left.
TEST(LauncherSettings, WritingKeepsTheOtherLines) {
  const std::string dir = Out("settings_write");
  fs::remove_all(dir);
  const std::string path = dir + "/deep/trazas/trazas.conf";
  std::string why;
  ASSERT_TRUE(launcher::WriteSetting(path, "language", "ca", why)) << why;
  EXPECT_EQ(ReadFile(path), "language=ca\n");
  std::ofstream(path, std::ios::binary) << "# mine\ncolour=blue\nlanguage=ca\nlanguage=gl\nsize=2";
  ASSERT_TRUE(launcher::WriteSetting(path, "language", "eu", why)) << why;
  EXPECT_EQ(ReadFile(path), "# mine\ncolour=blue\nlanguage=eu\nsize=2\n");
  EXPECT_EQ(launcher::ReadSetting(path, "colour"), "blue");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir + "/deep/trazas")) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left
}

TEST(LauncherSettings, WhereTheFileIs) {
  EXPECT_EQ(launcher::ChooseSettingsFile("/x/config", "/home/ana", false), "/x/config/trazas/trazas.conf");
  EXPECT_EQ(launcher::ChooseSettingsFile("", "/home/ana", false), "/home/ana/.config/trazas/trazas.conf");
  // A relative XDG_CONFIG_HOME is to be ignored.
  EXPECT_EQ(launcher::ChooseSettingsFile("rel/config", "/home/ana", false),
            "/home/ana/.config/trazas/trazas.conf");
  EXPECT_EQ(launcher::ChooseSettingsFile("", "", false), "");
  // Headless, only a settings directory given.
  EXPECT_EQ(launcher::ChooseSettingsFile("/x/config", "/home/ana", true), "/x/config/trazas/trazas.conf");
  EXPECT_EQ(launcher::ChooseSettingsFile("", "/home/ana", true), "");
}

// A settings directory that cannot be made (a file stands in its place):
// the failure is said on standard error, the language changes all the same
// and the launcher goes on.
TEST(LauncherLanguage, AFailedWriteIsSaidAndTheLanguageStillChanges) {
  Environment env(nullptr, "language_unwritable");
  std::ofstream(env.config + "/trazas") << "a file, not a directory\n";
  std::string picked;
  Session s;
  s.Step("wait 300\nkey i\nwait 300\nkey " + std::to_string(IndexOf("gl") + 1) + "\nwait 300").Call([&] {
    picked = launcher::Languages()[launcher::CurrentLanguageIndex()].code;
  });
  s.Step("key R\nwait 300\nkey SPC\nwait 300\nkey ESC");
  EXPECT_EQ(s.Run(Body), 0);
  EXPECT_EQ(picked, "gl");
  EXPECT_NE(s.Stderr().find(": cannot save the language in " + env.config + "/trazas/trazas.conf: "),
            std::string::npos)
      << s.Stderr();
  EXPECT_EQ(std::count(s.Stderr().begin(), s.Stderr().end(), '\n'), 1) << s.Stderr();
}

// Esc, another key or a click beside the list leaves it with nothing chosen
// and nothing written.
TEST(LauncherLanguage, LeavingTheListChoosesNothing) {
  Environment env(nullptr, "language_leave");
  std::vector<std::uint8_t> before;
  std::vector<std::vector<std::uint8_t>> seen;
  Session s;
  s.Step("wait 300").Call([&] { before = Screen(); });
  for (const char* leave : {"key ESC", "key 9", "key x", "click 100 100", "click 565 447"}) {
    s.Step("key I\nwait 300\n" + std::string(leave) + "\nwait 300").Call([&] { seen.push_back(Screen()); });
  }
  s.Step("key ESC");
  EXPECT_EQ(s.Run(Body), 0);
  ASSERT_EQ(seen.size(), 5u);
  for (const auto& screen : seen) EXPECT_EQ(screen, before);
  EXPECT_FALSE(fs::exists(env.File()));
  EXPECT_EQ(launcher::ChosenLanguage(), "");
  EXPECT_EQ(s.Stderr(), "");
}

// The programs started after a pick run in the language picked: planecut's
// first screen, started from the launcher, is the one it shows under that
// LANGUAGE, not the environment's.
TEST(LauncherLanguage, TheProgramsStartInTheChosenLanguage) {
  int planecut = -1;
  for (std::size_t i = 0; i < machine::SuitePrograms().size(); ++i)
    if (std::string(machine::SuitePrograms()[i].name) == "planecut" && machine::SuitePrograms()[i].built)
      planecut = static_cast<int>(i);
  if (planecut < 0) GTEST_SKIP() << "planecut is not built";
  // Planecut's first screen, started from the launcher: after `before`.
  const auto shot = [&](const std::string& name, const std::string& before) {
    const std::string png = Out(name + ".png"), script = Out(name + ".script");
    fs::remove(png);
    std::ofstream(script) << "wait 300\nshot " << png << "\nclose\n";
    setenv("TRAZAS_SCRIPT_PLANECUT", script.c_str(), 1);
    Session s;
    s.Step("wait 300\n" + before + "key " + std::to_string(planecut + 1) + "\nwait 500\nkey ESC");
    EXPECT_EQ(s.Run(Body), 0) << s.Stderr();
    unsetenv("TRAZAS_SCRIPT_PLANECUT");
    EXPECT_TRUE(fs::exists(png)) << name << ": " << s.Stderr();
    return ReadFile(png);
  };
  std::string spanish, catalanByEnvironment, catalanPicked, catalanSaved;
  {
    Environment env("gl:es", "language_child_es");
    env.Write("language=es\n");
    spanish = shot("language_child_es", "");
  }
  {
    Environment env("ca", "language_child_env");
    catalanByEnvironment = shot("language_child_env", "");
  }
  {
    Environment env("en", "language_child_pick");
    catalanPicked = shot("language_child_pick",
                         "key I\nwait 300\nkey " + std::to_string(IndexOf("ca") + 1) + "\nwait 300\n");
  }
  {
    Environment env("eu", "language_child_saved");
    env.Write("language=ca\n");
    catalanSaved = shot("language_child_saved", "");
  }
  ASSERT_FALSE(spanish.empty());
  EXPECT_NE(catalanByEnvironment, spanish);
  EXPECT_EQ(catalanPicked, catalanByEnvironment);
  EXPECT_EQ(catalanSaved, catalanByEnvironment);
}

class LauncherLanguageFit : public trazas::test::GraphicsTest {};

// Every caption of the launcher's buttons fits its button in each of the
// five languages, the language names in the button and in the list at one
// size, and the key line and the message line's texts fit the screen.
TEST_F(LauncherLanguageFit, EveryCaptionFitsItsButtonInEveryLanguage) {
  const auto room = [](const launcher::Rect& r) { return r.x2 - r.x1 - launcher::kCaptionMargin; };
  const auto width = [](const std::string& text, const launcher::CaptionSize& size) {
    bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
    bgi::SetUserCharSize(size.mult, size.div, size.mult, size.div);
    return bgi::TextWidth(machine::Cp(text));
  };
  const launcher::Rect button = launcher::LanguageButton();
  // Beside the globe, or the entry's number.
  const int nameRoom = button.x2 - button.x1 - launcher::kGlobeRoom - launcher::kCaptionMargin;
  for (const launcher::Language& l : launcher::Languages()) {
    Environment::Use(l.code);
    EXPECT_EQ(launcher::Languages()[launcher::CurrentLanguageIndex()].code, std::string(l.code));
    // All five at one size, the button's look the same whichever is in use.
    EXPECT_LE(width(l.name, launcher::LanguageNameSize()), nameRoom) << l.name;
    const struct {
      const char* text;
      launcher::Rect box;
    } buttons[] = {{"Guía", launcher::GuideButton()},
                   {"Salir", launcher::ExitButton()},
                   {"Resultados", launcher::ResultsButton()}};
    for (const auto& b : buttons) {
      const std::string text = _(b.text);
      EXPECT_LE(width(text, launcher::FitCaption(text, room(b.box))), room(b.box)) << l.code << ": " << text;
    }
    bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
    bgi::SetUserCharSize(1, 1, 1, 1);
    const std::string hint = _("1 a 6: abrir  -  G: guía  -  R: resultados  -  I: idioma  -  Esc: salir");
    EXPECT_LE(bgi::TextWidth(machine::Cp(hint)), 600) << l.code << ": " << hint;
    // The message line's texts, with the longest names, across the screen.
    bgi::SetUserCharSize(3, 2, 3, 2);
    std::vector<std::string> messages{_("¿Qué guía? Pulsa el número del programa o haz clic en él")};
    for (const char* format : {_("No se pudo abrir «%s»"), _("La guía de «%s» se abre en el navegador"),
                               _("No se pudo abrir la guía de «%s»")}) {
      for (const machine::ProgramInfo& p : machine::SuitePrograms()) {
        std::string m = format;
        m.replace(m.find("%s"), 2, _(p.title));
        messages.push_back(m);
      }
    }
    for (const std::string& m : messages)
      EXPECT_LE(bgi::TextWidth(machine::Cp(m)), 632) << l.code << ": " << m;
  }
  Environment::Use(nullptr);
}

}  // namespace
