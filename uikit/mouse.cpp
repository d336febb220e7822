/*
 * Wraps the mouse driver's interrupt in small calls and builds a blocking wait for a click or key
 * on them. Every request goes through one helper that loads the function number and two arguments
 * and hands back the registers. Position and buttons are read afresh from the driver each time, so
 * no state is kept here.
 */
#include "uikit/mouse.h"

#include <cstdint>

#include "bgi/crt.h"
#include "bgi/dos.h"

namespace uikit {

namespace {

constexpr int MouseInterrupt = 0x33;

bgi::Registers Call(std::uint16_t function, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  bgi::Registers r;
  r.ax = function;
  r.cx = cx;
  r.dx = dx;
  bgi::Intr(MouseInterrupt, r);
  return r;
}

}  // namespace

bool MouseReset() { return Call(0).ax != 0; }

bool MouseInit() {
  if (!MouseReset()) return false;
  // The pointer is shown only once the reset has reported a driver.
  Call(1);
  return true;
}

void MouseShow() { Call(1); }
void MouseHide() { Call(2); }

int MouseX() { return bgi::SignedWord(Call(3).cx); }
int MouseY() { return bgi::SignedWord(Call(3).dx); }
bool MouseLeft() { return (Call(3).bx & 1) != 0; }
bool MouseRight() { return (Call(3).bx & 2) != 0; }
bool MouseMiddle() { return (Call(3).bx & 4) != 0; }

void GetMouseState(int& x, int& y, bool& left, bool& right, bool& middle) {
  x = MouseX();
  y = MouseY();
  left = MouseLeft();
  right = MouseRight();
  middle = MouseMiddle();
}

void GetMouseClicks(int& x, int& y, bool& left, bool& right, bool& middle) {
  const bgi::Registers r = Call(3);
  x = bgi::SignedWord(r.cx);
  y = bgi::SignedWord(r.dx);
  // Flags are only ever set, so a press seen in an earlier poll of a loop is kept; the caller must
  // clear them first.
  if (r.bx & 1) left = true;
  if (r.bx & 2) right = true;
  if (r.bx & 4) middle = true;
}

bool MouseMoved() {
  // The driver's motion counters restart at each reading, so this tells of movement since the
  // previous call.
  const bgi::Registers r = Call(11);
  return r.cx != 0 || r.dx != 0;
}

void SetMousePos(int x, int y) { Call(4, bgi::ToWord(x), bgi::ToWord(y)); }

void SetMouseWindow(int xmin, int xmax, int ymin, int ymax) {
  Call(7, bgi::ToWord(xmin), bgi::ToWord(xmax));
  Call(8, bgi::ToWord(ymin), bgi::ToWord(ymax));
}

void LockMouseAxis(int axis, int v) {
  // Equal limits pin the pointer: axis 1 holds the column at v, axis 0 the row.
  if (axis == 1) Call(7, bgi::ToWord(v), bgi::ToWord(v));
  else if (axis == 0) Call(8, bgi::ToWord(v), bgi::ToWord(v));
}

void KeyIsNoClick(ClickResult& c) {
  if (c.key && !c.left && !c.right) c.x = c.y = kNowhere;
}

ClickResult WaitClick(int settleMs, bool keysToo, bool waitRelease) {
  ClickResult c;
  // Keys typed ahead are dropped so that they cannot end the wait.
  bgi::FlushKeys();
  MouseShow();
  bgi::Delay(settleMs);
  do {
    GetMouseState(c.x, c.y, c.left, c.right, c.middle);
    if (keysToo && bgi::KeyPressed()) c.key = true;
  } while (!c.left && !c.right && !c.key);
  // On release x and y hold the release point, while c.left stays true because the loop polls into
  // its own flag.
  if (waitRelease && c.left) {
    // The middle button is the one of the last poll: a middle press while
    // the left button is held counts.
    bool left = true, right = false;
    while (left) GetMouseState(c.x, c.y, left, right, c.middle);
  }
  MouseHide();
  KeyIsNoClick(c);
  return c;
}

}  // namespace uikit
