// The box or button a text is written in, declared where the text is drawn
// so that the tests can check that every text, in every language, stays
// within it (see bgi::SetTextObserver).
//
//   {
//     uikit::TextBox box(X + 1, Y + 1, X2 - 1, Y2 - 1);  // inside the frame
//     bgi::OutTextXY(X + 5, Y + 5, Caption);
//   }
#pragma once

#include <optional>

namespace uikit {

// An inclusive rectangle of screen pixels.
struct BoxArea {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// While it lives, the texts drawn belong to the area (x1, y1)-(x2, y2), in
// the coordinates of the viewport current when it is made. Boxes nest: the
// innermost is the one the texts belong to.
class TextBox {
 public:
  TextBox(int x1, int y1, int x2, int y2);
  ~TextBox();
  TextBox(const TextBox&) = delete;
  TextBox& operator=(const TextBox&) = delete;

 private:
  std::optional<BoxArea> outer_;
};

// The innermost box alive, in screen pixels; none outside every box.
std::optional<BoxArea> CurrentTextBox();

}  // namespace uikit
