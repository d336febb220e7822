// The results service: one place where every scored activity's result goes.
#include "uikit/results.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "machine/environment.h"
#include "machine/i18n.h"
#include "machine/machine.h"
#include "machine/platform.h"
#include "machine/program_name.h"
#include "uikit/results_csv.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
// The page shows the result on its end screen (TrazasWeb.result); the
// learning platform's runtime (TrazasScorm, when the page has one) keeps it.
EM_JS(int, trazas_results_to_page, (const char* program, const char* activity, int right, int wrong,
                                    int markTenths, int verdict, int seconds), {
  const result = {program: UTF8ToString(program), activity: UTF8ToString(activity), right: right,
                  wrong: wrong, mark: markTenths / 10, verdict: ["none", "passed", "failed"][verdict],
                  seconds: seconds};
  if (typeof TrazasWeb !== "undefined" && TrazasWeb.result) TrazasWeb.result(result);
  if (typeof TrazasScorm === "undefined" || !TrazasScorm.report) return 0;
  TrazasScorm.report(result);
  return 1;
});
// Copies the student's name (UTF-8) into buf; its length, 0 without one.
EM_JS(int, trazas_results_student_name, (char* buf, int size), {
  if (typeof TrazasScorm === "undefined" || !TrazasScorm.studentName) return 0;
  const bytes = new TextEncoder().encode(TrazasScorm.studentName() || "");
  const n = Math.min(bytes.length, size);
  HEAPU8.set(bytes.subarray(0, n), buf);
  return n;
});
// clang-format on
#endif

namespace uikit {

namespace {

// One list for the whole process, made on the first call. That call also registers, once only, a
// hook that empties the list when the machine is reset.
std::vector<ActivityResult>& Reported() {
  static std::vector<ActivityResult> reported;
  static const bool hooked = [] {
    machine::detail::AddResetHook([] { Reported().clear(); });
    return true;
  }();
  (void)hooked;
  return reported;
}

std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // The reentrant form fills the local `tm` instead of a buffer shared by the process. The text
  // made from it has 19 characters, well within the array.
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

#ifndef __EMSCRIPTEN__
// Tries USER, then LOGNAME, then the password database entry of the real user id; the result is
// empty when none gives a name.
std::string LoginName() {
  std::string name = machine::EnvValue("USER");
  if (name.empty()) name = machine::EnvValue("LOGNAME");
  if (name.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr) name = pw->pw_name;
  }
  return name;
}
#endif

}  // namespace

double MarkOutOfTen(int right, int wrong) {
  // Negative counts are treated as 0, so the mark stays within 0..10.
  if (right < 0) right = 0;
  if (wrong < 0) wrong = 0;
  // With no answers at all the mark is 0, which also avoids a division by zero.
  if (right + wrong == 0) return 0;
  // Rounds to tenths: 7 right and 2 wrong give 77.8, rounded to 78, so 7.8. Writing 100.0 keeps
  // the division out of integers.
  return std::lround(100.0 * right / (right + wrong)) / 10.0;
}

ActivityTimer::ActivityTimer() { Restart(); }

void ActivityTimer::Restart() { startMs_ = machine::detail::CurrentBackend().NowMs(); }

std::int64_t ActivityTimer::Seconds() const {
  // Adding 500 rounds to the nearest second: 1499 ms give 1 and 1500 ms give 2.
  return (machine::detail::CurrentBackend().NowMs() - startMs_ + 500) / 1000;
}

std::string ChooseResultsFile(const std::string& results, const std::string& xdgDataHome,
                              const std::string& home, bool headless) {
  // An explicit path wins even in a headless run; without one, a headless run gets an empty path
  // and stores nothing.
  if (!results.empty()) return results;
  if (headless) return {};
  std::string data = xdgDataHome;
  // The XDG rules: a relative path is to be ignored.
  if (data.empty() || data[0] != '/') {
    // With neither an absolute data directory nor a home there is no place to write, and the empty
    // path says so.
    if (home.empty()) return {};
    data = home + "/.local/share";
  }
  // With a relative `xdgDataHome` and the home "/home/u" this gives
  // "/home/u/.local/share/trazas/resultados.csv".
  return (std::filesystem::path(data) / "trazas" / "resultados.csv").string();
}

std::string ResultsFilePath() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  return ChooseResultsFile(machine::EnvValue("TRAZAS_RESULTS"), machine::EnvValue("XDG_DATA_HOME"),
                           machine::HomeDirectory(), machine::RunningHeadless());
#endif
}

std::string ReportOutcome::ScreenLine() const {
  // Having no results file is not an error: `stored` is false but `error` is empty, so the screen
  // stays silent.
  if (stored || error.empty()) return {};
  return _("No se pudo guardar el resultado en ") + std::filesystem::path(file).filename().string();
}

ReportOutcome ReportResult(ActivityResult result) {
  // Date and user are filled in only where the caller left them empty.
  if (result.date.empty()) result.date = LocalDate();
  ReportOutcome outcome;
#ifdef __EMSCRIPTEN__
  // The mark crosses to the page as whole tenths, which the script divides by 10 again. Rounding
  // keeps 7.8 from turning into 77 if the product falls just below 78.
  const long tenths = std::lround(result.mark * 10);
  // Counts as stored only when the learning platform's runtime takes the result; showing it on the
  // page is not enough. The verdict is passed as an index into the script's list none, passed,
  // failed, so the enum must keep that order.
  outcome.stored = trazas_results_to_page(result.program.c_str(), result.activity.c_str(), result.right,
                                          result.wrong, static_cast<int>(tenths),
                                          static_cast<int>(result.verdict),
                                          static_cast<int>(result.seconds)) != 0;
#else
  if (result.user.empty()) result.user = LoginName();
  outcome.file = ResultsFilePath();
  // An empty path skips the write, leaving `stored` false with no message.
  if (!outcome.file.empty()) {
    std::string error;
    outcome.stored = AppendResult(outcome.file, result, error);
    if (!outcome.stored) {
      outcome.error = error;
      machine::WriteError(machine::ProgramName() + D_(": cannot write the result to ") + outcome.file + ": " +
                          error);
    }
  }
#endif
  // The result is listed whether or not it was stored. It is moved from, so nothing after this may
  // read it.
  Reported().push_back(std::move(result));
  return outcome;
}

// Refers to the live list: later reports extend it and a reset empties it.
const std::vector<ActivityResult>& ReportedResults() { return Reported(); }

std::string StudentName() {
#ifdef __EMSCRIPTEN__
  char buf[256];
  const int n = trazas_results_student_name(buf, sizeof buf);
  // The script writes no terminating zero, so the string is built from the returned length, which
  // is at most 256.
  return std::string(buf, static_cast<std::size_t>(n > 0 ? n : 0));
#else
  return {};
#endif
}

std::string StudentGreeting() { return GreetingFor(StudentName()); }

std::string GreetingFor(std::string name) {
  // Learning platforms give "Last, First": the greeting says "First Last".
  if (const auto comma = name.find(','); comma != std::string::npos) {
    // Splits at the first comma and drops the spaces around it: "Last, First" gives "First" and
    // "Last".
    std::string first = name.substr(comma + 1), last = name.substr(0, comma);
    while (!first.empty() && first.front() == ' ') first.erase(first.begin());
    while (!last.empty() && last.back() == ' ') last.pop_back();
    // Either half may be empty: "Last," gives "Last" and ", First" gives "First", with no stray
    // space.
    name = first.empty() ? last : last.empty() ? first : first + " " + last;
  }
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(name.begin());
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  // Tested after trimming, so a name of blanks or a lone comma gets no greeting.
  if (name.empty()) return {};
  return _("Hola, ") + name;
}

}  // namespace uikit
