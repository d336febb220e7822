#include "inversion/figures.h"

#include <cmath>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/polycircle.h"

namespace inversion {

namespace {

using uikit::RoundHalfAway;

int Round(double v) { return static_cast<int>(RoundHalfAway(v)); }

// A straight line through (px, py) along the unit vector (ux, uy), long
// enough to cross the whole screen from any point within reach of it; the
// drawing clips it to the viewport.
void LongLine(double px, double py, double ux, double uy) {
  constexpr double kReach = 4000;
  bgi::Line(Round(px - ux * kReach), Round(py - uy * kReach), Round(px + ux * kReach),
              Round(py + uy * kReach));
}

// Draws `shape` in `color` and puts the colour back.
void DrawShapeIn(const InverseShape& shape, int color, int minSides) {
  const int saved = bgi::GetColor();
  bgi::SetColor(color);
  DrawShape(shape, minSides);
  bgi::SetColor(saved);
}

// The primed label of an inverse marker, 10 pixels right of and below it.
void PrimedLabel(const uikit::Figure& marker, char letter) {
  bgi::OutTextXY(marker.X + 10, marker.Y + 10, std::string{letter, '\''});
}

// Waits (polling the driver) until the left button is up.
void WaitLeftRelease() {
  int x = 0, y = 0;
  bool left = true, right = false, middle = false;
  while (left) uikit::GetMouseState(x, y, left, right, middle);
}

}  // namespace

void DrawShape(const InverseShape& shape, int minSides) {
  switch (shape.kind) {
    case InverseShape::Nothing:
      return;
    case InverseShape::Line:
      LongLine(shape.px, shape.py, shape.ux, shape.uy);
      return;
    case InverseShape::Circle:
      break;
  }
  if (shape.r > StraightRadius) {
    // Its tangent at the point nearest O stands for it.
    const double vx = CentreX - shape.cx, vy = CentreY - shape.cy;
    const double v = std::hypot(vx, vy);
    if (v == 0) return;
    const double nx = vx / v, ny = vy / v;
    LongLine(shape.cx + nx * shape.r, shape.cy + ny * shape.r, -ny, nx);
    return;
  }
  uikit::PolyCircle(Round(shape.cx), Round(shape.cy), Round(shape.r),
                    uikit::SidesForRadius(shape.r, minSides));
}

void DrawInversionCircle() {
  const int saved = bgi::GetColor();
  bgi::SetColor(3);
  bgi::Circle(CentreX, CentreY, static_cast<int>(std::trunc(std::sqrt(double{InversionPower}))));
  bgi::SetColor(15);
  bgi::Circle(CentreX, CentreY, 3);
  bgi::SetColor(saved);
}

// ---- points ----------------------------------------------------------------------

void PointFigure::Init(int x, int y, char letter) {
  Figure::Init(x, y, 15);
  Marker.Init(x, y, 11);
  Letter = letter;
  InversionPower = inversion::InversionPower;
  Erased = false;
  LabelImage.assign(bgi::ImageSize(x + 10, y + 10, x + 20, y + 20), 0);
  bgi::GetImage(x + 10, y + 10, x + 20, y + 20, LabelImage);
  ComputeInverse();
  bgi::OutTextXY(X + 10, Y + 10, std::string(1, Letter));
  LetterShown = true;
  DrawInversionCircle();
}

void PointFigure::Done() {
  Figure::Done();
  Marker.Done();
  LabelImage.clear();
  LabelImage.shrink_to_fit();
}

void PointFigure::Show() {
  // A letter already shown (by Init) covers what its block must keep.
  if (!LetterShown) bgi::GetImage(X + 10, Y + 10, X + 20, Y + 20, LabelImage);
  LetterShown = true;
  Figure::Show();
  Marker.Show();
  bgi::OutTextXY(X + 10, Y + 10, std::string(1, Letter));
}

void PointFigure::Hide() {
  bgi::PutImage(X + 10, Y + 10, LabelImage, bgi::CopyPut);
  LetterShown = false;
  Figure::Hide();
  Marker.Hide();
}

bool PointFigure::Contains(int px, int py) { return !Erased && Figure::Contains(px, py); }

void PointFigure::ComputeInverse() {
  if (Erased) return;
  Inverse = InvertPoint(X, Y);
  Marker.MoveFigure(Inverse.x, Inverse.y);
}

void PointFigure::Drag(int step) {
  MoveFigure(X, Y);
  bgi::Delay(500);
  bgi::SetWriteMode(bgi::XORPut);
  // The guide lines P-P' and O-P', in the colour in force.
  auto guides = [this] {
    bgi::Line(X, Y, Marker.X, Marker.Y);
    bgi::Line(CentreX, CentreY, Marker.X, Marker.Y);
  };
  guides();
  bool left = false;
  do {
    int px = 0, py = 0;
    bool right = false, middle = false;
    do {
      uikit::GetMouseState(px, py, left, right, middle);
    } while (px <= 0);
    // Only a move redraws: a pointer at rest leaves the picture as it is.
    if (px != X || py != Y) {
      guides();
      MoveFigure(px, py);
      Inverse = InvertPoint(px, py);
      Marker.MoveFigure(Inverse.x, Inverse.y);
      guides();
    }
  } while (!left && step != 0);
  WaitLeftRelease();
  guides();
}

void PointFigure::DrawInverseLabel() { PrimedLabel(Marker, Letter); }

void PointFigure::DrawWithInverse() {
  if (Erased) return;
  Show();
  DrawInverseLabel();
  DrawInversionCircle();
}

// ---- circles ---------------------------------------------------------------------

void CircleFigure::Init(int x, int y, int r) {
  Figure::Init(x, y, 14);
  InversionPower = inversion::InversionPower;
  Erased = false;
  M.Init(x + r, y, 'M');
  N.Init(x - r, y, 'N');
  T.Init(x, y + r, 'T');
  R = r;
  Show();
  InverseShape own;
  own.kind = InverseShape::Circle;
  own.cx = x;
  own.cy = y;
  own.r = r;
  DrawShapeIn(own, 14, 64);
}

void CircleFigure::Done() {
  Figure::Done();
  T.Done();
  M.Done();
  N.Done();
}

void CircleFigure::Show() {
  Figure::Show();
  M.Show();
  N.Show();
  T.Show();
}

void CircleFigure::Hide() {
  Figure::Hide();
  N.Hide();
  M.Hide();
  T.Hide();
}

bool CircleFigure::Contains(int px, int py) { return !Erased && Figure::Contains(px, py); }

void CircleFigure::ComputeInverseCircle() { InverseCircle = InverseOfCircle(X, Y, R); }

void CircleFigure::DrawCircles(bool erase) {
  InverseShape own;
  own.kind = InverseShape::Circle;
  own.cx = X;
  own.cy = Y;
  own.r = R;
  DrawShapeIn(own, erase ? 0 : 14, 64);
  DrawShapeIn(InverseCircle, erase ? 0 : 5, 64);
}

namespace {

// Draws over what the board drew in copy mode, in the background colour:
// an XOR drawing would leave the pixels its polygon sets twice (its
// corners).
template <class Draw>
void EraseCopyDrawn(Draw&& draw) {
  bgi::SetWriteMode(bgi::CopyPut);
  draw();
  bgi::SetWriteMode(bgi::XORPut);
}

}  // namespace

void CircleFigure::Drag(int /*step*/) {
  MoveFigure(X, Y);
  bgi::Delay(500);
  bgi::Delay(500);
  ComputeInverseCircle();
  EraseCopyDrawn([&] { DrawCircles(true); });
  bool left = false;
  do {
    int px = 0, py = 0;
    bool right = false, middle = false;
    uikit::GetMouseState(px, py, left, right, middle);
    // The circle keeps clear of the left and top edges.
    px = std::max(px, R);
    py = std::max(py, R);
    MoveFigure(px, py);
    N.MoveFigure(px - R, py);
    M.MoveFigure(px + R, py);
    T.MoveFigure(px, py + R);
    N.ComputeInverse();
    M.ComputeInverse();
    T.ComputeInverse();
    ComputeInverseCircle();
    DrawCircles();
    while (!uikit::MouseMoved() && !left) left = uikit::MouseLeft();
    bgi::Delay(100);
    DrawCircles();
    if (right || uikit::MouseRight()) {
      // The radius follows the pointer while the right button is held.
      const int saved = bgi::GetColor();
      bgi::SetColor(4);
      bool held = true;
      do {
        int qx = 0, qy = 0;
        bool l = false, m = false;
        uikit::GetMouseState(qx, qy, l, held, m);
        R = static_cast<int>(std::trunc(uikit::Hypot(qx - X, qy - Y)));
        uikit::PolyCircle(X, Y, R, uikit::SidesForRadius(R, 64));
        bgi::Delay(200);
        uikit::PolyCircle(X, Y, R, uikit::SidesForRadius(R, 64));
      } while (held);
      bgi::SetColor(saved);
      uikit::SetMousePos(X, Y);
    }
  } while (!left);
  DrawCircles();
}

void CircleFigure::DrawWithInverse() {
  if (Erased) return;
  Show();
  ComputeInverseCircle();
  DrawCircles();
  PrimedLabel(N.Marker, 'N');
  PrimedLabel(M.Marker, 'M');
  PrimedLabel(T.Marker, 'T');
}

// ---- lines -----------------------------------------------------------------------

void LineFigure::Init(int x1, int y1, int x2, int y2) {
  InversionPower = inversion::InversionPower;
  Erased = false;
  SegmentFigure::Init(x1, y1, x2, y2, 15);
  A.Init(x2, y2, 'A');
  B.Init(x1, y1, 'B');
  Show();
}

void LineFigure::Done() {
  A.Done();
  B.Done();
  Figure::Done();
}

void LineFigure::Show() {
  SegmentFigure::Show();
  A.Show();
  B.Show();
}

void LineFigure::Hide() {
  SegmentFigure::Hide();
  B.Hide();
  A.Hide();
}

bool LineFigure::Contains(int px, int py) { return !Erased && Figure::Contains(px, py); }

void LineFigure::ComputeInverseCircle() { InverseCircle = InverseOfLine(B.X, B.Y, A.X, A.Y); }

void LineFigure::DrawInverse(int color) { DrawShapeIn(InverseCircle, color, 32); }

void LineFigure::Drag(int /*step*/) {
  bgi::SetWriteMode(bgi::XORPut);
  int ox = X, oy = Y;            // the origin, carrying B
  int ex = X + DX, ey = Y + DY;  // the end, carrying A
  uikit::SetMousePos(ex, ey);
  auto preview = [&] { bgi::Line(ex, ey, ox, oy); };
  // The segment shows at its place while it waits for the first move.
  preview();
  // The inverse the board drew goes; drawn again in XOR, it can be erased
  // and moved like the segment.
  ComputeInverseCircle();
  EraseCopyDrawn([&] { DrawInverse(0); });
  DrawInverse();
  bool left = false, right = false, middle = false;
  do {
    const int vx = ox - ex, vy = oy - ey;
    uikit::MouseHide();
    bgi::Delay(500);
    do {
      const bool leftShift = uikit::ShiftState(6);
      const bool rightShift = uikit::ShiftState(7);
      while (!uikit::MouseMoved() && !uikit::MouseLeft() && !uikit::MouseRight() &&
             !uikit::MouseMiddle()) {
      }
      int px = 0, py = 0;
      uikit::GetMouseState(px, py, left, right, middle);
      px = std::max(px, 1);
      preview();
      ex = px;
      ey = py;
      ox = std::max(px + vx, 1);
      oy = std::max(py + vy, 1);
      if (leftShift) uikit::LockMouseAxis(1, px);
      if (rightShift) uikit::LockMouseAxis(0, py);
      if (!leftShift && !rightShift) uikit::SetMouseWindow(0, 639, 0, 479);
      DrawInverse();
      B.MoveFigure(ox, oy);
      A.MoveFigure(ex, ey);
      B.ComputeInverse();
      A.ComputeInverse();
      ComputeInverseCircle();
      DrawInverse();
      preview();
    } while (!left && !right && !middle);
    uikit::MouseShow();
    if (right) {
      // The end A follows the pointer while B stays: the segment changes
      // length and direction.
      preview();
      DrawInverse();
      bgi::Delay(100);
      bool held = true;
      do {
        bool l = false, m = false;
        uikit::GetMouseState(ex, ey, l, held, m);
        uikit::MouseHide();
        preview();
        preview();
        uikit::MouseShow();
      } while (held);
      A.MoveFigure(ex, ey);
      A.ComputeInverse();
      ComputeInverseCircle();
      DrawInverse();
      preview();
      bgi::Delay(100);
    }
  } while (!left && !middle);
  uikit::MouseHide();
  SegmentFigure::MoveFigure(ox, oy);
  SetEnd(ex, ey);
  uikit::MouseShow();
}

void LineFigure::DrawWithInverse() {
  if (Erased) return;
  Show();
  ComputeInverseCircle();
  DrawInverse();
  PrimedLabel(B.Marker, 'B');
  PrimedLabel(A.Marker, 'A');
}

}  // namespace inversion
