// The file dialog: a check-box dialog with two modes ("Ver Archivos" and
// "Directorio"), a file-name field, a scrolling list of up to seven names at
// a time and a directory field, over the directory services of bgi.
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
  static constexpr int kMaxEntries = 300;  // the search stops once the 300th is filled
  static constexpr int kMaxPath = 79;
  static constexpr int kListRows = 7;

  std::string Path;    // search pattern: directory and wildcard, "/" separators
  int FileCount = 0;   // names found (0..299)
  int ListX = 195, ListY = 315;
  std::vector<bgi::SearchRec> Entries;  // 1..FileCount, sorted by name
  std::vector<std::uint8_t> SavedArea;     // under the dialog, Init to Done
  std::vector<std::uint8_t> SavedStatus;   // under the status strip
  std::vector<std::uint8_t> SavedList;     // under the list window while it shows
  Button UpButton, DownButton;
  InputField NameField, DirField;
  // A message shown in the status strip under the list (code page 850);
  // the current directory is shown above it.
  std::string Status;

  FileDialog() = default;
  FileDialog(int n, std::string_view title, const std::vector<std::string>& lines) {
    Init(n, title, lines);
  }
  void Init(int n, std::string_view title, const std::vector<std::string>& lines);

  // Lists the ordinary files matching `pattern` (Path := pattern).
  void ListFiles(std::string_view pattern);
  // Runs the dialog: the chosen name, or "CANCEL".
  std::string Run() override;
  void Done() override;
  // Shows the list; the chosen name, or " " when none.
  std::string ListWindow();
  // Draws the status strip: the current directory and Status.
  void ShowStatus();
  // True when the last Run ended by Cancel, or by an empty directory text.
  bool Cancelled() const { return CancelBtn.Pressed || left_; }

  // The name as a list entry shows it: at most 12 characters, code page 850.
  static std::string ShortName(std::string_view name);

 private:
  // The selection on the visible rows 1..rows: a row, 0 for none, -1 or -2
  // to scroll up or down.
  int SelectRow(int rows, int top);
  void WriteRow(int row, int top, int color);
  void ShowName(std::string_view shown);
  bool ChangeDirectory(std::string& name);

  int listColor_ = 1;
  bool left_ = false;
};

}  // namespace uikit
