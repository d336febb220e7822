// Screen objects: the small class tree every program builds its screens on.
//
//   Figure  -> Button -> CheckItem (list entries and check boxes)
//           -> SegmentFigure (a segment drawn in XOR)
//   CaptionPanel (stands alone)
//
// Objects are either globals initialised in place with Init or built with a
// constructor taking the same arguments. Done is the end of an object's life
// as the screen sees it (a figure hides, a panel clears); the owner calls it.
// The C++ destructors only release memory and never draw, so an object that
// already ended (or never started) can be destroyed at any time.
//
// All coordinates are screen pixels; rectangles are given by two inclusive
// corners, (X, Y) being the top-left one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/graph.h"

namespace uikit {

// Saves the font, direction and size of the text settings (and the
// justification, for those who want it back too).
bgi::TextSettingsType CurrentTextSettings();
void RestoreTextStyle(const bgi::TextSettingsType& saved);     // font, direction, size
void RestoreTextSettings(const bgi::TextSettingsType& saved);  // and the justification

// A graphic object anchored at a point; drawn as a small cross.
class Figure {
 public:
  int X = 0, Y = 0;    // anchor point
  int Color = 0;       // drawing colour
  int SavedColor = 0;  // colour in force before the last UseColor
  bool Visible = false;
  bool Flag = false;  // free marker; a SegmentFigure draws its origin cross when set

  Figure() = default;
  Figure(int x, int y, int color) { Init(x, y, color); }
  virtual ~Figure() = default;

  void Init(int x, int y, int color);

  virtual void Done();  // hides the figure
  virtual void Show();
  virtual void Hide();
  virtual void SetFlag(bool b);
  virtual bool Contains(int px, int py);  // strictly inside the cross's square
  // Hide, move the anchor, Show. (Named apart from the graphics MoveTo,
  // which moves the current point, so that neither hides the other.)
  virtual void MoveFigure(int x, int y);
  virtual void Drag(int step);  // follows the mouse until the left button

  int GetPosX() const { return X; }
  int GetPosY() const { return Y; }
  void SetFigureColor(int c) { Color = c; }
  void UseColor();  // SavedColor := current colour; current colour := Color
};

// A bevelled rectangle with a caption or a captured picture as its face.
// From Init to Done it owns one image block holding the screen under it.
class Button : public Figure {
 public:
  int X2 = 0, Y2 = 0;               // bottom-right corner
  bool Pressed = false;             // sunken look
  std::vector<std::uint8_t> Image;  // GetImage of the rectangle
  std::uint32_t ImageBytes = 0;     // ImageSize of the rectangle
  std::string Caption;              // empty for an image button

  Button() = default;
  Button(int x1, int y1, int x2, int y2, bool pressed, std::string_view caption) {
    Init(x1, y1, x2, y2, pressed, caption);
  }

  // Captures the screen under the rectangle; draws nothing.
  void Init(int x1, int y1, int x2, int y2, bool pressed, std::string_view caption);

  void Done() override;  // frees the image block
  void Show() override;
  void Hide() override;                    // puts back what was under the button at the last Show
  bool Contains(int px, int py) override;  // strictly inside
  // Moves the button with the mouse (or the arrow keys, `step` pixels a key)
  // until Enter, or the mouse moves with the left button down.
  void Drag(int step) override;
  virtual void Toggle();  // Hide, flip Pressed, Show
  virtual void DrawFace();

  bool IsPressed() const { return Pressed; }
  int Width() const { return X2 > X ? X2 - X : X - X2; }
  int Height() const { return Y2 > Y ? Y2 - Y : Y - Y2; }
  void SetOrigin(int x, int y);

 protected:
  // One wait of the drag: 75 ms, then polls until the mouse moves or a key
  // waits. Arrow keys give the key step (kx, ky), other keys are dropped;
  // Enter, or a movement with the left button down, ends the drag (false).
  // `moved` tells a movement; (mx, my) is the pointer.
  bool DragWait(int& kx, int& ky, bool& moved, int& mx, int& my);
};

// An entry of a list (with a caption: highlighted when Pressed) or a check
// box (without one: ticked when Pressed). It captures no image.
class CheckItem : public Button {
 public:
  int TextColor = 8;

  CheckItem() = default;
  CheckItem(int x1, int y1, int x2, int y2, bool checked, std::string_view caption) {
    Init(x1, y1, x2, y2, checked, caption);
  }
  void Init(int x1, int y1, int x2, int y2, bool checked, std::string_view caption);

  void Done() override;
  void Show() override;
  void Hide() override;

 private:
  void DrawFrame();
  void DrawTickKeepingUnder();
  void RepaintUnderTick();
  // The tick reaches below the item's box (the box repaint does not cover
  // it): what lay there before the tick was drawn, put back when it goes.
  std::vector<std::uint8_t> UnderTick;
  int UnderTickX = 0, UnderTickY = 0;
};

// A segment from (X, Y) to (X + DX, Y + DY), drawn in XOR so that a second
// drawing erases the first.
class SegmentFigure : public Figure {
 public:
  int DX = 0, DY = 0;

  SegmentFigure() = default;
  SegmentFigure(int x1, int y1, int x2, int y2, int color) { Init(x1, y1, x2, y2, color); }
  void Init(int x1, int y1, int x2, int y2, int color);

  void Show() override;
  void Hide() override;
  void MoveFigure(int x, int y) override;  // moves the origin without drawing
  virtual void ResizeBy(int ddx, int ddy);
  void SetEnd(int x, int y);  // moves the end without drawing
};

// A sunken strip with a blue caption (the status line of a program).
class CaptionPanel {
 public:
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::string Caption;
  int BackColor = 0;  // not set by Init

  CaptionPanel() = default;
  CaptionPanel(int x1, int y1, int x2, int y2, std::string_view caption) { Init(x1, y1, x2, y2, caption); }
  virtual ~CaptionPanel() = default;

  // Stores the corners and caption and outlines the rectangle in the
  // current colour.
  void Init(int x1, int y1, int x2, int y2, std::string_view caption);

  virtual void Done();  // clears the panel to BackColor
  virtual void Show();
  virtual void Hide();  // clears the panel to BackColor
};

}  // namespace uikit
