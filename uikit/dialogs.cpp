/*
 * Edits text and numbers in place with the keyboard, and builds on that editor framed fields,
 * choice menus, plus/minus counters and message panels. EditLine runs a LineEditor on the caller's
 * string until Enter, and the number editors repeat it until the text parses. Fields and spinners
 * keep their value as text and hand it to these editors, while menus and panels poll mouse and
 * keyboard in loops of their own. Init saves the caller's text settings and Done puts them back,
 * so the two calls belong together.
 */
#include "uikit/dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "bgi/crt.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"

namespace uikit {

// While true, the editor shows a dot for each character; the edited string keeps the real text.
// InputField::Init sets it to false, so a masked field needs it set after Init.
bool EditMasked = false;

namespace {

// Key codes of GetKeyCode that the editor handles.
enum EditKey : int {
  kHome = 41,
  kLeft = 44,
  kRight = 45,
  kEnd = 46,
  kIns = 49,
  kDel = 50,
  kEnter = 52,
  kSpace = 54,
  kBackspace = 55,
  kEsc = 56,
};

// Printable ASCII and four single codes above it. Handle drops anything else before Type sees it,
// so text and cursor stay as they were.
bool Editable(unsigned char ch) {
  return (ch >= 32 && ch <= 126) || ch == 130 || ch == 160 || ch == 164 || ch == 165;
}

// The text as the editor shows it.
std::string Shown(std::string_view s) { return EditMasked ? std::string(s.size(), '.') : std::string(s); }

// The one-line editor's state and drawing.
class LineEditor {
 public:
  // The field is width cells of the letter X wide and a text line plus 30 % high, truncated. With
  // 8 by 8 text and width 10 at (100, 50) it spans x 100 to 180 and y 50 to 60. s is held by
  // reference and must outlive the editor.
  LineEditor(int x, int y, std::string& s, int width) : x_(x), y_(y), s_(s) {
    cw_ = bgi::TextWidth("X");
    const int th = bgi::TextHeight("X");
    const int lh = static_cast<int>(th * 0.3) + th;
    left_ = x;
    right_ = x + width * cw_;
    top_ = y;
    bottom_ = y + lh;
    cx_ = x;
    cy_ = y;
  }

  // Each key changes s_ at once, so there is no leaving with the old text restored. The caller's
  // colour is put back at the end; the text justification stays left and top.
  void Run() {
    const int callerColor = bgi::GetColor();
    bgi::SetColor(15);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    ClearArea(cx_, cy_, right_, bottom_);
    Cursor(kOn);
    Write(x_, y_, s_);
    for (;;) {
      unsigned char ch = 0;
      bool extended = false;
      const int code = GetKeyCode(ch, extended);
      if (code == kEnter) break;
      if (code == 0 && extended) continue;  // an extended key without a code is no text
      Handle(code, ch);
    }
    // Only a cursor that is showing is erased, because erasing paints a line in colour 0.
    if (shown_) Cursor(kOff);
    bgi::SetColor(callerColor);
  }

 private:
  enum CursorMode { kOff, kOn, kFlip };

  int Length() const { return static_cast<int>(s_.size()); }

  void Write(int x, int y, std::string_view text) { bgi::OutTextXY(x, y, Shown(text)); }

  // The underline cursor under (cx, cy); drawn only inside the field.
  void Cursor(CursorMode mode) {
    int color = 15;
    switch (mode) {
      case kOff: color = 0; break;
      case kOn: color = 15; break;
      case kFlip: color = shown_ ? 0 : 15; break;
    }
    // The cursor's cell must begin inside the field: in the field from 100 to 180, x 172 is drawn
    // and x 180 is not.
    if (left_ <= cx_ && cx_ < right_) {
      bgi::LineSettingsType previous;
      bgi::GetLineSettings(previous);
      // A thick underline stands for insert mode and a thin one for replacing.
      bgi::SetLineStyle(bgi::SolidLn, 0, insert_ ? bgi::ThickWidth : bgi::NormWidth);
      bgi::SetColor(color);
      const int row = cy_ + bgi::TextHeight("H") + 1;
      bgi::Line(cx_, row, cx_ + bgi::TextWidth("X"), row);
      bgi::SetLineStyle(previous.lineStyle, previous.pattern, previous.thickness);
    }
    // Outside the field nothing was drawn, so nothing is showing there.
    if (!(left_ <= cx_ && cx_ < right_)) shown_ = false;
    else switch (mode) {
        case kOff: shown_ = false; break;
        case kOn: shown_ = true; break;
        case kFlip: shown_ = !shown_; break;
      }
    // Write draws in the current colour, so without this the text after an erased cursor would
    // come out in colour 0.
    bgi::SetColor(15);
  }

  // Clears from the cursor to the end of the field and rewrites the text
  // from pos on.
  void RewriteTail() {
    ClearArea(cx_, cy_, right_, bottom_);
    // pos_ counts from 1, so the character under the cursor has index pos_ - 1. At the end of the
    // text pos_ is Length() + 1 and there is nothing to write.
    if (pos_ <= Length()) Write(cx_, cy_, std::string_view(s_).substr(pos_ - 1));
  }

  // Applies one key. Keys that move or delete break out of the switch and clear first_, so later
  // typing edits the old text; characters and ignored keys return before that point.
  void Handle(int code, unsigned char ch) {
    switch (code) {
      case kHome:
        Cursor(kFlip);
        pos_ = 1;
        cx_ = x_;
        cy_ = y_;
        Cursor(kOn);
        break;
      case kLeft:
        if (cx_ >= left_ + cw_) {
          // When the last cell has just been filled cx_ equals right_ and no cursor is showing, so
          // there is none to erase.
          if (cx_ <= right_ - cw_) Cursor(kFlip);
          cx_ -= cw_;
          Cursor(kOn);
          if (pos_ > 1) --pos_;
        }
        break;
      case kRight:
        if (cx_ < right_ - cw_) {
          Cursor(kFlip);
          cx_ += cw_;
          Cursor(kFlip);
          // Moving right at the end of the text appends a blank, which keeps pos_ within Length()
          // + 1: "ab" with pos_ 3 becomes "ab " with pos_ 4.
          if (pos_ == Length() + 1) {
            s_.insert(s_.begin() + (pos_ - 1), ' ');
            Write(cx_, cy_, " ");
          }
          ++pos_;
        }
        break;
      case kEnd:
        Cursor(kOff);
        // Ten characters in ten cells put cx_ on right_, where Cursor draws nothing.
        cx_ = left_ + Length() * cw_;
        pos_ = Length() + 1;
        Cursor(kOn);
        break;
      case kIns:
        if (insert_) {
          // Erased while insert_ is still set, because the thick underline has to be wiped by an
          // equally thick line.
          Cursor(kOff);
          insert_ = false;
        } else if (Length() * cw_ < right_ - left_ - cw_) {
          // Insert mode needs more than one free cell: in ten cells of 8 pixels the text must be
          // under 72 pixels, so at most eight characters.
          insert_ = true;
        }
        Cursor(kOn);
        break;
      case kDel:
        if (pos_ <= Length()) {
          s_.erase(pos_ - 1, 1);
          RewriteTail();
          // RewriteTail clears down to bottom_, over the underline's row, so the cursor has to be
          // drawn again.
          Cursor(kOn);
        }
        break;
      case kBackspace:
        if (pos_ > 1) {
          if (cx_ <= right_ - cw_) Cursor(kOff);
          cx_ -= cw_;
          if (cx_ < 0) cx_ = 0;
          full_ = false;
          --pos_;
          // pos_ has already stepped back. In "abc" with the cursor on c it is now 2, less than 3,
          // so b goes and the tail is redrawn; from behind the c it is 3, and the last character
          // is dropped instead.
          if (pos_ < Length()) {
            s_.erase(pos_ - 1, 1);
            RewriteTail();
            Cursor(kOn);
          } else {
            Cursor(kOff);
            if (Length() <= 1) s_.clear();
            else s_.pop_back();
            ClearArea(cx_, cy_, right_, bottom_);
            Cursor(kOn);
          }
        }
        break;
      case kEsc:
        Cursor(kFlip);
        // Esc empties the text but does not leave the editor; Enter straight afterwards hands back
        // an empty string.
        s_.clear();
        ClearArea(left_, top_, right_, bottom_);
        cx_ = x_;
        cy_ = y_;
        Cursor(kFlip);
        full_ = false;
        pos_ = 1;
        break;
      // Text arrives as code 0 with the character in ch; the space bar has a code of its own but
      // is text too.
      case 0:
      case kSpace:
        if (Editable(ch)) Type(ch);
        return;         // a refused character leaves the old text to be replaced
      default: return;  // every other key is ignored
    }
    first_ = false;
  }

  // Puts one character at pos_, inserting or replacing, and moves the cursor one cell on. A
  // character that finds the field full is dropped.
  void Type(unsigned char ch) {
    if (first_) {
      // Typing first replaces the old text.
      s_.clear();
      // Every key that moves the cursor clears first_, so cx_ is still at the start here and the
      // whole field is cleared.
      ClearArea(cx_, cy_, right_, bottom_);
      cx_ = x_;
      cy_ = y_;
      pos_ = 1;
    }
    // Full means that no cell is left. In 80 pixels with 8-pixel cells, nine characters give 72 >
    // 72, which is false, and a tenth is taken; ten give 80 and the next is refused.
    full_ = Length() * cw_ > right_ - left_ - cw_;
    if (!insert_ && pos_ <= Length()) full_ = false;  // replacing is always allowed
    if (!full_) {
      Cursor(kFlip);
      const std::string one(1, static_cast<char>(ch));
      if (insert_) {
        s_.insert(s_.begin() + (pos_ - 1), static_cast<char>(ch));
        // s_ already holds the new character. Typing X before "ab" gives "Xab", and 1 < 3 means
        // the characters after it must be redrawn one cell to the right; at the end, one character
        // is enough.
        if (pos_ < Length()) RewriteTail();
        else Write(cx_, cy_, one);
      } else {
        if (pos_ <= Length()) s_[pos_ - 1] = static_cast<char>(ch);
        else s_.push_back(static_cast<char>(ch));
        const std::string shownOne = Shown(one);
        // Text is drawn without a background, so the old character must be wiped or both would
        // show.
        ClearArea(cx_, cy_, cx_ + bgi::TextWidth(shownOne), cy_ + bgi::TextHeight(shownOne));
        Write(cx_, cy_, one);
        // The cleared box reaches the first pixel column of the next cell, so the next character
        // is drawn again. Counted from 0, its index is pos_.
        if (pos_ < Length()) Write(cx_ + cw_, cy_, std::string_view(s_).substr(pos_, 1));
      }
      ++pos_;
      cx_ += cw_;
      // Once the last cell is filled the cursor stays hidden until a key moves it back into the
      // field.
      if (cx_ <= right_ - cw_) Cursor(kOn);
    }
    first_ = false;
  }

  int x_, y_;
  std::string& s_;
  int cw_ = 8;
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  int cx_ = 0, cy_ = 0;
  // Position in the text counted from 1 up to Length() + 1. Each key keeps cx_ equal to x_ + (pos_
  // - 1) * cw_, so the two must change together.
  int pos_ = 1;
  bool insert_ = false;
  bool full_ = false;
  // True until a key moves, deletes or types; a character typed while it is true replaces the
  // whole text.
  bool first_ = true;
  // What Cursor last left on the screen; kFlip chooses between drawing and erasing by it.
  bool shown_ = false;
};

// Optional sign and at least one digit, from i on; returns the index after.
std::size_t Digits(std::string_view t, std::size_t i) {
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  // With no digit at i the same index comes back, which is how the callers notice a missing
  // number.
  return i;
}

}  // namespace

// Blanks inside the text go too, so "- 1 2" becomes "-12" and can be parsed.
std::string StripSpaces(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != ' ') out.push_back(c);
  return out;
}

std::string StripTrailingSpaces(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  // A text of nothing but blanks has no other last character and gives an empty string.
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

// Accepts the text only as a whole: an optional sign, then digits. out is written on success
// alone, so a caller's default survives a refusal.
bool ParseInteger(std::string_view t, std::int32_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  const std::size_t start = i;
  const std::size_t end = Digits(t, i);
  if (end == start || end != t.size()) return false;
  std::int64_t v = 0;
  for (std::size_t k = start; k < end; ++k) {
    v = v * 10 + (t[k] - '0');
    // Checked at each digit, so v cannot overflow 64 bits however long the text is. The limit is
    // 2147483648, one above the maximum, to let "-2147483648" through; without the minus sign that
    // number fails the range check below.
    if (v > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

// The form is checked by hand because strtod alone would also take leading blanks, hexadecimal and
// "inf". "1.5e3" passes; ".5", "1." and "1e" do not.
bool ParseReal(std::string_view t, double& out) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t end = Digits(t, i);
  if (end == i) return false;  // a digit must come first
  i = end;
  if (i < t.size() && t[i] == '.') {
    end = Digits(t, i + 1);
    if (end == i + 1) return false;
    i = end;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    end = Digits(t, i);
    if (end == i) return false;
    i = end;
  }
  if (i != t.size()) return false;
  const double v = std::strtod(std::string(t).c_str(), nullptr);
  // A well-formed number may still be too large: "1e999" becomes infinity and is refused.
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string FormatReal(double value) {
  // Room for the largest double under "%.2f", which has 309 digits before the point.
  char buffer[400];
  const double hundredths = value * 100;
  // The bound keeps the rounded number well inside long long; larger values, infinities and NaN
  // are left to snprintf.
  if (std::isfinite(hundredths) && std::fabs(hundredths) < 1e17) {
    // Rounded to the hundredth, halves away from zero.
    const long long r = RoundHalfAway(hundredths);
    // The sign is printed separately, because the whole part may be zero and would lose it: -0.125
    // gives r = -13 and a = 13, printed as "-0.13".
    const unsigned long long a = r < 0 ? -static_cast<unsigned long long>(r) : r;
    std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", r < 0 ? "-" : "", a / 100, a % 100);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
  }
  return buffer;
}

void EditLine(int x, int y, std::string& s, int width) {
  if (s.size() > 255) s.resize(255);
  LineEditor(x, y, s, width).Run();
}

// Opens the editor again on the same text until it holds a number in range, so a refused entry
// such as "12a" can be corrected and an empty one is not accepted.
std::int32_t EditInteger(int x, int y, std::int32_t value, int width) {
  std::string text = std::to_string(value);
  std::int32_t result = 0;
  do {
    EditLine(x, y, text, width);
  } while (!ParseInteger(StripSpaces(text), result));
  return result;
}

// Editing starts from the value rounded to two decimals, so Enter alone returns the rounded
// number: 0.125 comes back as 0.13.
double EditReal(int x, int y, double value, int width) {
  std::string text = FormatReal(value);
  double result = 0;
  do {
    EditLine(x, y, text, width);
  } while (!ParseReal(StripSpaces(text), result));
  return result;
}

void SetTextSize(int n) { bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, n); }

// ---- InputField --------------------------------------------------------------------

void InputField::Init(int x1, int y1, int x2, int y2, char kind, std::string_view text) {
  Figure::Init(x1, y1, 7);
  X2 = x2;
  Y2 = y2;
  EditMasked = false;
  Kind = kind;
  Pressed = false;
  Text = std::string(text.substr(0, 255));
  InitialText = Text;
  Reserved = 0;
  // The first text fixes how many characters can be typed later, so a caller pads it with blanks
  // for a wider field, as Spinner::Init does.
  Width = static_cast<int>(Text.size());
  SavedTextSettings = CurrentTextSettings();
}

void InputField::Done() { RestoreTextStyle(SavedTextSettings); }

void InputField::Show() {
  Visible = true;
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  FillBar(X + 1, Y + 1, X2 - 1, Y2 - 1, 7);
  bgi::SetColor(15);
  DrawText();
  DrawBevelLines(X, Y, X2, Y2, 8, 15);
}

// Repaints only the inside and leaves the bevel. The spinner calls this and then DrawText to
// refresh its number.
void InputField::Hide() {
  Visible = false;
  FillBar(X + 2, Y + 2, X2 - 2, Y2 - 2, 7);
}

bool InputField::Contains(int px, int py) { return X < px && px < X2 && Y < py && py < Y2; }

void InputField::Toggle() {
  Hide();
  Pressed = !Pressed;
  Show();
}

void InputField::DrawText() { bgi::OutTextXY(X + 5, Y + 5, Text); }

// Edits Text according to Kind and returns Kind, or a blank for an unknown kind, for which no
// editor is opened.
char InputField::Edit() {
  // Numbers lose every blank; a string keeps those inside it (a directory
  // name may hold one) and loses only the padding at its end.
  std::string t = Kind == 'S' ? StripTrailingSpaces(Text) : StripSpaces(Text);
  if (t.empty()) Text.clear();
  double realValue = 0;
  std::int32_t intValue = 0;
  // Text that is not a number starts the editor at 0.
  if (!ParseReal(t, realValue)) realValue = 0;
  if (!ParseInteger(t, intValue)) intValue = 0;
  switch (Kind) {
    case 'S':
      EditLine(X + 5, Y + 5, t, Width);
      Text = t;
      return Kind;
    case 'I': Text = std::to_string(EditInteger(X + 5, Y + 5, intValue, Width)); return Kind;
    case 'R': Text = FormatReal(EditReal(X + 5, Y + 5, realValue, Width)); return Kind;
    default: return ' ';
  }
}

// ---- ChoiceMenu ----------------------------------------------------------------------

void ChoiceMenu::Init(std::string_view title) {
  Count = 0;
  Title = std::string(title.substr(0, 255));
  // Entries count from 1; a click on Cancel sets 0 in HitItem.
  Current = 1;
  CallerColor = bgi::GetColor();
  SavedTextSettings = CurrentTextSettings();
}

// Entries past kMaxItems are ignored. Each row is 25 pixels below the one before: the first spans
// y 187 to 210, just under the title bar, which ends at 183.
void ChoiceMenu::AddItem(std::string_view text) {
  if (Count >= kMaxItems) return;
  const int i = Count + 1;
  Lines[i] = std::string(text.substr(0, 40));
  Items[i] = std::make_unique<CheckItem>(122, 162 + 25 * i, 509, 185 + 25 * i, false, Lines[i]);
  Count = i;
}

void ChoiceMenu::Done() {
  for (auto& item : Items) {
    if (item) {
      item->Done();
      item.reset();
    }
  }
  OkBtn.Done();
  CancelBtn.Done();
  bgi::SetColor(CallerColor);
  RestoreTextSettings(SavedTextSettings);
  Button::Done();
}

void ChoiceMenu::Show() {
  for (int i = 1; i <= Count; ++i)
    if (Items[i]) Items[i]->Show();
  OkBtn.Show();
  CancelBtn.Show();
}

void ChoiceMenu::Hide() { Visible = false; }

// Takes the mark off the current entry, then marks the entry under the point. A click that misses
// them all leaves Current as it was but unmarked, and Run marks it again through Select.
int ChoiceMenu::HitItem(int x, int y) {
  if (Current >= 1 && Current <= Count && Items[Current] && Items[Current]->Pressed) Items[Current]->Toggle();
  for (int i = 1; i <= Count; ++i) {
    if (Items[i] && Items[i]->Contains(x, y)) {
      Items[i]->Toggle();
      Current = i;
    }
  }
  if (OkBtn.Contains(x, y)) OkBtn.Toggle();
  if (CancelBtn.Contains(x, y)) {
    CancelBtn.Toggle();
    Current = 0;
  }
  return Current;
}

void ChoiceMenu::Select(int i) {
  if (Current >= 1 && Current <= Count && Items[Current] && Items[Current]->Pressed) Items[Current]->Toggle();
  // One past the last entry wraps to the first, which is how Tab goes round: with three entries,
  // Select(4) marks entry 1.
  if (i > Count) i = 1;
  // With no entries the wrapped 1 is still out of range.
  if (i < 1 || i > Count) return;
  Current = i;
  Items[i]->Toggle();
}

void ChoiceMenu::DrawFrame(int n) {
  bgi::SetFillStyle(bgi::SolidFill, 7);
  // The frame grows by 30 pixels an entry and the rows by 25, so the buttons stay inside it: with
  // three entries they end at y 290 and the frame at 305.
  bgi::Bar(120, 162, 511, 215 + 30 * n);
  bgi::SetFillStyle(bgi::SolidFill, 1);
  bgi::Bar(122, 164, 509, 183);  // title bar
  bgi::Rectangle(121, 163, 510, 184);
  bgi::SetColor(1);
  bgi::Rectangle(120, 162, 511, 215 + 30 * n);
}

// The title in white on the title bar; the text style stays set for the lines.
void ChoiceMenu::DrawTitle() {
  bgi::SetColor(15);
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::OutTextXY(125, 165, Title);
}

// Draws the menu and loops until O.K., Cancel or the middle button ends it, then returns the
// number in Current as text.
std::string ChoiceMenu::Run() {
  const int n = Count;
  DrawFrame(n);
  for (int i = 1; i <= Count; ++i) Items[i]->Show();
  if (Count >= 1) Items[1]->Toggle();
  Current = 1;

  DrawTitle();

  bgi::SetColor(1);
  OkBtn.Init(200, 195 + 25 * n, 300, 215 + 25 * n, false, machine::Cp(_("O.K.")));
  CancelBtn.Init(350, 195 + 25 * n, 450, 215 + 25 * n, false, machine::Cp(_("Cancel")));
  OkBtn.Show();
  CancelBtn.Show();

  bool middle = false;
  bgi::FlushKeys();  // keys struck before the menu was up do not choose in it
  do {
    MouseShow();
    int mx = 0, my = 0;
    bool left = false, right = false;
    middle = false;
    bgi::Delay(200);
    bool key = false;
    // The middle button ends the wait too: it ends the menu.
    do {
      GetMouseState(mx, my, left, right, middle);
      key = bgi::KeyPressed();
    } while (!left && !right && !middle && !key);
    while (left) GetMouseState(mx, my, left, right, middle);
    // The pointer is hidden while marks and buttons are redrawn; the top of the loop shows it
    // again, and after the last round it stays hidden.
    MouseHide();
    if (key) {
      const std::string name = ReadKeyName();
      if (name == "TAB") Select(Current + 1);
      else if (name == "ENT") OkBtn.Toggle();
      else if (name == "ESC") CancelBtn.Toggle();
    } else {
      Current = HitItem(mx, my);
      // Select takes off a mark that HitItem has just set and sets it again, so exactly the
      // current entry ends up marked.
      if (Current > 0) Select(Current);
    }
  } while (!OkBtn.Pressed && !CancelBtn.Pressed && !middle);
  return std::to_string(Current);
}

// ---- ChoiceDialog --------------------------------------------------------------------

void ChoiceDialog::Init(int n, std::string_view title, const std::vector<std::string>& lines) {
  ChoiceMenu::Init(title);
  for (int i = 1; i <= kMaxItems; ++i)
    Lines[i] = i <= static_cast<int>(lines.size()) ? lines[i - 1].substr(0, 40) : std::string();
  // n may exceed the number of lines given; the entries beyond them have empty text. It is held
  // between 0 and kMaxItems because it indexes Items and Lines.
  Count = n < kMaxItems ? n : kMaxItems;
  if (Count < 0) Count = 0;
  // Frame, title and lines are drawn during Init, since the inherited Show draws only the entries'
  // boxes and the two buttons.
  DrawFrame(Count);
  for (int i = 1; i <= Count; ++i)
    Items[i] = std::make_unique<CheckItem>(124, 162 + 25 * i, 155, 185 + 25 * i, false, "");
  if (Count >= 1) Items[1]->Toggle();
  Current = 1;

  DrawTitle();
  for (int i = 1; i <= Count; ++i) bgi::OutTextXY(170, 172 + 25 * i, Lines[i]);
  bgi::SetColor(CallerColor);
  RestoreTextSettings(SavedTextSettings);

  // The buttons go below the entries there are, never below ten.
  OkBtn.Init(200, 195 + 25 * Count, 300, 215 + 25 * Count, false, machine::Cp(_("O.K.")));
  CancelBtn.Init(350, 195 + 25 * Count, 450, 215 + 25 * Count, false, machine::Cp(_("Cancel")));
}

// ---- Spinner -----------------------------------------------------------------------------

void Spinner::Init(std::string_view label, int x, int y, int value) {
  Figure::Init(x, y, 7);
  SX = x;
  SY = y;
  Label = std::string(label.substr(0, 255));
  Value = value;
  SavedTextSettings = CurrentTextSettings();
  Draw();
  PlusButton.Init(x + 54, y, x + 70, y + 14, false, "+");
  MinusButton.Init(x + 54, y + 15, x + 70, y + 30, false, "-");
  std::string text = std::to_string(value);
  // The field takes its width from this text, so an unpadded "7" would leave a single cell to type
  // in.
  if (text.size() < 5) text.resize(5, ' ');
  Field.Init(x, y + 7, x + 54, y + 30, 'I', text);
  ShowParts();
}

// The label and the box; the buttons and the field go over them.
void Spinner::Draw() {
  const int x = SX, y = SY;
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetColor(1);
  bgi::OutTextXY(x, y - 10, Label + ": ");
  FillBar(x - 2, y - 2, x + 70, y + 32, 1);
  FillBar(x, y, x + 68, y + 30, 7);
}

// The field (in the user-size default font) and the two buttons.
void Spinner::ShowParts() {
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
  // Hide followed by DrawText shows the number on fresh grey without the bevel that Field.Show
  // would add.
  Field.Hide();
  Field.DrawText();
  PlusButton.Show();
  MinusButton.Show();
}

void Spinner::Show() {
  Draw();
  ShowParts();
}

// Reads the field's text rather than Value, so a number just typed counts at once; text that does
// not parse counts as 0.
int Spinner::GetValue() {
  std::int32_t v = 0;
  if (!ParseInteger(StripSpaces(Field.Text), v)) v = 0;
  return v;
}

void Spinner::HandleClick(int x, int y) {
  // Plus and minus start from what the field shows, including a number typed since the last click.
  Value = GetValue();
  if (PlusButton.Contains(x, y)) {
    PlusButton.Toggle();
    // The button is toggled twice with a pause between, so it is seen going down and up.
    bgi::Delay(200);
    PlusButton.Toggle();
    ++Value;
    Field.SetText(std::to_string(Value));
  }
  if (MinusButton.Contains(x, y)) {
    MinusButton.Toggle();
    bgi::Delay(200);
    MinusButton.Toggle();
    --Value;
    Field.SetText(std::to_string(Value));
  }
  // Editing changes the field alone, and Value follows at the next click; GetValue gives the
  // current number.
  if (Field.Contains(x, y)) Field.Edit();
  Field.Hide();
  Field.DrawText();
}

void Spinner::Done() {
  Field.Done();
  PlusButton.Done();
  MinusButton.Done();
  // Last, because the field saved its settings after Draw had already changed the style, and its
  // Done puts those back.
  RestoreTextStyle(SavedTextSettings);
}

// ---- TextPanel ---------------------------------------------------------------------------

void TextPanel::Init(int x, int y, int color, int /*spare*/, std::string_view text) {
  CallerColor = bgi::GetColor();
  SavedTextSettings = CurrentTextSettings();
  std::string all(text);
  // A backslash ends each line, so one is added if missing and the loop closes the last line too:
  // "ab\cd" gives two lines, and an empty text gives one empty line.
  if (all.empty() || all.back() != '\\') all.push_back('\\');
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == '\\') {
      lines.push_back(all.substr(start, i - start));
      start = i + 1;
    }
  }
  // The longest line and a margin of one "M".
  int longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, bgi::TextWidth(line));
  const int width = longest > 0 ? bgi::TextWidth("M") + longest : 1;
  const int lineHeight = bgi::TextHeight("M");
  // The three extra line heights cover the top margin and the gaps: with four lines of 8-pixel
  // text the panel is 56 high and the last line ends at 43.
  const int height = lineHeight * (static_cast<int>(lines.size()) + 3);
  Button::Init(x, y, x + width, y + height, false, "");
  // The panel is drawn before its lines, or its face would cover them.
  Show();
  bgi::SetColor(color);
  for (std::size_t i = 0; i < lines.size(); ++i)
    bgi::OutTextXY(x + 5, y + 5 + static_cast<int>(i) * (lineHeight + 2), lines[i]);
}

void TextPanel::WaitClick() {
  // Keys struck before the panel appeared must not close it.
  bgi::FlushKeys();
  MouseShow();
  int mx = 0, my = 0;
  bool left = false, right = false, middle = false;
  bool key = false;
  do {
    bgi::Delay(50);
    GetMouseClicks(mx, my, left, right, middle);
    key = bgi::KeyPressed();
  } while (!left && !key);
  if (!left) {
    // The key that ended the wait is taken out, so the next reader does not get it.
    ReadKeyName();
    return;
  }
  // A left click anywhere ends the wait, but only one inside the panel toggles it.
  if (Contains(mx, my)) Toggle();
}

void TextPanel::Done() {
  RestoreTextStyle(SavedTextSettings);
  bgi::SetTextJustify(SavedTextSettings.horiz, SavedTextSettings.vert);
  bgi::SetColor(CallerColor);
  Button::Done();
}

}  // namespace uikit
