// The four backdrops of the explanation scenes, and the sketches of space
// drawn over them.
#pragma once

#include "lineplane/sketch.h"

namespace lineplane {

// Fills the panel with colour 9 and draws backdrop n (1..4); 0 only fills.
void DrawBackdrop(int n);

// A parallel view of space fitted to a backdrop: a point at u along its
// ground line (0 and 1 its drawn ends), alejamiento a and cota z (in units of
// the backdrop's drawn half-planes) goes to origin + u * ground + a * depth +
// z * up. Lines stay lines and parallels parallels, so a line that lies in a
// plane is drawn through the plane's traces.
struct View {
  double ox, oy;  // the ground line's first drawn end
  double gx, gy;  // along the ground line, per unit of u
  double dx, dy;  // towards the viewer, per unit of a
  double hx, hy;  // upwards, per unit of z
  Pt operator()(double u, double a, double z) const;
};

View BackdropView(int n);

}  // namespace lineplane
