// The program around the constructions: start-up, the menu screen and its
// selection, the status line and the click wait between constructions.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "machine/program_info.h"
#include "tangency/tangency.h"
#include "uikit/geometry.h"
#include "uikit/textbox.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/widgets.h"

namespace tangency {

using uikit::WorldX;
using uikit::WorldY;

ConstructionStateType ConstructionState;
bool MouseFound = false;

namespace {

// The graphics layer carries its driver and fonts itself; the path is kept
// for the call's sake.
constexpr const char* DriverPath = "";

constexpr const char* ProgramTitle = N_("Tangencias y cónicas");
constexpr const char* StatusTitle = N_("TANGENCIAS Y CÓNICAS");
constexpr const char* Subtitle = N_("Trazas: DIBUJO TÉCNICO, construcciones paso a paso");
std::string CreditsLine() { return _("Proyecto Trazas, programa libre. ") + machine::VersionLine(); }

// The rows of the menu, 20 pixels apart; MenuSelect measures the same height
// from the entries' font.
constexpr int MenuPitch = 20;

constexpr std::array<const char*, 12> MenuEntries{
    N_("Circ. de radio conocido tangente a una recta por un punto"),
    N_("Circ. tangente a otra y a una recta conociendo el pto.de tang."),
    N_("Circ. de radio conocido tangente a otra y a una recta"),
    N_("Tangentes desde un punto a una circunferencia"),
    N_("Envolvente de la circunferencia"),
    N_("Elipse (por tangentes)"),
    N_("Hipérbola (por tangentes)"),
    N_("Parábola (por tangentes)"),
    N_("Elipse (definición)"),
    N_("Hipérbola (definición)"),
    N_("Parábola (definición)"),
    N_("Salir"),
};

uikit::CaptionPanel StatusLine;
// The outcome the last construction left for the status line.
std::string Outcome;
int TextDivX = 1, TextDivY = 1;

void OutDesign(int x, int y, std::string_view text) { bgi::OutTextXY(WorldX(x), WorldY(y), text); }

void ResetConstructionState() {
  ConstructionState = ConstructionStateType{};
  ConstructionState.LineX2 = uikit::ScreenMaxX - 10;
  ConstructionState.DrawColor = bgi::GetMaxColor();
}

// A construction left by Esc may stop inside a picker that hid the pointer
// more than once: showing it is capped at shown, so the pointer is shown to
// the full and hidden once, as a construction that ran to its end leaves it
// for the menu.
void PointerBackForTheMenu() {
  for (int i = 0; i < 8; ++i) uikit::MouseShow();
  uikit::MouseHide();
}

}  // namespace

void ShowStatus(std::string_view text) {
  // The status line draws its caption as it stands: the text goes in
  // converted. It lies below the board, outside the clip the constructions
  // draw in.
  StatusLine.Caption = machine::Cp(text).substr(0, 255);
  bgi::ViewPortType saved;
  bgi::GetViewSettings(saved);
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  StatusLine.Show();
  bgi::SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
}

void ShowOutcome(std::string_view text) {
  Outcome = std::string(text);
  ShowStatus(Outcome);
}

std::string ReturnLine(const std::string& outcome) {
  // The return sign at column 56 after a short outcome, one blank after a
  // longer one; an outcome that leaves no room for it keeps the line.
  const std::string sign = "<─┘";
  const std::size_t shown = machine::Cp(outcome).size();
  if (shown <= 56) return outcome + std::string(56 - shown, ' ') + sign + std::string(4, ' ');
  if (shown + 4 <= StatusChars) return outcome + " " + sign;
  return outcome;
}

const std::string& StatusCaption() { return StatusLine.Caption; }

int MenuSelect(int x, int y, int count, int width) {
  bgi::SetWriteMode(bgi::CopyPut);
  // The row height from the entries' font (their text settings are still in
  // force): 18 + 2 at the double-height small font, the menu's pitch.
  const int h = WorldY(bgi::TextHeight("M") + 2);
  const int top = y;
  auto rowTop = [&](int k) { return top + (k - 1) * h; };
  std::vector<std::uint8_t> block(bgi::ImageSize(x - 2, rowTop(1) - 1, x + width, rowTop(1) + h));
  auto capture = [&](int k) { bgi::GetImage(x - 2, rowTop(k) - 1, x + width, rowTop(k) + h, block); };
  auto put = [&](int k, int op) { bgi::PutImage(x - 2, rowTop(k) - 1, block, op); };
  int current = 1;
  capture(current);
  put(current, bgi::NotPut);
  std::string key;
  bool select = false;
  bgi::FlushKeys();  // keys struck during the last construction choose nothing here
  do {
    LeftFlag = RightFlag = false;
    select = false;
    put(current, bgi::NotPut);
    bgi::Delay(200);
    uikit::MouseShow();
    key.clear();
    int px = 0, py = 0;
    do {
      uikit::GetMouseClicks(px, py, LeftFlag, RightFlag, MiddleFlag);
      if (bgi::KeyPressed()) key = uikit::ReadKeyName();
    } while (!LeftFlag && !RightFlag && key.empty());
    uikit::MouseHide();
    put(current, bgi::CopyPut);
    if (!key.empty()) {
      px = x + width;
      py = top + current * h - 2;
      if (key == "CSUP") py -= h;
      if (key == "CSDN") py += h;
      if (key == "ENT") select = true;
    }
    int k = 0;
    if (x <= px && px <= x + width && top <= py && py < top + count * h) k = (py - top) / h + 1;
    if (k == current) select = true;
    if (k == 0) k = current;
    current = k;
    capture(current);
  } while (!select && !RightFlag);
  bgi::SetWriteMode(bgi::CopyPut);
  if (key == "ESC" || RightFlag) return 0;
  return current;
}

void DrawMenuScreen() {
  uikit::MouseHide();
  static const std::uint8_t kChecker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  bgi::SetFillPattern(kChecker, 7);
  bgi::SetColor(15);
  bgi::Bar(WorldX(77), WorldY(36), WorldX(548), WorldY(477));
  uikit::WorldBevelBox(92, 48, 525, 461, false);

  bgi::SetColor(1);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  bgi::SetTextStyle(bgi::SansSerifFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, TextDivX, 1, TextDivY);
  const uikit::TextBox box(WorldX(93), WorldY(49), WorldX(524), WorldY(460));  // inside the bevel
  // At the column of the lines above it, or further left for a title that
  // would reach the frame there.
  const std::string title = machine::Cp(machine::Translate(ProgramTitle));
  const int titleX =
      std::max<int>(WorldX(97), std::min<int>(WorldX(206), WorldX(520) - bgi::TextWidth(title)));
  bgi::OutTextXY(titleX, WorldY(147), title);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetUserCharSize(1, TextDivX, 1, TextDivY);
  OutDesign(206, 67, machine::Cp(machine::Translate(Subtitle)));
  OutDesign(206, 87, machine::Cp(CreditsLine()));
  bgi::SetUserCharSize(1, TextDivX, 2, TextDivY);
  for (std::size_t k = 0; k < MenuEntries.size(); ++k)
    OutDesign(129, 206 + MenuPitch * static_cast<int>(k), machine::Cp(machine::Translate(MenuEntries[k])));
}

void RunEntry(int choice) {
  switch (choice) {
    case 1: CircleThroughPoint(); break;
    case 2: CircleTangentAtPoint(); break;
    case 3: CircleTangentToCircleAndLine(); break;
    case 4: TangentsFromPoint(); break;
    case 5: CircleInvolute(); break;
    case 6: EllipseConstruction(true); break;
    case 7: HyperbolaConstruction(true); break;
    case 8: ParabolaConstruction(true); break;
    case 9: EllipseConstruction(false); break;
    case 10: HyperbolaConstruction(false); break;
    case 11: ParabolaConstruction(false); break;
    default: break;
  }
}

int ProgramBody() {
  StatusLine = uikit::CaptionPanel{};
  uikit::ScreenMaxX = 640;
  uikit::ScreenMaxY = 480;
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, DriverPath);
  const int graphResult = bgi::GraphResult();
  if (graphResult != bgi::grOk) {
    bgi::WriteChar(7);
    machine::WriteError(D_("tangency: the graphics cannot start (") + bgi::GraphErrorMsg(graphResult) + ")");
    return 1;
  }
  MouseFound = uikit::MouseReset();
  if (!MouseFound) {
    bgi::RestoreCrtMode();
    bgi::WriteLine(_("RATÓN NO INSTALADO"));
    machine::WriteError(D_("tangency: no mouse driver; the program needs one"));
    return 0;
  }
  ConstructionState.DrawColor = bgi::GetMaxColor();
  uikit::ScreenMaxX = static_cast<std::int16_t>(bgi::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(bgi::GetMaxY());
  TextDivX = uikit::ScreenMaxX > 320 ? 1 : 2;
  TextDivY = uikit::ScreenMaxY > 200 ? 1 : 2;
  uikit::DefineWindow(1, 0, 481, 640, 0);
  uikit::SelectWindow(1);
  MouseFound = uikit::MouseReset();
  bgi::SetFillStyle(bgi::SolidFill, 7);
  bgi::SetColor(15);

  int choice = 0;
  do {
    ResetConstructionState();
    DrawMenuScreen();
    uikit::MouseShow();
    uikit::SetMouseWindow(1, 640, 1, 480);
    LeftFlag = false;
    bgi::Delay(50);
    choice = MenuSelect(WorldX(120), WorldY(210), 12, 369);

    uikit::MouseHide();
    // Across the screen but for 5 pixels each side: the longest caption (77
    // letters) keeps as far from the frame's right edge as it starts from
    // its left one.
    StatusLine.Init(5, 450, 634, 470, machine::Cp(machine::Translate(StatusTitle)));
    StatusLine.Show();
    bgi::SetColor(15);
    bgi::SetBkColor(7);
    bgi::ClearDevice();
    if (choice == 12) choice = 0;
    Outcome.clear();
    // The constructions draw on the board only: rows 0-449, above the
    // status line.
    bgi::SetViewPort(0, 0, bgi::GetMaxX(), BoardBottom, true);
    bool left = false;
    try {
      RunEntry(choice);
    } catch (const ConstructionLeft&) {
      left = true;
      PointerBackForTheMenu();
    }
    bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
    // The return sign near the right end, after the outcome (or the
    // explanation of the construction) if there is one.
    if (!left) ShowStatus(ReturnLine(Outcome));
    if (choice != 0 && !left) {
      // Back to the menu: a left click or any key (Enter, as the return sign
      // says); keys struck during the construction do not count.
      LeftFlag = false;
      bgi::FlushKeys();
      bgi::Delay(100);
      uikit::MouseShow();
      bool key = false;
      do {
        uikit::GetMouseClicks(MouseAtX, MouseAtY, LeftFlag, RightFlag, MiddleFlag);
        key = bgi::KeyPressed();
      } while (!LeftFlag && !key);
      if (key) uikit::ReadKeyName();
    }
    bgi::ClearDevice();
    bgi::Delay(800);
  } while (choice != 0);

  StatusLine.Done();
  bgi::RestoreCrtMode();
  return 0;
}

}  // namespace tangency
