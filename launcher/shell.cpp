// The launcher's screen and its loop: the family title, six program buttons
// with their emblems and names, "Guía", "Salir", "Resultados", the language
// button and its list, and the programs started from it.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "machine/i18n.h"
#include "bgi/crt.h"
#include "bgi/graph.h"
#include "launcher/launcher.h"
#include "machine/cp437.h"
#include "machine/exec.h"
#include "machine/guide.h"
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
// TRANSLATORS: the keys stay G, R, I and Esc in every language.
const char* const kHint = N_("1 a 6: abrir  -  G: guía  -  R: resultados  -  I: idioma  -  Esc: salir");
const char* const kGuideQuestion = N_("¿Qué guía? Pulsa el número del programa o haz clic en él");
const char* const kUnavailable = N_("no disponible");

// `format` with its one %s replaced by `text`.
std::string Fill(const char* format, const std::string& text) {
  std::string s = format;
  const auto at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, text);
  return s;
}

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
      fits = fits && bgi::TextWidth(machine::Cp(_(p.title))) <= kButtonW - 12;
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
              _(p.title));
  // The key that starts it, in the top-left corner.
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
  bgi::SetColor(on ? bgi::Red : bgi::DarkGray);
  bgi::OutTextXY(r.x1 + 8 + shift, r.y1 + 8 + shift, std::to_string(index + 1));
  if (!on) CentredText(cx, r.y1 + 136, bgi::SmallFont, 1, 1, bgi::DarkGray, _(kUnavailable));
}

// A captioned button: the caption in the triplex font at the largest of a
// few sizes at which it fits, set lower as the size shrinks; centred on `cx`
// (the button's middle when 0) and drawn in `color`.
// `fixed`, when given, is the size instead.
void DrawTextButton(const Rect& r, const std::string& text, bool pressed, int cx = 0, int color = bgi::Blue,
                    const CaptionSize* fixed = nullptr) {
  bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
  bgi::Bar(r.x1, r.y1, r.x2, r.y2);
  uikit::DrawBevelBox(r.x1, r.y1, r.x2, r.y2, !pressed);
  if (cx == 0) cx = (r.x1 + r.x2) / 2;
  const int room = 2 * std::min(cx - r.x1, r.x2 - cx) - kCaptionMargin;
  const CaptionSize size = fixed != nullptr ? *fixed : FitCaption(text, room);
  CentredText(cx + (pressed ? 1 : 0), r.y1 + size.dy + (pressed ? 1 : 0), bgi::TriplexFont, size.mult,
              size.div, color, text);
}

void DrawExitButton(bool pressed) { DrawTextButton(ExitButton(), _("Salir"), pressed); }
void DrawGuideButton(bool pressed) { DrawTextButton(GuideButton(), _("Guía"), pressed); }
void DrawResultsButton(bool pressed) { DrawTextButton(ResultsButton(), _("Resultados"), pressed); }

// A small globe, the sign of a language chooser, centred on (cx, cy).
void DrawGlobe(int cx, int cy, int color) {
  bgi::SetColor(color);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  bgi::Circle(cx, cy, 9);
  // A meridian: an ellipse half as wide, as a polygon.
  bgi::PointType meridian[17];
  for (int i = 0; i <= 16; ++i) {
    const double a = i * 3.14159265358979 / 8;
    meridian[i] = {cx + static_cast<int>(std::lround(4.5 * std::cos(a))),
                   cy + static_cast<int>(std::lround(9 * std::sin(a)))};
  }
  bgi::DrawPoly(17, meridian);
  bgi::Line(cx, cy - 9, cx, cy + 9);
  bgi::Line(cx - 9, cy, cx + 9, cy);
  bgi::Line(cx - 7, cy - 5, cx + 7, cy - 5);
  bgi::Line(cx - 7, cy + 5, cx + 7, cy + 5);
}

// The language button: the globe and the name of the language in use.
void DrawLanguageButton(bool pressed) {
  const Rect r = LanguageButton();
  const int shift = pressed ? 1 : 0;
  const CaptionSize size = LanguageNameSize();
  DrawTextButton(r, Languages()[CurrentLanguageIndex()].name, pressed, (r.x1 + kGlobeRoom + r.x2) / 2,
                 bgi::Blue, &size);
  DrawGlobe(r.x1 + 14 + shift, (r.y1 + r.y2) / 2 + shift, bgi::Blue);
}

// An entry of the language list: its key and its name; the language in use
// is shown pressed, in red.
void DrawLanguageEntry(int index, bool pressed) {
  const Rect r = LanguageEntry(index);
  const bool current = index == CurrentLanguageIndex();
  const CaptionSize size = LanguageNameSize();
  DrawTextButton(r, Languages()[index].name, pressed || current, (r.x1 + kGlobeRoom + r.x2) / 2,
                 current ? bgi::Red : bgi::Blue, &size);
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetColor(bgi::Red);
  bgi::OutTextXY(r.x1 + 8, (r.y1 + r.y2) / 2 - 3, std::to_string(index + 1));
}

constexpr int kExit = -1, kNothing = -2, kGuide = -3, kResults = -4, kLanguage = -5;

// The pressed look for a moment, as the programs' buttons do.
void PressFeedback(int index) {
  const auto draw = [index](bool pressed) {
    if (index == kExit) DrawExitButton(pressed);
    else if (index == kGuide) DrawGuideButton(pressed);
    else if (index == kResults) DrawResultsButton(pressed);
    else if (index == kLanguage) DrawLanguageButton(pressed);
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
    if (key == "I" || key == "i") return kLanguage;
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
  if (LanguageButton().Contains(c.x, c.y)) return kLanguage;
  return kNothing;
}

// After "Guía": the program whose guide opens (its number or a click; "Guía"
// again, the launcher's own guide); Esc or anything else, none.
void ChooseGuide() {
  PressFeedback(kGuide);
  ShowMessage(_(kGuideQuestion));
  const int choice = WaitChoice();
  ShowMessage("");
  if (choice == kGuide) OpenGuide(-1);
  else if (choice >= 0) OpenGuide(choice);
}

// The language button: the list of the five languages above it, until one
// is picked (a click or its number) or the list is left (Esc, any other key
// or click); a language picked is the launcher's at once, and remembered.
void ChooseLanguageFromList() {
  PressFeedback(kLanguage);
  const int count = static_cast<int>(Languages().size());
  const Rect top = LanguageEntry(0), bottom = LanguageEntry(count - 1);
  bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
  bgi::Bar(top.x1 - 6, top.y1 - 6, bottom.x2 + 6, bottom.y2 + 3);
  bgi::SetColor(bgi::Cyan);
  bgi::Rectangle(top.x1 - 4, top.y1 - 4, bottom.x2 + 4, bottom.y2 + 2);
  for (int i = 0; i < count; ++i) DrawLanguageEntry(i, false);
  int picked = -1;
  uikit::ClickResult c = uikit::WaitClick(150, true, true);
  if (c.key) {
    const std::string key = uikit::ReadKeyName();
    if (key.size() == 1 && key[0] >= '1' && key[0] < '1' + count) picked = key[0] - '1';
  } else if (c.left) {
    for (int i = 0; i < count; ++i)
      if (LanguageEntry(i).Contains(c.x, c.y)) picked = i;
  }
  if (picked >= 0) {
    DrawLanguageEntry(picked, true);
    Beep(500, 150);
    ChooseLanguage(Languages()[picked].code);
  }
  DrawScreen();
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

Rect LanguageButton() { return {510, 432, 620, 462}; }

Rect LanguageEntry(int index) {
  const int count = static_cast<int>(Languages().size());
  const int y = 432 - (count - index) * 32;
  return {510, y, 620, y + 28};
}

CaptionSize LanguageNameSize() {
  const Rect r = LanguageButton();
  CaptionSize size = FitCaption(Languages()[0].name, r.x2 - r.x1 - kGlobeRoom - kCaptionMargin);
  for (const Language& l : Languages()) {
    const CaptionSize s = FitCaption(l.name, r.x2 - r.x1 - kGlobeRoom - kCaptionMargin);
    if (s.mult * size.div < size.mult * s.div) size = s;
  }
  return size;
}

CaptionSize FitCaption(const std::string& utf8, int width) {
  static constexpr CaptionSize kSizes[] = {{1, 1, 2}, {2, 3, 4}, {3, 5, 6}, {1, 2, 7}};
  for (const CaptionSize& size : kSizes) {
    bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
    bgi::SetUserCharSize(size.mult, size.div, size.mult, size.div);
    if (bgi::TextWidth(machine::Cp(utf8)) <= width) return size;
  }
  return kSizes[std::size(kSizes) - 1];
}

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
  DrawLanguageButton(false);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(bgi::Cyan);
  bgi::OutTextXY(20, 444, machine::Cp(machine::VersionLine()));
  bgi::SetTextJustify(bgi::RightText, bgi::TopText);
  bgi::OutTextXY(620, 466, machine::Cp(_(kHint)));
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
  std::string error = "not found beside " + machine::ProgramName();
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
    // The language chosen here, ahead of the environment's.
    if (!ChosenLanguage().empty()) env.emplace_back("LANGUAGE", ChosenLanguage());
    const machine::ExternalResult r = machine::RunExternalProgram({path}, env);
    if (r.started) return true;
    error = r.error;
  }
  machine::WriteError(machine::ProgramName() + ": cannot start " + machine::InstalledName(p) + ": " + error);
  ShowMessage(Fill(_("No se pudo abrir «%s»"), _(p.title)));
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
  if (page.empty()) error = "its guide is not installed (no share/doc/trazas/html beside the launcher)";
  else opened = machine::RunningHeadless() || machine::OpenInBrowser(page, error);
  lastGuide = opened ? page : "";
  if (opened) {
    ShowMessage(Fill(_("La guía de «%s» se abre en el navegador"), _(p.title)));
    return true;
  }
  machine::WriteError(machine::ProgramName() + ": cannot open the guide of " + machine::InstalledName(p) +
                      ": " + error);
  ShowMessage(Fill(_("No se pudo abrir la guía de «%s»"), _(p.title)));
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
  LoadChosenLanguage();
  uikit::MouseReset();
  DrawScreen();
  for (;;) {
    const int choice = WaitChoice();
    if (choice == kExit) break;
    if (choice == kGuide) ChooseGuide();
    if (choice == kLanguage) ChooseLanguageFromList();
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
