// Key names, key codes and the shift flags.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "bgi/crt.h"
#include "machine/platform.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"

namespace {

// The body's result is replaced by 0, so a test that expects 0 from this call checks that the
// scripted run ended normally and not with a status of its own.
int RunScript(const std::string& script, const std::function<void()>& body) {
  machine::RunOptions options;
  options.headless = true;
  options.script = script;
  return machine::RunProgram(options, [&] {
    body();
    return 0;
  });
}

// GetKeyCode does not wait for a key, so a test has to poll here until the scripted one has
// arrived. The loop has no time limit: use it only with a script that types something.
void WaitForKey() {
  while (!bgi::KeyPressed()) {
  }
}

// The scan code is an int here and is narrowed to unsigned char at the call, so rows must stay
// within 0 to 255.
struct ExtCase {
  int scan;
  const char* name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ExtCase.
void PrintTo(const ExtCase& c, std::ostream* os) { *os << "scan " << c.scan; }

class ExtendedNames : public testing::TestWithParam<ExtCase> {};

TEST_P(ExtendedNames, ByScanCode) {
  EXPECT_EQ(uikit::ExtKeyName(static_cast<unsigned char>(GetParam().scan)), GetParam().name);
}

// The rows take the ends of each run of codes: 84 is SF01 and 84 + 9 = 93 is SF10, then 94 starts
// CF01. The ERR. rows sit in the gaps beside the runs, such as 58 just before F01 and 69 just
// after F10.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtendedNames,
    testing::Values(ExtCase{15, "STAB"}, ExtCase{16, "AQ"}, ExtCase{25, "AP"}, ExtCase{30, "AA"},
                    ExtCase{38, "AL"}, ExtCase{44, "AZ"}, ExtCase{50, "AM"}, ExtCase{59, "F01"},
                    ExtCase{67, "F09"}, ExtCase{68, "F10"}, ExtCase{71, "HOME"}, ExtCase{72, "CSUP"},
                    ExtCase{73, "PGUP"}, ExtCase{75, "CSLF"}, ExtCase{77, "CSRG"}, ExtCase{79, "END"},
                    ExtCase{80, "CSDN"}, ExtCase{81, "PGDN"}, ExtCase{82, "INS"}, ExtCase{83, "DEL"},
                    ExtCase{84, "SF01"}, ExtCase{93, "SF10"}, ExtCase{94, "CF01"}, ExtCase{103, "CF10"},
                    ExtCase{104, "AF01"}, ExtCase{113, "AF10"}, ExtCase{114, "PSCR"}, ExtCase{115, "CCSL"},
                    ExtCase{116, "CCSR"}, ExtCase{117, "CEND"}, ExtCase{118, "CPGD"}, ExtCase{119, "CHOM"},
                    ExtCase{120, "A-1"}, ExtCase{128, "A-9"}, ExtCase{129, "A-0"}, ExtCase{132, "CPGU"},
                    // Scan codes no row names.
                    ExtCase{0, "ERR."}, ExtCase{14, "ERR."}, ExtCase{26, "ERR."}, ExtCase{29, "ERR."},
                    ExtCase{39, "ERR."}, ExtCase{43, "ERR."}, ExtCase{51, "ERR."}, ExtCase{58, "ERR."},
                    ExtCase{69, "ERR."}, ExtCase{74, "ERR."}, ExtCase{76, "ERR."}, ExtCase{78, "ERR."},
                    ExtCase{130, "ERR."}, ExtCase{131, "ERR."}, ExtCase{133, "ERR."}, ExtCase{255, "ERR."}));

// A name of exactly two characters that starts with A is an Alt letter. The length test keeps out
// "A-1" with three characters and "AF01" with four.
TEST(KeyNames, EveryAltLetterOnce) {
  std::string letters;
  for (int scan = 0; scan < 256; ++scan) {
    const std::string n = uikit::ExtKeyName(static_cast<unsigned char>(scan));
    if (n.size() == 2 && n[0] == 'A') letters += n[1];
  }
  // The order is that of the scan codes, which follow the keyboard rows: Q to P from 16 to 25, A
  // to L from 30 to 38, Z to M from 44 to 50. A missing, doubled or swapped letter changes the
  // string.
  EXPECT_EQ(letters, "QWERTYUIOPASDFGHJKLZXCVBNM");
}

// Four control codes have names of their own; the other characters tried come back as a string of
// that single byte.
TEST(KeyNames, Characters) {
  EXPECT_EQ(uikit::CharKeyName(8), "BSP");
  EXPECT_EQ(uikit::CharKeyName(9), "TAB");
  EXPECT_EQ(uikit::CharKeyName(13), "ENT");
  EXPECT_EQ(uikit::CharKeyName(27), "ESC");
  EXPECT_EQ(uikit::CharKeyName('a'), "a");
  EXPECT_EQ(uikit::CharKeyName('Q'), "Q");
  EXPECT_EQ(uikit::CharKeyName(164), "\xA4");  // ñ keeps its code-page byte
}

TEST(KeyNames, ReadKeyNameOfTypedKeys) {
  // Each name serves twice, as the key typed by the script and as the text expected back, so the
  // script's names and those of ReadKeyName must agree.
  const char* names[] = {"AQ",   "AM",   "A-1", "A-0", "F10", "AF10", "SF01", "CF10", "STAB",
                         "CSUP", "PGDN", "DEL", "ENT", "ESC", "BSP",  "TAB",  "x",    "7"};
  std::string script;
  for (const char* n : names) script += std::string("key ") + n + "\n";
  // The comma after each name keeps the borders visible, so two wrong names cannot join into the
  // right text.
  std::string got;
  EXPECT_EQ(RunScript(script,
                      [&] {
                        for (std::size_t i = 0; i < std::size(names); ++i) got += uikit::ReadKeyName() + ",";
                      }),
            0);
  std::string want;
  for (const char* n : names) want += std::string(n) + ",";
  EXPECT_EQ(got, want);
}

// For an extended key ch is its scan code, for a character key the character itself.
struct CodeCase {
  const char* key;
  int code;
  int ch;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << "key " << c.key; }

class KeyCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(KeyCodes, OfOneKey) {
  // Neither -1 nor 200 occurs in the table, so a result that was not written cannot pass for a
  // right one.
  int code = -1;
  unsigned char ch = 200;
  EXPECT_EQ(RunScript(std::string("key ") + GetParam().key + "\n",
                      [&] {
                        WaitForKey();
                        code = uikit::GetKeyCode(ch);
                      }),
            0);
  EXPECT_EQ(code, GetParam().code);
  EXPECT_EQ(ch, GetParam().ch);
}

// F11 shares code 11 with SF01, and only ch (133 or 84) tells them apart. With code 0, ch alone
// does not show the kind of key: the 119 of CHOM is also the character w.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodes,
    testing::Values(CodeCase{"F01", 1, 59}, CodeCase{"F10", 10, 68}, CodeCase{"SF01", 11, 84},
                    CodeCase{"CF01", 21, 94}, CodeCase{"AF10", 40, 113}, CodeCase{"HOME", 41, 71},
                    CodeCase{"CSUP", 42, 72}, CodeCase{"PGUP", 43, 73}, CodeCase{"CSLF", 44, 75},
                    CodeCase{"CSRG", 45, 77}, CodeCase{"END", 46, 79}, CodeCase{"CSDN", 47, 80},
                    CodeCase{"PGDN", 48, 81}, CodeCase{"INS", 49, 82}, CodeCase{"DEL", 50, 83},
                    CodeCase{"PSCR", 51, 114}, CodeCase{"ENT", 52, 13}, CodeCase{"TAB", 53, 9},
                    CodeCase{"BSP", 55, 8}, CodeCase{"ESC", 56, 27}, CodeCase{"STAB", 57, 15},
                    CodeCase{"SPC", 54, 32}, CodeCase{"F11", 11, 133}, CodeCase{"F12", 12, 134},
                    // Not in the table: code 0, the character (or scan code) in ch.
                    CodeCase{"a", 0, 'a'}, CodeCase{"AQ", 0, 16}, CodeCase{"CHOM", 0, 119}));

// With no key waiting the call returns at once with 0 and does not write ch, so a caller must not
// take ch for a key that was struck.
TEST(KeyCodes, NothingTypedLeavesChAlone) {
  int code = -1;
  unsigned char ch = 'z';
  RunScript("", [&] { code = uikit::GetKeyCode(ch); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ch, 'z');
}

TEST(KeyCodes, RightButtonCountsAsEnter) {
  int code = -1;
  unsigned char ch = 'z';
  EXPECT_EQ(RunScript("move 10 10\ndown right\nwait 5\n",
                      [&] {
                        while (!uikit::MouseRight()) bgi::KeyPressed();
                        code = uikit::GetKeyCode(ch);
                      }),
            0);
  // 52 is the code of ENT, but ch keeps its z where a real ENT would have stored 13.
  EXPECT_EQ(code, 52);
  EXPECT_EQ(ch, 'z');
}

TEST(KeyCodes, RightButtonOverridesATypedKey) {
  int code = -1;
  unsigned char ch = 0;
  // The button goes down before the key is typed and is not released, so both are present once
  // WaitForKey returns.
  EXPECT_EQ(RunScript("down right\nkey F01\n",
                      [&] {
                        WaitForKey();
                        code = uikit::GetKeyCode(ch);
                      }),
            0);
  EXPECT_EQ(code, 52);
  // 59 is the scan code of F01: the key was read from the buffer even though the button decided
  // the code.
  EXPECT_EQ(ch, 59);
}

TEST(ShiftState, BitsOfTheShiftKeys) {
  // One row for each stage of the script: no shift key, left down, right down. The columns are the
  // arguments 0 to 8.
  bool seen[3][9] = {};
  // The first wait leaves time to read the flags with both keys up. The left key is released
  // before the right one goes down, so the last row must show flag 7 alone.
  EXPECT_EQ(RunScript("wait 2\nshift left on\nwait 5\nshift left off\nshift right on\nwait 5\n",
                      [&] {
                        for (int n = 0; n <= 8; ++n) seen[0][n] = uikit::ShiftState(n);
                        while (!uikit::ShiftState(6)) bgi::KeyPressed();
                        for (int n = 0; n <= 8; ++n) seen[1][n] = uikit::ShiftState(n);
                        while (!uikit::ShiftState(7)) bgi::KeyPressed();
                        for (int n = 0; n <= 8; ++n) seen[2][n] = uikit::ShiftState(n);
                      }),
            0);
  for (int n = 0; n <= 8; ++n) {
    EXPECT_FALSE(seen[0][n]) << n;
    EXPECT_EQ(seen[1][n], n == 6) << n;
    EXPECT_EQ(seen[2][n], n == 7) << n;
  }
}

}  // namespace
