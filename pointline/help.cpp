// The help panel of the scene's activities and the wait for their commands.
#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"
#include "uikit/mouse.h"

namespace pointline {

void ShowHelp(const char* title, std::initializer_list<const char*> lines) {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  const int savedColor = bgi::GetColor();
  // The title sits at y 70 and rows start at 92, 16 apart: three lines give height 92, so the box
  // ends at 152, below the last row at 124.
  const int height = 44 + 16 * static_cast<int>(lines.size());
  uikit::DrawBevelBox(16, 60, 304, 60 + height, true);
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetColor(0);
  bgi::OutTextXY(28, 70, machine::Cp(title));
  bgi::SetColor(8);
  int y = 92;
  for (const char* line : lines) {
    bgi::OutTextXY(28, y, machine::Cp(line));
    y += 16;
  }
  bgi::SetColor(savedColor);
  uikit::RestoreTextSettings(saved);
  // A closing key is left unread here and taken below; an extended key arrives as 0 plus a second
  // code, hence the second read.
  WaitClickOrKey();
  uikit::MouseHide();
  // The key that closed the panel is spent on it.
  if (bgi::KeyPressed() && bgi::ReadKey() == 0 && bgi::KeyPressed()) bgi::ReadKey();
}

int SpinnerStep() {
  int step = StepSpinner.GetValue();
  if (step < 1) {
    step = 1;
    StepSpinner.Field.SetText("1");
    StepSpinner.Show();
  }
  return step;
}

FigureSnapshot TakeSnapshot() {
  // Positional: the values must follow the member order of FigureSnapshot.
  return {State.IsPoint,         State.A,        State.B,       State.EditAbscissa,
          State.EditAlejamiento, State.EditCota, State.EditingA};
}

// Puts back only the figure and its edit values; steps, view and limits in State stay as they are.
void RestoreSnapshot(const FigureSnapshot& s) {
  State.IsPoint = s.IsPoint;
  State.A = s.A;
  State.B = s.B;
  State.EditAbscissa = s.EditAbscissa;
  State.EditAlejamiento = s.EditAlejamiento;
  State.EditCota = s.EditCota;
  State.EditingA = s.EditingA;
}

uikit::ClickResult WaitCommand(int pollMs) {
  uikit::ClickResult c;
  // Flushed before the delay: older keys are dropped, but one struck during the 500 ms still
  // counts.
  bgi::FlushKeys();
  uikit::MouseShow();
  bgi::Delay(500);
  uikit::SetMouseWindow(1, 640, 1, 480);
  do {
    bgi::Delay(pollMs);
    uikit::GetMouseState(c.x, c.y, c.left, c.right, c.middle);
    c.key = bgi::KeyPressed();
  } while (!c.left && !c.right && !c.key);
  // The copies keep c.left and c.right as pressed, while c.x and c.y follow the pointer until the
  // left button is released.
  bool left = c.left, right = false;
  while (left) uikit::GetMouseState(c.x, c.y, left, right, c.middle);
  uikit::MouseHide();
  uikit::KeyIsNoClick(c);  // a key works no control under the pointer
  return c;
}

}  // namespace pointline
