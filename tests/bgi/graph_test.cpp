// Graphics start, settings and the VGA palette model.

#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <cstdint>

#include "bgi/graph.h"
#include "machine/machine.h"
#include "machine/platform.h"

namespace bgi {
namespace {

using GraphTest = trazas::test::GraphicsTest;

// The tests look at graphics state from two sides: through the getters a program would call, and
// through machine::Video(), which exposes the raw pixels, attribute registers and DAC. Here
// nothing is set first, so the values are those the fixture's start leaves behind.
TEST_F(GraphTest, StartsWithAClearScreenAndTheDefaultSettings) {
  // ASSERT ends the test at the first stray pixel instead of reporting a failure for each one on
  // the screen.
  for (auto p : machine::Video().pixels) ASSERT_EQ(p, 0);
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(GetMaxColor(), 15);
  EXPECT_EQ(GetColor(), White);
  EXPECT_EQ(GetBkColor(), Black);
  LineSettingsType ls;
  GetLineSettings(ls);
  EXPECT_EQ(ls.lineStyle, SolidLn);
  EXPECT_EQ(ls.thickness, NormWidth);
  FillSettingsType fs;
  GetFillSettings(fs);
  EXPECT_EQ(fs.pattern, SolidFill);
  EXPECT_EQ(fs.color, White);
  ViewPortType v;
  GetViewSettings(v);
  EXPECT_EQ(v.x2, 639);
  EXPECT_EQ(v.y2, 479);
  EXPECT_EQ(GetX(), 0);
}

// A second InitGraph within the same program must undo drawing colour, viewport and palette, so
// each is first moved away from its default.
TEST_F(GraphTest, InitGraphResetsWhatTheLastSessionChanged) {
  SetColor(Red);
  SetViewPort(10, 10, 20, 20, true);
  SetPalette(3, 40);
  PutPixel(1, 1, 9);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GetColor(), White);
  ViewPortType v;
  GetViewSettings(v);
  EXPECT_EQ(v.x1, 0);
  EXPECT_EQ(machine::Video().attribute[3], 3);
  EXPECT_EQ(machine::Video().pixels[641], 0);
}

TEST_F(GraphTest, GraphResultIsClearedByReading) {
  // 9 is not an accepted line style, which leaves an error pending for the two reads below: the
  // first returns it and resets it to grOk.
  SetLineStyle(9, 0, 1);
  EXPECT_EQ(GraphResult(), grError);
  EXPECT_EQ(GraphResult(), grOk);
}

// Uses plain TEST because the display has to be ruled out before the program starts, so it calls
// RunProgram itself. The lambda captures by reference, which lets the outcome be checked after the
// run.
TEST(GraphStart, NoDisplayMeansNotDetectedAndAMessage) {
  machine::RunOptions options;
  options.noDisplay = true;
  int result = 1;
  int driver = Detect, mode = 0;
  machine::RunProgram(options, [&] {
    InitGraph(driver, mode, "");
    result = GraphResult();
    return 0;
  });
  EXPECT_EQ(result, grNotDetected);
  // InitGraph reports failure through the driver argument as well, overwriting Detect with a
  // negative value.
  EXPECT_LT(driver, 0);
  EXPECT_EQ(GraphErrorMsg(result), "Graphics hardware not detected");
}

TEST(GraphStart, ErrorMessagesNameEveryCode) {
  const std::pair<int, const char*> cases[] = {
      {grOk, "No error"},
      {grNoInitGraph, "(BGI) graphics not installed (use InitGraph)"},
      {grFileNotFound, "Device driver file not found"},
      {grInvalidDriver, "Invalid device driver file"},
      {grNoLoadMem, "Not enough memory to load driver"},
      {grInvalidMode, "Invalid graphics mode for selected driver"},
      {grError, "Graphics error"},
      {grInvalidFont, "Invalid font file"},
      {grInvalidFontNum, "Invalid font number"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(GraphErrorMsg(code), text);
  // An unknown code gets the generic text with its number appended, not an empty string.
  EXPECT_EQ(GraphErrorMsg(-99), "Graphics error (-99)");
}

// ---- palette ----------------------------------------------------------------------

TEST_F(GraphTest, DefaultPaletteIsTheVgaSixteenColours) {
  // A register holds a DAC index, not a colour. Colour 6 selects entry 20, the brown (42, 21, 0),
  // and colours 8 to 15 select entries 56 to 63.
  const std::uint8_t registers[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(machine::Video().attribute[i], registers[i]);
  // DAC components run from 0 to 63 and are widened to 8 bits: 21 becomes 0x55, 42 becomes 0xAA
  // and 63 becomes 0xFF.
  const std::uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(machine::Video().Rgb(i), rgb[i]) << i;
  // The DAC: the 64 EGA colours, then black.
  EXPECT_EQ(machine::Video().dac[20], (std::array<std::uint8_t, 3>{42, 21, 0}));
  EXPECT_EQ(machine::Video().dac[7], (std::array<std::uint8_t, 3>{42, 42, 42}));
  EXPECT_EQ(machine::Video().dac[63], (std::array<std::uint8_t, 3>{63, 63, 63}));
  EXPECT_EQ(machine::Video().dac[64], (std::array<std::uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(machine::Video().dac[255], (std::array<std::uint8_t, 3>{0, 0, 0}));
}

TEST_F(GraphTest, PaletteRegistersSelectDacEntries) {
  SetPalette(1, 4);  // colour 1 now shows what DAC entry 4 holds
  EXPECT_EQ(machine::Video().Rgb(1), 0xAA0000u);
  SetRGBPalette(4, 63, 32, 1);
  // 63, 32 and 1 widen to 255, 130 and 4; merely multiplying by four would give 252 and 128 for
  // the first two.
  EXPECT_EQ(machine::Video().Rgb(1), 0xFF8204u);
  // Register 4 still holds its default 4, so colours 1 and 4 share the entry and change together.
  EXPECT_EQ(machine::Video().Rgb(4), 0xFF8204u);
  // The usual program set-up: register i selects DAC entry i, then the DAC is loaded.
  SetPalette(6, 6);
  // Entry 6 is red plus green at equal strength, 0xAAAA00, unlike the brown in entry 20 that
  // colour 6 showed before.
  EXPECT_EQ(machine::Video().Rgb(6), 0x00AA00u | 0xAA0000u);
  SetRGBPalette(200, 10, 20, 30);
  SetPalette(7, 200);  // only 0..63 reach the DAC through a register
  // 200 & 63 is 8, so colour 7 shows entry 8 and not the entry 200 loaded above.
  EXPECT_EQ(machine::Video().attribute[7], 200 & 63);
  SetPalette(16, 1);
  EXPECT_EQ(GraphResult(), grError);
  SetRGBPalette(256, 1, 1, 1);
  EXPECT_EQ(GraphResult(), grError);
}

TEST_F(GraphTest, BackgroundColourCopiesTheRegisterAtTheTime) {
  SetBkColor(LightGray);
  EXPECT_EQ(GetBkColor(), LightGray);
  EXPECT_EQ(machine::Video().attribute[0], 7);
  EXPECT_EQ(machine::Video().Rgb(0), 0xAAAAAAu);
  ClearDevice();  // clears to index 0, which shows grey now
  EXPECT_EQ(machine::Video().pixels[1000], 0);
  SetPalette(7, 1);  // a later change of register 7 does not follow into 0
  EXPECT_EQ(machine::Video().attribute[0], 7);
  SetBkColor(Blue);
  EXPECT_EQ(machine::Video().attribute[0], 1);
  // 36 differs from both the colour number 9 and its default register value 57, so the check
  // proves that the register's current content is copied.
  SetPalette(9, 36);
  SetBkColor(9);
  EXPECT_EQ(machine::Video().attribute[0], 36);
  SetBkColor(Black);  // register 0 now holds what register 0 held: unchanged
  EXPECT_EQ(machine::Video().attribute[0], 36);
}

TEST_F(GraphTest, SetAllPaletteSetsSixteenRegistersAndTheBorder) {
  std::uint8_t regs[17];
  // Values run from 63 down to 47, all within six bits, and each of the first sixteen differs from
  // that register's default.
  for (int i = 0; i < 17; ++i) regs[i] = static_cast<std::uint8_t>(63 - i);
  SetAllPalette(regs);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(machine::Video().attribute[i], 63 - i);
  EXPECT_EQ(machine::Video().border, 63 - 16);
}

TEST_F(GraphTest, PaletteChangesBumpTheGeneration) {
  auto g = machine::Video().generation;
  SetPalette(2, 9);
  EXPECT_GT(machine::Video().generation, g);
  // Sampling again before each call makes every kind of change prove its own increase.
  g = machine::Video().generation;
  // Register 2 was just moved to 9, so no colour shows entry 2 now; the generation must rise even
  // so.
  SetRGBPalette(2, 1, 2, 3);
  EXPECT_GT(machine::Video().generation, g);
  g = machine::Video().generation;
  SetBkColor(4);
  EXPECT_GT(machine::Video().generation, g);
}

}  // namespace
}  // namespace bgi
