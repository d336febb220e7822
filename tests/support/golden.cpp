/*
 * Compares the machine's screen with a stored picture, or rewrites that picture when the
 * environment asks for it. The stored side is decoded into one 0xRRGGBB value per pixel, row by
 * row, and then walked by index against the screen's values. Mismatches go through gtest's own
 * failure reporting, so the calling test carries on after the check returns.
 */
#include "support/golden.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "machine/platform.h"

namespace trazas::test {

namespace {

std::string GoldenPath(const std::string& program, const std::string& name) {
  return std::string(TRAZAS_SOURCE_DIR) + "/tests/" + program + "/golden/" + name + ".png";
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
  // The size is checked before decoding, since the loop below indexes exactly 640 * 480 pixels. A
  // wrong size leaves the read unfinished, so libpng's state is freed here.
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

}  // namespace

void CheckGoldenScreen(const std::string& program, const std::string& name) {
  const std::string path = GoldenPath(program, name);
  if (Updating()) {
    ASSERT_TRUE(machine::WriteScreenPng(path)) << path;
    return;
  }
  const std::vector<std::uint32_t> want = ReadPng(path);
  ASSERT_FALSE(want.empty()) << "cannot read " << path;
  const std::vector<std::uint32_t> got = machine::ScreenRgb();
  int differ = 0, firstX = -1, firstY = -1;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    if (differ++ == 0) {
      // Index 1283 is (3, 2): 1283 = 2 * 640 + 3.
      firstX = static_cast<int>(i % 640);
      firstY = static_cast<int>(i / 640);
    }
  }
  EXPECT_EQ(differ, 0) << name << ": first difference at (" << firstX << ", " << firstY << ")";
}

}  // namespace trazas::test
