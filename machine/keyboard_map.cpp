// SDL keys and text to DOS key strokes.

#include "machine/keyboard_map.h"

#include "machine/codepage.h"

namespace machine::detail {

namespace {

// Turns SDL key presses and typed UTF-8 into the strokes a DOS program reads: a character with
// scan code 0, or character 0 with a scan code. KeyDown claims the keys it can turn into a stroke
// by itself and sets dropText_; Text then throws away the text event of a claimed key, or converts
// the text to code page characters. A key's KeyDown must therefore come before its Text.
// ShiftFlagsFromMods keeps no state and only translates modifier bits.
KeyStroke Ext(int scan) { return KeyStroke{0, static_cast<std::uint8_t>(scan)}; }
KeyStroke Chr(int ch) { return KeyStroke{static_cast<std::uint8_t>(ch), 0}; }

// Scan codes of the letter keys, a..z.
constexpr std::uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// One navigation key under its own key code and its keypad twin, with the scan code for each
// modifier.
struct NavKey {
  SDL_Keycode sym, keypad;
  int plain, ctrl, alt;
};
constexpr NavKey kNav[] = {
    {SDLK_HOME, SDLK_KP_7, 71, 119, 151},   {SDLK_UP, SDLK_KP_8, 72, 141, 152},
    {SDLK_PAGEUP, SDLK_KP_9, 73, 132, 153}, {SDLK_LEFT, SDLK_KP_4, 75, 115, 155},
    {SDLK_RIGHT, SDLK_KP_6, 77, 116, 157},  {SDLK_END, SDLK_KP_1, 79, 117, 159},
    {SDLK_DOWN, SDLK_KP_2, 80, 145, 160},   {SDLK_PAGEDOWN, SDLK_KP_3, 81, 118, 161},
    {SDLK_INSERT, SDLK_KP_0, 82, 146, 162}, {SDLK_DELETE, SDLK_KP_PERIOD, 83, 147, 163},
};

}  // namespace

void KeyboardMap::KeyDown(SDL_Keycode sym, std::uint16_t mod, std::vector<KeyStroke>& out) {
  // Cleared at each key, or the flag left by an arrow, which sends no text, would swallow the next
  // typed character.
  dropText_ = false;
  // Right Alt is AltGr on most European layouts: it makes characters, so only
  // the left Alt key forms Alt- combinations.
  const bool alt = mod & KMOD_LALT;
  const bool ctrl = mod & KMOD_CTRL;
  const bool shift = mod & KMOD_SHIFT;
  const bool numLock = mod & KMOD_NUM;
  auto consumed = [&](KeyStroke k) {
    out.push_back(k);
    dropText_ = true;
  };

  // With Num Lock on, a keypad key falls through here and its digit comes by Text. Alt wins over
  // Ctrl.
  for (const NavKey& n : kNav) {
    if (sym == n.sym || (sym == n.keypad && !numLock)) {
      consumed(Ext(alt ? n.alt : ctrl ? n.ctrl : n.plain));
      return;
    }
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    const int k = static_cast<int>(sym - SDLK_F1);
    // Shift+F3 has k = 2 and gives 84 + 2 = 86.
    consumed(Ext((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + k));
    return;
  }
  switch (sym) {
    case SDLK_F12: consumed(Ext(alt ? 140 : ctrl ? 138 : shift ? 136 : 134)); return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return;  // Alt+Enter belongs to the window
      consumed(Chr(ctrl ? 10 : 13));
      return;
    case SDLK_ESCAPE: consumed(Chr(27)); return;
    case SDLK_BACKSPACE: consumed(alt ? Ext(14) : Chr(ctrl ? 127 : 8)); return;
    case SDLK_TAB: consumed(shift ? Ext(15) : ctrl ? Ext(148) : alt ? Ext(165) : Chr(9)); return;
    case SDLK_PRINTSCREEN:
      if (ctrl) consumed(Ext(114));
      return;
    default: break;
  }
  // Ctrl+C has k = 2 and gives character 3; Alt+Q has k = 16 and takes the scan code at that
  // index, 16. A plain letter leaves dropText_ false, so its text gets through.
  if (sym >= SDLK_a && sym <= SDLK_z) {
    const int k = static_cast<int>(sym - SDLK_a);
    if (alt) consumed(Ext(kLetterScan[k]));
    else if (ctrl) consumed(Chr(k + 1));
    return;
  }
  if (alt && sym >= SDLK_0 && sym <= SDLK_9) {
    const int d = static_cast<int>(sym - SDLK_0);
    // Codes follow the key row, where 0 comes after 9: Alt+1 is 120, Alt+9 is 128, Alt+0 is 129.
    consumed(Ext(d == 0 ? 129 : 119 + d));
    return;
  }
  if (alt && sym == SDLK_MINUS) {
    consumed(Ext(130));
    return;
  }
  if (alt && sym == SDLK_EQUALS) {
    consumed(Ext(131));
    return;
  }
  // Everything else arrives as text.
}

void KeyboardMap::Text(std::string_view utf8, std::vector<KeyStroke>& out) {
  if (dropText_) {
    dropText_ = false;
    return;
  }
  for (std::size_t i = 0; i < utf8.size();) {
    // DecodeUtf8 moves i on, so the loop has no step of its own. Characters without a positive
    // code are skipped.
    const int c = CodeOf(DecodeUtf8(utf8, i));
    if (c > 0) out.push_back(Chr(c));
  }
}

std::uint8_t ShiftFlagsFromMods(std::uint16_t mod) {
  std::uint8_t f = 0;
  if (mod & KMOD_RSHIFT) f |= kRightShift;
  if (mod & KMOD_LSHIFT) f |= kLeftShift;
  if (mod & KMOD_CTRL) f |= kCtrl;
  // Either Alt key counts here, unlike in KeyDown.
  if (mod & KMOD_ALT) f |= kAlt;
  if (mod & KMOD_SCROLL) f |= kScrollLock;
  if (mod & KMOD_NUM) f |= kNumLock;
  if (mod & KMOD_CAPS) f |= kCapsLock;
  return f;
}

}  // namespace machine::detail
