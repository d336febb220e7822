// Software interrupts: the mouse driver (33h), the video BIOS palette call
// (10h, AX=1002h) and the keyboard BIOS shift flags (16h, AH=02h).

#include "bgi/dos.h"

#include <algorithm>
#include <cstring>

#include "machine/machine.h"
#include "machine/machine_state.h"

namespace bgi {

namespace {

void MouseDriverCall(Registers& r) {
  machine::detail::MachineState& m = machine::detail::Machine();
  machine::detail::MouseDriver& d = m.mouse;
  if (!d.installed) {
    if (r.ax == 0) r.ax = 0;  // nobody answers the reset
    return;
  }
  switch (r.ax) {
    case 0:  // reset: pointer hidden in the middle of the screen, no confinement
      d.showCount = -1;
      d.xmin = 0, d.xmax = 639, d.ymin = 0, d.ymax = 479;
      // Moved as by AX=4, so a window brings the desktop pointer along and
      // the arrow shown next is where the hand is.
      machine::detail::SetDriverPosition(320, 240);
      d.motionX = d.motionY = 0;
      r.ax = 0xFFFF;
      r.bx = 3;
      break;
    case 1:
      if (d.showCount < 0) ++d.showCount;
      break;
    case 2: --d.showCount; break;
    case 3:
      machine::detail::CurrentBackend().Poll();
      r.bx = ToWord(d.buttons);
      r.cx = ToWord(d.x);
      r.dx = ToWord(d.y);
      for (int i = 0; i < 3; ++i) {
        const int bit = 1 << i;
        if ((d.buttons & bit) && !(d.readDown & bit))
          d.firstReadDownMs[i] = machine::detail::CurrentBackend().NowMs();
      }
      d.readDown |= d.buttons;
      d.readUpAfterRelease |= ~d.buttons & 7;
      break;
    case 4: machine::detail::SetDriverPosition(SignedWord(r.cx), SignedWord(r.dx)); break;
    case 7:
    case 8: {
      int lo = SignedWord(r.cx), hi = SignedWord(r.dx);
      if (lo > hi) std::swap(lo, hi);
      if (r.ax == 7) {
        d.xmin = lo, d.xmax = hi;
        d.x = std::clamp(std::clamp(d.x, lo, hi), 0, 639);
      } else {
        d.ymin = lo, d.ymax = hi;
        d.y = std::clamp(std::clamp(d.y, lo, hi), 0, 479);
      }
      break;
    }
    case 11:
      machine::detail::CurrentBackend().Poll();
      r.cx = ToWord(d.motionX);
      r.dx = ToWord(d.motionY);
      d.motionX = d.motionY = 0;
      break;
    default: break;
  }
}

void VideoBiosCall(Registers& r) {
  if (r.ax != 0x1002 || !r.esdx) return;
  std::uint8_t bytes[17];
  std::memcpy(bytes, r.esdx, sizeof bytes);
  machine::VideoDevice& v = machine::Video();
  for (int i = 0; i < 16; ++i) v.attribute[i] = bytes[i] & 0x3F;
  v.border = bytes[16] & 0x3F;
  v.Touch();
}

void KeyboardBiosCall(Registers& r) {
  if (r.ah() == 0x02) r.set_al(machine::detail::Machine().shiftFlags);
}

}  // namespace

void Intr(int interrupt, Registers& regs) {
  switch (interrupt) {
    case 0x33: MouseDriverCall(regs); break;
    case 0x10: VideoBiosCall(regs); break;
    case 0x16: KeyboardBiosCall(regs); break;
    default: break;
  }
}

}  // namespace bgi
