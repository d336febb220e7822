// trazas: the launcher of the suite. One screen in the programs' own style
// with the six programs as large buttons, each with its emblem and its
// Spanish name; a click or the keys 1 to 6 start one, and the launcher comes
// back when it ends. Programs this build does not have are shown disabled.
#pragma once

#include <array>
#include <cstddef>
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
