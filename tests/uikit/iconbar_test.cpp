// The icon bar over an icon file made by the toolkit itself.
#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/platform.h"
#include "uikit/iconbar.h"
#include "uikit/pictures.h"

namespace {

// Each test process makes its own files: CTest runs the cases in parallel.
const std::string kIconFileName = "icons_" + std::to_string(getpid()) + ".ICO";
const std::string kShortFileName = "short_" + std::to_string(getpid()) + ".ICO";
const char* const kIconFile = kIconFileName.c_str();
const char* const kShortFile = kShortFileName.c_str();

using trazas::test::RunWithGraphics;

// Icon n is a solid square of colour n (1..15), so a pixel tells which icon lies where.
void MakeIconFiles() {
  RunWithGraphics("", [] {
    std::vector<std::vector<std::uint8_t>> records;
    for (int n = 1; n <= 15; ++n) {
      bgi::SetFillStyle(bgi::SolidFill, n);
      bgi::Bar(0, 0, uikit::IconSide - 1, uikit::IconSide - 1);
      records.push_back(uikit::CaptureIcon(0, 0));
    }
    ASSERT_TRUE(uikit::WriteIconFile(kIconFile, records));
  });
  // A file that ends inside its fourth record.
  std::FILE* in = std::fopen(kIconFile, "rb");
  ASSERT_NE(in, nullptr);
  std::vector<std::uint8_t> bytes(uikit::IconRecordSize() * 3 + 100);
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), in), bytes.size());
  std::fclose(in);
  std::FILE* out = std::fopen(kShortFile, "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

class IconBarTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { MakeIconFiles(); }
  static void TearDownTestSuite() {
    std::remove(kIconFile);
    std::remove(kShortFile);
  }
};

// The colour inside each 40-pixel slot of a bar at (x, y).
std::vector<int> SlotColours(int x, int y, int slots) {
  std::vector<int> colours;
  for (int l = 0; l < slots; ++l) colours.push_back(bgi::GetPixel(x + 40 * l + 20, y + 20));
  return colours;
}

TEST_F(IconBarTest, PutsTheIconsSideBySideUnderImageButtons) {
  RunWithGraphics("", [] {
    uikit::IconBar bar(3, 6, 127, 355, kIconFile);
    EXPECT_EQ(bar.Count, 4);
    EXPECT_EQ(SlotColours(127, 355, 5), (std::vector<int>{3, 4, 5, 6, 0}));
    EXPECT_EQ(bar.Icon(1).X, 127);
    EXPECT_EQ(bar.Icon(4).X2, 127 + 160);
    EXPECT_EQ(bgi::GetPixel(127, 355), 15);  // each icon is a raised button
    bar.Done();
  });
}

TEST_F(IconBarTest, FirstEqualToLastOrAboveItGivesOneIcon) {
  struct Case {
    int first, last, colour;
  };
  for (const Case c : {Case{5, 5, 5}, Case{7, 2, 7}}) {
    RunWithGraphics("", [&] {
      uikit::IconBar bar(c.first, c.last, 100, 100, kIconFile);
      EXPECT_EQ(bar.Count, 1);
      EXPECT_EQ(SlotColours(100, 100, 2), (std::vector<int>{c.colour, 0}));
      bar.Done();
    });
  }
}

// A short file is treated as a missing one: none of its icons is drawn,
// not even those it holds whole.
TEST_F(IconBarTest, MissingOrShortFilesDrawNoIcon) {
  RunWithGraphics("", [] {
    uikit::IconBar missing(1, 3, 100, 100, "no_such_icons.ICO");
    EXPECT_EQ(missing.Count, 3);
    EXPECT_EQ(SlotColours(100, 100, 3), (std::vector<int>{0, 0, 0}));
    missing.Done();
    uikit::IconBar shortBar(2, 5, 100, 200, kShortFile);
    EXPECT_EQ(shortBar.Count, 4);
    EXPECT_EQ(SlotColours(100, 200, 4), (std::vector<int>{0, 0, 0, 0}));
    shortBar.Done();
  });
}

struct ChooseCase {
  const char* name;
  const char* script;
  int chosen;
};

// Named, so the parameter is never printed as raw bytes (its padding).
void PrintTo(const ChooseCase& c, std::ostream* os) { *os << c.name; }

class IconBarChoose : public IconBarTest, public testing::WithParamInterface<ChooseCase> {};

TEST_P(IconBarChoose, PressesTheIconUnderThePointer) {
  int chosen = -1;
  bool pressed = false;
  bool keyLeft = true;
  const int status = RunWithGraphics(GetParam().script, [&] {
    uikit::IconBar bar(1, 9, 127, 355, kIconFile);
    chosen = bar.Choose();
    if (chosen > 0) {
      pressed = bar.Icon(chosen).IsPressed();
      EXPECT_EQ(bgi::GetPixel(127 + 40 * (chosen - 1) + 20, 375), 15 - chosen);  // inverted face
    }
    keyLeft = bgi::KeyPressed();
    bar.Done();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(chosen, GetParam().chosen);
  EXPECT_EQ(pressed, chosen > 0);
  EXPECT_FALSE(keyLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, IconBarChoose,
    testing::Values(ChooseCase{"First", "click 147 375\n", 1}, ChooseCase{"Sixth", "click 330 380\n", 6},
                    ChooseCase{"LastByTheRightButton", "click 467 375 right\n", 9},
                    ChooseCase{"OnTheBorder", "click 127 375\n", 0},
                    ChooseCase{"OffTheBar", "click 300 100\n", 0},
                    // A key presses no icon under the pointer and is taken; Esc leaves.
                    ChooseCase{"KeyOverAnIcon", "move 250 370\nkey x\n", uikit::IconBar::kNoIcon},
                    ChooseCase{"EnterOverAnIcon", "move 250 370\nkey ENT\n", uikit::IconBar::kNoIcon},
                    ChooseCase{"EscOverAnIcon", "move 250 370\nkey ESC\n", uikit::IconBar::kEscape},
                    ChooseCase{"KeyElsewhere", "move 10 10\nkey ENT\n", 0}),
    [](const testing::TestParamInfo<ChooseCase>& info) { return std::string(info.param.name); });

}  // namespace
