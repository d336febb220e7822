// The fixed layout of the pointline scene: the screen constants of the two
// drawings, the receding direction of the perspective, and the drawing of the
// parts of the background that the perspective picture and the profile view
// share (frames, tool bar, pictograms).
//
// The header is shared with the data generator that draws the perspective
// picture, so the picture and the points drawn over it cannot drift apart.
#pragma once

#include <cmath>
#include <vector>

namespace pointline {

// Left view: the origin of the pictorial drawing (the ground line's point of
// abscissa 0, or the profile's ground line seen end-on).
inline constexpr int OriginX = 158;
inline constexpr int OriginY = 240;
// Right view: the column of abscissa 0 and the row of the ground line.
inline constexpr int TwoViewX = 478;
inline constexpr int GroundRow = 192;

// The receding angle of the perspective, arctan(198 / 240), and the factors
// that turn one unit of abscissa into a step right (ReceX) and up (ReceY).
inline double RecedingAngle() { return std::atan2(198.0, 240.0); }
inline double ReceX() { return std::cos(RecedingAngle()) - 0.2; }
inline double ReceY() { return std::sin(RecedingAngle()) - 0.2; }

// The pixel of the ground line at abscissa x in the perspective: the origin
// moved by x * ReceX to the right and x * ReceY up, each rounded half away
// from zero.
struct Pixel {
  int x = 0, y = 0;
  bool operator==(const Pixel&) const = default;
};
inline Pixel PerspectiveOrigin(int abscissa) {
  return {OriginX + static_cast<int>(std::lround(abscissa * ReceX())),
          OriginY - static_cast<int>(std::lround(abscissa * ReceY()))};
}

// The part of the projection planes the perspective picture shows, a little
// beyond the editing limits: the abscissae of its ends, the cota of the top
// edge of V and the alejamiento of the front edge of H.
inline constexpr int PlanesFirstAbscissa = -84;
inline constexpr int PlanesLastAbscissa = 101;
inline constexpr int PlanesHeight = 126;
inline constexpr int PlanesDepth = 104;

// The words the left view's background prints: the names of the two planes
// and of the ground line, over the perspective picture's planes or beside
// the profile view's edges. Drawn by the one function for the picture and
// for the profile, so that their boxes (TextWidth by TextHeight from the
// corner each is written at, in screen pixels) are where their ink lies:
// the labels of the figure keep off them as they keep off its strokes.
struct WordBox {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};
void DrawPlaneWords(bool profile);
std::vector<WordBox> PlaneWordBoxes(bool profile);
// The box of the two-view drawing's "L.T." at the right end of its ground
// line, in either view.
WordBox GroundLineNameBox();

// The tool bar: button k (1..10) spans x from ToolbarX1[k] to ToolbarX2[k],
// y from ToolbarY1 to ToolbarY2.
inline constexpr int ToolbarY1 = 432;
inline constexpr int ToolbarY2 = 460;
inline constexpr int ToolbarX1[11] = {0, 4, 35, 66, 96, 127, 159, 191, 221, 253, 284};
inline constexpr int ToolbarX2[11] = {0, 34, 65, 95, 126, 158, 190, 220, 252, 284, 315};

// The frames of the layout: the right view panel (in `frameColor`) with its
// ground line and end marks (in `groundColor`); the left view panel and the
// information panel with its divider in the current colour.
inline constexpr int FrameColor = 4;
inline constexpr int GroundColor = 15;
void DrawRightPanel(int frameColor, int groundColor);
void DrawLeftPanel();
void DrawInfoPanel();
// The ten tool-bar buttons as raised bevelled boxes.
void DrawToolbarBoxes();
// The pictograms on the buttons in dark grey and the letters A and B; drawn
// through world window 2 (pixels), world window 1 is selected again after.
void DrawPictograms();

}  // namespace pointline
