// The figures of the board, each drawn with its image under the inversion:
// a point with its inverse marker, a circle with its points N, M, T and its
// inverse circle, a line with its points B, A and its inverse circle (or, in
// the degenerate cases, the straight line the inversion makes of it).
#pragma once

#include <cstdint>
#include <vector>

#include "inversion/inverse.h"
#include "uikit/widgets.h"

namespace inversion {

// Draws an inverse shape in the current colour and write mode: a circle as
// a polygon of at least `minSides` sides that keeps within half a pixel of
// it, a huge circle or a line as a straight line across the current
// viewport. Drawing the same shape twice in XOR erases it exactly.
void DrawShape(const InverseShape& shape, int minSides);

// The circle of inversion (radius trunc(sqrt(k)) = 122, cyan) and the mark
// at O (white).
void DrawInversionCircle();

class PointFigure : public uikit::Figure {
 public:
  std::int32_t InversionPower = inversion::InversionPower;
  uikit::Figure Marker;        // the inverse, light cyan
  char Letter = 'P';
  std::vector<std::uint8_t> LabelImage;  // the screen under the letter
  bool LetterShown = false;    // the letter is on the screen over LabelImage
  InversePixel Inverse;        // where the marker stands
  bool Erased = false;

  void Init(int x, int y, char letter);
  void Done() override;
  void Show() override;
  void Hide() override;
  bool Contains(int px, int py) override;
  void Drag(int step) override;

  void ComputeInverse();
  void MarkErased() { Erased = true; }
  // The screen was cleared under the figure: what lies under its letter is
  // taken anew at the next Show.
  void ForgetScreen() { LetterShown = false; }
  void DrawWithInverse();
  // The primed letter beside the marker.
  void DrawInverseLabel();
};

class CircleFigure : public uikit::Figure {
 public:
  std::int32_t InversionPower = inversion::InversionPower;
  PointFigure N, M, T;  // left and right ends of the horizontal diameter, lowest point
  int R = 0;
  InverseShape InverseCircle;
  bool Erased = false;

  void Init(int x, int y, int r);
  void Done() override;
  void Show() override;
  void Hide() override;
  bool Contains(int px, int py) override;
  void Drag(int step) override;

  void ComputeInverseCircle();
  void MarkErased() { Erased = true; }
  void ForgetScreen() { N.ForgetScreen(), M.ForgetScreen(), T.ForgetScreen(); }
  void DrawWithInverse();
  // The circle (colour 14) and its inverse (colour 5), in the write mode in
  // force; with `erase`, both drawn over in the background colour instead.
  void DrawCircles(bool erase = false);
};

class LineFigure : public uikit::SegmentFigure {
 public:
  std::int32_t InversionPower = inversion::InversionPower;
  PointFigure B, A;  // B at the origin, A at the end
  InverseShape InverseCircle;
  bool Erased = false;

  void Init(int x1, int y1, int x2, int y2);
  void Done() override;
  void Show() override;
  void Hide() override;
  bool Contains(int px, int py) override;
  void Drag(int step) override;

  void ComputeInverseCircle();
  void MarkErased() { Erased = true; }
  void ForgetScreen() { B.ForgetScreen(), A.ForgetScreen(); }
  void DrawWithInverse();
  void DrawInverse(int color = 5);  // write mode in force
};

}  // namespace inversion
