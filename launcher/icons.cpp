// trazas_icons OUTDIR: the desktop icons of the launcher and of every program
// of the suite, drawn from their emblems: OUTDIR/SIZE/NAME.png for sizes 48,
// 128 and 256, NAME being the installed name (trazas, trazas-planecut, ...).
// Each icon is the emblem on a grey tile with rounded corners, drawn at 256
// pixels and reduced by averaging for the smaller sizes.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "launcher/launcher.h"
#include "machine/platform.h"
#include "uikit/geometry.h"

namespace {

constexpr int kBig = 256;
constexpr int kSizes[] = {48, 128, 256};
constexpr double kMargin = 8, kRadius = 36;

// Coverage of pixel (x, y) by the rounded tile (0..1), from 4x4 samples.
double TileCoverage(int x, int y) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) {
      const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
      const double lo = kMargin + kRadius, hi = kBig - kMargin - kRadius;
      const double cx = std::clamp(px, lo, hi), cy = std::clamp(py, lo, hi);
      inside += std::hypot(px - cx, py - cy) <= kRadius && px >= kMargin && py >= kMargin &&
                px <= kBig - kMargin && py <= kBig - kMargin;
    }
  return inside / 16.0;
}

// The icon at 256 pixels, RGBA with premultiplied colour, as doubles.
std::vector<double> DrawIcon(int emblem) {
  bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
  bgi::Bar(0, 0, kBig - 1, kBig - 1);
  // The bevel inset far enough to stay inside the rounded corners.
  constexpr int kBevel = static_cast<int>(kMargin) + 14;
  uikit::DrawBevelBox(kBevel, kBevel, kBig - 1 - kBevel, kBig - 1 - kBevel, true);
  launcher::DrawEmblem(emblem, 28, 28, 200, true);
  const std::vector<std::uint32_t> rgb = machine::ScreenRgb();
  std::vector<double> out(kBig * kBig * 4);
  for (int y = 0; y < kBig; ++y)
    for (int x = 0; x < kBig; ++x) {
      const std::uint32_t c = rgb[y * 640 + x];
      const double a = TileCoverage(x, y);
      double* p = &out[(y * kBig + x) * 4];
      p[0] = ((c >> 16) & 255) * a;
      p[1] = ((c >> 8) & 255) * a;
      p[2] = (c & 255) * a;
      p[3] = 255 * a;
    }
  return out;
}

// Reduces a kBig square to `size` by averaging the area each pixel covers.
std::vector<png_byte> Reduce(const std::vector<double>& big, int size) {
  std::vector<png_byte> out(size * size * 4);
  const double f = static_cast<double>(kBig) / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sum[4] = {0, 0, 0, 0}, weight = 0;
      const double x0 = x * f, x1 = (x + 1) * f, y0 = y * f, y1 = (y + 1) * f;
      for (int by = static_cast<int>(y0); by < std::ceil(y1); ++by)
        for (int bx = static_cast<int>(x0); bx < std::ceil(x1); ++bx) {
          const double w = (std::min<double>(bx + 1, x1) - std::max<double>(bx, x0)) *
                           (std::min<double>(by + 1, y1) - std::max<double>(by, y0));
          for (int k = 0; k < 4; ++k) sum[k] += w * big[(by * kBig + bx) * 4 + k];
          weight += w;
        }
      png_byte* p = &out[(y * size + x) * 4];
      const double a = sum[3] / weight;
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<png_byte>(a > 0 ? std::lround(std::min(255.0, sum[k] / sum[3] * 255)) : 0);
      p[3] = static_cast<png_byte>(std::lround(a));
    }
  return out;
}

bool WritePng(const std::string& path, const std::vector<png_byte>& rgba, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = size;
  image.height = size;
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  struct Icon {
    std::string name;
    int emblem;
  };
  std::vector<Icon> icons{{machine::InstalledName(machine::LauncherInfo()), launcher::LauncherEmblem}};
  for (std::size_t i = 0; i < machine::SuitePrograms().size(); ++i)
    icons.push_back({machine::InstalledName(machine::SuitePrograms()[i]), static_cast<int>(i)});
  machine::RunOptions options;
  options.headless = true;
  return machine::RunProgram(options, [&] {
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    if (bgi::GraphResult() != bgi::grOk) return 1;
    for (const Icon& icon : icons) {
      const std::vector<double> big = DrawIcon(icon.emblem);
      for (int size : kSizes) {
        const std::string sub = dir + "/" + std::to_string(size);
        std::filesystem::create_directories(sub);
        if (!WritePng(sub + "/" + icon.name + ".png", Reduce(big, size), size)) {
          std::fprintf(stderr, "trazas_icons: cannot write %s/%s.png\n", sub.c_str(), icon.name.c_str());
          return 1;
        }
      }
    }
    return 0;
  });
}
