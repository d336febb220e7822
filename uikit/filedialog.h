// The file dialog: a check-box dialog with two modes ("Ver Archivos" and
// "Directorio"), a file-name field, a scrolling list of up to seven names at
// a time and a directory field, over the directory services of bgi.
//
// The list holds the files that match the pattern, then ".." (but at the
// root) and the directories, each shown with a "/" after its name; taking a
// directory enters it and lists it. The dialog's own controls (its modes,
// O.K., Cancel, the name field) answer a click while the list is open.
// Keys: in the list the arrows move, PgUp and PgDn turn the page, Enter takes
// the row and Esc leaves the dialog as Cancel does; with the list closed
// Enter is O.K., Esc is Cancel and Tab ticks the next mode.
//
// Names are kept as the file system has them (UTF-8 bytes, any length); the
// list shows each in at most 12 characters of code page 850 (longer names
// shortened with "~"), and the chosen name comes back whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bgi/directory.h"
#include "uikit/dialogs.h"

namespace uikit {

class FileDialog : public ChoiceDialog {
 public:
  static constexpr int kMaxEntries = 300;  // files listed: one less than this
  static constexpr int kMaxDirectories = 200;
  static constexpr int kMaxPath = 79;
  static constexpr int kListRows = 7;

  std::string Path;   // search pattern: directory and wildcard, "/" separators
  int FileCount = 0;  // files listed (0..299)
  int DirCount = 0;   // directories listed after them, ".." first
  int NotShown = 0;   // names found beyond what the list holds
  int ListX = 195, ListY = 315;
  // 1..FileCount the files, then FileCount+1..FileCount+DirCount the
  // directories, each part sorted by name.
  std::vector<bgi::SearchRec> Entries;
  std::vector<std::uint8_t> SavedArea;    // under the dialog, Init to Done
  std::vector<std::uint8_t> SavedStatus;  // under the status strip
  std::vector<std::uint8_t> SavedList;    // under the list window while it shows
  Button UpButton, DownButton;
  InputField NameField, DirField;
  // A message shown in the status strip under the list (code page 850);
  // the current directory is shown above it.
  std::string Status;
  // Names the owner adds after the files of every listing, in every
  // directory (a choice that is no file of the disk); taken like files.
  std::vector<std::string> ExtraNames;

  FileDialog() = default;
  FileDialog(int n, std::string_view title, const std::vector<std::string>& lines) { Init(n, title, lines); }
  void Init(int n, std::string_view title, const std::vector<std::string>& lines);

  // Lists the ordinary files matching `pattern` and the directories of the
  // pattern's directory (Path := pattern).
  void ListFiles(std::string_view pattern);
  int EntryCount() const { return FileCount + DirCount; }
  bool IsDirectory(int i) const { return i > FileCount && i <= EntryCount(); }
  // Runs the dialog: the chosen name, or "CANCEL".
  std::string Run() override;
  void Done() override;
  // Shows the list; the chosen name, or " " when none.
  std::string ListWindow();
  // Draws the status strip: the current directory and Status (or, without
  // one, how many names the list could not hold).
  void ShowStatus();
  // True when the last Run ended by Cancel, or by an empty directory text.
  bool Cancelled() const { return CancelBtn.Pressed || left_; }

  // The name as a list entry shows it: at most 12 characters, code page 850.
  static std::string ShortName(std::string_view name);
  // A directory's entry: its name and "/", in at most 12 characters.
  static std::string DirectoryName(std::string_view name);

 private:
  // The selection on the visible rows 1..rows: a row, 0 for none, -1 or -2
  // to scroll up or down, kControlClick for a click on one of the dialog's
  // controls (kept in pending_; markedRow_ is the row marked then).
  static constexpr int kControlClick = -3;
  static constexpr int kEscape = -4;  // Esc: the dialog is left as by Cancel
  int SelectRow(int rows, int top);
  bool OnControl(int x, int y);
  // Runs the list: the name it gives, or `current` when a click on a control
  // closed it (O.K. then gives the file marked in it, if any).
  std::string ListChoice(const std::string& current);
  // Enters directory entry i and lists it with the same pattern.
  void EnterDirectory(int i);
  void WriteRow(int row, int top, int color);
  void ShowName(std::string_view shown);
  bool ChangeDirectory(std::string& name);

  int listColor_ = 1;
  bool left_ = false;
  bool escaped_ = false;  // the list was left by Esc
  bool pending_ = false;  // a click on a control, taken from the list
  int pendingX_ = 0, pendingY_ = 0;
  int markedRow_ = 0;   // the entry marked when it came
  std::string marked_;  // that entry's name when it is a file
};

}  // namespace uikit
