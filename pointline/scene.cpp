// The dihedral scene: the backgrounds of the left view, the drawing of a
// point or a segment in both drawings, and the information texts.
#include <cstdio>
#include <string>

#include "bgi/graph.h"
#include "machine/cp437.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"
#include "uikit/pictures.h"
#include "uikit/widgets.h"

namespace pointline {

void Dot(int x, int y, int color) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (dx * dx + dy * dy <= 5) bgi::PutPixel(x + dx, y + dy, color);
}

void DrawScene(bool profile) {
  if (!profile) {
    bgi::SetColor(2);
    bgi::SetWriteMode(bgi::CopyPut);
    uikit::RestoreScreen();
    return;
  }
  // The frames in red as DrawFrames draws them; the guide lines and the
  // ground line in white.
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetColor(GroundColor);
  bgi::Line(156, 92, 156, 383);
  bgi::Line(276, 238, 36, 238);
  DrawRightPanel(FrameColor, GroundColor);
  bgi::SetColor(FrameColor);
  DrawLeftPanel();
  DrawInfoPanel();
  DrawToolbarBoxes();
  DrawPictograms();
  // The two planes seen edge-on.
  bgi::SetFillStyle(bgi::SolidFill, 2);
  bgi::Bar(156, 92, 159, 383);
  bgi::Bar(37, 238, 278, 241);
  uikit::SaveScreen();
}

void DrawFrames() {
  const int saved = bgi::GetColor();
  bgi::SetColor(FrameColor);
  DrawLeftPanel();
  DrawInfoPanel();
  bgi::SetColor(saved);
}

PointPixels PlacePoint(const Point3& p, bool profile) {
  const Pixel o = profile ? Pixel{OriginX, OriginY} : PerspectiveOrigin(p.Abscissa);
  PointPixels px;
  px.P3 = {o.x + p.Alejamiento, o.y - p.Cota};
  px.V3 = {o.x, o.y - p.Cota};
  px.H3 = {o.x + p.Alejamiento, o.y};
  px.Column = TwoViewX + p.Abscissa;
  px.H2 = {px.Column, GroundRow + p.Alejamiento};
  px.V2 = {px.Column, GroundRow - p.Cota};
  return px;
}

namespace {

// A dotted light-red projection line with a dot at each end.
void ProjectionLine(Pixel a, Pixel b) {
  bgi::SetColor(12);
  bgi::SetLineStyle(bgi::DottedLn, 0, 1);
  bgi::Line(a.x, a.y, b.x, b.y);
  Dot(a.x, a.y, 12);
  Dot(b.x, b.y, 12);
}

void DrawPoint(const Point3& p, char letter) {
  const PointPixels px = PlacePoint(p, State.ProfileView);
  ProjectionLine(px.P3, px.V3);
  ProjectionLine(px.P3, px.H3);
  ProjectionLine({px.Column, GroundRow}, px.H2);
  ProjectionLine({px.Column, GroundRow}, px.V2);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  if (!State.ShowLabels) return;
  bgi::SetColor(15);
  const char upper = static_cast<char>(letter - 'a' + 'A');
  bgi::OutTextXY(px.P3.x - 10, px.P3.y, std::string(1, upper));
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  const bool isB = letter == 'b';
  bgi::OutTextXY(px.H2.x - (isB ? 10 : 0), px.H2.y, std::string(1, letter));
  bgi::OutTextXY(px.V2.x, px.V2.y - (isB ? 20 : 0), std::string(1, letter) + "'");
  uikit::RestoreTextStyle(saved);
}

void WhiteLine(Pixel a, Pixel b, int color) {
  const int saved = bgi::GetColor();
  bgi::SetColor(color);
  bgi::Line(a.x, a.y, b.x, b.y);
  bgi::SetColor(saved);
}

// A coordinate right-aligned in three characters.
std::string Three(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d", v);
  return buf;
}

std::string Triple(const Point3& p) {
  return Three(p.Abscissa) + "," + Three(p.Alejamiento) + "," + Three(p.Cota) + ")";
}

}  // namespace

void DrawFigure(bool isPoint, const Point3& a, const Point3& b) {
  DrawPoint(a, 'a');
  if (isPoint) return;
  DrawPoint(b, 'b');
  const PointPixels pa = PlacePoint(a, State.ProfileView), pb = PlacePoint(b, State.ProfileView);
  const int white = bgi::GetMaxColor();
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  WhiteLine(pa.P3, pb.P3, white);
  WhiteLine(pa.H2, pb.H2, white);
  WhiteLine(pa.V2, pb.V2, white);
  if (!State.ProfileView) {
    WhiteLine(pa.H3, pb.H3, 12);
    WhiteLine(pa.V3, pb.V3, 12);
  }
}

void ShowPointInfo(int abscissa, int alejamiento, int cota) {
  const int saved = bgi::GetColor();
  bgi::SetColor(15);
  const std::string name = PointPosition(alejamiento, cota);
  if (!State.HideNames) bgi::OutTextXY(338, 361, name);
  bgi::OutTextXY(338, 434,
                   "A=(" + std::to_string(abscissa) + "," + std::to_string(alejamiento) + "," +
                       std::to_string(cota) + ")");
  bgi::SetColor(saved);
}

void ShowLineInfo() {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  const int savedColor = bgi::GetColor();
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 6);
  bgi::SetColor(15);
  const std::string name = LineName(State.A, State.B);
  const std::string definition = LineDefinition(State.A, State.B);
  if (!State.HideNames) {
    bgi::OutTextXY(338, 361, name);
    bgi::OutTextXY(338, 22, definition);
  }
  bgi::OutTextXY(338, 410, " A=(" + Triple(State.A));
  bgi::OutTextXY(338, 434, " B=(" + Triple(State.B));
  uikit::RestoreTextSettings(saved);
  bgi::SetColor(savedColor);
}

}  // namespace pointline
