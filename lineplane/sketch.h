// Fixed drawings kept as data: strokes, dotted reference lines, point
// circles, arcs, labels and filled polygons in screen pixels, drawn in the
// order listed. Tests read the same data to check the geometry drawn.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lineplane {

struct Pt {
  int x = 0, y = 0;
};

struct Seg {
  Pt a, b;
};

struct Mark {
  enum Type { Stroke, Dotted, Dashed, Circle, Arc, Label, Polygon };
  Type type = Stroke;
  int color = 0;
  int width = 1;         // strokes: 1 or 3
  std::vector<Pt> pts;   // stroke, dotted: two; circle, arc, label: one; polygon: the corners
  int radius = 0;        // circle and arc
  int from = 0, to = 0;  // arc angles in degrees
  std::string text;      // label (UTF-8)
  int font = 2;          // label font; small font labels at 1:1
};

using Sketch = std::vector<Mark>;

Mark StrokeMark(int color, int width, Pt a, Pt b);
Mark DottedMark(int color, Pt a, Pt b);
Mark DashedMark(int color, Pt a, Pt b);
Mark CircleMark(int color, Pt c, int radius = 2);
Mark ArcMark(int color, Pt c, int radius, int from, int to);
Mark LabelMark(int color, Pt at, std::string text, int font = 2);
Mark PolygonMark(int color, std::initializer_list<Pt> pts);

// Draws the marks in order; leaves solid lines of width 1.
void DrawSketch(const Sketch& sketch);

// Writes a label: the font at user size 1:1, the text through the code page.
void WriteLabel(int x, int y, std::string_view text, int color, int font);

}  // namespace lineplane
