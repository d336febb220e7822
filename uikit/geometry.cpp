#include "uikit/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "bgi/graph.h"

namespace uikit {

std::int16_t ScreenMaxX = 639;
std::int16_t ScreenMaxY = 479;
double ScaleX = 1.0;
double ScaleY = 1.0;

namespace {

struct WorldWindow {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

WorldWindow windows[6];  // entries 1..5 in use
int current = 1;

// Rounds half away from zero to a 32-bit integer, then keeps the low 16 bits
// of its absolute value. Values beyond the 32-bit range (or not numbers at
// all, after a window of zero width) saturate rather than overflow.
std::int16_t AbsLow16(double v) {
  std::int64_t r;
  if (std::isnan(v)) {
    r = 0;
  } else {
    const double rounded = std::round(v);  // halves away from zero
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    r = rounded <= lo   ? static_cast<std::int64_t>(lo)
        : rounded >= hi ? static_cast<std::int64_t>(hi)
                        : static_cast<std::int64_t>(rounded);
  }
  if (r < 0) r = -r;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(r & 0xFFFF));
}

int Round(double v) { return static_cast<int>(RoundHalfAway(v)); }

}  // namespace

void DrawBevelLines(int x1, int y1, int x2, int y2, int topLeft, int bottomRight) {
  bgi::SetColor(topLeft);
  bgi::Line(x1, y1, x2, y1);
  bgi::Line(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  bgi::Line(x1, y1, x1, y2);
  bgi::Line(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
  bgi::SetColor(bottomRight);
  bgi::Line(x2, y1, x2, y2);
  bgi::Line(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  bgi::Line(x1, y2, x2, y2);
  bgi::Line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
}

namespace {

void SweepPoints(int cx, int cy, int rx, int ry, int a1, int a2, int color) {
  bgi::SetWriteMode(bgi::XORPut);
  bgi::SetColor(color);
  for (int a = a1; a <= a2; ++a) {
    const double t = DegToRad(a + 90);
    const int px = cx + Round(rx * std::sin(t));
    const int py = cy + Round(ry * std::cos(t));
    bgi::PutPixel(px, py, color);
    // Drawn twice in XOR: the radius flashes and leaves no trace.
    bgi::Line(px, py, cx, cy);
    bgi::Line(px, py, cx, cy);
  }
  SetWriteMode(bgi::CopyPut);
}

}  // namespace

void DefineWindow(int n, double x1, double y1, double x2, double y2) {
  if (n < 1 || n > 5) return;  // the table has five entries
  windows[n] = {x1, y1, x2, y2};
}

void SelectWindow(int n) {
  if (n < 1 || n > 5) return;
  current = n;
  const WorldWindow& w = windows[n];
  ScaleX = (ScreenMaxX + 1) / std::fabs(w.x2 - w.x1 + 1);
  ScaleY = (ScreenMaxY + 1) / std::fabs(w.y2 - w.y1 + 1);
}

int CurrentWindow() { return current; }

std::int16_t WorldX(double x) { return AbsLow16((x - windows[current].x1) * ScaleX); }

std::int16_t WorldY(double y) { return AbsLow16((windows[current].y2 - y) * ScaleY); }

void WorldLine(double x1, double y1, double x2, double y2, int color) {
  bgi::SetColor(color);
  bgi::Line(WorldX(x1), WorldY(y1), WorldX(x2), WorldY(y2));
}

void WorldRect(double x1, double y1, double x2, double y2, int color) {
  bgi::SetColor(color);
  bgi::Rectangle(WorldX(x1), WorldY(y1), WorldX(x2), WorldY(y2));
}

void WorldBevelBox(int x1, int y1, int x2, int y2, bool raised) {
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
  bgi::SetColor(bgi::White);
  bgi::Bar(WorldX(x1 + 1), WorldY(y1 + 1), WorldX(x2 - 1), WorldY(y2 - 1));
  DrawBevelLines(WorldX(x1), WorldY(y1), WorldX(x2), WorldY(y2), raised ? bgi::White : bgi::DarkGray,
                 raised ? bgi::DarkGray : bgi::White);
  SetFillStyle(bgi::SolidFill, bgi::Cyan);
}

void DrawBevelBox(int x1, int y1, int x2, int y2, bool raised) {
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
  bgi::SetColor(bgi::White);
  bgi::Bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  DrawBevelLines(x1, y1, x2, y2, raised ? bgi::White : bgi::DarkGray, raised ? bgi::DarkGray : bgi::White);
  SetFillStyle(bgi::SolidFill, bgi::Cyan);
}

void FramedRect(int x1, int y1, int x2, int y2, int color) {
  bgi::SetColor(color);
  bgi::Rectangle(x1, y1, x2, y2);
}

void CopyArea(int x1, int y1, int x2, int y2, int tx, int ty, bool opaque) {
  std::vector<std::uint8_t> block(bgi::ImageSize(x1, y1, x2, y2));
  bgi::GetImage(x1, y1, x2, y2, block);
  bgi::PutImage(tx, ty, block, opaque ? bgi::NormalPut : bgi::OrPut);
}

void FillBar(int x1, int y1, int x2, int y2, int color) {
  bgi::SetFillStyle(bgi::SolidFill, color);
  bgi::Bar(x1, y1, x2, y2);
}

void DrawSunkenFrame(int x1, int y1, int x2, int y2) {
  bgi::SetColor(bgi::DarkGray);
  bgi::Line(x1, y1, x2, y1);
  bgi::Line(x1, y1, x1, y2);
  SetColor(bgi::White);
  bgi::Rectangle(x1 + 1, y1 + 1, x2, y2);
  bgi::SetColor(bgi::DarkGray);
  bgi::Line(x1 + 2, y2 - 1, x2 - 1, y2 - 1);
  bgi::Line(x2 - 1, y1 + 2, x2 - 1, y2 - 1);
}

void DrawTick(int x1, int y1) {
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
  bgi::SetColor(bgi::LightRed);
  bgi::MoveTo(x1 + 8, y1 + 8);
  bgi::LineRel(5, 12);
  bgi::LineRel(12, -12);
}

void DrawCheckBox(int x1, int y1, int x2, int y2, bool checked) {
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
  bgi::Bar(x1 - 1, y1 - 1, x2, y2);
  DrawSunkenFrame(x1, y1, x2, y2);
  if (checked) DrawTick(x1, y1);  // the line width stays thick afterwards
}

void ClearArea(int x1, int y1, int x2, int y2) {
  // Only the part on the screen is cleared. A viewport reaching off the
  // screen would be refused, and clearing the viewport still in force would
  // then wipe the whole screen (a line editor whose field runs past the
  // right edge, or whose cursor stands beyond its end, asks for such areas).
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, bgi::GetMaxX());
  y2 = std::min(y2, bgi::GetMaxY());
  if (x1 > x2 || y1 > y2) return;
  bgi::ViewPortType saved;
  bgi::GetViewSettings(saved);
  bgi::SetViewPort(x1, y1, x2, y2, true);
  bgi::ClearViewPort();
  bgi::SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
}

double DegToRad(double d) { return d * std::numbers::pi / 180.0; }

void SweepArc(int cx, int cy, int r, int a1, int a2, int color) { SweepPoints(cx, cy, r, r, a1, a2, color); }

void SweepArcWorld(int cx, int cy, int r, int a1, int a2, int color) {
  SweepPoints(cx, cy, WorldX(r), WorldY(r), a1, a2, color);
}

}  // namespace uikit
