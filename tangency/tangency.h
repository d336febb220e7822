// tangency: eleven animated constructions of tangent circles and lines, the
// involute of a circle and the three conics, chosen from a menu.
//
// The student places the given points, circles and lines with the mouse (the
// pickers below) and the construction is drawn one element at a time. All
// drawing is in pixels of the 640x480 screen; the menu screen is laid out in
// world window 1.
#pragma once

#include "machine/i18n.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tangency {

// ---- the shell ---------------------------------------------------------------------

// What the constructions read and overwrite; reset on every menu pass.
struct ConstructionStateType {
  int LineX1 = 10;
  int LineX2 = 629;
  int LineY = 100;
  int CircleX = 160, CircleY = 100;
  int GivenRadius = 10;
  int SolutionRadius = 10;
  int DrawColor = 15;
  int PickX = 160, PickY = 100;
};
extern ConstructionStateType ConstructionState;

extern bool MouseFound;

// The mouse button flags and the pointer position that every wait polls
// (GetMouseClicks only ever sets a flag, so each wait clears them first).
extern bool LeftFlag, RightFlag, MiddleFlag;
extern int MouseAtX, MouseAtY;

// The board the constructions draw on: rows 0 to BoardBottom, above the
// status line (rows 450-470), which they never draw over.
constexpr int BoardBottom = 449;
// Characters of the default font the status line holds.
constexpr std::size_t StatusChars = 77;

// The status line: every prompt goes through here (UTF-8; converted for the
// screen).
void ShowStatus(std::string_view text);
// A construction's outcome ("no hay soluciones") or its explanation: shown
// now and kept on the status line, before the return sign, while the program
// waits for the click back to the menu.
void ShowOutcome(std::string_view text);
// The status line while the program waits for the click back: `outcome`
// and the return sign, when there is room for it.
std::string ReturnLine(const std::string& outcome);
// What the status line shows now.
const std::string& StatusCaption();

// Lets the user choose one of `count` rows stacked down from row y, each
// `width` pixels wide from column x, the row height being that of the text
// settings in force (TextHeight("M") + 2): 1..count, or 0 for Esc or the
// right button.
int MenuSelect(int x, int y, int count, int width);

// The menu screen (the border, the panel, the titles and the entries).
void DrawMenuScreen();
// Runs menu entry `choice` (1..11) on the cleared screen.
void RunEntry(int choice);

// The whole program: start-up, the menu loop, the end; the exit code.
int ProgramBody();

// ---- drawing operations -----------------------------------------------------------------

void ColorLine(int x1, int y1, int x2, int y2, int color);
void ColorCircle(int x, int y, int r, int color);
void DrawCross(int x, int y, int color);
// The segment in light red, its midpoint as a small blue circle and its
// perpendicular bisector as white pixels, one a column. Leaves colour 15.
void DrawBisector(int x1, int y1, int x2, int y2);
// The same for a first end known exactly: the segment is drawn to its nearest
// pixel, the bisector from the exact point.
void DrawBisector(double x1, double y1, int x2, int y2);
int PixelDistance(int x1, int y1, int x2, int y2);

// ---- pickers (each returns when the left button is pressed) ---------------------------

// Thrown by a picker when the student presses Esc: the construction is left
// where it stands and the program goes back to the menu. Every picker first
// drops the keys struck while the construction was drawing; Enter accepts
// what is placed, as the left button does; any other key is dropped.
struct ConstructionLeft {};

void PickPoint(int& x, int& y);
void RubberLine(int x0, int y0, int& x, int& y);
int DragCircle(int& x, int& y, int color);
// The prompts of the circle and the line pickers, unless a construction
// names what it asks for; marked texts, shown translated.
inline constexpr std::string_view CirclePrompt =
    N_("SITÚA EL CENTRO; EL BOTÓN DERECHO PULSADO DA EL RADIO; CLIC: ACEPTAR");
inline constexpr std::string_view LinePrompt = N_("SITÚA LA RECTA CON EL CURSOR");
void PickCircle(int& x, int& y, int& r, std::string_view prompt = CirclePrompt);
// A horizontal line (pass the row as both y1 and y2) moved up and down, or a
// vertical one (the column as both x1 and x2) moved left and right.
void PlaceLine(int& x1, int& y1, int& x2, int& y2, bool horizontal, std::string_view prompt = LinePrompt);
void PickOnLine(int& x, int& y);
void PickRadius(int& r);

// ---- the constructions --------------------------------------------------------------------

void CircleThroughPoint();                    // 1
void CircleTangentAtPoint();                  // 2
void CircleTangentToCircleAndLine();          // 3
void TangentsFromPoint();                     // 4
void CircleInvolute();                        // 5
void EllipseConstruction(bool byTangents);    // 6, 9
void HyperbolaConstruction(bool byTangents);  // 7, 10
void ParabolaConstruction(bool byTangents);   // 8, 11

}  // namespace tangency
