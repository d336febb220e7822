// The Shift keys pinning the pointer while a figure is dragged with the
// mouse (shared by the construction programs).
#pragma once

namespace uikit {

// While the left Shift key is down the pointer is pinned to column x (it
// moves only up and down); while the right one is down, to row y. A pinned
// axis stays pinned until the mouse window is next set.
void LockAxesByShift(int x, int y);

}  // namespace uikit
