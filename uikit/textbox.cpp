#include "uikit/textbox.h"

#include "bgi/graph.h"

namespace uikit {
namespace {

std::optional<BoxArea> current;

}  // namespace

TextBox::TextBox(int x1, int y1, int x2, int y2) : outer_(current) {
  bgi::ViewPortType view;
  bgi::GetViewSettings(view);
  current = BoxArea{x1 + view.x1, y1 + view.y1, x2 + view.x1, y2 + view.y1};
}

TextBox::~TextBox() { current = outer_; }

std::optional<BoxArea> CurrentTextBox() { return current; }

}  // namespace uikit
