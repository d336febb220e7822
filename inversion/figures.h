// The figures of the board, each drawn with its image under the inversion:
// a point with its inverse marker, a circle with its points N, M, T and its
// inverse circle, a line with its points B, A and its inverse circle (or, in
// the degenerate cases, the straight line the inversion makes of it).
//
// A figure draws itself in copy mode over a board its owner has cleared; a
// figure being carried asks the board to repaint the whole picture at every
// step, so that every frame of a drag is the board as it would be with the
// figure put down there (plus the guide lines of a carried point).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "inversion/inverse.h"
#include "uikit/widgets.h"

namespace inversion {

// The board: rows 0-449, above the tool bar.
constexpr int BoardBottom = 449;
// Where a figure's handle may lie: within reach of the pointer (whose window
// in the click wait is columns 10-630, rows 10-470) and with its whole cross
// above the tool bar.
constexpr int ReachLeft = 10, ReachRight = 630, ReachTop = 10, ReachBottom = 444;
// The largest radius a circle can be given (half the board's width).
constexpr int MaxRadius = 320;

// Clears the board to the background and draws the circle of inversion.
void ClearBoard();

// Draws an inverse shape in the current colour and write mode: a circle as
// a polygon of at least `minSides` sides that keeps within half a pixel of
// it, a huge circle or a line as a straight line across the current
// viewport. Drawing the same shape twice in XOR erases it exactly.
void DrawShape(const InverseShape& shape, int minSides);

// The circle of inversion (radius trunc(sqrt(k)) = 122, cyan) and the mark
// at O (white).
void DrawInversionCircle();

// Repaints the whole board, the carried figure included, in copy mode.
using BoardPainter = std::function<void()>;

// Where a name stands by its cross: right of and below it, left of and below
// it, centred under it or centred over it.
enum class LabelSide { Right, Left, Below, Above };

class PointFigure : public uikit::Figure {
 public:
  uikit::Figure Marker;  // the inverse, light cyan
  std::string Name = "P";
  LabelSide Side = LabelSide::Right;        // the name's, by the cross
  LabelSide PrimedSide = LabelSide::Right;  // the primed name's, by the marker
  InversePixel Inverse;                     // where the marker stands
  bool Erased = false;
  // A point of the board (not of a circle or a line) sets its names' sides
  // itself wherever it goes: off the circle of inversion and the crosses.
  bool SetsItsSides = false;

  void Init(int x, int y, std::string name, LabelSide side = LabelSide::Right);
  void Done() override {}  // the board is repainted without it
  bool Contains(int px, int py) override;
  // Follows the pointer until a left click, `paint` repainting the board at
  // every move, with the guide lines P-P' and O-P' over it. Esc cancels:
  // the point goes back where it was and the result is false.
  bool Carry(const BoardPainter& paint);
  void Drag(int step) override;  // Carry over a board of this point alone

  // Moves the point (not drawn) and its inverse.
  void Place(int x, int y);
  void ComputeInverse();
  // The sides of the two names: the first of right, left, below and above
  // where the name covers neither the circle of inversion nor a cross, and
  // the primed name besides covers no part of the name.
  void ChooseSides();
  void MarkErased() { Erased = true; }
  // The cross, the marker and both names, in copy mode.
  void DrawWithInverse();
  // The top-left corner of the name and of the primed name.
  int NameX() const;
  int PrimedX() const;
  int NameY() const;
  int PrimedY() const;
};

class CircleFigure : public uikit::Figure {
 public:
  PointFigure N, M, T;  // left and right ends of the horizontal diameter, lowest point
  int R = 0;
  InverseShape InverseCircle;
  bool Erased = false;

  void Init(int x, int y, int r);
  void Done() override {}
  bool Contains(int px, int py) override;
  // Follows the pointer until a left click; while the right button is held
  // the radius follows the pointer's distance from the centre (a red circle
  // shows it) and is set at the release. `paint` repaints the board. Esc
  // cancels: centre and radius as they were, and the result is false.
  bool Carry(const BoardPainter& paint);
  void Drag(int step) override;

  // Moves the centre or sets the radius (up to MaxRadius); N, M, T and the
  // inverse follow, their names placed so that none covers another.
  // Nothing is drawn.
  void Place(int x, int y);
  void SetRadius(int r);
  void ComputeInverseCircle();
  void MarkErased() { Erased = true; }
  void DrawWithInverse();
  // The circle (colour 14) and its inverse (colour 5), in the write mode in
  // force.
  void DrawCircles();
};

class LineFigure : public uikit::SegmentFigure {
 public:
  PointFigure B, A;  // B at the origin, A at the end
  InverseShape InverseCircle;
  bool Erased = false;

  void Init(int x1, int y1, int x2, int y2);
  void Done() override {}
  bool Contains(int px, int py) override;
  // Carried by its end A until a left or middle click, the shape kept; while
  // the right button is held A follows the pointer and B stays. The Shift
  // keys pin the pointer's column (left) or row (right). Both ends stay
  // within reach. `paint` repaints the board. Esc cancels: both ends as
  // they were, and the result is false.
  bool Carry(const BoardPainter& paint);
  void Drag(int step) override;

  // Moves B and A (not drawn); the inverse follows.
  void Place(int bx, int by, int ax, int ay);
  void ComputeInverseCircle();
  void MarkErased() { Erased = true; }
  void DrawWithInverse();
  void DrawInverse(int color = 5);  // write mode in force
};

}  // namespace inversion
