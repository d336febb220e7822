// The console: the key buffer as ReadKey and KeyPressed see it, standard
// output, and the desktop keyboard turned into DOS key codes.

#include <gtest/gtest.h>

#include <cstdlib>

// AddressSanitizer is on: gcc says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TRAZAS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature cannot parse the call, even behind
// && in the same condition.
#define TRAZAS_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(TRAZAS_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

#include "support/session.h"
#include "bgi/crt.h"
#include "bgi/dos.h"
#include "machine/codepage.h"
#include "machine/keyboard_map.h"
#include "machine/machine.h"

using namespace machine;
using namespace bgi;
using machine::detail::KeyboardMap;
using machine::detail::KeyStroke;

namespace {

// Resets the machine before each test, so that keys or settings left by one cannot reach the next.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { machine::detail::ResetMachine(); }
};

TEST_F(ConsoleTest, AnExtendedKeyIsTwoReads) {
  // A character of 0 marks an extended key: the first ReadKey gives the 0 and the second the scan
  // code, 75. The 'x' pushed behind it has a character of its own and takes one read.
  machine::detail::PushKey({0, 75});
  machine::detail::PushKey({'x', 0});
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());  // the scan code still waits
  EXPECT_EQ(ReadKey(), 75);
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_FALSE(KeyPressed());
}

TEST_F(ConsoleTest, StandardOutputKeepsTheProgramsBytes) {
  auto r = trazas::test::RunScript("", [] {
    WriteLine(machine::Cp("AÑO ¿sí?"));
    // 130 goes out as a raw byte. It is the code of é in the screen's code page, so the expected
    // text ends in the same byte that Cp makes of é.
    WriteChar(130);
    return 0;
  });
  EXPECT_EQ(r.log.stdoutText, machine::Cp("AÑO ¿sí?\né"));
}

// The log must hold three tones: 300 Hz from 0 to 10 ms, the bell from 10 ms, and 300 Hz again as
// soon as the bell ends. The last one still lasts its full 10 ms, so the bell takes time of its
// own and nothing from the Delay that follows it.
TEST_F(ConsoleTest, TheBellInterruptsAToneAndResumesIt) {
  auto r = trazas::test::RunScript("", [] {
    Sound(300);
    Delay(10);
    WriteChar(7);
    Delay(10);
    NoSound();
    return 0;
  });
  ASSERT_EQ(r.log.tones.size(), 3u);
  EXPECT_EQ(r.log.tones[0].frequency, 300);
  EXPECT_EQ(r.log.tones[0].lengthMs, 10);
  EXPECT_EQ(r.log.tones[1].startMs, 10);
  EXPECT_EQ(r.log.tones[2].frequency, 300);
  EXPECT_EQ(r.log.tones[2].startMs, 10 + r.log.tones[1].lengthMs);
  EXPECT_EQ(r.log.tones[2].lengthMs, 10);
}

// WriteError ends the line itself, and the text must not turn up in standard output as well.
TEST_F(ConsoleTest, ErrorsGoToTheirOwnLog) {
  auto r = trazas::test::RunScript("", [] {
    machine::WriteError("Runtime error 2");
    return 0;
  });
  EXPECT_EQ(r.log.stderrText, "Runtime error 2\n");
  EXPECT_TRUE(r.log.stdoutText.empty());
}

// ---- desktop keys ----------------------------------------------------------------

struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  std::uint16_t mod;
  std::vector<int> bytes;  // what ReadKey returns, in order
};

// Flattens keystrokes into the values successive ReadKey calls would give: {0, 75} then {'x', 0}
// become 0, 75, 'x'. The scan code of an ordinary key is left out, since a program reading keys
// never sees it.
std::vector<int> Bytes(const std::vector<machine::detail::KeyStroke>& strokes) {
  std::vector<int> out;
  for (const KeyStroke& k : strokes) {
    out.push_back(k.ch);
    if (k.ch == 0) out.push_back(k.scan);
  }
  return out;
}

// An empty list means that KeyDown must stay silent, either because the character comes later
// through Text, as for a plain letter or AltGr-Q, or because the key gives the program nothing, as
// for Alt-Enter.
TEST(KeyboardMap, KeysWithoutTextGiveDosCodes) {
  const KeyCase cases[] = {
      {"Enter", SDLK_RETURN, 0, {13}},
      {"keypad Enter", SDLK_KP_ENTER, 0, {13}},
      {"Escape", SDLK_ESCAPE, 0, {27}},
      {"Backspace", SDLK_BACKSPACE, 0, {8}},
      {"Tab", SDLK_TAB, 0, {9}},
      {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, {0, 15}},
      {"F1", SDLK_F1, 0, {0, 59}},
      {"F10", SDLK_F10, 0, {0, 68}},
      {"Shift-F1", SDLK_F1, KMOD_RSHIFT, {0, 84}},
      {"Ctrl-F10", SDLK_F10, KMOD_LCTRL, {0, 103}},
      {"Alt-F10", SDLK_F10, KMOD_LALT, {0, 113}},
      {"F12", SDLK_F12, 0, {0, 134}},
      {"Up", SDLK_UP, 0, {0, 72}},
      {"Down", SDLK_DOWN, 0, {0, 80}},
      {"Left", SDLK_LEFT, 0, {0, 75}},
      {"Right", SDLK_RIGHT, 0, {0, 77}},
      {"Ctrl-Left", SDLK_LEFT, KMOD_RCTRL, {0, 115}},
      {"Ctrl-Right", SDLK_RIGHT, KMOD_LCTRL, {0, 116}},
      {"Home", SDLK_HOME, 0, {0, 71}},
      {"End", SDLK_END, 0, {0, 79}},
      {"PgUp", SDLK_PAGEUP, 0, {0, 73}},
      {"PgDn", SDLK_PAGEDOWN, 0, {0, 81}},
      {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, {0, 132}},
      {"Ctrl-Home", SDLK_HOME, KMOD_LCTRL, {0, 119}},
      {"Ins", SDLK_INSERT, 0, {0, 82}},
      {"Del", SDLK_DELETE, 0, {0, 83}},
      {"keypad 8 without Num Lock", SDLK_KP_8, 0, {0, 72}},
      {"keypad . without Num Lock", SDLK_KP_PERIOD, 0, {0, 83}},
      {"keypad 8 with Num Lock: text", SDLK_KP_8, KMOD_NUM, {}},
      {"Alt-Q", SDLK_q, KMOD_LALT, {0, 16}},
      {"Alt-M", SDLK_m, KMOD_LALT, {0, 50}},
      {"Alt-Shift-A", SDLK_a, KMOD_LALT | KMOD_LSHIFT, {0, 30}},
      {"Alt-1", SDLK_1, KMOD_LALT, {0, 120}},
      {"Alt-0", SDLK_0, KMOD_LALT, {0, 129}},
      {"Alt-minus", SDLK_MINUS, KMOD_LALT, {0, 130}},
      {"Ctrl-A", SDLK_a, KMOD_LCTRL, {1}},
      {"Ctrl-Z", SDLK_z, KMOD_RCTRL, {26}},
      {"Ctrl-PrtSc", SDLK_PRINTSCREEN, KMOD_LCTRL, {0, 114}},
      {"AltGr-Q is text, not Alt-Q", SDLK_q, KMOD_RALT, {}},
      {"a plain letter is text", SDLK_a, 0, {}},
      {"Alt-Enter belongs to the window", SDLK_RETURN, KMOD_LALT, {}},
      {"Ctrl-Enter", SDLK_RETURN, KMOD_LCTRL, {10}},
      {"Ctrl-Backspace", SDLK_BACKSPACE, KMOD_LCTRL, {127}},
      {"Alt-Backspace", SDLK_BACKSPACE, KMOD_LALT, {0, 14}},
      {"Shift-F12", SDLK_F12, KMOD_LSHIFT, {0, 136}},
      {"Alt-F12", SDLK_F12, KMOD_LALT, {0, 140}},
      {"Ctrl-Up", SDLK_UP, KMOD_LCTRL, {0, 141}},
      {"Ctrl-Down", SDLK_DOWN, KMOD_LCTRL, {0, 145}},
      {"Alt-Up", SDLK_UP, KMOD_LALT, {0, 152}},
      {"Ctrl-End", SDLK_END, KMOD_LCTRL, {0, 117}},
      {"Ctrl-PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, {0, 118}},
      {"Ctrl-Tab", SDLK_TAB, KMOD_LCTRL, {0, 148}},
      {"Shift-Left stays Left", SDLK_LEFT, KMOD_LSHIFT, {0, 75}},
      {"Alt-equals", SDLK_EQUALS, KMOD_LALT, {0, 131}},
      {"PrtSc alone gives nothing", SDLK_PRINTSCREEN, 0, {}},
      {"Caps Lock does not change F1", SDLK_F1, KMOD_CAPS, {0, 59}},
  };
  for (const KeyCase& c : cases) {
    // The map carries state from one event to the next (an Alt key silences the text after it), so
    // each case gets a new one and the order of the table does not matter.
    machine::detail::KeyboardMap map;
    std::vector<machine::detail::KeyStroke> out;
    map.KeyDown(c.sym, c.mod, out);
    EXPECT_EQ(Bytes(out), c.bytes) << c.name;
  }
}

TEST(KeyboardMap, SpanishLettersArriveInTheScreenCodePage) {
  machine::detail::KeyboardMap map;
  std::vector<machine::detail::KeyStroke> out;
  for (const char* text :
       {"á", "é", "í", "ó", "ú", "ñ", "Ñ", "ü", "¿", "¡", "a", " ", "€", "Á", "Ó", "Ç", "À", "·"}) {
    // The desktop sends a key press before its text. SDLK_UNKNOWN adds no keystroke itself, so
    // what is collected comes from Text alone.
    map.KeyDown(SDLK_UNKNOWN, 0, out);
    map.Text(text, out);
  }
  // Eighteen texts give seventeen codes: the code page has no euro sign, so it is dropped without
  // a substitute, and 181 for Á directly follows the space.
  EXPECT_EQ(Bytes(out), (std::vector<int>{160, 130, 161, 162, 163, 164, 165, 129, 168, 173, 'a', ' ', 181,
                                          224, 128, 183, 250}));
}

TEST(KeyboardMap, MalformedTextIsDropped) {
  machine::detail::KeyboardMap map;
  std::vector<machine::detail::KeyStroke> out;
  map.Text("\xC3", out);  // cut short
  // The literal is in two pieces because a \x escape swallows the hex digits after it, and b is
  // one. The byte FF never occurs in UTF-8; only that byte is lost, and the letters on either side
  // arrive.
  map.Text(
      "a\xFF"
      "b",
      out);  // not UTF-8 in the middle
  EXPECT_EQ(Bytes(out), (std::vector<int>{'a', 'b'}));
}

// Alt-X gives 0, 45 and the "x" the desktop sends after it is swallowed. The next key press,
// without Alt, ends that state, so the second "x" comes through as text.
TEST(KeyboardMap, TextEchoOfAnAltCombinationIsDropped) {
  machine::detail::KeyboardMap map;
  std::vector<machine::detail::KeyStroke> out;
  map.KeyDown(SDLK_x, KMOD_LALT, out);
  map.Text("x", out);
  map.KeyDown(SDLK_x, 0, out);
  map.Text("x", out);
  EXPECT_EQ(Bytes(out), (std::vector<int>{0, 45, 'x'}));
}

// The bits are those of the BIOS shift byte: 1 right Shift, 2 left Shift, 4 Ctrl, 8 Alt, 20h Num
// Lock, 40h Caps Lock. Left Ctrl with right Alt is therefore 4 + 8 = 0Ch; either Alt key counts
// here, although AltGr with a letter is text to the map.
TEST(KeyboardMap, ShiftFlagsFromModifiers) {
  EXPECT_EQ(machine::detail::ShiftFlagsFromMods(KMOD_RSHIFT), 0x01);
  EXPECT_EQ(machine::detail::ShiftFlagsFromMods(KMOD_LSHIFT), 0x02);
  EXPECT_EQ(machine::detail::ShiftFlagsFromMods(KMOD_LCTRL | KMOD_RALT), 0x0C);
  EXPECT_EQ(machine::detail::ShiftFlagsFromMods(KMOD_NUM | KMOD_CAPS), 0x60);
}

// ---- the window backend's own event handling ------------------------------------
// SDL's offscreen video driver gives a real window backend without a display;
// the events are pushed as the desktop would send them.

class WindowEvents : public ::testing::Test {
 protected:
  // SDL reads these variables when its video and audio start, so they must be set before Run opens
  // the display.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    machine::detail::ResetMachine();
  }
  // Runs `body` in a 2x window; false when the window cannot open here.
  bool Run(const std::function<void()>& body, int* status = nullptr) {
    machine::RunOptions o;
    o.headless = false;
    o.scale = 2;
    // Stays false when the display does not open. The body is then not run, and the test must skip
    // instead of judging results that were never filled in.
    bool opened = false;
#if defined(TRAZAS_ADDRESS_SANITIZER)
    // What the video libraries keep for the life of the process is not ours to check.
    __lsan::ScopedDisabler notOurs;
#endif
    const int rc = machine::RunProgram(o, [&] {
      opened = machine::detail::CurrentBackend().OpenDisplay();
      if (opened) body();
      return 0;
    });
    if (status) *status = rc;
    return opened;
  }
  // SDL copies the event into its queue, so the address of a parameter that dies on return is
  // enough.
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  static void Key(SDL_Keycode sym, std::uint16_t mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    Push(e);
  }
  static void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; snprintf cuts a longer text to fit and always
    // ends it with a zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    Push(e);
  }
  // The coordinates are window pixels, which at the 2x scale of Run are twice those of the screen.
  static void Button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static Registers MouseState() {
    Registers r;
    // Function 3 of the mouse interrupt returns the buttons in bx and the pointer position in cx
    // and dx.
    r.ax = 3;
    Intr(0x33, r);
    return r;
  }
};

TEST_F(WindowEvents, KeysReachTheBufferAsDosCodesAndTheWindowKeepsItsOwn) {
  std::vector<int> got;
  const bool opened = Run([&] {
    Key(SDLK_F11);                // full screen: the window's
    Key(SDLK_RETURN, KMOD_LALT);  // the same
    Key(SDLK_UNKNOWN);
    Text("á");
    Key(SDLK_q, KMOD_LALT);
    Text("q");  // the echo of Alt-Q
    Key(SDLK_RIGHT);
    Key(SDLK_RETURN);
    KeyPressed();
    Delay(5);
    while (KeyPressed()) got.push_back(ReadKey());
  });
  if (!opened) GTEST_SKIP() << "no offscreen video driver";
  // á is 160, Alt-Q is 0, 16, the right arrow is 0, 77 and Enter is 13. F11, Alt-Enter and the
  // echoed q leave no trace.
  EXPECT_EQ(got, (std::vector<int>{160, 0, 16, 0, 77, 13}));
}

TEST_F(WindowEvents, AQuickClickIsHeldUntilTheProgramSawIt) {
  std::vector<int> seen;
  const bool opened = Run([&] {
    Registers r;
    r.ax = 0;
    Intr(0x33, r);
    // Window column 247 halves to 123, dropping the odd pixel, and row 90 to 45.
    Button(true, 2 * 123 + 1, 2 * 45);
    Button(false, 2 * 123 + 1, 2 * 45);  // both before the next poll
    Delay(5);
    const Registers a = MouseState();
    seen = {a.cx, a.dx, a.bx};
    // The release is reported only after the press has been seen. The wait is bounded, so a button
    // that never comes up fails the test instead of hanging it.
    for (int i = 0; i < 200 && MouseState().bx; ++i) Delay(1);
    seen.push_back(MouseState().bx);
  });
  if (!opened) GTEST_SKIP() << "no offscreen video driver";
  EXPECT_EQ(seen, (std::vector<int>{123, 45, 1, 0}));
}

TEST_F(WindowEvents, ClosingTheWindowEndsTheProgramWithZero) {
  int status = -1;
  bool after = false;
  const bool opened = Run(
      [&] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        Push(e);
        // The loop has no exit of its own: it ends only because closing the window ends the
        // program from inside KeyPressed. The status starts at -1, so the 0 checked below must
        // come from RunProgram.
        for (;;) KeyPressed();
        after = true;
      },
      &status);
  if (!opened) GTEST_SKIP() << "no offscreen video driver";
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(after);
}

}  // namespace
