// The mouse driver's pointer drawn over a picture of the screen (the window
// and the GIF recording show it so).
#pragma once

#include "machine/pointer_shape.h"

namespace machine::detail {

// Calls put(x, y, outline) for every pixel of the pointer with its hot spot
// at (hx, hy), clipped to the 640x480 screen.
template <typename Put>
void ForEachPointerPixel(int hx, int hy, Put put) {
  for (int row = 0; row < kArrowRows; ++row) {
    const int y = hy + row;
    if (y >= 480) break;
    for (int col = 0; kArrow[row][col]; ++col) {
      const int x = hx + col;
      if (x >= 640) break;
      const char c = kArrow[row][col];
      if (c != ' ') put(x, y, c == 'X');
    }
  }
}

}  // namespace machine::detail
