// Text of the graphics layer: the 8x8 default font and the ten stroked fonts.
//
// Metrics. The default font is 8x8 pixels per character times the size (sizes 1..10; size 0 draws as
// 1); from size 2 up it is drawn from its design at twice the resolution, whose capitals with accents
// are taller. A stroked font has a natural height (the text height at size 4 or at user size 1:1, from the
// top of the capitals to the bottom of the descenders) and a natural advance per character; sizes 1..10 scale
// both by 3/5, 2/3, 3/4, 1, 4/3, 5/3, 2, 5/2, 3 and 4, the user size by multX/divX across and multY/divY
// down. Each advance and the height are truncated after scaling, and a text is as wide as the sum of its
// advances and of the steps that keep its letters apart (letter spacing, below), so OutText moves the
// current point by exactly TextWidth.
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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "bgi/fonts/bitmap_font.h"
#include "bgi/fonts/stroke_font.h"
#include "bgi/graph.h"
#include "bgi/graph_state.h"
#include "bgi/raster.h"
#include "machine/codepage.h"
#include "machine/platform.h"

namespace bgi {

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

// Pixels per half font unit across and down.
double PixelsAcross(const detail::StrokeFontData& f, const Scale& k) {
  return f.height / (2.0 * detail::kFontUnitsPerHeight) * f.narrowNum / f.narrowDen * k.mx / k.dx;
}
double PixelsDown(const detail::StrokeFontData& f, const Scale& k) {
  return f.height / (2.0 * detail::kFontUnitsPerHeight) * k.my / k.dy;
}

int Advance(unsigned char c, const Scale& k) { return Font().glyphs[c].advance * k.mx / k.dx; }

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

// Each byte of a glyph row spread to eight mask bytes, the leftmost pixel
// (the high bit) first: 0xFF where the glyph has ink.
struct RowMasks {
  std::uint8_t bytes[256][8];
  constexpr RowMasks() : bytes() {
    for (int b = 0; b < 256; ++b)
      for (int col = 0; col < 8; ++col) bytes[b][col] = (b & (0x80 >> col)) ? 0xFF : 0x00;
  }
};
constexpr RowMasks kRowMasks;

// The design of the default font drawn at a size: at size 1 the 8x8 glyphs,
// at larger sizes the 16x16 ones (the same glyphs with their pixels doubled,
// but the capitals with accents drawn anew), each design pixel covering a
// block of the cell's 8 x size pixels.
struct BitmapDesign {
  int n;          // design pixels across and down the cell: 8 or 16
  int start[17];  // the cell's first pixel of each design row or column; start[n] = 8 x size
  explicit BitmapDesign(int s) : n(s == 1 ? 8 : 16), start() {
    for (int i = 0; i <= n; ++i) start[i] = n == 8 ? i * s : (i * s + 1) / 2;
  }
  // The design row r of a glyph, its leftmost pixel in bit n - 1.
  unsigned Row(unsigned char ch, int r) const {
    return n == 8 ? detail::kBitmapFont[ch][r] : detail::kBitmapFontFine[ch][r];
  }
};

// Horizontal text: each design row of the whole text laid out once as a line
// of mask bytes, then written into every screen row it covers through the
// mask, within the clip.
void DrawBitmapTextAcross(const Placement& p, std::string_view text, int color) {
  const int s = BitmapSize();
  const BitmapDesign design(s);
  const int cell = 8 * s, width = cell * static_cast<int>(text.size());
  const detail::ClipRect clip = detail::DrawClip();
  const int xa = std::max(p.ox, clip.x1), xb = std::min(p.ox + width - 1, clip.x2);
  if (xa > xb || p.oy > clip.y2 || p.oy + cell - 1 < clip.y1) return;
  static std::vector<std::uint8_t> line;
  line.resize(static_cast<std::size_t>(width));
  machine::VideoDevice& video = machine::Video();
  const auto c = static_cast<std::uint8_t>(color & 15);
  const int from = xa - p.ox, count = xb - xa + 1;
  for (int r = 0; r < design.n; ++r) {
    const int y0 = std::max(p.oy + design.start[r], clip.y1);
    const int y1 = std::min(p.oy + design.start[r + 1] - 1, clip.y2);
    if (y0 > y1) continue;
    std::uint8_t* m = line.data();
    bool any = false;
    for (unsigned char ch : text) {
      const unsigned bits = design.Row(ch, r);
      any = any || bits != 0;
      if (s == 1) {
        std::memcpy(m, kRowMasks.bytes[bits], 8);
        m += 8;
      } else {
        for (int col = 0; col < design.n; ++col) {
          const int w = design.start[col + 1] - design.start[col];
          std::memset(m, (bits >> (design.n - 1 - col)) & 1u ? 0xFF : 0x00, static_cast<std::size_t>(w));
          m += w;
        }
      }
    }
    if (!any) continue;
    const std::uint8_t* mask = line.data() + from;
    for (int y = y0; y <= y1; ++y) {
      std::uint8_t* row = video.Row(y) + xa;
      for (int i = 0; i < count; ++i) row[i] = static_cast<std::uint8_t>((row[i] & ~mask[i]) | (c & mask[i]));
    }
  }
  video.Touch();
}

void DrawBitmapText(const Placement& p, std::string_view text, int color) {
  if (!p.vertical) {
    DrawBitmapTextAcross(p, text, color);
    return;
  }
  const int s = BitmapSize();
  const BitmapDesign design(s);
  int u0 = 0;
  for (unsigned char c : text) {
    for (int r = 0; r < design.n; ++r) {
      const unsigned bits = design.Row(c, r);
      if (bits == 0) continue;
      for (int col = 0; col < design.n; ++col) {
        if (!((bits >> (design.n - 1 - col)) & 1u)) continue;
        for (int v = design.start[r]; v < design.start[r + 1]; ++v)
          for (int u = design.start[col]; u < design.start[col + 1]; ++u) {
            int x, y;
            p.Map(u0 + u, v, x, y);
            detail::PlotAbs(x, y, color);
          }
      }
    }
    u0 += 8 * s;
  }
}

// ---- dots and accents --------------------------------------------------------
//
// At small sizes the dots of ":", ";", "i", "!" and the like, drawn as the
// font's tiny outlines, fall onto the pixels of the rest of the glyph (a
// colon reads as "=") or smear into short dashes. So the separate pieces of
// a glyph are told apart in font units: a dot (a piece no bigger than
// 8 x 6 half units) is drawn, while it is no more than three pixels across,
// as a solid block of its own size (one pixel at least), and a dot or an
// accent (a small piece wholly above the rest) that would touch the rest of
// the glyph is moved away from it, a pixel at a time, until it stands clear.

struct GlyphPiece {
  std::vector<int> strokes;  // indices of the glyph's strokes
  int x1, y1, x2, y2;        // extent in half units
  bool dot = false;
  bool mark = false;  // a dot or an accent: drawn clear of the rest
};

using Stroke = std::vector<std::pair<int, int>>;  // points in half units

std::vector<Stroke> Strokes(const detail::StrokeFontData& f, unsigned char c) {
  const detail::StrokeGlyph& g = f.glyphs[c];
  const std::int8_t* pt = f.points + g.first;
  const std::int8_t* end = pt + g.count;
  std::vector<Stroke> strokes(1);
  while (pt < end) {
    if (*pt == detail::kPenUp) {
      strokes.emplace_back();
      ++pt;
      continue;
    }
    strokes.back().emplace_back(pt[0], pt[1]);
    pt += 2;
  }
  std::erase_if(strokes, [](const Stroke& s) { return s.empty(); });
  return strokes;
}

// The glyph's pieces: strokes whose extents touch (one half unit apart at
// most) belong to the same piece. Empty when the glyph has no mark, so that
// it is drawn stroke by stroke as it stands.
std::vector<GlyphPiece> FindPieces(const std::vector<Stroke>& strokes) {
  std::vector<GlyphPiece> pieces;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    GlyphPiece piece{{static_cast<int>(i)}, 1000, 1000, -1000, -1000};
    for (auto [x, y] : strokes[i]) {
      piece.x1 = std::min(piece.x1, x);
      piece.y1 = std::min(piece.y1, y);
      piece.x2 = std::max(piece.x2, x);
      piece.y2 = std::max(piece.y2, y);
    }
    pieces.push_back(piece);
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t a = 0; a < pieces.size() && !merged; ++a)
      for (std::size_t b = a + 1; b < pieces.size() && !merged; ++b) {
        GlyphPiece& p = pieces[a];
        const GlyphPiece& q = pieces[b];
        if (p.x1 > q.x2 + 1 || q.x1 > p.x2 + 1 || p.y1 > q.y2 + 1 || q.y1 > p.y2 + 1) continue;
        p.strokes.insert(p.strokes.end(), q.strokes.begin(), q.strokes.end());
        p.x1 = std::min(p.x1, q.x1);
        p.y1 = std::min(p.y1, q.y1);
        p.x2 = std::max(p.x2, q.x2);
        p.y2 = std::max(p.y2, q.y2);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(b));
        merged = true;
      }
  }
  bool anyMark = false;
  for (GlyphPiece& p : pieces) {
    p.dot = p.x2 - p.x1 <= 8 && p.y2 - p.y1 <= 6;
    bool aboveTheRest = pieces.size() > 1;
    for (const GlyphPiece& q : pieces)
      if (&q != &p && q.y1 <= p.y2) aboveTheRest = false;
    p.mark = p.dot || (aboveTheRest && p.x2 - p.x1 <= 16 && p.y2 - p.y1 <= 12);
    anyMark = anyMark || p.mark;
  }
  if (!anyMark) pieces.clear();
  return pieces;
}

// Glyphs that are letters, figures, punctuation and accented letters: the
// signs traced from the bitmap font (shades, blocks, box drawing) keep their
// lone pixels.
bool MayHaveMarks(unsigned char c) {
  const char32_t u = machine::UnicodeOf(c);
  return (u >= 33 && u <= 126) || (u >= 0xA1 && u <= 0xFF) || u == 0x0131 || u == 0x0192;
}

// The strokes and pieces of every glyph of a font, found once.
struct GlyphShape {
  std::vector<Stroke> strokes;
  std::vector<GlyphPiece> pieces;  // empty for a glyph without marks
};

const GlyphShape& ShapeOf(int font, unsigned char c) {
  static std::vector<GlyphShape> cache[detail::kStrokeFontCount];
  std::vector<GlyphShape>& shapes = cache[font - 1];
  if (shapes.empty()) {
    shapes.resize(256);
    const detail::StrokeFontData& f = detail::kStrokeFonts[font - 1];
    for (int k = 0; k < 256; ++k) {
      const auto ch = static_cast<unsigned char>(k);
      shapes[k].strokes = Strokes(f, ch);
      if (MayHaveMarks(ch)) shapes[k].pieces = FindPieces(shapes[k].strokes);
    }
  }
  return shapes[c];
}

using PixelList = std::vector<std::pair<int, int>>;

// Pixels with their extent, for a quick test of whether two lists can touch.
struct Ink {
  PixelList pixels;
  int x1 = 1 << 20, y1 = 1 << 20, x2 = -(1 << 20), y2 = -(1 << 20);
  void Add(int x, int y) {
    pixels.emplace_back(x, y);
    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
  }
  void Append(const PixelList& more) {
    for (auto [x, y] : more) Add(x, y);
  }
  void Shift(int dx, int dy) {
    for (auto& [x, y] : pixels) x += dx, y += dy;
    x1 += dx, x2 += dx, y1 += dy, y2 += dy;
  }
};

// Whether `a` moved by (dx, dy) touches `b` (shares or neighbours a pixel).
bool Touches(const Ink& a, const Ink& b, int dx, int dy) {
  if (a.pixels.empty() || b.pixels.empty()) return false;
  if (a.x1 + dx > b.x2 + 1 || b.x1 > a.x2 + dx + 1 || a.y1 + dy > b.y2 + 1 || b.y1 > a.y2 + dy + 1)
    return false;
  for (auto [ax, ay] : a.pixels)
    for (auto [bx, by] : b.pixels)
      if (std::abs(ax + dx - bx) <= 1 && std::abs(ay + dy - by) <= 1) return true;
  return false;
}

struct Mark {
  const GlyphPiece* piece;
  Ink ink;
};

// One glyph of a text laid out in screen pixels: the ink that stays where
// the font puts it, and the marks still to be placed clear of it.
struct GlyphInk {
  Ink body;
  int bodyTop = 1000, bodyBottom = -1000;  // half units
  std::vector<Mark> marks;
};

// Text-box coordinates to screen pixels for one glyph at column u0; fx and
// fy are pixels per half unit.
struct GlyphFrame {
  const Placement& p;
  int u0;
  double fx, fy;
  void At(int hx, int hy, int& x, int& y) const {
    p.Map(u0 + static_cast<int>(std::lround(hx * fx)), static_cast<int>(std::lround(hy * fy)), x, y);
  }
  void Rasterize(const Stroke& s, Ink& out) const {
    PixelList pixels;
    int lastX = 0, lastY = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      int x, y;
      At(s[i].first, s[i].second, x, y);
      if (s.size() == 1) pixels.emplace_back(x, y);
      else if (i > 0) detail::LinePixelsAbs(lastX, lastY, x, y, pixels);
      lastX = x;
      lastY = y;
    }
    out.Append(pixels);
  }
};

GlyphInk LayOutGlyph(const GlyphFrame& frame, int font, unsigned char c) {
  const GlyphShape& shape = ShapeOf(font, c);
  const std::vector<Stroke>& strokes = shape.strokes;
  const std::vector<GlyphPiece>& pieces = shape.pieces;
  GlyphInk glyph;
  if (pieces.empty()) {
    for (const Stroke& s : strokes) frame.Rasterize(s, glyph.body);
    return glyph;
  }
  for (const GlyphPiece& piece : pieces) {
    Ink ink;
    const int w = std::max(1, static_cast<int>(std::lround((piece.x2 - piece.x1) * frame.fx)));
    const int h = std::max(1, static_cast<int>(std::lround((piece.y2 - piece.y1) * frame.fy)));
    if (piece.dot && w <= 3 && h <= 3) {
      // A small dot: a solid block of its own size, centred across and
      // standing where the dot's bottom falls, so that a full stop ends on
      // the same row as the letters beside it.
      const int u = static_cast<int>(std::lround((piece.x1 + piece.x2) / 2.0 * frame.fx - (w - 1) / 2.0));
      const int v = static_cast<int>(std::lround(piece.y2 * frame.fy)) - (h - 1);
      for (int j = 0; j < h; ++j)
        for (int k = 0; k < w; ++k) {
          int x, y;
          frame.p.Map(frame.u0 + u + k, v + j, x, y);
          ink.Add(x, y);
        }
    } else {
      for (int s : piece.strokes) frame.Rasterize(strokes[s], ink);
    }
    if (piece.mark) {
      glyph.marks.push_back({&piece, std::move(ink)});
    } else {
      glyph.body.Append(ink.pixels);
      glyph.bodyTop = std::min(glyph.bodyTop, piece.y1);
      glyph.bodyBottom = std::max(glyph.bodyBottom, piece.y2);
    }
  }
  // Marks are placed from the bottom of the glyph up (a colon, which has no
  // body, keeps its lower dot where the font puts it).
  std::stable_sort(glyph.marks.begin(), glyph.marks.end(),
                   [](const Mark& a, const Mark& b) { return a.piece->y2 > b.piece->y2; });
  return glyph;
}

// How high ink reaches up the glyph (`up` is one step up in screen pixels):
// its highest pixel or, with `top` false, its lowest.
int Height(const Ink& ink, int upX, int upY, bool top) {
  int h = top ? -(1 << 30) : 1 << 30;
  for (auto [x, y] : ink.pixels) h = top ? std::max(h, x * upX + y * upY) : std::min(h, x * upX + y * upY);
  return h;
}

// Moves the marks of glyph g, a pixel at a time, until each stands clear of
// its own glyph's body, of the marks placed before it and of the glyphs on
// either side. Touching its own body or a mark above or below, it moves up
// or down the glyph away from it (a mark over the letter also moves up until
// a blank row parts it from the letter's top); touching a mark beside it or a
// neighbouring glyph, it moves along the text away from it.
void PlaceMarks(std::vector<GlyphInk>& glyphs, std::size_t g, int upX, int upY, int alongX, int alongY) {
  GlyphInk& glyph = glyphs[g];
  for (std::size_t i = 0; i < glyph.marks.size(); ++i) {
    Mark& m = glyph.marks[i];
    const GlyphPiece& mp = *m.piece;
    int dx = 0, dy = 0;
    for (int step = 0; step < 4; ++step) {
      int way = 0;         // +1 or -1
      bool along = false;  // along the text, or up the glyph
      if (Touches(m.ink, glyph.body, dx, dy)) {
        way = mp.y2 <= glyph.bodyTop || mp.y1 + mp.y2 < glyph.bodyTop + glyph.bodyBottom ? 1 : -1;
      } else if (mp.y2 <= glyph.bodyTop && !glyph.body.pixels.empty() &&
                 Height(m.ink, upX, upY, false) + dx * upX + dy * upY <
                     Height(glyph.body, upX, upY, true) + 2) {
        way = 1;  // a mark over the letter keeps a blank row above the letter's top
      }
      for (std::size_t j = 0; j < i && way == 0; ++j) {
        if (!Touches(m.ink, glyph.marks[j].ink, dx, dy)) continue;
        const GlyphPiece& q = *glyph.marks[j].piece;
        along = mp.y1 <= q.y2 && q.y1 <= mp.y2;
        way = along ? (mp.x1 + mp.x2 >= q.x1 + q.x2 ? 1 : -1) : (mp.y1 + mp.y2 < q.y1 + q.y2 ? 1 : -1);
      }
      for (const std::size_t n : {g - 1, g + 1}) {
        if (way != 0 || n >= glyphs.size()) continue;
        bool touches = Touches(m.ink, glyphs[n].body, dx, dy);
        for (const Mark& other : glyphs[n].marks) touches = touches || Touches(m.ink, other.ink, dx, dy);
        if (touches) {
          along = true;
          way = n < g ? 1 : -1;
        }
      }
      if (way == 0) break;
      dx += way * (along ? alongX : upX);
      dy += way * (along ? alongY : upY);
    }
    m.ink.Shift(dx, dy);
  }
}

// A glyph with no mark beside glyphs with none is drawn straight, stroke by
// stroke.
void DrawPlainGlyph(const GlyphFrame& frame, const detail::StrokeFontData& f, unsigned char c, int color) {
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
    int x, y;
    frame.At(pt[0], pt[1], x, y);
    pt += 2;
    const bool single = !penDown && (pt == end || *pt == detail::kPenUp);
    if (single) detail::PlotAbs(x, y, color);
    else if (penDown) detail::LineAbs(lastX, lastY, x, y, color);
    penDown = true;
    lastX = x;
    lastY = y;
  }
}

// ---- letter spacing ------------------------------------------------------------
//
// The fonts' own spacing is drawn for large sizes: at the sizes of labels and
// menus the pixels of one letter may touch those of the next ("LI" reading
// "U", the arm of a K on the foot of an A). So a letter, figure or sign of
// punctuation that would touch the one before it (share or neighbour a
// pixel, or reach back past it on a row) starts that many pixels further on,
// and the rest of the text with it. The joined letters of the script font
// and the signs that join across their cells (box drawing, blocks) keep the
// font's spacing.

// Where the ink of a glyph written at the origin starts and ends across,
// row by row.
struct InkProfile {
  int top = 0;
  std::vector<std::pair<int, int>> rows;  // left and right of row top + i; left > right on a blank row
};

bool Spaced(int font, unsigned char c) { return font != ScriptFont && c != ' ' && MayHaveMarks(c); }

const InkProfile& ProfileOf(int font, const Scale& k, unsigned char c) {
  static std::map<std::array<int, 5>, std::vector<InkProfile>> cache;
  std::vector<InkProfile>& profiles = cache[{font, k.mx, k.dx, k.my, k.dy}];
  if (profiles.empty()) {
    profiles.resize(256);
    const detail::StrokeFontData& f = detail::kStrokeFonts[font - 1];
    const Placement origin{false, 0, 0};
    for (int ch = 0; ch < 256; ++ch) {
      if (!Spaced(font, static_cast<unsigned char>(ch))) continue;
      const GlyphInk ink = LayOutGlyph(GlyphFrame{origin, 0, PixelsAcross(f, k), PixelsDown(f, k)}, font,
                                       static_cast<unsigned char>(ch));
      Ink all = ink.body;
      for (const Mark& m : ink.marks) all.Append(m.ink.pixels);
      if (all.pixels.empty()) continue;
      InkProfile& profile = profiles[ch];
      profile.top = all.y1;
      profile.rows.assign(static_cast<std::size_t>(all.y2 - all.y1 + 1), {1 << 20, -(1 << 20)});
      for (auto [x, y] : all.pixels) {
        auto& [left, right] = profile.rows[static_cast<std::size_t>(y - all.y1)];
        left = std::min(left, x), right = std::max(right, x);
      }
    }
  }
  return profiles[c];
}

// How far along the text a glyph must start after the start of the one
// before it so that a blank pixel parts their ink on every row and corner to
// corner; a large negative number when no rows of the two meet.
int Clearance(const InkProfile& before, const InkProfile& after) {
  int need = -(1 << 20);
  for (std::size_t i = 0; i < after.rows.size(); ++i) {
    const auto [left, right] = after.rows[i];
    if (left > right) continue;
    const int y = after.top + static_cast<int>(i);
    for (int dy = -1; dy <= 1; ++dy) {
      const int j = y + dy - before.top;
      if (j < 0 || j >= static_cast<int>(before.rows.size())) continue;
      const auto [bl, br] = before.rows[static_cast<std::size_t>(j)];
      if (bl <= br) need = std::max(need, br - left + 2);
    }
  }
  return need;
}

// Where each glyph of a text in the current stroked font starts along it,
// and (the last entry) where the text ends.
std::vector<int> PenPositions(std::string_view text) {
  const int font = Graph().text.font;
  const Scale k = StrokeScale();
  std::vector<int> at(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (i > 0) {
      const auto b = static_cast<unsigned char>(text[i - 1]);
      if (Spaced(font, b) && Spaced(font, c)) {
        const InkProfile &before = ProfileOf(font, k, b), &after = ProfileOf(font, k, c);
        if (!before.rows.empty() && !after.rows.empty()) {
          at[i] = std::max(at[i], at[i - 1] + Clearance(before, after));
        }
      }
    }
    at[i + 1] = at[i] + Advance(c, k);
  }
  return at;
}

void DrawStrokeText(const Placement& p, std::string_view text, int color) {
  const int font = Graph().text.font;
  const detail::StrokeFontData& f = Font();
  const Scale k = StrokeScale();
  const double fy = PixelsDown(f, k), fx = PixelsAcross(f, k);
  const std::size_t n = text.size();
  const std::vector<int> u0 = PenPositions(text);
  std::vector<bool> marked(n);
  for (std::size_t i = 0; i < n; ++i)
    marked[i] = !ShapeOf(font, static_cast<unsigned char>(text[i])).pieces.empty();
  auto nearMarks = [&](std::size_t i) {
    return marked[i] || (i > 0 && marked[i - 1]) || (i + 1 < n && marked[i + 1]);
  };
  // Glyphs with marks, and those beside them, are laid out in pixels first.
  std::vector<GlyphInk> glyphs(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const GlyphFrame frame{p, u0[i], fx, fy};
    if (nearMarks(i)) glyphs[i] = LayOutGlyph(frame, font, c);
    else DrawPlainGlyph(frame, f, c, color);
  }
  // One step up the glyphs and one along the text, in screen pixels.
  int ox, oy, upX, upY, alongX, alongY;
  p.Map(0, 0, ox, oy);
  p.Map(0, -1, upX, upY);
  p.Map(1, 0, alongX, alongY);
  upX -= ox, upY -= oy, alongX -= ox, alongY -= oy;
  for (std::size_t g = 0; g < n; ++g)
    if (!glyphs[g].marks.empty()) PlaceMarks(glyphs, g, upX, upY, alongX, alongY);
  for (const GlyphInk& glyph : glyphs) {
    detail::PlotPixelsAbs(glyph.body.pixels, color);
    for (const Mark& m : glyph.marks) detail::PlotPixelsAbs(m.ink.pixels, color);
  }
}

TextObserver observer = nullptr;

void Tell(const Placement& p, std::string_view text, int width, int height) {
  const detail::GraphState& g = Graph();
  TextDrawn drawn{text, g.text, g.userMultX, g.userDivX, g.userMultY, g.userDivY, 0, 0, 0, 0, g.view};
  if (!p.vertical) {
    drawn.x1 = p.ox, drawn.y1 = p.oy, drawn.x2 = p.ox + width - 1, drawn.y2 = p.oy + height - 1;
  } else {
    drawn.x1 = p.ox, drawn.x2 = p.ox + height - 1, drawn.y1 = p.oy - width + 1, drawn.y2 = p.oy;
  }
  observer(drawn);
}

void Draw(int x, int y, std::string_view text) {
  if (text.empty()) return;
  const int width = TextWidth(text), height = TextHeight(text);
  Placement p = Place(x, y, width, height);
  if (observer != nullptr) Tell(p, text, width, height);
  if (Stroked()) DrawStrokeText(p, text, Graph().color);
  else DrawBitmapText(p, text, Graph().color);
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
  return PenPositions(text).back();
}

int TextHeight(std::string_view) {
  if (!Stroked()) return 8 * BitmapSize();
  const Scale k = StrokeScale();
  return Font().height * k.my / k.dy;
}

void OutTextXY(int x, int y, std::string_view text) { Draw(x, y, text); }

TextObserver SetTextObserver(TextObserver next) {
  const TextObserver previous = observer;
  observer = next;
  return previous;
}

void OutText(std::string_view text) {
  detail::GraphState& g = Graph();
  Draw(g.cpX, g.cpY, text);
  if (g.text.direction == HorizDir && g.text.horiz == LeftText) g.cpX += TextWidth(text);
}

}  // namespace bgi
