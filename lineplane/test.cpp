// The question: which plane kinds can contain the line kind picked from the
// icon bar. The student presses plane-kind buttons and confirms; each right
// kind counts one point when found and one fault when missed, each wrong kind
// pressed one fault.
#include <array>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "lineplane/lineplane.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"

namespace lineplane {

std::array<LineKindRecord, 9> LineKinds;

void BuildLineKinds() {
  struct Row {
    const char* name;
    std::array<std::uint8_t, 8> flags;
  };
  static constexpr std::array<Row, 8> kRows{{
      {"Oblicua", {1, 0, 0, 0, 1, 1, 0, 1}},
      {"De Perfil", {1, 1, 0, 0, 0, 0, 0, 1}},
      {"Horizontal", {1, 0, 1, 0, 1, 0, 0, 0}},
      {"Frontal", {1, 0, 0, 1, 0, 1, 0, 0}},
      {"Que Corta a L.T.", {1, 0, 0, 0, 1, 1, 1, 0}},
      {"Paralela a L.T.", {0, 0, 1, 1, 0, 0, 1, 1}},
      {"De Punta", {0, 1, 1, 0, 0, 1, 0, 0}},
      {"Vertical", {0, 1, 0, 1, 1, 0, 0, 0}},
  }};
  LineKinds[0] = {};
  for (int k = 1; k <= 8; ++k) {
    LineKindRecord& r = LineKinds[k];
    r = {};
    r.Name = kRows[k - 1].name;
    for (int i = 1; i <= 8; ++i) r.Flags[i] = kRows[k - 1].flags[i - 1];
  }
}

int AnswerBoxY(int i) {
  static constexpr std::array<int, 9> kY{0, 74, 121, 168, 215, 262, 308, 356, 403};
  return kY[i >= 1 && i <= 8 ? i : 0];
}

void ShowChoice(int i, int color) {
  if (i < 1 || i > 8) return;
  const int y = AnswerBoxY(i);
  uikit::CopyArea(61, y, 100, y + 39, 540, y, true);
  bgi::SetLineStyle(bgi::SolidLn, 0, 3);
  bgi::SetColor(color);
  bgi::Rectangle(540, y, 578, y + 40);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

void MarkPlane(int i, bool pressed, LineKindRecord& record) {
  if (record.Flags[i] == 1) {
    if (pressed) {
      ++record.KindAciertos;
      ShowChoice(i, 12);
    } else {
      ++record.KindFallos;
      ShowChoice(i, 8);
    }
  } else if (pressed) {
    ++record.KindFallos;  // the box keeps the grey frame of the answer loop
  }
}

void AskLineKind(int k) {
  if (k < 1 || k > 8) return;
  DrawLineKind(k);
  // The last question's marks go; the kinds still pressed show as pressed.
  ClearAnswerBoxes();
  for (int i = 1; i <= 8; ++i)
    if (PlaneButton[i].IsPressed()) ShowChoice(i, 8);
  while (!AcceptButton.IsPressed() && !ExitButton.IsPressed()) {
    const uikit::ClickResult click = uikit::WaitClick(150, /*keysToo=*/true, true);
    // A key is no click where the pointer rests (click.x is kNowhere): Enter
    // is ACEPTAR, Esc is SALIR (the question is marked, then the program
    // ends); any other key does nothing.
    const std::string key = click.key && bgi::KeyPressed() ? uikit::ReadKeyName() : std::string();
    while (bgi::KeyPressed()) bgi::ReadKey();
    ClearAnswerBoxes();
    for (int i = 1; i <= 8; ++i)
      if (PlaneButton[i].Contains(click.x, click.y)) PlaneButton[i].Toggle();
    for (int i = 1; i <= 8; ++i)
      if (PlaneButton[i].IsPressed()) ShowChoice(i, 8);
    if (AcceptButton.Contains(click.x, click.y) || key == "ENT") AcceptButton.Toggle();
    if (ExitButton.Contains(click.x, click.y) || key == "ESC") ExitButton.Toggle();
    bgi::Delay(200);
  }
  if (AcceptButton.IsPressed()) AcceptButton.Toggle();
  for (int i = 1; i <= 8; ++i) MarkPlane(i, PlaneButton[i].IsPressed(), LineKinds[k]);
  DrawContainingPlanes(k);
  SumScore();
  ShowScore(Aciertos, Fallos);
}

}  // namespace lineplane
