// pointline's screens compared pixel for pixel with the pictures under
// tests/pointline/golden. After a deliberate change of the screens, rewrite
// them with
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R PointlineGolden
//
// and look at the new pictures before committing them.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pointline/pointline.h"
#include "support/session.h"
#include "machine/platform.h"

namespace {

std::string GoldenPath(const std::string& name) {
  return std::string(TRAZAS_SOURCE_DIR) + "/tests/pointline/golden/" + name + ".png";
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

// Runs the program on a script from the main menu; the screen is compared
// after `before`, then `after` leads back to the menu and the program ends.
void Golden(const std::string& before, const std::string& name, const std::string& after) {
  trazas::test::Session s;
  s.Step("wait 600\nclick 5 5\nwait 300").Step(before).Step("wait 600");
  s.Call([&] { CheckScreen(name); });
  s.Step(after).Step("wait 600\nkey TAB\nkey TAB\nkey TAB\nkey ENT\nwait 600\nclick 5 5");
  EXPECT_EQ(s.Run([] { return pointline::ProgramBody(); }), 0);
}

TEST(PointlineGolden, Menu) { Golden("", "menu", ""); }

// A segment: A moved right and up, B moved left and in front.
TEST(PointlineGolden, SceneWithASegment) {
  Golden("key ENT\nwait 600\nkey M\nkey M\nkey H\nkey >\nkey <\nkey K\nkey SPC\nkey P\nkey P",
         "scene_segment", "key ESC");
}

TEST(PointlineGolden, SceneInProfile) {
  Golden("key ENT\nwait 600\nkey P\nkey C", "scene_profile", "key C\nwait 600\nkey ESC");
}

TEST(PointlineGolden, FirstQuestion) {
  Golden("key TAB\nkey ENT", "question", "key ENT\nwait 300\nkey ENT\nwait 6000\nkey ESC\nwait 9000\nkey SPC");
}

TEST(PointlineGolden, RotationAfterTwoTurns) {
  Golden("key TAB\nkey TAB\nkey ENT\nwait 600\nkey 3\nwait 300\nkey ENT\nkey CSRG\nkey CSRG", "rotation",
         "key ESC");
}

}  // namespace
