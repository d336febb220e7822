// Image blocks: layout, round trips, put operations, clipping, bad blocks.

#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "bgi/graph.h"
#include "machine/machine.h"
#include "machine/platform.h"

namespace bgi {
namespace {

class ImageTest : public trazas::test::GraphicsTest {
 protected:
  static void Noise(unsigned seed) {
    std::mt19937 rng(seed);
    for (auto& p : machine::Video().pixels) p = static_cast<std::uint8_t>(rng() & 15);
  }
  static std::vector<std::uint8_t> Grab(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> block(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, block);
    return block;
  }
};

TEST_F(ImageTest, SizeIsSixBytesPlusFourPlaneRowsPerRow) {
  EXPECT_EQ(ImageSize(41, 41, 79, 79), 786u);  // an icon, 39 x 39
  EXPECT_EQ(ImageSize(0, 0, 79, 79), 3206u);   // a view picture, 80 x 80
  EXPECT_EQ(ImageSize(5, 5, 5, 5), 10u);
  EXPECT_EQ(ImageSize(0, 0, 8, 0), 14u);       // 9 wide: two bytes a plane row
  EXPECT_EQ(ImageSize(79, 79, 41, 41), 786u);  // corners in any order
  EXPECT_EQ(ImageSize(0, 0, 639, 479), 6u + 4u * 80u * 480u);
  EXPECT_EQ(ImageSize(0, 0, 65535, 0), 6u + 4u * 8192u);
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(ImageSize(-10, 0, 65535, 0), 0u);  // wider than a header can say
  EXPECT_EQ(GraphResult(), grError);
}

TEST_F(ImageTest, BlockLayoutIsHeaderThenPlaneRowsHighBitFirst) {
  // Row 0: colours 1, 2, 4, 8, 15, 0, 0, 0, 9; row 1: all 6.
  const int row0[9] = {1, 2, 4, 8, 15, 0, 0, 0, 9};
  for (int x = 0; x < 9; ++x) {
    At(100 + x, 50) = static_cast<std::uint8_t>(row0[x]);
    At(100 + x, 51) = 6;
  }
  At(109, 50) = 15;  // just outside: must not leak into the padding bits
  const auto b = Grab(100, 50, 108, 51);
  ASSERT_EQ(b.size(), 4u + 2u * 4u * 2u + 2u);
  const std::vector<std::uint8_t> want = {
      8,    0,    1,    0,                             // width-1, height-1
      0x88, 0x80, 0x48, 0x00, 0x28, 0x00, 0x18, 0x80,  // row 0: planes 0..3
      0x00, 0x00, 0xFF, 0x80, 0xFF, 0x80, 0x00, 0x00,  // row 1: colour 6 = planes 1, 2
      0,    0};
  EXPECT_EQ(b, want);
}

TEST_F(ImageTest, GetThenPutRestoresTheRectangleExactly) {
  struct Rect {
    int x1, y1, x2, y2;
  };
  for (const Rect r :
       {Rect{0, 0, 639, 479}, {13, 7, 13, 7}, {3, 100, 90, 117}, {600, 440, 639, 479}, {321, 1, 328, 300}}) {
    Noise(r.x1 + r.y2);
    const auto before = machine::Video().pixels;
    const auto block = Grab(r.x1, r.y1, r.x2, r.y2);
    SetFillStyle(SolidFill, 5);
    Bar(r.x1, r.y1, r.x2, r.y2);
    PutImage(r.x1, r.y1, block, NormalPut);
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(machine::Video().pixels, before) << r.x1 << "," << r.y1;
  }
}

TEST_F(ImageTest, EachPutOperationCombinesPixelByPixel) {
  // Source: 16 x 16 with every colour against every colour of the target.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) At(x, y) = static_cast<std::uint8_t>(x);
  const auto block = Grab(0, 0, 15, 15);
  struct OpCase {
    int op;
    std::function<int(int, int)> f;  // (source, target) -> result
  };
  const OpCase cases[] = {{NormalPut, [](int s, int) { return s; }},
                          {XORPut, [](int s, int d) { return s ^ d; }},
                          {OrPut, [](int s, int d) { return s | d; }},
                          {AndPut, [](int s, int d) { return s & d; }},
                          {NotPut, [](int s, int) { return 15 - s; }}};
  for (const auto& c : cases) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) At(203 + x, 100 + y) = static_cast<std::uint8_t>(y);
    PutImage(203, 100, block, c.op);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(At(203 + x, 100 + y), c.f(x, y)) << c.op << " " << x << "," << y;
    EXPECT_EQ(At(202, 100), 0);
    EXPECT_EQ(At(219, 100), 0);
  }
}

TEST_F(ImageTest, XorPutTwiceLeavesTheScreenAsItWas) {
  Noise(3);
  const auto block = Grab(10, 10, 89, 89);
  Noise(4);
  const auto before = machine::Video().pixels;
  PutImage(300, 200, block, XORPut);
  EXPECT_NE(machine::Video().pixels, before);
  PutImage(300, 200, block, XORPut);
  EXPECT_EQ(machine::Video().pixels, before);
}

TEST_F(ImageTest, PartlyOffScreenPutIsClippedAndGetReadsZeroOutside) {
  // A 20 x 10 block of colour 7.
  SetFillStyle(SolidFill, LightGray);
  Bar(0, 0, 19, 9);
  const auto block = Grab(0, 0, 19, 9);
  ClearDevice();
  struct At2 {
    int x, y;
    int inside;  // pixels expected on screen
  };
  for (const At2 c : {At2{-5, -3, 15 * 7},
                      {630, 475, 10 * 5},
                      {-30, 0, 0},
                      {0, 470, 20 * 10},
                      {635, -9, 5 * 1},
                      {700, 100, 0},
                      {-100000, -100000, 0}}) {
    ClearDevice();
    PutImage(c.x, c.y, block, NormalPut);
    int n = 0;
    for (auto p : machine::Video().pixels) n += p == LightGray;
    EXPECT_EQ(n, c.inside) << c.x << "," << c.y;
  }
  // Reading a rectangle that hangs off the bottom-right corner.
  ClearDevice();
  SetFillStyle(SolidFill, White);
  Bar(0, 0, 639, 479);
  const auto edge = Grab(636, 476, 643, 483);  // 8 x 8, 4 x 4 on screen
  for (int row = 0; row < 8; ++row) {
    const std::uint8_t want = row < 4 ? 0xF0 : 0x00;
    for (int p = 0; p < 4; ++p) EXPECT_EQ(edge[4 + row * 4 + p], want) << row;
  }
  // Put back at the same place, the off-screen part is simply dropped.
  PutImage(636, 476, edge, NormalPut);
  EXPECT_EQ(At(639, 479), White);
}

TEST_F(ImageTest, PutIsRelativeToAndClippedByTheViewport) {
  SetFillStyle(SolidFill, Yellow);
  Bar(0, 0, 9, 9);
  const auto block = Grab(0, 0, 9, 9);
  ClearDevice();
  SetViewPort(100, 100, 104, 199, true);
  PutImage(0, 0, block, NormalPut);
  EXPECT_EQ(At(100, 100), Yellow);
  EXPECT_EQ(At(104, 109), Yellow);
  EXPECT_EQ(At(105, 100), 0);
  // GetImage is relative to the viewport too.
  const auto back = Grab(0, 0, 4, 9);
  SetViewPort(0, 0, 639, 479, true);
  ClearDevice();
  PutImage(0, 0, back, NormalPut);
  EXPECT_EQ(At(4, 9), Yellow);
  EXPECT_EQ(At(5, 9), 0);
}

TEST_F(ImageTest, BlocksThatDoNotHoldTheirHeaderAreRefused) {
  Noise(9);
  const auto before = machine::Video().pixels;
  auto block = Grab(0, 0, 79, 79);
  // The data of 80 rows needs 4 + 80*4*10 bytes; the 2 spare bytes may be missing.
  std::vector<std::uint8_t> exact(block.begin(), block.end() - 2);
  std::vector<std::uint8_t> truncated(block.begin(), block.end() - 3);
  std::vector<std::uint8_t> oversized(block);  // header claims 65536 x 65536
  oversized[0] = oversized[1] = oversized[2] = oversized[3] = 0xFF;
  std::vector<std::uint8_t> tiny = {1, 0, 1};
  for (const std::vector<std::uint8_t>* bad : {&truncated, &oversized, &tiny}) {
    PutImage(100, 100, *bad, NormalPut);
    EXPECT_EQ(GraphResult(), grError);
    EXPECT_EQ(machine::Video().pixels, before);
  }
  PutImage(200, 200, std::span<const std::uint8_t>(), NormalPut);
  EXPECT_EQ(GraphResult(), grError);
  PutImage(0, 0, exact, NormalPut);
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(machine::Video().pixels, before);
  // GetImage into a block that is too small leaves it untouched.
  std::vector<std::uint8_t> small(ImageSize(0, 0, 79, 79) - 1, 0xAB);
  GetImage(0, 0, 79, 79, small);
  EXPECT_EQ(GraphResult(), grError);
  for (auto b : small) ASSERT_EQ(b, 0xAB);
  GetImage(-2000000000, 0, 2000000000, 0, small);
  EXPECT_EQ(GraphResult(), grError);
  for (auto b : small) ASSERT_EQ(b, 0xAB);
}

}  // namespace
}  // namespace bgi
