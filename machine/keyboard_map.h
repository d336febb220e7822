// Internal: SDL key and text events turned into the key strokes of a DOS
// keyboard (characters in code page 850, extended keys as 0 and a scan code).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/machine_state.h"

namespace machine::detail {

class KeyboardMap {
 public:
  // A key went down (or repeats) with the modifiers `mod`. Keys that give a
  // stroke without text (arrows, function keys, Enter, Alt- and Ctrl-
  // combinations) append it to `out`; characters come by Text.
  void KeyDown(SDL_Keycode sym, std::uint16_t mod, std::vector<KeyStroke>& out);
  // Text typed (UTF-8). Text that only repeats a combination KeyDown already
  // turned into a stroke (Alt-Q sends "q" as well) is dropped.
  void Text(std::string_view utf8, std::vector<KeyStroke>& out);

 private:
  bool dropText_ = false;
};

// The BIOS shift flags that SDL's modifier state stands for (Insert excepted).
std::uint8_t ShiftFlagsFromMods(std::uint16_t mod);
constexpr std::uint8_t kModifierFlagMask = 0x7F;

}  // namespace machine::detail
