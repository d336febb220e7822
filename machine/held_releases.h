// Internal: a quick click of a real mouse may come and go between two polls
// of a program that samples slowly (every 500 ms, say, and later than that
// on a slow or busy machine). The backends hold a release back until the
// program has seen the press (and kept it a little), or until a while after
// the release: twice the slow programs' 500 ms, so that one late poll still
// sees the click.
#pragma once

#include <cstdint>

#include "machine/machine_state.h"

namespace machine::detail {

class HeldReleases {
 public:
  static constexpr std::int64_t kHoldAfterReadMs = 10;  // a press the program saw stays this long at least
  static constexpr std::int64_t kReleaseWaitMs = 1000;  // ... or until this long after the release

  void Press(int bit) {
    pending_ &= ~bit;
    SetButton(bit, true);
  }
  void Release(int bit, std::int64_t nowMs) {
    pending_ |= bit;
    releasedMs_[Index(bit)] = nowMs;
  }
  // Lets go of every held button the program has seen down, or held long enough.
  void Apply(std::int64_t nowMs) {
    if (!pending_) return;
    const MouseDriver& d = Machine().mouse;
    for (int i = 0; i < 3; ++i) {
      const int bit = 1 << i;
      if (!(pending_ & bit)) continue;
      const bool seen = (d.readDown & bit) && nowMs - d.firstReadDownMs[i] >= kHoldAfterReadMs;
      if (seen || nowMs - releasedMs_[i] >= kReleaseWaitMs) {
        pending_ &= ~bit;
        SetButton(bit, false);
      }
    }
  }
  bool Any() const { return pending_ != 0; }

 private:
  static int Index(int bit) { return bit == 1 ? 0 : bit == 2 ? 1 : 2; }
  int pending_ = 0;
  std::int64_t releasedMs_[3] = {0, 0, 0};
};

}  // namespace machine::detail
