// The results service: a scored activity reports, at its end, how it went
// (program, activity, right and wrong answers, a mark out of ten, passed or
// not, time spent, date), and the result is kept where a teacher can see it.
//
// On the desktop every result is appended to one results file (see
// results_csv.h for its format):
//   - TRAZAS_RESULTS=FILE when set (a lab's shared folder);
//   - otherwise $XDG_DATA_HOME/trazas/resultados.csv, with ~/.local/share
//     standing for an unset or relative XDG_DATA_HOME;
//   - headless runs write nowhere unless TRAZAS_RESULTS is set.
// In the browser the result goes to the page, which hands it to the learning
// platform that launched it (when one did).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace uikit {

// Whether the activity has a pass rule, and if so what it said.
enum class Verdict { NoRule, Passed, Failed };

struct ActivityResult {
  std::string program;   // the program's name: "planecut"
  std::string activity;  // what was scored, in Spanish: "Test de intersección"
  int right = 0;
  int wrong = 0;
  double mark = 0;  // 0..10, one decimal
  Verdict verdict = Verdict::NoRule;
  std::int64_t seconds = 0;  // time spent on the activity
  std::string date;          // local time, "2026-12-26 09:41:07"
  std::string user;          // who was logged in (empty in the browser)
};

// The mark out of ten of `right` right answers among right + wrong: the
// percentage right, rounded to a whole number, over ten (6 of 9 gives 6.7).
// 0 when nothing was answered.
double MarkOutOfTen(int right, int wrong);

// Counts an activity's time on the machine's clock (the virtual clock in
// headless runs, so recorded sessions give the same time again).
class ActivityTimer {
 public:
  ActivityTimer();
  void Restart();
  std::int64_t Seconds() const;  // whole seconds since the start, rounded

 private:
  std::int64_t startMs_;
};

// The results file this run appends to: empty when it writes none (a
// headless run without TRAZAS_RESULTS, the browser, no home directory).
std::string ResultsFilePath();
// The choice ResultsFilePath makes from what it reads: TRAZAS_RESULTS,
// XDG_DATA_HOME, the home directory and whether the run is headless.
std::string ChooseResultsFile(const std::string& results, const std::string& xdgDataHome,
                              const std::string& home, bool headless);

// What became of a reported result.
struct ReportOutcome {
  bool stored = false;  // written to the file or handed to the page
  std::string file;     // the file written or tried (empty: none)
  std::string error;    // why it could not be written (English), or empty
  // The line a results screen shows when the result could not be kept
  // (UTF-8, Spanish); empty when it was kept or no file was asked for.
  std::string ScreenLine() const;
};

// Reports the result of an activity that has just ended: fills in the date
// and the user when empty, keeps it for ReportedResults(), and appends it to
// the results file (a file that cannot be written is said on standard error
// and in the outcome) or hands it to the browser page.
ReportOutcome ReportResult(ActivityResult result);

// Every result reported since the machine was started (what tests look at).
const std::vector<ActivityResult>& ReportedResults();

// ---- the browser --------------------------------------------------------------

// The name of the student as the learning platform that launched the page
// gives it ("Pérez, Ana"), UTF-8; empty on the desktop or without one.
std::string StudentName();
// The greeting a title screen shows for that student ("Hola, Ana Pérez"), or
// empty when there is no name.
std::string StudentGreeting();
// The greeting for a name as the platform gives it.
std::string GreetingFor(std::string name);

}  // namespace uikit
