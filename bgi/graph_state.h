// Internal: the graphics settings shared by the drawing and the text code.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "bgi/graph.h"

namespace bgi::detail {

struct GraphState {
  bool initialized = false;
  int result = grOk;
  int color = White;
  int bkColor = Black;
  LineSettingsType line;
  FillSettingsType fill;
  std::uint8_t userPattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int writeMode = CopyPut;
  ViewPortType view;
  int cpX = 0, cpY = 0;  // current point, viewport-relative
  TextSettingsType text;
  int userMultX = 1, userDivX = 1, userMultY = 1, userDivY = 1;
};

GraphState& Graph();
void ResetGraphState();  // every setting to its InitGraph default

// Pixel and line helpers for the text code. Coordinates are absolute screen
// pixels; drawing clips to the current viewport when its clip flag is on and
// always to the screen, and always overwrites (text ignores the write mode).
void PlotAbs(int x, int y, int color);
void LineAbs(int x1, int y1, int x2, int y2, int color);
// The pixels LineAbs would set for that line, unclipped, appended to `out`.
void LinePixelsAbs(int x1, int y1, int x2, int y2, std::vector<std::pair<int, int>>& out);
// PlotAbs of every pixel of the list.
void PlotPixelsAbs(const std::vector<std::pair<int, int>>& pixels, int color);

}  // namespace bgi::detail
