// BGI-style graphics over a 640x480 screen of 4-bit colour indices.
//
// Every drawing operation works on the in-memory framebuffer of the platform
// (see platform.h); the active backend shows it in a window or keeps it for
// headless inspection. Coordinates are viewport-relative and clipped to the
// viewport, as the programs expect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bgi {

// ---- constants -------------------------------------------------------------

enum GraphDriver : int { Detect = 0, VGA = 9 };
enum GraphMode : int { VGALo = 0, VGAMed = 1, VGAHi = 2 };

enum GraphError : int {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grInvalidMode = -10,
  grError = -11,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
};

enum Colors : int {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White
};

enum LineStyles : int { SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4 };
enum LineWidths : int { NormWidth = 1, ThickWidth = 3 };

enum FillStyles : int {
  EmptyFill = 0,
  SolidFill,
  LineFill,
  LtSlashFill,
  SlashFill,
  BkSlashFill,
  LtBkSlashFill,
  HatchFill,
  XHatchFill,
  InterleaveFill,
  WideDotFill,
  CloseDotFill,
  UserFill
};

// Write modes (SetWriteMode) and put operations (PutImage).
enum PutOps : int { CopyPut = 0, XORPut = 1, OrPut = 2, AndPut = 3, NotPut = 4, NormalPut = CopyPut };

enum Fonts : int {
  DefaultFont = 0,
  TriplexFont = 1,
  SmallFont = 2,
  SansSerifFont = 3,
  GothicFont = 4,
  ScriptFont = 5,
  SimplexFont = 6,
  TriplexScrFont = 7,
  ComplexFont = 8,
  EuropeanFont = 9,
  BoldFont = 10
};
enum Directions : int { HorizDir = 0, VertDir = 1 };
constexpr int UserCharSize = 0;
enum HorizJustify : int { LeftText = 0, CenterText = 1, RightText = 2 };
enum VertJustify : int { BottomText = 0, TopText = 2 };  // CenterText (1) serves both

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int MaxColors = 15;

// ---- records ---------------------------------------------------------------

struct PointType {
  int x = 0;
  int y = 0;
};

struct ViewPortType {
  int x1 = 0, y1 = 0, x2 = ScreenWidth - 1, y2 = ScreenHeight - 1;
  bool clip = true;
};

struct LineSettingsType {
  int lineStyle = SolidLn;
  std::uint16_t pattern = 0xFFFF;
  int thickness = NormWidth;
};

struct FillSettingsType {
  int pattern = SolidFill;
  int color = White;
};

struct TextSettingsType {
  int font = DefaultFont;
  int direction = HorizDir;
  int charSize = 1;
  int horiz = LeftText;
  int vert = TopText;
};

using FillPatternType = std::uint8_t[8];

// ---- start and stop ----------------------------------------------------------

// Opens the display (window or headless, as the platform was started) and
// resets every graphics setting. On failure GraphResult() is non-zero.
void InitGraph(int& driver, int& mode, std::string_view driverPath);
int GraphResult();  // the last error code, cleared by reading it
std::string GraphErrorMsg(int code);
// Registers a stroked font by number; returns the font number, or a negative
// error code for a font the layer does not carry.
int RegisterBGIfont(int font);
void CloseGraph();
void RestoreCrtMode();
int GetMaxX();
int GetMaxY();
int GetMaxColor();

// ---- drawing state -------------------------------------------------------------

void SetColor(int color);
int GetColor();
void SetBkColor(int color);  // colour 0 shows what `color` shows now
int GetBkColor();
void SetLineStyle(int style, std::uint16_t pattern, int thickness);
void GetLineSettings(LineSettingsType& out);
void SetFillStyle(int pattern, int color);
void SetFillPattern(const std::uint8_t pattern[8], int color);
void GetFillSettings(FillSettingsType& out);
void SetWriteMode(int mode);  // CopyPut or XORPut; applies to lines and rectangles

// ---- drawing -------------------------------------------------------------------

void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void FillPoly(int numPoints, const PointType* points);
void DrawPoly(int numPoints, const PointType* points);
void FloodFill(int x, int y, int border);
void ClearDevice();

// ---- viewports -----------------------------------------------------------------

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& out);
void ClearViewPort();

// ---- images --------------------------------------------------------------------
//
// A block is: two little-endian 16-bit words (width-1, height-1), then for each
// row four plane rows of ceil(width/8) bytes (plane 0 first; leftmost pixel in
// the high bit), then two spare bytes. ImageSize counts all of it.

std::uint32_t ImageSize(int x1, int y1, int x2, int y2);
// Fills `block` (at least ImageSize bytes; a smaller block is left untouched).
void GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block);
// Puts a block with its top-left corner at (x, y). A block whose header does
// not fit its length is refused.
void PutImage(int x, int y, std::span<const std::uint8_t> block, int op);

// ---- text ----------------------------------------------------------------------
// Strings are code page 850 bytes.

void SetTextStyle(int font, int direction, int charSize);
void SetUserCharSize(int multX, int divX, int multY, int divY);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& out);
void OutText(std::string_view text);
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// Every text drawn, as the fonts' metrics place it: for the tests that check
// that texts stay within the boxes and buttons they are written in.
struct TextDrawn {
  std::string_view text;                         // the bytes drawn
  TextSettingsType settings;                     // font, direction, size and justification
  int userMultX, userDivX, userMultY, userDivY;  // the stroked fonts' user size
  int x1, y1, x2, y2;                            // its box, TextWidth by TextHeight, in screen pixels
  ViewPortType view;                             // the viewport it was drawn in (screen pixels)
};
using TextObserver = void (*)(const TextDrawn&);
// Calls `observer` (none: nullptr) for each text OutText/OutTextXY draw
// from now on; gives back the one set before.
TextObserver SetTextObserver(TextObserver observer);

// ---- palette -------------------------------------------------------------------

void SetPalette(int colorNum, int value);                        // attribute register := value (0..63)
void SetAllPalette(const std::uint8_t registers[17]);            // 16 registers and the border
void SetRGBPalette(int colorNum, int red, int green, int blue);  // DAC entry, 0..63 each

}  // namespace bgi
