// The line editor, the numeric editors and the dialogs, driven by scripted
// keys and clicks on the headless machine.
#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/platform.h"
#include "uikit/dialogs.h"

namespace {

using trazas::test::RunWithGraphics;

// Blank here means the space character alone. A text made up of spaces comes back empty, and a tab
// stays where it is.
TEST(StripSpaces, RemovesEveryBlank) {
  EXPECT_EQ(uikit::StripSpaces(""), "");
  EXPECT_EQ(uikit::StripSpaces("     "), "");
  EXPECT_EQ(uikit::StripSpaces(" 1 2 3 "), "123");
  EXPECT_EQ(uikit::StripSpaces("a\tb"), "a\tb");  // only blanks go
}

// A number is read from the complete text or refused. A lone sign, a trailing letter or a fraction
// in an integer gives false, not the part that could be read.
TEST(NumberReading, WholeTextOrNothing) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  // Both ends of the 32-bit range are read, and 2147483648, one past the top, is refused and not
  // wrapped. The lowest value is written as -2147483647 - 1 because the constant 2147483648 does
  // not fit an int.
  const Case integers[] = {
      {"42", true, 42},
      {"-7", true, -7},
      {"+3", true, 3},
      {"", false, 0},
      {"-", false, 0},
      {"4a", false, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"1.5", false, 0},
  };
  for (const Case& c : integers) {
    std::int32_t v = 0;
    EXPECT_EQ(uikit::ParseInteger(c.text, v), c.ok) << c.text;
    // The value is compared after a success alone, so the test promises callers nothing about what
    // a refused text leaves in v.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  double r = 0;
  EXPECT_TRUE(uikit::ParseReal("3.5", r));
  EXPECT_DOUBLE_EQ(r, 3.5);
  EXPECT_TRUE(uikit::ParseReal("-2E2", r));
  EXPECT_DOUBLE_EQ(r, -200);
  // The accepted form is narrower than that of the C library's strtod, which would take both ".5"
  // and "nan". Swapping in a bare strtod would break these two refusals.
  EXPECT_FALSE(uikit::ParseReal("", r));
  EXPECT_FALSE(uikit::ParseReal(".5", r));
  EXPECT_FALSE(uikit::ParseReal("nan", r));
  EXPECT_EQ(uikit::FormatReal(3.5), "3.50");
  // -0.125 is exact in binary, so this is a true tie. Rounding halves to even would give -0.12.
  EXPECT_EQ(uikit::FormatReal(-0.125), "-0.13");  // halves away from zero
  EXPECT_EQ(uikit::FormatReal(-2), "-2.00");
  // A value that rounds to zero loses its sign. Plain printf formatting with two decimals would
  // give "-0.00".
  EXPECT_EQ(uikit::FormatReal(-0.001), "0.00");
}

// One run of the line editor: the text it starts with, the field's width in characters, the keys
// struck and the text left. The name also becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct EditCase {
  const char* name;
  const char* initial;
  int width;
  const char* script;  // ends with Enter
  const char* expected;
};

// Named, so the parameter is never printed as raw bytes (its padding).
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditLineKeys : public testing::TestWithParam<EditCase> {};

TEST_P(EditLineKeys, GiveTheText) {
  const EditCase& c = GetParam();
  std::string text = c.initial;
  // EditLine changes the text in place through its reference. Status 0 shows that the editor
  // returned by itself; a script that runs out while an editor still waits gives 3, as in the
  // EditInteger test below.
  const int status = RunWithGraphics(c.script, [&] { uikit::EditLine(100, 100, text, c.width); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text, c.expected);
}

// The first character typed replaces the whole initial text, unless a key that moves the cursor
// came before it: "abc" with x gives "x", but HOME and then x gives "xbc". Ignored keys and
// refused letters leave that first-key state as it was. INS depends on the room left: in a field
// of five, "abc" takes two inserted letters, while "abcd" has its first letter overwritten. The
// Spanish letters are stored as their single code page 437 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditLineKeys,
    testing::Values(
        EditCase{"EnterKeeps", "abc", 5, "key ENT\n", "abc"},
        EditCase{"FirstKeyReplaces", "abc", 5, "type xy\nkey ENT\n", "xy"},
        EditCase{"HomeKeepsTheText", "abc", 5, "key HOME\ntype x\nkey ENT\n", "xbc"},
        EditCase{"IgnoredKeyKeepsFirst", "abc", 5, "key F01\ntype x\nkey ENT\n", "x"},
        EditCase{"EndAppends", "abc", 5, "key END\ntype d\nkey ENT\n", "abcd"},
        EditCase{"RightAtTheEndAppendsABlank", "ab", 5, "key END\nkey CSRG\nkey ENT\n", "ab "},
        EditCase{"RightInsideMoves", "abc", 5, "key CSRG\ntype x\nkey ENT\n", "axc"},
        EditCase{"FullFieldRefusesAtTheEnd", "abcde", 5, "key END\ntype f\nkey ENT\n", "abcde"},
        EditCase{"FullFieldAcceptsOverwriting", "abcde", 5, "key END\ntype f\nkey HOME\ntype z\nkey ENT\n",
                 "zbcde"},
        EditCase{"EscClears", "abc", 5, "key ESC\nkey ENT\n", ""},
        EditCase{"EscThenType", "abc", 5, "key ESC\ntype q\nkey ENT\n", "q"},
        EditCase{"BackspaceAtTheEnd", "abc", 5, "key END\nkey BSP\nkey ENT\n", "ab"},
        EditCase{"BackspaceInside", "abcd", 6, "key HOME\nkey CSRG\nkey CSRG\nkey BSP\nkey ENT\n", "acd"},
        EditCase{"DelAtTheStart", "abc", 5, "key HOME\nkey DEL\nkey ENT\n", "bc"},
        EditCase{"InsertMode", "abc", 5, "key HOME\nkey INS\ntype xy\nkey ENT\n", "xyabc"},
        EditCase{"InsertRefusedInAFullField", "abcd", 5, "key HOME\nkey INS\ntype x\nkey ENT\n", "xbcd"},
        EditCase{"LeftStopsAtTheStart", "abc", 5, "key CSLF\ntype z\nkey ENT\n", "zbc"},
        EditCase{"RightButtonIsEnter", "abc", 5, "click 10 10 right\n", "abc"},
        EditCase{"SpanishLetters", "abc", 5, "type añÑé\nkey ENT\n", "a\xA4\xA5\x82"},
        EditCase{"OtherLettersRefused", "abc", 5, "type üx\nkey ENT\n", "x"},
        // Extended keys without a code (their scan codes 115, 120 and 119 are
        // the bytes of "s", "x" and "w") are no text.
        EditCase{"CtrlLeftIsNoText", "abc", 5, "key HOME\nkey CCSL\nkey ENT\n", "abc"},
        EditCase{"AltDigitIsNoText", "abc", 5, "key A-1\nkey ENT\n", "abc"},
        EditCase{"CtrlHomeIsNoText", "abc", 5, "key END\nkey CHOM\nkey ENT\n", "abc"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(EditLine, EscClearsTheFieldOnScreen) {
  RunWithGraphics("key ESC\nkey ENT\n", [] {
    std::string text = "WWWWW";
    uikit::EditLine(100, 100, text, 5);
    // Five characters of 8 by 8 pixels cover columns 100 to 139 and rows 100 to 107. The ASSERT
    // leaves the lambda at the first lit pixel, so a field left uncleared gives one failure and
    // not hundreds.
    for (int y = 100; y < 108; ++y)
      for (int x = 100; x < 140; ++x) ASSERT_EQ(bgi::GetPixel(x, y), 0) << x << "," << y;
  });
}

// A field running past the right edge of the screen, and a text longer than
// its field, clear only inside the field, never the rest of the screen.
TEST(EditLine, ClearsNothingOutsideAFieldOffTheScreenOrOverflowed) {
  struct Case {
    int x;
    const char* initial;
    int width;
    const char* script;
    const char* expected;
  };
  // At column 600 a field of ten characters would run to column 679, past the last one, 639. In
  // the other two cases eight characters sit in a field of three: backspace at the end still
  // removes the h, and DEL there has nothing to remove.
  for (const Case c :
       {Case{600, "abc", 10, "type xy\nkey ENT\n", "xy"}, Case{600, "abc", 10, "key ESC\nkey ENT\n", ""},
        Case{100, "abcdefgh", 3, "key END\nkey BSP\nkey ENT\n", "abcdefg"},
        Case{100, "abcdefgh", 3, "key END\nkey DEL\nkey ENT\n", "abcdefgh"}}) {
    RunWithGraphics(c.script, [&] {
      // On the usual black background a stray clear could not be seen, so the screen is painted
      // green first.
      bgi::SetFillStyle(bgi::SolidFill, bgi::Green);
      bgi::Bar(0, 0, 639, 479);
      std::string text = c.initial;
      uikit::EditLine(c.x, 100, text, c.width);
      EXPECT_EQ(text, c.expected) << c.script;
      EXPECT_EQ(bgi::GetPixel(300, 300), bgi::Green) << c.script;
      // The column just left of the field catches a clear that starts one pixel too early; the
      // probe at (300, 300) catches one that spreads over the screen.
      EXPECT_EQ(bgi::GetPixel(c.x - 1, 100), bgi::Green) << c.script;
    });
  }
}

TEST(EditLine, MaskedShowsDots) {
  RunWithGraphics("type ab\nkey ENT\n", [] {
    std::string text;
    // EditMasked is a global that outlives the call, so it is put back right after the edit,
    // before any check; left set, it would mask the fields of later tests. It changes what is
    // drawn and not the text, which still reads "ab".
    uikit::EditMasked = true;
    uikit::EditLine(100, 100, text, 5);
    uikit::EditMasked = false;
    EXPECT_EQ(text, "ab");
    int lit = 0;
    for (int y = 100; y < 108; ++y)
      for (int x = 100; x < 116; ++x) lit += bgi::GetPixel(x, y) != 0;
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 20);  // two dots, not two letters
  });
}

// Runs `body` with the graphics started on `script`, whose `call N` steps
// run checks[N] while the program polls.
int RunWithChecks(const std::string& script, std::vector<std::function<void()>> checks,
                  const std::function<void()>& body) {
  // The checks travel as callbacks so that the screen can be examined between two keys, while the
  // editor is still in its loop. Code placed after EditLine would see only the finished field.
  machine::RunOptions options;
  options.headless = true;
  options.script = script;
  options.callbacks = std::move(checks);
  return machine::RunProgram(options, [&] {
    int driver = bgi::Detect, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    body();
    return 0;
  });
}

// The editor's underline cursor for the character cell at column x of a
// field at row 100 in the default font: row 109, from x to x + 8.
bool CursorAt(int x) {
  // Both ends count, so nine pixels must be white, and neighbouring cursors share a column: the
  // one at 100 covers 100 to 108, the next 108 to 116.
  for (int px = x; px <= x + 8; ++px)
    if (bgi::GetPixel(px, 109) != 15) return false;
  return true;
}
// Any colour but the background counts here, so a half-erased cursor or one redrawn in another
// colour is found too.
bool AnyUnderline(int from, int to) {
  for (int px = from; px <= to; ++px)
    if (bgi::GetPixel(px, 109) != 0) return true;
  return false;
}

// Five letters fill the field and put the cursor at its far end, so Esc has to bring it back to
// the first cell. Right on the emptied text then appends a blank and moves the cursor one cell,
// from 100 to 108.
TEST(EditLine, EscOnAFullFieldShowsTheCursorAtTheStart) {
  bool shownAfterEsc = false, strayBeforeRight = false, movedWithRight = false;
  const int status = RunWithChecks("type abcde\nkey ESC\ncall 0\nkey CSRG\ncall 1\nkey ENT\n",
                                   {[&] { shownAfterEsc = CursorAt(100); },
                                    [&] {
                                      // The range stops at 107 because column 108 already belongs
                                      // to the cursor in its new cell.
                                      strayBeforeRight = AnyUnderline(100, 107);
                                      movedWithRight = CursorAt(108);
                                    }},
                                   [] {
                                     std::string text;
                                     uikit::EditLine(100, 100, text, 5);
                                   });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(shownAfterEsc);
  EXPECT_FALSE(strayBeforeRight);
  EXPECT_TRUE(movedWithRight);
}

// Both Enters on the emptied field are refused and the editor goes on. The text "1 7" is then read
// as 17, since the blank inside a number is dropped.
TEST(EditInteger, RefusesAnEmptyTextUntilANumberIsTyped) {
  std::int32_t value = 0;
  const int status = RunWithGraphics("key ESC\nkey ENT\nkey ENT\ntype 1 7\nkey ENT\n",
                                     [&] { value = uikit::EditInteger(100, 100, 42, 5); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 17);
}

TEST(EditInteger, WaitsForInputWhileTheTextIsEmpty) {
  // The script ends while the editor still refuses the empty text.
  const int status = RunWithGraphics("key ESC\nkey ENT\n", [] { uikit::EditInteger(100, 100, 42, 5); });
  // The status of a run whose script is used up while the program still waits for input.
  EXPECT_EQ(status, 3);
}

// 3.5 is offered as "3.50", so backspace leaves "3.5" and the 7 makes 3.57. Had the text begun as
// "3.5", the same keys would give 3.7.
TEST(EditReal, StartsFromTwoDecimals) {
  double value = 0;
  RunWithGraphics("key END\nkey BSP\ntype 7\nkey ENT\n", [&] { value = uikit::EditReal(100, 100, 3.5, 6); });
  EXPECT_DOUBLE_EQ(value, 3.57);
}

TEST(InputField, EditOfEachKind) {
  std::string s, i, r;
  char kindS = 0, kindI = 0, bad = 0;
  RunWithGraphics("type hola\nkey ENT\ntype 12\nkey ENT\ntype 2.5\nkey ENT\n", [&] {
    uikit::InputField fs(100, 100, 300, 125, 'S', "          ");
    fs.Show();
    kindS = fs.Edit();
    s = fs.Text;
    uikit::InputField fi(100, 150, 300, 175, 'I', "     ");
    kindI = fi.Edit();
    i = fi.Text;
    uikit::InputField fr(100, 200, 300, 225, 'R', "     ");
    fr.Edit();
    r = fr.Text;
    uikit::InputField fx(100, 250, 300, 275, 'X', "abc");
    bad = fx.Edit();
    EXPECT_EQ(fx.Text, "abc");
  });
  EXPECT_EQ(kindS, 'S');
  EXPECT_EQ(s, "hola");
  EXPECT_EQ(kindI, 'I');
  EXPECT_EQ(i, "12");
  EXPECT_EQ(r, "2.50");
  EXPECT_EQ(bad, ' ');
}

// A string field loses the blanks around its text but keeps those inside; a numeric field loses
// both. The trailing ones go before editing starts: after END, the backslash lands right behind
// VISTAS.
TEST(InputField, StringKindKeepsTheBlanksInsideItsText) {
  struct Case {
    const char* kind;
    const char* text;
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"S", "Hola mundo   ", "key END\nkey ENT\n", "Hola mundo"},
      {"S", "C:\\MIS VISTAS  ", "key END\ntype \\\nkey ENT\n", "C:\\MIS VISTAS\\"},
      {"S", "     ", "type a b\nkey ENT\n", "a b"},
      {"I", " 1 2 ", "key ENT\n", "12"},
      {"R", " 2.5 ", "key ENT\n", "2.50"},
  };
  for (const Case& c : cases) {
    std::string text;
    const int status = RunWithGraphics(c.script, [&] {
      uikit::InputField f(100, 100, 300, 125, c.kind[0], c.text);
      f.Edit();
      text = f.Text;
    });
    EXPECT_EQ(status, 0) << c.text;
    EXPECT_EQ(text, c.expected) << c.kind << " \"" << c.text << "\"";
  }
}

// A menu of `n` entries run on `script`; returns its result and button states.
struct MenuOutcome {
  std::string result;
  bool ok = false, cancel = false;
  int current = 0;
  // Counted from 0, while the menu's Items count from 1: highlighted[0] is entry 1.
  std::vector<bool> highlighted;
  int okTop = 0, okBottom = 0, count = 0;
  // The -1 values match no colour or status expected below, so a run that ends before they are
  // read fails its checks.
  int frameLeftAtBottom = -1, faceBelowButtons = -1;
  int status = -1;
};

MenuOutcome RunMenu(int n, const std::string& script) {
  MenuOutcome out;
  out.status = RunWithGraphics(script, [&] {
    uikit::ChoiceMenu menu("Menu");
    for (int i = 1; i <= n; ++i) menu.AddItem("Entrada " + std::to_string(i));
    out.result = menu.Run();
    out.ok = menu.OkBtn.IsPressed();
    out.cancel = menu.CancelBtn.IsPressed();
    out.current = menu.Current;
    out.count = menu.Count;
    // The loop runs to Count and not to n, because entries past the tenth are not added and have
    // no item to ask.
    for (int i = 1; i <= menu.Count; ++i) out.highlighted.push_back(menu.Items[i]->IsPressed());
    out.okTop = menu.OkBtn.Y;
    out.okBottom = menu.OkBtn.Y2;
    out.frameLeftAtBottom = bgi::GetPixel(120, 479);
    out.faceBelowButtons = bgi::GetPixel(300, 479);
    menu.Done();
  });
  return out;
}

// The O.K. button moves down 25 rows for each entry: its top is at 245 for two, 270 for three and
// 445 for ten. An eleventh would put it at 470 to 490, past the last row, 479.
TEST(ChoiceMenu, TenEntriesReachBelowTheScreenButTheButtonsStayOnIt) {
  const MenuOutcome m = RunMenu(11, "key ENT\n");  // the eleventh entry is ignored
  EXPECT_EQ(m.status, 0);
  EXPECT_EQ(m.count, 10);
  EXPECT_EQ(m.okTop, 445);
  EXPECT_EQ(m.okBottom, 465);
  EXPECT_EQ(m.frameLeftAtBottom, 1);  // the frame runs on to row 515
  EXPECT_EQ(m.faceBelowButtons, 7);
}

// The highlight starts on entry 1, so four Tabs go through 2, 3, 1 and 2.
TEST(ChoiceMenu, TabMovesAndWrapsEnterAccepts) {
  const MenuOutcome m = RunMenu(3, "key TAB\nkey TAB\nkey TAB\nkey TAB\nkey ENT\n");
  EXPECT_EQ(m.result, "2");
  EXPECT_TRUE(m.ok);
  EXPECT_FALSE(m.cancel);
  EXPECT_EQ(m.highlighted, (std::vector<bool>{false, true, false}));
}

TEST(ChoiceMenu, EscPressesCancelAndKeepsTheEntry) {
  const MenuOutcome m = RunMenu(3, "key TAB\nkey ESC\n");
  // After Esc the result still names the highlighted entry, whereas a click on Cancel gives "0". A
  // caller must therefore look at CancelBtn and not at the result alone.
  EXPECT_EQ(m.result, "2");
  EXPECT_TRUE(m.cancel);
  EXPECT_FALSE(m.ok);
}

TEST(ChoiceMenu, ClicksPickAnEntryAndTheButtons) {
  // Entry 3 lies over rows 237..260; O.K. at (200, 270)-(300, 290) for three entries.
  const MenuOutcome picked = RunMenu(3, "click 300 245\nwait 100\nclick 250 280\n");
  EXPECT_EQ(picked.result, "3");
  EXPECT_TRUE(picked.ok);
  EXPECT_EQ(picked.highlighted, (std::vector<bool>{false, false, true}));

  const MenuOutcome cancelled = RunMenu(3, "click 300 245\nwait 100\nclick 400 280\n");
  EXPECT_EQ(cancelled.result, "0");
  EXPECT_TRUE(cancelled.cancel);
}

// The click falls outside the menu and presses neither button, so a caller can also get a result
// with both of them up.
TEST(ChoiceMenu, TheMiddleButtonAloneEndsIt) {
  const MenuOutcome m = RunMenu(3, "key TAB\nclick 10 10 middle\n");
  EXPECT_EQ(m.status, 0);
  EXPECT_EQ(m.result, "2");
  EXPECT_FALSE(m.ok);
  EXPECT_FALSE(m.cancel);
}

// The dialog keeps to the same limit of ten as the menu. Placed for twelve entries, the buttons
// would start at row 495, below the screen.
TEST(ChoiceDialog, MoreThanTenEntriesPlaceTheButtonsForTen) {
  RunWithGraphics("", [] {
    uikit::ChoiceDialog d(12, "Archivo", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    EXPECT_EQ(d.Count, 10);
    EXPECT_EQ(d.OkBtn.Y, 445);
    EXPECT_EQ(d.OkBtn.Y2, 465);
    EXPECT_EQ(d.CancelBtn.Y2, 465);
    d.Done();
  });
}

TEST(ChoiceDialog, TicksTheFirstBoxAndBuildsItsButtons) {
  // The script is empty because the constructor builds and draws the dialog without waiting for
  // input.
  RunWithGraphics("", [] {
    uikit::ChoiceDialog d(2, "Archivo", {"Ver Archivos", "Directorio"});
    EXPECT_EQ(d.Count, 2);
    EXPECT_TRUE(d.Items[1]->IsPressed());
    EXPECT_FALSE(d.Items[2]->IsPressed());
    EXPECT_EQ(d.Lines[2], "Directorio");
    EXPECT_EQ(d.OkBtn.Y, 245);
    EXPECT_EQ(d.CancelBtn.X, 350);
    EXPECT_EQ(bgi::GetPixel(120, 162), 1);  // the frame is drawn
    d.Done();
  });
}

TEST(Spinner, StepsWithoutBounds) {
  struct Case {
    int start;
    bool plus;
    int expected;
  };
  for (const Case c : {Case{0, false, -1}, Case{5, true, 6}, Case{-1, false, -2}}) {
    // 999 is none of the expected values, so a body that does not run fails the test.
    int value = 999;
    RunWithGraphics("", [&] {
      uikit::Spinner spin("Paso", 5, 390, c.start);
      // + at (59, 390)-(75, 404), - at (59, 405)-(75, 420).
      spin.HandleClick(67, c.plus ? 397 : 412);
      value = spin.GetValue();
      spin.Done();
    });
    EXPECT_EQ(value, c.expected) << c.start << (c.plus ? " plus" : " minus");
  }
}

// A backslash in the text starts a new line. The panel is one M wider than its longest line, here
// the first, and two lines take five text heights.
TEST(TextPanel, SizesItselfOnItsLongestLine) {
  RunWithGraphics("click 200 160\n", [] {
    uikit::TextPanel panel(180, 150, 12, 0, "   ACIERTOS: 3\\   FALLOS:  1");
    const int w = bgi::TextWidth("M") + bgi::TextWidth("   ACIERTOS: 3");
    EXPECT_EQ(panel.X2, 180 + w);
    EXPECT_EQ(panel.Y2, 150 + bgi::TextHeight("M") * 5);
    EXPECT_EQ(bgi::GetPixel(180, 150), 15);  // raised
    // The scripted click at (200, 160) falls inside the panel, which starts at (180, 150). It ends
    // the wait and leaves the panel pressed.
    panel.WaitClick();
    EXPECT_TRUE(panel.IsPressed());
    panel.Done();
  });
}

// The longest line stands in the middle and is one letter longer than the first. The width must
// grow for that single letter and must not shrink again for the shorter last line.
TEST(TextPanel, ALaterSlightlyLongerLineWidensThePanel) {
  RunWithGraphics("", [] {
    uikit::TextPanel panel(100, 100, 12, 0, "AB\\ABC\\A");
    EXPECT_EQ(panel.X2, 100 + bgi::TextWidth("M") + bgi::TextWidth("ABC"));
    panel.Done();
  });
}

}  // namespace
