// Graphics start and stop, the drawing settings and the VGA palette model.
//
// Colour works as on a VGA in its 16-colour mode: a pixel holds an index
// 0..15, the attribute register of that index (0..63) selects one of 256 DAC
// entries, and each DAC entry is a 6-bit red, green and blue.

#include <array>
#include <string>

#include "bgi/graph.h"
#include "bgi/graph_state.h"
#include "machine/i18n.h"
#include "machine/machine.h"
#include "machine/platform.h"

namespace bgi {

namespace detail {
void ResetVgaRegisters();  // vga.cpp: read map 0, map mask 15
void ClearScreenPixels();  // draw.cpp: every pixel to index 0

namespace {
GraphState graphState;
}  // namespace

GraphState& Graph() { return graphState; }

void ResetGraphState() { graphState = GraphState{}; }

namespace {
// A fresh machine starts with the InitGraph defaults.
const bool resetHooked = (machine::detail::AddResetHook(&ResetGraphState), true);
}  // namespace

}  // namespace detail

namespace {

using detail::Graph;

void SetError(int code) { Graph().result = code; }

// The 16-bit patterns of the predefined line styles; the first pixel of a
// line takes the most significant bit.
constexpr std::uint16_t kLinePatterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

}  // namespace

// ---- start and stop ----------------------------------------------------------------

void InitGraph(int& driver, int& mode, std::string_view /*driverPath*/) {
  detail::ResetGraphState();
  if (!machine::detail::CurrentBackend().OpenDisplay()) {
    Graph().result = grNotDetected;
    driver = grNotDetected;
    return;
  }
  driver = VGA;
  mode = VGAHi;
  detail::ResetVgaRegisters();
  machine::Video().ResetPalette();
  detail::ClearScreenPixels();
  Graph().initialized = true;
  Graph().result = grOk;
}

int GraphResult() {
  int code = Graph().result;
  Graph().result = grOk;
  return code;
}

std::string GraphErrorMsg(int code) {
  switch (code) {
    case 0: return D_("No error");
    case -1: return D_("(BGI) graphics not installed (use InitGraph)");
    case -2: return D_("Graphics hardware not detected");
    case -3: return D_("Device driver file not found");
    case -4: return D_("Invalid device driver file");
    case -5: return D_("Not enough memory to load driver");
    case -6: return D_("Out of memory in scan fill");
    case -7: return D_("Out of memory in flood fill");
    case -8: return D_("Font file not found");
    case -9: return D_("Not enough memory to load font");
    case -10: return D_("Invalid graphics mode for selected driver");
    case -11: return D_("Graphics error");
    case -12: return D_("Graphics I/O error");
    case -13: return D_("Invalid font file");
    case -14: return D_("Invalid font number");
    case -15: return D_("Invalid device number");
    case -18: return D_("Invalid version number");
    default: return D_("Graphics error (") + std::to_string(code) + ")";
  }
}

void CloseGraph() {
  if (Graph().initialized) machine::detail::CurrentBackend().CloseDisplay();
  Graph().initialized = false;
}

void RestoreCrtMode() { CloseGraph(); }

int GetMaxX() { return ScreenWidth - 1; }
int GetMaxY() { return ScreenHeight - 1; }
int GetMaxColor() { return MaxColors; }

// ---- drawing settings -------------------------------------------------------------

void SetColor(int color) { Graph().color = color & 15; }
int GetColor() { return Graph().color; }

void SetBkColor(int color) {
  if (color < 0 || color > 15) {
    SetError(grError);
    return;
  }
  machine::VideoDevice& video = machine::Video();
  Graph().bkColor = color;
  video.attribute[0] = video.attribute[color];
  video.Touch();
}

int GetBkColor() { return Graph().bkColor; }

void SetLineStyle(int style, std::uint16_t pattern, int thickness) {
  if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
    SetError(grError);
    return;
  }
  auto& line = Graph().line;
  line.lineStyle = style;
  line.pattern = style == UserBitLn ? pattern : kLinePatterns[style];
  line.thickness = thickness;
}

void GetLineSettings(LineSettingsType& out) { out = Graph().line; }

void SetFillStyle(int pattern, int color) {
  if (pattern < EmptyFill || pattern > UserFill) {
    SetError(grError);
    return;
  }
  Graph().fill = {pattern, color & 15};
}

void SetFillPattern(const std::uint8_t pattern[8], int color) {
  for (int i = 0; i < 8; ++i) Graph().userPattern[i] = pattern[i];
  Graph().fill = {UserFill, color & 15};
}

void GetFillSettings(FillSettingsType& out) { out = Graph().fill; }

void SetWriteMode(int mode) { Graph().writeMode = (mode == XORPut) ? XORPut : CopyPut; }

// ---- palette -------------------------------------------------------------------

void SetPalette(int colorNum, int value) {
  if (colorNum < 0 || colorNum > 15) {
    SetError(grError);
    return;
  }
  machine::VideoDevice& video = machine::Video();
  video.attribute[colorNum] = static_cast<std::uint8_t>(value & 63);
  video.Touch();
}

void SetAllPalette(const std::uint8_t registers[17]) {
  machine::VideoDevice& video = machine::Video();
  for (int i = 0; i < 16; ++i) video.attribute[i] = registers[i] & 63;
  video.border = registers[16] & 63;
  video.Touch();
}

void SetRGBPalette(int colorNum, int red, int green, int blue) {
  if (colorNum < 0 || colorNum > 255) {
    SetError(grError);
    return;
  }
  machine::VideoDevice& video = machine::Video();
  video.dac[colorNum] = {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                         static_cast<std::uint8_t>(blue & 63)};
  video.Touch();
}

}  // namespace bgi
