/*
 * Cuts the sketch's two planes into their visible pieces and tests them against the slightly
 * widened boxes of the two projection-plane names, stopping at the first overlap.
 */
#include "planecut/plane_names.h"

#include <algorithm>
#include <vector>

#include "machine/i18n.h"
#include "planecut/background.h"
#include "planecut/perspective.h"

namespace planecut {
namespace {

using Polygon = std::vector<ScreenPt>;

// The box of a name written at `at`, `margin` units wider all round.
Polygon NameBox(ScreenPt at, const char* text, double margin) {
  // The position is the name's top left corner; the text passed is already translated, so a longer
  // translation gets a wider box.
  const PlaneNameSize size = MeasurePlaneName(text);
  const double x1 = at.x - margin, y1 = at.y - margin, x2 = at.x + size.width + margin,
               y2 = at.y + size.height + margin;
  // Corners go round the rectangle in order, giving the convex polygon ConvexOverlap needs.
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
}

}  // namespace

bool PlaneNamesClear(const Sketch& sketch) {
  const std::vector<Piece> pieces =
      PlanePieces(sketch.first, sketch.firstColor, sketch.second, sketch.secondColor);
  const Polygon names[] = {NameBox(VerticalPlaneNameAt(), _("P.V."), 1),
                           NameBox(HorizontalPlaneNameAt(), _("P.H."), 1)};
  for (const Polygon& box : names)
    if (std::any_of(pieces.begin(), pieces.end(),
                    [&](const Piece& p) { return ConvexOverlap(box, p.points); }))
      return false;
  return true;
}

}  // namespace planecut
