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

}  // namespace uikit
