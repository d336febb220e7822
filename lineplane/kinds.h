// The fixed two-view drawings of the test: each line kind in the central
// panel, and after the answer the planes of every right kind drawn by their
// traces through the line's traces.
//
// Screen coordinates: the ground line is y = GroundY; a point of space at
// distance x along the ground line, alejamiento a (in front of the vertical
// plane) and cota z (above the horizontal plane) has its vertical projection
// at (x, GroundY - z) and its horizontal projection at (x, GroundY + a).
#pragma once

#include <optional>
#include <vector>

#include "lineplane/sketch.h"

namespace lineplane {

struct SpacePoint {
  double x = 0, a = 0, z = 0;
};

struct LineDrawing {
  const char* name;  // shown in white at (370, 128)
  SpacePoint p, q;   // two points of the line drawn
  Sketch sketch;     // projections, reference lines, labels
};

// One plane of a right kind, by its traces (3 pixels wide in its colour).
struct PlaneDrawing {
  int kind;  // PlaneKind
  int color;
  std::optional<Seg> vertical;    // on or above the ground line
  std::optional<Seg> horizontal;  // on or below it
  std::vector<Mark> labels;
};

struct PlanesDrawing {
  Sketch first;  // constructions drawn before the planes
  std::vector<PlaneDrawing> planes;
};

// k = 1..8 (LineKind).
const LineDrawing& LineDrawingOf(int k);
const PlanesDrawing& PlanesDrawingOf(int k);

}  // namespace lineplane
