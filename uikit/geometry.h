// The design space (world windows mapped onto the screen) and the small
// pixel-space drawing helpers that widgets and programs share.
#pragma once

#include <cmath>
#include <cstdint>

namespace uikit {

// Largest pixel column and row; each program assigns them from GetMaxX and
// GetMaxY after the graphics start.
extern std::int16_t ScreenMaxX;
extern std::int16_t ScreenMaxY;
extern double ScaleX;
extern double ScaleY;

void DefineWindow(int n, double x1, double y1, double x2, double y2);
void SelectWindow(int n);  // n outside 1..5 does nothing
int CurrentWindow();
std::int16_t WorldX(double x);
std::int16_t WorldY(double y);
void WorldLine(double x1, double y1, double x2, double y2, int color);
void WorldRect(double x1, double y1, double x2, double y2, int color);
void WorldBevelBox(int x1, int y1, int x2, int y2, bool raised);

void DrawBevelBox(int x1, int y1, int x2, int y2, bool raised);
// The eight bevel lines of a bevelled box: the top-left pair of edges in
// `topLeft`, then the bottom-right pair in `bottomRight` (left current).
void DrawBevelLines(int x1, int y1, int x2, int y2, int topLeft, int bottomRight);
void FramedRect(int x1, int y1, int x2, int y2, int color);
void CopyArea(int x1, int y1, int x2, int y2, int tx, int ty, bool opaque);
// A solid bar in `color` (the fill style is left solid in that colour).
void FillBar(int x1, int y1, int x2, int y2, int color);
// The sunken frame of check boxes, list entries and caption panels: dark
// grey top and left edges, a white rectangle one pixel in, a dark grey inner
// shadow (dark grey left current).
void DrawSunkenFrame(int x1, int y1, int x2, int y2);
// The light red tick of a check box whose top-left corner is (x1, y1), three
// pixels wide (the line width stays thick).
void DrawTick(int x1, int y1);
void DrawCheckBox(int x1, int y1, int x2, int y2, bool checked);
void ClearArea(int x1, int y1, int x2, int y2);
double DegToRad(double d);
// Traces an arc counter-clockwise from a1 to a2 degrees (0 right, 90 up),
// radius in pixels.
void SweepArc(int cx, int cy, int r, int a1, int a2, int color);
// The same with the radius in design units of the current window.
void SweepArcWorld(int cx, int cy, int r, int a1, int a2, int color);

// Rounding as the programs use it: to nearest, halves away from zero.
inline long RoundHalfAway(double v) { return std::lround(v); }

}  // namespace uikit
