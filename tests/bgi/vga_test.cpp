// Bit-plane access to the framebuffer through the VGA registers.

#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "bgi/graph.h"
#include "bgi/vga.h"
#include "machine/machine.h"
#include "machine/platform.h"

namespace bgi {
namespace {

// Drives the VGA's planar memory through its port registers and compares the result with the
// screen's array of one byte per pixel. A plane holds one bit of each pixel's colour, eight pixels
// to a byte. Reads take a single plane chosen by number, while writes go to every plane whose bit
// is set in a mask. Both choices stay in the registers between calls, so the fixture's helpers set
// them before each transfer.
constexpr std::uint16_t kSeqIndex = 0x3C4, kSeqData = 0x3C5, kGcIndex = 0x3CE, kGcData = 0x3CF;

class VgaTest : public trazas::test::GraphicsTest {
 protected:
  static void Noise(unsigned seed) {
    std::mt19937 rng(seed);
    // Colours stay within 0..15, so four planes hold a pixel completely and the save and restore
    // test can demand exact equality.
    for (auto& p : machine::Video().pixels) p = static_cast<std::uint8_t>(rng() & 15);
  }
  static std::vector<std::uint8_t> ReadPlane(int p) {
    // The index port picks which register the data port reaches, so it must be written first.
    OutPortB(kGcIndex, 4);
    OutPortB(kGcData, static_cast<std::uint8_t>(p));
    std::vector<std::uint8_t> plane(PlaneBytes);
    ReadVideoMemory(0, plane.data(), plane.size());
    return plane;
  }
  static void WritePlanes(int mask, const std::vector<std::uint8_t>& data, std::size_t offset = 0) {
    OutPortB(kSeqIndex, 2);
    OutPortB(kSeqData, static_cast<std::uint8_t>(mask));
    WriteVideoMemory(offset, data.data(), data.size());
  }
};

TEST_F(VgaTest, RegistersReadBackAndStartAtTheirModeDefaults) {
  OutPortB(kSeqIndex, 2);
  EXPECT_EQ(InPortB(kSeqIndex), 2);
  EXPECT_EQ(InPortB(kSeqData), 15);  // map mask: every plane
  OutPortB(kGcIndex, 4);
  EXPECT_EQ(InPortB(kGcData), 0);  // read map select: plane 0
  OutPortB(kGcData, 3);
  EXPECT_EQ(InPortB(kGcData), 3);
  // Sequencer index 2 is still selected from the start of the test; the graphics controller has
  // its own index port.
  OutPortB(kSeqData, 5);
  EXPECT_EQ(InPortB(kSeqData), 5);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");  // a mode set restores them
  OutPortB(kSeqIndex, 2);
  EXPECT_EQ(InPortB(kSeqData), 15);
}

TEST_F(VgaTest, ReadingAPlaneGivesOneBitOfEachPixelLeftmostHigh) {
  // Row 1 starts at byte 80: pixels 0..7 of row 1 are byte 80.
  const std::uint8_t colours[8] = {1, 2, 3, 4, 8, 15, 0, 9};
  for (int x = 0; x < 8; ++x) machine::Video().pixels[640 + x] = colours[x];
  machine::Video().pixels[640 * 480 - 1] = 8;  // the last pixel of the screen
  // Plane 0 takes the low bits 1,0,1,0,0,1,0,1 of the eight colours, which read from the left make
  // 0xA5.
  const std::uint8_t want[4] = {0xA5, 0x64, 0x14, 0x0D};
  for (int p = 0; p < 4; ++p) {
    const auto plane = ReadPlane(p);
    EXPECT_EQ(plane[80], want[p]) << p;
    EXPECT_EQ(plane[0], 0);
    EXPECT_EQ(plane[PlaneBytes - 1], p == 3 ? 0x01 : 0x00);
  }
  // Reading past the end of the planes gives 0 and stays inside the screen.
  std::uint8_t tail[4] = {9, 9, 9, 9};
  // Only the first two bytes lie inside the plane. The buffer starts as 9s, so a zero proves the
  // call wrote the rest.
  ReadVideoMemory(PlaneBytes - 2, tail, 4);
  EXPECT_EQ(tail[2], 0);
  EXPECT_EQ(tail[3], 0);
}

TEST_F(VgaTest, WritingChangesOnlyThePlanesInTheMapMask) {
  Noise(1);
  const auto before = machine::Video().pixels;
  const std::vector<std::uint8_t> ones(PlaneBytes, 0xFF), zeros(PlaneBytes, 0x00);
  WritePlanes(0b0101, ones);
  for (std::size_t i = 0; i < before.size(); ++i)
    ASSERT_EQ(machine::Video().pixels[i], before[i] | 0b0101) << i;
  WritePlanes(0b0001, zeros);
  for (std::size_t i = 0; i < before.size(); ++i)
    ASSERT_EQ(machine::Video().pixels[i], (before[i] | 0b0101) & 0b1110);
  WritePlanes(0, zeros);  // nothing enabled: nothing written
  for (std::size_t i = 0; i < before.size(); ++i)
    ASSERT_EQ(machine::Video().pixels[i], (before[i] | 0b0101) & 0b1110);
  // A write at an offset covers exactly its bytes and never runs past the end.
  ClearDevice();
  // Byte 81 covers x 8 to 15 of row 1: 0x81 sets both ends, and 0x40 in the next byte sets x 17.
  WritePlanes(0b1000, {0x81, 0x40}, 81);
  EXPECT_EQ(machine::Video().pixels[640 + 8], 8);
  EXPECT_EQ(machine::Video().pixels[640 + 15], 8);
  EXPECT_EQ(machine::Video().pixels[640 + 17], 8);
  int n = 0;
  for (auto p : machine::Video().pixels) n += p != 0;
  EXPECT_EQ(n, 3);
  WritePlanes(0b1111, std::vector<std::uint8_t>(10, 0xFF), PlaneBytes - 1);
  EXPECT_EQ(machine::Video().pixels[640 * 480 - 8], 15);
}

TEST_F(VgaTest, SavingFourPlanesAndRestoringThemGivesBackEveryPixel) {
  Noise(2);
  const auto before = machine::Video().pixels;
  std::array<std::vector<std::uint8_t>, 4> planes;
  for (int p = 0; p < 4; ++p) planes[p] = ReadPlane(p);
  Noise(3);
  // Reading took the plane number p, but the map mask needs its bit, so plane 2 is written with
  // mask 4.
  for (int p = 0; p < 4; ++p) WritePlanes(1 << p, planes[p]);
  EXPECT_EQ(machine::Video().pixels, before);
}

TEST_F(VgaTest, WritingBumpsTheGeneration) {
  const auto g = machine::Video().generation;
  WritePlanes(15, std::vector<std::uint8_t>(4, 0x3C));
  EXPECT_GT(machine::Video().generation, g);
}

}  // namespace
}  // namespace bgi
