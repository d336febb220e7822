// The results service and its file: marks, where the file goes, the lines
// a spreadsheet reads, appends that keep every line, unwritable files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "bgi/crt.h"
#include "machine/machine.h"
#include "machine/program_info.h"
#include "support/results_file.h"
#include "support/session.h"
#include "uikit/results.h"
#include "uikit/results_csv.h"

namespace {

using uikit::ActivityResult;
using uikit::Verdict;

// Nothing in these tests deletes what is left here, so a test that counts records must remove its
// own path before the first append.
std::string OutPath(const std::string& name) { return std::string(TRAZAS_TEST_OUT_DIR) + "/" + name; }

// The verdict stays at its default, which comes out as an empty field in the CSV line. The 252
// seconds are 4 * 60 + 12, hence the 0:04:12 expected by the tests below, and 6 right out of 9
// give the mark 6.7.
ActivityResult Sample() {
  ActivityResult r;
  r.program = "planecut";
  r.activity = "Test de intersección";
  r.right = 6;
  r.wrong = 3;
  r.mark = uikit::MarkOutOfTen(6, 3);
  r.seconds = 252;
  r.date = "2026-12-26 09:41:07";
  r.user = "ana";
  return r;
}

// The percentage is rounded to a whole number before the division by ten, so a mark has at most
// one decimal: 1 of 8 is 12.5 %, rounded to 13, mark 1.3, and 199 of 200 is 99.5 %, rounded to
// 100, mark 10. No answers at all, or a negative count, give 0.
TEST(ResultsMark, IsTheRoundedPercentageOverTen) {
  struct Case {
    int right, wrong;
    double mark;
  } cases[] = {{0, 0, 0},   {1, 0, 10},  {0, 5, 0},    {6, 3, 6.7},  {1, 2, 3.3}, {5, 5, 5},
               {2, 1, 6.7}, {1, 7, 1.3}, {99, 1, 9.9}, {199, 1, 10}, {-1, 3, 0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(uikit::MarkOutOfTen(c.right, c.wrong), c.mark) << c.right << "/" << c.wrong;
}

// The cases fix the precedence: an explicit path wins even when headless, then headless gives an
// empty path, then an absolute XDG directory, then the home directory. A relative XDG value is
// ignored as if it were unset.
TEST(ResultsFile, WhereTheFileGoes) {
  struct Case {
    const char* results;
    const char* xdg;
    const char* home;
    bool headless;
    const char* path;
  } cases[] = {
      {"/srv/aula/r.csv", "/x", "/home/ana", false, "/srv/aula/r.csv"},
      {"/srv/aula/r.csv", "", "/home/ana", true, "/srv/aula/r.csv"},  // headless, asked for
      {"", "/x/data", "/home/ana", false, "/x/data/trazas/resultados.csv"},
      {"", "", "/home/ana", false, "/home/ana/.local/share/trazas/resultados.csv"},
      {"", "relative/data", "/home/ana", false, "/home/ana/.local/share/trazas/resultados.csv"},
      {"", "/x/data", "/home/ana", true, ""},  // headless writes nowhere
      {"", "", "", false, ""},                 // no home: nowhere to write
  };
  for (const Case& c : cases)
    EXPECT_EQ(uikit::ChooseResultsFile(c.results, c.xdg, c.home, c.headless), c.path)
        << c.results << "|" << c.xdg << "|" << c.home << "|" << c.headless;
}

// Only the semicolon, the double quote, line feed and carriage return force quotes, and inner
// quotes are doubled. A comma alone does not, since the separator is the semicolon and the comma
// serves for decimals.
TEST(ResultsFile, FieldsAreQuotedAsSpreadsheetsReadThem) {
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {{"Ejercicios", "Ejercicios"},
               {"", ""},
               {"a;b", "\"a;b\""},
               {"dice \"sí\"", "\"dice \"\"sí\"\"\""},
               {"dos\nlíneas", "\"dos\nlíneas\""},
               {"cr\r", "\"cr\r\""},
               {"coma, sola", "coma, sola"}};
  for (const Case& c : cases) EXPECT_EQ(uikit::CsvField(c.text), c.field) << c.text;
}

TEST(ResultsFile, OneLineWithDecimalCommaVerdictAndTime) {
  ActivityResult r = Sample();
  EXPECT_EQ(uikit::ResultsCsvLine(r),
            "2026-12-26 09:41:07;ana;Intersección de planos;Test de intersección;6;3;6,7;;0:04:12\r\n");
  r.program = "pointline";
  r.activity = "Ejercicios";
  r.right = 3;
  r.wrong = 0;
  r.mark = 10;
  r.verdict = Verdict::Passed;
  // 10805 seconds, printed as 3:00:05: hours are not padded, minutes and seconds take two digits.
  r.seconds = 3 * 3600 + 5;
  EXPECT_EQ(uikit::ResultsCsvLine(r), "2026-12-26 09:41:07;ana;" +
                                          std::string(machine::FindProgram("pointline")->title) +
                                          ";Ejercicios;3;0;10;sí;3:00:05\r\n");
  r.verdict = Verdict::Failed;
  r.mark = 0.5;
  // Searching with the separators included checks 0,5 and no as whole neighbouring fields, not as
  // parts of longer ones.
  EXPECT_NE(uikit::ResultsCsvLine(r).find(";0,5;no;"), std::string::npos);
  EXPECT_EQ(uikit::ResultsFileStart(),
            "\xEF\xBB\xBF"
            "fecha;usuario;programa;actividad;aciertos;fallos;nota;superado;tiempo\r\n");
}

TEST(ResultsFile, CreatedWithItsHeaderThenAppendedAndReadBack) {
  const std::string path = OutPath("results_dir/sub/append.csv");
  // Without this a file from an earlier run would add records and the creation of the header would
  // go untested. The result is ignored because the file may not exist.
  std::remove(path.c_str());
  std::string error;
  ActivityResult first = Sample();
  ASSERT_TRUE(uikit::AppendResult(path, first, error)) << error;  // the directories are made
  ActivityResult second = Sample();
  // Separator, quotes and a line break in one field: a reader that split at every line break would
  // return more than two records.
  second.activity = "con ; y \"comillas\"\ny dos líneas";
  second.user = "";
  ASSERT_TRUE(uikit::AppendResult(path, second, error)) << error;

  const auto records = uikit::ReadResultsFile(path, error);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"2026-12-26 09:41:07", "ana", "Intersección de planos",
                                                  "Test de intersección", "6", "3", "6,7", "", "0:04:12"}));
  EXPECT_EQ(records[1][1], "");
  EXPECT_EQ(records[1][3], second.activity);
  EXPECT_EQ(records[1].size(), 9u);

  // Read as raw bytes, because the parsed records show neither the byte order mark nor the header.
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
  // The byte order mark takes bytes 0 to 2, so the header starts at 3; the next search starts at
  // 10 to skip this match.
  EXPECT_EQ(text.find("fecha;"), 3u);
  EXPECT_EQ(text.find("fecha;", 10), std::string::npos);  // one header only
}

// Several processes appending at once: every line arrives whole, and the
// header is written once.
TEST(ResultsFile, ProcessesAppendingAtOnceKeepEveryLine) {
  const std::string path = OutPath("results_concurrent.csv");
  std::remove(path.c_str());
  constexpr int kProcesses = 6, kLines = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      for (int i = 0; i < kLines; ++i) {
        ActivityResult r = Sample();
        r.user = "p" + std::to_string(p);
        // The number makes each line unique within its process, and the padding makes it long
        // enough for a torn or interleaved write to upset the field checks.
        r.activity = "línea " + std::to_string(i) + std::string(300, 'x');
        std::string error;
        // The append stands before the && so that the remaining lines are still written after a
        // failure.
        ok = uikit::AppendResult(path, r, error) && ok;
      }
      // The child must end here: returning would run the rest of the test, and the test program
      // after it, a second time. _exit also skips the exit handlers and stream buffers inherited
      // from the parent.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  // Every child is waited for before the file is read, otherwise the count could be taken with
  // appends still to come.
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string error;
  const auto records = uikit::ReadResultsFile(path, error);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kProcesses * kLines));
  // User and activity identify a line, so 240 records with 240 distinct keys mean none was lost or
  // written twice.
  std::set<std::string> seen;
  for (const auto& r : records) {
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[8], "0:04:12");
    seen.insert(r[1] + "/" + r[3]);
  }
  EXPECT_EQ(seen.size(), records.size());
}

TEST(ResultsFile, AFileThatCannotBeWrittenIsSaid) {
  std::string error;
  // A directory where the file should be, and a file where a directory should be.
  const std::string dir = OutPath("results_is_a_dir");
  // On later runs this fails because the directory is already there, which serves the test just as
  // well.
  mkdir(dir.c_str(), 0755);
  EXPECT_FALSE(uikit::AppendResult(dir, Sample(), error));
  EXPECT_FALSE(error.empty());
  const std::string plain = OutPath("results_plain_file");
  std::ofstream(plain) << "x";
  // Cleared so that the message of the first failure cannot satisfy the second check.
  error.clear();
  EXPECT_FALSE(uikit::AppendResult(plain + "/resultados.csv", Sample(), error));
  EXPECT_FALSE(error.empty());
}

TEST(ResultsService, ReportsAreKeptDatedAndWrittenOrSaidOnStandardError) {
  trazas::test::ResultsFile file("service");
  const std::string dir = OutPath("results_is_a_dir");
  mkdir(dir.c_str(), 0755);
  uikit::ReportOutcome ok, bad;
  trazas::test::Session s;
  s.Call([&] {
    ActivityResult r = Sample();
    // An empty date is filled in by the service; the second report brings its own.
    r.date.clear();
    ok = uikit::ReportResult(r);
    // Changed between two reports of one run: the destination is looked up at each report, not
    // once at the start.
    setenv("TRAZAS_RESULTS", dir.c_str(), 1);
    bad = uikit::ReportResult(Sample());
  });
  s.Step("wait 10");
  // The program loops for ever, so the status 3 comes from the session ending the run once its
  // steps are used up.
  EXPECT_EQ(s.Run([] {
    for (;;) bgi::KeyPressed();
    return 0;
  }),
            3);
  EXPECT_TRUE(ok.stored);
  EXPECT_EQ(ok.file, file.Path());
  EXPECT_EQ(ok.ScreenLine(), "");
  const auto records = file.Records();
  ASSERT_EQ(records.size(), 1u);
  // The date of the report, as "YYYY-MM-DD hh:mm:ss" (d: a digit).
  const std::string date = records[0][0], pattern = "dddd-dd-dd dd:dd:dd";
  // Equal lengths are asserted first because the loop indexes both strings together.
  ASSERT_EQ(date.size(), pattern.size()) << date;
  for (std::size_t i = 0; i < date.size(); ++i)
    EXPECT_TRUE(pattern[i] == 'd' ? std::isdigit(static_cast<unsigned char>(date[i])) != 0
                                  : date[i] == pattern[i])
        << date;
  EXPECT_EQ(records[0][3], "Test de intersección");

  EXPECT_FALSE(bad.stored);
  // The screen names only the last part of the path, while standard error carries it whole.
  EXPECT_EQ(bad.ScreenLine(), "No se pudo guardar el resultado en results_is_a_dir");
  EXPECT_NE(s.Stderr().find("cannot write the result to " + dir + ": "), std::string::npos) << s.Stderr();
  ASSERT_EQ(uikit::ReportedResults().size(), 2u);  // both kept for the run
  EXPECT_EQ(uikit::ReportedResults()[0].date, records[0][0]);
}

TEST(ResultsService, HeadlessRunsWriteNowhereUnlessAsked) {
  // A value left in the environment would count as asking for a file.
  unsetenv("TRAZAS_RESULTS");
  uikit::ReportOutcome outcome;
  trazas::test::Session s;
  s.Call([&] { outcome = uikit::ReportResult(Sample()); }).Step("wait 10");
  s.Run([] {
    for (;;) bgi::KeyPressed();
    return 0;
  });
  EXPECT_EQ(outcome.file, "");
  EXPECT_FALSE(outcome.stored);
  // Having nowhere to write is not reported as a failure: stored is false, yet there is no message
  // for the user.
  EXPECT_EQ(outcome.ScreenLine(), "");
  EXPECT_EQ(uikit::ReportedResults().size(), 1u);
}

TEST(ResultsService, TheGreetingNamesTheStudentFirstNameFirst) {
  // No learning platform on the desktop: no name and no greeting.
  EXPECT_EQ(uikit::StudentName(), "");
  EXPECT_EQ(uikit::StudentGreeting(), "");
  struct Case {
    const char* name;
    const char* greeting;
  } cases[] = {{"Pérez, Ana", "Hola, Ana Pérez"},
               {"Ana", "Hola, Ana"},
               {"", ""},
               {"Pérez,", "Hola, Pérez"},
               {", Ana", "Hola, Ana"},
               {" , ", ""},
               {"Ruiz López,  María", "Hola, María Ruiz López"}};
  // The name is split at the comma, the parts trimmed and swapped. An empty part leaves no stray
  // space or comma, and two empty parts give no greeting.
  for (const Case& c : cases) EXPECT_EQ(uikit::GreetingFor(c.name), c.greeting) << c.name;
}

}  // namespace
