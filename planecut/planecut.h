// planecut: the line in which two planes meet, in the dihedral system.
//
// Eight plane kinds, a ready-made figure for every pair of kinds (DrawCase),
// a case browser to pick a pair, and a test on the kind of the intersection
// line of random pairs.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace planecut {

// ---- plane kinds and cases ------------------------------------------------------

enum PlaneKind : int {
  Oblique = 1,
  ParallelToGroundLine = 2,
  VerticalProjecting = 3,
  HorizontalProjecting = 4,
  Horizontal = 5,
  Frontal = 6,
  Profile = 7,
  ContainingGroundLine = 8,
};

// A case code is 10*a + b for plane kinds a and b (both 1..8).
bool IsValidCase(int code);
// The code of the figure that draws `code`: ab and ba share one figure,
// listed under the smaller first digit. 0 for an invalid code.
int FigureCode(int code);

// Sets the four palette entries the figures use, then draws the figure of
// `code` over whatever the screen shows. An invalid code draws nothing.
void DrawCase(int code);

// ---- the test --------------------------------------------------------------------

extern const std::array<const char*, 9> KindNames;    // 1..8 by PlaneKind
extern const std::array<const char*, 11> AnswerList;  // 1..10
// The number of the answer each case code's figure names (0 for codes with
// a digit 0 or 9).
int AnswerTable(int code);
// Every answer that is true of the pair's intersection line: the table's,
// and where the line has two true names (a line that cuts the ground line
// is also oblique or a profile line), the other one. Bits 1..10; none for an
// invalid code.
std::bitset<11> RightAnswers(int code);
bool IsRightAnswer(int code, int answer);
// The kind of line (1..10 of AnswerList) that figure `code` shows.
int FigureResult(int code);

constexpr int NoAnswer = 111;

// Runs the test until TERMINAR or CANCELAR; a test with an answer reports
// its result (right and wrong answers, their mark out of ten; the test has
// no pass rule).
void RunTest();
// The test on pairs of planes made up as they are asked ("Ejercicios
// nuevos"): each pair passes the checks every fixed figure passes, and the
// run's seed (--seed, TRAZAS_SEED) deals the same pairs on every run. It
// reports its result as the activity NewExercisesActivity.
void RunNewExercises();
extern const char* const TestActivity;
extern const char* const NewExercisesActivity;
// Reports the test just ended (nothing when no answer was scored), and
// says at the foot of the screen when the result could not be kept.
void ReportTest(std::int64_t seconds, const char* activity = TestActivity);
// The case of the question the test asked last (0 before the first).
int AskedCase();
int AskIntersection(std::string_view first, std::string_view second, int right, int wrong);

// ---- the shell -------------------------------------------------------------------

// The program's title, as the menu, the test window and the closing screen
// show it (UTF-8).
extern const char* const ProgramTitle;

// Where the first screen writes its contact line in the 8x8 font (pixels),
// with the greeting of a student the learning platform named one line under
// it: above the test's question window, which starts at y = 22 and covers x
// from 88 to 536, so that the question does not hide them.
inline constexpr int ContactX = 440, ContactY = 2, GreetingY = ContactY + 10;

extern int TextDivX;
extern int TextDivY;
extern std::int16_t RightCount;
extern std::int16_t WrongCount;
extern std::array<std::uint8_t, 16> PictureHeader;

// The background picture's file name (a variable so that tests can take it
// away).
extern std::string BackgroundPicture;

// Shows the background picture, loaded into the screen store. When the file
// is missing, short or damaged, draws the background itself (the same
// drawing the file holds) and keeps it in the store instead, with its
// palette in PictureHeader, after one line on standard error (once a run)
// that names the file and what was wrong.
void ShowBackground();

void ShadowText(int x, int y, int mx, int my, int shadowColor, int textColor, std::string_view s);
void ApplyPicturePalette();

// Start-up steps 2..7: graphics, design space, mouse and palette. False when
// the graphics cannot start.
bool StartGraphics();
void BrowseCases();
void MainMenu();
void ClosingScreen();

// The whole program: start-up, menu loop, closing screen; the exit code.
int ProgramBody();

}  // namespace planecut
