/*
 * Tests the two Shift keys separately, so holding both pins both axes.
 */
#include "uikit/shiftlock.h"

#include "uikit/keys.h"
#include "uikit/mouse.h"

namespace uikit {

void LockAxesByShift(int x, int y) {
  if (ShiftState(6)) LockMouseAxis(1, x);
  if (ShiftState(7)) LockMouseAxis(0, y);
}

}  // namespace uikit
