// "PUNTO Y RECTA": the point or the segment moved with the tool bar or the
// keys, drawn in both views with its position or line name.
#include <algorithm>
#include <cctype>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"

namespace pointline {

namespace {

constexpr char kEsc = 27;
constexpr char kCtrlC = 3;
constexpr char kNothing = 0;  // no command: nothing to apply or repeat

void ShowWidgets() {
  AcceptButton.Show();
  CancelButton.Show();
  StepSpinner.Show();
}

// The figure with its texts: steps 8 to 11 of every command.
void DrawState() {
  if (State.IsPoint) State.EditingA = true;
  Point3& edited = State.EditingA ? State.A : State.B;
  edited = {State.EditAbscissa, State.EditAlejamiento, State.EditCota};
  State.HasFigure = true;
  if (State.IsPoint) ShowPointInfo(State.EditAbscissa, State.EditAlejamiento, State.EditCota);
  else ShowLineInfo();
  DrawFigure(State.IsPoint, State.A, State.B);
  bgi::OutTextXY(338, 0, machine::Cp(_("←→=ABSCISA ↓↑=") + machine::Translate(State.TargetText)));
}

void LoadEditValues(const Point3& p) {
  State.EditAbscissa = p.Abscissa;
  State.EditAlejamiento = p.Alejamiento;
  State.EditCota = p.Cota;
}

void MarkEditedEndpoint() {
  if (State.EditingA) bgi::Rectangle(256, 435, 281, 457);
  else bgi::Rectangle(287, 435, 312, 457);
}

void HelpPause() {
  ShowHelp(
      _("AYUDA: PUNTO Y RECTA"),
      {_("← →   abscisa (también K y M)"), _("↓ ↑   cota o alejamiento (P y H)"),
       _("ESPACIO  cambia cota/alejamiento"), _("C     vista perspectiva / perfil"),
       _(">     punto o segmento"), _("<     cambia de extremo (A / B)"), _("Paso  + y - cambian el paso"),
       _("ESC o Aceptar: terminar"), "", _("Clic o tecla para seguir")});
}

// The pictograms are on the picture: a button's face is what lies under it.
void PressToolbar(int k) { Toolbar[k].Toggle(); }

}  // namespace

void ApplyCommand(char command) {
  switch (command) {
    case 'C':
    case 'c':
      State.ProfileView = !State.ProfileView;
      bgi::ClearDevice();
      LoadScenePicture();
      DrawScene(State.ProfileView);
      ShowWidgets();
      break;
    case ' ':
      State.VerticalMovesAlejamiento = !State.VerticalMovesAlejamiento;
      State.TargetText = State.VerticalMovesAlejamiento ? N_("ALEJ.") : N_("COTA");
      break;
    case '<':
      if (State.EditingA) {
        State.EditingA = false;
        LoadEditValues(State.B);
      } else {
        State.EditingA = true;
        LoadEditValues(State.A);
      }
      break;
    default: break;
  }
  if (State.StepMain < 1) State.StepMain = 5;
  if (State.StepCota < 1) State.StepCota = 5;
  switch (command) {
    case 'M':
      if (State.EditAbscissa < State.MaxAbscissa) State.EditAbscissa += State.StepMain;
      break;
    case 'K':
      if (State.EditAbscissa > State.MinAbscissa) State.EditAbscissa -= State.StepMain;
      break;
    case 'P':
      if (State.VerticalMovesAlejamiento) {
        if (State.EditAlejamiento < State.MaxAlejamiento) State.EditAlejamiento += State.StepMain;
        State.EditAlejamiento = std::min(State.EditAlejamiento, State.MaxAlejamiento);
      } else {
        if (State.EditCota > State.MinCota) State.EditCota -= State.StepCota;
        State.EditCota = std::max(State.EditCota, State.MinCota);
      }
      break;
    case 'H':
      if (State.VerticalMovesAlejamiento) {
        if (State.EditAlejamiento > State.MinAlejamiento) State.EditAlejamiento -= State.StepMain;
        State.EditAlejamiento = std::max(State.EditAlejamiento, State.MinAlejamiento);
        State.TargetText = N_("ALEJ.");
      } else {
        if (State.EditCota < State.MaxCota) State.EditCota += State.StepCota;
        State.EditCota = std::min(State.EditCota, State.MaxCota);
        State.TargetText = N_("COTA");
      }
      break;
    case '>': State.IsPoint = !State.IsPoint; break;
    case ';':
      HelpPause();
      bgi::ClearDevice();
      DrawScene(State.ProfileView);
      DrawFrames();
      ShowWidgets();
      State.LastCommand = kNothing;  // a click after the help does not show it again
      break;
    default: break;
  }
  State.EditAbscissa = std::clamp(State.EditAbscissa, State.MinAbscissa, State.MaxAbscissa);
}

void PointLineMode() {
  // The menu has just shown the perspective picture; a profile view kept
  // from before is drawn again, and a figure that the test or the rotations
  // left becomes the one being edited.
  if (State.ProfileView) {
    bgi::ClearDevice();
    DrawScene(true);
  }
  if (FigureSetElsewhere) {
    FigureSetElsewhere = false;
    if (State.IsPoint) State.EditingA = true;
    LoadEditValues(State.EditingA ? State.A : State.B);
  }
  const FigureSnapshot accepted = TakeSnapshot();
  uikit::RestoreScreen();
  ShowWidgets();
  DrawState();

  for (;;) {
    MarkEditedEndpoint();
    const uikit::ClickResult click = WaitCommand(500);

    // Buttons in the order 1, 2, 3, 4, 6, 5, 9, 10, 7, 8.
    struct Hit {
      int button;
      char command;
      int target;  // 1 cota, 2 alejamiento, 0 unchanged
    };
    constexpr Hit kHits[] = {{1, 'P', 1}, {2, 'H', 1}, {3, 'K', 0},  {4, 'M', 0}, {6, 'H', 2},
                             {5, 'P', 2}, {9, '<', 0}, {10, '<', 0}, {7, 'C', 0}, {8, '>', 0}};
    for (const Hit& h : kHits) {
      if (!Toolbar[h.button].Contains(click.x, click.y)) continue;
      PressToolbar(h.button);
      if (h.target != 0) State.VerticalMovesAlejamiento = h.target == 2;
      State.LastCommand = h.command;
      PressToolbar(h.button);
    }
    if (bgi::KeyPressed()) {
      unsigned char ch = bgi::ReadKey();
      if (ch == 0 && bgi::KeyPressed()) ch = bgi::ReadKey();
      State.LastCommand = static_cast<char>(ch);
    }

    uikit::RestoreScreen();
    ShowWidgets();
    StepSpinner.HandleClick(click.x, click.y);
    State.StepMain = State.StepCota = SpinnerStep();
    if (AcceptButton.Contains(click.x, click.y)) {
      AcceptButton.Toggle();
      State.LastCommand = kEsc;
      bgi::Delay(500);
      AcceptButton.Toggle();
    }
    // "Cancelar" puts back the figure accepted last (the one the activity
    // began with) and is no command to repeat.
    if ((click.left || click.right) && CancelButton.Contains(click.x, click.y)) {
      CancelButton.Toggle();
      bgi::Delay(200);
      CancelButton.Toggle();
      RestoreSnapshot(accepted);
      State.LastCommand = kNothing;
    }

    ApplyCommand(State.LastCommand);
    DrawState();

    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(State.LastCommand)));
    if (upper == kCtrlC || upper == kEsc || click.middle) break;
  }
}

}  // namespace pointline
