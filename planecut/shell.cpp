// The program around the figures: start-up, main menu, case browser and
// closing screen.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "machine/program_info.h"
#include "planecut/background.h"
#include "planecut/planecut.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/pictures.h"
#include "uikit/results.h"
#include "uikit/widgets.h"

namespace planecut {

using uikit::WorldX;
using uikit::WorldY;

// Divisors of the character size, set by StartGraphics. A size of 2 over TextDivX is double on a
// 640-wide screen, where the divisor is 1, and normal on one of 320.
int TextDivX = 1;
int TextDivY = 1;
// Score of the running test: cleared when a test starts, raised after an answer and read by
// ReportTest once the questions end.
std::int16_t RightCount = 0;
std::int16_t WrongCount = 0;
// The background's own register values until the picture brings its own.
std::array<std::uint8_t, 16> PictureHeader = BackgroundPalette;
std::string BackgroundPicture = "VORTELA1.vga";
// Set once the message about an unusable picture is out. ShowBackground runs again after each test
// answer and would otherwise repeat it.
bool BackgroundReported = false;

const char* const ProgramTitle = N_("Intersección de planos");

namespace {

// The graphics layer carries its driver and fonts itself; the path is kept
// for the call's sake.
constexpr const char* DriverPath = "";

// The menu splits the title over two lines, one above the icons and one below them, so the halves
// are translated separately from ProgramTitle.
constexpr const char* ProgramTitleFirst = N_("Intersección");
constexpr const char* ProgramTitleRest = N_("de planos");
constexpr const char* FamilyTitle = N_("DIBUJO TÉCNICO");
constexpr const char* SuiteName = N_("Trazas: seis programas de geometría descriptiva");
constexpr const char* CreditsLine = N_("Proyecto Trazas, programa libre");
constexpr const char* ContactLine = N_("Equipo Trazas");

// Takes design units. The closing screen's texts and the contact line call OutTextXY directly
// instead, with pixels.
void OutDesign(int x, int y, std::string_view text) { bgi::OutTextXY(WorldX(x), WorldY(y), text); }

// Leading blanks that bring a title written at x = 10 inside the closing
// panel, which starts at x = 80.
std::string PadIntoPanel(const std::string& title) {
  // Blanks are added until they are at least 90 pixels wide. With a blank of 16 pixels that takes
  // six (96), and the title starts at x = 106. The width is measured in the current font, so the
  // text style must be set before the call.
  std::string pad;
  while (10 + bgi::TextWidth(pad) < 100) pad += ' ';
  return pad + title;
}

// The tone lasts until NoSound, so the delay sets its length. It also keeps the pressed button in
// view before the next screen is drawn.
void Beep500() {
  bgi::Sound(500);
  bgi::Delay(150);
  bgi::NoSound();
}

// ---- main menu ------------------------------------------------------------------

void DrawConstructionIcon() {
  struct Seg {
    int x1, y1, x2, y2;
  };
  // Draws one group of segments in a common colour and width. The line style stays in force after
  // the call.
  auto lines = [](int color, int width, std::initializer_list<Seg> segs) {
    bgi::SetLineStyle(bgi::SolidLn, 0, width);
    for (const Seg& s : segs) uikit::WorldLine(s.x1, s.y1, s.x2, s.y2, color);
  };
  lines(1, 1, {{270, 187, 194, 187}, {204, 189, 194, 189}, {270, 189, 260, 189}, {230, 190, 230, 184}});
  lines(12, 3, {{258, 159, 209, 187}, {256, 222, 210, 188}});
  lines(10, 3, {{263, 170, 199, 170}, {263, 208, 199, 208}});
  // The group before left the width at 3; the two small frames need thin lines again.
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  uikit::WorldRect(258, 213, 281, 236, 1);
  uikit::WorldRect(190, 213, 213, 236, 1);
  lines(9, 1,
        {{211, 224, 193, 224},
         {279, 224, 261, 224},
         {197, 226, 193, 226},
         {211, 226, 207, 226},
         {265, 226, 261, 226},
         {278, 226, 274, 226},
         {208, 215, 201, 222},
         {206, 216, 199, 223},
         {209, 233, 200, 224},
         {277, 218, 261, 218},
         {277, 231, 261, 231}});
}

// The menu panel reaches down to hold, under "salir", the button of the
// made-up exercises.
constexpr int MenuBottom = 417;
// Corners in design units, as x1, y1, x2, y2. The lower edge, 406, has to stay above MenuBottom.
constexpr std::array<int, 4> NewExercisesButton{242, 382, 392, 406};

// One cycle of the main menu; false when the exit button was pressed.
bool MenuCycle() {
  // The panel is painted again on each cycle, because the browser and the tests leave their own
  // pictures on the screen.
  bgi::SetFillStyle(bgi::SolidFill, 7);
  bgi::Bar(WorldX(154), WorldY(89), WorldX(480), WorldY(MenuBottom));
  bgi::SetLineStyle(bgi::SolidLn, 0, 3);
  bgi::SetColor(1);
  bgi::Rectangle(WorldX(154), WorldY(89), WorldX(480), WorldY(MenuBottom));

  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(1);
  OutDesign(207, 90, machine::Cp(machine::Translate(ProgramTitleFirst)));
  OutDesign(219, 252, machine::Cp(machine::Translate(ProgramTitleRest)));
  OutDesign(276, 314, machine::Cp(_("salir")));

  DrawConstructionIcon();

  bgi::SetTextStyle(bgi::SansSerifFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetColor(5);
  bgi::SetUserCharSize(2, TextDivX, 2, TextDivY);
  OutDesign(374, 135, machine::Cp("?"));
  bgi::SetUserCharSize(1, TextDivX, 1, TextDivY);
  OutDesign(361, 193, machine::Cp(_("test")));

  // These three buttons have no caption of their own: the icon and words drawn above serve as
  // their faces, so the rectangles must keep surrounding them.
  uikit::Button construction(185, 140, 287, 241, false, "");
  uikit::Button test(338, 140, 440, 241, false, "");
  uikit::Button exit(264, 321, 361, 349, false, "");
  uikit::Button fresh(NewExercisesButton[0], NewExercisesButton[1], NewExercisesButton[2],
                      NewExercisesButton[3], false, machine::Cp(_("Ejercicios nuevos")));
  construction.Show();
  test.Show();
  exit.Show();
  fresh.Show();

  const uikit::ClickResult click = uikit::WaitClick(150, true, true);
  // Esc leaves the program (its closing screen); any other key does nothing.
  const bool escape = click.key && bgi::KeyPressed() && uikit::ReadKeyName() == "ESC";

  // The four rectangles do not overlap, so one click starts at most one action. The action runs to
  // its end here, and the menu is drawn again only in the next cycle.
  if (construction.Contains(click.x, click.y)) {
    construction.Toggle();
    Beep500();
    BrowseCases();
  }
  if (test.Contains(click.x, click.y)) {
    test.Toggle();
    Beep500();
    RunTest();
  }
  if (fresh.Contains(click.x, click.y)) {
    fresh.Toggle();
    Beep500();
    RunNewExercises();
  }
  // Esc presses the exit button just as a click does, so the button's state alone decides whether
  // to leave.
  if (exit.Contains(click.x, click.y) || escape) exit.Toggle();

  // Read before Done is called on the buttons. The result is turned round, since MainMenu goes on
  // while this function returns true.
  const bool leave = exit.IsPressed();
  construction.Done();
  test.Done();
  exit.Done();
  fresh.Done();
  return !leave;
}

// ---- case browser ---------------------------------------------------------------

struct Seg {
  // Ends of a segment in design units; in the icon table x1 = 0 marks an unused place.
  int x1, y1, x2, y2;
};

// The ground line under each kind button: its x range and its two end marks.
struct IconGround {
  int x1, x2, m1a, m1b, m2a, m2b;
};
// Entries 0 to 7 belong to the left group and 8 to 15 to the right, so entry k sits in button k +
// 1. The first ground line, from 20 to 41, lies inside button 1, which spans 17 to 44.
constexpr std::array<IconGround, 16> kIconGrounds{{
    {20, 41, 19, 23, 38, 42},
    {48, 69, 48, 52, 66, 70},
    {76, 97, 76, 80, 93, 97},
    {104, 125, 104, 108, 121, 125},
    {132, 153, 132, 136, 150, 154},
    {161, 182, 160, 164, 178, 182},
    {188, 209, 188, 192, 205, 209},
    {216, 237, 216, 220, 233, 237},
    {400, 421, 400, 404, 417, 421},
    {427, 448, 428, 432, 444, 448},
    {455, 476, 455, 459, 472, 476},
    {483, 504, 483, 487, 501, 505},
    {511, 532, 511, 515, 528, 532},
    {539, 560, 540, 544, 558, 562},
    {568, 589, 568, 572, 585, 589},
    {596, 617, 596, 600, 614, 618},
}};

// The traces that mark each kind, left group then right group.
const std::array<std::array<Seg, 2>, 16> kIconTraces{{
    {{{36, 442, 28, 450}, {35, 459, 28, 452}}},
    {{{68, 445, 50, 445}, {68, 459, 50, 459}}},
    {{{93, 443, 86, 450}, {86, 463, 86, 452}}},
    {{{120, 460, 111, 451}, {111, 443, 111, 451}}},
    {{{152, 444, 133, 444}, {0, 0, 0, 0}}},
    {{{180, 459, 161, 459}, {0, 0, 0, 0}}},
    {{{199, 463, 199, 440}, {0, 0, 0, 0}}},
    {{{234, 451, 220, 451}, {0, 0, 0, 0}}},
    {{{416, 442, 408, 450}, {415, 459, 408, 452}}},
    {{{447, 445, 429, 445}, {447, 459, 429, 459}}},
    {{{471, 443, 464, 450}, {464, 463, 464, 452}}},
    {{{500, 460, 491, 451}, {491, 443, 491, 451}}},
    {{{531, 444, 512, 444}, {0, 0, 0, 0}}},
    {{{559, 459, 540, 459}, {0, 0, 0, 0}}},
    {{{578, 463, 578, 440}, {0, 0, 0, 0}}},
    {{{613, 451, 599, 451}, {0, 0, 0, 0}}},
}};

void DrawKindIcons() {
  // Both tables are read with the same index, so their entries must stay in the same order.
  for (std::size_t k = 0; k < kIconGrounds.size(); ++k) {
    const IconGround& g = kIconGrounds[k];
    bgi::SetLineStyle(bgi::SolidLn, 0, 1);
    uikit::WorldLine(g.x1, 451, g.x2, 451, 9);
    uikit::WorldLine(g.m1a, 453, g.m1b, 453, 9);
    uikit::WorldLine(g.m2a, 453, g.m2b, 453, 9);
    bgi::SetLineStyle(bgi::SolidLn, 0, 3);
    // Kinds with a single trace fill the second place with zeros, which the test on x1 skips.
    for (const Seg& s : kIconTraces[k])
      if (s.x1 != 0) uikit::WorldLine(s.x1, s.y1, s.x2, s.y2, 9);
  }
}

// Left edge of button k, from 1 to 16. Button 8 starts at 17 + 28 * 7 = 213 and ends at 240,
// button 9 starts at 396; INTERSEC and TERMINAR stand in the gap between.
int KindButtonX(int k) { return k <= 8 ? 17 + 28 * (k - 1) : 396 + 28 * (k - 9); }

// Handles one group of kind buttons (first..first+7) for a click at (x, y):
// pressed buttons are shown again over the restored screen, and a button
// under the pointer becomes the group's only pressed one.
void HandleGroup(std::array<uikit::Button, 17>& kinds, int first, int x, int y, int& chosen) {
  for (int k = first; k < first + 8; ++k) {
    // The restored screen was saved while no kind was pressed, so a pressed button would look
    // raised if it were not shown again.
    if (kinds[k].IsPressed()) kinds[k].Show();
    if (kinds[k].Contains(x, y)) {
      // The kind's number within its group: button 11 of the group that starts at 9 gives 3. A
      // click outside the group leaves the earlier choice as it was.
      chosen = k - first + 1;
      // Releasing the whole group first also covers a click on the button already pressed: it goes
      // up here and down again below, so the choice is kept.
      for (int j = first; j < first + 8; ++j)
        if (kinds[j].IsPressed()) kinds[j].Toggle();
      kinds[k].Toggle();
    }
  }
}

}  // namespace

// The caller picks the font; this sets only size and colour, and both stay changed afterwards. The
// shadow goes first, 3 units right and 3 up, so that the text lies over it.
void ShadowText(int x, int y, int mx, int my, int shadowColor, int textColor, std::string_view s) {
  const std::string_view text = s.substr(0, 80);
  bgi::SetUserCharSize(mx, TextDivX, my, TextDivY);
  bgi::SetColor(shadowColor);
  OutDesign(x + 3, y - 3, text);
  bgi::SetColor(textColor);
  OutDesign(x, y, text);
}

namespace {

// What was wrong with a picture that could not be used, for the message.
std::string WhatWasWrong(const std::string& name, const uikit::ReadReport& report) {
  if (report.result != uikit::ReadResult::Damaged) return report.Describe();
  // Only a whole file is checked for damage: its header can be looked at.
  std::uint8_t header[16] = {};
  if (std::FILE* f = std::fopen(machine::FindDataFile(name).c_str(), "rb")) {
    if (std::fread(header, 1, sizeof header, f) != sizeof header) std::fill_n(header, 16, 0);
    std::fclose(f);
  }
  // Sixteen equal bytes are reported with their value, so a header filled with 0x20 reads "all
  // 0x20"; any other header gets the message about values above 63.
  const bool same = std::all_of(header, header + 16, [&](std::uint8_t b) { return b == header[0]; });
  // snprintf cuts a translation that does not fit in 79 bytes and still ends the string.
  char text[80];
  if (same) {
    std::snprintf(text, sizeof text, D_("its palette header is implausible (all 0x%02X)"), header[0]);
  } else {
    std::snprintf(text, sizeof text, "%s", D_("its palette header is implausible (values above 63)"));
  }
  return text;
}

}  // namespace

void ShowBackground() {
  // The picture with the title and labels in the reader's language.
  const std::string name = machine::LocalizedDataName(BackgroundPicture);
  // A good load fills the screen store and writes the picture's sixteen register values to
  // PictureHeader; RestoreScreen then brings the store to the screen.
  const uikit::ReadReport report = uikit::LoadVgaPicture(name, PictureHeader.data());
  if (report) {
    uikit::RestoreScreen();
    return;
  }
  if (!BackgroundReported) {
    BackgroundReported = true;
    // An empty result means the file was not found, and the message then quotes the bare name
    // instead of a path.
    const std::string found = machine::FindDataFile(name);
    machine::WriteError(
        D_("planecut: background picture ") + machine::QuotedName(found.empty() ? name : found) + " " +
        (report.result == uikit::ReadResult::Missing
             ? D_("is missing (looked in ") + machine::DataSearchList() + ")"
         : report.result == uikit::ReadResult::Short || report.result == uikit::ReadResult::Unreadable
             ? std::string(report.result == uikit::ReadResult::Short ? D_("is ") : "") + report.Describe()
             : D_("is damaged: ") + WhatWasWrong(name, report)) +
        D_("; drawing the background instead"));
  }
  // The same drawing the file holds, kept in the store as a loaded picture
  // would be.
  DrawBackground();
  uikit::SaveScreen();
  // Keeps the palette in step with the picture just drawn, whatever an earlier picture left in
  // PictureHeader.
  PictureHeader = BackgroundPalette;
}

// Call it after ShowBackground, which decides what PictureHeader holds.
void ApplyPicturePalette() {
  std::array<std::uint8_t, 17> registers{};
  for (std::size_t i = 0; i < PictureHeader.size(); ++i) registers[i] = PictureHeader[i];
  // The seventeenth value of an EGA palette block is the screen border; 0 keeps it black.
  registers[16] = 0;
  uikit::SetEgaPalette(registers.data());
}

bool StartGraphics() {
  int driver = bgi::VGA;
  int mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, DriverPath);
  // Checked before anything else uses the screen; on failure the store, window and mouse are left
  // untouched.
  if (bgi::GraphResult() != bgi::grOk) return false;
  uikit::ScreenMaxX = static_cast<std::int16_t>(bgi::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(bgi::GetMaxY());
  // In the 640 by 480 mode asked for, the largest coordinates are 639 and 479, so both divisors
  // are 1.
  TextDivX = bgi::GetMaxX() <= 320 ? 2 : 1;
  TextDivY = bgi::GetMaxY() <= 200 ? 2 : 1;
  uikit::AllocateScreenStore();
  // The design space is 640 units wide and 481 high. WorldX and WorldY turn its units into pixels,
  // so nothing may be placed with them before this window is selected.
  uikit::DefineWindow(1, 0, 481, 640, 0);
  uikit::SelectWindow(1);
  uikit::MouseReset();
  // A ramp of cyan shades in colours 0..5, and the colours the menu uses.
  constexpr std::array<int, 6> kCyan{0, 24, 32, 40, 48, 56};
  for (int i = 0; i <= 5; ++i) bgi::SetRGBPalette(i, 0, kCyan[i], kCyan[i]);
  // These calls remap single colours; 11 and 13 get the same value and therefore look alike.
  bgi::SetPalette(12, 39);
  bgi::SetPalette(13, 12);
  bgi::SetPalette(11, 12);
  bgi::SetPalette(10, 17);
  return true;
}

// Builds the empty browser once and saves it. Each click then starts from that saved screen, with
// the pressed buttons and perhaps a new figure drawn over it.
void BrowseCases() {
  ShowBackground();
  ApplyPicturePalette();
  uikit::WorldBevelBox(12, 434, 630, 470, false);
  DrawKindIcons();

  std::array<uikit::Button, 17> kinds;  // 1..16
  for (int k = 1; k <= 16; ++k) {
    const int x1 = KindButtonX(k);
    kinds[k].Init(x1, 437, x1 + 27, 466, false, "");
    kinds[k].Show();
  }
  uikit::WorldBevelBox(242, 440, 316, 462, true);
  uikit::Button intersect(242, 440, 316, 462, false, machine::Cp(_("INTERSEC")));
  uikit::WorldBevelBox(319, 440, 392, 462, true);
  uikit::Button finish(319, 440, 392, 462, false, machine::Cp(_("TERMINAR")));
  intersect.Show();
  finish.Show();
  // Saved only when the icons and buttons are complete and none is pressed; this replaces the
  // plain background in the store.
  uikit::SaveScreen();

  int leftKind = 0, rightKind = 0;
  for (;;) {
    const uikit::ClickResult click = uikit::WaitClick(100, true, true);
    // The restore comes after the wait, so a figure stays in view until the next click or key, and
    // is then wiped.
    uikit::RestoreScreen();
    int key = 0;
    // Takes the key out of the buffer, so that it does not end the next wait too.
    if (bgi::KeyPressed()) key = bgi::ReadKey();
    // Both groups are handled even when the click hit neither, because this is also what draws
    // their pressed buttons again.
    HandleGroup(kinds, 1, click.x, click.y, leftKind);
    HandleGroup(kinds, 9, click.x, click.y, rightKind);
    if (finish.Contains(click.x, click.y)) finish.Toggle();
    // Enter is the browser's default action, INTERSEC.
    if (intersect.Contains(click.x, click.y) || key == 13) {
      intersect.Toggle();
      // Nothing is drawn until both sides have a kind. Left 3 and right 8 give case 38. The two
      // toggles around the call keep INTERSEC down while the figure is drawn.
      if (leftKind != 0 && rightKind != 0) DrawCase(10 * leftKind + rightKind);
      intersect.Toggle();
    }
    // Esc, the middle mouse button and TERMINAR all end the browser, after any drawing this click
    // asked for.
    if (key == 27 || click.middle || finish.IsPressed()) break;
  }
  for (int k = 1; k <= 16; ++k) kinds[k].Done();
  intersect.Done();
  finish.Done();
}

void MainMenu() {
  // The body is empty because MenuCycle does all the work, including the activities it starts.
  while (MenuCycle()) {
  }
}

void ClosingScreen() {
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, 4);
  // The panel is placed in design units but the texts below in pixels; the two agree closely on a
  // 640 by 480 screen.
  uikit::WorldBevelBox(80, 40, 560, 400, true);
  bgi::SetColor(14);
  bgi::OutTextXY(10, 80, PadIntoPanel(machine::Cp(machine::Translate(FamilyTitle))));
  bgi::OutTextXY(10, 160, PadIntoPanel(machine::Cp(machine::Translate(ProgramTitle))));
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  // Normal width and one and a half times the height (3 over 2).
  bgi::SetUserCharSize(1, 1, 3, 2);
  bgi::SetColor(15);
  bgi::OutTextXY(100, 270, machine::Cp(machine::Translate(SuiteName)));
  bgi::OutTextXY(100, 290, machine::Cp(machine::VersionLine()));
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(1);
  bgi::OutTextXY(195, 230, machine::Cp(machine::Translate(CreditsLine)));
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);

  int x = 0, y = 0;
  bool left = false, right = false, middle = false;
  bgi::FlushKeys();  // the key that left the menu, and any struck since
  for (;;) {
    // Mouse and keyboard are polled in turn, so either can end the wait; the middle button does
    // not count.
    uikit::GetMouseState(x, y, left, right, middle);
    if (left || right) break;
    if (bgi::KeyPressed()) {
      // The key is read only to remove it from the buffer.
      bgi::ReadKey();
      break;
    }
  }
  bgi::RestoreCrtMode();
}

int ProgramBody() {
  // These variables outlive a run, so a second call in the same process has to start from clean
  // values.
  BackgroundReported = false;
  RightCount = 0;
  WrongCount = 0;
  if (!StartGraphics()) {
    // With no graphics screen to write on, the bell character is the only signal besides exit code
    // 1.
    bgi::WriteChar(7);
    return 1;
  }
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetColor(1);
  // In pixels and the 8x8 font. The greeting below is cut to 24 characters, so it ends at 440 + 24
  // * 8 = 632, inside the 640-pixel screen.
  bgi::OutTextXY(ContactX, ContactY, machine::Cp(machine::Translate(ContactLine)));
  // A student the learning platform named is greeted under the credits.
  if (const std::string hello = uikit::StudentGreeting(); !hello.empty())
    bgi::OutTextXY(ContactX, GreetingY, machine::Cp(hello).substr(0, 24));
  MainMenu();
  // Reached only when the menu has been left; it also switches back to text mode before the
  // program returns 0.
  ClosingScreen();
  return 0;
}

}  // namespace planecut
