// The machine under the graphics: program lifetime, exit statuses, the
// virtual clock, the speaker log and the interrupt services.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/session.h"
#include "bgi/crt.h"
#include "bgi/dos.h"
#include "machine/datafiles.h"
#include "machine/machine.h"
#include "machine/machine_state.h"
#include "machine/platform.h"

using namespace machine;
using namespace bgi;
using trazas::test::RunScript;

namespace {

// Fixture for tests of process-wide machine state: the screen, the key queue and the speaker log
// outlive a test, so each one starts from a reset. Tests that touch Video() or detail::PushKey
// directly, without RunScript, depend on this.
class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { detail::ResetMachine(); }
};

// Separates the program's own statuses (its return value or Halt's argument) from the machine's: 3
// when the script or the time runs out, 2 when the script cannot be parsed.
TEST_F(MachineTest, ExitStatusComesFromReturnHaltOrRunOut) {
  struct Case {
    const char* name;
    std::string script;
    std::function<int()> body;
    int status;
  };
  const std::vector<Case> cases = {
      {"return", "", [] { return 7; }, 7},
      {"halt", "", []() -> int { Halt(5); }, 5},
      {"readkey with the script ended", "key a",
       [] {
         // The first read takes the scripted 'a'. The second finds nothing left and ends the run
         // with 3, so the return 0 below is not reached.
         bgi::ReadKey();
         bgi::ReadKey();
         return 0;
       },
       3},
      {"polling after the script ended", "",
       [] {
         // The loop has no exit of its own: with an empty script no key ever comes, and the
         // machine has to end the program from inside the poll.
         while (!bgi::KeyPressed()) {
         }
         return 0;
       },
       3},
      {"past the time limit", "",
       [] {
         // Each pass moves the virtual clock on by 1000 ms, so the limit of 300000 ms set below is
         // met after about 300 passes.
         for (;;) bgi::Delay(1000);
         return 0;
       },
       3},
      {"malformed script", "move 1\n", [] { return 0; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions o;
    o.timeLimitMs = 5 * 60 * 1000;
    EXPECT_EQ(RunScript(c.script, c.body, o).status, c.status);
  }
}

TEST_F(MachineTest, MalformedScriptStopsBeforeTheBodyRunsAndNamesTheLine) {
  bool ran = false;
  RunOptions o;
  o.scriptName = "demo.script";
  auto r = RunScript(
      "wait 10\n# fine\nclick 700 10\n",
      [&] {
        ran = true;
        return 0;
      },
      o);
  EXPECT_EQ(r.status, 2);
  // The fault sits on the last line, yet the body has not run: the whole script is checked first,
  // not line by line as the program plays it.
  EXPECT_FALSE(ran);
  EXPECT_NE(r.log.stderrText.find("demo.script:3:"), std::string::npos) << r.log.stderrText;
}

TEST_F(MachineTest, DelayAdvancesTheVirtualClockAndPollsOneMillisecond) {
  auto r = RunScript("", [] {
    bgi::Delay(250);
    bgi::KeyPressed();
    bgi::KeyPressed();
    return 0;
  });
  EXPECT_EQ(r.status, 0);
  // 250 ms of delay plus 1 ms for each of the two polls gives 252. That cost per poll is what lets
  // a loop that only polls reach a time limit.
  EXPECT_EQ(r.log.clockMs, 252);
}

TEST_F(MachineTest, TonesAreLoggedWithStartAndLength) {
  auto r = RunScript("", [] {
    bgi::Sound(440);
    bgi::Delay(100);
    bgi::Sound(440);  // same pitch: the tone goes on
    bgi::Delay(50);
    Sound(880);
    Delay(20);
    bgi::NoSound();
    Delay(10);
    // The speaker is already silent here, so this call must not log a third tone.
    bgi::NoSound();
    return 0;
  });
  ASSERT_EQ(r.log.tones.size(), 2u);
  EXPECT_EQ(r.log.tones[0].frequency, 440);
  EXPECT_EQ(r.log.tones[0].startMs, 0);
  // The repeated 440 Hz call neither splits nor restarts the tone: 100 + 50 = 150 ms in one entry.
  // The change to 880 Hz closes it, so the next entry starts at 150 and lasts 20 ms.
  EXPECT_EQ(r.log.tones[0].lengthMs, 150);
  EXPECT_EQ(r.log.tones[1].frequency, 880);
  EXPECT_EQ(r.log.tones[1].startMs, 150);
  EXPECT_EQ(r.log.tones[1].lengthMs, 20);
}

TEST_F(MachineTest, BellIsWrittenAndBeeps) {
  auto r = RunScript("", [] {
    bgi::Write("a\ab");
    bgi::WriteLine("c");
    return 0;
  });
  // The bell byte stays in the text as well as sounding. The length of the beep is left open
  // below; it only has to be above zero.
  EXPECT_EQ(r.log.stdoutText, "a\abc\n");
  ASSERT_EQ(r.log.tones.size(), 1u);
  EXPECT_GT(r.log.tones[0].lengthMs, 0);
}

// The body returns without NoSound, so the end of the run has to give the open tone its length,
// taken from the clock: 40 ms.
TEST_F(MachineTest, ATonePlayingAtTheEndIsClosed) {
  auto r = RunScript("", [] {
    bgi::Sound(300);
    bgi::Delay(40);
    return 0;
  });
  ASSERT_EQ(r.log.tones.size(), 1u);
  EXPECT_EQ(r.log.tones[0].lengthMs, 40);
}

TEST_F(MachineTest, ExtendedKeysArriveAsZeroThenScanCode) {
  std::vector<int> got;
  auto r = RunScript("key F10\nkey a\nkey CSUP\n", [&] {
    // Three strokes need five reads: F10 and CSUP give two bytes each (0, then 68 or 72), while
    // 'a' gives one.
    for (int i = 0; i < 5; ++i) got.push_back(bgi::ReadKey());
    return 0;
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(got, (std::vector<int>{0, 68, 'a', 0, 72}));
}

TEST_F(MachineTest, TypeAheadBufferHoldsFifteenStrokes) {
  // Strokes go straight into the queue, with no script. Of the twenty, 'a' to 't', the first
  // fifteen, 'a' to 'o', are kept and the last five are dropped; nothing older is overwritten.
  for (int i = 0; i < 20; ++i) detail::PushKey({static_cast<std::uint8_t>('a' + i), 0});
  int n = 0;
  while (bgi::KeyPressed()) {
    EXPECT_EQ(bgi::ReadKey(), 'a' + n);
    ++n;
  }
  EXPECT_EQ(n, 15);
}

TEST_F(MachineTest, WithoutADisplayOpenDisplayFails) {
  RunOptions o;
  o.noDisplay = true;
  // Starts as true so that the check for false also fails if the body never ran.
  bool opened = true;
  RunScript(
      "",
      [&] {
        opened = detail::CurrentBackend().OpenDisplay();
        return 0;
      },
      o);
  EXPECT_FALSE(opened);
  // Default options this time: the missing display belongs to the one run that asked for it and
  // must not carry over to the next.
  RunScript("", [&] {
    opened = detail::CurrentBackend().OpenDisplay();
    return 0;
  });
  EXPECT_TRUE(opened);
}

TEST_F(MachineTest, OptionsFromTheEnvironment) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> env;
    bool headless, noMouse, noDisplay, fullscreen;
    int scale;
    bool error;
  };
  // The table below keeps bare pointers from script.c_str(), so this string has to outlive it and
  // stay unchanged.
  const std::string script = std::string(TRAZAS_TEST_OUT_DIR) + "/env.script";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    std::fputs("key ESC\n", f);
    std::fclose(f);
  }
  // A script alone selects headless, but an explicit TRAZAS_BACKEND of "window" overrides that.
  // For the switches an empty value or "0" means off, and an empty scale counts as unset, giving
  // 0.
  const std::vector<Case> cases = {
      {{}, false, false, false, false, 0, false},
      {{{"TRAZAS_SCRIPT", script.c_str()}}, true, false, false, false, 0, false},
      {{{"TRAZAS_SCRIPT", script.c_str()}, {"TRAZAS_BACKEND", "window"}},
       false,
       false,
       false,
       false,
       0,
       false},
      {{{"TRAZAS_BACKEND", "headless"}}, true, false, false, false, 0, false},
      {{{"TRAZAS_NOMOUSE", "1"}, {"TRAZAS_NODISPLAY", "1"}, {"TRAZAS_FULLSCREEN", "1"}},
       false,
       true,
       true,
       true,
       0,
       false},
      {{{"TRAZAS_NOMOUSE", ""}, {"TRAZAS_NODISPLAY", "0"}, {"TRAZAS_SCALE", ""}},
       false,
       false,
       false,
       false,
       0,
       false},
      {{{"TRAZAS_SCALE", "3"}}, false, false, false, false, 3, false},
      {{{"TRAZAS_SCALE", "x2"}}, false, false, false, false, 0, true},
      {{{"TRAZAS_SCRIPT", "/nonexistent/s.script"}}, true, false, false, false, 0, true},
      {{{"TRAZAS_BACKEND", "vga"}}, false, false, false, false, 0, true},
  };
  const char* names[] = {"TRAZAS_SCRIPT",     "TRAZAS_BACKEND", "TRAZAS_SCALE",
                         "TRAZAS_FULLSCREEN", "TRAZAS_NOMOUSE", "TRAZAS_NODISPLAY"};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // Clears every variable first, so that neither the previous row nor the caller's environment
    // shows through in this one.
    for (const char* n : names) unsetenv(n);
    for (auto [n, v] : cases[i].env) setenv(n, v, 1);
    std::string error;
    const RunOptions o = OptionsFromEnvironment(&error);
    EXPECT_EQ(!error.empty(), cases[i].error) << error;
    // Rows that expect an error check only that one is reported; their other columns are not
    // compared.
    if (cases[i].error) continue;
    EXPECT_EQ(o.headless, cases[i].headless);
    EXPECT_EQ(o.noMouse, cases[i].noMouse);
    EXPECT_EQ(o.noDisplay, cases[i].noDisplay);
    EXPECT_EQ(o.fullscreen, cases[i].fullscreen);
    EXPECT_EQ(o.scale, cases[i].scale);
    // Looks only at the first variable of the row, so a new row that should have its script text
    // compared must list TRAZAS_SCRIPT first. The test for an empty list has to come before
    // env[0].
    if (o.headless && !cases[i].env.empty() && std::string(cases[i].env[0].first) == "TRAZAS_SCRIPT") {
      EXPECT_EQ(o.script, "key ESC\n");
    }
  }
  for (const char* n : names) unsetenv(n);
}

// Data files: the current directory first, then (for a program outside an
// install tree, as this test is) the build tree's data directory; names match
// without regard to case.
// A script that is no script file ends the run with status 2 and a message
// before the program starts: a directory, a file over 16 MB, and an endless
// device (refused once 16 MB have come, not read on). A file of exactly
// 16 MB is taken.
TEST_F(MachineTest, ScriptFilesThatCannotBeScriptsEndWithStatusTwo) {
  const std::string dir = std::string(TRAZAS_TEST_OUT_DIR) + "/script_dir";
  std::filesystem::create_directories(dir);
  const std::string big = std::string(TRAZAS_TEST_OUT_DIR) + "/big.script";
  // Fills the file with comment lines of exactly 64 bytes, newline included, and makes up the rest
  // with '#', so any size is still a valid script. For 130 bytes that is two lines and "##". The
  // stream closes on return, so the file is complete before it is read.
  auto writeComments = [&](std::size_t bytes) {
    std::ofstream out(big, std::ios::binary | std::ios::trunc);
    std::string line(63, ' ');
    line[0] = '#';
    line += '\n';
    for (std::size_t n = 0; n < bytes / 64; ++n) out << line;
    out << std::string(bytes % 64, '#');
  };
  struct Case {
    std::string path;
    std::size_t bytes;  // of the file made at `big` (0: none made)
    int status;
    const char* says;
  };
  const Case cases[] = {
      {dir, 0, 2, "is a directory"},
      {"/dev/zero", 0, 2, "is not a regular file"},
      {big, MaxScriptBytes + 1, 2, "is larger than 16 MB"},
      {big, MaxScriptBytes, 3, "the script has ended"},
      {"/nonexistent/s.script", 0, 2, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.bytes) writeComments(c.bytes);
    setenv("TRAZAS_SCRIPT", c.path.c_str(), 1);
    bool ran = false;
    testing::internal::CaptureStderr();
    const int status = ProgramMain(0, nullptr, [&](int, char**) {
      ran = true;
      bgi::ReadKey();  // nothing to read: the script has ended
      return 0;
    });
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("TRAZAS_SCRIPT");
    EXPECT_EQ(status, c.status);
    // Status 2 must mean that the body was never entered; with any other status it must have run.
    EXPECT_EQ(ran, c.status != 2);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  std::filesystem::remove(big);
}

// The seed of made-up exercises comes from TRAZAS_SEED or from --seed, which
// wins; the program's body sees the other arguments only.
TEST_F(MachineTest, TheSeedComesFromTheEnvironmentOrTheCommandLine) {
  setenv("TRAZAS_BACKEND", "headless", 1);
  setenv("TRAZAS_SEED", "11", 1);
  std::string exe = "views", seedOption = "--seed", seed = "12", file = "CASA.SIS";
  std::vector<std::string> seen;
  std::optional<std::uint32_t> fromEnvironment, fromCommandLine;
  // argv needs writable char pointers and a closing null, hence the named strings and data()
  // instead of literals.
  char* plain[] = {exe.data(), file.data(), nullptr};
  EXPECT_EQ(ProgramMain(2, plain,
                        [&](int, char**) {
                          fromEnvironment = ExerciseSeed();
                          return 0;
                        }),
            0);
  char* seeded[] = {exe.data(), seedOption.data(), seed.data(), file.data(), nullptr};
  EXPECT_EQ(ProgramMain(4, seeded,
                        [&](int argc, char** argv) {
                          fromCommandLine = ExerciseSeed();
                          for (int i = 0; i < argc; ++i) seen.push_back(argv[i]);
                          // The null after the last argument must survive the removal of --seed
                          // and its value; if it does not, the status becomes 1 and the check
                          // fails.
                          return argv[argc] == nullptr ? 0 : 1;
                        }),
            0);
  // A seed that is no number stops the run with 2 before the body, instead of falling back to some
  // other seed.
  setenv("TRAZAS_SEED", "eleven", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ProgramMain(2, plain, [](int, char**) { return 0; }), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("TRAZAS_SEED must be a whole number"),
            std::string::npos);
  unsetenv("TRAZAS_SEED");
  unsetenv("TRAZAS_BACKEND");
  EXPECT_EQ(fromEnvironment, 11u);
  // TRAZAS_SEED was still 11 during the second run, so 12 shows that the option wins.
  EXPECT_EQ(fromCommandLine, 12u);
  EXPECT_EQ(seen, (std::vector<std::string>{"views", "CASA.SIS"}));
}

TEST_F(MachineTest, DataFilesAreFoundHereFirstThenInTheBuildDataWhateverTheCase) {
  namespace fs = std::filesystem;
  // The current directory belongs to the whole process: it is saved here and restored before the
  // scratch directory is deleted.
  const fs::path home = fs::current_path();
  const fs::path here = fs::path(TRAZAS_TEST_OUT_DIR) / "datafiles_here";
  fs::remove_all(here);
  fs::create_directories(here / "sub");
  std::ofstream(here / "Kantovi.ICO") << "x";
  std::ofstream(here / "sub" / "a.vga") << "x";
  std::ofstream(here / "VORTELA1.VGA") << "x";
  fs::current_path(here);
  const std::string built = fs::path(TRAZAS_DATA_DIR) / "VORTELA1.vga";
  // The result carries the name as spelt on disk, not as asked for, so it can be opened on a file
  // system that tells case apart.
  EXPECT_EQ(FindDataFile("kantovi.ICO"), "Kantovi.ICO");
  EXPECT_EQ(FindDataFile("KANTOVI.ICO"), "Kantovi.ICO");
  EXPECT_EQ(FindDataFile("vortela1.vga"), "VORTELA1.VGA");  // here wins over the build data
  EXPECT_EQ(FindDataFile("sub/a.vga"), "sub/a.vga");
  EXPECT_EQ(FindDataFile("SUB/A.VGA"), "");  // a directory part is taken as written
  EXPECT_EQ(FindDataFile("nothing.vga"), "");
  EXPECT_EQ(FindDataFile(""), "");
  // A name holding a NUL byte names no file (the system would read it cut
  // short, and find "Kantovi.ICO" for it).
  EXPECT_EQ(FindDataFile(std::string_view("Kantovi.ICO\0.x", 14)), "");
  EXPECT_EQ(FindFileNoCase(here.string(), std::string_view("kantovi.ico\0", 12)), "");
  // With the local copy gone, the same name must now lead to the build data, provided that file is
  // there.
  fs::remove(here / "VORTELA1.VGA");
  if (fs::exists(built)) {
    EXPECT_EQ(FindDataFile("Vortela1.VGA"), built);
  }
  fs::current_path(home);
  fs::remove_all(here);
}

TEST_F(MachineTest, ScreenColoursGoThroughThePalette) {
  VideoDevice& v = Video();
  // Since 7 is odd, any 16 neighbouring pixels of a row take all 16 colours. The i / 640 term
  // shifts each row by one; without it all rows would be equal, as 640 * 7 is a multiple of 16,
  // and a mixed-up row would go unnoticed.
  for (std::size_t i = 0; i < v.pixels.size(); ++i)
    v.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16);
  v.attribute[1] = 63;  // colour 1 shows white now
  const std::vector<std::uint32_t> rgb = ScreenRgb();
  ASSERT_EQ(rgb.size(), v.pixels.size());
  // ASSERT stops at the first wrong pixel, where EXPECT could report one failure for every pixel
  // of the screen.
  for (std::size_t i = 0; i < rgb.size(); ++i) ASSERT_EQ(rgb[i], v.Rgb(v.pixels[i])) << i;
  EXPECT_EQ(v.Rgb(1), 0xFFFFFFu);
}

TEST_F(MachineTest, ResetMachineStartsFromPowerOn) {
  Video().pixels[5] = 9;
  Video().attribute[3] = 40;
  detail::PushKey({'x', 0});
  bgi::Sound(100);
  // SetUp has already reset a clean machine; this second reset has a drawn pixel, a waiting key
  // and a sounding tone to clear.
  detail::ResetMachine();
  EXPECT_EQ(Video().pixels[5], 0);
  EXPECT_EQ(Video().attribute[6], 20);
  EXPECT_FALSE(bgi::KeyPressed());
  EXPECT_TRUE(LastSession().tones.empty());
}

// No message can steer the terminal: a control byte in a name that reaches
// standard error is written as \xNN, line ends kept.
TEST(Messages, ControlBytesAreWrittenEscaped) {
  testing::internal::CaptureStderr();
  WriteError(std::string("views: cannot open \x1b]0;title\x07 and \xff\nsecond line"));
  const std::string err = testing::internal::GetCapturedStderr();
  // The escape, bell and 0xFF bytes come out as upper-case hex, the inner newline passes through,
  // and WriteError adds the final one.
  EXPECT_EQ(err, "views: cannot open \\x1B]0;title\\x07 and \\xFF\nsecond line\n");
  // QuotedName adds the quotes itself and escapes a tab too, as \x09.
  EXPECT_EQ(QuotedName("a\tb.SIS"), "\"a\\x09b.SIS\"");
}

}  // namespace
