// Font specimen: writes a PNG with every font of the graphics layer at sizes
// 1, 2 and 4 (size 4 being the natural size of a stroked font) and (stroked
// fonts) at user size 2:1, drawn by the real text code on a headless screen, one band
// per font stacked into a single picture. Lines too long for the picture
// are wrapped at blanks.
//
//   trazas_font_specimen OUTPUT.png

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/codepage.h"
#include "machine/platform.h"

namespace {

using namespace bgi;
using machine::Cp;
using machine::RunOptions;
using machine::RunProgram;
using machine::ScreenRgb;

const char* const kNames[11] = {"Default", "Triplex",       "Small",   "SansSerif", "Gothic", "Script",
                                "Simplex", "TriplexScript", "Complex", "European",  "Bold"};

bool WritePng(const std::string& path, int width, const std::vector<std::uint32_t>& rgb) {
  int height = static_cast<int>(rgb.size()) / width;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(3 * width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = rgb[y * width + x];
      row[3 * x] = c >> 16 & 0xFF;
      row[3 * x + 1] = c >> 8 & 0xFF;
      row[3 * x + 2] = c & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// `text` cut at blanks into lines no wider than `width` pixels in the
// current style (a word wider than that stands alone on its line).
std::vector<std::string> Wrapped(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidth(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Draws one font's band and appends it to `picture`. A band taller than the
// screen is drawn a screenful at a time.
void DrawBand(int font, std::vector<std::uint32_t>& picture) {
  const std::string lineA = Cp("El veloz murciélago hindú comía feliz cardillo y kiwi.");
  const std::string lineB = Cp("La cigüeña tocaba el saxofón detrás del palenque de paja.");
  const std::string lineC = Cp("¿Año? ¡Sí! ÁÉÍÓÚ ÀÈÒ ÏÜ ÑÇ àèò ïü ç l·l «» ═ ┴ ◄─┘ <─┘ ← ↑ → ↓ 0123456789");
  const std::string lineD = Cp("Aciertos: 3; Fallos: 1. ¡Bien! ¿i, j? á é í ó ú ñ A=( 15.-36. 41) 0.1.0");
  const std::string shortC = Cp("¿Año? ÁÉÍÓÚ ÀÈÒ Ï ═ ┴ ◄─┘");
  const std::string shortD = Cp("Aciertos: 3; ¿i, j? l·l «»");
  int y = 4;
  // Keeps the rows drawn so far and starts a fresh screen.
  auto flush = [&]() {
    std::vector<std::uint32_t> screen = ScreenRgb();
    picture.insert(picture.end(), screen.begin(), screen.begin() + std::min(y, ScreenHeight) * ScreenWidth);
    ClearDevice();
    y = 0;
  };
  auto write = [&](const std::string& line) {
    const int h = TextHeight("M") + 3;
    if (y + h > ScreenHeight) flush();
    OutTextXY(4, y, line);
    y += h;
  };
  ClearDevice();
  SetTextJustify(LeftText, TopText);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(Yellow);
  OutTextXY(4, y, std::to_string(font) + " " + kNames[font]);
  y += 12;
  SetColor(White);
  struct Row {
    int size;
    const std::string* text;
  };
  const Row rows[] = {{1, &lineA}, {1, &lineB}, {1, &lineC},  {1, &lineD}, {2, &lineA},
                      {2, &lineC}, {2, &lineD}, {4, &shortC}, {4, &shortD}};
  // Every line fits the picture: longer ones go on over the next lines.
  const int width = GetMaxX() + 1 - 2 * 4;
  for (const Row& r : rows) {
    SetTextStyle(font, HorizDir, r.size);
    for (const std::string& line : Wrapped(*r.text, width)) write(line);
  }
  if (font != DefaultFont) {
    SetTextStyle(font, HorizDir, UserCharSize);
    SetUserCharSize(2, 1, 2, 1);
    write(Cp("Ñandú INVERSIÓN ¿?¡!"));
  }
  if (y >= ScreenHeight) flush();
  SetColor(DarkGray);
  Line(0, y, GetMaxX(), y);
  ++y;
  flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: trazas_font_specimen OUTPUT.png\n");
    return 2;
  }
  std::vector<std::uint32_t> picture;
  RunOptions options;
  options.headless = true;
  int status = RunProgram(options, [&]() {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) return 1;
    for (int font = DefaultFont; font <= BoldFont; ++font) DrawBand(font, picture);
    CloseGraph();
    return 0;
  });
  if (status != 0) {
    std::fprintf(stderr, "trazas_font_specimen: the graphics did not start\n");
    return 1;
  }
  if (!WritePng(argv[1], ScreenWidth, picture)) {
    std::fprintf(stderr, "trazas_font_specimen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
