// The background of every planecut figure: what the picture "VORTELA1.vga"
// holds. The data generator draws it to make the file, and the program
// draws it itself when the file is missing or damaged, so the two cannot
// differ.
//
// Left: the frame of the two-view drawing with its ground line at y = 187.
// Right: the two projection planes in perspective, their ground line from
// (260, 253) to (450, 217), drawn with the projection the figures use. The
// caption area (bottom left) and the bottom strip (y from 434) stay empty
// for the figure's caption and the browser's tool bar.
#pragma once

#include <array>
#include <cstdint>

namespace planecut {

// The picture's palette registers: the standard sixteen colours. planecut
// turns colours 1..5 into a ramp of cyan shades at start-up, which the
// projection planes use.
inline constexpr std::array<std::uint8_t, 16> BackgroundPalette{0,  1,  2,  3,  4,  5,  20, 7,
                                                                56, 57, 58, 59, 60, 61, 62, 63};

// Draws the whole background over the whole screen, in the design space of
// world window 1 (which must be selected). Leaves the drawing state (colour,
// line, fill and text style) as its last step set it.
void DrawBackground();

}  // namespace planecut
