// Text of the graphics layer: the 8x8 default font and the ten stroked fonts.
//
// Metrics. The default font is 8x8 pixels per character times the size
// (sizes 1..10; size 0 draws as 1). A stroked font has a natural height (the
// text height at size 4 or at user size 1:1, from the top of the capitals to
// the bottom of the descenders) and a natural advance per character; sizes
// 1..10 scale both by 3/5, 2/3, 3/4, 1, 4/3, 5/3, 2, 5/2, 3 and 4, the user
// size by multX/divX across and multY/divY down. Each advance and the height
// are truncated after scaling, and a text is as wide as the sum of its
// advances, so OutText moves the current point by exactly TextWidth.
//
// Placement. The text box is TextWidth by TextHeight; justification places
// its left, centre or right and its top, centre or bottom at the given point
// (with top justification the top of the capitals is at y). Vertical text is
// the horizontal text turned a quarter turn anticlockwise: it reads upwards,
// the tops of the letters to the left; horizontal justification then applies
// to the box's x extent and vertical justification to its y extent.
//
// Text always overwrites in the current colour, whatever the write mode, and
// clips to the viewport.

#include <SDL2/SDL2_gfxPrimitives_font.h>

#include <cmath>
#include <cstdint>

#include "bgi/fonts/stroke_font.h"
#include "bgi/graph.h"
#include "bgi/graph_state.h"

namespace uikit {

namespace {

using detail::Graph;

constexpr int kSizeNum[10] = {3, 2, 3, 1, 4, 5, 2, 5, 3, 4};
constexpr int kSizeDen[10] = {5, 3, 4, 1, 3, 3, 1, 2, 1, 1};

struct Scale {
  int mx, dx, my, dy;
};

bool Stroked() { return Graph().text.font != DefaultFont; }

const detail::StrokeFontData& Font() { return detail::kStrokeFonts[Graph().text.font - 1]; }

// The default font's pixel multiplier.
int BitmapSize() {
  int s = Graph().text.charSize;
  return s < 1 ? 1 : s;
}

Scale StrokeScale() {
  const detail::GraphState& g = Graph();
  int s = g.text.charSize;
  if (s == UserCharSize) return {g.userMultX, g.userDivX, g.userMultY, g.userDivY};
  return {kSizeNum[s - 1], kSizeDen[s - 1], kSizeNum[s - 1], kSizeDen[s - 1]};
}

int Advance(unsigned char c, const Scale& k) {
  return Font().glyphs[c].advance * k.mx / k.dx;
}

// Maps text-box coordinates (u along the text, v down from its top) to
// absolute screen pixels.
struct Placement {
  bool vertical;
  int ox, oy;
  void Map(int u, int v, int& x, int& y) const {
    if (vertical) {
      x = ox + v;
      y = oy - u;
    } else {
      x = ox + u;
      y = oy + v;
    }
  }
};

// The text box for text written at viewport point (x, y).
Placement Place(int x, int y, int width, int height) {
  const detail::GraphState& g = Graph();
  const TextSettingsType& t = g.text;
  int ax = x + g.view.x1, ay = y + g.view.y1;
  // A bitmap box of height h covers rows top..top+h-1; a stroked one reaches
  // down to top+h with its descenders.
  int bottomFix = Stroked() ? 0 : 1;
  Placement p{t.direction == VertDir, 0, 0};
  if (!p.vertical) {
    p.ox = ax - (t.horiz == CenterText ? width / 2 : t.horiz == RightText ? width : 0);
    p.oy = ay - (t.vert == CenterText ? height / 2 : t.vert == BottomText ? height - bottomFix : 0);
  } else {
    p.ox = ax - (t.horiz == CenterText ? height / 2 : t.horiz == RightText ? height - bottomFix : 0);
    // oy is the row where the text starts, at the box's bottom.
    p.oy = t.vert == BottomText ? ay : t.vert == CenterText ? ay + width / 2 : ay + width - 1;
  }
  return p;
}

void DrawBitmapText(const Placement& p, std::string_view text, int color) {
  const int s = BitmapSize();
  int u0 = 0;
  for (unsigned char c : text) {
    const unsigned char* rows = gfxPrimitivesFontdata + 8 * c;
    for (int r = 0; r < 8; ++r) {
      unsigned bits = rows[r];
      if (bits == 0) continue;
      for (int col = 0; col < 8; ++col) {
        if (!(bits & (0x80u >> col))) continue;
        for (int j = 0; j < s; ++j)
          for (int i = 0; i < s; ++i) {
            int x, y;
            p.Map(u0 + col * s + i, r * s + j, x, y);
            detail::PlotAbs(x, y, color);
          }
      }
    }
    u0 += 8 * s;
  }
}

void DrawStrokeText(const Placement& p, std::string_view text, int color) {
  const detail::StrokeFontData& f = Font();
  const Scale k = StrokeScale();
  // Pixels per half font unit.
  const double fy = f.height / (2.0 * detail::kFontUnitsPerHeight) * k.my / k.dy;
  const double fx = f.height / (2.0 * detail::kFontUnitsPerHeight) * f.narrowNum / f.narrowDen *
                    k.mx / k.dx;
  int u0 = 0;
  for (unsigned char c : text) {
    const detail::StrokeGlyph& g = f.glyphs[c];
    const std::int8_t* pt = f.points + g.first;
    const std::int8_t* end = pt + g.count;
    bool penDown = false;
    int lastX = 0, lastY = 0;
    while (pt < end) {
      if (*pt == detail::kPenUp) {
        penDown = false;
        ++pt;
        continue;
      }
      int u = u0 + static_cast<int>(std::lround(pt[0] * fx));
      int v = static_cast<int>(std::lround(pt[1] * fy));
      pt += 2;
      int x, y;
      p.Map(u, v, x, y);
      bool single = !penDown && (pt == end || *pt == detail::kPenUp);
      if (single)
        detail::PlotAbs(x, y, color);
      else if (penDown)
        detail::LineAbs(lastX, lastY, x, y, color);
      penDown = true;
      lastX = x;
      lastY = y;
    }
    u0 += Advance(c, k);
  }
}

void Draw(int x, int y, std::string_view text) {
  if (text.empty()) return;
  Placement p = Place(x, y, TextWidth(text), TextHeight(text));
  if (Stroked())
    DrawStrokeText(p, text, Graph().color);
  else
    DrawBitmapText(p, text, Graph().color);
}

}  // namespace

int RegisterBGIfont(int font) {
  if (font >= TriplexFont && font <= BoldFont) return font;
  Graph().result = grInvalidFontNum;
  return grInvalidFontNum;
}

void SetTextStyle(int font, int direction, int charSize) {
  TextSettingsType& t = Graph().text;
  if (font < DefaultFont || font > BoldFont) {
    Graph().result = grInvalidFontNum;
    return;
  }
  t.font = font;
  t.direction = direction == HorizDir ? HorizDir : VertDir;
  t.charSize = charSize < 0 ? 1 : charSize > 10 ? 10 : charSize;
}

void SetUserCharSize(int multX, int divX, int multY, int divY) {
  detail::GraphState& g = Graph();
  // A zero or negative factor would make the text vanish or divide by zero.
  g.userMultX = multX > 0 ? multX : 1;
  g.userDivX = divX > 0 ? divX : 1;
  g.userMultY = multY > 0 ? multY : 1;
  g.userDivY = divY > 0 ? divY : 1;
  // The user size takes effect at once for a stroked font.
  if (g.text.font != DefaultFont) g.text.charSize = UserCharSize;
}

void SetTextJustify(int horiz, int vert) {
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
    Graph().result = grError;
    return;
  }
  Graph().text.horiz = horiz;
  Graph().text.vert = vert;
}

void GetTextSettings(TextSettingsType& out) { out = Graph().text; }

int TextWidth(std::string_view text) {
  if (!Stroked()) return 8 * BitmapSize() * static_cast<int>(text.size());
  const Scale k = StrokeScale();
  int w = 0;
  for (unsigned char c : text) w += Advance(c, k);
  return w;
}

int TextHeight(std::string_view) {
  if (!Stroked()) return 8 * BitmapSize();
  const Scale k = StrokeScale();
  return Font().height * k.my / k.dy;
}

void OutTextXY(int x, int y, std::string_view text) { Draw(x, y, text); }

void OutText(std::string_view text) {
  detail::GraphState& g = Graph();
  Draw(g.cpX, g.cpY, text);
  if (g.text.direction == HorizDir && g.text.horiz == LeftText) g.cpX += TextWidth(text);
}

}  // namespace uikit
