#include "planecut/plane_names.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/codepage.h"
#include "machine/i18n.h"
#include "planecut/background.h"
#include "planecut/perspective.h"
#include "uikit/widgets.h"

namespace planecut {
namespace {

using Polygon = std::vector<ScreenPt>;

// The box of a name written at `at`, `margin` units wider all round.
Polygon NameBox(ScreenPt at, const char* text, double margin) {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, 1, 2, 1);
  const std::string s = machine::Cp(text);
  const double w = bgi::TextWidth(s), h = bgi::TextHeight(s);
  uikit::RestoreTextSettings(saved);
  const double x1 = at.x - margin, y1 = at.y - margin, x2 = at.x + w + margin, y2 = at.y + h + margin;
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
