// The screen as shown: the framebuffer through the palette, as pixels or PNG.

#include <png.h>

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "machine/machine.h"
#include "machine/i18n.h"
#include "machine/machine_state.h"
#include "machine/output_file.h"

namespace machine {

namespace detail {

void FramebufferToArgb(const VideoDevice& video, std::uint32_t* out) {
  std::array<std::uint32_t, 16> lut;
  for (int c = 0; c < 16; ++c) lut[c] = 0xFF000000u | video.Rgb(c);
  // Two pixels a lookup: every pair of colour indices to two ARGB words.
  std::array<std::uint64_t, 256> pairs;
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) {
      const std::uint64_t first = lut[a], second = lut[b];
      pairs[a | (b << 4)] = std::endian::native == std::endian::little ? first | (second << 32)
                                                                       : (first << 32) | second;
    }
  const std::uint8_t* p = video.pixels.data();
  const std::size_t n = video.pixels.size();
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    const std::uint64_t two = pairs[(p[i] & 15) | ((p[i + 1] & 15) << 4)];
    std::memcpy(out + i, &two, sizeof two);
  }
  if (n % 2) out[n - 1] = lut[p[n - 1] & 15];
}

}  // namespace detail

std::vector<std::uint32_t> ScreenRgb() {
  std::vector<std::uint32_t> rgb(640 * 480);
  detail::FramebufferToArgb(Video(), rgb.data());
  for (std::uint32_t& v : rgb) v &= 0xFFFFFFu;
  return rgb;
}

bool WriteScreenPng(const std::string& path, std::string* why) {
  // The 16 colours as a palette and four bits a pixel: a small file, and
  // quick to write at zlib's fastest level. Readers get the same RGB.
  const VideoDevice& video = Video();
  std::array<png_color, 16> palette;
  for (int c = 0; c < 16; ++c) {
    const std::uint32_t rgb = video.Rgb(c);
    palette[c] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                  static_cast<png_byte>(rgb)};
  }
  std::vector<png_byte> rows(320 * 480);
  const std::uint8_t* p = video.pixels.data();
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<png_byte>(((p[2 * i] & 15) << 4) | (p[2 * i + 1] & 15));
  std::unique_ptr<detail::OutputFile> out = detail::OutputFile::Create(path, why);
  std::FILE* f = out ? out->Stream() : nullptr;
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool ok = false;
  if (png && info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, 640, 480, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < 480; ++y) png_write_row(png, rows.data() + y * 320);
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  // Only a whole picture takes the name asked for.
  if (!ok) {
    if (why) *why = D_("the picture could not be encoded");
    return false;
  }
  return out->Commit(why);
}

}  // namespace machine
