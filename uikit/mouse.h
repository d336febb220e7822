// Mouse input: thin calls of the mouse driver (interrupt 33h), in screen pixels.
#pragma once

namespace uikit {

bool MouseReset();
bool MouseInit();
void MouseShow();
void MouseHide();
int MouseX();
int MouseY();
bool MouseLeft();
bool MouseRight();
bool MouseMiddle();
void GetMouseState(int& x, int& y, bool& left, bool& right, bool& middle);
// Latches: a flag becomes true when its button is down and is otherwise left alone.
void GetMouseClicks(int& x, int& y, bool& left, bool& right, bool& middle);
bool MouseMoved();
void SetMousePos(int x, int y);
void SetMouseWindow(int xmin, int xmax, int ymin, int ymax);
void LockMouseAxis(int axis, int v);

// The click wait that screens share: drops the keys struck while the
// program was busy, shows the pointer, waits `settleMs`, polls GetMouseState
// until the left or the right button is down (or, with `keysToo`, a key is
// waiting; the key is left unread for the caller), then with `waitRelease`
// keeps polling while the left button stays down, and hides the pointer. The
// left and right flags are those that ended the wait; the middle flag, x and
// y are those of the last poll (after the release). A key is never a click
// where the pointer rests: when a key ended the wait, x and y are kNowhere,
// which no control contains.
constexpr int kNowhere = -1000;
struct ClickResult {
  int x = 0, y = 0;
  bool left = false, right = false, middle = false;
  bool key = false;  // a key ended the wait
};
// Makes `c` a key's result when a key and no button ended the wait: the
// position is kNowhere, so hit tests of the controls find none.
void KeyIsNoClick(ClickResult& c);
ClickResult WaitClick(int settleMs, bool keysToo = false, bool waitRelease = true);

}  // namespace uikit
