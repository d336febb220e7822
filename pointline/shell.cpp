// The program around the activities: start-up, title screen, main menu,
// closing screen, and the waits and widgets the activities share.
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "machine/platform.h"
#include "machine/program_info.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"
#include "uikit/results.h"
#include "uikit/tunes.h"

namespace pointline {

using uikit::WorldX;
using uikit::WorldY;

// ProgramBody resets this as a whole at each start; the limits in it are only valid once
// ComputeLimits has run.
PointlineState State;
// Numbered from 1 like the ToolbarX1 and ToolbarX2 tables: the loops here run from 1 to 10 and
// leave slot 0 untouched.
std::array<uikit::Button, 11> Toolbar;
uikit::Button AcceptButton;
uikit::Button CancelButton;
uikit::Spinner StepSpinner;
std::string ScenePicture = "VORTELAN.VGA";
std::array<std::uint8_t, 16> PicturePalette{};
bool FigureSetElsewhere = false;

namespace {

// The graphics layer carries its driver and fonts itself; the path is kept
// for the call's sake.
constexpr const char* DriverPath = "";

constexpr const char* FamilyTitle = N_("DIBUJO TÉCNICO");
// A function, not a constant, so that the translation is looked up at each call.
std::string ProgramVersionLine() { return _("Punto y recta · ") + machine::VersionLine(); }
constexpr const char* CreditsLine = N_("Proyecto Trazas, programa libre");
constexpr const char* SuiteName = N_("Trazas: geometría descriptiva");

// Limits the trouble report to one per run, as the picture is loaded again before each activity
// and on the closing screen.
bool pictureReported = false;

void TitleFrame() {
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetColor(1);
  bgi::ClearDevice();
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::Rectangle(8, 95, 618, 410);
  bgi::SetLineStyle(bgi::SolidLn, 0, 3);
  bgi::Rectangle(4, 95, 622, 415);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetFillStyle(bgi::SolidFill, 7);
  // The fill starts inside the inner rectangle and spreads until it meets colour 1, the colour
  // both frames were drawn in. Text or figures therefore go in after this call, or they could
  // block it.
  bgi::FloodFill(18, 216, 1);
}

void TitleScreen() {
  TitleFrame();
  // The emblem: the two projection planes.
  bgi::SetFillStyle(bgi::SolidFill, 4);
  bgi::SetColor(7);
  // The two planes meet along the edge from about (370, 226) to (259, 260), so they look hinged
  // there.
  const bgi::PointType vertical[] = {{260, 125}, {370, 149}, {370, 226}, {259, 260}, {259, 124}};
  const bgi::PointType horizontal[] = {{371, 226}, {473, 260}, {340, 354}, {258, 260}, {371, 227}};
  bgi::FillPoly(5, vertical);
  bgi::FillPoly(5, horizontal);

  // The family title inside the frame, under its top edge, and at seven
  // eighths of the font's size so that it ends short of the emblem.
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(7, 8, 7, 8);
  bgi::SetColor(15);
  bgi::OutTextXY(18, 104, machine::Cp(machine::Translate(FamilyTitle)));
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  // Normal width, but 3/2 of the height. The factors stay in force until they are set again, hence
  // the return to 1:1 before the credits.
  bgi::SetUserCharSize(1, 1, 3, 2);
  bgi::SetColor(1);
  bgi::OutTextXY(18, 337, machine::Cp(ProgramVersionLine()));
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(15);
  bgi::OutTextXY(366, 337, machine::Cp(machine::Translate(CreditsLine)));
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetColor(4);
  // At 8 pixels a character, 74 asterisks take 592 pixels and end at 610, short of the inner
  // frame's side at 618.
  bgi::OutTextXY(18, 385, std::string(74, '*'));
  // A student the learning platform named is greeted above the frame.
  if (const std::string hello = uikit::StudentGreeting(); !hello.empty()) {
    bgi::SetColor(14);
    // The cut follows the conversion to code page 437, where a character is one byte, so it cannot
    // split an accented letter.
    bgi::OutTextXY(18, 430, machine::Cp(hello).substr(0, 74));
  }
  WaitClickOrKey();
}

// Undoes the set-up of ProgramBody: the widgets are released while graphics mode is still on, and
// the mode is closed only after the reader has clicked or pressed a key.
void ClosingScreen() {
  bgi::ClearDevice();
  for (int k = 1; k <= 10; ++k) Toolbar[k].Done();
  AcceptButton.Done();
  CancelButton.Done();
  StepSpinner.Done();

  TitleFrame();
  LoadScenePicture();
  uikit::RestoreScreen();

  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, 4);
  bgi::SetColor(14);
  bgi::OutTextXY(18, 119, machine::Cp(machine::Translate(FamilyTitle)));
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 3, 2);
  bgi::SetColor(15);
  bgi::OutTextXY(18, 361, machine::Cp(machine::Translate(SuiteName)));
  bgi::OutTextXY(18, 385, machine::Cp(ProgramVersionLine()));
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(1);
  bgi::OutTextXY(348, 361, machine::Cp(machine::Translate(CreditsLine)));
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  WaitClickOrKey();
  bgi::CloseGraph();
  bgi::TextMode(bgi::CO80);
}

// The main menu once; the number of the entry chosen ("0" for none).
std::string RunMenu() {
  bgi::SetColor(bgi::GetMaxColor());
  uikit::ChoiceMenu menu;
  menu.Init(machine::Cp(_("OPCIONES MENÚ PRINCIPAL")));
  for (const char* entry :
       {_("  1. PUNTO Y RECTA"), _("  2. EJERCICIOS"), _("  3. GIROS "), _("  0. TERMINAR Y SALIR")}) {
    bgi::SetUserCharSize(2, 1, 3, 1);
    menu.AddItem(machine::Cp(entry));
  }
  bgi::SetUserCharSize(2, 1, 3, 1);
  const std::string ran = menu.Run();
  // Esc presses Cancel too: no entry is chosen then.
  const bool cancelled = menu.CancelBtn.IsPressed();
  menu.Done();
  // Cancelling gives the same "0" as the exit entry, so MainMenu has a single value to test.
  return cancelled ? std::string(1, '0') : ran;
}

void MainMenu() {
  for (;;) {
    const std::string choice = RunMenu();
    if (choice == "0") break;  // Cancel or Esc: back, to the closing screen
    constexpr int kCyan[] = {28, 32, 40, 48, 56};
    // Colours 1 to 5 become ever lighter cyans: no red, and equal green and blue. Colour 1 gets
    // (0, 28, 28) and colour 5 gets (0, 56, 56), on the VGA scale of 0 to 63.
    for (int i = 1; i <= 5; ++i) bgi::SetRGBPalette(i, 0, kCyan[i - 1], kCyan[i - 1]);
    LoadScenePicture();
    uikit::RestoreScreen();
    if (choice == "1") PointLineMode();
    else if (choice == "2") TestMode();
    else if (choice == "3") RotationMode();
    else break;
    bgi::ClearDevice();
  }
}

}  // namespace

// A failed load is not passed on to the caller: it is reported once and the program carries on.
void LoadScenePicture() {
  // The picture in the reader's language (its plane and ground-line labels).
  const std::string name = machine::LocalizedDataName(ScenePicture);
  const uikit::ReadReport report = uikit::LoadVgaPicture(name, PicturePalette.data());
  if (!report && !pictureReported) {
    pictureReported = true;
    machine::WriteError(D_("pointline: the picture ") + uikit::DataFileTrouble(name, report) +
                        D_("; the scene is drawn without its background"));
  }
}

// Keys typed earlier are discarded first, and the half-second delay gives the click that led here
// time to be released. The middle button does not end the wait.
void WaitClickOrKey() {
  bgi::FlushKeys();
  uikit::MouseShow();
  bgi::Delay(500);
  int x = 0, y = 0;
  bool left = false, right = false, middle = false;
  for (;;) {
    uikit::GetMouseState(x, y, left, right, middle);
    if (left || right || bgi::KeyPressed()) return;
    bgi::Delay(500);
  }
}

// WorldX and WorldY depend on the selected window, so ProgramBody calls this after
// SelectWindow(1).
void ComputeLimits() {
  State.MinAlejamiento = -WorldX(51);
  State.MaxAlejamiento = WorldX(51);
  State.MinCota = -WorldY(51);
  State.MaxCota = WorldY(51);
  State.MinAbscissa = -WorldX(41);
  State.MaxAbscissa = WorldY(41);
}

// Returns 1 if graphics cannot start, otherwise 0 after the closing screen. The globals are reset
// first so that a second run in the same process does not inherit the previous one's state.
int ProgramBody() {
  State = PointlineState{};
  Seed = 0;
  pictureReported = false;
  FigureSetElsewhere = false;

  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, DriverPath);
  if (bgi::GraphResult() != bgi::grOk) {
    machine::WriteError(D_("pointline: the graphics (VGA 640x480, 16 colours) cannot start"));
    return 1;
  }
  // A missing mouse is only reported, not fatal, unlike a graphics failure.
  if (!uikit::MouseReset())
    machine::WriteError(D_("pointline: no mouse driver (RATÓN NO INSTALADO); the keys still work"));
  uikit::AllocateScreenStore();

  for (int k = 1; k <= 10; ++k) Toolbar[k].Init(ToolbarX1[k], ToolbarY1, ToolbarX2[k], ToolbarY2, false, "");
  AcceptButton.Init(545, 395, 620, 420, false, machine::Cp(_("Aceptar")));
  CancelButton.Init(545, 425, 620, 450, false, machine::Cp(_("Cancelar")));
  StepSpinner.Init(machine::Cp(_("Paso")), 5, 390, 5);
  StepSpinner.Show();

  uikit::ScreenMaxX = static_cast<std::int16_t>(bgi::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(bgi::GetMaxY());
  uikit::DefineWindow(1, 1.0, 200.0, 320.0, 1.0);
  uikit::DefineWindow(2, 0, 481, 640, 0);
  uikit::SelectWindow(1);
  ComputeLimits();

  TitleScreen();
  // Changed after the title screen, which is thus still drawn with the start-up palette and
  // background.
  bgi::SetPalette(6, 40);
  bgi::SetBkColor(6);
  bgi::SetPalette(12, 36);

  MainMenu();
  // Releases the widgets and closes graphics, so a new early return after the set-up above would
  // have to do the same.
  ClosingScreen();
  return 0;
}

}  // namespace pointline
