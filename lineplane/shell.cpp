// The program around the question and the scenes: start-up, the fixed
// screen, the icon-bar loop, the score box and the final panel.
#include <array>
#include <filesystem>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "lineplane/lineplane.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "machine/platform.h"
#include "machine/program_info.h"
#include "uikit/dialogs.h"
#include "uikit/geometry.h"
#include "uikit/iconbar.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"
#include "uikit/results.h"
#include "uikit/textbox.h"

namespace lineplane {

// The activity's name: Spanish in the results file; marked so that the web
// page's end screen can show it in the reader's language.
const char* const QuestionsActivity = N_("Planos que contienen rectas");

std::int16_t Aciertos = 0;
std::int16_t Fallos = 0;
std::int16_t SceneNumber = 0;

std::array<uikit::Button, 9> PlaneButton;
uikit::Button AcceptButton;
uikit::Button ExitButton;

std::string PaletteFile = "VORT1.PAL";
std::string IconFileName = "KANTOVI.ICO";
std::string IconBarFile = "kantovi.ICO";

namespace {

// The graphics layer carries its driver and fonts itself; the path is kept
// for the call's sake.
constexpr const char* DriverPath = "";
std::string CreditsLine() {
  return _("Trazas · Rectas contenidas en planos · ") + machine::VersionLine() + _(" · programa libre");
}

// The palette table as the program starts, before a palette file replaces it.
const uikit::PaletteTableType StandardPalette = uikit::PaletteTable;

constexpr std::array<int, 9> kIconY{0, 75, 122, 169, 216, 263, 309, 357, 404};

void SmallText() {
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(3, 3, 3, 3);
}

// True when the icon file opens and holds every record; otherwise says so
// on standard error.
bool IconFileReadable() {
  uikit::IconFile file;
  int error = file.Open(IconFileName);
  std::vector<std::uint8_t> block;
  for (int n = 1; error == 0 && n <= uikit::IconCount; ++n) error = file.ReadNext(block);
  if (error == 0) return true;
  uikit::ReadReport report = file.Report();
  if (report.result == uikit::ReadResult::Whole) report.result = uikit::ReadResult::Short;
  machine::WriteError(D_("lineplane: the icon file ") + uikit::DataFileTrouble(IconFileName, report) +
                      D_("; the buttons are drawn without their pictures"));
  return false;
}

void LoadColours() {
  uikit::PaletteTable = StandardPalette;
  if (const uikit::ReadReport report = uikit::LoadPalette(PaletteFile); !report)
    machine::WriteError(D_("lineplane: the palette ") + uikit::DataFileTrouble(PaletteFile, report) +
                        D_("; the standard colours stay"));
  uikit::ApplyPalette();
  bgi::SetRGBPalette(11, 0, 33, 48);
}

void DrawTitle() {
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(5, 5, 2, 2);
  const auto shadowed = [](int x, int y, const char* text) {
    bgi::SetColor(4);
    bgi::OutTextXY(x + 2, y + 2, machine::Cp(text));
    bgi::SetColor(15);
    bgi::OutTextXY(x, y, machine::Cp(text));
  };
  shadowed(179, 48, _("Rectas contenidas"));
  shadowed(248, 78, _("en PLANOS"));
}

void DrawFixedScreen() {
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  SmallText();
  bgi::SetFillStyle(bgi::SolidFill, 15);
  bgi::SetColor(7);
  bgi::OutTextXY(5, 5, machine::Cp(CreditsLine()));

  uikit::DrawBevelBox(49, 51, 592, 450, true);
  if (IconFileReadable())
    for (int i = 1; i <= 8; ++i) uikit::ShowIcon(62, kIconY[i], 16 + i, IconFileName);
  for (int i = 1; i <= 8; ++i) {
    PlaneButton[i].Init(58, 71 + 47 * (i - 1), 104, 116 + 47 * (i - 1), false, "");
    PlaneButton[i].Show();
  }
  AcceptButton.Init(228, 418, 312, 442, false, machine::Cp(_("ACEPTAR")));
  AcceptButton.Show();
  ExitButton.Init(330, 418, 414, 442, false, machine::Cp(_("SALIR")));
  ExitButton.Show();

  uikit::DrawBevelBox(117, 117, 519, 345, false);
  ClearAnswerBoxes();
  DrawTitle();
  DrawQuestionPanel();
}

// The questions' result, reported when the program ends.
uikit::ReportOutcome ReportQuestions(std::int64_t seconds) {
  if (Aciertos + Fallos == 0) return {};  // nothing was asked
  uikit::ActivityResult result;
  result.program = "lineplane";
  result.activity = QuestionsActivity;
  result.right = Aciertos;
  result.wrong = Fallos;
  result.mark = uikit::MarkOutOfTen(Aciertos, Fallos);
  result.seconds = seconds;
  return uikit::ReportResult(result);
}

// The final panel with the two totals; a click or any key ends it.
void FinalPanel(std::int64_t seconds) {
  const uikit::ReportOutcome outcome = ReportQuestions(seconds);
  DrawQuestionPanel();
  if (const std::string line = outcome.ScreenLine(); !line.empty()) {
    // Two lines at the foot of the panel: what failed, then the file's name,
    // which ends the message in every language.
    const std::string name = std::filesystem::path(outcome.file).filename().string();
    const bool named = !name.empty() && line.size() > name.size() &&
                       line.compare(line.size() - name.size(), name.size(), name) == 0;
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    bgi::SetColor(12);
    const uikit::TextBox box(118, 118, 518, 344);  // the question panel
    bgi::OutTextXY(126, 318,
                   machine::Cp(named ? line.substr(0, line.size() - name.size()) : line).substr(0, 48));
    if (named) bgi::OutTextXY(126, 330, machine::Cp(name).substr(0, 48));
  }
  bgi::SetFillStyle(bgi::SolidFill, 15);
  bgi::SetColor(4);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  const std::string text = _("   ACIERTOS: ") + std::to_string(Aciertos) + "\\" + _("   FALLOS:  ") +
                           std::to_string(Fallos);
  uikit::TextPanel panel(180, 150, 12, 0, machine::Cp(text));
  panel.WaitClick();
  panel.Done();
}

}  // namespace

void DrawQuestionPanel() {
  uikit::DrawBevelBox(117, 117, 519, 345, false);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(1);
  {
    const uikit::TextBox box(118, 118, 518, 344);
    bgi::OutTextXY(132, 128, machine::Cp(_("¿Qué planos pueden contener una recta...?")));
  }
  bgi::Line(506, GroundY, 134, GroundY);
  bgi::Line(147, GroundY + 3, 134, GroundY + 3);
  bgi::Line(507, GroundY + 3, 494, GroundY + 3);
}

void ClearAnswerBoxes() {
  for (int i = 1; i <= 8; ++i) uikit::DrawCheckBox(537, 71 + 47 * (i - 1), 583, 116 + 47 * (i - 1), false);
}

void ShowScore(int aciertos, int fallos) {
  uikit::DrawBevelBox(421, 401, 535, 443, true);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetFillStyle(bgi::SolidFill, 3);
  bgi::Bar(431, 407, 530, 417);
  bgi::Bar(431, 424, 530, 434);
  bgi::SetFillStyle(bgi::SolidFill, 12);
  bgi::Bar(431, 407, 431 + 2 * aciertos, 417);
  bgi::Bar(431, 424, 431 + 2 * fallos, 434);
  bgi::SetColor(15);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  const uikit::TextBox box(422, 402, 534, 442);  // inside the bevel
  bgi::OutTextXY(441, 405, machine::Cp(_(" Aciertos ") + std::to_string(aciertos)));
  bgi::OutTextXY(441, 422, machine::Cp(_(" Fallos ") + std::to_string(fallos)));
}

void SumScore() {
  int a = 0, f = 0;
  for (int k = 1; k <= 8; ++k) {
    a += LineKinds[k].KindAciertos;
    f += LineKinds[k].KindFallos;
  }
  Aciertos = static_cast<std::int16_t>(a);
  Fallos = static_cast<std::int16_t>(f);
}

int ProgramBody() {
  SceneNumber = 0;
  Aciertos = 0;
  Fallos = 0;
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, DriverPath);
  if (const int result = bgi::GraphResult(); result != bgi::grOk) {
    bgi::WriteChar(7);
    machine::WriteError(D_("lineplane: the graphics cannot start: ") + bgi::GraphErrorMsg(result));
    return 1;
  }
  uikit::ScreenMaxX = static_cast<std::int16_t>(bgi::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(bgi::GetMaxY());
  if (!uikit::MouseInit()) {
    bgi::OutTextXY(10, 10, machine::Cp(_("RATÓN NO INSTALADO")));
    machine::WriteError(D_("lineplane: no mouse driver (RATÓN NO INSTALADO)"));
    return 0;
  }
  uikit::MouseHide();
  LoadColours();
  DrawFixedScreen();
  BuildLineKinds();
  // A student the learning platform named is greeted under the frame.
  if (const std::string hello = uikit::StudentGreeting(); !hello.empty()) {
    SmallText();
    bgi::SetColor(15);
    bgi::OutTextXY(52, 455, machine::Cp(hello).substr(0, 60));
  }
  const uikit::ActivityTimer timer;

  while (!ExitButton.IsPressed() && Aciertos < 50 && Fallos < 50) {
    uikit::IconBar bar(1, 9, 127, 355, IconBarFile);
    uikit::MouseShow();
    const int choice = bar.Choose();
    const int clickX = bar.ClickX, clickY = bar.ClickY;  // kNowhere after a key
    bar.Done();
    DrawQuestionPanel();
    if (choice >= 1 && choice <= 8) {
      AskLineKind(choice);
    } else if (choice == 9) {
      SceneNumber = static_cast<std::int16_t>(SceneNumber % 16 + 1);
      ShowScene(SceneNumber);
      bgi::Delay(2000);
    } else if (choice == uikit::IconBar::kEscape || ExitButton.Contains(clickX, clickY)) {
      // A click that picked no icon asks nothing; on "SALIR" it ends the
      // program, as it does during a question (a key is no click there).
      ExitButton.Toggle();
    }
  }

  FinalPanel(timer.Seconds());
  for (int i = 1; i <= 8; ++i) PlaneButton[i].Done();
  AcceptButton.Done();
  ExitButton.Done();
  bgi::RestoreCrtMode();
  return 0;
}

}  // namespace lineplane
