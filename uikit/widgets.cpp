/*
 * Draws the screen objects straight onto the screen and keeps no list of them, so each class has
 * its own way of undoing what it drew. A Button saves the pixels under it at Show and puts them
 * back at Hide; a CheckItem repaints its own box and saves just what its tick covers outside it; a
 * SegmentFigure draws the same line twice in XOR. Moving therefore depends on order: hide at the
 * old place, change the coordinates, show at the new one. Show and Hide are virtual, so the shared
 * Figure::MoveFigure works through each class's own drawing.
 */
#include "uikit/widgets.h"

#include <algorithm>

#include "bgi/crt.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/textbox.h"

namespace uikit {

namespace {

// Longer captions are cut to this many bytes.
constexpr std::size_t kMaxString = 255;

std::string Cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

}  // namespace

bgi::TextSettingsType CurrentTextSettings() {
  bgi::TextSettingsType t;
  bgi::GetTextSettings(t);
  return t;
}

void RestoreTextStyle(const bgi::TextSettingsType& saved) {
  bgi::SetTextStyle(saved.font, saved.direction, saved.charSize);
}

void RestoreTextSettings(const bgi::TextSettingsType& saved) {
  RestoreTextStyle(saved);
  bgi::SetTextJustify(saved.horiz, saved.vert);
}

// ---- Figure ------------------------------------------------------------------

void Figure::Init(int x, int y, int color) {
  X = x;
  Y = y;
  Color = color;
  Visible = false;
  Flag = false;
}

void Figure::Done() { Hide(); }

void Figure::Show() {
  Visible = true;
  UseColor();
  bgi::Line(X - 5, Y, X + 5, Y);
  bgi::Line(X, Y - 5, X, Y + 5);
}

// Draws the same lines in the same colour as Show; in the XOR mode SegmentFigure sets, this second
// drawing erases the first.
void Figure::Hide() {
  Visible = false;
  UseColor();
  bgi::Line(X - 5, Y, X + 5, Y);
  bgi::Line(X, Y - 5, X, Y + 5);
}

void Figure::SetFlag(bool b) { Flag = b; }

// Both bounds are excluded: with X at 100, px from 96 to 104 counts.
bool Figure::Contains(int px, int py) { return X - 5 < px && px < X + 5 && Y - 5 < py && py < Y + 5; }

// Hide must run before X and Y change, since Button::Hide puts its saved pixels back at the
// current anchor.
void Figure::MoveFigure(int x, int y) {
  Hide();
  X = x;
  Y = y;
  Show();
}

// The figure moves at least once, and the loop ends at the first poll that finds the left button
// down. The 150 ms wait gives a click that started the drag time to be released.
void Figure::Drag(int /*step*/) {
  MoveFigure(X, Y);
  int mx = 0, my = 0;
  bool left = false, right = false, middle = false;
  bgi::Delay(150);
  do {
    GetMouseState(mx, my, left, right, middle);
    MoveFigure(mx, my);
  } while (!left);
}

// Leaves Color in force; a caller that wants the earlier colour back must restore it from
// SavedColor.
void Figure::UseColor() {
  SavedColor = bgi::GetColor();
  bgi::SetColor(Color);
}

// ---- Button ------------------------------------------------------------------

void Button::Init(int x1, int y1, int x2, int y2, bool pressed, std::string_view caption) {
  Figure::Init(x1, y1, 7);
  X2 = x2;
  Y2 = y2;
  Pressed = pressed;
  ImageBytes = ::bgi::ImageSize(x1, y1, x2, y2);
  Image.assign(ImageBytes, 0);
  bgi::GetImage(x1, y1, x2, y2, Image);
  Caption = Cut(caption, kMaxString);
}

// Draws nothing, so a button still on the screen stays there. With the block empty, a later Hide
// only clears Visible.
void Button::Done() {
  Image.clear();
  Image.shrink_to_fit();
  ImageBytes = 0;
}

void Button::Show() {
  // The block follows the rectangle (a button that ended, or was resized
  // by its owner, gets a fresh one).
  const std::uint32_t bytes = ::bgi::ImageSize(X, Y, X2, Y2);
  if (Image.size() != bytes) {
    ImageBytes = bytes;
    Image.assign(bytes, 0);
  }
  // The capture must precede the fill below. Calling Show twice without a Hide between would
  // capture the button itself, and Hide would then put that back instead of the background.
  bgi::GetImage(X, Y, X2, Y2, Image);
  Visible = true;
  const int topLeft = Pressed ? 8 : 15;
  const int bottomRight = Pressed ? 15 : 8;
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  bgi::SetFillStyle(bgi::SolidFill, 7);
  bgi::SetColor(15);
  bgi::Bar(X + 1, Y + 1, X2 - 1, Y2 - 1);
  DrawFace();
  DrawBevelLines(X, Y, X2, Y2, topLeft, bottomRight);
}

// A caption is written in the colour the caller left current: 15 from Button::Show, 15 or
// TextColor from CheckItem::Show. Without a caption, the face is the picture Show has just
// captured, inverted when pressed.
void Button::DrawFace() {
  if (!Caption.empty()) {
    const bgi::TextSettingsType saved = CurrentTextSettings();
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    const TextBox box(X + 1, Y + 1, X2 - 1, Y2 - 1);  // inside the bevel
    bgi::OutTextXY(X + 5, Y + 5, Caption);
    RestoreTextStyle(saved);
  } else if (!Image.empty()) {
    bgi::PutImage(X, Y, Image, Pressed ? bgi::NotPut : bgi::NormalPut);
  }
}

void Button::Hide() {
  Visible = false;
  if (!Image.empty()) bgi::PutImage(X, Y, Image, bgi::NormalPut);
}

// Hide has to come first so that Show captures the background again, not the old face.
void Button::Toggle() {
  Hide();
  Pressed = !Pressed;
  Show();
}

bool Button::Contains(int px, int py) { return X < px && px < X2 && Y < py && py < Y2; }

void Button::SetOrigin(int x, int y) {
  const int w = Width();
  const int h = Height();
  // The size is read first, because Width and Height depend on X2 and Y2. These are set before
  // MoveFigure, whose Show measures the new rectangle with them.
  X2 = x + w;
  Y2 = y + h;
  MoveFigure(x, y);
}

bool Button::DragWait(int& kx, int& ky, bool& moved, int& mx, int& my) {
  kx = 0;
  ky = 0;
  bool result = true;
  bool left = false, right = false, middle = false;
  bgi::Delay(75);
  moved = false;
  bool key = false;
  do {
    GetMouseState(mx, my, left, right, middle);
    moved = MouseMoved();
    key = bgi::KeyPressed();
  } while (!moved && !key);
  if (key) {
    // Keys are read until one is handled or none is left: a key the drag
    // does not know is dropped without waiting for another.
    for (bool handled = false; !handled && bgi::KeyPressed();) {
      const std::string name = ReadKeyName();
      handled = true;
      if (name == "CSUP") ky = -1;
      else if (name == "CSDN") ky = 1;
      else if (name == "CSLF") kx = -1;
      else if (name == "CSRG") kx = 1;
      else if (name == "ENT") result = false;
      else handled = false;
    }
  }
  // A movement cancels the step of an arrow key read in the same wait, but not the end asked for
  // by Enter.
  if (moved) {
    kx = 0;
    ky = 0;
    if (left) result = false;
  }
  return result;
}

void Button::Drag(int step) {
  // The button keeps the look it had when the drag began.
  std::vector<std::uint8_t> look(::bgi::ImageSize(X, Y, X2, Y2));
  bgi::GetImage(X, Y, X2, Y2, look);
  // Taking the button off and showing it again refreshes the saved background before the first
  // move.
  if (Visible) Hide();
  Show();
  const int w = Width();
  const int h = Height();
  // Every position keeps the whole button on the screen.
  const int maxX = bgi::ScreenWidth - 1 - w, maxY = bgi::ScreenHeight - 1 - h;
  int nx = X, ny = Y;
  int kx = 0, ky = 0, mx = 0, my = 0;
  bool moved = false;
  while (DragWait(kx, ky, moved, mx, my)) {
    if (moved) {
      // The button follows the pointer, which stays where the button can go.
      if (mx > maxX) mx = maxX;
      if (my > maxY) my = maxY;
      // Moves the real pointer back too, so it does not run on past the limit while the button
      // stands still.
      SetMousePos(mx, my);
      nx = mx;
      ny = my;
    }
    // With maxX 599, nx 595 and a step of 10, 605 becomes 599. A button larger than the screen has
    // a negative maximum; the inner max keeps the clamp's range valid and holds it at 0.
    nx = std::clamp(nx + kx * step, 0, std::max(0, maxX));
    ny = std::clamp(ny + ky * step, 0, std::max(0, maxY));
    X2 = nx + w;
    Y2 = ny + h;
    MoveFigure(nx, ny);
    // Show draws a fresh face, which for an image button is whatever lay at the new place, so the
    // look kept from the start is painted over it.
    bgi::PutImage(nx, ny, look, bgi::NormalPut);
  }
  bgi::SetWriteMode(bgi::CopyPut);
  // This hides and shows the button once more, so the kept look has to be painted again
  // afterwards.
  SetOrigin(nx, ny);
  bgi::PutImage(nx, ny, look, bgi::NormalPut);
}

// ---- CheckItem -------------------------------------------------------------------

void CheckItem::Init(int x1, int y1, int x2, int y2, bool checked, std::string_view caption) {
  // Calls Figure::Init and not Button::Init, so no screen block is captured.
  Figure::Init(x1, y1, 7);
  X2 = x2;
  Y2 = y2;
  Pressed = checked;
  Caption = Cut(caption, kMaxString);
  TextColor = 8;
  Image.clear();
  ImageBytes = 0;
}

void CheckItem::Done() { UnderTick.clear(); }

void CheckItem::DrawFrame() { DrawSunkenFrame(X, Y, X2, Y2); }

// The tick (DrawTick): a 3-pixel stroke from (X+8, Y+8) down to (X+13, Y+20)
// and up to (X+25, Y+8). Its foot can pass the box's lower edge; the pixels
// it covers there are kept first, so that unticking gives them back.
void CheckItem::DrawTickKeepingUnder() {
  const int x1 = X + 6, x2 = X + 27, y1 = std::max(Y2 + 1, Y + 6), y2 = Y + 22;
  // For a box with Y 100 and Y2 116, rows 117 to 122 are kept; from a height of 22 on, nothing
  // sticks out and nothing is kept. The empty test stops a repeated Show from saving the tick as
  // background.
  if (UnderTick.empty() && y1 <= y2) {
    UnderTick.resize(bgi::ImageSize(x1, y1, x2, y2));
    bgi::GetImage(x1, y1, x2, y2, UnderTick);
    UnderTickX = x1;
    UnderTickY = y1;
  }
  DrawTick(X, Y);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
}

void CheckItem::RepaintUnderTick() {
  if (UnderTick.empty()) return;
  // Uses the position stored with the pixels, not X and Y. Clearing the block lets the next tick
  // capture afresh.
  bgi::PutImage(UnderTickX, UnderTickY, UnderTick, bgi::NormalPut);
  UnderTick.clear();
}

void CheckItem::Show() {
  const int previous = bgi::GetColor();
  Visible = true;
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  FillBar(X - 1, Y - 1, X2, Y2, 7);
  if (!Caption.empty()) {
    if (Pressed) {
      FillBar(X + 4, Y + 3, X2 - 4, Y2 - 3, 3);
      bgi::SetColor(15);
    } else {
      bgi::SetColor(TextColor);
    }
    DrawFace();
  }
  DrawFrame();
  if (Caption.empty() && Pressed) DrawTickKeepingUnder();
  else RepaintUnderTick();
  bgi::SetColor(previous);
}

// Leaves an empty framed box in colour 7, not the screen that was there before the item.
void CheckItem::Hide() {
  const int previous = bgi::GetColor();
  Visible = false;
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  FillBar(X - 1, Y - 1, X2, Y2, 7);
  DrawFrame();
  RepaintUnderTick();
  bgi::SetColor(previous);
}

// ---- SegmentFigure -------------------------------------------------------------

void SegmentFigure::Init(int x1, int y1, int x2, int y2, int color) {
  Figure::Init(x1, y1, color);
  DX = x2 - x1;
  DY = y2 - y1;
  Color = color;
}

// Show and Hide must alternate with the same ends, Color and Flag: a second Show would erase the
// segment, and a changed value would leave traces.
void SegmentFigure::Show() {
  Visible = true;
  bgi::SetWriteMode(bgi::XORPut);
  UseColor();
  if (Flag) Figure::Show();
  bgi::Line(X, Y, X + DX, Y + DY);
  SetWriteMode(bgi::CopyPut);
}

void SegmentFigure::Hide() {
  Visible = false;
  bgi::SetWriteMode(bgi::XORPut);
  UseColor();
  if (Flag) Figure::Hide();
  bgi::Line(X, Y, X + DX, Y + DY);
  SetWriteMode(bgi::CopyPut);
}

// DX and DY are relative, so the far end moves along. Call Hide before and Show after; otherwise
// the old line stays on the screen.
void SegmentFigure::MoveFigure(int x, int y) {
  X = x;
  Y = y;
}

void SegmentFigure::SetEnd(int x, int y) {
  DX = x - X;
  DY = y - Y;
}

void SegmentFigure::ResizeBy(int ddx, int ddy) {
  // Erases with the old extent before it changes. The segment must be on the screen, since hiding
  // an undrawn one draws it.
  Hide();
  DX += ddx;
  DY += ddy;
  Show();
}

// ---- CaptionPanel ------------------------------------------------------------------

void CaptionPanel::Init(int x1, int y1, int x2, int y2, std::string_view caption) {
  X1 = x1;
  Y1 = y1;
  X2 = x2;
  Y2 = y2;
  bgi::Rectangle(x1, y1, x2, y2);
  Caption = Cut(caption, kMaxString);
}

void CaptionPanel::Show() {
  const bgi::TextSettingsType saved = CurrentTextSettings();
  const int previous = bgi::GetColor();
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  FillBar(X1, Y1, X2, Y2, 7);
  DrawSunkenFrame(X1, Y1, X2, Y2);
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetColor(1);
  // The caption's room: inside the frame, as far from its right edge as
  // the caption starts from its left one.
  const TextBox box(X1 + 5, Y1 + 1, X2 - 5, Y2 - 1);
  bgi::OutTextXY(X1 + 5, Y1 + 5, Caption);
  RestoreTextSettings(saved);
  bgi::SetColor(previous);
}

// Fills with BackColor and does not bring back what was under the panel; the owner sets that
// colour if 0 does not suit.
void CaptionPanel::Hide() { FillBar(X1, Y1, X2, Y2, BackColor); }

void CaptionPanel::Done() { Hide(); }

}  // namespace uikit
