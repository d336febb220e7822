// Menu entries 1 to 5: circles tangent to lines and circles, the tangents
// from a point and the involute of a circle, drawn one element at a time.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "tangency/solve.h"
#include "tangency/tangency.h"
#include "uikit/mouse.h"
#include "uikit/widgets.h"

namespace tangency {

namespace {

ConstructionStateType& S() { return ConstructionState; }

void Pause() { bgi::Delay(500); }

// Entries 1 and 3 after the centres are known: the locus circle of radius
// `locus` around (ox, oy), the parallel in `parallelColor`, the centres, the
// points of tangency, the radii, the solutions and the joins to (ox, oy).
void DrawParallelSolutions(const ParallelCentres& c, int ox, int oy, int locus, int parallelColor) {
  const int rs = S().SolutionRadius, ly = S().LineY;
  ColorCircle(ox, oy, 3, 4);
  ColorCircle(ox, oy, locus, 4);
  Pause();
  ColorLine(S().LineX1, c.ys, S().LineX2, c.ys, parallelColor);
  Pause();
  for (const auto& [x, y] : {std::pair{c.x1, c.ys}, {c.x2, c.ys}, {c.x1, ly}, {c.x2, ly}}) {
    DrawCross(x, y, 3);
    Pause();
  }
  ColorLine(c.x1, c.ys, c.x1, ly, 2);
  Pause();
  ColorLine(c.x2, c.ys, c.x2, ly, 2);
  Pause();
  ColorCircle(c.x1, c.ys, rs, 14);
  Pause();
  ColorCircle(c.x2, c.ys, rs, 14);
  Pause();
  ColorLine(c.x1, c.ys, ox, oy, 2);
  ColorLine(c.x2, c.ys, ox, oy, 2);
}

void DrawTangentSolution(const TangentCircle& t, int cx, int cy, int tx, int ly) {
  const int x = RoundPx(t.cx), y = RoundPx(t.cy), rho = RoundPx(t.rho);
  const int qx = RoundPx(t.qx), qy = RoundPx(t.qy);
  const int px = RoundPx(t.px), py = RoundPx(t.py);
  ColorCircle(x, y, rho, S().DrawColor);
  ColorLine(x, y, tx, ly, 4);    // the radius to the point of tangency on the line
  ColorLine(px, py, tx, ly, 4);  // the pole to T: it passes through Q
  ColorLine(cx, py, cx, ly, 4);  // the vertical diameter through the pole, to the line
  ColorLine(cx, cy, x, y, 4);    // the line of centres, through Q
  ColorLine(x, y, qx, qy, 4);
  ColorLine(tx, ly, qx, qy, 4);
  bgi::Delay(800);
}

// The name of the point (x, y) of entry 4, upright, just below the axis
// on the side away from the column `other` (to the left when they share it).
void LabelAwayFrom(int x, int y, int other, const char* name) {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  const int previous = bgi::GetColor();
  bgi::SetColor(15);
  bgi::SetTextJustify(other >= x ? bgi::RightText : bgi::LeftText, bgi::TopText);
  bgi::OutTextXY(other >= x ? x - 8 : x + 8, y + 6, name);
  uikit::RestoreTextSettings(saved);
  bgi::SetColor(previous);
}

}  // namespace

void CircleThroughPoint() {
  ShowStatus(_("SITÚA EL PUNTO"));
  S().PickX = 160;
  S().PickY = 100;
  bgi::Delay(200);
  PickPoint(S().PickX, S().PickY);
  S().CircleX = S().PickX;
  S().CircleY = S().PickY;
  uikit::MouseHide();
  PlaceLine(S().LineX1, S().LineY, S().LineX2, S().LineY, true);
  Pause();
  PickRadius(S().SolutionRadius);
  Pause();
  const ParallelCentres c = FindCentresOnParallel(S().LineY, S().CircleX, S().CircleY, S().SolutionRadius, 0);
  if (c.n == 0) {
    ShowOutcome(_("no hay soluciones"));
    return;
  }
  ShowStatus(_("DIBUJANDO: CENTROS A UN RADIO DEL PUNTO Y DE LA RECTA"));
  DrawParallelSolutions(c, S().CircleX, S().CircleY, S().SolutionRadius, 4);
}

void CircleTangentToCircleAndLine() {
  S().PickX = 160;
  S().PickY = 100;
  PickCircle(S().PickX, S().PickY, S().GivenRadius);
  ColorCircle(S().PickX, S().PickY, S().GivenRadius, 1);
  S().CircleX = S().PickX;
  S().CircleY = S().PickY;
  PlaceLine(S().LineX1, S().LineY, S().LineX2, S().LineY, true);
  PickRadius(S().SolutionRadius);
  const ParallelCentres c =
      FindCentresOnParallel(S().LineY, S().CircleX, S().CircleY, S().SolutionRadius, S().GivenRadius);
  if (c.n == 0) {
    ShowOutcome(_("no hay soluciones"));
    return;
  }
  ShowStatus(_("DIBUJANDO: CENTROS A UN RADIO DE LA RECTA Y DE LA CIRCUNFERENCIA"));
  DrawParallelSolutions(c, S().CircleX, S().CircleY, S().SolutionRadius + S().GivenRadius, 2);
}

void CircleTangentAtPoint() {
  S().PickX = 160;
  S().LineY = 100;
  PickCircle(S().PickX, S().LineY, S().GivenRadius);
  ColorCircle(S().PickX, S().LineY, S().GivenRadius, 3);
  S().CircleX = S().PickX;
  S().CircleY = S().LineY;
  const int cx = S().CircleX, cy = S().CircleY;
  PlaceLine(S().LineX1, S().LineY, S().LineX2, S().LineY, true);
  PickOnLine(S().PickX, S().LineY);
  const int tx = S().PickX, ly = S().LineY;

  const TangentAtPoint result = CirclesTangentAtPoint(cx, cy, S().GivenRadius, tx, ly);
  if (result.infinite) {
    ShowOutcome(_("infinitas soluciones: T es el punto de contacto"));
    return;
  }
  if (result.solutions.empty()) {
    ShowOutcome(_("no hay soluciones"));
    return;
  }
  if (result.lineCase == 3 && tx != cx) bgi::WriteChar(7);
  ShowStatus(_("DIBUJANDO: CIRCUNFERENCIAS TANGENTES A LA RECTA EN T Y A LA DADA"));
  for (const TangentCircle& t : result.solutions) {
    if (t.markColor != 0) ColorCircle(RoundPx(t.qx), RoundPx(t.qy), 3, t.markColor);
    DrawTangentSolution(t, cx, cy, tx, ly);
  }
}

void TangentsFromPoint() {
  bgi::SetBkColor(7);
  bgi::ClearDevice();
  uikit::SetMouseWindow(1, 640, 240, 240);
  int ox = uikit::MouseX(), oy = uikit::MouseY(), r = 0;
  PickCircle(ox, oy, r);
  for (int a = 1; a <= 360; ++a) {
    const double t = a * std::numbers::pi / 180;
    bgi::PutPixel(ox + RoundPx(std::sin(t) * r), oy + RoundPx(std::cos(t) * r), 1);
  }
  ShowStatus(_("SITÚA EL PUNTO"));
  int px = uikit::MouseX(), py = uikit::MouseY();
  PickPoint(px, py);
  uikit::SetMouseWindow(1, 640, 1, 480);
  // O and P are named on the sides facing away from each other: every line
  // of the construction (OP, the radii, the tangents, the circle on OP) lies
  // between them, so no name sits on a stroke.
  LabelAwayFrom(ox, oy, px, "O");

  if (r == 0) {
    // A point, not a circle: no line touches it.
    ShowOutcome(_("circunferencia de radio 0: no hay tangentes"));
    return;
  }
  const int d = std::abs(ox - px);
  auto markP = [&] {
    ColorCircle(px, py, 3, 15);
    LabelAwayFrom(px, py, ox, "P");
  };
  if (d == r) {
    // P on the circle: the one tangent is the perpendicular to the radius
    // OP at P.
    ShowStatus(_("DIBUJANDO: EL RADIO OP Y LA TANGENTE EN P, PERPENDICULAR A OP"));
    markP();
    Pause();
    ColorLine(ox, oy, px, py, 5);
    Pause();
    const double ux = (px - ox) / static_cast<double>(d), uy = (py - oy) / static_cast<double>(d);
    constexpr double kReach = 1000;
    ColorLine(RoundPx(px - uy * kReach), RoundPx(py + ux * kReach), RoundPx(px + uy * kReach),
              RoundPx(py - ux * kReach), 15);
    ShowOutcome(_("P está en la circunferencia: una tangente, perpendicular a OP"));
    bgi::Delay(800);
    return;
  }
  const TangentLengths len = TangentsFromPointLengths(r, d);
  if (!len.ok) {
    ShowOutcome(_("no hay soluciones"));
    return;
  }
  ShowStatus(_("DIBUJANDO: CIRCUNFERENCIA DE DIÁMETRO OP Y LAS TANGENTES DESDE P"));
  markP();
  Pause();
  bgi::SetColor(15);
  bgi::Line(ox, oy, px, py);
  Pause();
  ColorCircle(RoundPx(d / 2.0 + std::min(ox, px)), py, RoundPx(d / 2.0), 4);
  Pause();
  const int sgn = px > ox ? 1 : -1;
  for (const int ty : {oy - len.h, oy + len.h}) {
    const int tx = ox + sgn * len.a;
    bgi::SetColor(5);
    bgi::Line(ox, oy, tx, ty);
    bgi::SetColor(15);
    bgi::Line(tx, ty, px, py);
    DrawBisector(px, py, tx, ty);
    Pause();
  }
  bgi::Delay(800);
}

void CircleInvolute() {
  int ox = 320, oy = 200;
  PickCircle(ox, oy, S().GivenRadius,
             N_("RADIO DEL CÍRCULO: BOTÓN DERECHO PULSADO; SITÚA EL CENTRO Y HAZ CLIC"));
  const double r = S().GivenRadius;
  // pi to two decimals, as the unwinding is taught.
  const double ds = 2 * 3.14 * r / 16;
  const double dphi = 2 * 3.14 / 16;
  ShowOutcome(_("Envolvente: cada tangente, tan larga como el arco desenrollado"));
  ColorCircle(ox, oy, S().GivenRadius, 2);
  std::vector<std::pair<int, int>> ends;
  double phi = 0, s = 0;
  for (int k = 0; k <= 16; ++k) {
    const double dist = std::sqrt(r * r + s * s);
    const double alpha = s == 0 ? 0 : std::atan(s / r);
    const double psi = phi - alpha;
    const int ex = ox + RoundPx(dist * std::cos(psi)), ey = oy - RoundPx(dist * std::sin(psi));
    bgi::SetColor(15);
    bgi::Line(ox + RoundPx(r * std::cos(phi)), oy - RoundPx(r * std::sin(phi)), ex, ey);
    ends.emplace_back(ex, ey);
    phi += dphi;
    s += ds;
    Pause();  // one spoke at a time
  }
  bgi::SetColor(4);
  bgi::MoveTo(ends[0].first, ends[0].second);
  for (const auto& [x, y] : ends) bgi::LineTo(x, y);
  ColorCircle(ox, oy, S().GivenRadius, 15);
}

}  // namespace tangency
