// "VORTELAN.VGA": the perspective scene of pointline.
//
// The frames, the ten tool-bar buttons with their pictograms, the two-view
// panel with its ground line at row 192, and the two projection planes in
// perspective: the ground line through (158, 240) along (ReceX, -ReceY) per
// unit of abscissa, the vertical plane rising above it and the horizontal
// plane reaching to its right (in front), exactly where pointline's point
// formulas put the points of alejamiento 0 and of cota 0. The plane and
// ground-line labels are words (pointline::DrawPlaneWords): the file is made
// once per language.
#include <array>
#include <cstdint>

#include "bgi/graph.h"
#include "data/datafiles.h"
#include "pointline/layout.h"
#include "uikit/geometry.h"
#include "uikit/pictures.h"

namespace trazas_data {
namespace {

using pointline::PerspectiveOrigin;
using pointline::Pixel;

// Palette registers: the standard sixteen colours. pointline turns colours
// 1..5 into a ramp of cyan shades before it shows the picture, which the
// planes use.
constexpr std::array<std::uint8_t, 16> kPalette{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

using pointline::PlanesDepth;
using pointline::PlanesFirstAbscissa;
using pointline::PlanesHeight;
using pointline::PlanesLastAbscissa;

constexpr int kVerticalColor = 2;
constexpr int kHorizontalColor = 3;
constexpr int kEdgeColor = 5;

void Quad(Pixel a, Pixel b, Pixel c, Pixel d, int fill) {
  const bgi::PointType pts[] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {d.x, d.y}, {a.x, a.y}};
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetFillStyle(bgi::SolidFill, fill);
  bgi::SetColor(kEdgeColor);
  bgi::FillPoly(5, pts);
}

void DrawPlanes() {
  const Pixel g1 = PerspectiveOrigin(PlanesFirstAbscissa), g2 = PerspectiveOrigin(PlanesLastAbscissa);
  // V: the points (x, 0, z) sit at (g.x, g.y - z).
  Quad(g1, g2, {g2.x, g2.y - PlanesHeight}, {g1.x, g1.y - PlanesHeight}, kVerticalColor);
  // H: the points (x, y, 0) sit at (g.x + y, g.y).
  Quad(g1, g2, {g2.x + PlanesDepth, g2.y}, {g1.x + PlanesDepth, g1.y}, kHorizontalColor);
  bgi::SetColor(pointline::GroundColor);
  bgi::Line(g1.x, g1.y, g2.x, g2.y);
  pointline::DrawPlaneWords(false);
}

}  // namespace

bool MakeVortelan(const std::string& path) {
  if (!StartDrawing()) return false;
  bgi::ClearDevice();
  DrawPlanes();
  pointline::DrawRightPanel(pointline::FrameColor, pointline::GroundColor);
  bgi::SetColor(pointline::FrameColor);
  pointline::DrawLeftPanel();
  pointline::DrawInfoPanel();
  pointline::DrawToolbarBoxes();
  pointline::DrawPictograms();
  return uikit::WriteVgaPicture(path, kPalette.data());
}

}  // namespace trazas_data
