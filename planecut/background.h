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

#include "planecut/perspective.h"

namespace planecut {

// The picture's palette registers: the standard sixteen colours. planecut
// turns colours 1..5 into a ramp of cyan shades at start-up, which the
// projection planes use.
inline constexpr std::array<std::uint8_t, 16> BackgroundPalette{0,  1,  2,  3,  4,  5,  20, 7,
                                                                56, 57, 58, 59, 60, 61, 62, 63};

// The names of the projection planes in the perspective ("P.V.", "P.H." in
// the reader's language), written outside the two planes' box, over the
// vertical plane's top edge and under the horizontal plane's front edge at
// their left ends: no plane of a figure, which is cut to the box, can cover
// them. Each gives the top-left corner of the text (design units) in the
// small font at twice its size; they measure the text.
inline constexpr int PlaneNameColor = 7;
ScreenPt VerticalPlaneNameAt();
ScreenPt HorizontalPlaneNameAt();
// The size (design units) of a projection plane's name as the picture writes
// it.
struct PlaneNameSize {
  double width, height;
};
PlaneNameSize MeasurePlaneName(const char* text);

// Draws the whole background over the whole screen, in the design space of
// world window 1 (which must be selected). Leaves the drawing state (colour,
// line, fill and text style) as its last step set it.
void DrawBackground();

}  // namespace planecut
