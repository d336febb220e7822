/*
 * Builds drawing marks as plain data and paints them through the BGI calls. Each builder fills the
 * fields its kind of mark needs and leaves the rest at their defaults; nothing reaches the screen
 * until DrawSketch walks the list and picks the calls by type. Later marks paint over earlier
 * ones, so list order is part of the picture.
 */
#include "lineplane/sketch.h"

#include "bgi/graph.h"
#include "machine/cp437.h"
#include "uikit/geometry.h"

namespace lineplane {

Mark StrokeMark(int color, int width, Pt a, Pt b) {
  Mark m;
  m.type = Mark::Stroke;
  m.color = color;
  m.width = width;
  m.pts = {a, b};
  return m;
}

// Width 1 is fixed here because DrawSketch passes the width on for dotted lines too.
Mark DottedMark(int color, Pt a, Pt b) {
  Mark m = StrokeMark(color, 1, a, b);
  m.type = Mark::Dotted;
  return m;
}

Mark DashedMark(int color, Pt a, Pt b) {
  Mark m = StrokeMark(color, 1, a, b);
  m.type = Mark::Dashed;
  return m;
}

Mark CircleMark(int color, Pt c, int radius) {
  Mark m;
  m.type = Mark::Circle;
  m.color = color;
  m.pts = {c};
  m.radius = radius;
  return m;
}

Mark ArcMark(int color, Pt c, int radius, int from, int to) {
  Mark m = CircleMark(color, c, radius);
  m.type = Mark::Arc;
  m.from = from;
  m.to = to;
  return m;
}

Mark LabelMark(int color, Pt at, std::string text, int font) {
  Mark m;
  m.type = Mark::Label;
  m.color = color;
  m.pts = {at};
  m.text = std::move(text);
  m.font = font;
  return m;
}

Mark PolygonMark(int color, std::initializer_list<Pt> pts) {
  Mark m;
  m.type = Mark::Polygon;
  m.color = color;
  m.pts = pts;
  return m;
}

// The font and colour stay set after the call.
void WriteLabel(int x, int y, std::string_view text, int color, int font) {
  bgi::SetTextStyle(font, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(color);
  bgi::OutTextXY(x, y, machine::Cp(text));
}

void DrawSketch(const Sketch& sketch) {
  for (const Mark& m : sketch) {
    switch (m.type) {
      case Mark::Stroke:
      case Mark::Dotted:
      case Mark::Dashed:
        bgi::SetLineStyle(m.type == Mark::Dotted   ? bgi::DottedLn
                          : m.type == Mark::Dashed ? bgi::DashedLn
                                                   : bgi::SolidLn,
                          0, m.width);
        bgi::SetColor(m.color);
        // Reads two points unchecked, so a mark filled by hand must hold both.
        bgi::Line(m.pts[0].x, m.pts[0].y, m.pts[1].x, m.pts[1].y);
        break;
      case Mark::Circle:
        bgi::SetLineStyle(bgi::SolidLn, 0, 1);
        bgi::SetColor(m.color);
        bgi::Circle(m.pts[0].x, m.pts[0].y, m.radius);
        break;
      case Mark::Arc:
        bgi::SetLineStyle(bgi::SolidLn, 0, 1);
        // SweepArc takes the colour as an argument, so no SetColor comes first.
        uikit::SweepArc(m.pts[0].x, m.pts[0].y, m.radius, m.from, m.to, m.color);
        break;
      case Mark::Label: WriteLabel(m.pts[0].x, m.pts[0].y, m.text, m.color, m.font); break;
      case Mark::Polygon: {
        std::vector<bgi::PointType> pts;
        for (const Pt& p : m.pts) pts.push_back({p.x, p.y});
        bgi::SetLineStyle(bgi::SolidLn, 0, 1);
        bgi::SetFillStyle(bgi::SolidFill, m.color);
        // FillPoly draws the outline in the current colour, so matching the fill gives one solid
        // shape.
        bgi::SetColor(m.color);
        bgi::FillPoly(static_cast<int>(pts.size()), pts.data());
        break;
      }
    }
  }
  // Runs even for an empty sketch; otherwise a last mark of width 3 or dotted would affect the
  // caller's next lines.
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

}  // namespace lineplane
