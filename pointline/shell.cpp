// The program around the activities: start-up, title screen, main menu,
// closing screen, and the waits and widgets the activities share.
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/platform.h"
#include "machine/program_info.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"
#include "uikit/tunes.h"

namespace pointline {

using uikit::WorldX;
using uikit::WorldY;

PointlineState State;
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

constexpr const char* FamilyTitle = "DIBUJO TÉCNICO";
const std::string VersionLine = "Punto y recta · " + uikit::VersionLine();
constexpr const char* CreditsLine = "Proyecto Trazas, programa libre";
constexpr const char* SuiteName = "Trazas: geometría descriptiva";

bool pictureReported = false;

void TitleFrame() {
  uikit::SetTextStyle(uikit::DefaultFont, uikit::HorizDir, 1);
  uikit::SetColor(1);
  uikit::ClearDevice();
  uikit::SetLineStyle(uikit::SolidLn, 0, 1);
  uikit::Rectangle(8, 95, 618, 410);
  uikit::SetLineStyle(uikit::SolidLn, 0, 3);
  uikit::Rectangle(4, 95, 622, 415);
  uikit::SetLineStyle(uikit::SolidLn, 0, 1);
  uikit::SetFillStyle(uikit::SolidFill, 7);
  uikit::FloodFill(18, 216, 1);
}

void TitleScreen() {
  TitleFrame();
  // The emblem: the two projection planes.
  uikit::SetFillStyle(uikit::SolidFill, 4);
  uikit::SetColor(7);
  const uikit::PointType vertical[] = {{260, 125}, {370, 149}, {370, 226}, {259, 260}, {259, 124}};
  const uikit::PointType horizontal[] = {{371, 226}, {473, 260}, {340, 354}, {258, 260}, {371, 227}};
  uikit::FillPoly(5, vertical);
  uikit::FillPoly(5, horizontal);

  uikit::SetTextStyle(uikit::TriplexFont, uikit::HorizDir, 4);
  uikit::SetColor(15);
  uikit::OutTextXY(18, 92, uikit::Cp(FamilyTitle));
  uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(1, 1, 3, 2);
  uikit::SetColor(1);
  uikit::OutTextXY(18, 337, uikit::Cp(VersionLine));
  uikit::SetUserCharSize(1, 1, 1, 1);
  uikit::SetColor(15);
  uikit::OutTextXY(366, 337, uikit::Cp(CreditsLine));
  uikit::SetTextStyle(uikit::DefaultFont, uikit::HorizDir, 1);
  uikit::SetColor(4);
  uikit::OutTextXY(18, 385, std::string(74, '*'));
  WaitClickOrKey();
}

void ClosingScreen() {
  uikit::ClearDevice();
  for (int k = 1; k <= 10; ++k) Toolbar[k].Done();
  AcceptButton.Done();
  CancelButton.Done();
  StepSpinner.Done();

  TitleFrame();
  LoadScenePicture();
  uikit::RestoreScreen();

  uikit::SetTextStyle(uikit::TriplexFont, uikit::HorizDir, 4);
  uikit::SetColor(14);
  uikit::OutTextXY(18, 119, uikit::Cp(FamilyTitle));
  uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(1, 1, 3, 2);
  uikit::SetColor(15);
  uikit::OutTextXY(18, 361, uikit::Cp(SuiteName));
  uikit::OutTextXY(18, 385, uikit::Cp(VersionLine));
  uikit::SetUserCharSize(1, 1, 1, 1);
  uikit::SetColor(1);
  uikit::OutTextXY(348, 361, uikit::Cp(CreditsLine));
  uikit::SetTextStyle(uikit::DefaultFont, uikit::HorizDir, 1);
  uikit::SetLineStyle(uikit::SolidLn, 0, 1);
  WaitClickOrKey();
  uikit::CloseGraph();
  uikit::TextMode(uikit::CO80);
}

// The main menu once; the number of the entry chosen ("0" for none).
std::string RunMenu() {
  uikit::SetColor(uikit::GetMaxColor());
  uikit::ChoiceMenu menu;
  menu.Init(uikit::Cp("OPCIONES MENU PRINCIPAL"));
  for (const char* entry : {"  1. PUNTO Y RECTA", "  2. EJERCICIOS", "  3. GIROS ", "  0. TERMINAR Y SALIR"}) {
    uikit::SetUserCharSize(2, 1, 3, 1);
    menu.AddItem(uikit::Cp(entry));
  }
  uikit::SetUserCharSize(2, 1, 3, 1);
  const std::string ran = menu.Run();
  // Esc presses Cancel too: no entry is chosen then.
  const bool cancelled = menu.CancelBtn.IsPressed();
  menu.Done();
  return cancelled ? std::string(1, '0') : ran;
}

void MainMenu() {
  for (;;) {
    const std::string choice = RunMenu();
    if (choice == "0") continue;  // Cancel or Esc: no entry chosen
    constexpr int kCyan[] = {28, 32, 40, 48, 56};
    for (int i = 1; i <= 5; ++i) uikit::SetRGBPalette(i, 0, kCyan[i - 1], kCyan[i - 1]);
    LoadScenePicture();
    uikit::RestoreScreen();
    if (choice == "1") PointLineMode();
    else if (choice == "2") TestMode();
    else if (choice == "3") RotationMode();
    else break;
    uikit::ClearDevice();
  }
}

}  // namespace

void LoadScenePicture() {
  const uikit::ReadReport report = uikit::LoadVgaPicture(ScenePicture, PicturePalette.data());
  if (!report && !pictureReported) {
    pictureReported = true;
    uikit::WriteError("pointline: cannot read the picture " + ScenePicture + " (" +
                      (report.result == uikit::ReadResult::Missing ? "not found; looked in " + uikit::DataSearchList()
                                                                   : report.Describe()) +
                      "); the scene is drawn without its background");
  }
}

void WaitClickOrKey() {
  uikit::MouseShow();
  uikit::Delay(500);
  int x = 0, y = 0;
  bool left = false, right = false, middle = false;
  for (;;) {
    uikit::GetMouseState(x, y, left, right, middle);
    if (left || right || uikit::KeyPressed()) return;
    uikit::Delay(500);
  }
}

void ComputeLimits() {
  State.MinAlejamiento = -WorldX(51);
  State.MaxAlejamiento = WorldX(51);
  State.MinCota = -WorldY(51);
  State.MaxCota = WorldY(51);
  State.MinAbscissa = -WorldX(41);
  State.MaxAbscissa = WorldY(41);
}

int ProgramBody() {
  State = PointlineState{};
  Seed = 0;
  pictureReported = false;
  FigureSetElsewhere = false;

  int driver = uikit::VGA, mode = uikit::VGAHi;
  uikit::InitGraph(driver, mode, DriverPath);
  if (uikit::GraphResult() != uikit::grOk) {
    uikit::WriteError("pointline: the graphics (VGA 640x480, 16 colours) cannot start");
    return 1;
  }
  if (!uikit::MouseReset())
    uikit::WriteError("pointline: no mouse driver (RATON NO INSTALADO); the keys still work");
  uikit::AllocateScreenStore();

  for (int k = 1; k <= 10; ++k) Toolbar[k].Init(ToolbarX1[k], ToolbarY1, ToolbarX2[k], ToolbarY2, false, "");
  AcceptButton.Init(545, 395, 620, 420, false, "Aceptar");
  CancelButton.Init(545, 425, 620, 450, false, "Cancelar");
  StepSpinner.Init("Paso", 5, 390, 5);
  StepSpinner.Show();

  uikit::ScreenMaxX = static_cast<std::int16_t>(uikit::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(uikit::GetMaxY());
  uikit::DefineWindow(1, 1.0, 200.0, 320.0, 1.0);
  uikit::DefineWindow(2, 0, 481, 640, 0);
  uikit::SelectWindow(1);
  ComputeLimits();

  TitleScreen();
  uikit::SetPalette(6, 40);
  uikit::SetBkColor(6);
  uikit::SetPalette(12, 36);

  MainMenu();
  ClosingScreen();
  return 0;
}

}  // namespace pointline
