/*
 * Lets the user pick a file by mouse or keyboard: it reads a directory into one list, files first
 * and directories after them, shows it in a paged window and returns the chosen name or "CANCEL".
 * Run drives the modes: mode 1 opens the list through ListChoice, ListWindow and SelectRow, mode 2
 * asks for another directory through ChangeDirectory. Init has to come first, since it saves the
 * screen areas that Done puts back and fills the list that Run opens. A click on a dialog control
 * while the list is open closes the list and waits in pending_ for Run's next pass.
 */
#include "machine/i18n.h"
#include "uikit/filedialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "bgi/crt.h"
#include "machine/codepage.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"

namespace uikit {

namespace {

// The file-name field and the directory field share this rectangle.
constexpr int kFieldX1 = 195, kFieldY1 = 280, kFieldX2 = 390, kFieldY2 = 305;
// Run gives both fields this many blanks as initial text, and InputField takes the number of
// characters it edits from that length.
constexpr int kFieldChars = 20;
// Characters of the default font that fit inside the field box.
constexpr int kFieldShown = (kFieldX2 - 5 - (kFieldX1 + 5)) / 8;
// The status strip under the list window.
constexpr int kStatusX1 = 120, kStatusY1 = 414, kStatusX2 = 511, kStatusY2 = 446;
// (511 - 120 - 10) / 8 = 47 characters.
constexpr int kStatusChars = (kStatusX2 - kStatusX1 - 10) / 8;

// The block carries its own width and height, so PutImage needs just the top left corner, which
// must be the x1, y1 given here.
std::vector<std::uint8_t> Capture(int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> block(bgi::ImageSize(x1, y1, x2, y2));
  bgi::GetImage(x1, y1, x2, y2, block);
  return block;
}

// The last `n` characters of `s`, with "..." in front when cut.
std::string Tail(const std::string& s, std::size_t n) {
  if (s.size() <= n) return s;
  // The dots count in n: ten characters cut to n = 8 give "..." and the last five. n must be at
  // least 3, because the unsigned n - 3 would wrap below that.
  return "..." + s.substr(s.size() - (n - 3));
}

// Where the wildcard part of a pattern begins: after the last "/" that comes
// before the first wildcard character.
std::size_t NameStart(std::string_view t) {
  const std::size_t wild = t.find_first_of("*?");
  const std::size_t slash = t.rfind('/', wild == std::string_view::npos ? std::string_view::npos : wild);
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

// Cuts after the conversion to the code page, where a character is one byte, so an accented letter
// is not split as it could be in UTF-8.
std::string FileDialog::ShortName(std::string_view name) {
  std::string shown = machine::Cp(name);
  if (shown.size() <= 12) return shown;
  // Keep a short extension: "engranaje_grande.sis" shows as "engrana~.sis".
  const std::size_t dot = shown.rfind('.');
  // The 4 includes the dot, so an extension has at most three letters; a long name ending in
  // ".html" gets the plain cut below.
  if (dot != std::string::npos && dot > 0 && shown.size() - dot <= 4) {
    const std::string ext = shown.substr(dot);
    // With ".sis" this keeps 12 - 1 - 4 = 7 characters of the name, and the result is 12 long.
    return shown.substr(0, 12 - 1 - ext.size()) + "~" + ext;
  }
  return shown.substr(0, 11) + "~";
}

void FileDialog::Init(int n, std::string_view title, const std::vector<std::string>& lines) {
  ListX = 195;
  ListY = 315;
  // Both areas must be captured before ChoiceDialog::Init, or Done would put the dialog back
  // instead of what lay under it.
  SavedArea = Capture(120, 162, 511, 265 + 30 * n);
  SavedStatus = Capture(kStatusX1, kStatusY1, kStatusX2, kStatusY2);
  ChoiceDialog::Init(n, title, lines);
  // The current directory; the status strip shows where that is.
  ListFiles("*.*");
  if (n < 2) Show();
}

std::string FileDialog::DirectoryName(std::string_view name) {
  const std::string shown = machine::Cp(name);
  if (shown.size() <= 11) return shown + "/";
  // 10 characters and "~/" make 12, the same limit as in ShortName.
  return shown.substr(0, 10) + "~/";
}

// Rebuilds Entries for a pattern and stores the pattern in Path. Entry 0 is a filler, so files are
// 1..FileCount and the DirCount directories follow; list rows and markedRow_ rely on this order.
void FileDialog::ListFiles(std::string_view pattern) {
  Path = std::string(pattern.substr(0, kMaxPath));
  Entries.assign(1, bgi::SearchRec{});
  NotShown = 0;
  bgi::SearchRec rec;
  bgi::FindFirst(Path, bgi::Archive, rec);
  int found = 0;
  while (bgi::DosError == bgi::DosOk) {
    // Every name past what the list holds is only counted.
    if (++found < kMaxEntries) {
      Entries.push_back(rec);
      // The stored copy lets go of the search state; rec keeps it for FindNext.
      Entries.back().state.reset();
    }
    bgi::FindNext(rec);
  }
  // Counted before ExtraNames are added, which would otherwise hide some of the files left out.
  NotShown = found - (static_cast<int>(Entries.size()) - 1);
  std::sort(Entries.begin() + 1, Entries.end(),
            [](const bgi::SearchRec& a, const bgi::SearchRec& b) { return a.Name < b.Name; });
  // Added after the sort, so these keep their own order behind the files found. Those that no
  // longer fit are dropped and not counted in NotShown.
  for (const std::string& extra : ExtraNames) {
    if (static_cast<int>(Entries.size()) >= kMaxEntries) break;
    bgi::SearchRec e;
    e.Name = extra;
    e.Attr = bgi::Archive;
    Entries.push_back(e);
  }
  FileCount = static_cast<int>(Entries.size()) - 1;

  // The directories of the pattern's directory: ".." first, but at the root.
  const std::string dirPart = Path.substr(0, NameStart(Path));
  std::error_code ec;
  // With ec a failure does not throw; the list then simply has no "..".
  const std::filesystem::path here =
      std::filesystem::canonical(dirPart.empty() ? std::string(".") : bgi::HostPath(dirPart), ec);
  if (!ec && here != here.root_path()) {
    bgi::SearchRec up;
    up.Name = "..";
    up.Attr = bgi::Directory;
    Entries.push_back(up);
  }
  // The sort below starts here, so ".." stays ahead of the other directories.
  const std::size_t firstDir = Entries.size();
  int dirs = 0;
  bgi::FindFirst(dirPart + "*", bgi::Directory, rec);
  while (bgi::DosError == bgi::DosOk) {
    if (++dirs <= kMaxDirectories) {
      Entries.push_back(rec);
      Entries.back().state.reset();
    }
    bgi::FindNext(rec);
  }
  NotShown += std::max(0, dirs - kMaxDirectories);
  std::sort(Entries.begin() + static_cast<std::ptrdiff_t>(firstDir), Entries.end(),
            [](const bgi::SearchRec& a, const bgi::SearchRec& b) { return a.Name < b.Name; });
  // Includes "..", which does not count towards kMaxDirectories.
  DirCount = static_cast<int>(Entries.size()) - 1 - FileCount;
}

void FileDialog::ShowStatus() {
  const int color = bgi::GetColor();
  const bgi::TextSettingsType saved = CurrentTextSettings();
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  DrawBevelBox(kStatusX1, kStatusY1, kStatusX2, kStatusY2, false);
  const std::string dir = _("Directorio: ");
  bgi::SetColor(1);
  // The path gets what the label leaves, 47 - 12 = 35 characters for the Spanish text. Its end is
  // kept, as that tells directories apart best.
  bgi::OutTextXY(kStatusX1 + 5, kStatusY1 + 6,
                 dir + Tail(machine::Cp(bgi::GetDir()), kStatusChars - dir.size()));
  std::string line = Status;
  // A message in Status takes precedence over the count of names left out.
  if (line.empty() && NotShown > 0) {
    line = NotShown == 1 ? "No se muestra 1 fichero más"
                         : "No se muestran " + std::to_string(NotShown) + " ficheros más";
    line = machine::Cp(line + " (caben " + std::to_string(kMaxEntries - 1) + ")");
  }
  bgi::SetColor(4);
  bgi::OutTextXY(kStatusX1 + 5, kStatusY1 + 19, line.substr(0, kStatusChars));
  RestoreTextSettings(saved);
  bgi::SetColor(color);
}

void FileDialog::ShowName(std::string_view name) {
  const std::string cp = machine::Cp(name);
  DrawBevelBox(kFieldX1, kFieldY1, kFieldX2, kFieldY2, false);
  bgi::SetColor(1);
  // Up to (390 - 5 - 200) / 8 = 23 characters fit; a longer name falls back to the 12 of
  // ShortName.
  bgi::OutTextXY(kFieldX1 + 5, kFieldY1 + 5, cp.size() <= kFieldShown ? cp : ShortName(name));
}

// row counts from 1 within the page and top is the number of entries before it, so the entry is
// top + row. The row height must agree with the one SelectRow uses to find the row under the
// pointer.
void FileDialog::WriteRow(int row, int top, int color) {
  const int h = bgi::TextHeight("M") + 2;
  bgi::SetColor(color);
  const int i = top + row;
  bgi::OutTextXY(ListX + 9, ListY + 8 + (row - 1) * h,
                 IsDirectory(i) ? DirectoryName(Entries[i].Name) : ShortName(Entries[i].Name));
}

// Returns the chosen row (1..rows), 0 for the right button, -1 or -2 for a page up or down,
// kEscape, or kControlClick with the click stored for Run.
int FileDialog::SelectRow(int rows, int top) {
  const int x = ListX, y = ListY;
  const int h = bgi::TextHeight("M") + 2;
  const int rowTop = y + 8;
  int current = 1;
  for (;;) {
    WriteRow(current, top, 15);
    MouseShow();
    bgi::Delay(1000);
    int mx = 0, my = 0;
    bool left = false, right = false, middle = false, key = false;
    do {
      GetMouseState(mx, my, left, right, middle);
      key = bgi::KeyPressed();
    } while (!left && !right && !key);
    if (left && !key) {
      // Waits for the release, so one press is not read again as a second click. mx and my end up
      // where the button was let go.
      bool l = true, r = false, m = false;
      while (l) GetMouseState(mx, my, l, r, m);
    }
    MouseHide();
    WriteRow(current, top, listColor_);
    if (key) {
      const std::string name = ReadKeyName();
      // Arrow keys move the pointer to the middle of the neighbouring row and derive the row from
      // it. With h = 10 and row 3, py is rowTop + 25; down makes it 35, and 35 / 10 + 1 = 4. Past
      // either end the row stays as it was.
      int px = x + 20, py = rowTop + (current - 1) * h + h / 2;
      if (name == "CSUP") py -= h;
      else if (name == "CSDN") py += h;
      else if (name == "ENT") return current;
      else if (name == "PGUP") return -1;
      else if (name == "PGDN") return -2;
      else if (name == "ESC") return kEscape;
      else continue;  // other keys change nothing
      SetMousePos(px, py);
      if (py >= rowTop && py < rowTop + rows * h) current = (py - rowTop) / h + 1;
      continue;
    }
    if (right) return 0;
    if (OnControl(mx, my)) {
      pending_ = true;
      pendingX_ = mx;
      pendingY_ = my;
      // Kept as an entry number, since the page is unknown once the list has closed.
      markedRow_ = top + current;
      return kControlClick;
    }
    if (UpButton.Contains(mx, my)) {
      UpButton.Toggle();
      bgi::Delay(1000);
      UpButton.Toggle();
      return -1;
    }
    if (DownButton.Contains(mx, my)) {
      DownButton.Toggle();
      bgi::Delay(2000);
      DownButton.Toggle();
      return -2;
    }
    // Only rows that hold a name can be chosen.
    if (mx >= x + 9 && mx <= x + 152 && my >= rowTop && my < rowTop + rows * h) {
      const int row = (my - rowTop) / h + 1;
      // The first click on a row marks it and a click on the marked row chooses it.
      if (row == current) return current;
      current = row;
    }
  }
}

// Returns the chosen name, or " " when nothing was chosen; escaped_, pending_ and marked_ tell how
// the list closed.
std::string FileDialog::ListWindow() {
  const int x = ListX, y = ListY;
  MouseHide();
  listColor_ = bgi::GetColor();
  // The corner must match the PutImage at the end.
  SavedList = Capture(x - 5, y - 5, x + 198, y + 95);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  bgi::SetFillStyle(bgi::SolidFill, 8);
  bgi::Bar(x - 5, y - 5, x + 198, y + 95);
  bgi::SetFillStyle(bgi::SolidFill, 7);
  bgi::Bar(x, y, x + 193, y + 90);
  bgi::SetColor(listColor_);
  bgi::Rectangle(x, y, x + 193, y + 90);
  bgi::Bar(x + 8, y + 5, x + 152, y + 85);

  DrawBevelBox(x + 159, y + 4, x + 186, y + 25, true);
  DrawBevelBox(x + 159, y + 64, x + 186, y + 85, true);
  bgi::SetColor(listColor_);
  bgi::Rectangle(x + 157, y + 2, x + 186, y + 87);
  SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
  ::bgi::MoveTo(x + 164, y + 15);
  bgi::LineRel(8, -8);
  bgi::LineRel(8, 8);
  ::bgi::MoveTo(x + 164, y + 69);
  bgi::LineRel(8, 8);
  bgi::LineRel(8, -8);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  // The same rectangles as the two boxes drawn above, so a click on an arrow hits its button.
  UpButton.Init(x + 159, y + 4, x + 186, y + 25, false, "");
  DownButton.Init(x + 159, y + 64, x + 186, y + 85, false, "");

  std::string result = " ";
  marked_.clear();
  escaped_ = false;
  if (EntryCount() > 0) {
    int top = 0, selection = 0;
    for (;;) {
      // top moves by whole pages from 0. If a page held 8 rows, 20 entries would give tops 0, 8
      // and 16, the last page with 4 rows.
      const int last = std::min(top + kListRows, EntryCount());
      bgi::SetFillStyle(bgi::SolidFill, 7);
      bgi::Bar(x + 8, y + 5, x + 152, y + 85);
      for (int i = 1; i <= last - top; ++i) WriteRow(i, top, listColor_);
      selection = SelectRow(last - top, top);
      if (selection == kEscape) {
        escaped_ = true;
        selection = 0;
        break;
      }
      if (selection == -1 && top > 0) top -= kListRows;
      // A page further down only while names remain below this one.
      if (selection == -2 && last < EntryCount()) top += kListRows;
      // A directory is entered rather than returned, and the list starts again at its first page.
      if (selection > 0 && IsDirectory(top + selection)) {
        EnterDirectory(top + selection);
        top = 0;
        if (EntryCount() > 0) continue;
        selection = 0;
        break;
      }
      if (selection >= 0) break;
      if (selection == kControlClick) {
        // Files come first in Entries, so this bound keeps a marked directory from being taken as
        // a file name.
        if (markedRow_ >= 1 && markedRow_ <= FileCount) marked_ = Entries[markedRow_].Name;
        break;
      }
    }
    if (selection > 0) result = Entries[top + selection].Name;
  }
  UpButton.Done();
  DownButton.Done();
  bgi::PutImage(x - 5, y - 5, SavedList, bgi::NormalPut);
  SavedList.clear();
  bgi::SetColor(listColor_);
  return result;
}

// Without a pending click the list's answer replaces the name, even when it is " ". With one,
// current is kept unless O.K. was clicked on a marked file.
std::string FileDialog::ListChoice(const std::string& current) {
  const std::string got = ListWindow();
  if (!pending_) return got;
  // A click on a control chose nothing in the list, but O.K. takes the file
  // marked in it.
  if (OkBtn.Contains(pendingX_, pendingY_) && !marked_.empty()) return marked_;
  return current;
}

bool FileDialog::OnControl(int x, int y) {
  for (int i = 1; i <= Count; ++i)
    if (Items[i] && Items[i]->Contains(x, y)) return true;
  return OkBtn.Contains(x, y) || CancelBtn.Contains(x, y) || NameField.Contains(x, y);
}

void FileDialog::EnterDirectory(int i) {
  const std::size_t start = NameStart(Path);
  const std::string dirPart = Path.substr(0, start);
  if (bgi::ChDir(dirPart + Entries[i].Name) != bgi::DosOk) {
    bgi::WriteChar(7);
    // Uses Entries[i] before ListFiles below rebuilds the list.
    Status = "No se puede entrar en " + machine::Cp(Entries[i].Name);
  } else {
    Status.clear();
  }
  // The pattern now speaks of the directory entered.
  ListFiles(std::string(Path.substr(start)));
  ShowStatus();
}

// Repeats until a directory is entered that has files to list, then puts the choice in name and
// returns true. An empty text returns false.
bool FileDialog::ChangeDirectory(std::string& name) {
  for (;;) {
    // ListFiles overwrites Path before ChDir has shown whether the directory exists.
    const std::string oldPath = Path;
    DirField.SetText(machine::Cp(Path));
    bgi::SetColor(15);
    DrawBevelBox(kFieldX1, kFieldY1, kFieldX2, kFieldY2, false);
    DirField.Edit();
    const std::string t = bgi::HostPath(machine::Utf8(DirField.Text));
    // An empty directory text (Esc, then Enter) leaves the dialog.
    if (t.empty()) return false;
    ListFiles(t);
    std::string dir;
    std::string pattern = "*.*";
    if (t.find_first_of("*?") != std::string::npos) {
      const std::size_t start = NameStart(t);
      dir = t.substr(0, start);
      pattern = t.substr(start);
      if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    } else {
      dir = t;
      if (dir.back() != '/') dir += '/';
      Path = dir + "*.*";
    }
    if (bgi::ChDir(dir) != bgi::DosOk) {
      Path = oldPath;
      Status = "No existe el directorio " + machine::Cp(t);
      ShowStatus();
      bgi::WriteChar(7);
      continue;
    }
    // The pattern now speaks of the directory just entered.
    Path = pattern;
    Status.clear();
    ShowStatus();
    if (FileCount <= 0) continue;
    name = ListChoice(name);
    return true;
  }
}

std::string FileDialog::Run() {
  bgi::FlushKeys();
  const bgi::TextSettingsType saved = CurrentTextSettings();
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  // O.K. may still be pressed from an earlier run and would end the loop on its first pass.
  if (OkBtn.Pressed) OkBtn.Toggle();
  NameField.Init(kFieldX1, kFieldY1, kFieldX2, kFieldY2, 'S', std::string(kFieldChars, ' '));
  DirField.Init(kFieldX1, kFieldY1, kFieldX2, kFieldY2, 'S', std::string(kFieldChars, ' '));
  left_ = false;
  if (FileCount <= 0 && Status.empty())
    Status = "No hay ficheros " + machine::Cp(Path) + " en este directorio";
  ShowStatus();
  // The names of the list are written in blue.
  bgi::SetColor(1);

  std::string name = " ";
  bool first = true, left = false, middle = false, leave = false;
  int mode = 1;
  pending_ = false;
  auto openList = [&] {
    name = ListChoice(name);
    ShowName(name);
    // Esc in the list leaves the dialog, as Cancel does.
    if (escaped_) CancelBtn.Toggle();
  };
  for (;;) {
    // With no files there is nothing to click in the list, so this pass skips the wait for input
    // and goes straight to the directory field.
    if (FileCount <= 0 && !pending_) {
      mode = 2;
    } else if (first) {
      openList();
      first = false;
      if (CancelBtn.Pressed) break;
    }
    // Outside the name field, so a pass without a click does not open its editor.
    int mx = -1, my = -1;
    bool right = false;
    left = middle = false;
    if (pending_) {
      // The click on a control that closed the list acts now.
      pending_ = false;
      mx = pendingX_;
      my = pendingY_;
      left = true;
      // For a click on O.K. over the open list, ListChoice has already put the marked file in
      // name; HitItem now presses the button and the loop ends below.
      mode = HitItem(mx, my);
      if (mode > 0) Select(mode);
    } else if (FileCount > 0) {
      MouseShow();
      bgi::Delay(200);
      bool key = false;
      do {
        GetMouseState(mx, my, left, right, middle);
        key = bgi::KeyPressed();
      } while (!left && !right && !key);
      for (bool l = left, r, m; l;) GetMouseState(mx, my, l, r, m);
      MouseHide();
      if (key && !left && !right) {
        // A key works no control under the pointer: Enter is O.K., Esc
        // Cancel, Tab the next mode; any other key does nothing.
        const std::string k = ReadKeyName();
        mx = my = kNowhere;
        if (k == "ENT") OkBtn.Toggle();
        else if (k == "ESC") CancelBtn.Toggle();
        else if (k == "TAB") Select(Current + 1);
        else continue;
        mode = Current;
      } else {
        mode = HitItem(mx, my);
        if (mode > 0) Select(mode);  // keeps the mode's box ticked
      }
    }
    if (NameField.Contains(mx, my)) {
      // Keeps the edit from also opening the list or the directory field in this pass.
      mode = 0;
      bgi::SetFillStyle(bgi::SolidFill, 7);
      bgi::Bar(kFieldX1, kFieldY1, kFieldX2, kFieldY2);
      bgi::SetColor(1);
      // " " stands for no name: it is edited as an empty text and put back if the text stays
      // empty.
      NameField.SetText(machine::Cp(name == " " ? std::string() : name));
      NameField.Edit();
      name = machine::Utf8(NameField.Text);
      if (name.empty()) name.assign(1, ' ');
      ShowName(name);
    }
    // Tested before the modes, because HitItem can return the current mode for a click on O.K.,
    // which would open the list again.
    if (OkBtn.Pressed || CancelBtn.Pressed) break;
    if (mode == 1) {
      openList();
      if (CancelBtn.Pressed) break;
    } else if (mode == 2) {
      if (!ChangeDirectory(name)) {
        leave = left_ = true;
        break;
      }
      // Goes back to the list mode, so the directory field does not reopen on the next pass.
      Select(1);
      mode = 1;
      ShowName(name);
    }
    if (middle) break;
  }
  RestoreTextSettings(saved);
  NameField.Done();
  DirField.Done();
  if (leave || CancelBtn.Pressed || name == " ") return "CANCEL";
  return name;
}

void FileDialog::Done() {
  ChoiceDialog::Done();
  // Put back after the base class has finished, so the saved pixels are the last drawn. Clearing
  // the blocks makes a second call skip them.
  if (!SavedArea.empty()) bgi::PutImage(120, 162, SavedArea, bgi::NormalPut);
  if (!SavedStatus.empty()) bgi::PutImage(kStatusX1, kStatusY1, SavedStatus, bgi::NormalPut);
  SavedArea.clear();
  SavedStatus.clear();
}

}  // namespace uikit
