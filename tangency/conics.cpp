// Menu entries 6 to 11: the ellipse, the hyperbola and the parabola, each
// as the envelope of its tangents (perpendicular bisectors of a focus and
// the points of the other focus's director circle, or of the directrix) and
// traced from its definition with the circle of each point flashed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/i18n.h"
#include "tangency/solve.h"
#include "tangency/tangency.h"
#include "uikit/mouse.h"
#include "uikit/polycircle.h"

namespace tangency {

namespace {

constexpr int Axis = 240;

// The pause after each tangent of a fan: one tangent at a time, quicker
// than the few elements of the circle constructions, as there are dozens.
void TangentPause() { bgi::Delay(300); }

void DrawConicAxes() {
  bgi::Line(10, Axis, 650, Axis);
  bgi::Line(320, 20, 320, 460);
  for (int k = 1; k <= 640; ++k) bgi::Line(10 * k, 238, 10 * k, 242);
  for (int k = 1; k <= 460; ++k) bgi::Line(318, 10 * k, 322, 10 * k);
}

// The foci and the end of the major diameter, as both central conics take
// them; returns the picked columns.
struct Picked {
  int f1 = 0, vx = 0;
};
Picked CommonStart(bool ellipse) {
  DrawConicAxes();
  ShowStatus(ellipse ? _("SITÚA UN FOCO DE LA ELIPSE") : _("SITÚA UN FOCO DE LA HIPÉRBOLA"));
  uikit::SetMouseWindow(0, 320, Axis, Axis);
  int fx = 250, fy = Axis;
  PickPoint(fx, fy);
  const int f2 = 640 - fx;
  bgi::Circle(fx, Axis, 2);
  bgi::Circle(f2, Axis, 2);
  bgi::SetColor(4);
  bgi::Line(fx, Axis, f2, Axis);
  ShowStatus(_("SITÚA UN EXTREMO DEL DIÁMETRO MAYOR"));
  int vx = ellipse ? 200 : 100, vy = Axis;
  if (ellipse) uikit::SetMouseWindow(0, fx, Axis, Axis);
  else uikit::SetMouseWindow(fx, 320, Axis, Axis);
  PickPoint(vx, vy);
  return {fx, vx};
}

// A circle of blue dots (pi taken as 3.14, as the fans' circles are taught).
void DottedCircle(int cx, double radius) {
  for (int k = 1; k <= 360; ++k) {
    const double t = k * 3.14 / 180;
    bgi::PutPixel(cx + RoundPx(std::sin(t) * radius), Axis - RoundPx(std::cos(t) * radius), 1);
  }
}

// The fan of tangents from the director circle around `centre`, each point
// joined to `other` and its bisector drawn.
void DrawFan(const std::vector<int>& angles, int centre, double radius, int other) {
  for (int angle : angles) {
    const auto [gx, gy] = FanPoint(centre, radius, angle);
    bgi::Line(RoundPx(gx), RoundPx(gy), other, Axis);
    DrawBisector(gx, gy, other, Axis);
    TangentPause();
  }
}

}  // namespace

void EllipseConstruction(bool byTangents) {
  const Picked p = CommonStart(true);
  const CentralConic k = EllipseParameters(p.f1, p.vx);
  const int b = EllipseMinor(k);
  DottedCircle(k.f1, k.twoAp);
  DottedCircle(k.f2, k.twoAp);
  bgi::Line(k.f1, Axis, k.f2, Axis);
  if (byTangents) {
    ShowOutcome(_("Tangentes a la Elipse: Mediatrices del foco y un punto de la otra focal"));
    DrawFan(EllipseFan(k, 1), k.f1, k.twoAp, k.f2);
    DrawFan(EllipseFan(k, 2), k.f2, k.twoAp, k.f1);
    return;
  }
  ShowStatus(_("Elipse: Centros de circ. que pasan por un foco y tangentes a la otra focal"));
  bgi::SetWriteMode(bgi::XORPut);
  for (int step = 1; step <= 360; ++step) {
    const auto [x, y] = EllipsePoint(k, b, step);
    bgi::SetColor(4);
    bgi::Circle(x, y, 2);
    const int r1 = PixelDistance(x, y, k.f1, Axis);
    bgi::SetColor(11);
    for (int pass = 0; pass < 2; ++pass) {
      uikit::PolyCircle(x, y, r1);
      bgi::Line(x, y, k.f1, Axis);
      bgi::Line(x, y, k.f2, Axis);
      if (pass == 0) bgi::Delay(2);
    }
  }
  bgi::SetWriteMode(bgi::CopyPut);
}

void HyperbolaConstruction(bool byTangents) {
  const Picked p = CommonStart(false);
  const CentralConic k = HyperbolaParameters(p.f1, p.vx);
  if (!k.valid) {
    // The vertex on the centre: the curve degenerates into the centre line.
    ShowOutcome(_("no hay soluciones"));
    return;
  }
  if (byTangents) {
    ShowOutcome(_("Tangentes (Hipérbola): Mediatrices del foco y un punto de la otra focal"));
    DottedCircle(k.f1, k.twoAp);
    bgi::Line(k.f1, Axis, k.f2, Axis);
    DrawFan(HyperbolaFan(k, 1), k.f1, k.twoAp, k.f2);
    DottedCircle(k.f2, k.twoAp);
    bgi::Line(k.f1, Axis, k.f2, Axis);
    DrawFan(HyperbolaFan(k, 2), k.f2, k.twoAp, k.f1);
    return;
  }
  ShowStatus(_("HIPÉRBOLA: Centros de circ. que pasan por un foco y tangentes a la otra focal"));
  bgi::SetWriteMode(bgi::XORPut);
  // The director circle of the traced curve: radius 2a around F1.
  bgi::Circle(k.f1, Axis, k.twoA);
  // One pair of points X from the centre and y from the axis, on both
  // branches; around those of the right branch the circle of radius r
  // through F2 flashes, with its radius towards F1.
  auto trace = [&](int X, int y, int r) {
    bgi::SetFillStyle(bgi::SolidFill, 7);
    bgi::Bar(10, 10, 100, 40);
    bgi::OutTextXY(15, 15, std::to_string(X));
    bgi::Circle(320 - X, Axis - y, 2);
    bgi::Circle(320 - X, Axis + y, 2);
    bgi::SetColor(11);
    const int ys[2] = {Axis - y, Axis + y};
    for (int row : ys) {
      uikit::PolyCircle(320 + X, row, r);
      bgi::Line(320 + X, row, k.f1, Axis);
    }
    bgi::Delay(5);
    for (int i = 1; i >= 0; --i) {
      bgi::Line(320 + X, ys[i], k.f1, Axis);
      uikit::PolyCircle(320 + X, ys[i], r);
    }
    bgi::SetColor(15);
    bgi::Circle(320 + X, Axis - y, 2);
    bgi::Circle(320 + X, Axis + y, 2);
  };
  // From the vertices, where the branches stand steeper than 45 degrees, a
  // point a row (a point a column would leave the vertex bare); beyond, a
  // point a column, to the screen's edge.
  const double a = k.a, c = k.c, b = std::sqrt(std::max(0.0, c * c - a * a));
  int from = k.a;
  for (int y = 0; b > 0 && y <= Axis - 25; ++y) {
    const double X = a * std::sqrt(1 + y * y / (b * b));
    if (X > 320) break;
    if (y > 0 && b * b * X <= a * a * y) {
      from = static_cast<int>(std::ceil(X));
      break;
    }
    trace(RoundPx(X), y, RoundPx(c * X / a - a));
    from = 321;
  }
  for (int X = from; X <= 320; ++X) {
    const HyperbolaPoint hp = HyperbolaPointAt(k, X);
    trace(X, hp.y, RoundPx(hp.r));
  }
  bgi::SetWriteMode(bgi::CopyPut);
}

void ParabolaConstruction(bool byTangents) {
  int dx = 50, top = 10, bottom = 470;
  PlaceLine(dx, top, dx, bottom, false, N_("SITÚA LA DIRECTRIZ CON EL CURSOR"));
  bgi::SetColor(12);
  bgi::Line(dx, 0, dx, 480);
  // The focus on either side of the directrix, on the axis.
  ShowStatus(_("SITÚA EL FOCO"));
  uikit::SetMouseWindow(0, 639, Axis, Axis);
  int fx = dx < 600 ? dx + 20 : dx - 20, fy = Axis;
  PickPoint(fx, fy);
  uikit::SetMouseWindow(1, 640, 1, 480);
  if (fx == dx) {
    ShowOutcome(_("el foco está en la directriz: no hay parábola"));
    return;
  }
  // The side the curve opens to: the focus's.
  const int side = fx > dx ? 1 : -1;
  bgi::SetColor(12);
  bgi::Line(dx, Axis, side > 0 ? 639 : 0, Axis);
  const int vx = ParabolaVertex(dx, fx);
  bgi::Circle(vx, Axis, 2);
  if (byTangents) {
    ShowOutcome(_("TANGENTES: MEDIATRICES DEL FOCO Y SU SIMÉTRICO EN LA DIRECTRIZ"));
    for (int yd : ParabolaTangentRows()) {
      bgi::SetColor(4);
      bgi::Line(dx, yd, fx, Axis);
      DrawBisector(dx, yd, fx, Axis);
      TangentPause();
    }
    return;
  }
  ShowStatus(_("PARÁBOLA: CENTROS DE CIRC. QUE PASAN POR EL FOCO Y TANGENTES A LA DIRECTRIZ"));
  bgi::SetWriteMode(bgi::XORPut);
  // One pair of points, column x and y from the axis: around each the circle
  // through the focus tangent to the directrix flashes, with its distance to
  // the directrix.
  auto trace = [&](int x, int y) {
    bgi::SetColor(11);
    const int ys[2] = {Axis - y, Axis + y};
    const int radius = std::abs(x - dx);
    for (int row : ys) {
      uikit::PolyCircle(x, row, radius);
      bgi::Line(x, row, dx, row);
    }
    bgi::Delay(5);
    for (int i = 1; i >= 0; --i) {
      bgi::Line(x, ys[i], dx, ys[i]);
      uikit::PolyCircle(x, ys[i], radius);
    }
    bgi::SetColor(15);
    bgi::Circle(x, Axis - y, 2);
    bgi::Circle(x, Axis + y, 2);
  };
  // From the vertex towards the focus, to the edge of the screen or 200
  // rows from the axis, the height the board leaves: a point a row while the
  // curve stands steeper than 45 degrees (rows up to p, the distance from
  // the focus to the directrix), so that the vertex is not left bare; then
  // a point a column.
  const double p = std::abs(static_cast<double>(fx) - dx);
  int u = 0, y = 0;
  for (; y < p && y < 200; ++y) {
    u = RoundPx(y * y / (2 * p));
    const int x = vx + side * u;
    if (x < 0 || x > bgi::GetMaxX()) break;
    trace(x, y);
  }
  while (y < 200) {
    ++u;
    const int x = vx + side * u;
    if (x < 0 || x > bgi::GetMaxX()) break;
    y = ParabolaHalfHeight(dx, fx, u);
    trace(x, y);
  }
  bgi::SetWriteMode(bgi::CopyPut);
}

}  // namespace tangency
