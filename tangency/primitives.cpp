// The drawing operations and the pickers every construction uses. Pickers
// show their feedback in XOR write mode, so that erasing it leaves the
// screen exactly as it was, and return when the left button is pressed.
#include <cmath>
#include <cstdint>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "tangency/solve.h"
#include "tangency/tangency.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/polycircle.h"
#include "uikit/shiftlock.h"

namespace tangency {

bool LeftFlag = false, RightFlag = false, MiddleFlag = false;
int MouseAtX = 0, MouseAtY = 0;

namespace {

void ClearFlags() { LeftFlag = RightFlag = MiddleFlag = false; }

// One poll of the driver into the shared flags and position.
void PollClicks() { uikit::GetMouseClicks(MouseAtX, MouseAtY, LeftFlag, RightFlag, MiddleFlag); }

// A poll that latches the buttons but keeps the position where it was.
void PollButtons() {
  int x = 0, y = 0;
  uikit::GetMouseClicks(x, y, LeftFlag, RightFlag, MiddleFlag);
}

// A picker's look at the keyboard: Esc leaves the construction, Enter
// accepts (true), any other key is dropped.
bool AcceptKey() {
  if (!bgi::KeyPressed()) return false;
  const std::string key = uikit::ReadKeyName();
  if (key == "ESC") {
    bgi::SetWriteMode(bgi::CopyPut);
    throw ConstructionLeft{};
  }
  return key == "ENT";
}

// Moves a cross of `color` with the pointer (XOR) until the left button or
// Enter; the last cross stays. (x, y) is where the cross is now.
void FollowWithCross(int& x, int& y, int color) {
  bgi::FlushKeys();  // keys struck while the construction drew
  do {
    PollButtons();
    if (AcceptKey()) LeftFlag = true;
    if (uikit::MouseMoved() || LeftFlag) {
      DrawCross(x, y, color);
      PollClicks();
      x = MouseAtX;
      y = MouseAtY;
      DrawCross(x, y, color);
    }
  } while (!LeftFlag);
}

// The circle flashed for 20 ms (drawn twice in XOR).
void FlashCircle(int x, int y, int r) {
  uikit::PolyCircle(x, y, r);
  bgi::Delay(20);
  uikit::PolyCircle(x, y, r);
}

}  // namespace

// ---- drawing ----------------------------------------------------------------------------

void ColorLine(int x1, int y1, int x2, int y2, int color) {
  const int previous = bgi::GetColor();
  bgi::SetColor(color);
  bgi::Line(x1, y1, x2, y2);
  bgi::SetColor(previous);
}

void ColorCircle(int x, int y, int r, int color) {
  const int previous = bgi::GetColor();
  bgi::SetColor(color);
  bgi::Circle(x, y, r);
  bgi::SetColor(previous);
}

void DrawCross(int x, int y, int color) {
  ColorLine(x - 5, y, x + 5, y, color);
  ColorLine(x, y + 5, x, y - 5, color);
}

void DrawBisector(int x1, int y1, int x2, int y2) {
  DrawBisector(static_cast<double>(x1), static_cast<double>(y1), x2, y2);
}

void DrawBisector(double x1, double y1, int x2, int y2) {
  const BisectorLine b = PerpendicularBisector(x1, y1, x2, y2);
  bgi::SetColor(12);
  bgi::Line(RoundPx(x1), RoundPx(y1), x2, y2);
  bgi::SetColor(1);
  bgi::Circle(RoundPx(b.mx), RoundPx(b.my), 2);
  bgi::SetColor(15);
  for (const auto& [x, y] : BisectorPixels(b)) bgi::PutPixel(x, y, 15);
}

int PixelDistance(int x1, int y1, int x2, int y2) {
  const std::int64_t dx = std::abs(static_cast<std::int64_t>(x1) - x2);
  const std::int64_t dy = std::abs(static_cast<std::int64_t>(y1) - y2);
  return RoundPx(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// ---- pickers ------------------------------------------------------------------------------

void PickPoint(int& x, int& y) {
  bgi::SetColor(15);
  bgi::SetWriteMode(bgi::XORPut);
  LeftFlag = false;
  uikit::MouseHide();
  uikit::SetMousePos(x, y);
  DrawCross(x, y, 1);
  bgi::Delay(500);
  FollowWithCross(x, y, 1);
  uikit::MouseShow();
  bgi::SetColor(ConstructionState.DrawColor);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::Delay(600);
}

void RubberLine(int x0, int y0, int& x, int& y) {
  bgi::FlushKeys();
  bgi::SetWriteMode(bgi::XORPut);
  uikit::SetMousePos(x, y);
  // The first line is drawn before the loop, so that the loop's first erasure
  // takes away a line that is there.
  bgi::Line(x0, y0, x, y);
  int ox = x, oy = y;
  do {
    bgi::Delay(100);
    uikit::MouseShow();
    LeftFlag = RightFlag = false;
    bgi::Delay(100);
    uikit::GetMouseClicks(x, y, LeftFlag, RightFlag, MiddleFlag);
    if (AcceptKey()) LeftFlag = true;
    uikit::MouseHide();
    bgi::Line(x0, y0, ox, oy);
    bgi::Line(x0, y0, x, y);
    uikit::MouseShow();
    ox = x;
    oy = y;
    uikit::LockAxesByShift(x, y);
  } while (!LeftFlag && !RightFlag);
  uikit::MouseHide();
  bgi::Line(x0, y0, x, y);
  bgi::Line(x0, y0, x, y);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::Delay(800);
}

int DragCircle(int& x, int& y, int color) {
  bgi::SetWriteMode(bgi::XORPut);
  bgi::SetColor(color);
  bgi::Delay(200);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  int r = 30;
  LeftFlag = false;
  bgi::Delay(500);
  bgi::FlushKeys();
  while (!LeftFlag) {
    FlashCircle(x, y, r);
    uikit::LockAxesByShift(x, y);
    ClearFlags();
    uikit::GetMouseClicks(x, y, LeftFlag, RightFlag, MiddleFlag);
    if (AcceptKey()) LeftFlag = true;
    if (RightFlag) {
      // The radius follows the pointer while the right button is held.
      bgi::WriteChar(7);
      bool held = true;
      do {
        int px = 0, py = 0;
        bool left = false, middle = false;
        uikit::GetMouseState(px, py, left, held, middle);
        const double dx = px - x, dy = py - y;
        r = static_cast<int>(std::trunc(std::sqrt(dx * dx + dy * dy)));
        FlashCircle(x, y, r);
      } while (held);
      uikit::SetMousePos(x, y);
    }
  }
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::Delay(500);
  return r;
}

void PickCircle(int& x, int& y, int& r, std::string_view prompt) {
  ShowStatus(machine::Translate(std::string(prompt)));
  r = DragCircle(x, y, ConstructionState.DrawColor);
  DrawCross(x, y, ConstructionState.DrawColor);
  if (r > 200) r = 180;
  bgi::Delay(800);
}

void PlaceLine(int& x1, int& y1, int& x2, int& y2, bool horizontal, std::string_view prompt) {
  ShowStatus(machine::Translate(std::string(prompt)));
  bgi::SetWriteMode(bgi::XORPut);
  LeftFlag = false;
  bgi::Delay(500);
  bgi::FlushKeys();
  do {
    ColorLine(x1, y1, x2, y2, 15);
    bgi::Delay(100);
    do {
      PollButtons();
      if (AcceptKey()) LeftFlag = true;
    } while (!uikit::MouseMoved() && !LeftFlag);
    PollClicks();
    ColorLine(x1, y1, x2, y2, 15);
    if (horizontal) {
      y1 = MouseAtY;
      y2 = MouseAtY;
    } else {
      x1 = MouseAtX;
      x2 = MouseAtX;
    }
  } while (!LeftFlag);
  ColorLine(x1, y1, x2, y2, 15);
  bgi::SetColor(ConstructionState.DrawColor);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::Delay(800);
}

void PickOnLine(int& x, int& y) {
  ShowStatus(_("SITÚA EL PUNTO DE TANGENCIA EN LA RECTA"));
  bgi::SetColor(15);
  bgi::SetWriteMode(bgi::XORPut);
  LeftFlag = false;
  uikit::LockMouseAxis(0, y);
  uikit::SetMousePos(x, y);
  DrawCross(x, y, 15);
  FollowWithCross(x, y, 15);
  bgi::SetColor(ConstructionState.DrawColor);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::Delay(800);
}

void PickRadius(int& r) {
  ShowStatus(_("MARCA EL RADIO DE LA SOLUCIÓN DESDE LA ESQUINA"));
  DrawCross(10, 10, 1);
  int px = 10, py = 10;
  RubberLine(10, 10, px, py);
  r = RoundPx(uikit::Hypot(10 - px, 10 - py));
}

}  // namespace tangency
