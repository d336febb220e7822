// DrawCase: one figure of two planes, over the background picture.
#include <cmath>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "planecut/cases.h"
#include "planecut/planecut.h"
#include "uikit/geometry.h"

namespace planecut {
namespace {

using uikit::WorldX;
using uikit::WorldY;

// Fills a polygon given in design units.
void FillDesignPolygon(const std::vector<ScreenPt>& corners, int color) {
  // Fewer than three corners enclose no area; stopping here also keeps pts.back() below from being
  // called on an empty list.
  if (corners.size() < 3) return;
  std::vector<bgi::PointType> pts;
  pts.reserve(corners.size() + 1);
  for (const ScreenPt& p : corners) pts.push_back({WorldX(p.x), WorldY(p.y)});
  // The last corner goes in twice, so a triangle reaches FillPoly as 4 points; the reserve above
  // counts this extra one.
  pts.push_back(pts.back());
  bgi::SetFillStyle(bgi::SolidFill, color);
  // FillPoly draws its border in the current colour, so this keeps the edge the same colour as the
  // inside.
  bgi::SetColor(color);
  bgi::FillPoly(static_cast<int>(pts.size()), pts.data());
}

void ThickLine(ScreenPt a, ScreenPt b, int color) {
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
  uikit::WorldLine(std::lround(a.x), std::lround(a.y), std::lround(b.x), std::lround(b.y), color);
}

void ThinLine(ScreenPt a, ScreenPt b, int color) {
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  uikit::WorldLine(std::lround(a.x), std::lround(a.y), std::lround(b.x), std::lround(b.y), color);
}

// The edges of a plane's part in the box.
void Outline(const Plane3& plane, int color) {
  const std::vector<Vec3> poly = PlaneInBox(plane);
  // The modulo closes the outline: with 4 corners, the last edge joins corner 3 to corner 0. An
  // empty polygon draws nothing.
  for (std::size_t i = 0; i < poly.size(); ++i)
    ThinLine(Project(poly[i]), Project(poly[(i + 1) % poly.size()]), color);
}

// The line where plane p meets the horizontal plane whose trace is at design
// y = traceY, inside the box.
void HorizontalCut(const Plane3& p, double traceY, int color) {
  ScreenPt a, b;
  if (CommonSegment(p, HorizontalPlane(traceY), a, b)) ThinLine(a, b, color);
}

// Later steps paint over earlier ones: the outline of the second plane goes under the filled
// pieces, and the auxiliary and cut lines go on top of them.
void DrawSketch(const Sketch& s) {
  if (s.extra == SketchExtra::OutlineSecond) Outline(s.second, 1);
  for (const Piece& piece : PlanePieces(s.first, s.firstColor, s.second, s.secondColor))
    FillDesignPolygon(piece.points, piece.color);
  if (s.extra == SketchExtra::AuxiliaryHorizontal) {
    HorizontalCut(s.first, s.auxHeight, 7);
    HorizontalCut(s.second, s.auxHeight, 7);
  }
  ScreenPt a, b;
  // CommonSegment fills a and b, so they may be used only once it has returned true.
  if (s.cut == CutLine::None || !CommonSegment(s.first, s.second, a, b)) return;
  // The highlight runs one design unit to the right, (100, 50) becoming (101, 50), and is drawn
  // second so that the thick line shows beside it.
  const ScreenPt a1{a.x + 1, a.y}, b1{b.x + 1, b.y};
  switch (s.cut) {
    case CutLine::Usual:
      ThickLine(a, b, 13);
      ThinLine(a1, b1, 14);
      break;
    case CutLine::Colour13: ThickLine(a, b, 13); break;
    case CutLine::Colour12:
      ThickLine(a, b, 12);
      ThinLine(a1, b1, 14);
      break;
    case CutLine::TwiceYellow:
      ThickLine(a, b, 13);
      ThinLine(a, b, 14);
      ThinLine(a1, b1, 14);
      break;
    case CutLine::WideYellow:
      ThickLine(a, b, 13);
      ThickLine(a1, b1, 14);
      break;
    case CutLine::None: break;
  }
}

// The line style is global state of the graphics library, so the cases that call it directly set
// their own instead of relying on the previous stroke. Point ignores x2 and y2; Arc ignores y2.
void DrawStroke(const Stroke& s) {
  switch (s.ink) {
    case Ink::Thick:
      bgi::SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
      uikit::WorldLine(s.x1, s.y1, s.x2, s.y2, s.color);
      break;
    case Ink::Thin:
      bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
      uikit::WorldLine(s.x1, s.y1, s.x2, s.y2, s.color);
      break;
    case Ink::Dotted:
      bgi::SetLineStyle(bgi::DottedLn, 0, bgi::NormWidth);
      uikit::WorldLine(s.x1, s.y1, s.x2, s.y2, s.color);
      break;
    case Ink::Point:
      bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
      bgi::SetColor(s.color);
      bgi::Circle(WorldX(s.x1), WorldY(s.y1), WorldX(2));
      break;
    case Ink::Arc: uikit::SweepArcWorld(WorldX(s.x1), WorldY(s.y1), s.x2, 270, 360, s.color); break;
  }
}

void DrawText(int x, int y, const char* text) { bgi::OutTextXY(WorldX(x), WorldY(y), machine::Cp(text)); }

}  // namespace

// Both digits must be 1 to 8: 19 and 20 lie between 11 and 88 but fail on their second digit.
bool IsValidCase(int code) {
  const int a = code / 10, b = code % 10;
  return code >= 11 && code <= 88 && a >= 1 && a <= 8 && b >= 1 && b <= 8;
}

// Puts the smaller kind first, so 52 gives 25 while 25 and 55 stay as they are. An invalid code
// gives 0, which is never a valid code.
int FigureCode(int code) {
  if (!IsValidCase(code)) return 0;
  const int a = code / 10, b = code % 10;
  return a <= b ? code : 10 * b + a;
}

void SetFigurePalette() {
  bgi::SetPalette(12, 12);
  bgi::SetPalette(13, 39);
  bgi::SetPalette(11, 17);
  bgi::SetPalette(10, 17);
}

// A code without a figure still changes the palette but draws nothing.
void DrawCase(int code) {
  SetFigurePalette();
  if (const CaseFigure* fig = FindFigure(code)) DrawFigure(*fig);
}

// Leaves the palette alone, so callers set it first. The current colour, line style and text style
// are left changed on return.
void DrawFigure(const CaseFigure& figure) {
  const CaseFigure* fig = &figure;
  DrawSketch(fig->sketch);
  for (const Stroke& s : fig->strokes) DrawStroke(s);

  // LabelFont in exercises.cpp sets this same font and size to measure labels; change both
  // together, or the spacing checks there no longer match what is drawn.
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, 1, 2, 1);
  bgi::SetColor(15);
  // A label whose x is FollowsPrevious continues the one before it on the
  // same line, so that the two read as one ("P=" then "P`=i`").
  int nextX = 0;
  // nextX is already in screen units, so it skips WorldX: a label at screen x 100 that is 24 wide
  // puts its follower at 124. The width is measured on the converted text, the same string that is
  // drawn.
  for (const Label& l : fig->labels) {
    const std::string text = machine::Cp(l.text);
    const int x = l.x == FollowsPrevious ? nextX : WorldX(l.x);
    bgi::OutTextXY(x, WorldY(l.y), text);
    nextX = x + bgi::TextWidth(text);
  }
  for (std::size_t i = 0; i < fig->caption.size(); ++i)
    if (fig->caption[i] != nullptr)
      DrawText(fig->captionAt[i].x, fig->captionAt[i].y, machine::Translate(fig->caption[i]));
}

}  // namespace planecut
