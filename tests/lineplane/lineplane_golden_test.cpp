// lineplane's screens compared pixel for pixel with the pictures under
// tests/lineplane/golden. After a deliberate change of the screens, rewrite
// them with
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R LineplaneGolden
//
// and look at the new pictures before committing them.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lineplane/lineplane.h"
#include "support/session.h"
#include "machine/platform.h"

namespace {

std::string GoldenPath(const std::string& name) {
  return std::string(TRAZAS_SOURCE_DIR) + "/tests/lineplane/golden/" + name + ".png";
}

bool Updating() {
  const char* v = std::getenv("TRAZAS_UPDATE_GOLDEN");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

// Reads an RGB or RGBA PNG of 640x480 into 0xRRGGBB values; empty on failure.
std::vector<std::uint32_t> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (image.width != 640 || image.height != 480 ||
      !png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  std::vector<std::uint32_t> rgb(640 * 480);
  for (std::size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = (std::uint32_t{bytes[3 * i]} << 16) | (std::uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
  return rgb;
}

// Compares the screen as shown now with golden picture `name` (or rewrites
// the picture when updating).
void CheckScreen(const std::string& name) {
  const std::string path = GoldenPath(name);
  if (Updating()) {
    ASSERT_TRUE(uikit::WriteScreenPng(path)) << path;
    return;
  }
  const std::vector<std::uint32_t> want = ReadPng(path);
  ASSERT_FALSE(want.empty()) << "cannot read " << path;
  const std::vector<std::uint32_t> got = uikit::ScreenRgb();
  int differ = 0, firstX = -1, firstY = -1;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    if (differ++ == 0) {
      firstX = static_cast<int>(i % 640);
      firstY = static_cast<int>(i / 640);
    }
  }
  EXPECT_EQ(differ, 0) << name << ": first difference at (" << firstX << ", " << firstY << ")";
}

// Runs the program on a script; `check` names the point where the screen is
// compared. Every run leaves by "SALIR" and the final panel.
void Golden(const std::string& before, const std::string& name) {
  trazas::test::Session s;
  s.Step("wait 300").Step(before).Step("wait 300");
  s.Call([&] { CheckScreen(name); });
  s.Step("click 372 430\nwait 50\nwait 300\nclick 250 170\nwait 50");
  EXPECT_EQ(s.Run([] { return lineplane::ProgramBody(); }), 0);
}

TEST(LineplaneGolden, Start) { Golden("", "start"); }

// The profile line answered right: the folding construction and its planes.
TEST(LineplaneGolden, ProfileLineAnswered) {
  Golden("click 187 375\nwait 50\nclick 81 93\nwait 50\nclick 81 140\nwait 50\nclick 81 422\nwait 50\n"
         "click 270 430\nwait 50",
         "profile_line");
}

// Scene 12: a plane's traces through the traces of two of its lines.
TEST(LineplaneGolden, Scene12) {
  std::string clicks;
  for (int n = 1; n <= 12; ++n) clicks += "click 467 375\nwait 50\nwait 2300\n";
  Golden(clicks, "scene_12");
}

}  // namespace
