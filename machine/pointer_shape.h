// The mouse driver's pointer as the backends show it: X outline, . fill,
// blank transparent; the hot spot is the top-left pixel.
#pragma once

#include <iterator>

namespace machine::detail {

constexpr const char* kArrow[] = {
    "X          ", "XX         ", "X.X        ", "X..X       ", "X...X      ", "X....X     ",
    "X.....X    ", "X......X   ", "X.......X  ", "X........X ", "X.....XXXXX", "X..X..X    ",
    "X.X X..X   ", "XX  X..X   ", "X    X..X  ", "     X..X  ", "      XX   ",
};
constexpr int kArrowRows = static_cast<int>(std::size(kArrow));

}  // namespace machine::detail
