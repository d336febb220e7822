/*
 * Clears the screen, then draws the two-view frame on the left, the two projection planes in
 * perspective on the right and the titles last. Points in space go through Project to design units
 * and then through WorldX and WorldY to pixels, so the world window must be selected first. The
 * plane names are placed by measuring their text, in the same font and size that later writes
 * them.
 */
#include "machine/i18n.h"
#include "planecut/background.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/graph.h"
#include "machine/codepage.h"
#include "planecut/perspective.h"
#include "uikit/geometry.h"
#include "uikit/widgets.h"

namespace planecut {
namespace {

using uikit::WorldX;
using uikit::WorldY;

constexpr int kFrameColor = 4;     // the frame of the two-view drawing
constexpr int kVerticalColor = 2;  // the vertical projection plane
constexpr int kHorizontalColor = 3;
constexpr int kEdgeColor = 5;
constexpr int kGroundColor = 15;
constexpr int kTextColor = PlaneNameColor;

bgi::PointType Pixel(ScreenPt p) { return {WorldX(p.x), WorldY(p.y)}; }

// The corners must go round the quad in order, or the polygon crosses itself. The first point is
// repeated to close the outline, so FillPoly gets five.
void FillQuad(std::array<Vec3, 4> corners, int fill, int edge) {
  std::vector<bgi::PointType> pts;
  for (const Vec3& c : corners) pts.push_back(Pixel(Project(c)));
  pts.push_back(pts.front());
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetFillStyle(bgi::SolidFill, fill);
  bgi::SetColor(edge);
  bgi::FillPoly(static_cast<int>(pts.size()), pts.data());
}

void DesignLine(ScreenPt a, ScreenPt b, int color) { uikit::WorldLine(a.x, a.y, b.x, b.y, color); }

// A ground line from a to b with its two end marks: short strokes parallel
// to it, `gap` units under its two ends.
void GroundLine(ScreenPt a, ScreenPt b, double mark, double gap) {
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  DesignLine(a, b, kGroundColor);
  const double dx = b.x - a.x, dy = b.y - a.y;
  // The share of the line that a mark covers; a and b must differ, or this divides by zero. From
  // (20, 187) to (220, 187) a mark of 10 gives t = 0.05, so the left mark runs from (20, 190) to
  // (30, 190).
  const double t = mark / std::hypot(dx, dy);
  const ScreenPt a2{a.x, a.y + gap}, b2{b.x, b.y + gap};
  DesignLine(a2, {a2.x + t * dx, a2.y + t * dy}, kGroundColor);
  DesignLine(b2, {b2.x - t * dx, b2.y - t * dy}, kGroundColor);
}

// The y of the edge from a to b at x.
double EdgeY(ScreenPt a, ScreenPt b, double x) { return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); }

void DrawTwoViewFrame() {
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  uikit::WorldRect(16, 42, 224, 334, kFrameColor);
  uikit::WorldRect(18, 44, 222, 332, kFrameColor);
  GroundLine({20, 187}, {220, 187}, 10, 3);
}

void DrawProjectionPlanes() {
  FillQuad({Vec3{BoxX1, 0, 0}, {BoxX2, 0, 0}, {BoxX2, 0, BoxZ}, {BoxX1, 0, BoxZ}}, kVerticalColor,
           kEdgeColor);
  FillQuad({Vec3{BoxX1, 0, 0}, {BoxX2, 0, 0}, {BoxX2, BoxY, 0}, {BoxX1, BoxY, 0}}, kHorizontalColor,
           kEdgeColor);
  // Comes after both quads, which meet along this line and would cover it.
  GroundLine(Project({BoxX1, 0, 0}), Project({BoxX2, 0, 0}), 10, 3);

  const ScreenPt pv = VerticalPlaneNameAt(), ph = HorizontalPlaneNameAt();
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, 1, 2, 1);
  bgi::SetColor(kTextColor);
  bgi::OutTextXY(WorldX(pv.x), WorldY(pv.y), machine::Cp(_("P.V.")));
  bgi::OutTextXY(WorldX(ph.x), WorldY(ph.y), machine::Cp(_("P.H.")));
}

void DrawTitle() {
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, 1, 2, 1);
  bgi::SetColor(kTextColor);
  bgi::OutTextXY(WorldX(20), WorldY(12), machine::Cp(_("INTERSECCIÓN DE PLANOS")));
  bgi::OutTextXY(WorldX(260), WorldY(50), machine::Cp(_("Perspectiva")));
}

}  // namespace

// Puts the caller's text settings back, so asking for a name's place in mid-drawing changes
// nothing. A change of font or size here must be made in DrawProjectionPlanes too.
PlaneNameSize MeasurePlaneName(const char* text) {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, 1, 2, 1);
  const std::string s = machine::Cp(text);
  const PlaneNameSize size{double(bgi::TextWidth(s)), double(bgi::TextHeight(s))};
  uikit::RestoreTextSettings(saved);
  return size;
}

ScreenPt VerticalPlaneNameAt() {
  const PlaneNameSize size = MeasurePlaneName(_("P.V."));
  // Its box ends two units over the edge, where the edge is lowest under it.
  const ScreenPt corner = Project({BoxX1, 0, BoxZ}), end = Project({BoxX2, 0, BoxZ});
  const double x = corner.x + 4;
  // The edge is straight, so its smallest y across the text lies at one end of the text. Rounding
  // down then keeps at least two units clear.
  const double edge = std::min(EdgeY(corner, end, x), EdgeY(corner, end, x + size.width));
  return {x, std::floor(edge - size.height - 2)};
}

ScreenPt HorizontalPlaneNameAt() {
  const PlaneNameSize size = MeasurePlaneName(_("P.H."));
  // Its box starts two units under the edge, where the edge is lowest over it.
  const ScreenPt corner = Project({BoxX1, BoxY, 0}), end = Project({BoxX2, BoxY, 0});
  const double x = corner.x + 4;
  // Here the largest y counts, and rounding up moves the text away from the edge.
  const double edge = std::max(EdgeY(corner, end, x), EdgeY(corner, end, x + size.width));
  return {x, std::ceil(edge + 2)};
}

void DrawBackground() {
  bgi::SetFillStyle(bgi::SolidFill, 0);
  // In screen pixels, not design units; it must come first because it wipes the whole screen.
  bgi::Bar(0, 0, bgi::GetMaxX(), bgi::GetMaxY());
  DrawTwoViewFrame();
  DrawProjectionPlanes();
  DrawTitle();
}

}  // namespace planecut
