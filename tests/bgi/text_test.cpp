// Text of the graphics layer: metrics, placement, the current point, the
// code page's coverage in every font, the marks of the letters and the
// punctuation, clipping and vertical text.

#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bgi/graph.h"
#include "machine/codepage.h"
#include "machine/machine.h"
#include "machine/platform.h"

namespace bgi {
namespace {

struct Box {
  int x1 = 10000, y1 = 10000, x2 = -1, y2 = -1;
  bool Empty() const { return x2 < 0; }
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
};

using PixelSet = std::set<std::pair<int, int>>;

class TextTest : public trazas::test::GraphicsTest {
 protected:
  static Box Ink(int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
    Box b;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (At(x, y) != 0) {
          b.x1 = std::min(b.x1, x);
          b.y1 = std::min(b.y1, y);
          b.x2 = std::max(b.x2, x);
          b.y2 = std::max(b.y2, y);
        }
    return b;
  }
  static PixelSet Pixels() {
    PixelSet s;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (At(x, y) != 0) s.insert({x, y});
    return s;
  }
  // Sets the font at a size; size 0 takes the user size mx/dx by my/dy.
  static void Style(int font, int size, int mx = 1, int dx = 1, int my = 1, int dy = 1, int dir = HorizDir) {
    SetTextStyle(font, dir, size);
    if (size == UserCharSize) SetUserCharSize(mx, dx, my, dy);
  }
  // The ink of `text` written alone at (x, y) on a clear screen.
  static Box InkOf(int x, int y, const std::string& text) {
    ClearDevice();
    OutTextXY(x, y, text);
    return Ink();
  }
};

// ---- metrics ---------------------------------------------------------------------

struct MetricCase {
  int font, size, mx, dx, my, dy;
  const char* text;  // UTF-8
  int width, height;
};

const MetricCase kMetrics[] = {
    {DefaultFont, 1, 0, 0, 0, 0, "Aciertos:", 72, 8},
    {DefaultFont, 3, 0, 0, 0, 0, "M", 24, 24},
    {DefaultFont, 0, 0, 0, 0, 0, "MM", 16, 8},  // size 0 draws as 1
    {TriplexFont, 4, 0, 0, 0, 0, "DIBUJO TÉCNICO", 243, 31},
    {TriplexFont, 1, 0, 0, 0, 0, "salir", 41, 18},
    {TriplexFont, 10, 0, 0, 0, 0, "M", 92, 124},
    {TriplexFont, 0, 2, 3, 3, 3, "S.Europ./Americ.", 173, 31},
    {TriplexFont, 0, 2, 2, 2, 2, "Resultados Test:", 252, 31},
    {SmallFont, 0, 1, 1, 2, 1, "M", 8, 18},
    {SmallFont, 0, 2, 1, 2, 1, "VERTICAL", 90, 18},
    {SmallFont, 0, 1, 1, 1, 1, "seleccionar otra o sobre CANCEL para terminar.", 253, 9},
    {SmallFont, 0, 1, 1, 1, 1, "Circ. tangente a otra y a una recta conociendo el pto.de tang.", 328, 9},
    {SmallFont, 6, 0, 0, 0, 0, "FRONTAL", 69, 15},
    {SansSerifFont, 4, 0, 0, 0, 0, "Instrucciones:", 200, 32},
    {SansSerifFont, 1, 0, 0, 0, 0, "P", 10, 19},
    {GothicFont, 2, 0, 0, 0, 0, "Gothic", 63, 21},
    {ScriptFont, 5, 0, 0, 0, 0, "Script", 117, 49},
    {SimplexFont, 7, 0, 0, 0, 0, "Simplex", 270, 70},
    {TriplexScrFont, 0, 1, 1, 1, 1, "CORRECTAS!", 186, 31},
    {ComplexFont, 0, 3, 4, 3, 4, "¿Cual es la recta intersección", 384, 26},
    {ComplexFont, 9, 0, 0, 0, 0, "ñ", 66, 105},
    {EuropeanFont, 3, 0, 0, 0, 0, "European", 119, 41},
    {BoldFont, 8, 0, 0, 0, 0, "Bold", 340, 150},
};

class Metrics : public TextTest, public ::testing::WithParamInterface<MetricCase> {};

TEST_P(Metrics, WidthAndHeight) {
  const MetricCase& c = GetParam();
  Style(c.font, c.size, c.mx, c.dx, c.my, c.dy);
  const std::string text = machine::Cp(c.text);
  EXPECT_EQ(TextWidth(text), c.width) << c.text;
  EXPECT_EQ(TextHeight(text), c.height) << c.text;
  // A text is as wide as its characters together, and wider by the steps
  // that part letters that would touch.
  int sum = 0;
  for (char ch : text) sum += TextWidth(std::string(1, ch));
  EXPECT_LE(sum, c.width);
  EXPECT_LE(c.width - sum, static_cast<int>(text.size()) / 4) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, Metrics, ::testing::ValuesIn(kMetrics));

TEST_F(TextTest, NaturalHeightsAndTheSizeLadder) {
  const int natural[11] = {8, 31, 9, 32, 32, 37, 35, 31, 35, 55, 60};
  const int num[10] = {3, 2, 3, 1, 4, 5, 2, 5, 3, 4}, den[10] = {5, 3, 4, 1, 3, 3, 1, 2, 1, 1};
  for (int font = TriplexFont; font <= BoldFont; ++font) {
    Style(font, UserCharSize, 1, 1, 1, 1);
    EXPECT_EQ(TextHeight("M"), natural[font]) << font;
    for (int size = 1; size <= 10; ++size) {
      SetTextStyle(font, HorizDir, size);
      EXPECT_EQ(TextHeight("M"), natural[font] * num[size - 1] / den[size - 1]) << font << " " << size;
    }
  }
  for (int size = 1; size <= 10; ++size) {
    SetTextStyle(DefaultFont, HorizDir, size);
    EXPECT_EQ(TextHeight("M"), 8 * size);
    EXPECT_EQ(TextWidth("MMM"), 24 * size);
  }
}

TEST_F(TextTest, MenuRowPitchOfTheSmallFontAtDoubleHeight) {
  SetTextStyle(SmallFont, HorizDir, 0);
  SetUserCharSize(1, 1, 2, 1);
  EXPECT_EQ(TextHeight("M") + 2, 20);
}

TEST_F(TextTest, UserSizeScalesWidthAndHeightApart) {
  Style(SansSerifFont, UserCharSize, 1, 1, 1, 1);
  const int w = TextWidth("ABCD"), h = TextHeight("ABCD");
  SetUserCharSize(3, 1, 1, 2);
  EXPECT_EQ(TextHeight("ABCD"), h / 2);
  EXPECT_NEAR(TextWidth("ABCD"), 3 * w, 3);
  // The user size applies at once to a stroked font set at a fixed size.
  SetTextStyle(SansSerifFont, HorizDir, 4);
  SetUserCharSize(2, 1, 2, 1);
  TextSettingsType t;
  GetTextSettings(t);
  EXPECT_EQ(t.charSize, UserCharSize);
  EXPECT_EQ(TextHeight("M"), 64);
}

// The layouts of the programs need these texts to fit their boxes.
struct FitCase {
  int font, mx, dx, my, dy;
  const char* text;
  int maxWidth;
};

TEST_F(TextTest, ProgramTextsFitTheirBoxes) {
  const FitCase cases[] = {
      {SmallFont, 1, 1, 2, 1, "Circ. tangente a otra y a una recta conociendo el pto.de tang.", 369},
      {SmallFont, 1, 1, 1, 1, "seleccionar otra o sobre CANCEL para terminar.", 471 - 183 - 4},
      {SmallFont, 1, 1, 1, 1, "Que planos pueden contener una recta ..", 519 - 132 - 4},
      {TriplexFont, 2, 3, 3, 3, "S.Europ./Americ.", 383 - 198 - 2},
      {TriplexFont, 2, 2, 2, 2, "Resultados Test:", 462 - 204 - 4},
      {TriplexScrFont, 1, 1, 1, 1, "CORRECTAS!", 383 - 184 - 2},
      {ComplexFont, 3, 4, 3, 4, "¿Cual es la recta intersección", 521 - 113 - 2},
      {SansSerifFont, 1, 1, 1, 1, "Instrucciones:", 471 - 204 - 4},
      {SansSerifFont, 1, 1, 1, 1, "QUE CONTIENE A L.T.", 521 - 196 - 2},
      {SansSerifFont, 1, 1, 1, 1, "PROY. HORIZONTAL", 521 - 196 - 2},
  };
  for (const FitCase& c : cases) {
    Style(c.font, UserCharSize, c.mx, c.dx, c.my, c.dy);
    EXPECT_LE(TextWidth(machine::Cp(c.text)), c.maxWidth) << c.text;
  }
}

// ---- placement and the current point ----------------------------------------------

TEST_F(TextTest, TopOfTheCapitalsIsAtYWithTopJustification) {
  for (int font = DefaultFont; font <= BoldFont; ++font) {
    SetTextStyle(font, HorizDir, font == DefaultFont ? 2 : 1);
    const Box b = InkOf(100, 150, "HI");
    ASSERT_FALSE(b.Empty()) << font;
    EXPECT_EQ(b.y1, 150) << font;
    EXPECT_NEAR(b.x1, 100, font == DefaultFont ? 2 : 4) << font;
  }
}

struct JustifyCase {
  int font, horiz, vert;
};

class Justify : public TextTest, public ::testing::WithParamInterface<JustifyCase> {};

TEST_P(Justify, PlacesTheTextBoxAroundThePoint) {
  const JustifyCase& c = GetParam();
  SetTextStyle(c.font, HorizDir, 2);
  const std::string text = "HMH";
  const int w = TextWidth(text), h = TextHeight(text);
  SetTextJustify(LeftText, TopText);
  const Box left = InkOf(300, 200, text);
  SetTextJustify(c.horiz, c.vert);
  const Box b = InkOf(300, 200, text);
  const int dx = c.horiz == CenterText ? w / 2 : c.horiz == RightText ? w : 0;
  const int dy = c.vert == CenterText ? h / 2 : c.vert == BottomText ? h - (c.font == DefaultFont) : 0;
  EXPECT_EQ(b.x1, left.x1 - dx);
  EXPECT_EQ(b.y1, left.y1 - dy);
  EXPECT_EQ(b.Width(), left.Width());
}

INSTANTIATE_TEST_SUITE_P(Table, Justify,
                         ::testing::Values(JustifyCase{DefaultFont, CenterText, CenterText},
                                           JustifyCase{DefaultFont, RightText, BottomText},
                                           JustifyCase{TriplexFont, CenterText, TopText},
                                           JustifyCase{TriplexFont, RightText, CenterText},
                                           JustifyCase{SmallFont, LeftText, BottomText},
                                           JustifyCase{SansSerifFont, RightText, BottomText}));

TEST_F(TextTest, OutTextMovesTheCurrentPointOnlyForLeftHorizontalText) {
  struct Case {
    int dir, horiz;
    bool moves;
  } cases[] = {{HorizDir, LeftText, true},
               {HorizDir, CenterText, false},
               {HorizDir, RightText, false},
               {VertDir, LeftText, false}};
  for (const Case& c : cases) {
    for (int font : {DefaultFont, TriplexFont}) {
      SetTextStyle(font, c.dir, 1);
      SetTextJustify(c.horiz, TopText);
      MoveTo(40, 60);
      OutText("Ab¿");
      EXPECT_EQ(GetX(), c.moves ? 40 + TextWidth("Ab¿") : 40) << font;
      EXPECT_EQ(GetY(), 60);
    }
  }
  // Consecutive OutText calls join up as one text would.
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetTextJustify(LeftText, TopText);
  ClearDevice();
  MoveTo(10, 10);
  OutText("Pa");
  OutText("lo");
  EXPECT_EQ(GetX(), 10 + TextWidth("Palo"));
  const PixelSet pieces = Pixels();
  ClearDevice();
  OutTextXY(10, 10, "Palo");
  EXPECT_EQ(Pixels(), pieces);
}

TEST_F(TextTest, OutTextXYLeavesTheCurrentPoint) {
  MoveTo(5, 6);
  OutTextXY(100, 100, "texto");
  EXPECT_EQ(GetX(), 5);
  EXPECT_EQ(GetY(), 6);
}

TEST_F(TextTest, CoordinatesAreViewportRelative) {
  SetTextStyle(SmallFont, HorizDir, 4);
  const Box plain = InkOf(120, 130, "Q");
  SetViewPort(100, 100, 400, 400, true);
  ClearDevice();
  OutTextXY(20, 30, "Q");
  const Box b = Ink();
  EXPECT_EQ(b.x1, plain.x1);
  EXPECT_EQ(b.y1, plain.y1);
}

TEST_F(TextTest, TextOverwritesWhateverTheWriteMode) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetWriteMode(XORPut);
  SetColor(Yellow);
  OutTextXY(50, 50, "X");
  OutTextXY(50, 50, "X");
  EXPECT_EQ(At(50, 50), Yellow);  // the X's corner pixel, drawn twice, not erased
  SetWriteMode(CopyPut);
}

// ---- the code page in the fonts ------------------------------------------------------

TEST_F(TextTest, AccentedLettersDifferFromTheirBaseAboveIt) {
  const std::pair<const char*, const char*> pairs[] = {
      {"a", "á"}, {"e", "é"}, {"i", "í"}, {"o", "ó"}, {"u", "ú"},
      {"u", "ü"}, {"n", "ñ"}, {"N", "Ñ"}, {"E", "É"}, {"c", "ç"},
  };
  for (int font = TriplexFont; font <= BoldFont; ++font) {
    SetTextStyle(font, HorizDir, 4);
    for (auto [base, accented] : pairs) {
      ClearDevice();
      OutTextXY(100, 100, machine::Cp(base));
      const PixelSet b = Pixels();
      const Box bb = Ink();
      ClearDevice();
      OutTextXY(100, 100, machine::Cp(accented));
      const PixelSet a = Pixels();
      const Box ab = Ink();
      EXPECT_NE(a, b) << font << " " << accented;
      // The cedilla hangs below; every other accent sits above the letter.
      // On the i the accent takes the place of the dot.
      if (std::string(base) == "c") {
        EXPECT_GT(ab.y2, bb.y2) << font;
      } else if (std::string(base) != "i") {
        EXPECT_LT(ab.y1, bb.y1) << font << " " << accented;
      }
      EXPECT_EQ(TextWidth(machine::Cp(accented)), TextWidth(machine::Cp(base))) << font << " " << accented;
    }
  }
}

// Pieces of ink that touch no other (8-connected), of the glyphs drawn alone.
int Pieces(const PixelSet& ink) {
  PixelSet left = ink;
  int pieces = 0;
  while (!left.empty()) {
    ++pieces;
    std::vector<std::pair<int, int>> todo{*left.begin()};
    left.erase(left.begin());
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          auto it = left.find({x + dx, y + dy});
          if (it == left.end()) continue;
          todo.push_back(*it);
          left.erase(it);
        }
    }
  }
  return pieces;
}

// The glyphs with dots or accents, and the pieces each shows: the dots and
// accents stand apart from the rest.
const std::pair<const char*, int> kDotted[] = {
    {":", 2}, {";", 2}, {".", 1}, {"!", 2}, {"?", 2}, {"i", 2}, {"j", 2}, {"ü", 3}, {"á", 2},
    {"é", 2}, {"í", 2}, {"ó", 2}, {"ú", 2}, {"ñ", 2}, {"É", 2}, {"¿", 2}, {"¡", 2},
};

TEST_F(TextTest, DotsOfTheSmallFontStandApartAtItsNaturalSize) {
  Style(SmallFont, UserCharSize, 1, 1, 1, 1);
  for (auto [glyph, pieces] : kDotted) {
    ClearDevice();
    OutTextXY(100, 100, machine::Cp(glyph));
    EXPECT_EQ(Pieces(Pixels()), pieces) << glyph;
  }
  // The dots keep clear of the letter before them too, whose ink may reach
  // into their cell ("Aciertos:" would end in "s=").
  for (const char* after : {"s", "o", "l", "a"}) {
    ClearDevice();
    OutTextXY(100, 100, after);
    const int alone = Pieces(Pixels());
    ClearDevice();
    OutTextXY(100, 100, std::string(after) + ":");
    EXPECT_EQ(Pieces(Pixels()), alone + 2) << after << ":";
  }
  // "Aciertos:" ends with a colon, not with "=": two dots one above the other.
  ClearDevice();
  OutTextXY(100, 100, ":");
  const Box colon = Ink();
  EXPECT_LE(colon.Width(), 2);
  EXPECT_GE(colon.Height(), 3);
}

TEST_F(TextTest, DotsStandApartAtEverySizeOfEveryStrokedFont) {
  for (int font = TriplexFont; font <= BoldFont; ++font) {
    for (int size = 0; size <= 10; ++size) {
      Style(font, size);  // size 0: the natural size, user size 1:1
      for (auto [glyph, pieces] : kDotted) {
        ClearDevice();
        OutTextXY(100, 100, machine::Cp(glyph));
        // At large sizes a letter or a dot outline may itself show apart.
        EXPECT_GE(Pieces(Pixels()), pieces) << "font " << font << " size " << size << " " << glyph;
      }
    }
  }
}

// The sizes the programs write their texts at: every size of the ladder and
// the user sizes of their titles, labels and menus.
struct TextSize {
  int size, mx, dx, my, dy;
};
const TextSize kTextSizes[] = {
    {1, 1, 1, 1, 1},
    {2, 1, 1, 1, 1},
    {3, 1, 1, 1, 1},
    {4, 1, 1, 1, 1},
    {5, 1, 1, 1, 1},
    {6, 1, 1, 1, 1},
    {7, 1, 1, 1, 1},
    {8, 1, 1, 1, 1},
    {9, 1, 1, 1, 1},
    {10, 1, 1, 1, 1},
    {UserCharSize, 1, 1, 1, 1},
    {UserCharSize, 1, 1, 3, 2},
    {UserCharSize, 3, 2, 3, 2},
    {UserCharSize, 2, 1, 2, 1},
    {UserCharSize, 3, 4, 3, 4},
};

std::string SizeName(const TextSize& t) {
  if (t.size != UserCharSize) return "size " + std::to_string(t.size);
  return "user size " + std::to_string(t.mx) + "/" + std::to_string(t.dx) + " by " + std::to_string(t.my) +
         "/" + std::to_string(t.dy);
}

// Every letter with a mark of Spanish, Catalan, Galician and Basque: the
// mark lies above the letter, touching none of its ink, and over it. A
// capital's mark stands clear of the letter's box by a blank row and reads as
// a mark, not a speck: wider than one of the letter's stems (two pixels at
// least), two pixels down and, where the font draws its stems two pixels
// thick or more, two pixels thick itself.
// (The small font's sizes 1 to 3, text 5 to 7 pixels tall, are left out: the
// programs write it at size 4 and larger.)
struct MarkedLetter {
  const char* letter;
  const char* base;
};
const MarkedLetter kMarkedLetters[] = {
    {"Á", "A"}, {"É", "E"}, {"Í", "I"}, {"Ó", "O"}, {"Ú", "U"}, {"À", "A"}, {"È", "E"},
    {"Ò", "O"}, {"Ñ", "N"}, {"Ü", "U"}, {"Ï", "I"}, {"á", "a"}, {"é", "e"}, {"ó", "o"},
    {"ú", "u"}, {"à", "a"}, {"è", "e"}, {"ò", "o"}, {"ñ", "n"}, {"ü", "u"},
};

// Whether the small font at a size smaller than any the programs use.
bool TinySmallFont(int font, const TextSize& t) { return font == SmallFont && t.size >= 1 && t.size <= 3; }

// The thickness of a letter's stem: the longest run of ink across the middle
// row of "I" drawn alone.
int StemWidth() {
  ClearDevice();
  OutTextXY(100, 100, "I");
  Box b;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (machine::Video().pixels[static_cast<std::size_t>(y) * 640 + x]) {
        b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x);
        b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
      }
  const int y = (b.y1 + b.y2) / 2;
  int best = 0, run = 0;
  for (int x = b.x1; x <= b.x2 + 1; ++x) {
    run = machine::Video().pixels[static_cast<std::size_t>(y) * 640 + x] ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

TEST_F(TextTest, MarksOfTheLettersStandClearAboveThemInEveryStrokedFontAndSize) {
  for (int font = TriplexFont; font <= BoldFont; ++font)
    for (const TextSize& t : kTextSizes) {
      if (TinySmallFont(font, t)) continue;
      Style(font, t.size, t.mx, t.dx, t.my, t.dy);
      const int stem = StemWidth();
      for (const MarkedLetter& m : kMarkedLetters) {
        const std::string where = std::string(m.letter) + " in font " + std::to_string(font) + " at " +
                                  SizeName(t);
        ClearDevice();
        OutTextXY(200, 200, machine::Cp(m.base));
        const PixelSet base = Pixels();
        const Box letter = Ink();
        ClearDevice();
        OutTextXY(200, 200, machine::Cp(m.letter));
        const PixelSet marked = Pixels();
        // The letter is drawn as it is without its mark; the rest is the mark.
        Box mark;
        for (auto [x, y] : marked) {
          if (base.count({x, y})) continue;
          mark.x1 = std::min(mark.x1, x), mark.x2 = std::max(mark.x2, x);
          mark.y1 = std::min(mark.y1, y), mark.y2 = std::max(mark.y2, y);
        }
        ASSERT_FALSE(mark.Empty()) << where;
        EXPECT_TRUE(std::includes(marked.begin(), marked.end(), base.begin(), base.end())) << where;
        EXPECT_LT(mark.y1, letter.y1) << where << ": the mark is not above the letter";
        bool touches = false;
        for (auto [x, y] : marked)
          if (!base.count({x, y}))
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) touches = touches || base.count({x + dx, y + dy});
        EXPECT_FALSE(touches) << where << ": the mark touches the letter";
        EXPECT_TRUE(mark.x1 <= letter.x2 && mark.x2 >= letter.x1)
            << where << ": the mark is not over the letter";
        const bool capital = m.base[0] >= 'A' && m.base[0] <= 'Z';
        if (!capital) continue;
        EXPECT_LT(mark.y2, letter.y1 - 1) << where << ": no blank row between the mark and the letter";
        const bool stroke = std::string(m.letter) != "Ñ" && std::string(m.letter) != "Ü" &&
                            std::string(m.letter) != "Ï";
        if (!stroke) continue;
        EXPECT_GE(mark.Width(), std::max(2, stem + 1)) << where;
        EXPECT_GE(mark.Height(), 2) << where;
        if (stem >= 2) {
          for (int y = mark.y1; y <= mark.y2; ++y) {
            int ink = 0;
            for (int x = mark.x1; x <= mark.x2; ++x) ink += marked.count({x, y}) && !base.count({x, y});
            EXPECT_GE(ink, 2) << where << ": row " << y - mark.y1 << " of the mark is a hairline";
          }
        }
      }
    }
}

// The pieces of ink (8-connected) of a picture, the largest first.
std::vector<PixelSet> Components(PixelSet left) {
  std::vector<PixelSet> parts;
  while (!left.empty()) {
    PixelSet part;
    std::vector<std::pair<int, int>> todo{*left.begin()};
    left.erase(left.begin());
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      part.insert({x, y});
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          auto it = left.find({x + dx, y + dy});
          if (it == left.end()) continue;
          todo.push_back(*it);
          left.erase(it);
        }
    }
    parts.push_back(std::move(part));
  }
  std::stable_sort(parts.begin(), parts.end(),
                   [](const PixelSet& a, const PixelSet& b) { return a.size() > b.size(); });
  return parts;
}

Box BoxOf(const PixelSet& ink) {
  Box b;
  for (auto [x, y] : ink) {
    b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x);
    b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
  }
  return b;
}

// The blank pixels between two pieces of ink: the least of the larger of
// the steps across and down between a pixel of one and one of the other,
// less one.
int Gap(const PixelSet& a, const PixelSet& b) {
  int gap = 1 << 20;
  for (auto [ax, ay] : a)
    for (auto [bx, by] : b) gap = std::min(gap, std::max(std::abs(ax - bx), std::abs(ay - by)) - 1);
  return gap;
}

// A capital with an accent in the 8x8 font reads as a capital: it stands on
// the capitals' baseline as wide as its plain capital and, from size 2 up
// (titles and menus, drawn from the font's finer design), at least 85 % as
// tall and a row of the design taller than the small letters; at size 1 the
// seven rows above the baseline hold the letter in five, a blank row and the
// accent. The accent stands apart from the letter by a blank pixel at size 1
// and by a pixel of the design at the larger sizes, lies over the letter, and
// an acute or a grave is as wide as a stem pair (three pixels of the 8x8
// design). The cedilla hangs from the foot of the whole letter.
TEST_F(TextTest, AccentedCapitalsOfTheDefaultFontReadAsCapitalsWithTheirMarksApart) {
  const MarkedLetter letters[] = {{"Á", "A"}, {"É", "E"}, {"Í", "I"}, {"Ó", "O"}, {"Ú", "U"}, {"Ü", "U"},
                                  {"Ñ", "N"}, {"Ç", "C"}, {"À", "A"}, {"È", "E"}, {"Ò", "O"}, {"Ï", "I"}};
  for (int size : {1, 2, 3, 4}) {
    SetTextStyle(DefaultFont, HorizDir, size);
    const Box x = InkOf(100, 100, "x");
    for (const MarkedLetter& m : letters) {
      const std::string where = std::string(m.letter) + " at size " + std::to_string(size);
      const Box capital = InkOf(100, 100, m.base);
      ClearDevice();
      OutTextXY(100, 100, machine::Cp(m.letter));
      const std::vector<PixelSet> parts = Components(Pixels());
      ASSERT_FALSE(parts.empty()) << where;
      const PixelSet& letter = parts[0];
      PixelSet accent;
      for (std::size_t i = 1; i < parts.size(); ++i) accent.insert(parts[i].begin(), parts[i].end());
      Box body = BoxOf(letter);
      const int baseline = capital.y2;
      if (std::string(m.base) == "C") {
        EXPECT_TRUE(accent.empty()) << where << ": the cedilla stands apart from the letter";
        EXPECT_GT(body.y2, baseline) << where << ": no cedilla below the letter";
        EXPECT_EQ(body.y1, capital.y1) << where;
        continue;
      }
      ASSERT_FALSE(accent.empty()) << where << ": the accent touches the letter";
      const Box mark = BoxOf(accent);
      EXPECT_EQ(body.y2, baseline) << where << ": off the capitals' baseline";
      EXPECT_EQ(body.Width(), capital.Width()) << where;
      if (size == 1) {
        EXPECT_GE(body.Height(), x.Height()) << where;
      } else {
        EXPECT_GE(100 * body.Height(), 85 * capital.Height())
            << where << ": " << body.Height() << " of " << capital.Height() << " pixels";
        EXPECT_GE(body.Height(), x.Height() + size / 2 + 1)
            << where << ": hardly taller than the small letters";
      }
      EXPECT_GE(Gap(accent, letter), std::max(1, size / 2)) << where;
      EXPECT_GE(mark.y1, 100) << where << ": the accent leaves the cell";
      EXPECT_LT(mark.y2, body.y1) << where << ": the accent is not above the letter";
      EXPECT_GE((mark.x1 + mark.x2) / 2, body.x1) << where;
      EXPECT_LE((mark.x1 + mark.x2) / 2, body.x2) << where;
      if (std::string(m.letter) != "Ü" && std::string(m.letter) != "Ï") {
        EXPECT_GE(mark.Width(), 3 * size) << where;
      }
    }
  }
}

// The fonts and sizes the programs write words in with a stroked font.
struct StrokedText {
  int font;
  TextSize size;
};
const StrokedText kWordSizes[] = {
    {TriplexFont, {UserCharSize, 1, 1, 1, 1}},
    {TriplexFont, {UserCharSize, 1, 2, 1, 2}},
    {TriplexFont, {UserCharSize, 2, 3, 2, 3}},
    {TriplexFont, {UserCharSize, 2, 3, 5, 6}},
    {TriplexFont, {UserCharSize, 3, 2, 3, 2}},
    {TriplexFont, {UserCharSize, 3, 5, 3, 5}},
    {TriplexFont, {4, 1, 1, 1, 1}},
    {SmallFont, {UserCharSize, 1, 1, 1, 1}},
    {SmallFont, {UserCharSize, 1, 1, 2, 1}},
    {SmallFont, {UserCharSize, 1, 1, 3, 2}},
    {SmallFont, {UserCharSize, 2, 1, 2, 1}},
    {SmallFont, {UserCharSize, 3, 2, 3, 2}},
    {SmallFont, {UserCharSize, 2, 3, 5, 6}},
    {SmallFont, {4, 1, 1, 1, 1}},
    {SmallFont, {5, 1, 1, 1, 1}},
    {SmallFont, {6, 1, 1, 1, 1}},
    {SansSerifFont, {UserCharSize, 1, 1, 1, 1}},
    {SansSerifFont, {UserCharSize, 2, 1, 2, 1}},
    {SansSerifFont, {4, 1, 1, 1, 1}},
    {ComplexFont, {UserCharSize, 3, 4, 3, 4}},
};

// Letters side by side never run into each other ("OBLICUA" would read
// "OBUCUA"): in the fonts and sizes the programs write words in, no pixel of
// a letter's ink touches (is or neighbours, across, down or corner to
// corner) a pixel of the next letter's, and on no row does the next letter's
// ink reach back past the letter's, for every pair of capitals and of small
// letters. (The fonts' own overhangs, the arm of a V over the foot of an A,
// may share columns without touching.)
TEST_F(TextTest, NeighbouringLettersOfTheStrokedFontsStandApart) {
  std::vector<std::string> pairs;
  for (const char* word : {"OBLICUA", "LI", "LT", "IL", "FI", "TI"})
    for (std::size_t i = 0; word[i + 1] != '\0'; ++i) pairs.push_back(std::string(word + i, 2));
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) pairs.push_back({a, b});
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b) pairs.push_back({a, b});
  auto inkNear = [] {  // the text's ink: the pair, written at (100, 100), is smaller than 200 x 100
    PixelSet s;
    for (int y = 60; y < 220; ++y)
      for (int x = 90; x < 300; ++x)
        if (At(x, y) != 0) s.insert({x, y});
    return s;
  };
  for (const StrokedText& w : kWordSizes) {
    Style(w.font, w.size.size, w.size.mx, w.size.dx, w.size.my, w.size.dy);
    int touching = 0;
    std::string some;
    for (const std::string& pair : pairs) {
      ClearDevice();
      OutTextXY(100, 100, pair.substr(0, 1));
      const PixelSet first = inkNear();
      ClearDevice();
      OutTextXY(100, 100, pair);
      const PixelSet both = inkNear();
      std::map<int, int> rightOfFirst;  // by row
      for (auto [x, y] : first) rightOfFirst[y] = std::max(rightOfFirst.count(y) ? rightOfFirst[y] : x, x);
      bool touches = false;
      for (auto [x, y] : both) {
        if (first.count({x, y})) continue;
        for (int dy = -1; dy <= 1 && !touches; ++dy)
          for (int dx = -1; dx <= 1 && !touches; ++dx) touches = first.count({x + dx, y + dy}) > 0;
        if (auto it = rightOfFirst.find(y); it != rightOfFirst.end() && x < it->second) touches = true;
      }
      // Ink the second letter shares with the first also counts as touching.
      if (both.size() < first.size() + 1) touches = true;
      if (touches) {
        ++touching;
        if (some.size() < 60) some += " " + pair;
      }
    }
    EXPECT_EQ(touching, 0) << "font " << w.font << " at " << SizeName(w.size) << ":" << some;
  }
}

// The full stop ends on the baseline, on the last row of "n", and is no
// taller than a quarter of the capitals; the comma starts there and hangs
// below it, so the two differ; "l·l" has its dot between the letters, apart
// from both, about halfway up the small letters.
TEST_F(TextTest, FullStopAndCommaSitOnTheBaselineInEveryFontAndSize) {
  for (int font = DefaultFont; font <= BoldFont; ++font)
    for (const TextSize& t : kTextSizes) {
      if ((font == DefaultFont && t.size > 4) || TinySmallFont(font, t)) continue;
      Style(font, t.size, t.mx, t.dx, t.my, t.dy);
      const std::string where = "font " + std::to_string(font) + " at " + SizeName(t);
      const Box n = InkOf(200, 200, "n");
      const Box capital = InkOf(200, 200, "M");
      const Box stop = InkOf(200 + TextWidth("n"), 200, ".");
      const Box comma = InkOf(200 + TextWidth("n"), 200, ",");
      const Box both = InkOf(200, 200, "n.");
      ASSERT_FALSE(stop.Empty() || comma.Empty()) << where;
      EXPECT_EQ(stop.y2, n.y2) << where << ": the full stop is off the baseline";
      EXPECT_EQ(both.y2, n.y2) << where << ": the full stop after a letter is off the baseline";
      EXPECT_LE(stop.Height(), std::max(2, capital.Height() / 4 + 1)) << where;
      EXPECT_GT(comma.y2, n.y2) << where << ": the comma's tail does not hang below the baseline";
      EXPECT_GE(comma.y1, n.y1) << where;
      // The middle dot: a piece of its own between the two l.
      ClearDevice();
      OutTextXY(200, 200, machine::Cp("l·l"));
      const int dotted = Pieces(Pixels());
      ClearDevice();
      OutTextXY(200, 200, "l");
      EXPECT_EQ(dotted, 2 * Pieces(Pixels()) + 1) << where << ": the middle dot touches a letter";
      const Box dot = [&] {
        ClearDevice();
        OutTextXY(200 + TextWidth("l"), 200, machine::Cp("·"));
        return Ink();
      }();
      ASSERT_FALSE(dot.Empty()) << where;
      EXPECT_LT(dot.y2, n.y2) << where << ": the middle dot is on the baseline";
      EXPECT_GT(dot.y1 + dot.y2, 2 * n.y1) << where << ": the middle dot is above the small letters";
    }
}

TEST_F(TextTest, InvertedMarksAreTheMarksTurnedOver) {
  for (int font = TriplexFont; font <= BoldFont; ++font) {
    SetTextStyle(font, HorizDir, 4);
    for (auto [mark, inverted] : {std::pair{"?", "¿"}, std::pair{"!", "¡"}}) {
      const Box m = InkOf(100, 100, machine::Cp(mark));
      const Box i = InkOf(100, 100, machine::Cp(inverted));
      EXPECT_NEAR(i.Height(), m.Height(), 2) << font;
      EXPECT_GT(i.y2, m.y2) << font << " " << inverted;  // reaches below the baseline
    }
  }
}

TEST_F(TextTest, EveryCodePageCharacterShowsInEveryFont) {
  for (int font = DefaultFont; font <= BoldFont; ++font) {
    SetTextStyle(font, HorizDir, font == DefaultFont ? 1 : 4);
    for (int c = 1; c < 255; ++c) {
      if (c == ' ') continue;
      ClearDevice();
      OutTextXY(200, 200, std::string(1, static_cast<char>(c)));
      const Box b = Ink(150, 150, 300, 300);
      EXPECT_FALSE(b.Empty()) << "font " << font << " char " << c;
      EXPECT_GT(TextWidth(std::string(1, static_cast<char>(c))), 0) << "font " << font << " char " << c;
    }
  }
}

TEST_F(TextTest, BoxDrawingSignsJoinAcrossCharacters) {
  // "═══" is one unbroken pair of rails in a stroked font.
  SetTextStyle(TriplexFont, HorizDir, 4);
  ClearDevice();
  OutTextXY(100, 100, machine::Cp("═══"));
  const Box b = Ink();
  ASSERT_FALSE(b.Empty());
  EXPECT_EQ(b.Width(), TextWidth(machine::Cp("═══")) + 1);
  int rails = 0;
  for (int y = b.y1; y <= b.y2; ++y) {
    bool full = true;
    for (int x = b.x1; x <= b.x2; ++x) full = full && At(x, y) != 0;
    rails += full;
  }
  EXPECT_EQ(rails, 2);
}

// Texts the programs write, in the fonts they write them in.
struct ProgramText {
  int font;
  const char* text;
};

const ProgramText kProgramTexts[] = {
    {DefaultFont, "OPCIONES MENU PRINCIPAL"},
    {DefaultFont, "TEST SUPERADO ¡ENHORABUENA!"},
    {DefaultFont, "¡DEBES REPASAR MAS EL TEMA!"},
    {DefaultFont, "¿DONDE ESTA EL PUNTO?"},
    {DefaultFont, "¿NOMBRE DE LA RECTA?"},
    {DefaultFont, "¿ DEFINICION  ?     "},
    {DefaultFont, "< ← >  = GIRO A IZQUIERDA"},
    {DefaultFont, "< → > = GIRO A DERECHA"},
    {DefaultFont, "< ↑ ↓ > = MOVER EJE"},
    {DefaultFont, " ←→ = SENTIDO GIRO"},
    {DefaultFont, "←→=ABCISA ↓↑="},
    {DefaultFont, "◄─┘"},
    {DefaultFont, "<─┘"},
    {DefaultFont, "1. / AL H ═ AL V.   "},
    {DefaultFont, "8. ┴ AL H. ═ AL V.  "},
    {DefaultFont, "será la INTERSECCION de AMBOS PLANOS"},
    {DefaultFont, "proyección, NO"},
    {TriplexFont, "Rectas contenidas"},
    {TriplexFont, "en PLANOS"},
    {TriplexFont, "Divivudaziri ru rovovo"},
    {TriplexFont, "S.Europ./Americ."},
    {TriplexFont, "Resultados Test:"},
    {TriplexFont, "N.Figuras:  "},
    {TriplexFont, "salir"},
    {SmallFont, " ┴ AL H, ═ AL V"},
    {SmallFont, " ═ AL H, ┴ AL V "},
    {SmallFont, "/ AL H Y V,┴ A L.T."},
    {SmallFont, "═ AL H ,V  Y L.T."},
    {SmallFont, " / AL H, ═ AL V "},
    {SmallFont, " ═ AL H / AL V "},
    {SmallFont, "Primer Cuadrante BISECTOR "},
    {SmallFont, "Que planos pueden contener una recta .."},
    {SmallFont, "Circ. tangente a otra y a una recta conociendo el pto.de tang."},
    {SmallFont, "Parábola (por Tangentes)"},
    {SmallFont, "Elipse (definición)"},
    {SmallFont, "Hipérbola (definición)"},
    {SmallFont, "según sea en sistema Europeo o Americano."},
    {SmallFont, "Intersección de "},
    {SmallFont, "la proyección"},
    {SmallFont, "P` Q` i` a`=P"},
    {SmallFont, " Aciertos "},
    {SmallFont, "% ACIERTOS"},
    {SansSerifFont, "Instrucciones:"},
    {SansSerifFont, "?"},
    {SansSerifFont, "test"},
    {SansSerifFont, "P"},
    {ComplexFont, "¿Cual es la recta intersección"},
    {ComplexFont, "entre estos planos?"},
    {TriplexScrFont, "¡Todas las"},
    {TriplexScrFont, "  vistas "},
    {TriplexScrFont, "CORRECTAS!"},
    {SmallFont, "Figura 1"},
};

TEST_F(TextTest, EveryCharacterOfTheProgramTextsRenders) {
  for (const ProgramText& t : kProgramTexts) {
    SetTextStyle(t.font, HorizDir, t.font == DefaultFont ? 1 : 0);
    SetUserCharSize(1, 1, 1, 1);
    for (char ch : machine::Cp(t.text)) {
      if (ch == ' ') continue;
      EXPECT_FALSE(InkOf(300, 200, std::string(1, ch)).Empty())
          << t.text << ": " << machine::Utf8(std::string(1, ch)) << " in font " << t.font;
    }
  }
}

// ---- clipping ----------------------------------------------------------------------

TEST_F(TextTest, TextClipsAtTheViewportEdge) {
  for (int font : {DefaultFont, TriplexFont, SmallFont}) {
    SetTextStyle(font, HorizDir, font == SmallFont ? 6 : 2);
    SetViewPort(0, 0, 639, 479, true);
    ClearDevice();
    SetViewPort(200, 100, 260, 300, true);
    OutTextXY(-15, 10, "WWWWWWWWWW");
    const Box b = Ink();
    ASSERT_FALSE(b.Empty()) << font;
    EXPECT_GE(b.x1, 200) << font;
    EXPECT_LE(b.x1, 201) << font;
    EXPECT_LE(b.x2, 260) << font;
    EXPECT_GE(b.x2, 259) << font;
    EXPECT_GE(b.y1, 110) << font;
    // Without clipping the text runs over both edges.
    SetViewPort(200, 100, 260, 300, false);
    OutTextXY(-15, 10, "WWWWWWWWWW");
    const Box c = Ink();
    EXPECT_LT(c.x1, 200) << font;
    EXPECT_GT(c.x2, 260) << font;
  }
  // Off the screen entirely: nothing, and no fault.
  SetViewPort(0, 0, 639, 479, true);
  ClearDevice();
  SetTextStyle(BoldFont, HorizDir, 10);
  OutTextXY(-3000, -3000, machine::Cp("¿Ñ?"));
  OutTextXY(630, 470, machine::Cp("¿Ñ?"));
  const Box d = Ink();
  EXPECT_GE(d.x1, 630);
}

// ---- vertical text ---------------------------------------------------------------

TEST_F(TextTest, VerticalTextIsTheHorizontalTurnedAnticlockwise) {
  for (int font : {DefaultFont, SansSerifFont}) {
    SetTextStyle(font, HorizDir, 1);
    ClearDevice();
    OutTextXY(100, 100, "PL");
    const PixelSet horizontal = Pixels();
    const int w = TextWidth("PL");
    SetTextStyle(font, VertDir, 1);
    ClearDevice();
    OutTextXY(300, 100, "PL");
    const PixelSet vertical = Pixels();
    // Horizontal (100 + u, 100 + v) becomes (300 + v, 100 + w - 1 - u).
    PixelSet turned;
    for (auto [x, y] : horizontal) turned.insert({300 + (y - 100), 100 + w - 1 - (x - 100)});
    EXPECT_EQ(vertical, turned) << font;
  }
}

// The default font's horizontal text is written through row masks, its
// vertical text pixel by pixel: the two agree, turned, at every size, cut by
// the viewport on every side, and both leave the pixels between the ink as
// they were.
TEST_F(TextTest, DefaultFontAcrossAndUpAgreeCutAndOverAPicture) {
  struct Cut {
    int size, x1, y1, x2, y2;  // the viewport of the horizontal text
  };
  const Cut cuts[] = {{1, 0, 0, 639, 479},
                      {1, 103, 102, 150, 104},
                      {2, 97, 105, 131, 400},
                      {3, 120, 90, 639, 479},
                      {1, 150, 100, 160, 107}};
  const char* text = "Ag\xF1 {fin}";
  auto background = [](int x, int y) { return static_cast<std::uint8_t>((x * 7 + y * 3) % 5); };
  for (const Cut& c : cuts) {
    SetTextStyle(DefaultFont, HorizDir, c.size);
    const int w = TextWidth(text);
    // Horizontal (x, y) = (100 + u, 100 + v) is vertical (300 + v, 100 + w - 1 - u).
    auto turnX = [](int x, int y) { return 300 + (y - 100) + 0 * x; };
    auto turnY = [w](int x, int) { return 100 + w - 1 - (x - 100); };
    SetViewPort(0, 0, 639, 479, true);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) At(x, y) = background(x, y);
    SetViewPort(c.x1, c.y1, c.x2, c.y2, true);
    SetColor(LightRed);
    OutTextXY(100 - c.x1, 100 - c.y1, text);
    std::vector<std::uint8_t> across(640 * 480);
    int inked = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        across[y * 640 + x] = At(x, y);
        inked += At(x, y) == LightRed;
      }
    EXPECT_GT(inked, 0) << c.size << " " << c.x1;

    SetTextStyle(DefaultFont, VertDir, c.size);
    SetViewPort(0, 0, 639, 479, true);
    ClearDevice();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int tx = turnX(x, y), ty = turnY(x, y);
        if (tx >= 0 && tx < 640 && ty >= 0 && ty < 480) At(tx, ty) = background(x, y);
      }
    const int vx1 = std::max(turnX(c.x1, c.y1), 0), vx2 = std::min(turnX(c.x2, c.y2), 639);
    const int vy1 = std::max(turnY(c.x2, c.y1), 0), vy2 = std::min(turnY(c.x1, c.y1), 479);
    SetViewPort(vx1, vy1, vx2, vy2, true);
    OutTextXY(300 - vx1, 100 - vy1, text);
    int differ = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int tx = turnX(x, y), ty = turnY(x, y);
        if (tx >= 0 && tx < 640 && ty >= 0 && ty < 480) differ += At(tx, ty) != across[y * 640 + x];
      }
    EXPECT_EQ(differ, 0) << c.size << " " << c.x1;
  }
  SetViewPort(0, 0, 639, 479, true);
}

TEST_F(TextTest, VerticalLetterOfTheTangentsConstruction) {
  SetTextStyle(SansSerifFont, VertDir, 1);
  const Box b = InkOf(210, 250, "P");
  ASSERT_FALSE(b.Empty());
  // The letter lies on its back: wider across than along y for a tall P.
  EXPECT_GT(b.Width(), b.Height());
  EXPECT_GE(b.x1, 210);
  EXPECT_GE(b.y1, 250);
  EXPECT_LE(b.y2, 250 + TextWidth("P"));
}

// ---- settings --------------------------------------------------------------------

TEST_F(TextTest, SettingsAndFontRegistration) {
  TextSettingsType t;
  GetTextSettings(t);
  EXPECT_EQ(t.font, DefaultFont);
  EXPECT_EQ(t.direction, HorizDir);
  EXPECT_EQ(t.charSize, 1);
  EXPECT_EQ(t.horiz, LeftText);
  EXPECT_EQ(t.vert, TopText);
  SetTextStyle(GothicFont, VertDir, 12);
  SetTextJustify(RightText, BottomText);
  GetTextSettings(t);
  EXPECT_EQ(t.font, GothicFont);
  EXPECT_EQ(t.direction, VertDir);
  EXPECT_EQ(t.charSize, 10);
  EXPECT_EQ(t.horiz, RightText);
  EXPECT_EQ(t.vert, BottomText);
  GraphResult();
  SetTextStyle(11, HorizDir, 1);
  EXPECT_EQ(GraphResult(), grInvalidFontNum);
  GetTextSettings(t);
  EXPECT_EQ(t.font, GothicFont);
  for (int font = TriplexFont; font <= BoldFont; ++font) EXPECT_EQ(RegisterBGIfont(font), font);
  EXPECT_LT(RegisterBGIfont(11), 0);
  EXPECT_LT(RegisterBGIfont(-1), 0);
}

}  // namespace
}  // namespace bgi
