// The program around the question and the scenes: start-up, the fixed
// screen, the icon-bar loop, the score box and the final panel.
#include <array>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "lineplane/lineplane.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/platform.h"
#include "machine/program_info.h"
#include "uikit/dialogs.h"
#include "uikit/geometry.h"
#include "uikit/iconbar.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"

namespace lineplane {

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
const std::string CreditsLine = "Trazas · Rectas contenidas en planos · " + uikit::VersionLine() + " · programa libre";

// The palette table as the program starts, before a palette file replaces it.
const uikit::PaletteTableType StandardPalette = uikit::PaletteTable;

constexpr std::array<int, 9> kIconY{0, 75, 122, 169, 216, 263, 309, 357, 404};

void SmallText() {
  uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(3, 3, 3, 3);
}

// True when the icon file opens and holds every record; otherwise says so
// on standard error.
bool IconFileReadable() {
  uikit::IconFile file;
  int error = file.Open(IconFileName);
  std::vector<std::uint8_t> block;
  for (int n = 1; error == 0 && n <= uikit::IconCount; ++n) error = file.ReadNext(block);
  if (error == 0) return true;
  uikit::WriteError("lineplane: no se puede leer el fichero de iconos " + IconFileName +
                    (error == uikit::IoReadError ? " (está incompleto)"
                                                 : " (no se encuentra; buscado en " + uikit::DataSearchList() + ")") +
                    "; los botones quedan sin dibujo");
  return false;
}

void LoadColours() {
  uikit::PaletteTable = StandardPalette;
  if (const uikit::ReadReport report = uikit::LoadPalette(PaletteFile); !report)
    uikit::WriteError("lineplane: no se puede leer la paleta " + PaletteFile +
                      (report.result == uikit::ReadResult::Missing
                           ? " (no se encuentra; buscado en " + uikit::DataSearchList() + ")"
                           : " (" + report.Describe() + ")") +
                      "; los colores quedan como estaban");
  uikit::ApplyPalette();
  uikit::SetRGBPalette(11, 0, 33, 48);
}

void DrawTitle() {
  uikit::SetTextStyle(uikit::TriplexFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(5, 5, 2, 2);
  const auto shadowed = [](int x, int y, const char* text) {
    uikit::SetColor(4);
    uikit::OutTextXY(x + 2, y + 2, uikit::Cp(text));
    uikit::SetColor(15);
    uikit::OutTextXY(x, y, uikit::Cp(text));
  };
  shadowed(179, 48, "Rectas contenidas");
  shadowed(248, 78, "en PLANOS");
}

void DrawFixedScreen() {
  uikit::SetLineStyle(uikit::SolidLn, 0, 1);
  SmallText();
  uikit::SetFillStyle(uikit::SolidFill, 15);
  uikit::SetColor(7);
  uikit::OutTextXY(5, 5, uikit::Cp(CreditsLine));

  uikit::DrawBevelBox(49, 51, 592, 450, true);
  if (IconFileReadable())
    for (int i = 1; i <= 8; ++i) uikit::ShowIcon(62, kIconY[i], 16 + i, IconFileName);
  for (int i = 1; i <= 8; ++i) {
    PlaneButton[i].Init(58, 71 + 47 * (i - 1), 104, 116 + 47 * (i - 1), false, "");
    PlaneButton[i].Show();
  }
  AcceptButton.Init(228, 418, 312, 442, false, "ACEPTAR");
  AcceptButton.Show();
  ExitButton.Init(330, 418, 414, 442, false, "SALIR");
  ExitButton.Show();

  uikit::DrawBevelBox(117, 117, 519, 345, false);
  ClearAnswerBoxes();
  DrawTitle();
  DrawQuestionPanel();
}

// The final panel with the two totals; waits for a click.
void FinalPanel() {
  DrawQuestionPanel();
  uikit::SetFillStyle(uikit::SolidFill, 15);
  uikit::SetColor(4);
  uikit::SetLineStyle(uikit::SolidLn, 0, 1);
  uikit::SetTextStyle(uikit::TriplexFont, uikit::HorizDir, uikit::UserCharSize);
  const std::string text =
      "   ACIERTOS: " + std::to_string(Aciertos) + "\\" + "   FALLOS:  " + std::to_string(Fallos);
  uikit::TextPanel panel(180, 150, 12, 0, uikit::Cp(text));
  panel.WaitClick();
  panel.Done();
}

}  // namespace

void DrawQuestionPanel() {
  uikit::DrawBevelBox(117, 117, 519, 345, false);
  uikit::SetLineStyle(uikit::SolidLn, 0, 1);
  uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(1, 1, 1, 1);
  uikit::SetColor(1);
  uikit::OutTextXY(132, 128, uikit::Cp("Que planos pueden contener una recta .."));
  uikit::Line(506, GroundY, 134, GroundY);
  uikit::Line(147, GroundY + 3, 134, GroundY + 3);
  uikit::Line(507, GroundY + 3, 494, GroundY + 3);
}

void ClearAnswerBoxes() {
  for (int i = 1; i <= 8; ++i) uikit::DrawCheckBox(537, 71 + 47 * (i - 1), 583, 116 + 47 * (i - 1), false);
}

void ShowScore(int aciertos, int fallos) {
  uikit::DrawBevelBox(421, 401, 535, 443, true);
  uikit::SetLineStyle(uikit::SolidLn, 0, 1);
  uikit::SetFillStyle(uikit::SolidFill, 3);
  uikit::Bar(431, 407, 530, 417);
  uikit::Bar(431, 424, 530, 434);
  uikit::SetFillStyle(uikit::SolidFill, 12);
  uikit::Bar(431, 407, 431 + 2 * aciertos, 417);
  uikit::Bar(431, 424, 431 + 2 * fallos, 434);
  uikit::SetColor(15);
  uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(1, 1, 1, 1);
  uikit::OutTextXY(441, 405, uikit::Cp(" Aciertos " + std::to_string(aciertos)));
  uikit::OutTextXY(441, 422, uikit::Cp(" Fallos " + std::to_string(fallos)));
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
  int driver = uikit::VGA, mode = uikit::VGAHi;
  uikit::InitGraph(driver, mode, DriverPath);
  if (const int result = uikit::GraphResult(); result != uikit::grOk) {
    uikit::WriteChar(7);
    uikit::WriteError("lineplane: no se pueden iniciar los gráficos: " + uikit::GraphErrorMsg(result));
    return 1;
  }
  uikit::ScreenMaxX = static_cast<std::int16_t>(uikit::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(uikit::GetMaxY());
  if (!uikit::MouseInit()) {
    uikit::OutTextXY(10, 10, "RATON NO INSTALADO");
    uikit::WriteError("lineplane: RATON NO INSTALADO (no hay controlador de ratón)");
    return 0;
  }
  uikit::MouseHide();
  LoadColours();
  DrawFixedScreen();
  BuildLineKinds();

  while (!ExitButton.IsPressed() && Aciertos < 50 && Fallos < 50) {
    uikit::IconBar bar(1, 9, 127, 355, IconBarFile);
    uikit::MouseShow();
    const int choice = bar.Choose();
    bar.Done();
    DrawQuestionPanel();
    if (choice >= 1 && choice <= 8) {
      AskLineKind(choice);
    } else if (choice == 9) {
      SceneNumber = static_cast<std::int16_t>(SceneNumber % 16 + 1);
      ShowScene(SceneNumber);
      uikit::Delay(2000);
    } else if (ExitButton.Contains(uikit::MouseX(), uikit::MouseY())) {
      // A click that picked no icon asks nothing; on "SALIR" it ends the
      // program, as it does during a question.
      ExitButton.Toggle();
    }
  }

  FinalPanel();
  for (int i = 1; i <= 8; ++i) PlaneButton[i].Done();
  AcceptButton.Done();
  ExitButton.Done();
  uikit::RestoreCrtMode();
  return 0;
}

}  // namespace lineplane
