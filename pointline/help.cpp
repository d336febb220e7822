// The help panel of the scene's activities and the wait for their commands.
#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"
#include "uikit/mouse.h"

namespace pointline {

void ShowHelp(const char* title, std::initializer_list<const char*> lines) {
  const uikit::TextSettingsType saved = uikit::CurrentTextSettings();
  const int savedColor = uikit::GetColor();
  const int height = 44 + 16 * static_cast<int>(lines.size());
  uikit::DrawBevelBox(16, 60, 304, 60 + height, true);
  uikit::SetTextStyle(uikit::DefaultFont, uikit::HorizDir, 1);
  uikit::SetTextJustify(uikit::LeftText, uikit::TopText);
  uikit::SetColor(0);
  uikit::OutTextXY(28, 70, uikit::Cp(title));
  uikit::SetColor(8);
  int y = 92;
  for (const char* line : lines) {
    uikit::OutTextXY(28, y, uikit::Cp(line));
    y += 16;
  }
  uikit::SetColor(savedColor);
  uikit::RestoreTextSettings(saved);
  WaitClickOrKey();
  uikit::MouseHide();
}

uikit::ClickResult WaitCommand(int pollMs) {
  uikit::ClickResult c;
  uikit::MouseShow();
  uikit::Delay(500);
  uikit::SetMouseWindow(1, 640, 1, 480);
  do {
    uikit::Delay(pollMs);
    uikit::GetMouseState(c.x, c.y, c.left, c.right, c.middle);
    c.key = uikit::KeyPressed();
  } while (!c.left && !c.right && !c.key);
  bool left = c.left, right = false;
  while (left) uikit::GetMouseState(c.x, c.y, left, right, c.middle);
  uikit::MouseHide();
  return c;
}

}  // namespace pointline
