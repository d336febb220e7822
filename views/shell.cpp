// The program around the board: start-up and title, the main loop over views
// files, the board background and score bar, and the results at the end.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bgi/crt.h"
#include "bgi/directory.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "machine/machine.h"
#include "machine/platform.h"
#include "uikit/filedialog.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"
#include "uikit/random.h"
#include "uikit/results.h"
#include "uikit/textbox.h"
#include "views/random_solid.h"
#include "views/views.h"

namespace views {

// The activity's name: Spanish in the results file; marked so that the web
// page's end screen can show it in the reader's language.
const char* const DrillActivity = N_("Vistas europeas y americanas");
const char* const NewPieceActivity = N_("Ejercicios nuevos");
const char* const NewPiece = N_("PIEZA NUEVA");

using uikit::WorldX;
using uikit::WorldY;

std::int16_t Correct = 0;
std::int16_t Total = 0;
bool Quit = false;
std::uint32_t Seed = 0;

int RandomBelow(int n) { return uikit::RandomBelow(Seed, n); }

namespace {

constexpr const char* DriverPath = "";
constexpr const char* ShortTitle = N_("VISTAS");
constexpr const char* ProgramTitle = N_("Situación de vistas");
constexpr const char* CreditFirst = N_("Sistemas europeo y americano");
constexpr const char* CreditSecond = N_("Proyecto Trazas, programa libre, 2026");

int TextDivX = 1;
int TextDivY = 1;

void OutDesign(int x, int y, std::string_view text) { bgi::OutTextXY(WorldX(x), WorldY(y), text); }

bool StartGraphics() {
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, DriverPath);
  if (bgi::GraphResult() != bgi::grOk) return false;
  uikit::ScreenMaxX = static_cast<std::int16_t>(bgi::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(bgi::GetMaxY());
  TextDivX = bgi::GetMaxX() <= 320 ? 2 : 1;
  TextDivY = bgi::GetMaxY() <= 200 ? 2 : 1;
  return true;
}

// The four fonts the program carries; false (after the message) when one
// cannot be registered.
bool RegisterFonts() {
  struct Font {
    int number;
    const char* name;
  };
  const Font fonts[] = {{bgi::GothicFont, "Gothic"},
                        {bgi::SansSerifFont, "SansSerif"},
                        {bgi::SmallFont, "Small"},
                        {bgi::TriplexFont, "Triplex"}};
  for (const Font& f : fonts) {
    if (bgi::RegisterBGIfont(f.number) < 0) {
      bgi::WriteLine(std::string(f.name) + ": " + bgi::GraphErrorMsg(bgi::GraphResult()));
      return false;
    }
  }
  return true;
}

void TitleScreen() {
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetColor(4);
  bgi::OutTextXY(235, 265, machine::Cp(machine::Translate(ShortTitle)));
  bgi::SetTextStyle(bgi::SansSerifFont, bgi::HorizDir, 4);
  bgi::SetColor(1);
  bgi::OutTextXY(103, 54, machine::Cp(machine::Translate(ProgramTitle)));
  bgi::SetColor(14);
  bgi::OutTextXY(101, 53, machine::Cp(machine::Translate(ProgramTitle)));
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  bgi::SetColor(11);
  bgi::OutTextXY(261, 114, machine::Cp(machine::Translate(CreditFirst)));
  bgi::OutTextXY(234, 130, machine::Cp(machine::Translate(CreditSecond)));
  // A student the learning platform named is greeted under the short title.
  if (const std::string hello = uikit::StudentGreeting(); !hello.empty()) {
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    bgi::SetColor(15);
    bgi::OutTextXY(235, 285, machine::Cp(hello).substr(0, 48));
  }
}

// Started from a directory that holds no views file, the program moves to
// the one where its own views files lie.
void FindViewsDirectory() {
  bgi::SearchRec rec;
  bgi::FindFirst("*.SIS", bgi::Archive, rec);
  if (bgi::DosError == bgi::DosOk) return;
  const std::string own = machine::FindDataFile(OwnViewsFiles[0]);
  if (own.empty()) return;
  const std::string dir = std::filesystem::path(own).parent_path().string();
  if (!dir.empty()) bgi::ChDir(dir);
}

// Whether every board checked was a made-up piece.
bool OnlyNewPieces = false;
// The sequence of made-up pieces: the run's seed, or the clock's.
std::uint32_t PieceSeed = 0;
bool PieceSeeded = false;

// The drill's result: every board checked counts its twelve views.
uikit::ReportOutcome ReportDrill(std::int64_t seconds) {
  if (Total <= 0) return {};  // no board was checked
  uikit::ActivityResult result;
  result.program = "views";
  result.activity = OnlyNewPieces ? NewPieceActivity : DrillActivity;
  result.right = Correct;
  result.wrong = Total - Correct;
  result.mark = uikit::MarkOutOfTen(Correct, Total - Correct);
  result.seconds = seconds;
  return uikit::ReportResult(result);
}

void ShowResults(std::int64_t seconds) {
  const uikit::ReportOutcome outcome = ReportDrill(seconds);
  bgi::SetWriteMode(bgi::XORPut);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  static constexpr int kRects[14][4] = {{435, 44, 493, 85},   {416, 52, 484, 100},  {388, 61, 465, 116},
                                        {361, 70, 450, 136},  {323, 80, 425, 156},  {283, 92, 401, 183},
                                        {253, 109, 385, 214}, {213, 122, 356, 235}, {190, 146, 346, 268},
                                        {172, 164, 340, 288}, {164, 178, 351, 326}, {168, 191, 387, 359},
                                        {181, 204, 429, 383}, {180, 214, 450, 393}};
  for (const auto& r : kRects) {
    uikit::WorldRect(r[0], r[1], r[2], r[3], 15);
    bgi::Delay(500);
    uikit::WorldRect(r[0], r[1], r[2], r[3], 15);
    bgi::Delay(500);
  }
  uikit::WorldBevelBox(186, 219, 462, 406, false);
  uikit::WorldBevelBox(186, 219, 462, 406, false);
  bgi::SetWriteMode(bgi::CopyPut);

  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, 2, 2, 2);
  ShadowedText(204, 234, 8, 15, machine::Cp(_("Resultados Test:")));
  bgi::SetUserCharSize(2, 2, 2, 2);
  bgi::SetColor(1);
  OutDesign(207, 277, machine::Cp(_("N.Figuras:  ") + std::to_string(std::lround(Total / 12.0))));
  OutDesign(207, 311, machine::Cp(_("Aciertos:  ") + std::to_string(Correct)));
  const std::string pct = DrawScoreBar(Correct, Total, "0");
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, 2, 2, 2);
  bgi::SetColor(1);
  OutDesign(205, 349, machine::Cp(pct + " %"));
  if (const std::string line = outcome.ScreenLine(); !line.empty()) {
    // Two lines in the box: what failed, then the file's name.
    const std::size_t cut = line.find(" en ");
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    bgi::SetColor(4);
    OutDesign(192, 380, machine::Cp(line.substr(0, cut)).substr(0, 33));
    if (cut != std::string::npos) OutDesign(192, 392, machine::Cp(line.substr(cut + 1)).substr(0, 33));
  }

  // Two clicks or keys close the results (any key, Esc too).
  WaitCellClick();
  int x = 0, y = 0;
  bool left = true, right = false, middle = false, key = false;
  while (left) uikit::GetMouseState(x, y, left, right, middle);
  uikit::MouseShow();
  bgi::FlushKeys();
  do {
    uikit::GetMouseState(x, y, left, right, middle);
    key = bgi::KeyPressed();
  } while (!left && !right && !middle && !key);
  if (key) uikit::ReadKeyName();
  uikit::MouseHide();
}

}  // namespace

void ShadowedText(int x, int y, int shadowColor, int color, std::string_view text) {
  const std::string_view t = text.substr(0, 200);
  bgi::SetColor(shadowColor);
  OutDesign(x + 2, y - 2, t);
  bgi::SetColor(color);
  OutDesign(x, y, t);
}

std::string DrawScoreBar(int correct, int total, std::string_view unchanged) {
  if (total <= 0) return std::string(unchanged);
  const long pct = std::lround(correct * 100.0 / total);
  const long bar = std::lround(178.0 * pct / 100.0);
  bgi::SetFillStyle(bgi::SolidFill, 7);
  bgi::Bar(WorldX(192), WorldY(48), WorldX(369), WorldY(65));
  bgi::SetFillStyle(bgi::SolidFill, 14);
  bgi::Bar(WorldX(192), WorldY(48), WorldX(192) + static_cast<int>(bar), WorldY(65));
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 5);
  // xgettext:no-c-format
  ShadowedText(244, 50, 7, 8, machine::Cp(std::to_string(pct) + _(" % ACIERTOS")));
  uikit::RestoreTextSettings(saved);
  return std::to_string(pct);
}

int WaitCellClick() {
  int x = 0, y = 0;
  bool left = false, right = false, middle = false, key = false;
  uikit::MouseShow();
  bgi::Delay(500);
  bgi::TextColor(15);
  bgi::FlushKeys();  // keys struck while the views flew or the tune played
  do {
    uikit::GetMouseClicks(x, y, left, right, middle);
    key = bgi::KeyPressed();
  } while (!left && !right && !key);
  uikit::MouseHide();
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  // A key is no click in a cell: Esc is the Cancel cell, any other key none.
  if (key && !left && !right) return uikit::ReadKeyName() == "ESC" ? kCancelCell : 0;
  return x / 80 + 8 * (y / 80) + 1;
}

void DrawBoardBackground() {
  bgi::SetFillStyle(bgi::SolidFill, 7);
  for (int c = 0; c < 48; ++c) {
    const int x = 80 * (c % 8), y = 80 * (c / 8);
    bgi::Bar(x, y, x + 79, y + 79);
  }
  for (int i = 1; i <= ViewCount; ++i)
    uikit::WorldBevelBox(TargetSlots[i].x, TargetSlots[i].y, TargetSlots[i].x + 79, TargetSlots[i].y + 79,
                         true);
  uikit::WorldBevelBox(180, 7, 383, 73, true);
  uikit::WorldBevelBox(189, 45, 374, 69, false);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(2, 3, 5, 6);
  // The title within its box: its shadow (two rows above it) clear of the
  // box's top edge, its letters above the score bar's box.
  ShadowedText(198, 16, 8, 15, machine::Cp(_("S.Europ./Americ.")));
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 5);
  ShadowedText(21, 5, 8, 15, machine::Cp(_("Figura 1")));
  ShadowedText(22, 243, 8, 15, machine::Cp(_("Figura 2")));
  // The arrangement each figure is placed in, smaller, within the cell.
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  ShadowedText(21, 22, 8, 15, machine::Cp(_("Europeo")));
  ShadowedText(22, 260, 8, 15, machine::Cp(_("Americano")));
}

std::string ChooseViewsFile(const std::string& status, bool& cancelled) {
  bgi::SetColor(1);
  const std::vector<std::string> lines{
      machine::Cp(_("Ver Archivos")), machine::Cp(_("Directorio")), "", "", "", "", "", "", "", ""};
  uikit::FileDialog dialog;
  dialog.Init(2, machine::Cp(machine::Translate(ShortTitle)), lines);
  dialog.Status = machine::Cp(status);
  dialog.Show();
  // A piece made now ends the list of the files, in every directory.
  dialog.ExtraNames = {machine::Cp(machine::Translate(NewPiece))};
  dialog.ListFiles("*.SIS");
  const std::string name = dialog.Run();
  cancelled = dialog.Cancelled();
  dialog.Done();
  return name;
}

void MakeNewPiece(ViewsFile& file) {
  if (!PieceSeeded) {
    PieceSeed = machine::ExerciseSeed().value_or(
        static_cast<std::uint32_t>(machine::detail::CurrentBackend().NowMs()));
    PieceSeeded = true;
  }
  const ViewsFileModel model = RandomViewsFile(PieceSeed);
  // The pictures are drawn on the screen and taken from it: the screen
  // under them comes back before anything is shown.
  std::vector<std::uint8_t> under(bgi::ImageSize(0, 0, 239, 159));
  bgi::GetImage(0, 0, 239, 159, under);
  const std::vector<std::vector<std::uint8_t>> records = ViewsRecords(model.first, model.second);
  bgi::PutImage(0, 0, under, bgi::NormalPut);
  for (int i = 1; i <= RecordCount; ++i) file.Records[i] = records[i - 1];
  uikit::PaletteTable = ViewsPalette(model.hue);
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
  OnlyNewPieces = false;
  PieceSeeded = false;
  if (!StartGraphics()) {
    bgi::WriteChar(7);
    return 1;
  }
  if (!RegisterFonts()) return 1;
  TitleScreen();
  const uikit::ActivityTimer timer;
  uikit::DefineWindow(1, 0, 481, 640, 0);
  uikit::SelectWindow(1);
  if (!uikit::MouseReset()) {
    // The drill is all dragging: without a mouse there is nothing to do.
    bgi::RestoreCrtMode();
    bgi::WriteLine(_("RATÓN NO INSTALADO"));
    machine::WriteError(D_("views: no mouse driver; the program needs one"));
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
    const bool newPiece = chosen == machine::Cp(machine::Translate(NewPiece));
    const ViewsFileNames names = newPiece ? ViewsFileNames{} : NamesFor(chosen);
    ViewsFile file;
    std::string message, diagnostic;
    if (newPiece) {
      MakeNewPiece(file);
    } else if (!ReadViewsFile(names.views, file, message, &diagnostic)) {
      // Nothing of the file reaches the screen; the dialog says why.
      if (fromArgument) {
        machine::WriteError("views: " + diagnostic);
        useArgument = false;
        FindViewsDirectory();
      }
      bgi::WriteChar(7);
      status = message;
      continue;
    }
    status.clear();
    if (!newPiece) {
      // The file's own colours, or the standard ones when its palette is not
      // plausible (or short, or unreadable).
      uikit::PaletteTable = uikit::StandardPaletteTable;
      if (const uikit::ReadReport palette = uikit::LoadPalette(names.palette);
          !palette && palette.result != uikit::ReadResult::Missing)
        machine::WriteError(D_("views: the palette ") + uikit::DataFileTrouble(names.palette, palette) +
                            D_("; the standard colours stay"));
    }
    uikit::ApplyPalette();
    DrawBoardBackground();
    bgi::SetFillStyle(bgi::SolidFill, 8);
    bgi::SetColor(9);
    DrawScoreBar(Correct, Total);
    uikit::WorldBevelBox(166, 404, 396, 476, false);
    bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 5);
    bgi::SetColor(1);
    {
      const uikit::TextBox box(WorldX(167), WorldY(405), WorldX(395), WorldY(475));  // inside the bevel
      OutDesign(184, 406, machine::Cp(_("Sitúa las vistas en su recuadro ")));
    }

    ViewBoard board;
    board.Init(file);
    if (board.Run() == -1) {
      board.Done();
      break;
    }
    const int right = CheckBoard(board);
    board.Done();
    OnlyNewPieces = (Total == 0 || OnlyNewPieces) && newPiece;
    Correct = static_cast<std::int16_t>(Correct + right);
    Total = static_cast<std::int16_t>(Total + ViewCount);
    DrawScoreBar(Correct, Total);
    Quit = WaitCellClick() == kCancelCell;
  }
  ShowResults(timer.Seconds());
  bgi::RestoreCrtMode();
  return 0;
}

}  // namespace views
