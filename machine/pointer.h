// The mouse driver's pointer as the screen shows it: an arrow of black
// outline and white fill, its hot spot at the top-left corner.
#pragma once

#include <iterator>

namespace uikit::detail {

// X outline, . fill, blank transparent.
inline constexpr const char* kPointerArrow[] = {
    "X          ", "XX         ", "X.X        ", "X..X       ", "X...X      ", "X....X     ",
    "X.....X    ", "X......X   ", "X.......X  ", "X........X ", "X.....XXXXX", "X..X..X    ",
    "X.X X..X   ", "XX  X..X   ", "X    X..X  ", "     X..X  ", "      XX   ",
};

// Calls put(x, y, outline) for every pixel of the pointer with its hot spot
// at (hx, hy), clipped to the 640x480 screen.
template <typename Put>
void ForEachPointerPixel(int hx, int hy, Put put) {
  for (int row = 0; row < static_cast<int>(std::size(kPointerArrow)); ++row) {
    const int y = hy + row;
    if (y >= 480) break;
    for (int col = 0; kPointerArrow[row][col]; ++col) {
      const int x = hx + col;
      if (x >= 640) break;
      const char c = kPointerArrow[row][col];
      if (c != ' ') put(x, y, c == 'X');
    }
  }
}

}  // namespace uikit::detail
