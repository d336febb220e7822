// The drawing board: figure lists, the tool bar along the bottom and the
// modal loop that creates, moves and erases figures.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "inversion/figures.h"
#include "uikit/widgets.h"

namespace inversion {

// Each list holds this many figures of its kind on the board; one more is
// refused.
constexpr int ListCapacity = 30;

class InversionBoard {
 public:
  std::vector<std::unique_ptr<PointFigure>> PointList;
  std::vector<std::unique_ptr<CircleFigure>> CircleList;
  std::vector<std::unique_ptr<LineFigure>> LineList;
  bool EraseMode = false;
  uikit::Button OkButton, ExitButton, PointButton, CircleButton, LineButton, MoveButton, EraseButton;

  virtual ~InversionBoard();
  void Init();
  virtual void Done();
  virtual void Run();

  // Each appends a new figure, or, when its list is full, sounds the bell
  // and creates nothing (false). A point is named P1, P2, ... by the lowest
  // number free on the board.
  bool AddPoint(int x, int y);
  bool AddCircle(int x, int y, int r);
  bool AddLine(int x1, int y1, int x2, int y2);
  // The circle of inversion, then every figure with its inverse, in copy
  // mode over the board as it is.
  void RedrawAll();
  // Clears the board and redraws it whole.
  void PaintBoard();
  std::string NextPointName() const;

 private:
  std::array<uikit::Button*, 7> ToolBarButtons();
  // The tool bar's part of one click at (mx, my); (mx, my) moves onto a new
  // figure's handle. True when SALIR was pressed.
  bool ToolBar(int& mx, int& my);
  // Every figure under (mx, my), lines first, then points, then circles.
  // A figure carried and let go with Esc goes back where it was; the new
  // figure of this click is not placed at all.
  void FigureTests(int mx, int my);

  const void* fresh_ = nullptr;  // the figure the tool bar made on this click
};

// The board of the program while it runs (null outside it), for the tests
// and the docs, which look at its figures.
InversionBoard* RunningBoard();

}  // namespace inversion
