// The program around the board: start-up and title, the main loop over views
// files, the board background and score bar, and the results at the end.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bgi/crt.h"
#include "bgi/directory.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "uikit/filedialog.h"
#include "uikit/geometry.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"
#include "uikit/random.h"
#include "views/views.h"

namespace views {

using uikit::WorldX;
using uikit::WorldY;

std::int16_t Correct = 0;
std::int16_t Total = 0;
bool Quit = false;
std::uint32_t Seed = 0;

int RandomBelow(int n) { return uikit::RandomBelow(Seed, n); }

namespace {

constexpr const char* DriverPath = "";
constexpr const char* ShortTitle = "VISTAS";
constexpr const char* ProgramTitle = "Situación de vistas";
constexpr const char* CreditFirst = "Sistemas europeo y americano";
constexpr const char* CreditSecond = "Proyecto Trazas, programa libre, 2026";

int TextDivX = 1;
int TextDivY = 1;

void OutDesign(int x, int y, std::string_view text) { uikit::OutTextXY(WorldX(x), WorldY(y), text); }

bool StartGraphics() {
  int driver = uikit::VGA, mode = uikit::VGAHi;
  uikit::InitGraph(driver, mode, DriverPath);
  if (uikit::GraphResult() != uikit::grOk) return false;
  uikit::ScreenMaxX = static_cast<std::int16_t>(uikit::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(uikit::GetMaxY());
  TextDivX = uikit::GetMaxX() <= 320 ? 2 : 1;
  TextDivY = uikit::GetMaxY() <= 200 ? 2 : 1;
  return true;
}

// The four fonts the program carries; false (after the message) when one
// cannot be registered.
bool RegisterFonts() {
  struct Font {
    int number;
    const char* name;
  };
  const Font fonts[] = {{uikit::GothicFont, "Gothic"},
                        {uikit::SansSerifFont, "SansSerif"},
                        {uikit::SmallFont, "Small"},
                        {uikit::TriplexFont, "Triplex"}};
  for (const Font& f : fonts) {
    if (uikit::RegisterBGIfont(f.number) < 0) {
      uikit::WriteLine(std::string(f.name) + ": " + uikit::GraphErrorMsg(uikit::GraphResult()));
      return false;
    }
  }
  return true;
}

void TitleScreen() {
  uikit::SetTextJustify(uikit::LeftText, uikit::TopText);
  uikit::SetTextStyle(uikit::DefaultFont, uikit::HorizDir, 1);
  uikit::SetColor(4);
  uikit::OutTextXY(235, 265, uikit::Cp(ShortTitle));
  uikit::SetTextStyle(uikit::SansSerifFont, uikit::HorizDir, 4);
  uikit::SetColor(1);
  uikit::OutTextXY(103, 54, uikit::Cp(ProgramTitle));
  uikit::SetColor(14);
  uikit::OutTextXY(101, 53, uikit::Cp(ProgramTitle));
  uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, 4);
  uikit::SetColor(11);
  uikit::OutTextXY(261, 114, uikit::Cp(CreditFirst));
  uikit::OutTextXY(234, 130, uikit::Cp(CreditSecond));
}

// Started from a directory that holds no views file, the program moves to
// the one where its own views files lie.
void FindViewsDirectory() {
  uikit::SearchRec rec;
  uikit::FindFirst("*.SIS", uikit::Archive, rec);
  if (uikit::DosError == uikit::DosOk) return;
  const std::string own = uikit::FindDataFile(OwnViewsFiles[0]);
  if (own.empty()) return;
  const std::string dir = std::filesystem::path(own).parent_path().string();
  if (!dir.empty()) uikit::ChDir(dir);
}

void ShowResults() {
  uikit::SetWriteMode(uikit::XORPut);
  uikit::SetLineStyle(uikit::SolidLn, 0, uikit::NormWidth);
  static constexpr int kRects[14][4] = {
      {435, 44, 493, 85},   {416, 52, 484, 100},  {388, 61, 465, 116},  {361, 70, 450, 136},
      {323, 80, 425, 156},  {283, 92, 401, 183},  {253, 109, 385, 214}, {213, 122, 356, 235},
      {190, 146, 346, 268}, {172, 164, 340, 288}, {164, 178, 351, 326}, {168, 191, 387, 359},
      {181, 204, 429, 383}, {180, 214, 450, 393}};
  for (const auto& r : kRects) {
    uikit::WorldRect(r[0], r[1], r[2], r[3], 15);
    uikit::Delay(500);
    uikit::WorldRect(r[0], r[1], r[2], r[3], 15);
    uikit::Delay(500);
  }
  uikit::WorldBevelBox(186, 219, 462, 406, false);
  uikit::WorldBevelBox(186, 219, 462, 406, false);
  uikit::SetWriteMode(uikit::CopyPut);

  uikit::SetTextJustify(uikit::LeftText, uikit::TopText);
  uikit::SetTextStyle(uikit::TriplexFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(2, 2, 2, 2);
  ShadowedText(204, 234, 8, 15, uikit::Cp("Resultados Test:"));
  uikit::SetUserCharSize(2, 2, 2, 2);
  uikit::SetColor(1);
  OutDesign(207, 277, uikit::Cp("N.Figuras:  " + std::to_string(std::lround(Total / 12.0))));
  OutDesign(207, 311, uikit::Cp("Aciertos:  " + std::to_string(Correct)));
  const std::string pct = DrawScoreBar(Correct, Total, "0");
  uikit::SetTextStyle(uikit::TriplexFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(2, 2, 2, 2);
  uikit::SetColor(1);
  OutDesign(205, 349, uikit::Cp("% " + pct));

  WaitCellClick();
  int x = 0, y = 0;
  bool left = true, right = false, middle = false;
  while (left) uikit::GetMouseState(x, y, left, right, middle);
  uikit::MouseShow();
  do uikit::GetMouseState(x, y, left, right, middle);
  while (!left && !right && !middle);
  uikit::MouseHide();
}

}  // namespace

void ShadowedText(int x, int y, int shadowColor, int color, std::string_view text) {
  const std::string_view t = text.substr(0, 200);
  uikit::SetColor(shadowColor);
  OutDesign(x + 2, y - 2, t);
  uikit::SetColor(color);
  OutDesign(x, y, t);
}

std::string DrawScoreBar(int correct, int total, std::string_view unchanged) {
  if (total <= 0) return std::string(unchanged);
  const long pct = std::lround(correct * 100.0 / total);
  const long bar = std::lround(178.0 * pct / 100.0);
  uikit::SetFillStyle(uikit::SolidFill, 7);
  uikit::Bar(WorldX(192), WorldY(48), WorldX(369), WorldY(65));
  uikit::SetFillStyle(uikit::SolidFill, 14);
  uikit::Bar(WorldX(192), WorldY(48), WorldX(192) + static_cast<int>(bar), WorldY(65));
  const uikit::TextSettingsType saved = uikit::CurrentTextSettings();
  uikit::SetTextJustify(uikit::LeftText, uikit::TopText);
  uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, 5);
  ShadowedText(244, 50, 7, 8, uikit::Cp(std::to_string(pct) + "% ACIERTOS"));
  uikit::RestoreTextSettings(saved);
  return std::to_string(pct);
}

int WaitCellClick() {
  int x = 0, y = 0;
  bool left = false, right = false, middle = false;
  uikit::MouseShow();
  uikit::Delay(500);
  uikit::TextColor(15);
  do uikit::GetMouseClicks(x, y, left, right, middle);
  while (!left && !right);
  uikit::MouseHide();
  uikit::SetLineStyle(uikit::SolidLn, 0, uikit::NormWidth);
  return x / 80 + 8 * (y / 80) + 1;
}

void DrawBoardBackground() {
  uikit::SetFillStyle(uikit::SolidFill, 7);
  for (int c = 0; c < 48; ++c) {
    const int x = 80 * (c % 8), y = 80 * (c / 8);
    uikit::Bar(x, y, x + 79, y + 79);
  }
  for (int i = 1; i <= ViewCount; ++i)
    uikit::WorldBevelBox(TargetSlots[i].x, TargetSlots[i].y, TargetSlots[i].x + 79, TargetSlots[i].y + 79, true);
  uikit::WorldBevelBox(180, 7, 383, 73, true);
  uikit::WorldBevelBox(189, 45, 374, 69, false);
  uikit::SetTextJustify(uikit::LeftText, uikit::TopText);
  uikit::SetTextStyle(uikit::TriplexFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(2, 3, 3, 3);
  ShadowedText(198, 3, 8, 15, uikit::Cp("S.Europ./Americ."));
  uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, 5);
  ShadowedText(21, 5, 8, 15, uikit::Cp("Figura 1"));
  ShadowedText(22, 243, 8, 15, uikit::Cp("Figura 2"));
}

std::string ChooseViewsFile(const std::string& status, bool& cancelled) {
  uikit::SetColor(1);
  const std::vector<std::string> lines{"Ver Archivos", "Directorio", "", "", "", "", "", "", "", ""};
  uikit::FileDialog dialog;
  dialog.Init(2, ShortTitle, lines);
  dialog.Status = uikit::Cp(status);
  dialog.Show();
  dialog.ListFiles("*.SIS");
  const std::string name = dialog.Run();
  cancelled = dialog.Cancelled();
  dialog.Done();
  return name;
}

std::string ChooseViewsFile(const std::string& status) {
  bool cancelled = false;
  return ChooseViewsFile(status, cancelled);
}

int ProgramBody(int argc, char** argv) {
  Correct = 0;
  Total = 0;
  Quit = false;
  Seed = 0;
  if (!StartGraphics()) {
    uikit::WriteChar(7);
    return 1;
  }
  if (!RegisterFonts()) return 1;
  TitleScreen();
  uikit::DefineWindow(1, 0, 481, 640, 0);
  uikit::SelectWindow(1);
  if (!uikit::MouseReset()) {
    // The drill is all dragging: without a mouse there is nothing to do.
    uikit::RestoreCrtMode();
    uikit::WriteLine("RATON NO INSTALADO");
    uikit::WriteError("views: no hay ratón; el programa necesita uno");
    return 0;
  }

  bool useArgument = argc > 1 && argv[1] != nullptr && argv[1][0] != '\0';
  if (!useArgument) FindViewsDirectory();
  std::string status;
  while (!Quit) {
    uikit::MouseHide();
    std::string chosen;
    const bool fromArgument = useArgument;
    if (fromArgument) {
      chosen = argv[1];
    } else {
      bool cancelled = false;
      chosen = ChooseViewsFile(status, cancelled);
      // The dialog's Cancel (or an empty directory text) ends the drill; a
      // dialog left without a name opens again.
      if (cancelled) break;
      if (chosen == "CANCEL") continue;
    }
    const ViewsFileNames names = NamesFor(chosen);
    ViewsFile file;
    std::string message;
    if (!ReadViewsFile(names.views, file, message)) {
      // Nothing of the file reaches the screen; the dialog says why.
      if (fromArgument) {
        uikit::WriteError("views: " + message);
        useArgument = false;
        FindViewsDirectory();
      }
      uikit::WriteChar(7);
      status = message;
      continue;
    }
    status.clear();
    uikit::LoadPalette(names.palette);
    uikit::ApplyPalette();
    DrawBoardBackground();
    uikit::SetFillStyle(uikit::SolidFill, 8);
    uikit::SetColor(9);
    DrawScoreBar(Correct, Total);
    uikit::WorldBevelBox(166, 404, 396, 476, false);
    uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, 5);
    uikit::SetColor(1);
    OutDesign(184, 406, uikit::Cp("Situa las vistas en su recuadro "));

    ViewBoard board;
    board.Init(file);
    if (board.Run() == -1) {
      board.Done();
      break;
    }
    const int right = CheckBoard(board);
    board.Done();
    Correct = static_cast<std::int16_t>(Correct + right);
    Total = static_cast<std::int16_t>(Total + ViewCount);
    DrawScoreBar(Correct, Total);
    Quit = WaitCellClick() == 44;
  }
  ShowResults();
  uikit::RestoreCrtMode();
  return 0;
}

}  // namespace views
