/*
 * Keeps the innermost box in one shared variable. Each TextBox saves the previous value and puts
 * it back when destroyed, so boxes must end in reverse order.
 */
#include "uikit/textbox.h"

#include <algorithm>

#include "bgi/graph.h"

namespace uikit {
namespace {

std::optional<BoxArea> current;

}  // namespace

TextBox::TextBox(int x1, int y1, int x2, int y2) : outer_(current) {
  bgi::ViewPortType view;
  bgi::GetViewSettings(view);
  // Corners may come in either order; adding the viewport's origin turns them into screen pixels.
  current = BoxArea{std::min(x1, x2) + view.x1, std::min(y1, y2) + view.y1, std::max(x1, x2) + view.x1,
                    std::max(y1, y2) + view.y1};
}

TextBox::~TextBox() { current = outer_; }

std::optional<BoxArea> CurrentTextBox() { return current; }

}  // namespace uikit
