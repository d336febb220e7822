// "GIROS": a point or a segment turned about a vertical axis or about an axis
// perpendicular to the vertical plane, step by step by hand or animated.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"

namespace pointline {

using uikit::WorldX;
using uikit::WorldY;

namespace {

constexpr int kAxisLimit = 60;

// The working values of one run of the manual rotations.
struct Rotation {
  bool AxisIsVertical = true;
  bool RotateSegment = true;
  int RotationStep = 45;
  bool TurnRight = false;
  // The figure turned: the point A, or the segment AB.
  Point3 A{30, 10, 0}, B{50, 60, 0};
  int AxisX = 0, AxisY = 30, AxisZ = 30;
  // The real angles of the turns: the point about each axis, the segment
  // about each axis.
  TurnState PointVertical, PointHorizontal;
  SegmentTurn SegmentVertical, SegmentHorizontal;
};

// The end of the radius of a turned point on the axis: the axis point in the
// plane the point turns in (horizontal for the vertical axis, frontal for the
// perpendicular one), so that the radius drawn is perpendicular to the axis.
Point3 RadiusEnd(const Rotation& r) {
  if (r.AxisIsVertical) return {r.AxisX, r.AxisY, r.A.Cota};
  return {r.AxisX, r.A.Alejamiento, r.AxisZ};
}

// Writes the figure into the program's state: the segment, or the point with
// its radius to the axis.
void ShowFigure(const Rotation& r) {
  State.A = r.A;
  State.B = r.RotateSegment ? r.B : RadiusEnd(r);
  State.IsPoint = !r.RotateSegment;
  State.RadiusToAxis = !r.RotateSegment;
  State.AxisShown = r.AxisIsVertical ? PointlineState::Axis::Vertical : PointlineState::Axis::Perpendicular;
  State.AxisAt = r.AxisIsVertical ? r.AxisY : r.AxisZ;
  State.HasFigure = true;
  FigureSetElsewhere = true;
}

void AxisLine(int x1, int y1, int x2, int y2, int color) {
  bgi::SetColor(color);
  bgi::Line(x1, y1, x2, y2);
}

// The background of the scene in the view chosen, into the screen store too.
void ShowSceneBackground() {
  bgi::ClearDevice();
  if (State.ProfileView) {
    DrawScene(true);
  } else {
    LoadScenePicture();
    DrawScene(false);
  }
}

void ShowWidgets() {
  AcceptButton.Show();
  CancelButton.Show();
  StepSpinner.Show();
}

void StatusLine() { bgi::OutTextXY(338, 0, machine::Cp(_(" ←→ = SENTIDO GIRO"))); }

void DrawCurrentAxis(const Rotation& r) {
  bgi::SetColor(15);
  if (r.AxisIsVertical) DrawVerticalAxis(r.AxisY);
  else DrawPerpendicularAxis(r.AxisZ);
}

// The panel names a segment as a line and a point by its position (the
// radius drawn with it is no line of the figure).
void ShowInfo(const Rotation& r) {
  if (r.RotateSegment) ShowLineInfo();
  else ShowPointInfo(r.A.Abscissa, r.A.Alejamiento, r.A.Cota);
}

void DrawUnchanged(const Rotation& r) {
  ShowInfo(r);
  StatusLine();
  DrawCurrentAxis(r);
  DrawFigure(false, State.A, State.B);
}

void Turn(Rotation& r) {
  bgi::SetColor(15);
  // About the vertical axis the abscissa and the alejamiento turn and the
  // cota stays; about the perpendicular axis the abscissa and the cota turn.
  // The drawing's v grows the other way from the cota, so the sense is
  // reversed for it.
  Point3& a = r.A;
  Point3& b = r.B;
  if (r.AxisIsVertical) {
    DrawVerticalAxis(r.AxisY);
    if (r.RotateSegment)
      TurnSegment(a.Abscissa, a.Alejamiento, b.Abscissa, b.Alejamiento, r.AxisX, r.AxisY, r.TurnRight,
                  r.RotationStep, r.SegmentVertical);
    else TurnPoint(a.Abscissa, a.Alejamiento, r.AxisX, r.AxisY, r.TurnRight, r.RotationStep, r.PointVertical);
  } else {
    DrawPerpendicularAxis(r.AxisZ);
    if (r.RotateSegment)
      TurnSegment(a.Abscissa, a.Cota, b.Abscissa, b.Cota, r.AxisX, r.AxisZ, !r.TurnRight, r.RotationStep,
                  r.SegmentHorizontal);
    else TurnPoint(a.Abscissa, a.Cota, r.AxisX, r.AxisZ, !r.TurnRight, r.RotationStep, r.PointHorizontal);
  }
  ShowFigure(r);
  DrawFigure(false, State.A, State.B);
  ShowInfo(r);
  StatusLine();
}

void InstructionPanel() {
  bgi::ClearDevice();
  bgi::SetColor(bgi::GetMaxColor());
  bgi::Rectangle(WorldX(16), WorldY(16), WorldX(304), WorldY(168));
  const struct {
    int x, y;
    const char* text;
  } lines[] = {
      {94, 75, N_("      INSTRUCCIONES       ")},
      {94, 114, N_("< F1 > = AYUDA                 ")},
      {62, 153, N_("< ↑ ↓ > = MOVER EJE")},
      {62, 192, N_("< → > = GIRO A DERECHA")},
      {62, 230, N_("< ← >  = GIRO A IZQUIERDA")},
      {62, 269, N_("< ESPACIO > = EJE VERTICAL/HORIZ.")},
      {62, 308, N_("< C > = CAMBIA VISTA PERSP/PERFIL ")},
      {62, 347, N_("< ESC > = TERMINAR                ")},
      {62, 385, "               ◄─┘"},
  };
  for (const auto& l : lines) bgi::OutTextXY(l.x, l.y, machine::Cp(machine::Translate(l.text)));
  int x = 0, y = 0;
  bool left = false, right = false, middle = false;
  bgi::FlushKeys();  // the key that chose the entry, and any struck since
  do {
    uikit::GetMouseState(x, y, left, right, middle);
  } while (!left && !right && !bgi::KeyPressed());
}

void HelpPause() {
  ShowHelp(_("AYUDA: GIROS"),
           {_("→     gira a la derecha"), _("←     gira a la izquierda"), _("↑ ↓   mueven el eje (5 en 5)"),
            _("ESPACIO  eje vertical / horizontal"), _("X     gira el segmento o el punto"),
            _("C     vista perspectiva / perfil"), _("Paso  grados de cada giro"),
            _("ESC o Aceptar: terminar"), "", _("Clic o tecla para seguir")});
}

// One command: a tool-bar button, a key, the spinner or Aceptar.
std::string ReadRotationCommand(Rotation& r) {
  const uikit::ClickResult click = WaitCommand(50);
  // The vertical arrows move the axis as the arrow keys do.
  static const char* const kNames[11] = {"",     "CSDN", "CSUP", "CSLF", "CSRG", "CSDN",
                                         "CSUP", "C",    " ",    "<",    "<"};
  std::string name;
  for (int k = 1; k <= 10; ++k) {
    if (!Toolbar[k].Contains(click.x, click.y)) continue;
    Toolbar[k].Toggle();
    name = kNames[k];
    Toolbar[k].Toggle();
  }
  if (bgi::KeyPressed()) {
    name = uikit::ReadKeyName();
    if (bgi::KeyPressed()) name = std::string(1, static_cast<char>(bgi::ReadKey()));
  }
  uikit::RestoreScreen();
  ShowWidgets();
  StepSpinner.HandleClick(click.x, click.y);
  r.RotationStep = SpinnerStep();
  if ((click.left || click.right) && CancelButton.Contains(click.x, click.y)) {
    CancelButton.Toggle();
    bgi::Delay(200);
    CancelButton.Toggle();
    name = "CANCEL";
  }
  if (AcceptButton.Contains(click.x, click.y)) {
    AcceptButton.Toggle();
    bgi::Delay(500);
    AcceptButton.Toggle();
    name = "ESC";
  }
  return name;
}

void ManualRotation() {
  InstructionPanel();
  Rotation r;
  // The spinner shows the step of the turns, 45 to begin with; the step of
  // the scene comes back on leaving.
  const std::string sceneStep = StepSpinner.Field.Text;
  StepSpinner.Field.SetText(std::to_string(r.RotationStep));
  // The figure on screen is the one turned; the working figure only when no
  // activity has shown one yet.
  if (State.HasFigure) {
    r.A = State.A;
    r.RotateSegment = !State.IsPoint;
    if (!State.IsPoint) r.B = State.B;
  }
  ShowFigure(r);
  // "Cancelar" brings back the figure the rotations began with.
  const Rotation start = r;
  ShowSceneBackground();
  DrawFrames();
  ShowWidgets();
  DrawUnchanged(r);

  for (;;) {
    const std::string name = ReadRotationCommand(r);
    bool turn = false;
    if (name == "CSRG") {
      turn = true;
      r.TurnRight = true;
    } else if (name == "CSLF") {
      turn = true;
      r.TurnRight = false;
    } else if (name == "ESC") {
      break;
    } else if (name == "F01") {
      HelpPause();
      uikit::RestoreScreen();
      ShowWidgets();
    } else if (name == "CSUP") {
      if (r.AxisIsVertical) r.AxisY -= 5;
      else r.AxisZ += 5;
    } else if (name == "CSDN") {
      if (r.AxisIsVertical) r.AxisY += 5;
      else r.AxisZ -= 5;
    } else if (name == " ") {
      r.AxisIsVertical = !r.AxisIsVertical;
    } else if (name == "C" || name == "c") {
      State.ProfileView = !State.ProfileView;
      ShowSceneBackground();
      ShowWidgets();
    } else if (name == "X" || name == "x") {
      r.RotateSegment = !r.RotateSegment;
    } else if (name == "CANCEL") {
      r.A = start.A;
      r.B = start.B;
      r.RotateSegment = start.RotateSegment;
    }
    r.AxisY = std::clamp(r.AxisY, -kAxisLimit, kAxisLimit);
    r.AxisZ = std::clamp(r.AxisZ, -kAxisLimit, kAxisLimit);
    ShowFigure(r);
    if (turn) Turn(r);
    else DrawUnchanged(r);
  }
  StepSpinner.Field.SetText(sceneStep);
  State.RadiusToAxis = false;
  State.AxisShown = PointlineState::Axis::None;
}

// A titled list of entries in the rotation menu's frame; the number of the
// entry chosen by a click or its digit key, 0 for Esc.
int ChooseFromFrame(const std::vector<std::string>& title, int entries) {
  bgi::ClearDevice();
  bgi::SetColor(bgi::GetMaxColor());
  const int lines = static_cast<int>(title.size());
  bgi::Rectangle(WorldX(70), WorldY(70), WorldX(300), WorldY(120 + 10 * std::max(0, lines - 3)));
  int y = 192;
  for (const std::string& line : title) {
    bgi::OutTextXY(158, y, machine::Cp(line));
    y += 24;
  }
  const int firstEntryRow = 192 + 24 * (lines - entries);
  bgi::OutTextXY(158, 198 + 24 * lines, machine::Cp(_("Elige con el ratón o con su número; ESC vuelve")));
  for (;;) {
    const uikit::ClickResult click = WaitCommand(50);
    if (bgi::KeyPressed()) {
      const std::string key = uikit::ReadKeyName();
      if (key == "ESC") return 0;
      if (key.size() == 1 && key[0] >= '1' && key[0] < '1' + entries) return key[0] - '0';
      continue;
    }
    for (int k = 1; k <= entries; ++k) {
      const int row = firstEntryRow + 24 * (k - 1);
      if (click.x >= 140 && click.x <= 596 && click.y >= row - 8 && click.y < row + 16) return k;
    }
  }
}

// Entries 1 and 2 of the rotation menu: a point or a segment turned by 10
// degrees 36 times, 200 ms apart, about the axis chosen (key 1 vertical,
// key 2 horizontal).
void AnimatedRotation(bool segment) {
  const int axis = ChooseFromFrame({segment ? _(" GIRO DE RECTAS") : _(" GIRO DE PUNTOS"),
                                    _(" 1. eje VERTICAL "), _(" 2. eje HORIZONTAL ")},
                                   2);
  if (axis == 0) return;
  const bool vertical = axis == 1;
  ShowSceneBackground();
  const bool labels = State.ShowLabels;
  State.ShowLabels = false;
  Point3 a{20, 10, 40}, b{50, 60, 70};
  const Point3 axisPoint{0, 30, 30};  // on both axes
  TurnState sa;
  SegmentTurn ss;
  for (int step = 0; step <= 36; ++step) {
    if (step > 0) {
      if (segment && vertical)
        TurnSegment(a.Abscissa, a.Alejamiento, b.Abscissa, b.Alejamiento, axisPoint.Abscissa,
                    axisPoint.Alejamiento, false, 10, ss);
      else if (segment)
        TurnSegment(a.Abscissa, a.Cota, b.Abscissa, b.Cota, axisPoint.Abscissa, axisPoint.Cota, true, 10, ss);
      else if (vertical)
        TurnPoint(a.Abscissa, a.Alejamiento, axisPoint.Abscissa, axisPoint.Alejamiento, false, 10, sa);
      else TurnPoint(a.Abscissa, a.Cota, axisPoint.Abscissa, axisPoint.Cota, true, 10, sa);
    }
    State.A = a;
    // A point is drawn with its radius to the axis.
    State.B = segment    ? b
              : vertical ? Point3{0, axisPoint.Alejamiento, a.Cota}
                         : Point3{0, a.Alejamiento, axisPoint.Cota};
    uikit::RestoreScreen();
    DrawFrames();
    bgi::SetColor(15);
    if (vertical) DrawVerticalAxis(axisPoint.Alejamiento);
    else DrawPerpendicularAxis(axisPoint.Cota);
    DrawFigure(false, State.A, State.B);
    if (segment) ShowLineInfo();
    else ShowPointInfo(a.Abscissa, a.Alejamiento, a.Cota);
    bgi::Delay(200);
    if (bgi::KeyPressed() && uikit::ReadKeyName() == "ESC") break;
  }
  FigureSetElsewhere = true;
  State.HasFigure = true;
  State.IsPoint = !segment;
  State.ShowLabels = labels;
  WaitClickOrKey();
  uikit::MouseHide();
  if (bgi::KeyPressed()) uikit::ReadKeyName();
}

// The vertical axis through a point: in the pictorial view from its plan
// upwards, in the two-view drawing its elevation from the ground line up and
// its plan a small circle.
void DrawAxisThrough(const Point3& p) {
  const PointPixels px = PlacePoint({p.Abscissa, p.Alejamiento, 0}, State.ProfileView);
  bgi::SetLineStyle(bgi::UserBitLn, 0xF6F6, 1);
  bgi::SetColor(14);
  bgi::Line(px.H3.x, px.H3.y, px.H3.x, px.H3.y - 110);
  bgi::SetColor(15);
  bgi::Line(px.Column, GroundRow, px.Column, 70);
  bgi::Circle(px.Column, px.H2.y, 2);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

// Entry 4: the true length of a segment by turning it about the vertical
// axis through its end A, animated, until it is frontal: its elevation a'b'
// then has the segment's true length, marked and written beside it. The
// segment on screen is turned, or one of the scene's when there is none.
void TrueLengthRotation() {
  Point3 a{-20, 20, 40}, b{30, 50, 70};
  if (State.HasFigure && !State.IsPoint && !(State.A == State.B)) {
    a = State.A;
    b = State.B;
  }
  ShowSceneBackground();
  const bool labels = State.ShowLabels;
  State.AxisShown = PointlineState::Axis::ThroughA;
  const double trueLength = TrueLength(a, b);
  const double du = b.Abscissa - a.Abscissa, dv = b.Alejamiento - a.Alejamiento;
  const double radius = std::hypot(du, dv);
  // The angle of B's plan about A, counter-clockwise with the alejamiento
  // growing the other way, and the shorter turn to a frontal position
  // (B's plan level with A's: angle 0 or 180).
  const double phi = std::atan2(-dv, du) * 180.0 / std::numbers::pi;
  const double toRight = -phi, toLeft = (phi >= 0 ? 180.0 : -180.0) - phi;
  const double turn = std::abs(toRight) <= std::abs(toLeft) ? toRight : toLeft;
  const bool endsRight = std::abs(toRight) <= std::abs(toLeft);
  const int steps = radius > 0 ? std::max(1, static_cast<int>(std::ceil(std::abs(turn) / 5.0))) : 0;
  Point3 turned = b;
  for (int i = 0; i <= steps; ++i) {
    if (i == steps) {
      turned.Abscissa = a.Abscissa + static_cast<int>(std::lround(endsRight ? radius : -radius));
      turned.Alejamiento = a.Alejamiento;
    } else if (i > 0) {
      const double rad = (phi + turn * i / steps) * std::numbers::pi / 180.0;
      turned.Abscissa = a.Abscissa + static_cast<int>(std::lround(radius * std::cos(rad)));
      turned.Alejamiento = a.Alejamiento - static_cast<int>(std::lround(radius * std::sin(rad)));
    }
    State.A = a;
    State.B = turned;
    uikit::RestoreScreen();
    DrawFrames();
    DrawAxisThrough(a);
    DrawFigure(false, State.A, State.B);
    ShowLineInfo();
    bgi::Delay(100);
    if (bgi::KeyPressed() && uikit::ReadKeyName() == "ESC") break;
  }
  // Frontal now: its elevation in its true length, drawn over in yellow and
  // written beside its middle.
  const PointPixels pa = PlacePoint(State.A, State.ProfileView), pb = PlacePoint(State.B, State.ProfileView);
  if (State.B.Alejamiento == State.A.Alejamiento) {
    bgi::SetColor(14);
    bgi::SetLineStyle(bgi::SolidLn, 0, 3);
    bgi::Line(pa.V2.x, pa.V2.y, pb.V2.x, pb.V2.y);
    bgi::SetLineStyle(bgi::SolidLn, 0, 1);
    char text[32];
    std::snprintf(text, sizeof text, _("V.M.=%.1f"), trueLength);
    const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    const int w = bgi::TextWidth(text);
    const int mx = (pa.V2.x + pb.V2.x) / 2, my = (pa.V2.y + pb.V2.y) / 2;
    // Beside the middle on the side the elevation leaves free: above a
    // level one, right of an upright one, above-right of one falling to the
    // right, below-right of one rising; inside the two-view panel.
    const int dx = pb.V2.x - pa.V2.x, dy = pb.V2.y - pa.V2.y;
    int x = mx + 8, y = my - 4;
    if (dy == 0) {
      x = mx - w / 2;
      y = my - 14;
    } else if (dx != 0) {
      y = (dy > 0) == (dx > 0) ? my - 16 : my + 8;
    }
    x = std::clamp(x, 360, 610 - w);
    y = std::clamp(y, 48, 330);
    bgi::OutTextXY(x, y, text);
    uikit::RestoreTextSettings(saved);
  }
  State.IsPoint = false;
  State.HasFigure = true;
  FigureSetElsewhere = true;
  State.ShowLabels = labels;
  State.AxisShown = PointlineState::Axis::None;
  WaitClickOrKey();
  uikit::MouseHide();
  if (bgi::KeyPressed()) uikit::ReadKeyName();
}

}  // namespace

double TrueLength(const Point3& a, const Point3& b) {
  return std::sqrt(std::pow(b.Abscissa - a.Abscissa, 2.0) + std::pow(b.Alejamiento - a.Alejamiento, 2.0) +
                   std::pow(b.Cota - a.Cota, 2.0));
}

void DrawVerticalAxis(int y) {
  const int saved = bgi::GetColor();
  bgi::SetLineStyle(bgi::UserBitLn, 0xF6F6, 1);
  bgi::Line(478, 192, 478, 70);
  bgi::Circle(478, 192 + y, 2);
  AxisLine(OriginX + y, OriginY, OriginX + y, OriginY - 100, 14);
  AxisLine(OriginX, OriginY, OriginX, OriginY - 100, 1);
  bgi::SetColor(saved);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

void DrawPerpendicularAxis(int z) {
  const int saved = bgi::GetColor();
  bgi::SetLineStyle(bgi::UserBitLn, 0xF6F6, 1);
  bgi::Line(478, 192, 478, 313);
  bgi::Circle(478, 192 - z, 2);
  AxisLine(157, OriginY - z, 268, OriginY - z, 14);
  AxisLine(157, OriginY, 268, OriginY, 1);
  bgi::SetColor(saved);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

void RotationMode() {
  for (;;) {
    const int choice = ChooseFromFrame(
        {_("1. GIRO DE PUNTOS"), _("2. GIRO DE RECTAS"), _("3. GIRO MANUAL   "), _("4. VERDADERA MAGNITUD")},
        4);
    if (choice == 0) return;
    if (choice == 3) {
      ManualRotation();
      return;
    }
    if (choice == 4) {
      TrueLengthRotation();
      continue;
    }
    AnimatedRotation(choice == 2);
  }
}

}  // namespace pointline
