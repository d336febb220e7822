// Every text drawn in a box or on a button stays within it, in Spanish and in
// each catalogue's language: each program walks through its screens (a tour
// of scripted steps) while every text drawn is measured with the metrics of
// the font and size it is drawn in and held against the box it belongs to
// (uikit::TextBox) and against the screen.
//
// With TRAZAS_FIT_SHOTS=DIR the tour also writes each screen it stops at as
// DIR/PROGRAM_STOP_LANG.png, to look at.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bgi/graph.h"
#include "inversion/inversion.h"
#include "launcher/launcher.h"
#include "lineplane/lineplane.h"
#include "machine/codepage.h"
#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "machine/machine.h"
#include "machine/platform.h"
#include "planecut/planecut.h"
#include "pointline/pointline.h"
#include "support/language.h"
#include "support/session.h"
#include "support/views_directory.h"
#include "tangency/scripts.h"
#include "tangency/tangency.h"
#include "uikit/textbox.h"
#include "views/views.h"

namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"es", "ca", "gl", "eu", "en"};

// What the observer found while a tour ran.
struct Findings {
  int texts = 0, boxed = 0;
  std::set<std::string> faults;  // one line per text that runs out, without repeats
};
Findings* findings = nullptr;
std::string stopShown;  // the program and stop of the tour running

std::string Describe(const bgi::TextDrawn& t) {
  std::ostringstream out;
  out << stopShown << ": \"" << machine::Utf8(t.text) << "\" (font " << t.settings.font << " size "
      << t.settings.charSize;
  if (t.settings.font != bgi::DefaultFont)
    out << " user " << t.userMultX << '/' << t.userDivX << ' ' << t.userMultY << '/' << t.userDivY;
  out << ") at " << t.x1 << ',' << t.y1 << '-' << t.x2 << ',' << t.y2;
  return out.str();
}

void Observe(const bgi::TextDrawn& t) {
  ++findings->texts;
  if (const auto box = uikit::CurrentTextBox()) {
    ++findings->boxed;
    // Across, by the advance widths of the letters; up and down only in the
    // 8x8 font, whose cell is its ink's height (a stroked font's height
    // counts room for descenders that most words lack).
    const bool bitmap = t.settings.font == bgi::DefaultFont;
    if (t.x1 < box->x1 || t.x2 > box->x2 || (bitmap && (t.y1 < box->y1 || t.y2 > box->y2))) {
      std::ostringstream out;
      out << Describe(t) << " runs out of its box " << box->x1 << ',' << box->y1 << '-' << box->x2 << ','
          << box->y2 << " by "
          << std::max(
                 {box->x1 - t.x1, t.x2 - box->x2, bitmap ? box->y1 - t.y1 : 0, bitmap ? t.y2 - box->y2 : 0})
          << " px";
      findings->faults.insert(out.str());
    }
  }
  // The names of figures (a letter, with a prime or a number) follow the
  // figure they name, which a drag may carry to the edge of the screen;
  // every text of words is wholly on it.
  int letters = 0;
  for (const char c : t.text) letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
  if (letters >= 2 && (t.x1 < 0 || t.y1 < 0 || t.x2 > 639 || t.y2 > 479))
    findings->faults.insert(Describe(t) + " runs off the screen");
}

// One stop of a tour: the steps that lead to a screen from the program's
// start, and those that end the program from there.
struct Stop {
  const char* name;
  std::string to, out;
  bool unwritableResults = false;  // the results file a directory: the result cannot be saved
};

struct Tour {
  const char* program;
  std::function<int()> body;
  std::vector<Stop> stops;
  bool inViewsDirectory = false;  // started in a directory of copies of views' own files
};

int ViewsWith(const char* file) {
  std::string arg = file;
  char name[] = "views";
  char* argv[] = {name, arg.data(), nullptr};
  return views::ProgramBody(*file == '\0' ? 1 : 2, argv);
}

std::vector<Tour> Tours() {
  using namespace tangency::script;
  const std::string pointlineIn = "wait 600\nclick 5 5\nwait 300\n";
  const std::string pointlineOut = "wait 600\nkey TAB\nkey TAB\nkey TAB\nkey ENT\nwait 600\nclick 5 5";
  const std::string lineplaneOut = "click 372 430\nwait 50\nwait 300\nclick 250 170\nwait 50";
  const std::string planecutOut = "click 312 335\nwait 50\nclick 5 5";
  std::string scenes;
  for (int n = 1; n <= 12; ++n) scenes += "click 467 375\nwait 50\nwait 2300\n";
  std::vector<Stop> tangencyStops{{"menu", "wait 300", "key ESC"}};
  static const char* const entries[] = {"entry_01", "entry_02", "entry_03", "entry_04",
                                        "entry_05", "entry_06", "entry_07", "entry_08",
                                        "entry_09", "entry_10", "entry_11"};
  for (int k = 1; k <= 11; ++k)
    tangencyStops.push_back({entries[k - 1], "wait 300\n" + Menu(k) + ExampleInput(k) + Finish, BackAndOut});
  return {
      {"launcher",
       [] { return launcher::ProgramBody(); },
       {{"start", "wait 300", "key ESC"},
        {"results", "wait 300\nkey R\nwait 300", "key SPC\nwait 300\nkey ESC"}}},
      {"pointline",
       [] { return pointline::ProgramBody(); },
       {{"title", "wait 600", "click 5 5\nwait 300\n" + pointlineOut},
        {"menu", pointlineIn + "wait 600", pointlineOut},
        {"scene",
         pointlineIn + "key ENT\nwait 600\nkey M\nkey M\nkey H\nkey >\nkey <\nkey K\nkey SPC\nwait 600",
         "key ESC\n" + pointlineOut},
        {"profile", pointlineIn + "key ENT\nwait 600\nkey P\nkey C\nwait 600",
         "key C\nwait 600\nkey ESC\n" + pointlineOut},
        {"question", pointlineIn + "key TAB\nkey ENT\nwait 600",
         "key ENT\nwait 300\nkey ENT\nwait 6000\nkey ESC\nwait 9000\nkey SPC\n" + pointlineOut},
        {"rotation",
         pointlineIn + "key TAB\nkey TAB\nkey ENT\nwait 600\nkey 3\nwait 300\nkey ENT\nkey CSRG\nwait 600",
         "key ESC\n" + pointlineOut}}},
      {"lineplane",
       [] { return lineplane::ProgramBody(); },
       {{"start", "wait 600", lineplaneOut},
        {"answered",
         "wait 300\nclick 187 375\nwait 50\nclick 81 93\nwait 50\nclick 81 140\nwait 50\nclick 81 422\nwait "
         "50\nclick 270 430\nwait 50\nwait 300",
         lineplaneOut},
        {"scene", "wait 300\n" + scenes + "wait 300", lineplaneOut},
        {"unsaved", "wait 300\nclick 267 375\nwait 50\nclick 372 430\nwait 50\nwait 300",
         "click 250 170\nwait 50", true}}},
      {"planecut",
       [] { return planecut::ProgramBody(); },
       {{"menu", "wait 600", planecutOut},
        {"browser",
         "wait 300\nclick 236 190\nwait 50\nclick 87 451\nwait 50\nclick 578 451\nwait 50\nclick 279 451\nwait "
         "50\nwait 300",
         "key ESC\n" + planecutOut},
        {"question", "wait 300\nclick 389 190\nwait 50\nwait 300",
         "click 335 456\nwait 50\n" + planecutOut}}},
      {"tangency", [] { return tangency::ProgramBody(); }, tangencyStops},
      {"inversion",
       [] { return inversion::ProgramBody(); },
       {{"title", "wait 900", "click 95 460\nwait 600"},
        {"board",
         "wait 600\nclick 155 460\nwait 600\nmove 380 150\nwait 300\nclick 380 150\nwait 600\nclick 215 "
         "460\nwait 600\nmove 430 330\nwait 300\nclick 430 330\nwait 600\nwait 300",
         "click 95 460\nwait 600"}}},
      {"views",
       [] { return ViewsWith(""); },
       {{"dialog", "wait 1500",
         "click 250 328 right\nwait 50\nclick 400 255\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50"}},
       true},
      {"views",
       [] { return ViewsWith("VISTAS4.SIS"); },
       {{"board", "wait 500", "click 281 458\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50"},
        {"checked", "wait 500\nclick 208 458\nwait 50\nwait 3000",
         "click 281 458\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50"}}},
      {"views",
       [] { return ViewsWith("VISTAS2.SIS"); },
       {{"results", "wait 500\nclick 208 458\nwait 50\nwait 3000\nclick 281 458\nwait 50\nwait 16000",
         "click 300 300\nwait 50\nclick 300 300\nwait 50"}}},
  };
}

class TextsFitTheirBoxes : public ::testing::TestWithParam<const char*> {};

TEST_P(TextsFitTheirBoxes, OnEveryScreenOfTheTours) {
  const std::string lang = GetParam();
  const char* shots = std::getenv("TRAZAS_FIT_SHOTS");
  trazas::test::UseLanguage(lang);
  Findings found;
  findings = &found;
  const bgi::TextObserver before = bgi::SetTextObserver(Observe);
  for (const Tour& tour : Tours()) {
    for (const Stop& stop : tour.stops) {
      std::optional<trazas::test::ViewsDirectory> views;
      if (tour.inViewsDirectory) views.emplace("trazas-views-fit-" + lang);
      // One for each language and process, as runs of other build trees go side by side.
      const std::string resultsDir =
          (fs::temp_directory_path() / ("trazas-fit-results-" + lang + "-" + std::to_string(::getpid())))
              .string();
      if (stop.unwritableResults) {
        fs::create_directories(resultsDir);
        setenv("TRAZAS_RESULTS", resultsDir.c_str(), 1);
      }
      trazas::test::Session s;
      s.Step(stop.to);
      const std::string where = std::string(tour.program) + "_" + stop.name;
      stopShown = where;
      if (shots != nullptr && *shots != '\0')
        s.Call([&] { machine::WriteScreenPng(std::string(shots) + "/" + where + "_" + lang + ".png"); });
      s.Step(stop.out);
      EXPECT_EQ(s.Run(tour.body), 0) << where << " in " << lang << ": " << s.Stderr();
      if (stop.unwritableResults) {
        unsetenv("TRAZAS_RESULTS");
        fs::remove_all(resultsDir);
      }
    }
  }
  bgi::SetTextObserver(before);
  findings = nullptr;
  trazas::test::UseLanguage("es");
  // The tours draw texts in boxes on every program.
  EXPECT_GT(found.boxed, 100) << lang;
  EXPECT_GT(found.texts, found.boxed) << lang;
  for (const std::string& fault : found.faults) ADD_FAILURE() << lang << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFitTheirBoxes, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
