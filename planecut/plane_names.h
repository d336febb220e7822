// Whether a figure's perspective leaves the names of the projection planes
// in sight: the background writes "P.V." and "P.H." outside the box the
// planes are cut to, and this checks that no piece of the figure's planes
// reaches them.
#pragma once

#include "planecut/cases.h"

namespace planecut {

// True when no piece of the sketch's planes comes within a unit of the box
// of "P.V." or of "P.H.". Needs the graphics started (it measures the text).
bool PlaneNamesClear(const Sketch& sketch);

}  // namespace planecut
