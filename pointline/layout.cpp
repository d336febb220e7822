#include "pointline/layout.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/codepage.h"
#include "machine/i18n.h"
#include "uikit/geometry.h"
#include "uikit/widgets.h"

namespace pointline {

namespace {

// One word of the background: its text (marked, shown translated), the
// corner it is written at and its colour.
struct Word {
  const char* text;
  int x, y;
  int color;
};

// The perspective picture writes its words in the small font at 3:2 over
// the planes, the plane names in the picture's text colour (7) and the
// ground line's name in white; the profile view in the default font, white.
constexpr int kPictureTextColor = 7;

std::vector<Word> PlaneWords(bool profile) {
  if (profile)
    return {{N_("P.V."), 164, 96, GroundColor},
            {N_("P.H."), 244, 246, GroundColor},
            {N_("L.T."), 164, 246, GroundColor}};
  const Pixel v = PerspectiveOrigin(PlanesFirstAbscissa + 6), h = PerspectiveOrigin(PlanesFirstAbscissa + 24),
              g = PerspectiveOrigin(PlanesLastAbscissa);
  return {{N_("P.V."), v.x + 3, v.y - PlanesHeight + 4, kPictureTextColor},
          {N_("P.H."), h.x + PlanesDepth - 34, h.y - 14, kPictureTextColor},
          {N_("L.T."), g.x + 4, g.y - 14, GroundColor}};
}

void PlaneWordStyle(bool profile) {
  if (profile) {
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  } else {
    bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
    bgi::SetUserCharSize(3, 2, 3, 2);
  }
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

// The ground line's name in the two-view drawing.
constexpr int kGroundNameX = 592, kGroundNameY = GroundRow - 16;
void GroundNameStyle() {
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(3, 2, 3, 2);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

WordBox BoxOf(const std::string& text, int x, int y) {
  return {x, y, x + bgi::TextWidth(text) - 1, y + bgi::TextHeight(text) - 1};
}

}  // namespace

void DrawPlaneWords(bool profile) {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  const int savedColor = bgi::GetColor();
  PlaneWordStyle(profile);
  for (const Word& w : PlaneWords(profile)) {
    bgi::SetColor(w.color);
    bgi::OutTextXY(w.x, w.y, machine::Cp(machine::Translate(w.text)));
  }
  bgi::SetColor(savedColor);
  uikit::RestoreTextSettings(saved);
}

std::vector<WordBox> PlaneWordBoxes(bool profile) {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  PlaneWordStyle(profile);
  std::vector<WordBox> boxes;
  for (const Word& w : PlaneWords(profile))
    boxes.push_back(BoxOf(machine::Cp(machine::Translate(w.text)), w.x, w.y));
  uikit::RestoreTextSettings(saved);
  return boxes;
}

WordBox GroundLineNameBox() {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  GroundNameStyle();
  const WordBox box = BoxOf(machine::Cp(_("L.T.")), kGroundNameX, kGroundNameY);
  uikit::RestoreTextSettings(saved);
  return box;
}

void DrawRightPanel(int frameColor, int groundColor) {
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetColor(frameColor);
  bgi::Rectangle(356, 44, 614, 339);
  bgi::SetColor(groundColor);
  bgi::Line(356, GroundRow, 614, GroundRow);
  bgi::Line(356, GroundRow + 4, 376, GroundRow + 4);
  bgi::Line(594, GroundRow + 4, 614, GroundRow + 4);
  // The ground line named at its right end, in either view of the scene,
  // clear of the frame.
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  GroundNameStyle();
  bgi::OutTextXY(kGroundNameX, kGroundNameY, machine::Cp(_("L.T.")));
  uikit::RestoreTextSettings(saved);
}

void DrawLeftPanel() {
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::Rectangle(2, 10, 318, 458);
}

void DrawInfoPanel() {
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::Rectangle(328, 349, 636, 458);
  bgi::Line(328, 385, 636, 385);
}

void DrawToolbarBoxes() {
  for (int k = 1; k <= 10; ++k) uikit::DrawBevelBox(ToolbarX1[k], ToolbarY1, ToolbarX2[k], ToolbarY2, true);
}

namespace {

// A filled polygon in world window 2 (pixels), closed on its first corner.
void Polygon(std::initializer_list<bgi::PointType> corners) {
  std::array<bgi::PointType, 9> pts{};
  int n = 0;
  for (const bgi::PointType& c : corners) pts[n++] = {uikit::WorldX(c.x), uikit::WorldY(c.y)};
  pts[n++] = pts[0];
  bgi::FillPoly(n, pts.data());
}

void WorldBar(int x1, int y1, int x2, int y2) {
  bgi::Bar(uikit::WorldX(x1), uikit::WorldY(y1), uikit::WorldX(x2), uikit::WorldY(y2));
}

}  // namespace

void DrawPictograms() {
  const int previous = uikit::CurrentWindow();
  uikit::DefineWindow(2, 0, 481, 640, 0);
  uikit::SelectWindow(2);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetFillStyle(bgi::SolidFill, 8);
  bgi::SetColor(8);

  WorldBar(15, 437, 20, 450);  // 1: down
  Polygon({{17, 456}, {10, 449}, {24, 449}});
  WorldBar(47, 441, 52, 454);  // 2: up
  Polygon({{49, 437}, {43, 443}, {55, 443}});
  WorldBar(78, 443, 90, 448);  // 3: left
  Polygon({{72, 446}, {79, 439}, {79, 453}});
  WorldBar(102, 443, 114, 448);  // 4: right
  Polygon({{118, 445}, {112, 452}, {112, 440}});
  // 5: towards the viewer; 6: away from the viewer.
  Polygon({{141, 455}, {132, 450}, {137, 450}, {140, 438}, {143, 438}, {146, 450}, {151, 450}});
  Polygon({{172, 437}, {164, 440}, {170, 440}, {163, 452}, {181, 452}, {175, 440}, {181, 440}});
  uikit::WorldLine(205, 451, 205, 440, 8);  // 7: change view
  uikit::WorldLine(210, 445, 200, 445, 8);
  uikit::WorldLine(244, 454, 229, 439, 8);  // 8: point / segment

  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::OutTextXY(uikit::WorldX(260), uikit::WorldY(425), "A");
  bgi::OutTextXY(uikit::WorldX(289), uikit::WorldY(426), "B");
  uikit::RestoreTextSettings(saved);

  uikit::SelectWindow(previous);
}

}  // namespace pointline
