// Build-time converter: Hershey .jhf font files -> generated C++ source with
// the ten stroked fonts of the graphics layer and its 8x8 default font, each
// covering the 256 characters of the screen's code page (850).
//
//   make_fonts HERSHEY_DIR OUTPUT.cpp
//
// The .jhf format: one glyph per line, a 5-character number, a 3-character
// count of coordinate pairs, then the pairs as characters offset from 'R'.
// The first pair holds the left and right bearings; the pair " R" lifts the
// pen. The files hold the printable ASCII range 32..127 in order.
//
// The 8x8 font starts from SDL2_gfx's bitmap font, laid out in code page 437:
// a character both code pages hold is taken from it, a small letter with an
// accent that code page 437 lacks is the letter under its accent, a capital
// with an accent is made here from the capital (with a design twice as fine
// for the larger sizes), and the few other signs are drawn here. In the stroked fonts
// letters with accents, the inverted punctuation, box-drawing signs and
// arrows are composed; the remaining signs are traced from the 8x8 bitmap so
// that nothing prints as a blank.

#include <SDL2/SDL2_gfxPrimitives_font.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machine/codepage.h"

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

constexpr int kCapTop = -24;   // top of the capitals (Hershey -12)
constexpr int kBaseline = 18;  // Hershey 9
constexpr int kXTop = -10;     // top of the small letters (Hershey -5)
constexpr int kBottom = 32;    // bottom of the descenders (Hershey 16)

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

// ---- the 8x8 font ---------------------------------------------------------------

using Bitmap = std::array<unsigned char, 8>;

// Code points of code page 437's bytes 128..255, the order of SDL2_gfx's
// font data (bytes 1..31 and 127 are the same signs in both code pages).
constexpr char32_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The code page 437 byte of a code point, or -1.
int Cp437Code(char32_t u) {
  if (u < 128) return static_cast<int>(u);
  for (int k = 0; k < 128; ++k)
    if (kCp437High[k] == u) return 128 + k;
  return -1;
}

Bitmap Gfx(int cp437) {
  Bitmap b{};
  for (int r = 0; r < 8; ++r) b[r] = gfxPrimitivesFontdata[8 * cp437 + r];
  return b;
}

Bitmap Drawn(const char* const (&rows)[8]) {
  Bitmap b{};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (rows[r][c] == '#') b[r] |= static_cast<unsigned char>(0x80 >> c);
  return b;
}

enum class Accent { None, Acute, Grave, Circumflex, Diaeresis, Tilde, Ring, Cedilla };

// A letter with an accent as its base letter and the accent.
struct Decomposed {
  char base = 0;
  Accent accent = Accent::None;
};

Decomposed Decompose(char32_t u) {
  using enum Accent;
  // U+00C0..U+00FF, capitals then small letters; ' ' where no letter of the
  // row is a base letter with an accent.
  static const char kBase[] = "AAAAAA CEEEEIIII NOOOOO  UUUUY  aaaaaa ceeeeiiii nooooo  uuuuy y";
  static const Accent kAccent[] = {
      Grave, Acute, Circumflex, Tilde,      Diaeresis,  Ring,  None,       Cedilla,
      Grave, Acute, Circumflex, Diaeresis,  Grave,      Acute, Circumflex, Diaeresis,
      None,  Tilde, Grave,      Acute,      Circumflex, Tilde, Diaeresis,  None,
      None,  Grave, Acute,      Circumflex, Diaeresis,  Acute, None,       None};
  if (u < 0xC0 || u > 0xFF || kBase[u - 0xC0] == ' ') return {};
  return {kBase[u - 0xC0], kAccent[(u - 0xC0) % 32]};
}

// ---- the accented capitals ----------------------------------------------------
//
// The 8x8 cell has seven rows above its baseline, all of them a capital's: a
// capital with an accent is the capital made shorter by dropping rows it can
// spare, the accent over it and a blank row between the two. The font has a
// second design of every glyph at twice the resolution (16x16, drawn at sizes
// 2 and up), where a capital with an accent loses only two of its fourteen
// rows, so that at the sizes of titles and menus it stays clearly taller than
// the small letters beside it.

// The rows of a glyph, the leftmost of `width` pixels in the highest bit.
using Rows = std::vector<std::uint32_t>;

// The rows without `remove` of them. Each time the row dropped is the one
// most like a neighbour (fewest pixels apart), then the one in the longest
// run of equal rows (a stem loses length before a bar loses thickness), then
// the one with the least ink, then the one nearest the middle; the first and
// the last row, the letter's ends, stay unless a row equal to them stands
// beside them.
Rows Carved(Rows rows, int remove) {
  for (; remove > 0; --remove) {
    const int n = static_cast<int>(rows.size());
    int best = -1;
    std::array<int, 4> bestKey{};
    for (int i = 0; i < n; ++i) {
      int like = 1000;
      if (i > 0) like = std::min(like, std::popcount(rows[i] ^ rows[i - 1]));
      if (i + 1 < n) like = std::min(like, std::popcount(rows[i] ^ rows[i + 1]));
      if ((i == 0 || i == n - 1) && like > 0) continue;
      int run = 1;
      for (int j = i - 1; j >= 0 && rows[j] == rows[i]; --j) ++run;
      for (int j = i + 1; j < n && rows[j] == rows[i]; ++j) ++run;
      const std::array<int, 4> key{like, -run, std::popcount(rows[i]), std::abs(2 * i - (n - 1))};
      if (best < 0 || key < bestKey) best = i, bestKey = key;
    }
    if (best < 0) Fail("a glyph with no row to spare");
    rows.erase(rows.begin() + best);
  }
  return rows;
}

// Each pixel of an 8x8 row as two side by side.
std::uint32_t Doubled(std::uint32_t row8) {
  std::uint32_t r = 0;
  for (int c = 0; c < 8; ++c)
    if (row8 & (0x80u >> c)) r |= 0xC000u >> (2 * c);
  return r;
}

// A run of pixels from column a to column b (inclusive) of a row `width` wide.
std::uint32_t Span(int width, int a, int b) {
  std::uint32_t r = 0;
  for (int c = std::max(a, 0); c <= std::min(b, width - 1); ++c) r |= 1u << (width - 1 - c);
  return r;
}

// The forms an accent may take over a capital whose ink is centred on column
// `c` (the left one of the two middle columns) in a cell `width` pixels
// wide, two rows tall first, then one row (an acute or a grave one row tall
// leans its way by standing right or left of the centre).
std::vector<Rows> AccentForms(Accent a, int width, int c) {
  auto s = [&](int x1, int x2) { return Span(width, c + x1, c + x2); };
  if (width == 8) {
    switch (a) {
      case Accent::Acute: return {{s(1, 2), s(0, 0)}, {s(1, 3)}};
      case Accent::Grave: return {{s(-2, -1), s(0, 0)}, {s(-2, 0)}};
      case Accent::Circumflex: return {{s(0, 0), s(-1, -1) | s(1, 1)}, {s(-1, 1)}};
      case Accent::Diaeresis: return {{s(-2, -1) | s(1, 2)}};
      case Accent::Tilde: return {{s(-2, -1) | s(1, 2), s(0, 0)}, {s(-2, 3)}};
      case Accent::Ring: return {{s(-1, 1)}};
      default: return {};
    }
  }
  switch (a) {
    case Accent::Acute: return {{s(1, 4), s(-1, 2)}, {s(1, 6)}};
    case Accent::Grave: return {{s(-3, 0), s(-1, 2)}, {s(-4, 1)}};
    case Accent::Circumflex: return {{s(-1, 2), s(-3, -2) | s(3, 4)}, {s(-2, 3)}};
    case Accent::Diaeresis: return {{s(-4, -1) | s(2, 5)}};
    case Accent::Tilde: return {{s(-5, -2) | s(3, 6), s(-1, 2)}, {s(-5, 6)}};
    case Accent::Ring: return {{s(-1, 2), s(-1, -1) | s(2, 2)}, {s(-1, 2)}};
    default: return {};
  }
}

// Whether any pixel of `a` touches (is or neighbours) a pixel of `b`, the two
// laid over the same rows.
bool TouchesAny(const Rows& a, const Rows& b, int width) {
  const std::uint32_t all = width == 32 ? ~0u : (1u << width) - 1;
  for (std::size_t r = 0; r < a.size(); ++r) {
    const std::uint32_t spread = (a[r] | a[r] << 1 | a[r] >> 1) & all;
    for (std::size_t q = r == 0 ? 0 : r - 1; q <= r + 1 && q < b.size(); ++q)
      if (spread & b[q]) return true;
  }
  return false;
}

// The centre of a glyph's ink across: the left of the two middle columns.
int InkCentreColumn(const Rows& rows, int width) {
  int lo = width, hi = -1;
  for (std::uint32_t r : rows)
    for (int c = 0; c < width; ++c)
      if (r & (1u << (width - 1 - c))) lo = std::min(lo, c), hi = std::max(hi, c);
  return lo > hi ? width / 2 - 1 : (lo + hi) / 2;
}

// A capital with its accent in a cell of `width` x `width` pixels, from the
// capital's rows there (7 or 14 above the baseline): the letter less `drop`
// rows under the tallest form of the accent that stands clear of it, or the
// whole letter with the cedilla hanging from its foot.
Rows AccentedCapital(const Rows& capital, Accent a, int drop) {
  const int width = static_cast<int>(capital.size()) / 7 * 8;
  const int above = static_cast<int>(capital.size());  // rows above the baseline
  const int c = InkCentreColumn(capital, width);
  Rows cell(width, 0);
  if (a == Accent::Cedilla) {
    for (int r = 0; r < above; ++r) cell[r] = capital[r];
    if (width == 8) cell[7] = Span(8, c, c + 1);
    else cell[14] = Span(16, c, c + 1), cell[15] = Span(16, c - 3, c + 1);
    return cell;
  }
  const Rows letter = Carved(capital, drop);
  const int top = above - static_cast<int>(letter.size());
  for (std::size_t r = 0; r < letter.size(); ++r) cell[top + r] = letter[r];
  // A form stands over a blank row or, where the letter's top leaves room
  // for it to reach down between the letter's ends without touching them,
  // right over the letter.
  for (const Rows& form : AccentForms(a, width, c))
    for (const int blank : {1, 0}) {
      const int h = static_cast<int>(form.size());
      if (h + blank > top) continue;
      Rows placed(width, 0);
      for (int r = 0; r < h; ++r) placed[top - blank - h + r] = form[r];
      if (TouchesAny(placed, cell, width)) continue;
      for (int r = 0; r < width; ++r) cell[r] |= placed[r];
      return cell;
    }
  Fail("no room for an accent");
}

// A capital's rows above the baseline in the 8x8 font, or twice as fine.
Rows CapitalRows(char base, bool fine) {
  Rows rows;
  for (int r = 0; r < 7; ++r) {
    const std::uint32_t row = gfxPrimitivesFontdata[8 * static_cast<unsigned char>(base) + r];
    rows.push_back(fine ? Doubled(row) : row);
    if (fine) rows.push_back(Doubled(row));
  }
  return rows;
}

// A letter the bitmap font lacks, or a capital with an accent: the accent in
// rows 0 and 1 over a small letter as it stands (its x-height starts at row
// 2), or the capital with its accent as above.
Bitmap ComposedBitmap(Decomposed d) {
  Bitmap b{};
  if (d.base >= 'A' && d.base <= 'Z') {
    const Rows cell = AccentedCapital(CapitalRows(d.base, false), d.accent, 2);
    for (int r = 0; r < 8; ++r) b[r] = static_cast<unsigned char>(cell[r]);
    return b;
  }
  int from = 0;  // the small letters code page 437 has: é, è, â, ä, ñ, å
  switch (d.accent) {
    case Accent::Acute: from = 0x82; break;
    case Accent::Grave: from = 0x8A; break;
    case Accent::Circumflex: from = 0x83; break;
    case Accent::Diaeresis: from = 0x84; break;
    case Accent::Tilde: from = 0xA4; break;
    case Accent::Ring: from = 0x86; break;
    default: break;
  }
  const Bitmap base = Gfx(static_cast<unsigned char>(d.base));
  for (int r = 0; r < 8; ++r) b[r] = r < 2 ? gfxPrimitivesFontdata[8 * from + r] : base[r];
  return b;
}

// The signs of code page 850 that neither the bitmap font nor a base letter
// gives.
Bitmap OwnBitmap(char32_t u) {
  switch (u) {
    case 0x00F8:
      return Drawn({"........", "......#.", ".#####..", "##..###.", "##.#.##.", "###..##.", ".#####..",
                    "#......."});  // ø
    case 0x00D8:
      return Drawn({".#####.#", "##...##.", "##..###.", "##.#.##.", "###..##.", "##...##.", "#.####..",
                    "........"});  // Ø
    case 0x00D7:
      return Drawn({"........", "........", "##...##.", ".##.##..", "..###...", ".##.##..", "##...##.",
                    "........"});  // ×
    case 0x00AE:
      return Drawn({".######.", "#......#", "#.###..#", "#.#..#.#", "#.###..#", "#.#..#.#", ".######.",
                    "........"});  // ®
    case 0x00A9:
      return Drawn({".######.", "#......#", "#..###.#", "#.#....#", "#.#....#", "#..###.#", ".######.",
                    "........"});  // ©
    case 0x00A4:
      return Drawn({"........", "##...##.", ".#####..", ".##.##..", ".##.##..", ".#####..", "##...##.",
                    "........"});  // ¤
    case 0x00F0:
      return Drawn({".##.##..", "..###...", ".##.##..", "....##..", ".#####..", "##..##..", ".####...",
                    "........"});  // ð
    case 0x00D0:
      return Drawn({"#####...", ".##.##..", ".##..##.", "####.##.", ".##..##.", ".##.##..", "#####...",
                    "........"});  // Ð
    case 0x00A6:
      return Drawn({"...##...", "...##...", "...##...", "........", "...##...", "...##...", "...##...",
                    "........"});  // ¦
    case 0x00FE:
      return Drawn({"........", "###.....", ".#####..", ".##..##.", ".##..##.", ".#####..", ".##.....",
                    "####...."});  // þ
    case 0x00DE:
      return Drawn({"####....", ".##.....", ".#####..", ".##..##.", ".#####..", ".##.....", "####....",
                    "........"});  // Þ
    case 0x00AF:
      return Drawn({"#######.", "........", "........", "........", "........", "........", "........",
                    "........"});  // ¯
    case 0x00B4:
      return Drawn({"....##..", "...##...", "........", "........", "........", "........", "........",
                    "........"});  // ´
    case 0x2017:
      return Drawn({"........", "........", "........", "........", "........", "########", "........",
                    "########"});  // ‗
    case 0x00BE:
      return Drawn({"###.....", ".##...#.", "###..#..", "....#.#.", "...#.##.", "..#.####", "......#.",
                    "........"});  // ¾
    case 0x00B9:
      return Drawn({"...##...", "..###...", "...##...", "...##...", "..####..", "........", "........",
                    "........"});  // ¹
    case 0x00B3:
      return Drawn({".####...", "....##..", "..###...", "....##..", ".####...", "........", "........",
                    "........"});  // ³
    case 0x00B8:
      return Drawn({"........", "........", "........", "........", "........", "...##...", "....##..",
                    "..###..."});  // ¸
    case 0x00A8:
      return Drawn({".##.##..", "........", "........", "........", "........", "........", "........",
                    "........"});  // ¨
    case 0x0131: {                 // ı: the i without its dot
      Bitmap b = Gfx('i');
      b[0] = b[1] = 0;
      return b;
    }
    case 0x00AD: return Gfx('-');  // soft hyphen
    default: return Gfx('?');
  }
}

// The 8x8 font in the screen's code page.
std::vector<Bitmap> ScreenBitmaps() {
  std::vector<Bitmap> font(256);
  for (int c = 0; c < 256; ++c) {
    const char32_t u = machine::UnicodeOf(static_cast<unsigned char>(c));
    if (c == 0) continue;
    if (c < 128) font[c] = Gfx(c);              // ASCII and the PC's signs, the same in both code pages
    else if (u == 0x00B7) font[c] = Gfx(0xF9);  // the middle dot as a square dot, not a dash
    else if (const Decomposed d = Decompose(u); d.base >= 'A' && d.base <= 'Z') font[c] = ComposedBitmap(d);
    else if (const int old = Cp437Code(u); old >= 0) font[c] = Gfx(old);
    else if (d.base) font[c] = ComposedBitmap(d);
    else font[c] = OwnBitmap(u);
  }
  return font;
}

// The 16x16 design of the 8x8 font: every glyph with its pixels doubled, but
// the capitals with accents drawn anew at that resolution.
using FineBitmap = std::array<std::uint16_t, 16>;

std::vector<FineBitmap> FineBitmaps(const std::vector<Bitmap>& bitmaps) {
  std::vector<FineBitmap> font(256);
  for (int c = 0; c < 256; ++c) {
    const Decomposed d = Decompose(machine::UnicodeOf(static_cast<unsigned char>(c)));
    if (d.base >= 'A' && d.base <= 'Z') {
      const Rows cell = AccentedCapital(CapitalRows(d.base, true), d.accent, 2);
      for (int r = 0; r < 16; ++r) font[c][r] = static_cast<std::uint16_t>(cell[r]);
    } else {
      for (int r = 0; r < 16; ++r) font[c][r] = static_cast<std::uint16_t>(Doubled(bitmaps[c][r / 2]));
    }
  }
  return font;
}

// Some of the font files (the simplex and Roman of the small and the complex
// fonts) draw the full stop and the comma, and the lower dots of the colon
// and semicolon, three units above the baseline, where they read as middle
// dots ("0.1.0" as "0·1·0") and the comma's tail ends on the baseline. These
// four are lowered together, so that the full stop sits on the baseline and
// the comma's tail hangs below it.
void PunctuationOnTheBaseline(std::vector<Glyph>& ascii) {
  int bottom = -1000;
  for (const Stroke& s : ascii['.' - 32].strokes)
    for (Pt p : s) bottom = std::max(bottom, p.y);
  const int drop = kBaseline - bottom;
  if (bottom == -1000 || drop <= 0) return;
  for (char c : {'.', ',', ':', ';'})
    for (Stroke& s : ascii[static_cast<unsigned char>(c) - 32].strokes)
      for (Pt& p : s) p.y += drop;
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
      t.push_back(
          {static_cast<int>(std::lround(p.x * sx + dx)), static_cast<int>(std::lround(p.y * sy + dy))});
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

// How far apart the parallel strokes of a capital's stem lie, in half
// units: the spread of the strokes of "I" across the middle of the capitals'
// height (0 for a font drawn with single strokes), at most 8.
int StemSpread(const Glyph& capitalI) {
  const double mid = (kCapTop + kBaseline) / 2.0;
  double lo = 1000, hi = -1000;
  for (const Stroke& s : capitalI.strokes)
    for (std::size_t i = 1; i < s.size(); ++i) {
      const Pt a = s[i - 1], b = s[i];
      if ((a.y - mid) * (b.y - mid) > 0 || a.y == b.y) continue;
      const double x = a.x + (b.x - a.x) * (mid - a.y) / static_cast<double>(b.y - a.y);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  return lo > hi ? 0 : std::min(8, static_cast<int>(std::lround(hi - lo)));
}

// `stem` is the font's StemSpread: a capital's acute or grave is drawn as
// thick as the capital's stems.
Glyph WithAccent(const Glyph& base, Accent a, bool capital, int stem) {
  Glyph g = capital || a == Accent::Cedilla ? base : Dotless(base);
  int top = capital ? kCapTop : kXTop;
  int cx = a == Accent::Cedilla ? InkCentre(base, kBaseline - 6, kBaseline) : InkCentre(base, top, top + 8);
  // The accent lies between yb (its foot) and yt (its head); a capital's
  // acute or grave is wider than it is tall, so that it never reads as a dot.
  int yb = capital ? kCapTop - 3 : kXTop - 4;
  int yt = capital ? kCapTop - 9 : kXTop - 12;
  int ym = (yb + yt) / 2;
  const int lean = capital ? 1 : 0;
  switch (a) {
    case Accent::None: break;
    case Accent::Acute:
    case Accent::Grave: {
      // A capital's accent is a band of strokes side by side, as thick as
      // the letters' own stems: a single hairline over a bold capital reads
      // as a speck.
      const int way = a == Accent::Acute ? 1 : -1;
      const int half = capital ? std::clamp(stem, 1, 4) : 0;  // a mark at most 16 half units wide
      for (int d = -half; d <= half; ++d)
        Add(g, {{cx - way * (2 + lean) + d, yb}, {cx + way * (4 + lean) + d, yt}});
      break;
    }
    case Accent::Circumflex: Add(g, {{cx - 6, yb}, {cx, yt}, {cx + 6, yb}}); break;
    case Accent::Diaeresis:
      for (int ox : {-5, 5})
        Add(g, {{cx + ox - 1, ym - 1},
                {cx + ox + 1, ym - 1},
                {cx + ox + 1, ym + 1},
                {cx + ox - 1, ym + 1},
                {cx + ox - 1, ym - 1}});
      break;
    case Accent::Tilde:
      Add(g, {{cx - 8, yb}, {cx - 6, yt + 1}, {cx - 3, yt}, {cx + 3, yb}, {cx + 6, yb}, {cx + 8, yt + 1}});
      break;
    case Accent::Ring:
      Add(g, {{cx - 1, yt},
              {cx + 1, yt},
              {cx + 3, ym - 1},
              {cx + 3, ym + 1},
              {cx + 1, yb},
              {cx - 1, yb},
              {cx - 3, ym + 1},
              {cx - 3, ym - 1},
              {cx - 1, yt}});
      break;
    case Accent::Cedilla:
      Add(g, {{cx, kBaseline},
              {cx, kBaseline + 3},
              {cx + 3, kBaseline + 5},
              {cx, kBaseline + 8},
              {cx - 3, kBaseline + 7}});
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
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0},
    {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1},
    {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1},
    {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},
    {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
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
Glyph Traced(const Bitmap& rows) {
  Glyph g;
  g.right = kSignWidth;
  auto on = [&](int c, int r) { return c >= 0 && c < 8 && r >= 0 && r < 8 && (rows[r] & (0x80 >> c)); };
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
      if (!on(c - 1, r) && !on(c + 1, r) && !on(c, r - 1) && !on(c, r + 1)) Add(g, {{px(c), py(r)}});
    }
  return g;
}

std::vector<Glyph> ScreenGlyphs(std::vector<Glyph> ascii, const std::vector<Bitmap>& bitmaps) {
  PunctuationOnTheBaseline(ascii);
  std::vector<Glyph> g(256);
  for (int c = 0; c < 256; ++c) g[c] = Traced(bitmaps[c]);
  for (int c = 32; c < 127; ++c) g[c] = ascii[c - 32];
  auto A = [&](char c) -> const Glyph& { return ascii[static_cast<unsigned char>(c) - 32]; };
  // The screen byte of a code point the code page holds.
  auto at = [](char32_t u) { return machine::CodeOf(u); };
  for (int c = 128; c < 256; ++c) {
    const char32_t u = machine::UnicodeOf(static_cast<unsigned char>(c));
    if (const Decomposed d = Decompose(u); d.base)
      g[c] = WithAccent(A(d.base), d.accent, d.base >= 'A' && d.base <= 'Z', StemSpread(A('I')));
    else if (const int old = Cp437Code(u); old >= 179 && old <= 218) g[c] = BoxSign(kBoxArms[old - 179]);
  }
  g[at(0x0131)] = Dotless(A('i'));             // ı
  g[at(0x00AD)] = A('-');                      // soft hyphen
  g[at(0x00E6)] = Joined(A('a'), A('e'), 6);   // æ
  g[at(0x00C6)] = Joined(A('A'), A('E'), 10);  // Æ
  {                                            // ¢: c with a bar through it
    Glyph cent = A('c');
    int cx = InkCentre(cent, kXTop, kBaseline);
    Add(cent, {{cx + 1, kXTop - 6}, {cx - 1, kBaseline + 6}});
    g[at(0x00A2)] = cent;
  }
  {  // ¥: Y with two bars
    Glyph yen = A('Y');
    int cx = InkCentre(yen, kBaseline - 8, kBaseline);
    Add(yen, {{cx - 7, 2}, {cx + 7, 2}});
    Add(yen, {{cx - 7, 8}, {cx + 7, 8}});
    g[at(0x00A5)] = yen;
  }
  // ª º: raised small a and o, underlined.
  for (auto [u, base] : {std::pair{char32_t{0x00AA}, 'a'}, std::pair{char32_t{0x00BA}, 'o'}}) {
    Glyph s = Transformed(A(base), 0.6, 0.6, 2, kCapTop - 0.6 * kXTop);
    s.right = static_cast<int>(A(base).right * 0.6) + 4;
    Add(s, {{2, -4}, {s.right - 2, -4}});
    g[at(u)] = s;
  }
  g[at(0x00BF)] = Inverted(A('?'));  // ¿
  g[at(0x00A1)] = Inverted(A('!'));  // ¡
  {                                  // ¬
    Glyph m;
    m.right = kSignWidth;
    Add(m, {{6, -2}, {26, -2}, {26, 6}});
    g[at(0x00AC)] = m;
  }
  {  // « and »
    Glyph l, r;
    l.right = r.right = 28;
    Add(l, {{12, -8}, {4, 0}, {12, 8}});
    Add(l, {{22, -8}, {14, 0}, {22, 8}});
    Add(r, {{6, -8}, {14, 0}, {6, 8}});
    Add(r, {{16, -8}, {24, 0}, {16, 8}});
    g[at(0x00AB)] = l;
    g[at(0x00BB)] = r;
  }
  g[16] = Triangle(1, 0);       // ►
  g[17] = Triangle(-1, 0);      // ◄
  g[30] = Triangle(0, -1);      // ▲
  g[31] = Triangle(0, 1);       // ▼
  g[24] = Arrow(0, -1, false);  // ↑
  g[25] = Arrow(0, 1, false);   // ↓
  g[26] = Arrow(1, 0, false);   // →
  g[27] = Arrow(-1, 0, false);  // ←
  g[18] = Arrow(0, -1, true);   // ↕
  g[29] = Arrow(1, 0, true);    // ↔
  {                             // ° ± ÷ · ×
    Glyph deg;
    deg.right = 20;
    Add(deg, {{8, -24}, {12, -24}, {14, -22}, {14, -18}, {12, -16}, {8, -16}, {6, -18}, {6, -22}, {8, -24}});
    g[at(0x00B0)] = deg;
    Glyph pm;
    pm.right = 36;
    Add(pm, {{18, -14}, {18, 6}});
    Add(pm, {{6, -4}, {30, -4}});
    Add(pm, {{6, 14}, {30, 14}});
    g[at(0x00B1)] = pm;
    Glyph dv;
    dv.right = 36;
    Add(dv, {{6, 0}, {30, 0}});
    Add(dv, {{18, -10}});
    Add(dv, {{18, 10}});
    g[at(0x00F7)] = dv;
    // The middle dot (of "l·l") halfway up the font's own small letters.
    int xTop = 1000, xBottom = -1000;
    for (const Stroke& st : A('x').strokes)
      for (Pt p : st) xTop = std::min(xTop, p.y), xBottom = std::max(xBottom, p.y);
    const int my = xTop < xBottom ? (xTop + xBottom) / 2 : (kXTop + kBaseline) / 2;
    Glyph dot;
    dot.right = 16;
    Add(dot, {{7, my - 1}, {9, my - 1}, {9, my + 1}, {7, my + 1}, {7, my - 1}});
    g[at(0x00B7)] = dot;
    Glyph times;
    times.right = 32;
    Add(times, {{6, -12}, {26, 8}});
    Add(times, {{26, -12}, {6, 8}});
    g[at(0x00D7)] = times;
  }
  g[0] = g[at(0x00A0)] = ascii[0];  // blanks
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
         "#include \"bgi/fonts/bitmap_font.h\"\n#include \"bgi/fonts/stroke_font.h\"\n\nnamespace bgi::detail {\n\n";
  const std::vector<Bitmap> bitmaps = ScreenBitmaps();
  out << "const std::uint8_t kBitmapFont[256][8] = {";
  for (int c = 0; c < 256; ++c) {
    out << (c % 4 == 0 ? "\n    " : " ") << "{";
    for (int r = 0; r < 8; ++r) out << (r ? ", " : "") << static_cast<int>(bitmaps[c][r]);
    out << "},";
  }
  out << "\n};\n\n";
  const std::vector<FineBitmap> fine = FineBitmaps(bitmaps);
  out << "const std::uint16_t kBitmapFontFine[256][16] = {";
  for (int c = 0; c < 256; ++c) {
    out << (c % 2 == 0 ? "\n    " : " ") << "{";
    for (int r = 0; r < 16; ++r) out << (r ? ", " : "") << fine[c][r];
    out << "},";
  }
  out << "\n};\n\nnamespace {\n\n";
  for (int f = 0; f < 10; ++f) {
    const FontSpec& font = kFonts[f];
    std::vector<Glyph> glyphs = ScreenGlyphs(ReadJhf(dir + "/" + font.file + ".jhf"), bitmaps);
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
    for (std::size_t i = 0; i < bytes.size(); ++i) out << (i % 24 == 0 ? "\n    " : " ") << bytes[i] << ",";
    out << "\n};\n\nconst StrokeGlyph kGlyphs" << f << "[256] = {\n" << table.str() << "};\n\n";
  }
  out << "}  // namespace\n\nconst StrokeFontData kStrokeFonts[kStrokeFontCount] = {\n";
  for (int f = 0; f < 10; ++f) {
    const FontSpec& s = kFonts[f];
    out << "    {\"" << s.name << "\", \"" << s.file << "\", " << s.height << ", " << s.narrowNum << ", "
        << s.narrowDen << ", kGlyphs" << f << ", kPoints" << f << "},\n";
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
