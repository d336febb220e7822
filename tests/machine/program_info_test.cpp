// The table of the suite's programs and the command line every program
// answers before it runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/platform.h"
#include "machine/program_info.h"

using namespace machine;

namespace {

// The statuses met in the tables below are -1 when the program should go on and run, 0 when the
// command line was fully answered by a text in out, and 2 when it was refused with a message in
// err.
struct Outcome {
  int status;
  std::string out, err;
};

// Both parameters are taken by value because argv needs writable char pointers. They point into
// these local copies, which live until the call returns. No closing null pointer is added, so only
// the count marks the end of argv.
Outcome Check(std::string exe, std::vector<std::string> args) {
  std::vector<char*> argv{exe.data()};
  for (std::string& a : args) argv.push_back(a.data());
  Outcome o;
  o.status = CheckCommandLine(static_cast<int>(argv.size()), argv.data(), exe, o.out, o.err);
  return o;
}

TEST(ProgramInfo, SixProgramsAndTheLauncherByEitherName) {
  ASSERT_EQ(SuitePrograms().size(), 6u);
  EXPECT_STREQ(SuitePrograms()[2].name, "planecut");
  EXPECT_STREQ(SuitePrograms()[2].title, "Intersección de planos");
  // These compare addresses, not contents: FindProgram has to return the entry of the table
  // itself, so SuitePrograms must give the same stored objects on each call.
  EXPECT_EQ(FindProgram("trazas-planecut"), &SuitePrograms()[2]);
  EXPECT_EQ(FindProgram("planecut"), &SuitePrograms()[2]);
  EXPECT_EQ(FindProgram("trazas"), &LauncherInfo());
  EXPECT_EQ(FindProgram("trazas_demo"), nullptr);
  EXPECT_EQ(FindProgram("trazas-"), nullptr);
  EXPECT_EQ(InstalledName(SuitePrograms()[5]), "trazas-views");
  EXPECT_EQ(InstalledName(LauncherInfo()), "trazas");
  EXPECT_TRUE(FindProgram("planecut")->built);
  EXPECT_EQ(VersionLine(), "Versión " + std::string(SuiteVersion()));
}

// Arguments are judged from left to right and the first one that decides wins: "--version --bogus"
// answers with 0, while "--bogus --help" is refused with 2. After "--" a name may begin with a
// dash. A seed may reach 4294967295, which is 2^32 - 1, and one more is refused.
TEST(CommandLine, OptionsAndArgumentsByProgram) {
  const struct {
    const char* exe;
    std::vector<std::string> args;
    int status;
    const char* inOut;
    const char* inErr;
  } cases[] = {
      {"planecut", {}, -1, "", ""},
      {"planecut", {"--help"}, 0, "Usage: planecut [--help] [--version] [--guide]\n", ""},
      {"trazas-planecut", {"-h"}, 0, "Intersección de planos", ""},
      {"planecut", {"--version", "--bogus"}, 0, "planecut (Trazas) ", ""},
      {"planecut", {"--bogus", "--help"}, 2, "", "unknown option '--bogus'"},
      {"planecut", {"file"}, 2, "", "unexpected argument 'file'"},
      {"planecut", {"-"}, 2, "", "unexpected argument '-'"},
      {"views", {"CASA.SIS"}, -1, "", ""},
      {"views", {"--", "-odd.sis"}, -1, "", ""},
      {"views", {"--help"}, 0, "Usage: views [--help] [--version] [--guide] [FILE.SIS]", ""},
      {"views", {"a.sis", "b.sis"}, 2, "", "unexpected argument 'b.sis'"},
      {"trazas", {"--help"}, 0, "keys 1 to 6", ""},
      {"trazas_demo", {"shot.png", "more"}, -1, "", ""},
      {"trazas_demo", {"--version"}, 0, "trazas_demo (Trazas) ", ""},
      {"planecut", {"--seed", "42"}, -1, "", ""},
      {"planecut", {"--seed=4294967295"}, -1, "", ""},
      {"views", {"--seed", "7", "CASA.SIS"}, -1, "", ""},
      {"planecut", {"--seed"}, 2, "", "--seed takes a whole number"},
      {"planecut", {"--seed", "-1"}, 2, "", "--seed takes a whole number"},
      {"planecut", {"--seed=4294967296"}, 2, "", "--seed takes a whole number"},
      {"trazas_demo", {"--guide"}, 2, "", "unknown option '--guide'"},
  };
  for (const auto& c : cases) {
    const Outcome o = Check(c.exe, c.args);
    // The label holds only the first argument, so rows such as "--seed" alone and "--seed -1" fail
    // under the same label.
    const std::string what = std::string(c.exe) + " " + (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(o.status, c.status) << what;
    EXPECT_NE(o.out.find(c.inOut), std::string::npos) << what << ": " << o.out;
    EXPECT_NE(o.err.find(c.inErr), std::string::npos) << what << ": " << o.err;
    // The searches above accept extra text around the expected piece, so the stream that should
    // stay silent is checked separately, according to the status.
    if (c.status != 2) {
      EXPECT_EQ(o.err, "") << what;
    }
    if (c.status == 2) {
      EXPECT_EQ(o.out, "") << what;
      EXPECT_NE(o.err.find("Usage: "), std::string::npos) << what;
    }
  }
}

// The whole text must be digits: a leading blank, a sign or a trailing letter gives no value
// instead of a partly read number, and too large a number is refused, not wrapped.
TEST(CommandLine, SeedsAreWholeNumbersThatFitThirtyTwoBits) {
  EXPECT_EQ(ParseSeed("0"), 0u);
  EXPECT_EQ(ParseSeed("4294967295"), 4294967295u);
  for (const char* bad : {"", "4294967296", "12a", " 1", "-3", "99999999999"})
    EXPECT_FALSE(ParseSeed(bad).has_value()) << bad;
}

// The help begins with the plain usage line, as a command's help does, and
// names every setting the programs read.
TEST(CommandLine, HelpStartsWithTheUsageAndListsEverySetting) {
  for (const char* exe : {"trazas", "trazas-planecut", "views", "trazas_demo"}) {
    const Outcome o = Check(exe, {"--help"});
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the help begins with this line. The name in it is the one the program was called by,
    // with or without the prefix.
    EXPECT_EQ(o.out.rfind("Usage: " + std::string(exe) + " [--help] [--version]", 0), 0u) << o.out;
    for (const char* setting :
         {"TRAZAS_SCALE=N", "TRAZAS_FULLSCREEN=1", "TRAZAS_SCRIPT=FILE", "TRAZAS_BACKEND=window",
          "TRAZAS_NOMOUSE=1", "TRAZAS_NODISPLAY=1", "TRAZAS_TIMING=1", "TRAZAS_GIF=FILE",
          "TRAZAS_RECORD=FILE", "TRAZAS_PRESENT=renderer", "TRAZAS_SEED=N", "TRAZAS_MONKEY=1",
          "TRAZAS_RESULTS=FILE"})
      EXPECT_NE(o.out.find(setting), std::string::npos) << exe << " --help lacks " << setting;
  }
  EXPECT_NE(Check("trazas", {"--help"}).out.find("TRAZAS_SCRIPT_<NAME>"), std::string::npos);
  // Agrees with the table above, where trazas_demo refuses --guide as unknown.
  EXPECT_EQ(Check("trazas_demo", {"--help"}).out.find("--guide"), std::string::npos);
}

}  // namespace
