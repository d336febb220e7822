#include "inversion/board.h"

#include <algorithm>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"

namespace inversion {

namespace {

// The bell, for a figure the lists have no room for.
void Refuse() { bgi::WriteChar(7); }

InversionBoard* running = nullptr;

}  // namespace

InversionBoard* RunningBoard() { return running; }

InversionBoard::~InversionBoard() {
  if (running == this) running = nullptr;
}

void InversionBoard::Init() {
  running = this;
  PointList.clear();
  CircleList.clear();
  LineList.clear();
  OkButton.Init(10, 450, 60, 470, false, machine::Cp(_("OK")));
  ExitButton.Init(70, 450, 120, 470, false, machine::Cp(_("SALIR")));
  PointButton.Init(130, 450, 180, 470, false, machine::Cp(_("PUNTO")));
  CircleButton.Init(190, 450, 240, 470, false, machine::Cp(_("CIRC.")));
  LineButton.Init(250, 450, 300, 470, false, machine::Cp(_("RECTA")));
  MoveButton.Init(310, 450, 360, 470, false, machine::Cp(_("MOVER")));
  EraseButton.Init(370, 450, 420, 470, false, machine::Cp(_("BORRA")));
  MoveButton.Toggle();
  EraseMode = false;
}

void InversionBoard::Done() {
  for (auto& p : PointList) p->Done();
  for (auto& c : CircleList) c->Done();
  for (auto& l : LineList) l->Done();
  PointList.clear();
  CircleList.clear();
  LineList.clear();
  for (uikit::Button* b : ToolBarButtons()) b->Done();
  if (running == this) running = nullptr;
}

std::string InversionBoard::NextPointName() const {
  // The lowest number no point on the board carries.
  for (int n = 1;; ++n) {
    const std::string name = "P" + std::to_string(n);
    const bool taken =
        std::any_of(PointList.begin(), PointList.end(), [&](const auto& p) { return p->Name == name; });
    if (!taken) return name;
  }
}

bool InversionBoard::AddPoint(int x, int y) {
  if (PointList.size() >= ListCapacity) {
    Refuse();
    return false;
  }
  auto p = std::make_unique<PointFigure>();
  p->Init(x, y, NextPointName());
  p->SetsItsSides = true;
  p->ChooseSides();
  PointList.push_back(std::move(p));
  return true;
}

bool InversionBoard::AddCircle(int x, int y, int r) {
  if (CircleList.size() >= ListCapacity) {
    Refuse();
    return false;
  }
  auto c = std::make_unique<CircleFigure>();
  c->Init(x, y, r);
  CircleList.push_back(std::move(c));
  return true;
}

bool InversionBoard::AddLine(int x1, int y1, int x2, int y2) {
  if (LineList.size() >= ListCapacity) {
    Refuse();
    return false;
  }
  auto l = std::make_unique<LineFigure>();
  l->Init(x1, y1, x2, y2);
  LineList.push_back(std::move(l));
  return true;
}

std::array<uikit::Button*, 7> InversionBoard::ToolBarButtons() {
  return {&OkButton, &ExitButton, &PointButton, &CircleButton, &LineButton, &MoveButton, &EraseButton};
}

void InversionBoard::RedrawAll() {
  // The circle of inversion and O first: the reference of everything drawn.
  DrawInversionCircle();
  for (auto& p : PointList) p->DrawWithInverse();
  for (auto& l : LineList) l->DrawWithInverse();
  for (auto& c : CircleList) c->DrawWithInverse();
  OkButton.Show();
}

bool InversionBoard::ToolBar(int& mx, int& my) {
  bool quit = false;
  if (PointButton.Contains(mx, my)) {
    PointButton.Toggle();
    if (AddPoint(10, 10)) {
      fresh_ = PointList.back().get();
      mx = 10;
      my = 10;
      uikit::SetMousePos(10, 10);
    }
    PointButton.Toggle();
  }
  if (LineButton.Contains(mx, my)) {
    LineButton.Toggle();
    if (AddLine(80, 50, 20, 50)) {
      fresh_ = LineList.back().get();
      mx = 80;
      my = 50;
    }
    LineButton.Toggle();
  }
  if (CircleButton.Contains(mx, my)) {
    CircleButton.Toggle();
    if (AddCircle(50, 150, 40)) {
      fresh_ = CircleList.back().get();
      mx = 50;
      my = 150;
      uikit::SetMousePos(50, 150);
    }
    CircleButton.Toggle();
  }
  if (ExitButton.Contains(mx, my)) {
    ExitButton.Toggle();
    quit = true;
  }
  if (EraseButton.Contains(mx, my) || MoveButton.Contains(mx, my)) {
    EraseButton.Toggle();
    MoveButton.Toggle();
    EraseMode = !EraseMode;
  }
  return quit;
}

void InversionBoard::PaintBoard() {
  bgi::SetWriteMode(bgi::CopyPut);
  uikit::ClearArea(0, 0, 639, BoardBottom);
  RedrawAll();
}

void InversionBoard::FigureTests(int mx, int my) {
  // Each figure under the pointer in turn: erased, or carried with the whole
  // board repainted at every step; the board is repainted after each.
  const BoardPainter paint = [this] { PaintBoard(); };
  auto handle = [&](auto& list) {
    for (auto& f : list) {
      if (!f->Contains(mx, my)) continue;
      if (EraseMode) {
        f->MarkErased();
      } else if (!f->Carry(paint) && f.get() == fresh_) {
        f->MarkErased();  // let go with Esc as it was made: never placed
      }
      PaintBoard();
    }
    // An erased figure leaves its list: the lists hold what is on the board.
    std::erase_if(list, [](const auto& f) { return f->Erased; });
  };
  handle(LineList);
  handle(PointList);
  handle(CircleList);
}

void InversionBoard::Run() {
  for (uikit::Button* b : ToolBarButtons()) b->Show();
  bool quit = false;
  do {
    uikit::MouseShow();
    bgi::Delay(500);
    uikit::SetMouseWindow(10, 630, 10, 470);
    bgi::SetViewPort(0, 0, 639, 479, true);
    // The click wait: the state is sampled every 500 ms.
    int mx = 0, my = 0;
    bool left = false, right = false, middle = false, key = false;
    bgi::FlushKeys();
    do {
      bgi::Delay(500);
      uikit::GetMouseState(mx, my, left, right, middle);
      key = bgi::KeyPressed();
    } while (!left && !right && !key);
    while (left) uikit::GetMouseState(mx, my, left, right, middle);
    uikit::MouseHide();
    if (key && !left && !right) {
      // A key is a key, never a click where the pointer rests: Esc leaves
      // the board as SALIR does; any other key does nothing.
      if (uikit::ReadKeyName() == "ESC") {
        ExitButton.Toggle();
        quit = true;
      }
      continue;
    }

    fresh_ = nullptr;
    quit = ToolBar(mx, my);
    bgi::SetViewPort(0, 0, 639, 449, true);
    FigureTests(mx, my);
  } while (!quit);
}

}  // namespace inversion
