// Build-time converter: Hershey .jhf font files -> generated C++ source with
// the ten stroked fonts of the graphics layer, each covering code page 437.
//
//   make_fonts HERSHEY_DIR OUTPUT.cpp
//
// The .jhf format: one glyph per line, a 5-character number, a 3-character
// count of coordinate pairs, then the pairs as characters offset from 'R'.
// The first pair holds the left and right bearings; the pair " R" lifts the
// pen. The files hold the printable ASCII range 32..127 in order.
//
// Letters with accents, the inverted punctuation, box-drawing signs and
// arrows are composed here; the remaining code page 437 signs are traced from
// the 8x8 bitmap of the default font so that nothing prints as a blank.

#include <SDL2/SDL2_gfxPrimitives_font.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Coordinates in half font units: x from the glyph's left bearing, y from the
// Hershey origin (capitals from -24 to 18, descenders to 32).
struct Pt {
  int x, y;
};
using Stroke = std::vector<Pt>;

struct Glyph {
  int left = 0, right = 0;  // bearings, half units
  std::vector<Stroke> strokes;
};

constexpr int kCapTop = -24;    // top of the capitals (Hershey -12)
constexpr int kBaseline = 18;   // Hershey 9
constexpr int kXTop = -10;      // top of the small letters (Hershey -5)
constexpr int kBottom = 32;     // bottom of the descenders (Hershey 16)

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "make_fonts: %s\n", what.c_str());
  std::exit(1);
}

std::vector<Glyph> ReadJhf(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail("cannot read " + path);
  std::vector<Glyph> glyphs;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < 10) Fail(path + ":" + std::to_string(lineNo) + ": short line");
    int count = std::atoi(line.substr(5, 3).c_str());
    std::string data = line.substr(8);
    // Long glyphs may continue on the following lines.
    while (static_cast<int>(data.size()) < 2 * count && std::getline(in, line)) {
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      data += line;
    }
    if (count < 1 || static_cast<int>(data.size()) < 2 * count)
      Fail(path + ":" + std::to_string(lineNo) + ": glyph shorter than its count");
    Glyph g;
    g.left = 2 * (data[0] - 'R');
    g.right = 2 * (data[1] - 'R');
    Stroke cur;
    for (int i = 1; i < count; ++i) {
      char cx = data[2 * i], cy = data[2 * i + 1];
      if (cx == ' ' && cy == 'R') {
        if (!cur.empty()) g.strokes.push_back(cur);
        cur.clear();
        continue;
      }
      cur.push_back({2 * (cx - 'R') - g.left, 2 * (cy - 'R')});
    }
    if (!cur.empty()) g.strokes.push_back(cur);
    g.right -= g.left;
    g.left = 0;
    if (g.right <= 0 && !g.strokes.empty()) {
      // A glyph without bearings (the triplex J): two units of margin about its ink.
      int lo = 1000, hi = -1000;
      for (const Stroke& s : g.strokes)
        for (Pt p : s) {
          lo = std::min(lo, p.x);
          hi = std::max(hi, p.x);
        }
      for (Stroke& s : g.strokes)
        for (Pt& p : s) p.x += 4 - lo;
      g.right = hi - lo + 8;
    }
    glyphs.push_back(std::move(g));
  }
  if (glyphs.size() < 95) Fail(path + ": fewer than 95 glyphs");
  return glyphs;
}

// ---- composition helpers ------------------------------------------------------

void Add(Glyph& g, std::initializer_list<Pt> pts, int dx = 0, int dy = 0) {
  Stroke s;
  for (Pt p : pts) s.push_back({p.x + dx, p.y + dy});
  g.strokes.push_back(s);
}

Glyph Transformed(const Glyph& base, double sx, double sy, double dx, double dy) {
  Glyph g;
  g.left = 0;
  g.right = base.right;
  for (const Stroke& s : base.strokes) {
    Stroke t;
    for (Pt p : s)
      t.push_back({static_cast<int>(std::lround(p.x * sx + dx)),
                   static_cast<int>(std::lround(p.y * sy + dy))});
    g.strokes.push_back(t);
  }
  return g;
}

// Horizontal centre of the ink between two heights (follows the slant of
// italic and script letters, so an accent sits over the letter's top).
int InkCentre(const Glyph& g, int yTop, int yBottom) {
  int lo = 1000, hi = -1000;
  for (const Stroke& s : g.strokes)
    for (Pt p : s)
      if (p.y >= yTop && p.y <= yBottom) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
      }
  if (lo > hi) return g.right / 2;
  return (lo + hi) / 2;
}

// The small letter without what lies wholly above its x-height (the dot of
// i and j), so that an accent can take its place.
Glyph Dotless(const Glyph& base) {
  Glyph g = base;
  g.strokes.clear();
  for (const Stroke& s : base.strokes) {
    bool above = true;
    for (Pt p : s) above = above && p.y < kXTop - 2;
    if (!above) g.strokes.push_back(s);
  }
  return g;
}

enum class Accent { Acute, Grave, Circumflex, Diaeresis, Tilde, Ring, Cedilla };

Glyph WithAccent(const Glyph& base, Accent a, bool capital) {
  Glyph g = capital || a == Accent::Cedilla ? base : Dotless(base);
  int top = capital ? kCapTop : kXTop;
  int cx = a == Accent::Cedilla ? InkCentre(base, kBaseline - 6, kBaseline)
                                : InkCentre(base, top, top + 8);
  // The accent lies between yb (its foot) and yt (its head).
  int yb = capital ? kCapTop - 3 : kXTop - 4;
  int yt = capital ? kCapTop - 9 : kXTop - 12;
  int ym = (yb + yt) / 2;
  switch (a) {
    case Accent::Acute: Add(g, {{cx - 2, yb}, {cx + 4, yt}}); break;
    case Accent::Grave: Add(g, {{cx + 2, yb}, {cx - 4, yt}}); break;
    case Accent::Circumflex: Add(g, {{cx - 6, yb}, {cx, yt}, {cx + 6, yb}}); break;
    case Accent::Diaeresis:
      for (int ox : {-5, 5})
        Add(g, {{cx + ox - 1, ym - 1}, {cx + ox + 1, ym - 1}, {cx + ox + 1, ym + 1},
                {cx + ox - 1, ym + 1}, {cx + ox - 1, ym - 1}});
      break;
    case Accent::Tilde:
      Add(g, {{cx - 8, yb}, {cx - 6, yt + 1}, {cx - 3, yt}, {cx + 3, yb}, {cx + 6, yb},
              {cx + 8, yt + 1}});
      break;
    case Accent::Ring:
      Add(g, {{cx - 1, yt}, {cx + 1, yt}, {cx + 3, ym - 1}, {cx + 3, ym + 1}, {cx + 1, yb},
              {cx - 1, yb}, {cx - 3, ym + 1}, {cx - 3, ym - 1}, {cx - 1, yt}});
      break;
    case Accent::Cedilla:
      Add(g, {{cx, kBaseline}, {cx, kBaseline + 3}, {cx + 3, kBaseline + 5},
              {cx, kBaseline + 8}, {cx - 3, kBaseline + 7}});
      break;
  }
  return g;
}

// Two glyphs side by side, the second overlapping the first by `overlap`.
Glyph Joined(const Glyph& a, const Glyph& b, int overlap) {
  Glyph g = a;
  int dx = a.right - overlap;
  for (const Stroke& s : b.strokes) {
    Stroke t;
    for (Pt p : s) t.push_back({p.x + dx, p.y});
    g.strokes.push_back(t);
  }
  g.right = dx + b.right;
  return g;
}

// A glyph turned half a turn about its own centre, dropped to hang from the
// x-height as the Spanish opening marks do.
Glyph Inverted(const Glyph& base) {
  Glyph g = Transformed(base, -1, -1, base.right, kCapTop + kBaseline);
  int lowest = -1000;
  for (const Stroke& s : g.strokes)
    for (Pt p : s) lowest = std::max(lowest, p.y);
  int top = 1000;
  for (const Stroke& s : g.strokes)
    for (Pt p : s) top = std::min(top, p.y);
  int shift = kXTop - top;  // the dot at the height of the small letters
  for (Stroke& s : g.strokes)
    for (Pt& p : s) p.y += shift;
  (void)lowest;
  return g;
}

// ---- signs ------------------------------------------------------------------

constexpr int kSignWidth = 32;  // box-drawing cell, half units
constexpr int kMid = 0;         // height of their horizontal bars (Hershey 0)

// Box-drawing characters 179..218: arms up, down, left, right; 1 single, 2 double.
struct Arms {
  int up, down, left, right;
};
const Arms kBoxArms[40] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},
    {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},
    {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
};

Glyph BoxSign(const Arms& a) {
  Glyph g;
  g.right = kSignWidth;
  const int cx = kSignWidth / 2, top = kCapTop, bottom = kBottom, d = 6;  // rails as far apart as in "="
  auto vertical = [&](int kind, int y1, int y2) {
    if (kind == 1) Add(g, {{cx, y1}, {cx, y2}});
    if (kind == 2) {
      Add(g, {{cx - d, y1}, {cx - d, y2}});
      Add(g, {{cx + d, y1}, {cx + d, y2}});
    }
  };
  auto horizontal = [&](int kind, int x1, int x2) {
    if (kind == 1) Add(g, {{x1, kMid}, {x2, kMid}});
    if (kind == 2) {
      Add(g, {{x1, kMid - d}, {x2, kMid - d}});
      Add(g, {{x1, kMid + d}, {x2, kMid + d}});
    }
  };
  // Arms meet at the centre; a double arm reaches across a single one.
  int hw = std::max(a.up, a.down) == 2 ? d : 0;
  int vh = std::max(a.left, a.right) == 2 ? d : 0;
  vertical(a.up, top, kMid + (a.down ? 0 : vh));
  vertical(a.down, kMid - (a.up ? 0 : vh), bottom);
  horizontal(a.left, 0, cx + (a.right ? 0 : hw));
  horizontal(a.right, cx - (a.left ? 0 : hw), kSignWidth);
  return g;
}

// A filled triangle pointing along (dx, dy), drawn as its outline and hatching.
Glyph Triangle(int dx, int dy) {
  Glyph g;
  g.right = kSignWidth;
  const int cx = kSignWidth / 2, cy = kMid, r = 12;
  auto at = [&](int along, int across) {
    return Pt{cx + along * dx - across * dy, cy + along * dy + across * dx};
  };
  Add(g, {at(-r, -r), at(r, 0), at(-r, r), at(-r, -r)});
  for (int t = -r + 2; t < r; t += 2) {
    int half = (r - t) / 2;
    Add(g, {at(t, -half), at(t, half)});
  }
  return g;
}

Glyph Arrow(int dx, int dy, bool twoHeads) {
  Glyph g;
  g.right = kSignWidth;
  const int cx = kSignWidth / 2, cy = dy ? (kCapTop + kBaseline) / 2 : kMid, r = 14, h = 6;
  auto at = [&](int along, int across) {
    return Pt{cx + along * dx - across * dy, cy + along * dy + across * dx};
  };
  Add(g, {at(-r, 0), at(r, 0)});
  Add(g, {at(r - h, -h), at(r, 0), at(r - h, h)});
  if (twoHeads) Add(g, {at(-r + h, -h), at(-r, 0), at(-r + h, h)});
  return g;
}

// Traces the 8x8 bitmap glyph: horizontal and vertical runs become strokes,
// lone pixels dots.
Glyph Traced(int code) {
  Glyph g;
  g.right = kSignWidth;
  const unsigned char* rows = gfxPrimitivesFontdata + 8 * code;
  auto on = [&](int c, int r) {
    return c >= 0 && c < 8 && r >= 0 && r < 8 && (rows[r] & (0x80 >> c));
  };
  // Pixel centres: columns over the cell, rows from the capitals' top to the
  // descenders' bottom.
  auto px = [](int c) { return 2 + 4 * c; };
  auto py = [](int r) { return kCapTop + r * (kBottom - kCapTop) / 7; };
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      if (!on(c, r)) continue;
      if (!on(c - 1, r) && on(c + 1, r)) {
        int e = c;
        while (on(e + 1, r)) ++e;
        Add(g, {{px(c), py(r)}, {px(e), py(r)}});
      }
      if (!on(c, r - 1) && on(c, r + 1)) {
        int e = r;
        while (on(c, e + 1)) ++e;
        Add(g, {{px(c), py(r)}, {px(c), py(e)}});
      }
      if (!on(c - 1, r) && !on(c + 1, r) && !on(c, r - 1) && !on(c, r + 1))
        Add(g, {{px(c), py(r)}});
    }
  return g;
}

std::vector<Glyph> CodePage437(const std::vector<Glyph>& ascii) {
  std::vector<Glyph> g(256);
  for (int c = 0; c < 256; ++c) g[c] = Traced(c);
  for (int c = 32; c < 127; ++c) g[c] = ascii[c - 32];
  auto A = [&](char c) -> const Glyph& { return ascii[static_cast<unsigned char>(c) - 32]; };
  using enum Accent;
  struct Comp {
    int code;
    char base;
    Accent accent;
  };
  const Comp comps[] = {
      {128, 'C', Cedilla},   {129, 'u', Diaeresis}, {130, 'e', Acute},     {131, 'a', Circumflex},
      {132, 'a', Diaeresis}, {133, 'a', Grave},     {134, 'a', Ring},      {135, 'c', Cedilla},
      {136, 'e', Circumflex}, {137, 'e', Diaeresis}, {138, 'e', Grave},    {139, 'i', Diaeresis},
      {140, 'i', Circumflex}, {141, 'i', Grave},    {142, 'A', Diaeresis}, {143, 'A', Ring},
      {144, 'E', Acute},     {147, 'o', Circumflex}, {148, 'o', Diaeresis}, {149, 'o', Grave},
      {150, 'u', Circumflex}, {151, 'u', Grave},    {152, 'y', Diaeresis}, {153, 'O', Diaeresis},
      {154, 'U', Diaeresis}, {160, 'a', Acute},     {161, 'i', Acute},     {162, 'o', Acute},
      {163, 'u', Acute},     {164, 'n', Tilde},     {165, 'N', Tilde},
  };
  for (const Comp& c : comps)
    g[c.code] = WithAccent(A(c.base), c.accent, c.base >= 'A' && c.base <= 'Z');
  g[145] = Joined(A('a'), A('e'), 6);   // æ
  g[146] = Joined(A('A'), A('E'), 10);  // Æ
  {  // ¢: c with a bar through it
    Glyph cent = A('c');
    int cx = InkCentre(cent, kXTop, kBaseline);
    Add(cent, {{cx + 1, kXTop - 6}, {cx - 1, kBaseline + 6}});
    g[155] = cent;
  }
  {  // ¥: Y with two bars
    Glyph yen = A('Y');
    int cx = InkCentre(yen, kBaseline - 8, kBaseline);
    Add(yen, {{cx - 7, 2}, {cx + 7, 2}});
    Add(yen, {{cx - 7, 8}, {cx + 7, 8}});
    g[157] = yen;
  }
  // ª º: raised small a and o, underlined.
  for (auto [code, base] : {std::pair{166, 'a'}, std::pair{167, 'o'}}) {
    Glyph s = Transformed(A(base), 0.6, 0.6, 2, kCapTop - 0.6 * kXTop);
    s.right = static_cast<int>(A(base).right * 0.6) + 4;
    Add(s, {{2, -4}, {s.right - 2, -4}});
    g[code] = s;
  }
  g[168] = Inverted(A('?'));
  g[173] = Inverted(A('!'));
  {  // ⌐ and ¬
    Glyph n;
    n.right = kSignWidth;
    Add(n, {{6, 6}, {6, -2}, {26, -2}});
    g[169] = n;
    Glyph m;
    m.right = kSignWidth;
    Add(m, {{6, -2}, {26, -2}, {26, 6}});
    g[170] = m;
  }
  {  // « and »
    Glyph l, r;
    l.right = r.right = 28;
    Add(l, {{12, -8}, {4, 0}, {12, 8}});
    Add(l, {{22, -8}, {14, 0}, {22, 8}});
    Add(r, {{6, -8}, {14, 0}, {6, 8}});
    Add(r, {{16, -8}, {24, 0}, {16, 8}});
    g[174] = l;
    g[175] = r;
  }
  for (int c = 179; c <= 218; ++c) g[c] = BoxSign(kBoxArms[c - 179]);
  g[16] = Triangle(1, 0);   // ►
  g[17] = Triangle(-1, 0);  // ◄
  g[30] = Triangle(0, -1);  // ▲
  g[31] = Triangle(0, 1);   // ▼
  g[24] = Arrow(0, -1, false);  // ↑
  g[25] = Arrow(0, 1, false);   // ↓
  g[26] = Arrow(1, 0, false);   // →
  g[27] = Arrow(-1, 0, false);  // ←
  g[18] = Arrow(0, -1, true);   // ↕
  g[29] = Arrow(1, 0, true);    // ↔
  {  // ° ± ÷ ·
    Glyph deg;
    deg.right = 20;
    Add(deg, {{8, -24}, {12, -24}, {14, -22}, {14, -18}, {12, -16}, {8, -16}, {6, -18},
              {6, -22}, {8, -24}});
    g[248] = deg;
    Glyph pm;
    pm.right = 36;
    Add(pm, {{18, -14}, {18, 6}});
    Add(pm, {{6, -4}, {30, -4}});
    Add(pm, {{6, 14}, {30, 14}});
    g[241] = pm;
    Glyph dv;
    dv.right = 36;
    Add(dv, {{6, 0}, {30, 0}});
    Add(dv, {{18, -10}});
    Add(dv, {{18, 10}});
    g[246] = dv;
    Glyph dot;
    dot.right = 16;
    Add(dot, {{7, -1}, {9, -1}, {9, 1}, {7, 1}, {7, -1}});
    g[250] = g[249] = dot;
  }
  g[0] = g[255] = ascii[0];  // blanks
  g[32] = ascii[0];
  return g;
}

// ---- output -------------------------------------------------------------------

struct FontSpec {
  const char* name;
  const char* file;
  int height;  // text height at the natural size, pixels
  int narrowNum, narrowDen;
};

// Font numbers 1..10.
const FontSpec kFonts[10] = {
    {"Triplex", "rowmant", 31, 4, 5},       {"Small", "futural", 9, 1, 1},
    {"SansSerif", "futuram", 32, 4, 5},     {"Gothic", "gothiceng", 32, 9, 10},
    {"Script", "cursive", 37, 9, 10},       {"Simplex", "rowmans", 35, 9, 10},
    {"TriplexScript", "timesib", 31, 4, 5}, {"Complex", "timesr", 35, 4, 5},
    {"European", "futuram", 55, 11, 20},    {"Bold", "timesrb", 60, 17, 20},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fonts HERSHEY_DIR OUTPUT.cpp\n");
    return 2;
  }
  std::string dir = argv[1];
  std::ostringstream out;
  out << "// Generated by bgi/fonts/make_fonts.cc from the Hershey fonts; do not edit.\n"
         "#include \"bgi/fonts/stroke_font.h\"\n\nnamespace bgi::detail {\nnamespace {\n\n";
  for (int f = 0; f < 10; ++f) {
    const FontSpec& font = kFonts[f];
    std::vector<Glyph> glyphs = CodePage437(ReadJhf(dir + "/" + font.file + ".jhf"));
    std::vector<int> bytes;
    std::ostringstream table;
    for (int c = 0; c < 256; ++c) {
      const Glyph& g = glyphs[c];
      std::size_t first = bytes.size();
      bool firstStroke = true;
      for (const Stroke& s : g.strokes) {
        if (!firstStroke) bytes.push_back(-128);
        firstStroke = false;
        for (Pt p : s) {
          int y = p.y - kCapTop;
          if (p.x < -127 || p.x > 127 || y < -127 || y > 127)
            Fail(std::string(font.file) + ": glyph " + std::to_string(c) + " out of range");
          bytes.push_back(p.x);
          bytes.push_back(y);
        }
      }
      // Advance at the natural size: half units to pixels, rounded.
      double px = (g.right - g.left) / 2.0 * font.height / 28.0 * font.narrowNum / font.narrowDen;
      long advance = std::lround(px);
      if (advance > 255) Fail("advance too wide");
      table << "    {" << advance << ", " << (bytes.size() - first) << ", " << first << "},\n";
    }
    out << "const std::int8_t kPoints" << f << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i)
      out << (i % 24 == 0 ? "\n    " : " ") << bytes[i] << ",";
    out << "\n};\n\nconst StrokeGlyph kGlyphs" << f << "[256] = {\n" << table.str() << "};\n\n";
  }
  out << "}  // namespace\n\nconst StrokeFontData kStrokeFonts[kStrokeFontCount] = {\n";
  for (int f = 0; f < 10; ++f) {
    const FontSpec& s = kFonts[f];
    out << "    {\"" << s.name << "\", \"" << s.file << "\", " << s.height << ", " << s.narrowNum
        << ", " << s.narrowDen << ", kGlyphs" << f << ", kPoints" << f << "},\n";
  }
  out << "};\n\n}  // namespace bgi::detail\n";
  std::string text = out.str();
  // Leave an unchanged file alone so that nothing rebuilds needlessly.
  {
    std::ifstream old(argv[2]);
    std::stringstream had;
    had << old.rdbuf();
    if (old && had.str() == text) return 0;
  }
  std::ofstream file(argv[2]);
  file << text;
  if (!file) Fail(std::string("cannot write ") + argv[2]);
  return 0;
}
