// Internal: the clipping rectangle shared by the drawing and image code.
#pragma once

namespace bgi::detail {

// A rectangle of absolute screen pixels, corners inclusive; empty when
// x1 > x2 or y1 > y2.
struct ClipRect {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Where drawing may write now: the viewport when its clip flag is on, the
// whole screen otherwise (always within the screen).
ClipRect DrawClip();

}  // namespace bgi::detail
