// "Resultados": the last results of the results file, newest first, on a
// screen of the launcher's own style, until a click or a key.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "launcher/launcher.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/results.h"
#include "uikit/results_csv.h"

namespace launcher {

namespace {

// Left edge, first row and row step of the table, in pixels. With MaxResultRows at 22 the last row
// starts at 96 + 21 * 14 = 390, above the inner bevel's bottom edge at 414; more rows or a larger
// step must still fit there.
constexpr int kTableX = 24, kTableY = 96, kRowH = 14;

// `text` (already in the screen's encoding) cut or blank-padded to `width`.
std::string Column(const std::string& text, std::size_t width) {
  std::string c = text.substr(0, width);
  c.resize(width, ' ');
  return c;
}

// Converts from UTF-8 itself, so the lines of ResultsTable, already converted, must not be passed
// through it.
void Text(int x, int y, int font, int size, int color, const std::string& utf8) {
  bgi::SetTextStyle(font, bgi::HorizDir, size);
  bgi::SetColor(color);
  bgi::OutTextXY(x, y, machine::Cp(utf8));
}

}  // namespace

std::string ResultsHeading() {
  // The widths must match those in ResultsTable: 17, 9 and 23, then three columns of 5 and a blank
  // with 3 letters. Each short title carries its own leading blank.
  return Column(_("Fecha"), 17) + Column(_("Usuario"), 9) + Column(_("Programa"), 23) +
         _(" Aci. Fal. Nota Sup.");
}

std::vector<std::string> ResultsTable(const std::vector<std::vector<std::string>>& records,
                                      std::size_t rows) {
  std::vector<std::string> lines;
  // Walks from the last record back and skips none, so line i comes from record size - 1 - i;
  // ShowResults relies on this to colour the rows.
  for (auto it = records.rbegin(); it != records.rend() && lines.size() < rows; ++it) {
    std::vector<std::string> f = *it;
    // A short record gets empty fields, so the indexes up to 7 below are valid.
    f.resize(9);
    // The file keeps its Spanish words; the screen shows the reader's.
    // TRANSLATORS: "passed?" column of the results table, at most 3 letters.
    if (f[7] == "sí") f[7] = _("sí");
    // TRANSLATORS: "passed?" column of the results table, at most 3 letters.
    else if (f[7] == "no") f[7] = _("no");
    // Converted only after the comparisons above, which need the file's UTF-8, and before the
    // cutting below, which counts one byte as one character. Line breaks inside a field become
    // blanks to keep the record on one row.
    for (std::string& field : f) {
      field = machine::Cp(field);
      std::replace(field.begin(), field.end(), '\n', ' ');
      std::replace(field.begin(), field.end(), '\r', ' ');
    }
    // Aligns to the right: "12" in 5 gives three blanks and "12". Longer text keeps its first w
    // characters, so the subtraction cannot wrap below zero.
    auto right = [](const std::string& s, std::size_t w) {
      const std::string t = s.substr(0, w);
      return std::string(w - t.size(), ' ') + t;
    };
    // The date without its seconds: "2026-12-26 09:41".
    lines.push_back(Column(f[0].substr(0, 16), 17) + Column(f[1], 9) + Column(f[2], 23) + right(f[4], 5) +
                    right(f[5], 5) + right(f[6], 5) + " " + f[7].substr(0, 3));
  }
  return lines;
}

Rect ResultsButton() { return {380, 432, 500, 462}; }

void ShowResults() {
  bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
  bgi::Bar(0, 0, 639, 479);
  bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(3, 2, 3, 2);
  bgi::SetColor(bgi::Yellow);
  bgi::OutTextXY(320, 4, machine::Cp(_("Resultados")));
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);

  const std::string path = uikit::ResultsFilePath();
  std::string error;
  const auto records = path.empty() ? std::vector<std::vector<std::string>>{}
                                    : uikit::ReadResultsFile(path, error);
  std::error_code ec;
  std::string note;
  // The order matters: records that were read win over an error, and an error counts as unreadable
  // only when the file exists, so a missing file reads as no results yet.
  if (path.empty()) note = _("Esta sesión no guarda resultados");
  else if (!records.empty()) note = _("Los últimos, del más reciente al más antiguo");
  else if (!error.empty() && std::filesystem::exists(path, ec))
    note = _("No se pudo leer el archivo de resultados");
  else note = _("Aún no hay resultados");

  bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
  bgi::Bar(12, 64, 627, 420);
  uikit::DrawBevelBox(12, 64, 627, 420, true);
  uikit::DrawBevelBox(18, 90, 621, 414, false);
  Text(kTableX, 72, bgi::DefaultFont, 1, bgi::Blue, ResultsHeading());
  const std::vector<std::string> lines = ResultsTable(records, MaxResultRows);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    // Passed in green, failed in red, no pass rule in black.
    const std::vector<std::string>& record = records[records.size() - 1 - i];
    // Taken from the raw record, since the line holds the translated word; raw records are not
    // padded, hence the size check.
    const std::string verdict = record.size() > 7 ? record[7] : "";
    bgi::SetColor(verdict == "sí" ? bgi::Green : verdict == "no" ? bgi::Red : bgi::Black);
    bgi::OutTextXY(kTableX, kTableY + kRowH * static_cast<int>(i), lines[i]);
  }
  // With no rows the note takes the table's place; otherwise it goes below the table.
  if (lines.empty()) Text(kTableX, kTableY + 4, bgi::DefaultFont, 1, bgi::DarkGray, note);

  bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
  bgi::Bar(0, 424, 639, 479);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(bgi::Cyan);
  if (!records.empty()) bgi::OutTextXY(20, 428, machine::Cp(note));
  if (!path.empty()) bgi::OutTextXY(20, 444, machine::Cp((_("Archivo: ") + path).substr(0, 100)));
  bgi::SetTextJustify(bgi::RightText, bgi::TopText);
  bgi::OutTextXY(620, 460, machine::Cp(_("Un clic o una tecla: volver")));
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);

  const uikit::ClickResult c = uikit::WaitClick(150, true, true);
  if (c.key) uikit::ReadKeyName();
}

}  // namespace launcher
