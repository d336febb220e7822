// Pixels of the drawing primitives at the cases callers depend on.

#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bgi/graph.h"
#include "machine/machine.h"
#include "machine/platform.h"

namespace bgi {
namespace {

class DrawTest : public trazas::test::GraphicsTest {
 protected:
  // Writes straight into the screen memory, past the viewport, the write mode and the drawing
  // colour, so a test can lay down a background without relying on the operations it checks.
  static void Set(int x, int y, int c) {
    machine::Video().pixels[static_cast<std::size_t>(y) * 640 + x] = static_cast<std::uint8_t>(c);
  }

  // Scans the whole screen in absolute coordinates, whatever the viewport, so a stray pixel
  // anywhere shows up in the set or in its size.
  static std::set<std::pair<int, int>> PixelsOf(int color) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (At(x, y) == color) out.insert({x, y});
    return out;
  }
  static int CountNonZero() {
    int n = 0;
    for (auto p : machine::Video().pixels) n += p != 0;
    return n;
  }
  // Row y from x1 to x2 as '#' (colour c) and '.' (anything else).
  static std::string RowText(int y, int x1, int x2, int c) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s += At(x, y) == c ? '#' : '.';
    return s;
  }
};

// ---- lines -------------------------------------------------------------------

struct LineCase {
  int x1, y1, x2, y2;
};

TEST_F(DrawTest, LinesDrawBothEndsOnePixelPerMajorStepAndMatchTheirReverse) {
  const LineCase cases[] = {{10, 10, 20, 15}, {5, 5, 5, 40},    {30, 7, 2, 7},  {100, 100, 100, 100},
                            {0, 0, 639, 479}, {50, 80, 47, 20}, {8, 3, 17, 12}, {200, 10, 190, 13}};
  for (const auto& c : cases) {
    ClearDevice();
    SetColor(Yellow);
    Line(c.x1, c.y1, c.x2, c.y2);
    const auto forward = PixelsOf(Yellow);
    EXPECT_TRUE(forward.count({c.x1, c.y1}) && forward.count({c.x2, c.y2})) << c.x1 << "," << c.y1;
    // A line has one pixel for each step along its longer axis, plus the first: (10,10)-(20,15)
    // has max(10, 5) + 1 = 11. The single point has 0 steps and 1 pixel.
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(static_cast<int>(forward.size()), steps + 1);
    // Each pixel within half a pixel of the ideal line across the minor axis.
    for (auto [x, y] : forward) {
      // t is the pixel's share of the way along the longer axis, so only the other axis can be
      // off. On (10,10)-(20,15) the ideal row at column 11 is 10.5, exactly half a pixel from
      // either choice, and the 1e-9 below keeps floating-point error from failing such ties. A
      // point has no length to divide by and takes t = 0.
      const double t = steps == 0 ? 0.0
                                  : (std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1)
                                         ? double(x - c.x1) / (c.x2 - c.x1)
                                         : double(y - c.y1) / (c.y2 - c.y1));
      EXPECT_LE(std::abs(c.x1 + t * (c.x2 - c.x1) - x), 0.5 + 1e-9);
      EXPECT_LE(std::abs(c.y1 + t * (c.y2 - c.y1) - y), 0.5 + 1e-9);
    }
    ClearDevice();
    // Ties make this more than a formality. Rounding halves away from whichever end came first
    // would put column 11 of (10,10)-(20,15) on row 11 one way and row 10 the other, and a line
    // could not be erased by drawing it backwards.
    Line(c.x2, c.y2, c.x1, c.y1);
    EXPECT_EQ(PixelsOf(Yellow), forward);
  }
}

TEST_F(DrawTest, ThickLinesAreThreeParallelLinesAcrossTheMajorAxis) {
  SetColor(White);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(10, 20, 30, 20);  // horizontal: rows 19..21
  EXPECT_EQ(PixelsOf(White).size(), 3u * 21u);
  for (int y : {19, 20, 21}) EXPECT_EQ(RowText(y, 9, 31, White), "." + std::string(21, '#') + ".");
  ClearDevice();
  Line(50, 10, 52, 30);  // steep: columns offset by -1, 0, +1
  for (int y = 10; y <= 30; ++y) {
    int n = 0;
    for (int x = 40; x < 60; ++x) n += At(x, y) == White;
    EXPECT_EQ(n, 3) << y;
  }
  ClearDevice();
  Line(100, 100, 110, 110);  // diagonal counts as x-major: offsets in y
  for (int x = 100; x <= 110; ++x) {
    const int y = 100 + (x - 100);
    EXPECT_EQ(At(x, y - 1), White);
    EXPECT_EQ(At(x, y), White);
    EXPECT_EQ(At(x, y + 1), White);
  }
  // Eleven columns of three pixels, with nothing added at the ends.
  EXPECT_EQ(PixelsOf(White).size(), 33u);
}

TEST_F(DrawTest, LineStylesFollowTheirPatternFromTheFirstEnd) {
  struct StyleCase {
    int style;
    std::uint16_t user;
    std::uint16_t bits;
  };
  const StyleCase cases[] = {{SolidLn, 0, 0xFFFF},  {DottedLn, 0, 0xCCCC},       {CenterLn, 0, 0xFC78},
                             {DashedLn, 0, 0xF8F8}, {UserBitLn, 0xF6F6, 0xF6F6}, {UserBitLn, 0x8001, 0x8001}};
  for (const auto& c : cases) {
    std::string want;
    // The pattern is read from its highest bit and repeats every 16 pixels: CCCCh gives
    // "##..##..". The line is 32 pixels long, so two full periods are compared.
    for (int k = 0; k < 32; ++k) want += (c.bits & (0x8000 >> (k % 16))) ? '#' : '.';
    ClearDevice();
    SetColor(LightRed);
    SetLineStyle(c.style, c.user, NormWidth);
    LineSettingsType ls;
    GetLineSettings(ls);
    EXPECT_EQ(ls.pattern, c.bits);
    Line(100, 50, 131, 50);
    EXPECT_EQ(RowText(50, 100, 131, LightRed), want) << c.style;
    // Drawn the other way the pattern starts at the right-hand end.
    ClearDevice();
    Line(131, 60, 100, 60);
    // The first pixel drawn is now at column 131, so the row read from left to right is the
    // pattern backwards. FC78h is not symmetrical and would show a pattern that started at the
    // wrong end.
    EXPECT_EQ(RowText(60, 100, 131, LightRed), std::string(want.rbegin(), want.rend())) << c.style;
    // Vertical, thick: each of the three lines carries the pattern.
    ClearDevice();
    SetLineStyle(c.style, c.user, ThickWidth);
    Line(300, 100, 300, 131);
    for (int x : {299, 300, 301}) {
      std::string col;
      for (int y = 100; y <= 131; ++y) col += At(x, y) == LightRed ? '#' : '.';
      EXPECT_EQ(col, want) << c.style;
    }
  }
}

TEST_F(DrawTest, BadLineStyleOrWidthIsAnErrorAndKeepsTheSettings) {
  SetLineStyle(DashedLn, 0, ThickWidth);
  // Neither 7 as a style nor 2 as a width is accepted. Each bad call also carries a valid value
  // that differs from the setting in force, so the checks at the end would show a call that took
  // effect by halves.
  SetLineStyle(7, 0, NormWidth);
  EXPECT_EQ(GraphResult(), grError);
  SetLineStyle(SolidLn, 0, 2);
  EXPECT_EQ(GraphResult(), grError);
  LineSettingsType ls;
  GetLineSettings(ls);
  EXPECT_EQ(ls.lineStyle, DashedLn);
  EXPECT_EQ(ls.thickness, ThickWidth);
}

TEST_F(DrawTest, XorLinesAndRectanglesDrawnTwiceLeaveNothing) {
  // Some background for the XOR to combine with.
  SetFillStyle(HatchFill, Cyan);
  Bar(0, 0, 639, 479);
  const auto before = machine::Video().pixels;
  SetWriteMode(XORPut);
  SetColor(LightGreen);
  for (int width : {NormWidth, ThickWidth}) {
    for (int style : {SolidLn, DashedLn}) {
      SetLineStyle(style, 0, width);
      // The first pass changes the picture and the second must restore it, which holds only if
      // both choose the same pixels, dashes included.
      for (int pass = 0; pass < 2; ++pass) {
        Line(10, 10, 300, 200);
        Rectangle(50, 60, 400, 300);
        Rectangle(5, 5, 5, 5);
        Rectangle(600, 400, 700, 500);  // partly off screen
        // The current point is set again in each pass. Otherwise the second LineTo would start at
        // (280,120), where LineRel ended, and draw another line that cancels nothing.
        MoveTo(320, 240);
        LineTo(330, 100);
        LineRel(-50, 20);
      }
      EXPECT_EQ(machine::Video().pixels, before) << width << " " << style;
    }
  }
}

TEST_F(DrawTest, XorRectangleInvertsEachPixelOnceCornersIncluded) {
  SetWriteMode(XORPut);
  SetColor(White);
  Rectangle(10, 10, 20, 15);
  // Two rows of 11 pixels and, between them, two columns of 4 make 30. A corner drawn by both its
  // row and its column would be inverted twice and vanish.
  EXPECT_EQ(PixelsOf(White).size(), 2u * 11u + 2u * 4u);
  for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {10, 15}, {20, 15}}) EXPECT_EQ(At(x, y), White);
  ClearDevice();
  SetLineStyle(SolidLn, 0, ThickWidth);
  Rectangle(100, 100, 120, 110);  // a 3-pixel frame, 23x13 outside, 17x7 hole
  // Each side is three lines as long as the side, so the four outer corner
  // pixels stay clear.
  EXPECT_EQ(PixelsOf(White).size(), 23u * 13u - 17u * 7u - 4u);
  EXPECT_EQ(At(99, 99), 0);
  EXPECT_EQ(At(100, 99), White);
  // The same pixels as the rectangle drawn in copy mode.
  const auto xored = PixelsOf(White);
  ClearDevice();
  SetWriteMode(CopyPut);
  Rectangle(100, 100, 120, 110);
  EXPECT_EQ(PixelsOf(White), xored);
}

TEST_F(DrawTest, CopyRectangleNormalisesCorners) {
  SetColor(Blue);
  Rectangle(40, 30, 10, 5);
  EXPECT_EQ(RowText(5, 9, 41, Blue), "." + std::string(31, '#') + ".");
  EXPECT_EQ(RowText(30, 9, 41, Blue), "." + std::string(31, '#') + ".");
  EXPECT_EQ(RowText(17, 9, 41, Blue), ".#" + std::string(29, '.') + "#.");
}

TEST_F(DrawTest, CirclesPixelsBarsAndFillsIgnoreTheWriteMode) {
  SetWriteMode(XORPut);
  SetColor(Red);
  SetFillStyle(SolidFill, Green);
  // If any of these shapes obeyed the XOR mode, the second pass would wipe out the first. The
  // checks therefore look for the full colours after an even number of passes, the polygon's
  // outline at (230,200) among them.
  for (int pass = 0; pass < 2; ++pass) {
    Circle(100, 100, 20);
    PutPixel(300, 300, Yellow);
    Bar(400, 400, 410, 410);
    const PointType tri[] = {{200, 200}, {260, 200}, {230, 250}};
    FillPoly(3, tri);
  }
  EXPECT_EQ(At(120, 100), Red);
  EXPECT_EQ(At(300, 300), Yellow);
  EXPECT_EQ(At(405, 405), Green);
  EXPECT_EQ(At(230, 220), Green);
  EXPECT_EQ(At(230, 200), Red);
}

// ---- circles -------------------------------------------------------------------

TEST_F(DrawTest, CircleIsRoundClosedAndHollow) {
  for (int r : {0, 1, 5, 37, 100}) {
    ClearDevice();
    SetColor(Yellow);
    Circle(320, 240, r);
    const auto px = PixelsOf(Yellow);
    for (auto [x, y] : {std::pair{320 + r, 240}, {320 - r, 240}, {320, 240 + r}, {320, 240 - r}})
      EXPECT_TRUE(px.count({x, y})) << r;
    for (auto [x, y] : px) {
      const double d = std::hypot(x - 320, y - 240);
      // Rounding to whole pixels moves the outline a little off the true circle; three quarters of
      // a pixel allows for that but not for a second ring. Radius 0 must give the centre pixel
      // alone.
      EXPECT_LT(std::abs(d - r), 0.75) << r;
      // 8-connected: every pixel has a neighbour (closed outline).
      if (r > 0) {
        int nb = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) nb += (dx || dy) && px.count({x + dx, y + dy});
        // The end of an open arc would have a single neighbour, so asking for two at each pixel
        // finds a gap.
        EXPECT_GE(nb, 2);
      }
    }
  }
}

TEST_F(DrawTest, ThickCircleIsASolidRingAndTheStyleIsIgnored) {
  SetColor(White);
  SetLineStyle(DottedLn, 0, ThickWidth);
  Circle(200, 200, 30);
  for (int k = 0; k < 360; ++k) {
    const double a = k * M_PI / 180;
    const int x = 200 + static_cast<int>(std::lround(30 * std::cos(a)));
    const int y = 200 + static_cast<int>(std::lround(30 * std::sin(a)));
    EXPECT_EQ(At(x, y), White) << k;
  }
  // A radius of 30 drawn 3 wide covers distances 29 to 31: columns 169 to 171 and 229 to 231, with
  // 57 clear columns between them. The dotted style set above must not break the ring.
  EXPECT_EQ(RowText(200, 168, 232, White), ".###" + std::string(57, '.') + "###.");
  EXPECT_EQ(RowText(170, 200, 200, White), "#");
  EXPECT_EQ(At(200, 168), 0);
  EXPECT_EQ(At(200, 172), 0);
}

TEST_F(DrawTest, CircleClipsAtTheScreenAndViewport) {
  SetColor(White);
  Circle(0, 0, 50);
  EXPECT_EQ(At(50, 0), White);
  EXPECT_EQ(At(0, 50), White);
  SetViewPort(100, 100, 199, 199, true);
  // The centre is the viewport's corner, screen point (100,100), so only the quarter to the right
  // and below may appear.
  Circle(0, 0, 20);
  EXPECT_EQ(At(120, 100), White);
  EXPECT_EQ(At(80, 100), 0);
  EXPECT_EQ(At(100, 80), 0);
}

// ---- bars and fill patterns ---------------------------------------------------------

TEST_F(DrawTest, BarFillsWithoutOutlineAndNormalisesCorners) {
  SetColor(White);
  SetFillStyle(SolidFill, Magenta);
  Bar(30, 20, 10, 5);
  // Columns 10 to 30 and rows 5 to 20, both ends included, are 21 by 16.
  EXPECT_EQ(PixelsOf(Magenta).size(), 21u * 16u);
  EXPECT_TRUE(PixelsOf(White).empty());
  EXPECT_EQ(At(10, 5), Magenta);
  EXPECT_EQ(At(30, 20), Magenta);
  EXPECT_EQ(At(31, 20), 0);
}

TEST_F(DrawTest, FillPatternsAreAnchoredToTheScreenAndClearBitsTakeColourZero) {
  // The brown background tells the two possible meanings of a clear bit apart: writing colour 0,
  // as expected here, or leaving the pixel as it was.
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 16; ++y) Set(x, y, Brown);
  SetFillStyle(LineFill, Yellow);  // rows 0,1 set, rows 2,3 clear, ...
  Bar(3, 1, 20, 9);
  for (int y = 1; y <= 9; ++y) {
    // The bar starts on row 1, yet its colours follow the screen row: row 1 is yellow, 2 and 3 are
    // black, 4 and 5 yellow again. A pattern counted from the bar's own top would be one row out.
    const int want = (y & 2) ? 0 : Yellow;
    for (int x = 3; x <= 20; ++x) ASSERT_EQ(At(x, y), want) << x << "," << y;
  }
  EXPECT_EQ(At(2, 1), Brown);
  const std::uint8_t checker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  SetFillPattern(checker, LightGray);
  FillSettingsType fs;
  GetFillSettings(fs);
  EXPECT_EQ(fs.pattern, UserFill);
  EXPECT_EQ(fs.color, LightGray);
  Bar(30, 0, 45, 15);
  // 55h has its highest bit, the leftmost pixel, clear, so on row 0 the odd columns are set; the
  // next row, AAh, swaps them. A pixel is therefore lit when x + y is odd.
  for (int y = 0; y <= 15; ++y)
    for (int x = 30; x <= 45; ++x) ASSERT_EQ(At(x, y), ((x + y) & 1) ? LightGray : 0) << x << "," << y;
  SetFillStyle(EmptyFill, White);
  Bar(50, 0, 60, 10);
  EXPECT_EQ(At(55, 5), 0);
  SetFillStyle(13, White);
  EXPECT_EQ(GraphResult(), grError);
}

// ---- polygons -------------------------------------------------------------------

TEST_F(DrawTest, FillPolyFillsTheInsideAndOutlinesInTheCurrentStyle) {
  SetColor(White);
  SetFillStyle(SolidFill, Blue);
  const PointType square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  FillPoly(4, square);
  EXPECT_EQ(RowText(20, 9, 31, White), ".#" + std::string(19, '.') + "#.");
  EXPECT_EQ(RowText(20, 11, 29, Blue), std::string(19, '#'));
  EXPECT_EQ(RowText(10, 10, 30, White), std::string(21, '#'));
  EXPECT_EQ(RowText(30, 10, 30, White), std::string(21, '#'));
  // The outline is drawn over the rim of the fill, which leaves columns and rows 11 to 29 in blue.
  EXPECT_EQ(PixelsOf(Blue).size(), 19u * 19u);
  EXPECT_EQ(At(9, 20), 0);
  EXPECT_EQ(At(31, 20), 0);
  EXPECT_EQ(At(20, 9), 0);
  EXPECT_EQ(At(20, 31), 0);
}

TEST_F(DrawTest, FillPolyConcaveLeavesTheNotchOpen) {
  // A "U": the notch (40..60, 10..50) stays empty.
  SetColor(Yellow);
  SetFillStyle(SolidFill, Green);
  const PointType u[] = {{20, 10}, {40, 10}, {40, 50}, {60, 50}, {60, 10}, {80, 10}, {80, 70}, {20, 70}};
  FillPoly(8, u);
  for (int y = 11; y <= 49; ++y)
    for (int x = 41; x <= 59; ++x) ASSERT_EQ(At(x, y), 0) << x << "," << y;
  EXPECT_EQ(At(30, 30), Green);
  EXPECT_EQ(At(70, 30), Green);
  EXPECT_EQ(At(50, 60), Green);
  EXPECT_EQ(At(50, 50), Yellow);
  EXPECT_EQ(At(40, 30), Yellow);
  EXPECT_EQ(At(50, 71), 0);
  // A self-crossing star: its centre pentagon is outside by the even-odd rule.
  ClearDevice();
  const PointType star[] = {{200, 100}, {229, 190}, {153, 135}, {247, 135}, {171, 190}};
  FillPoly(5, star);
  // Going right from (200,150), two sides are crossed, an even number, so the point is outside.
  // From (200,115), in the upper arm, only one is crossed and the point is filled.
  EXPECT_EQ(At(200, 150), 0);
  EXPECT_EQ(At(200, 115), Green);
}

TEST_F(DrawTest, FillPolyEmptyFillClearsTheInsideAndDrawPolyDoesNotClose) {
  SetFillStyle(SolidFill, Red);
  Bar(0, 0, 100, 100);
  SetColor(White);
  // An empty fill still paints: the red inside must turn to 0, while the red beyond the triangle
  // stays.
  SetFillStyle(EmptyFill, White);
  const PointType tri[] = {{10, 10}, {90, 10}, {50, 90}};
  FillPoly(3, tri);
  EXPECT_EQ(At(50, 40), 0);
  EXPECT_EQ(At(5, 50), Red);
  ClearDevice();
  // Three points give two sides, from (10,10) to (90,10) and on to (50,90). (30,50) is the middle
  // of the third side, which would need the first point repeated at the end.
  DrawPoly(3, tri);
  EXPECT_EQ(At(50, 10), White);
  EXPECT_EQ(At(70, 50), White);
  EXPECT_EQ(At(30, 50), 0);  // the closing side is not drawn
}

// ---- flood fill ------------------------------------------------------------------

TEST_F(DrawTest, FloodFillStopsAtTheBorderAndLeavesHolesAlone) {
  SetColor(White);
  Rectangle(100, 100, 200, 180);
  Rectangle(130, 120, 160, 150);  // a hole
  Set(145, 135, Red);             // something inside the hole
  SetFillStyle(SolidFill, Blue);
  FloodFill(110, 110, White);
  int blue = 0;
  for (int y = 101; y <= 179; ++y)
    for (int x = 101; x <= 199; ++x) {
      // The hole's own outline counts as hole, since the fill must leave it white: 99 * 79 - 31 *
      // 31 = 6860 pixels are left to be blue.
      const bool inHole = x >= 130 && x <= 160 && y >= 120 && y <= 150;
      if (!inHole) {
        ASSERT_EQ(At(x, y), Blue) << x << "," << y;
        ++blue;
      }
    }
  // The loop has shown that the region is full; equal totals show that no blue lies anywhere else.
  EXPECT_EQ(static_cast<int>(PixelsOf(Blue).size()), blue);
  EXPECT_EQ(At(145, 135), Red);
  EXPECT_EQ(At(140, 130), 0);
  EXPECT_EQ(At(100, 150), White);
  // Seeding on the border colour does nothing.
  SetFillStyle(SolidFill, Green);
  FloodFill(100, 150, White);
  EXPECT_TRUE(PixelsOf(Green).empty());
}

TEST_F(DrawTest, FloodFillIsFourConnectedAndFillsAcrossOtherColours) {
  // A diamond of Bresenham diagonals: 8-connected border, 4-connected inside.
  SetColor(Yellow);
  // The first point is repeated because DrawPoly does not close the figure, and the fill would run
  // out through the missing side.
  const PointType d[] = {{50, 10}, {90, 50}, {50, 90}, {10, 50}, {50, 10}};
  DrawPoly(5, d);
  Set(50, 50, Red);
  SetFillStyle(SolidFill, Cyan);
  // Along the diagonals the border pixels touch only at their corners, so a fill that also moved
  // diagonally would slip between them and reach the corners of the screen. The red pixel is not
  // the border colour and is painted over.
  FloodFill(50, 40, Yellow);
  EXPECT_EQ(At(50, 50), Cyan);
  EXPECT_EQ(At(50, 88), Cyan);
  EXPECT_EQ(At(5, 5), 0);
  EXPECT_EQ(At(95, 95), 0);
}

TEST_F(DrawTest, FloodFillWithAPatternInTheBorderColourStillFillsOnce) {
  SetColor(White);
  Rectangle(10, 10, 40, 40);
  // Even rows are painted in the border colour itself and odd rows in 0, the colour they already
  // had. The fill therefore cannot use the colours on the screen to tell what it has painted from
  // what is border or still to do.
  const std::uint8_t stripes[8] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
  SetFillPattern(stripes, White);
  FloodFill(20, 20, White);
  for (int y = 11; y <= 39; ++y) EXPECT_EQ(At(25, y), (y % 2 == 0) ? White : 0) << y;
  EXPECT_EQ(At(5, 5), 0);
  EXPECT_EQ(At(45, 25), 0);
}

TEST_F(DrawTest, FloodFillStaysInsideTheViewport) {
  SetViewPort(100, 100, 199, 149, true);
  SetFillStyle(SolidFill, LightBlue);
  FloodFill(10, 10, White);  // no border at all: the viewport bounds it
  EXPECT_EQ(PixelsOf(LightBlue).size(), 100u * 50u);
  EXPECT_EQ(At(100, 100), LightBlue);
  EXPECT_EQ(At(199, 149), LightBlue);
  // Column 150 of a viewport 100 pixels wide is off its right edge, although it is still on the
  // screen.
  FloodFill(150, 10, White);  // seed outside the viewport: nothing
  EXPECT_EQ(PixelsOf(LightBlue).size(), 100u * 50u);
}

// ---- viewports and the current point ------------------------------------------------

TEST_F(DrawTest, ViewportMakesCoordinatesRelativeAndClips) {
  SetViewPort(100, 50, 199, 99, true);
  ViewPortType v;
  GetViewSettings(v);
  EXPECT_EQ(v.x1, 100);
  EXPECT_EQ(v.y2, 99);
  EXPECT_TRUE(v.clip);
  SetColor(White);
  PutPixel(0, 0, Red);
  EXPECT_EQ(At(100, 50), Red);
  EXPECT_EQ(GetPixel(0, 0), Red);
  // Columns -1 and 100 are the first ones outside on either side, so an edge misplaced by one
  // pixel would let one of them through.
  PutPixel(-1, 0, Red);
  PutPixel(100, 0, Red);
  EXPECT_EQ(PixelsOf(Red).size(), 1u);
  Line(-50, 10, 300, 10);
  EXPECT_EQ(RowText(60, 99, 200, White), "." + std::string(100, '#') + ".");
  SetFillStyle(SolidFill, Green);
  Bar(-10, -10, 500, 500);
  EXPECT_EQ(PixelsOf(Green).size(), 100u * 50u);
  ClearViewPort();
  EXPECT_EQ(CountNonZero(), 0);
  // Without the clip flag the same coordinates reach outside.
  SetViewPort(100, 50, 199, 99, false);
  Line(-50, 10, 300, 10);
  // Relative columns -50 to 300 are screen columns 50 to 400, 351 pixels: the viewport still
  // shifts the coordinates but no longer cuts them.
  EXPECT_EQ(RowText(60, 50, 400, White), std::string(351, '#'));
}

// The pixels of the line from (x1, y1) to (x2, y2) by the rounding rule,
// traced from the end with the smaller major coordinate: step k of n along
// the major axis is offset round(k * minor / n) across it, halves away from
// the start.
template <class Fn>
void ForEachReferencePixel(int x1, int y1, int x2, int y2, Fn&& fn) {
  int ax = x1, ay = y1, bx = x2, by = y2;
  const bool xMajor = std::abs(bx - ax) >= std::abs(by - ay);
  // Starting from the smaller coordinate gives a line and its reverse the same pixels, ties
  // included.
  if (xMajor ? bx < ax : by < ay) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const long long n = xMajor ? bx - ax : by - ay;
  const long long dm = xMajor ? by - ay : bx - ax;
  for (long long k = 0; k <= n; ++k) {
    // Integer form of round(k * |dm| / n): with n = 10 and |dm| = 5, step 1 gives (10 + 10) / 20 =
    // 1, so the half goes away from the start. With sides of 40000 the product reaches
    // 3,200,000,000, more than 32 bits signed can hold, hence long long. A single point has n = 0
    // and must not divide.
    const long long o = n == 0 ? 0 : (2 * k * std::llabs(dm) + n) / (2 * n);
    const long long minor = (xMajor ? ay : ax) + (dm < 0 ? -o : o);
    fn(xMajor ? ax + k : minor, xMajor ? minor : ay + k);
  }
}

TEST_F(DrawTest, ClippedLinesKeepTheirPixels) {
  // A line clipped by the viewport has exactly the pixels of the same line
  // drawn unclipped, restricted to the viewport.
  // Lines up to 6000 pixels long, and some as long as 32000 and 40000 (the
  // longest are walked another way).
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-3000, 3000), far(-16000, 16000), farther(-20000, 20000);
  for (int i = 0; i < 260; ++i) {
    auto& range = i < 200 ? coord : i < 230 ? far : farther;
    const int x1 = range(rng), y1 = range(rng), x2 = range(rng), y2 = range(rng);
    // The viewport moves from line to line, so that its edges cut the lines at varied columns and
    // rows; at most it reaches column 449 and row 309, well within the screen.
    const int vx1 = 100 + i % 50, vy1 = 80 + i % 30;
    ClearDevice();
    SetColor(White);
    SetViewPort(vx1, vy1, vx1 + 300, vy1 + 200, true);
    Line(x1, y1, x2, y2);
    const auto clipped = PixelsOf(White);
    // The reference trace, without clipping.
    std::set<std::pair<int, int>> want;
    ForEachReferencePixel(x1, y1, x2, y2, [&](long long px, long long py) {
      // The trace is in viewport coordinates, as the arguments of Line are. It is moved to the
      // screen before it is cut, because PixelsOf reports screen positions.
      const long long x = px + vx1, y = py + vy1;
      if (x >= vx1 && x <= vx1 + 300 && y >= vy1 && y <= vy1 + 200) want.insert({int(x), int(y)});
    });
    ASSERT_EQ(clipped, want) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

TEST_F(DrawTest, LinesOverAPictureChangeOnlyTheirOwnPixels) {
  // Lines wholly on the screen, in copy and XOR mode, over a picture: their
  // pixels by the rounding rule change, every other pixel keeps its colour
  // (short runs are written through masks over the bytes beside them), down
  // to the last pixels of the screen.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479), near(470, 479);
  std::vector<std::uint8_t> picture(640 * 480);
  for (int i = 0; i < 400; ++i) {
    const bool bottom = i % 4 == 0;
    const int x1 = x(rng), y1 = bottom ? near(rng) : y(rng), x2 = x(rng), y2 = bottom ? near(rng) : y(rng);
    const bool xorMode = i % 2 == 1;
    // Fills the screen and the expected copy alike with a mix of the 16 colours that shifts with
    // i, so that neighbouring pixels differ and damage beside a line shows.
    for (int py = 0; py < 480; ++py)
      for (int px = 0; px < 640; ++px)
        picture[py * 640 + px] = At(px, py) = static_cast<std::uint8_t>((px ^ py ^ i) & 15);
    SetWriteMode(xorMode ? XORPut : CopyPut);
    SetColor(LightCyan);
    Line(x1, y1, x2, y2);
    SetWriteMode(CopyPut);
    ForEachReferencePixel(x1, y1, x2, y2, [&](long long px, long long py) {
      std::uint8_t& want = picture[py * 640 + px];
      // The reference visits each pixel of the line once, so a single XOR gives the expected
      // colour; a pixel inverted twice by Line would differ.
      want = xorMode ? static_cast<std::uint8_t>(want ^ LightCyan) : static_cast<std::uint8_t>(LightCyan);
    });
    int differ = 0;
    for (int py = 0; py < 480; ++py)
      for (int px = 0; px < 640; ++px) differ += At(px, py) != picture[py * 640 + px];
    ASSERT_EQ(differ, 0) << x1 << "," << y1 << " " << x2 << "," << y2 << (xorMode ? " xor" : "");
  }
}

TEST_F(DrawTest, HugeCoordinatesAreClippedQuickly) {
  SetColor(White);
  // The ends are 4,000,000,000 apart, which overflows a 32-bit difference, and walking the line
  // pixel by pixel from its start would take far too long.
  Line(-2000000000, 5, 2000000000, 5);
  EXPECT_EQ(RowText(5, 0, 639, White), std::string(640, '#'));
  Line(320, -2000000000, 320, 2000000000);
  // A full row of 640 and a full column of 480 share the pixel where they cross.
  EXPECT_EQ(PixelsOf(White).size(), 640u + 479u);
  Circle(0, 0, 1000000);
  Bar(-2000000000, -2000000000, -1, -1);
}

TEST_F(DrawTest, BadViewportIsRefused) {
  // The first call goes past column 639 and the second has its left edge to the right of its right
  // edge. Both must leave the full-screen viewport in force.
  SetViewPort(10, 10, 700, 20, true);
  EXPECT_EQ(GraphResult(), grError);
  SetViewPort(30, 10, 20, 20, true);
  EXPECT_EQ(GraphResult(), grError);
  ViewPortType v;
  GetViewSettings(v);
  EXPECT_EQ(v.x2, 639);
  EXPECT_EQ(v.y2, 479);
}

TEST_F(DrawTest, CurrentPointFollowsLineToLineRelAndMoves) {
  SetColor(White);
  MoveTo(10, 10);
  LineTo(20, 10);
  EXPECT_EQ(GetX(), 20);
  LineRel(0, 5);
  EXPECT_EQ(GetY(), 15);
  MoveRel(-3, 2);
  EXPECT_EQ(GetX(), 17);
  EXPECT_EQ(GetY(), 17);
  EXPECT_EQ(At(20, 15), White);
  Line(0, 0, 5, 5);  // Line leaves the current point alone
  EXPECT_EQ(GetX(), 17);
  SetViewPort(10, 10, 100, 100, true);
  // Setting a viewport sends the current point to its origin, and so does ClearDevice. The move to
  // (4,4) in between makes the second reset visible.
  EXPECT_EQ(GetX(), 0);
  MoveTo(4, 4);
  ClearDevice();
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
  EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(DrawTest, EveryChangeOfPixelsBumpsTheGeneration) {
  const PointType tri[] = {{1, 1}, {9, 1}, {5, 9}};
  // Only lambdas without captures convert to plain function pointers. FillPoly needs the local
  // array tri, so it is checked separately after the loop.
  const std::vector<void (*)()> ops = {
      [] { PutPixel(1, 1, 3); }, [] { Line(0, 0, 9, 9); },  [] { Rectangle(1, 1, 5, 5); },
      [] { Bar(1, 1, 5, 5); },   [] { Circle(50, 50, 5); }, [] { FloodFill(300, 300, 15); },
      [] { ClearDevice(); },     [] { ClearViewPort(); },   [] { LineTo(7, 7); }};
  for (auto op : ops) {
    // The count is read again before each operation, so that each must raise it by itself and
    // cannot pass on the strength of an earlier one.
    const auto g = machine::Video().generation;
    op();
    EXPECT_GT(machine::Video().generation, g);
  }
  const auto g = machine::Video().generation;
  FillPoly(3, tri);
  EXPECT_GT(machine::Video().generation, g);
}

}  // namespace
}  // namespace bgi
