// Console services over the machine: keyboard buffer, speaker, delays and
// the standard output.

#include "bgi/crt.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "bgi/graph_state.h"
#include "machine/codepage.h"
#include "machine/machine.h"
#include "machine/machine_state.h"

namespace bgi {

namespace {

// The bell: the BIOS beep's pitch, kept short.
constexpr int kBellHz = 896;
constexpr int kBellMs = 120;

// The running pitch is read first because sounding the bell overwrites toneHz; a tone that was
// playing is started again afterwards. The call blocks for the length of the bell.
void Beep() {
  machine::detail::MachineState& m = machine::detail::Machine();
  const int previous = m.toneHz;
  NoSound();
  Sound(kBellHz);
  machine::detail::CurrentBackend().Wait(kBellMs);
  NoSound();
  if (previous) Sound(previous);
}

// The terminal reads UTF-8; the log keeps the program's own bytes.
void Emit(std::string_view screen) {
  const std::string text = machine::Utf8(screen);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Marks the polls of KeyPressed and ReadKey as looks at the keyboard.
struct KeyboardLook {
  bool& flag;
  // The earlier value is put back rather than false, so a look made inside another leaves the
  // outer one marked.
  bool was;
  explicit KeyboardLook(bool& f) : flag(f), was(f) { flag = true; }
  ~KeyboardLook() { flag = was; }
};

}  // namespace

// Takes nothing from the buffer. After ReadKey has returned the 0 of an extended key this stays
// true until its scan code is read too.
bool KeyPressed() {
  machine::detail::MachineState& m = machine::detail::Machine();
  const KeyboardLook look(m.keyboardLook);
  machine::detail::CurrentBackend().Poll();
  return m.pendingScan >= 0 || !m.keys.empty();
}

void FlushKeys() {
  machine::detail::MachineState& m = machine::detail::Machine();
  // What a window has queued is struck too; headless, nothing waits outside
  // the buffer (and the virtual clock is left alone).
  if (!m.options.headless) machine::detail::CurrentBackend().Poll();
  // The leading 0 of this key was counted when ReadKey returned it, so just one byte is left to
  // add.
  if (m.pendingScan >= 0) {
    m.pendingScan = -1;
    ++m.bytesRead;
  }
  for (const machine::detail::KeyStroke& k : m.keys) m.bytesRead += static_cast<std::uint64_t>(k.Bytes());
  m.keys.clear();
}

// An extended key takes two calls: with ch 0 and scan 72, the first returns 0 and keeps 72 in
// pendingScan, the second returns 72 before looking at the buffer. Each call adds one to
// bytesRead.
unsigned char ReadKey() {
  machine::detail::MachineState& m = machine::detail::Machine();
  const KeyboardLook look(m.keyboardLook);
  if (m.pendingScan >= 0) {
    const auto scan = static_cast<unsigned char>(m.pendingScan);
    m.pendingScan = -1;
    ++m.bytesRead;
    return scan;
  }
  while (m.keys.empty()) {
    machine::detail::CurrentBackend().Poll();
    if (m.keys.empty()) machine::detail::WaitingForKey();
  }
  const machine::detail::KeyStroke k = m.keys.front();
  m.keys.pop_front();
  ++m.bytesRead;
  if (k.ch == 0) m.pendingScan = k.scan;
  return k.ch;
}

void ReadLn() {
  const machine::detail::MachineState& m = machine::detail::Machine();
  if (!m.options.headless && !detail::Graph().initialized) {
    std::string line;
    std::getline(std::cin, line);
    return;
  }
  while (ReadKey() != 13) {
  }
}

void Delay(int ms) { machine::detail::CurrentBackend().Wait(ms); }

void Sound(int hertz) {
  machine::detail::MachineState& m = machine::detail::Machine();
  if (hertz <= 0) {
    NoSound();
    return;
  }
  // Asking again for the pitch already sounding must not cut the tone or log it twice.
  if (hertz == m.toneHz) return;
  NoSound();
  machine::Backend& b = machine::detail::CurrentBackend();
  m.toneHz = hertz;
  m.toneStartMs = b.NowMs();
  m.log.tones.push_back(machine::Tone{hertz, m.toneStartMs, 0});
  b.StartTone(hertz);
}

void NoSound() { machine::detail::SpeakerOff(); }

void TextMode(int mode) {
  machine::detail::MachineState& m = machine::detail::Machine();
  if (mode != LastMode) m.textMode = mode;
  m.cursorX = m.cursorY = 1;
}

// Keeps bits 0 to 3 and bit 7 and drops bits 4 to 6: 0x74 becomes 0x04, 0x9E becomes 0x8E.
void TextColor(int color) { machine::detail::Machine().textColor = color & 0x8F; }

void GotoXY(int x, int y) {
  machine::detail::MachineState& m = machine::detail::Machine();
  m.cursorX = x;
  m.cursorY = y;
}

void ClrScr() { GotoXY(1, 1); }

void WriteChar(unsigned char ch) { Write(std::string_view(reinterpret_cast<const char*>(&ch), 1)); }

// Splits the text after each bell so that what precedes it is flushed before the beep: "ab\ac"
// goes out as "ab\a", a beep, then "c". The loop runs one past the end to send the tail, which may
// be empty.
void Write(std::string_view text) {
  machine::detail::MachineState& m = machine::detail::Machine();
  std::size_t from = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\a') continue;
    const std::string_view part = text.substr(from, i - from + (i < text.size() ? 1 : 0));
    m.log.stdoutText.append(part);
    Emit(part);
    if (i < text.size()) Beep();
    from = i + 1;
  }
}

void WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
}

}  // namespace bgi
