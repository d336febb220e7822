// The launcher's screen and its loop: the family title, six program buttons
// with their emblems and names, "Guía", "Salir", and the programs started
// from it.
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "launcher/launcher.h"
#include "machine/cp437.h"
#include "machine/exec.h"
#include "machine/guide.h"
#include "machine/i18n.h"
#include "machine/platform.h"
#include "machine/program_name.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"

namespace launcher {

namespace fs = std::filesystem;

namespace {

constexpr int kButtonW = 190, kButtonH = 150;
constexpr int kColumns[3] = {20, 225, 430};
constexpr int kRows[2] = {84, 248};
constexpr int kEmblem = 100;  // the emblem's square, centred in the button's upper part
constexpr int kMessageY = 408;

const char* const kFamilyTitle = N_("DIBUJO TÉCNICO");
const char* const kSuiteName = N_("Trazas: seis programas de geometría descriptiva");
const char* const kHint = N_("1 a 6: abrir  -  G: guía  -  R: resultados  -  Esc: salir");
const char* const kGuideQuestion = N_("¿Qué guía? Pulsa el número del programa o haz clic en él");
const char* const kUnavailable = N_("no disponible");

void Beep(int hz, int ms) {
  bgi::Sound(hz);
  bgi::Delay(ms);
  bgi::NoSound();
}

void CentredText(int cx, int y, int font, int mult, int div, int color, const std::string& utf8) {
  bgi::SetTextStyle(font, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(mult, div, mult, div);
  bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
  bgi::SetColor(color);
  bgi::OutTextXY(cx, y, machine::Cp(utf8));
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

// The largest of a few sizes of the names in which every name fits its button.
std::pair<int, int> TitleSize() {
  for (const auto& [m, d] : {std::pair{3, 4}, {2, 3}, {3, 5}}) {
    bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
    bgi::SetUserCharSize(m, d, m, d);
    bool fits = true;
    for (const machine::ProgramInfo& p : machine::SuitePrograms())
      fits = fits && bgi::TextWidth(machine::Cp(machine::Translate(p.title))) <= kButtonW - 12;
    if (fits) return {m, d};
  }
  return {1, 2};
}

void DrawProgramButton(int index, bool pressed) {
  const machine::ProgramInfo& p = machine::SuitePrograms()[index];
  const Rect r = ProgramButton(index);
  bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
  bgi::Bar(r.x1, r.y1, r.x2, r.y2);
  uikit::DrawBevelBox(r.x1, r.y1, r.x2, r.y2, !pressed);
  const int shift = pressed ? 1 : 0;
  const bool on = Available[index];
  DrawEmblem(index, (r.x1 + r.x2) / 2 - kEmblem / 2 + shift, r.y1 + 8 + shift, kEmblem, on);
  const int cx = (r.x1 + r.x2) / 2 + shift;
  const auto [mult, div] = TitleSize();
  CentredText(cx, r.y1 + 110 + shift, bgi::TriplexFont, mult, div, on ? bgi::Blue : bgi::DarkGray,
              machine::Translate(p.title));
  // The key that starts it, in the top-left corner.
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
  bgi::SetColor(on ? bgi::Red : bgi::DarkGray);
  bgi::OutTextXY(r.x1 + 8 + shift, r.y1 + 8 + shift, std::to_string(index + 1));
  if (!on) CentredText(cx, r.y1 + 136, bgi::SmallFont, 1, 1, bgi::DarkGray, machine::Translate(kUnavailable));
}

// A captioned button; the caption at `mult`/`div` of the triplex font, set
// `dy` pixels down.
void DrawTextButton(const Rect& r, const char* text, bool pressed, int mult = 1, int div = 1, int dy = 2) {
  bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
  bgi::Bar(r.x1, r.y1, r.x2, r.y2);
  uikit::DrawBevelBox(r.x1, r.y1, r.x2, r.y2, !pressed);
  CentredText((r.x1 + r.x2) / 2 + (pressed ? 1 : 0), r.y1 + dy + (pressed ? 1 : 0), bgi::TriplexFont, mult,
              div, bgi::Blue, text);
}

void DrawExitButton(bool pressed) { DrawTextButton(ExitButton(), _("Salir"), pressed); }
void DrawGuideButton(bool pressed) { DrawTextButton(GuideButton(), _("Guía"), pressed); }
// "Resultados" is longer than the others: a smaller size of the font.
void DrawResultsButton(bool pressed) { DrawTextButton(ResultsButton(), _("Resultados"), pressed, 2, 3, 4); }

constexpr int kExit = -1, kNothing = -2, kGuide = -3, kResults = -4;

// The pressed look for a moment, as the programs' buttons do.
void PressFeedback(int index) {
  const auto draw = [index](bool pressed) {
    if (index == kExit) DrawExitButton(pressed);
    else if (index == kGuide) DrawGuideButton(pressed);
    else if (index == kResults) DrawResultsButton(pressed);
    else DrawProgramButton(index, pressed);
  };
  draw(true);
  Beep(500, 150);
  draw(false);
}

// What ended the wait: a program (0..5), leaving (kExit), the guides
// (kGuide), the results (kResults), or nothing (kNothing).
int WaitChoice() {
  const uikit::ClickResult c = uikit::WaitClick(150, true, true);
  if (c.key) {
    const std::string key = uikit::ReadKeyName();
    if (key == "ESC") return kExit;
    if (key == "G" || key == "g") return kGuide;
    if (key == "R" || key == "r") return kResults;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') return key[0] - '1';
    return kNothing;
  }
  if (!c.left) return kNothing;
  for (int i = 0; i < 6; ++i)
    if (ProgramButton(i).Contains(c.x, c.y)) return i;
  if (ExitButton().Contains(c.x, c.y)) {
    PressFeedback(kExit);
    return kExit;
  }
  if (GuideButton().Contains(c.x, c.y)) return kGuide;
  if (ResultsButton().Contains(c.x, c.y)) {
    PressFeedback(kResults);
    return kResults;
  }
  return kNothing;
}

// After "Guía": the program whose guide opens (its number or a click; "Guía"
// again, the launcher's own guide); Esc or anything else, none.
void ChooseGuide() {
  PressFeedback(kGuide);
  ShowMessage(machine::Translate(kGuideQuestion));
  const int choice = WaitChoice();
  ShowMessage("");
  if (choice == kGuide) OpenGuide(-1);
  else if (choice >= 0) OpenGuide(choice);
}

}  // namespace

std::array<bool, 6> Available = [] {
  std::array<bool, 6> built{};
  for (std::size_t i = 0; i < built.size(); ++i) built[i] = machine::SuitePrograms()[i].built;
  return built;
}();

Rect ProgramButton(int index) {
  const int x = kColumns[index % 3], y = kRows[index / 3];
  return {x, y, x + kButtonW, y + kButtonH};
}

Rect ExitButton() { return {270, 432, 370, 462}; }

Rect GuideButton() { return {160, 432, 260, 462}; }

void DrawScreen() {
  bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
  bgi::Bar(0, 0, 639, 479);
  // Low enough that the accent of the É stays on the screen.
  CentredText(320, 7, bgi::TriplexFont, 3, 2, bgi::Yellow, _(kFamilyTitle));
  CentredText(320, 54, bgi::SmallFont, 3, 2, bgi::White, _(kSuiteName));
  for (int i = 0; i < 6; ++i) DrawProgramButton(i, false);
  ShowMessage("");
  DrawGuideButton(false);
  DrawResultsButton(false);
  DrawExitButton(false);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(bgi::Cyan);
  bgi::OutTextXY(20, 444, machine::Cp(machine::VersionLine()));
  bgi::SetTextJustify(bgi::RightText, bgi::TopText);
  bgi::OutTextXY(620, 466, machine::Cp(machine::Translate(kHint)));
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

void ShowMessage(const std::string& utf8) {
  bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
  bgi::Bar(0, kMessageY, 639, kMessageY + 20);
  if (!utf8.empty()) CentredText(320, kMessageY, bgi::SmallFont, 3, 2, bgi::LightRed, utf8);
}

std::string ProgramPath(const machine::ProgramInfo& p) {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path dir = exe.parent_path();
  for (const fs::path& candidate : {dir / machine::InstalledName(p), dir / ".." / p.name / p.name})
    if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  return {};
}

bool StartProgram(int index) {
  const machine::ProgramInfo& p = machine::SuitePrograms()[index];
  const std::string path = ProgramPath(p);
  std::string error = D_("not found beside ") + machine::ProgramName();
  if (!path.empty()) {
    // The program gets the launcher's settings, except its recordings (they
    // would overwrite the launcher's); headless, it runs headless on its own
    // script, TRAZAS_SCRIPT_<NAME> (no input without one).
    std::string upper = p.name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char* own = std::getenv(("TRAZAS_SCRIPT_" + upper).c_str());
    const bool headless = machine::RunningHeadless();
    std::vector<std::pair<std::string, std::string>> env{
        {"TRAZAS_RECORD", ""},
        {"TRAZAS_GIF", ""},
        {"TRAZAS_SCRIPT", own ? own : ""},
        {"TRAZAS_BACKEND", headless ? "headless" : (own && *own ? "window" : "")}};
    const machine::ExternalResult r = machine::RunExternalProgram({path}, env);
    if (r.started) return true;
    error = r.error;
  }
  machine::WriteError(machine::ProgramName() + D_(": cannot start ") + machine::InstalledName(p) + ": " +
                      error);
  ShowMessage(std::string(_("No se pudo abrir «")) + machine::Translate(p.title) + "»");
  Beep(200, 300);
  return false;
}

namespace {
std::string lastGuide;
}  // namespace

const std::string& LastGuide() { return lastGuide; }

bool OpenGuide(int index) {
  const machine::ProgramInfo& p = index < 0 ? machine::LauncherInfo() : machine::SuitePrograms()[index];
  std::string error;
  const std::string page = machine::GuidePage(p);
  // Headless (a script replayed, a random session) the page is found but no
  // browser starts: such a run never opens windows on the desktop.
  bool opened = false;
  if (page.empty()) error = D_("its guide is not installed (no share/doc/trazas/html beside the launcher)");
  else opened = machine::RunningHeadless() || machine::OpenInBrowser(page, error);
  lastGuide = opened ? page : "";
  if (opened) {
    ShowMessage(std::string(_("La guía de «")) + machine::Translate(p.title) +
                _("» se abre en el navegador"));
    return true;
  }
  machine::WriteError(machine::ProgramName() + D_(": cannot open the guide of ") + machine::InstalledName(p) +
                      ": " + error);
  ShowMessage(std::string(_("No se pudo abrir la guía de «")) + machine::Translate(p.title) + "»");
  Beep(200, 300);
  return false;
}

int ProgramBody() {
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  if (bgi::GraphResult() != bgi::grOk) {
    bgi::WriteChar(7);
    return 1;
  }
  uikit::MouseReset();
  DrawScreen();
  for (;;) {
    const int choice = WaitChoice();
    if (choice == kExit) break;
    if (choice == kGuide) ChooseGuide();
    if (choice == kResults) {
      ShowResults();
      DrawScreen();
      continue;
    }
    if (choice < 0) continue;
    if (!Available[choice]) continue;  // disabled
    PressFeedback(choice);
    if (StartProgram(choice)) DrawScreen();
  }
  bgi::CloseGraph();
  return 0;
}

}  // namespace launcher
