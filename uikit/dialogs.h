// Text entry in graphics mode and the modal dialogs: the line editor and its
// numeric forms, an editable field, a titled list with O.K. and Cancel, a
// number with + and - buttons, and a multi-line message panel.
//
// Every dialog is a modal loop polling the mouse and the keyboard. Texts are
// code page 850 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/widgets.h"

namespace uikit {

// When true the line editor shows every character as ".".
extern bool EditMasked;

// s without any blank (inner ones too).
std::string StripSpaces(std::string_view s);
// s without the blanks at its end.
std::string StripTrailingSpaces(std::string_view s);

// Edits s in place at pixel (x, y) in a field of `width` characters, until
// Enter (or the right mouse button).
void EditLine(int x, int y, std::string& s, int width);
// Edits the decimal form of value until it reads as a number.
std::int32_t EditInteger(int x, int y, std::int32_t value, int width);
// The same with a real number shown with two decimals.
double EditReal(int x, int y, double value, int width);

// Number reading as the editors accept it: the whole text, an optional sign
// and digits (and for reals a fraction and an exponent). Empty text fails.
bool ParseInteger(std::string_view text, std::int32_t& out);
bool ParseReal(std::string_view text, double& out);
// Two decimals, no leading blanks ("3.50").
std::string FormatReal(double value);

// SetTextStyle(DefaultFont, HorizDir, n).
void SetTextSize(int n);

// An editable text field: a sunken box with its text at (X+5, Y+5).
class InputField : public Figure {
 public:
  int X2 = 0, Y2 = 0;
  bool Pressed = false;
  std::string Text;
  std::string InitialText;
  bgi::TextSettingsType SavedTextSettings;
  int Reserved = 0;
  int Width = 0;    // characters edited: the length of the initial text
  char Kind = 'S';  // 'S' string, 'I' integer, 'R' real

  InputField() = default;
  InputField(int x1, int y1, int x2, int y2, char kind, std::string_view text) {
    Init(x1, y1, x2, y2, kind, text);
  }
  void Init(int x1, int y1, int x2, int y2, char kind, std::string_view text);

  void Done() override;  // puts back the text style in force at Init
  void Show() override;
  void Hide() override;  // clears the inside; the bevel stays
  bool Contains(int px, int py) override;
  virtual void Toggle();
  virtual void DrawText();

  void ClearText() { Text.clear(); }
  void SetText(std::string_view t) { Text = std::string(t.substr(0, 255)); }
  // Runs the editor of the field's kind on its text; returns the kind, or a
  // blank for an unknown kind.
  char Edit();
};

// A titled list of up to ten entries with O.K. and Cancel.
class ChoiceMenu : public Button {
 public:
  static constexpr int kMaxItems = 10;

  int Reserved = 0;
  int Count = 0;
  int Current = 1;
  Button OkBtn;
  Button CancelBtn;
  std::array<std::unique_ptr<CheckItem>, kMaxItems + 1> Items;  // 1..Count
  int CallerColor = 0;  // the colour in force at Init, put back by Done
  bgi::TextSettingsType SavedTextSettings;
  std::array<std::string, kMaxItems + 1> Lines;  // 1..Count, up to 40 characters
  std::string Title;

  ChoiceMenu() = default;
  explicit ChoiceMenu(std::string_view title) { Init(title); }
  void Init(std::string_view title);

  void AddItem(std::string_view text);  // ignored beyond ten entries

  void Done() override;
  void Show() override;
  void Hide() override;
  // Toggles what the point hits; returns Current (0 after Cancel).
  virtual int HitItem(int x, int y);
  // Draws the menu and runs it; returns the decimal form of Current ("0"
  // after a click on Cancel). O.K. and Cancel tell by their Pressed state.
  virtual std::string Run();
  virtual void Select(int i);

 protected:
  void DrawFrame(int n);
  void DrawTitle();
};

// The check-box form of ChoiceMenu, drawn by its constructor.
class ChoiceDialog : public ChoiceMenu {
 public:
  ChoiceDialog() = default;
  ChoiceDialog(int n, std::string_view title, const std::vector<std::string>& lines) {
    Init(n, title, lines);
  }
  // lines holds line 1 .. line 10 (missing ones are empty).
  void Init(int n, std::string_view title, const std::vector<std::string>& lines);
};

// A labelled integer with + and - buttons.
class Spinner : public Figure {
 public:
  bgi::TextSettingsType SavedTextSettings;
  int Value = 0;
  int SX = 0, SY = 0;
  InputField Field;
  Button PlusButton;
  Button MinusButton;
  std::string Label;

  Spinner() = default;
  Spinner(std::string_view label, int x, int y, int value) { Init(label, x, y, value); }
  void Init(std::string_view label, int x, int y, int value);

  void Done() override;
  void Show() override;
  int GetValue();
  // Handles a click at (x, y): + and - step the value, the field edits it.
  void HandleClick(int x, int y);

 private:
  void Draw();
  void ShowParts();
};

// A raised panel with lines of text cut at each "\".
class TextPanel : public Button {
 public:
  int CallerColor = 0;  // the colour in force at Init, put back by Done
  bgi::TextSettingsType SavedTextSettings;

  TextPanel() = default;
  TextPanel(int x, int y, int color, int spare, std::string_view text) { Init(x, y, color, spare, text); }
  void Init(int x, int y, int color, int spare, std::string_view text);

  void Done() override;
  // Waits for the left button or a key (read and spent, whichever it is);
  // a click on the panel presses it, a key presses nothing.
  virtual void WaitClick();
};

}  // namespace uikit
