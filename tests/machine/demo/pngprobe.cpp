// Prints the colours of pixels of a PNG file as RRGGBB, one a line:
//   trazas_pngprobe FILE X Y [X Y ...]
// Exit status 1 when the file cannot be read as an 8-bit RGB(A) PNG.

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2) {
    std::fprintf(stderr, "usage: %s FILE X Y [X Y ...]\n", argv[0]);
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 1;
  }
  for (int i = 2; i + 1 < argc; i += 2) {
    const long x = std::strtol(argv[i], nullptr, 10), y = std::strtol(argv[i + 1], nullptr, 10);
    if (x < 0 || y < 0 || x >= static_cast<long>(image.width) || y >= static_cast<long>(image.height)) {
      std::printf("outside\n");
      continue;
    }
    const png_byte* p = pixels.data() + (y * image.width + x) * 3;
    std::printf("%02X%02X%02X\n", p[0], p[1], p[2]);
  }
  return 0;
}
