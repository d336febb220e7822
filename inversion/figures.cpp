#include "inversion/figures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A cross of arms 5 pixels long at (x, y), in `color`.
void Cross(int x, int y, int color) {
  bgi::SetColor(color);
  bgi::Line(x - 5, y, x + 5, y);
  bgi::Line(x, y - 5, x, y + 5);
}

// The names' colour: light cyan, as the markers.
constexpr int kNameColor = 11;

// Where a name of width w begins beside a cross at (x, y).
int LabelX(LabelSide side, int x, int w) {
  switch (side) {
    case LabelSide::Left: return x - 10 - w;
    case LabelSide::Below:
    case LabelSide::Above: return x - w / 2;
    case LabelSide::Right: break;
  }
  return x + 10;
}

int LabelY(LabelSide side, int y) { return side == LabelSide::Above ? y - 18 : y + 10; }

// A name's rectangle, inclusive.
struct Box {
  int x1, y1, x2, y2;
  bool Meets(const Box& o) const { return !(x2 < o.x1 || o.x2 < x1 || y2 < o.y1 || o.y2 < y1); }
  // Closer than a letter's spacing: two names this near read as one word.
  bool Crowds(const Box& o) const { return Box{x1 - 4, y1 - 2, x2 + 4, y2 + 2}.Meets(o); }
};

Box LabelBox(LabelSide side, int x, int y, const std::string& text) {
  const int lx = LabelX(side, x, bgi::TextWidth(text)), ly = LabelY(side, y);
  return {lx, ly, lx + bgi::TextWidth(text) - 1, ly + bgi::TextHeight(text) - 1};
}

// Whether the stroke of `shape` passes through the box (with a pixel to
// spare): a circle when the box holds points both nearer to its centre and
// farther than its radius, a line when the box's corners lie on both sides
// of it or next to it.
bool StrokeMeets(const InverseShape& shape, const Box& b) {
  constexpr double kSpare = 1.5;
  const double x1 = b.x1, x2 = b.x2, y1 = b.y1, y2 = b.y2;
  if (shape.kind == InverseShape::Circle) {
    const double nx = std::clamp(shape.cx, x1, x2);
    const double ny = std::clamp(shape.cy, y1, y2);
    const double nearest = std::hypot(nx - shape.cx, ny - shape.cy);
    const double fx = std::max(std::abs(x1 - shape.cx), std::abs(x2 - shape.cx));
    const double fy = std::max(std::abs(y1 - shape.cy), std::abs(y2 - shape.cy));
    const double farthest = std::hypot(fx, fy);
    return nearest <= shape.r + kSpare && farthest >= shape.r - kSpare;
  }
  if (shape.kind == InverseShape::Line) {
    double lo = 1e300, hi = -1e300;
    for (const double x : {x1, x2})
      for (const double y : {y1, y2}) {
        const double d = (x - shape.px) * shape.uy - (y - shape.py) * shape.ux;
        lo = std::min(lo, d), hi = std::max(hi, d);
      }
    return lo <= kSpare && hi >= -kSpare;
  }
  return false;
}

// The circle of inversion as it is drawn.
InverseShape InversionCircleShape() {
  InverseShape circle;
  circle.kind = InverseShape::Circle;
  circle.cx = CentreX, circle.cy = CentreY;
  circle.r = std::trunc(std::sqrt(double{InversionPower}));
  return circle;
}

// Waits (polling the driver) until the left button is up.
void WaitLeftRelease() {
  int x = 0, y = 0;
  bool left = true, right = false, middle = false;
  while (left) uikit::GetMouseState(x, y, left, right, middle);
}

// The pointer keeps to where a handle may lie.
void KeepPointerWithinReach() { uikit::SetMouseWindow(ReachLeft, ReachRight, ReachTop, ReachBottom); }

// Waits (polling the driver) until no button is down: a button held when a
// carry is cancelled is not the board's next click.
void WaitButtonsUp() {
  int x = 0, y = 0;
  bool left = true, right = true, middle = true;
  while (left || right || middle) uikit::GetMouseState(x, y, left, right, middle);
}

// Reads the keys struck while a figure is carried: true when one of them is
// Esc, which cancels the carry. Any other key does nothing.
bool EscapeStruck() {
  bool escape = false;
  while (bgi::KeyPressed())
    if (uikit::ReadKeyName() == "ESC") escape = true;
  return escape;
}

// The sides a name may take, in the order they are tried.
constexpr LabelSide kLabelSides[] = {LabelSide::Right, LabelSide::Left, LabelSide::Below, LabelSide::Above};

// The primed names of a figure's points: each, in turn, on the first side
// (its own first) that stands apart from the points' names and the primed
// names placed before it and meets none of `strokes`; failing that the first
// apart from them; failing that the first over none of them; failing all,
// `atWorst` (the point's own side when none is given).
void PlacePrimedNames(std::initializer_list<PointFigure*> points, std::initializer_list<InverseShape> strokes,
                      std::optional<LabelSide> atWorst) {
  std::vector<Box> taken;
  for (PointFigure* p : points) taken.push_back(LabelBox(p->Side, p->X, p->Y, p->Name));
  for (PointFigure* p : points) {
    const std::string primed = p->Name + "'";
    // Level 0: apart from the names and off the strokes; 1: apart from the
    // names; 2: not over a name.
    auto free = [&](LabelSide side, int level) {
      const Box box = LabelBox(side, p->Marker.X, p->Marker.Y, primed);
      if (std::any_of(taken.begin(), taken.end(),
                      [&](const Box& t) { return level < 2 ? t.Crowds(box) : t.Meets(box); }))
        return false;
      return level > 0 || std::none_of(strokes.begin(), strokes.end(),
                                       [&](const InverseShape& s) { return StrokeMeets(s, box); });
    };
    bool placed = false;
    for (int level = 0; level <= 2 && !placed; ++level) {
      if (free(p->Side, level)) p->PrimedSide = p->Side, placed = true;
      for (LabelSide side : kLabelSides)
        if (!placed && free(side, level)) p->PrimedSide = side, placed = true;
    }
    if (!placed) p->PrimedSide = atWorst.value_or(p->Side);
    taken.push_back(LabelBox(p->PrimedSide, p->Marker.X, p->Marker.Y, primed));
  }
}

}  // namespace

void ClearBoard() {
  bgi::SetWriteMode(bgi::CopyPut);
  uikit::ClearArea(0, 0, 639, BoardBottom);
  DrawInversionCircle();
}

void DrawShape(const InverseShape& shape, int minSides) {
  switch (shape.kind) {
    case InverseShape::Nothing: return;
    case InverseShape::Line: LongLine(shape.px, shape.py, shape.ux, shape.uy); return;
    case InverseShape::Circle: break;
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

void PointFigure::Init(int x, int y, std::string name, LabelSide side) {
  Figure::Init(x, y, 15);
  Marker.Init(x, y, 11);
  Name = std::move(name);
  Side = side;
  PrimedSide = side;
  Erased = false;
  ComputeInverse();
}

bool PointFigure::Contains(int px, int py) { return !Erased && Figure::Contains(px, py); }

void PointFigure::Place(int x, int y) {
  X = x;
  Y = y;
  ComputeInverse();
  if (SetsItsSides) ChooseSides();
}

void PointFigure::ChooseSides() {
  const InverseShape circle = InversionCircleShape();
  const Box crosses[] = {{X - 5, Y - 5, X + 5, Y + 5},
                         {Marker.X - 5, Marker.Y - 5, Marker.X + 5, Marker.Y + 5}};
  auto clear = [&](const Box& box) {
    return !StrokeMeets(circle, box) &&
           std::none_of(std::begin(crosses), std::end(crosses), [&](const Box& c) { return c.Meets(box); });
  };
  Side = LabelSide::Right;
  for (LabelSide side : kLabelSides)
    if (clear(LabelBox(side, X, Y, Name))) {
      Side = side;
      break;
    }
  const Box name = LabelBox(Side, X, Y, Name);
  const std::string primed = Name + "'";
  PrimedSide = LabelSide::Right;
  // Level 0: apart from the name and clear; 1: apart from the name; 2: not
  // over it.
  bool found = false;
  for (int level = 0; level <= 2 && !found; ++level)
    for (LabelSide side : kLabelSides) {
      const Box box = LabelBox(side, Marker.X, Marker.Y, primed);
      if ((level < 2 ? !box.Crowds(name) : !box.Meets(name)) && (level > 0 || clear(box))) {
        PrimedSide = side;
        found = true;
        break;
      }
    }
}

void PointFigure::ComputeInverse() {
  Inverse = InvertPoint(X, Y);
  Marker.X = Inverse.x;
  Marker.Y = Inverse.y;
}

int PointFigure::NameX() const { return LabelX(Side, X, bgi::TextWidth(Name)); }

int PointFigure::PrimedX() const { return LabelX(PrimedSide, Marker.X, bgi::TextWidth(Name + "'")); }

int PointFigure::NameY() const { return LabelY(Side, Y); }

int PointFigure::PrimedY() const { return LabelY(PrimedSide, Marker.Y); }

void PointFigure::DrawWithInverse() {
  if (Erased) return;
  const int saved = bgi::GetColor();
  Cross(X, Y, Color);
  Cross(Marker.X, Marker.Y, Marker.Color);
  bgi::SetColor(kNameColor);
  bgi::OutTextXY(NameX(), NameY(), Name);
  bgi::OutTextXY(PrimedX(), PrimedY(), Name + "'");
  bgi::SetColor(saved);
}

bool PointFigure::Carry(const BoardPainter& paint) {
  const int fromX = X, fromY = Y;
  KeepPointerWithinReach();
  const int saved = bgi::GetColor();
  // The board with the point where it is, and over it the guide lines P-P'
  // and O-P' in the marker's colour: together the ray from O through P and
  // P' (drawn whole, not in XOR, where their pixels overlap).
  auto frame = [&] {
    paint();
    bgi::SetWriteMode(bgi::CopyPut);
    bgi::SetColor(Marker.Color);
    bgi::Line(X, Y, Marker.X, Marker.Y);
    bgi::Line(CentreX, CentreY, Marker.X, Marker.Y);
  };
  frame();
  bgi::Delay(500);
  bool left = false;
  do {
    if (EscapeStruck()) {
      Place(fromX, fromY);
      bgi::SetColor(saved);
      WaitButtonsUp();
      return false;
    }
    int px = 0, py = 0;
    bool right = false, middle = false;
    uikit::GetMouseState(px, py, left, right, middle);
    px = std::clamp(px, ReachLeft, ReachRight);
    py = std::clamp(py, ReachTop, ReachBottom);
    // Only a move redraws: a pointer at rest leaves the picture as it is.
    if (px != X || py != Y) {
      Place(px, py);
      frame();
    }
  } while (!left);
  WaitLeftRelease();
  bgi::SetColor(saved);
  return true;
}

void PointFigure::Drag(int /*step*/) {
  Carry([this] {
    ClearBoard();
    DrawWithInverse();
  });
}

// ---- circles ---------------------------------------------------------------------

void CircleFigure::Init(int x, int y, int r) {
  Figure::Init(x, y, 14);
  Erased = false;
  N.Init(x, y, "N", LabelSide::Left);
  M.Init(x, y, "M", LabelSide::Right);
  T.Init(x, y, "T", LabelSide::Below);
  R = std::clamp(r, 0, MaxRadius);
  Place(x, y);
}

bool CircleFigure::Contains(int px, int py) { return !Erased && Figure::Contains(px, py); }

void CircleFigure::Place(int x, int y) {
  X = x;
  Y = y;
  N.Place(x - R, y);
  M.Place(x + R, y);
  T.Place(x, y + R);
  ComputeInverseCircle();
  // N, M and T keep their names' sides (left, right, below: apart whatever
  // the radius). The inverses of a small circle crowd together, and the
  // inversion mirrors their order: each primed name takes the first side,
  // its own first, that covers no name placed before it and no stroke of
  // the circle, of its inverse or of the circle of inversion, and stands
  // apart from the names; failing that the first apart from the names, and
  // failing that the first over none.
  InverseShape own;
  own.kind = InverseShape::Circle;
  own.cx = X, own.cy = Y, own.r = R;
  PlacePrimedNames({&N, &M, &T}, {own, InverseCircle, InversionCircleShape()}, LabelSide::Above);
}

void CircleFigure::SetRadius(int r) {
  R = std::clamp(r, 0, MaxRadius);
  Place(X, Y);
}

void CircleFigure::ComputeInverseCircle() { InverseCircle = InverseOfCircle(X, Y, R); }

void CircleFigure::DrawCircles() {
  InverseShape own;
  own.kind = InverseShape::Circle;
  own.cx = X;
  own.cy = Y;
  own.r = R;
  DrawShapeIn(own, 14, 64);
  DrawShapeIn(InverseCircle, 5, 64);
}

void CircleFigure::DrawWithInverse() {
  if (Erased) return;
  const int saved = bgi::GetColor();
  DrawCircles();
  Cross(X, Y, Color);
  N.DrawWithInverse();
  M.DrawWithInverse();
  T.DrawWithInverse();
  bgi::SetColor(saved);
}

bool CircleFigure::Carry(const BoardPainter& paint) {
  const int fromX = X, fromY = Y, fromR = R;
  auto cancel = [&] {
    R = fromR;
    Place(fromX, fromY);
    WaitButtonsUp();
    return false;
  };
  KeepPointerWithinReach();
  paint();
  bgi::Delay(1000);
  bool left = false;
  do {
    if (EscapeStruck()) return cancel();
    int px = 0, py = 0;
    bool right = false, middle = false;
    uikit::GetMouseState(px, py, left, right, middle);
    px = std::clamp(px, ReachLeft, ReachRight);
    py = std::clamp(py, ReachTop, ReachBottom);
    if (px != X || py != Y) {
      Place(px, py);
      paint();
    }
    if (right) {
      // The radius follows the pointer, anywhere on the screen, while the
      // right button is held; a red circle shows it over the board.
      uikit::SetMouseWindow(0, 639, 0, 479);
      const int saved = bgi::GetColor();
      bool held = true;
      int shown = -1, r = R;
      do {
        if (EscapeStruck()) {
          bgi::SetColor(saved);
          return cancel();
        }
        int qx = 0, qy = 0;
        bool l = false, m = false;
        uikit::GetMouseState(qx, qy, l, held, m);
        r = std::min(static_cast<int>(std::trunc(uikit::Hypot(qx - X, qy - Y))), MaxRadius);
        if (r != shown) {
          paint();
          bgi::SetColor(4);
          uikit::PolyCircle(X, Y, r, uikit::SidesForRadius(r, 64));
          shown = r;
        }
      } while (held);
      bgi::SetColor(saved);
      SetRadius(r);
      paint();
      KeepPointerWithinReach();
      uikit::SetMousePos(X, Y);
    }
  } while (!left);
  WaitLeftRelease();
  return true;
}

void CircleFigure::Drag(int /*step*/) {
  Carry([this] {
    ClearBoard();
    DrawWithInverse();
  });
}

// ---- lines -----------------------------------------------------------------------

void LineFigure::Init(int x1, int y1, int x2, int y2) {
  Erased = false;
  SegmentFigure::Init(x1, y1, x2, y2, 15);
  B.Init(x1, y1, "B");
  A.Init(x2, y2, "A");
  Place(x1, y1, x2, y2);
}

bool LineFigure::Contains(int px, int py) { return !Erased && Figure::Contains(px, py); }

void LineFigure::Place(int bx, int by, int ax, int ay) {
  SegmentFigure::MoveFigure(bx, by);
  SetEnd(ax, ay);
  B.Place(bx, by);
  A.Place(ax, ay);
  ComputeInverseCircle();
  // A' and B' each on the first side (its own first) apart from the names
  // placed before it and off the strokes of the inverse and of the circle of
  // inversion; failing that as for a circle's names.
  PlacePrimedNames({&A, &B}, {InverseCircle, InversionCircleShape()}, std::nullopt);
}

void LineFigure::ComputeInverseCircle() { InverseCircle = InverseOfLine(B.X, B.Y, A.X, A.Y); }

void LineFigure::DrawInverse(int color) { DrawShapeIn(InverseCircle, color, 32); }

void LineFigure::DrawWithInverse() {
  if (Erased) return;
  const int saved = bgi::GetColor();
  bgi::SetColor(Color);
  bgi::Line(X, Y, X + DX, Y + DY);
  DrawInverse();
  B.DrawWithInverse();
  A.DrawWithInverse();
  bgi::SetColor(saved);
}

bool LineFigure::Carry(const BoardPainter& paint) {
  const int fromBX = B.X, fromBY = B.Y, fromAX = A.X, fromAY = A.Y;
  uikit::SetMousePos(A.X, A.Y);
  // The segment shows at its place while it waits for the first move.
  paint();
  bool left = false, right = false, middle = false, cancelled = false;
  do {
    // B keeps its offset from A; A is held where both ends are within reach.
    const int vx = B.X - A.X, vy = B.Y - A.Y;
    const int loX = std::max(ReachLeft, ReachLeft - vx), hiX = std::min(ReachRight, ReachRight - vx);
    const int loY = std::max(ReachTop, ReachTop - vy), hiY = std::min(ReachBottom, ReachBottom - vy);
    uikit::MouseHide();
    bgi::Delay(500);
    do {
      const bool leftShift = uikit::ShiftState(6);
      const bool rightShift = uikit::ShiftState(7);
      while (!uikit::MouseMoved() && !uikit::MouseLeft() && !uikit::MouseRight() && !uikit::MouseMiddle() &&
             !bgi::KeyPressed()) {
      }
      if (EscapeStruck()) {
        cancelled = true;
        break;
      }
      int px = 0, py = 0;
      uikit::GetMouseState(px, py, left, right, middle);
      if (leftShift) uikit::LockMouseAxis(1, px);
      if (rightShift) uikit::LockMouseAxis(0, py);
      if (!leftShift && !rightShift) uikit::SetMouseWindow(0, 639, 0, 479);
      const int ax = std::clamp(px, loX, hiX), ay = std::clamp(py, loY, hiY);
      if (ax != A.X || ay != A.Y) {
        Place(ax + vx, ay + vy, ax, ay);
        paint();
      }
    } while (!left && !right && !middle);
    uikit::MouseShow();
    if (cancelled) break;
    if (right) {
      // The end A follows the pointer while B stays: the segment changes
      // length and direction.
      bgi::Delay(100);
      bool held = true;
      do {
        if (EscapeStruck()) {
          cancelled = true;
          break;
        }
        int qx = 0, qy = 0;
        bool l = false, m = false;
        uikit::GetMouseState(qx, qy, l, held, m);
        qx = std::clamp(qx, ReachLeft, ReachRight);
        qy = std::clamp(qy, ReachTop, ReachBottom);
        if (qx != A.X || qy != A.Y) {
          uikit::MouseHide();
          Place(B.X, B.Y, qx, qy);
          paint();
          uikit::MouseShow();
        }
      } while (held);
      bgi::Delay(100);
    }
  } while (!left && !middle && !cancelled);
  if (cancelled) {
    Place(fromBX, fromBY, fromAX, fromAY);
    WaitButtonsUp();
  }
  return !cancelled;
}

void LineFigure::Drag(int /*step*/) {
  Carry([this] {
    ClearBoard();
    DrawWithInverse();
  });
}

}  // namespace inversion
