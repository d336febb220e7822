// trazas: the launcher of the suite. One screen in the programs' own style
// with the six programs as large buttons, each with its emblem and its
// Spanish name; a click or the keys 1 to 6 start one, and the launcher comes
// back when it ends. Programs this build does not have are shown disabled.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "machine/program_info.h"

namespace launcher {

// ---- emblems ----------------------------------------------------------------------

// Draws the emblem of program `index` (0..5, the launcher's order; 6 is the
// launcher's own) in the square of side `size` pixels with its top-left
// corner at (x, y), in its colours or, when `enabled` is false, in greys.
void DrawEmblem(int index, int x, int y, int size, bool enabled);
constexpr int LauncherEmblem = 6;

// ---- the screen ---------------------------------------------------------------------

// Which programs the launcher offers: those this build has (a variable so
// that tests can take one away).
extern std::array<bool, 6> Available;

// The button of program `index` (0..5): its rectangle on screen.
struct Rect {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};
Rect ProgramButton(int index);
Rect ExitButton();
// "Guía": then a program's number or a click on it opens its guide in the
// desktop's browser ("Guía" again: the launcher's own).
Rect GuideButton();

void DrawScreen();
// The size a caption of the text buttons is drawn at: `mult`/`div` of the
// triplex font, set `dy` pixels below the button's top.
struct CaptionSize {
  int mult, div, dy;
};
// The room a caption leaves free in its button, both sides together.
constexpr int kCaptionMargin = 12;
// The largest of the captions' sizes at which `utf8` is at most `width`
// pixels wide (the smallest when it fits at none).
CaptionSize FitCaption(const std::string& utf8, int width);
// The message line under the buttons (empty: cleared).
void ShowMessage(const std::string& utf8);

// ---- the results ---------------------------------------------------------------------

// The "Resultados" button, right of "Salir"; the key R opens it too.
Rect ResultsButton();
// How many results the screen lists.
constexpr std::size_t MaxResultRows = 22;
// The table's heading and its lines (in the screen's encoding), newest
// first, at most `rows`, from the records of the results file.
std::string ResultsHeading();
std::vector<std::string> ResultsTable(const std::vector<std::vector<std::string>>& records, std::size_t rows);
// The results screen: the last results of the results file, newest first,
// until a click or a key.
void ShowResults();

// ---- the language -------------------------------------------------------------------

// A language the suite speaks: its catalogue's code ("ca"; "es" for the
// texts as written) and its name in itself ("Català").
struct Language {
  const char* code;
  const char* name;
};
// The five, in the order the chooser lists them (Spanish first).
std::span<const Language> Languages();
// The one the texts are shown in now (an index into Languages()).
int CurrentLanguageIndex();
// The language the student chose (saved, or picked in this run): the
// programs are started in it. Empty when none was: the environment decides.
const std::string& ChosenLanguage();
// Reads the saved choice and, when it names one of the languages, makes it
// the language of the launcher and of the programs it starts.
void LoadChosenLanguage();
// Makes `code` the language at once and saves it; a failed write is said on
// standard error and the choice holds for this run.
void ChooseLanguage(const std::string& code);

// The language button, right of "Resultados" (the key I opens it too): a
// list of the five languages, each by its name in itself.
Rect LanguageButton();
// The chooser's entry for language `index`.
Rect LanguageEntry(int index);
// The left part of the button and of the entries that holds the globe or
// the entry's number; the name is centred in the rest.
constexpr int kGlobeRoom = 24;
// The size every language's name is drawn at, in the button and the list:
// the largest at which all five fit.
CaptionSize LanguageNameSize();

// ---- the settings file ---------------------------------------------------------------

// The key of the chosen language in the settings file.
inline constexpr char kLanguageKey[] = "language";
// Where the settings are kept: $XDG_CONFIG_HOME/trazas/trazas.conf, else
// ~/.config/trazas/trazas.conf; headless only under an XDG_CONFIG_HOME given
// (empty: nowhere).
std::string SettingsFilePath();
// The choice SettingsFilePath makes from XDG_CONFIG_HOME, the home directory
// and whether the run is headless.
std::string ChooseSettingsFile(const std::string& xdgConfigHome, const std::string& home, bool headless);
// The value of `key` in the file at `path` (the last one, blanks trimmed);
// empty when the file, or the key, is not there or cannot be read.
std::string ReadSetting(const std::string& path, const std::string& key);
// Sets `key` to `value` in the file at `path`, keeping its other lines,
// making its directory if need be; false, with the reason in `why`, when it
// could not be written (the old file then stays whole).
bool WriteSetting(const std::string& path, const std::string& key, const std::string& value,
                  std::string& why);

// ---- starting a program -------------------------------------------------------------

// Where the executable of `p` is: beside the launcher as installed
// (trazas-NAME), else in the build tree (../NAME/NAME); empty when neither.
std::string ProgramPath(const machine::ProgramInfo& p);

// Starts program `index` and waits for it; false (with the message shown)
// when it could not be started.
bool StartProgram(int index);

// Opens the guide of program `index` (-1: the launcher's) in the browser,
// saying so on the message line; false (with the message shown, and the
// reason on standard error) when it could not. Headless it finds the page
// and says so, but starts no browser.
bool OpenGuide(int index);
// The page the last OpenGuide opened (headless: found); empty after a failure.
const std::string& LastGuide();

// The whole launcher: its screen until Esc or "Salir"; the exit code.
int ProgramBody();

}  // namespace launcher
