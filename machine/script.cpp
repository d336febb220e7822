// Input scripts: the parser and the engine that plays the steps at polls.

#include "machine/script.h"

#include <charconv>
#include <cstdint>

#include "machine/codepage.h"
#include "machine/i18n.h"
#include "machine/machine.h"
#include "machine/output_file.h"

namespace machine::detail {

namespace {

// Code page 850 bytes of a UTF-8 text; empty optional when a character has none.
std::optional<std::string> ToScreenBytes(std::string_view utf8, std::string* bad) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    const int c = CodeOf(DecodeUtf8(utf8, i));
    if (c <= 0) {
      if (bad) *bad = std::string(utf8.substr(at, i - at));
      return std::nullopt;
    }
    out += static_cast<char>(c);
  }
  return out;
}

constexpr char kAltLetters[] = "QWERTYUIOPASDFGHJKLZXCVBNM";

int AltLetterScan(int k) {  // k from 0
  if (k < 10) return 16 + k;
  if (k < 19) return 30 + (k - 10);
  return 44 + (k - 19);
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

std::optional<KeyStroke> ExtendedByName(const std::string& name) {
  struct Named {
    const char* name;
    int scan;
  };
  static const Named kFixed[] = {{"STAB", 15},  {"HOME", 71},  {"CSUP", 72},  {"PGUP", 73},  {"CSLF", 75},
                                 {"CSRG", 77},  {"END", 79},   {"CSDN", 80},  {"PGDN", 81},  {"INS", 82},
                                 {"DEL", 83},   {"PSCR", 114}, {"CCSL", 115}, {"CCSR", 116}, {"CEND", 117},
                                 {"CPGD", 118}, {"CHOM", 119}, {"CPGU", 132}, {"F11", 133},  {"F12", 134}};
  for (const Named& n : kFixed)
    if (name == n.name) return KeyStroke{0, static_cast<std::uint8_t>(n.scan)};
  if (name.size() == 2 && name[0] == 'A') {
    for (int k = 0; k < 26; ++k)
      if (name[1] == kAltLetters[k]) return KeyStroke{0, static_cast<std::uint8_t>(AltLetterScan(k))};
  }
  if (name.size() == 3 && name[0] == 'A' && name[1] == '-' && name[2] >= '0' && name[2] <= '9') {
    const int d = name[2] - '0';
    return KeyStroke{0, static_cast<std::uint8_t>(d == 0 ? 129 : 119 + d)};
  }
  static const struct {
    const char* prefix;
    int base;
  } kFKeys[] = {{"F", 58}, {"SF", 83}, {"CF", 93}, {"AF", 103}};
  // Function keys: the prefix, then the number in two digits ("F01", "SF10").
  for (const auto& f : kFKeys) {
    const std::string_view prefix = f.prefix;
    if (name.size() != prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const char d1 = name[prefix.size()], d2 = name[prefix.size() + 1];
    if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9') continue;
    const int n = (d1 - '0') * 10 + (d2 - '0');
    if (n >= 1 && n <= 10) return KeyStroke{0, static_cast<std::uint8_t>(f.base + n)};
  }
  return std::nullopt;
}

bool ParseInt(std::string_view s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc{} && p == end && out >= lo && out <= hi;
}

std::vector<std::string_view> Tokens(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

int ButtonByName(std::string_view name) {
  if (name == "left") return 1;
  if (name == "right") return 2;
  if (name == "middle") return 4;
  return 0;
}

}  // namespace

namespace {

// `text` with control characters and bytes that are not UTF-8 written as
// \xNN, cut to `maxCharacters` ("..." marks the cut; 0: no cut).
std::string Escaped(std::string_view word, int maxCharacters) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  int shown = 0;
  for (std::size_t i = 0; i < word.size(); ++shown) {
    if (maxCharacters > 0 && shown == maxCharacters) {
      out += "...";
      break;
    }
    const std::size_t at = i;
    const char32_t cp = DecodeUtf8(word, i);
    const bool printable = cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) &&
                           !(cp >= 0xD800 && cp < 0xE000) && cp != 0xFFFD && cp <= 0x10FFFF;
    if (printable) {
      out.append(word.substr(at, i - at));
      continue;
    }
    // A control character, or a malformed sequence: its first byte as \xNN,
    // and the bytes after it are looked at again.
    const auto b = static_cast<unsigned char>(word[at]);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
    i = at + 1;
  }
  return out;
}

}  // namespace

std::string QuotedWord(std::string_view word) { return "\"" + Escaped(word, 60) + "\""; }

}  // namespace machine::detail

namespace machine {

std::string QuotedName(std::string_view name) { return "\"" + detail::Escaped(name, 0) + "\""; }

std::string EscapedLine(std::string_view line) {
  // Line ends stay: a message of several lines keeps them.
  std::string out;
  for (std::size_t pos = 0;;) {
    const std::size_t nl = line.find('\n', pos);
    out += detail::Escaped(line.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos),
                           0);
    if (nl == std::string_view::npos) return out;
    out += '\n';
    pos = nl + 1;
  }
}

}  // namespace machine

namespace machine::detail {

std::optional<KeyStroke> KeyStrokeByName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // One character stands for itself (case kept).
  std::size_t i = 0;
  const char32_t cp = DecodeUtf8(name, i);
  if (i == name.size()) {
    const int c = CodeOf(cp);
    if (c <= 0) return std::nullopt;
    return KeyStroke{static_cast<std::uint8_t>(c), 0};
  }
  const std::string u = Upper(name);
  if (u == "ENT") return KeyStroke{13, 0};
  if (u == "ESC") return KeyStroke{27, 0};
  if (u == "TAB") return KeyStroke{9, 0};
  if (u == "BSP") return KeyStroke{8, 0};
  if (u == "SPC") return KeyStroke{32, 0};
  return ExtendedByName(u);
}

std::string KeyNameOf(KeyStroke k) {
  if (k.ch != 0) {
    switch (k.ch) {
      case 13: return "ENT";
      case 27: return "ESC";
      case 9: return "TAB";
      case 8: return "BSP";
      case 32: return "SPC";
      default: break;
    }
    if (k.ch < 32) return {};
    return Utf8(std::string(1, static_cast<char>(k.ch)));
  }
  // Extended keys: every name the scan codes have, tried in turn.
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names = {"STAB", "HOME", "CSUP", "PGUP", "CSLF", "CSRG", "END",
                                      "CSDN", "PGDN", "INS",  "DEL",  "PSCR", "CCSL", "CCSR",
                                      "CEND", "CPGD", "CHOM", "CPGU", "F11",  "F12"};
    for (const char c : std::string_view(kAltLetters)) names.push_back(std::string("A") + c);
    for (char d = '0'; d <= '9'; ++d) names.push_back(std::string("A-") + d);
    for (const char* prefix : {"F", "SF", "CF", "AF"})
      for (int n = 1; n <= 10; ++n)
        names.push_back(prefix + std::string(n < 10 ? "0" : "") + std::to_string(n));
    return names;
  }();
  for (const std::string& name : kNames)
    if (auto s = ExtendedByName(name); s && s->scan == k.scan) return name;
  return {};
}

std::optional<ScriptError> NextStep(std::string_view text, std::size_t callbackCount, ScriptCursor& at,
                                    ScriptStep& s, bool& got) {
  got = false;
  std::size_t& pos = at.pos;
  int& lineNo = at.line;
  // A script saved by an editor that marks UTF-8 files starts with the mark.
  if (pos == 0 && lineNo == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::size_t b = 0;
    while (b < line.size() && (line[b] == ' ' || line[b] == '\t')) ++b;
    line.remove_prefix(b);
    if (line.empty() || line[0] == '#') continue;

    auto error = [&](const std::string& msg) { return ScriptError{lineNo, msg}; };
    s = ScriptStep{};
    s.line = lineNo;
    s.source = std::string(line);
    std::size_t verbEnd = 0;
    while (verbEnd < line.size() && line[verbEnd] != ' ' && line[verbEnd] != '\t') ++verbEnd;
    const std::string_view verb = line.substr(0, verbEnd);

    if (verb == "type") {
      std::string_view rest = line.substr(verbEnd);
      if (!rest.empty()) rest.remove_prefix(1);  // the one blank after the verb
      if (rest.empty()) return error(D_("type needs the text to type"));
      std::string bad;
      auto bytes = ToScreenBytes(rest, &bad);
      if (!bytes)
        return error(D_("the character ") + QuotedWord(bad) + D_(" cannot be typed (not in code page 850)"));
      s.kind = StepKind::Type;
      for (char c : *bytes) s.keys.push_back(KeyStroke{static_cast<std::uint8_t>(c), 0});
      got = true;
      return std::nullopt;
    }

    std::vector<std::string_view> args = Tokens(line.substr(verbEnd));
    // `key #` names the character; elsewhere a word starting with # begins a comment.
    for (std::size_t k = (verb == "key" ? 1 : 0); k < args.size(); ++k) {
      if (args[k][0] == '#') {
        args.resize(k);
        break;
      }
    }
    auto needs = [&](std::size_t lo, std::size_t hi, const char* usage) -> std::optional<ScriptError> {
      if (args.size() < lo || args.size() > hi) return error(std::string(D_("usage: ")) + usage);
      return std::nullopt;
    };
    auto point = [&](std::optional<ScriptError>& e) {
      long x = 0, y = 0;
      if (!ParseInt(args[0], 0, 639, x))
        e = error(D_("x must be a whole number from 0 to 639, not ") + QuotedWord(args[0]));
      else if (!ParseInt(args[1], 0, 479, y))
        e = error(D_("y must be a whole number from 0 to 479, not ") + QuotedWord(args[1]));
      s.x = static_cast<int>(x);
      s.y = static_cast<int>(y);
    };
    auto button = [&](std::size_t k, std::optional<ScriptError>& e) {
      if (k >= args.size()) return;
      s.button = ButtonByName(args[k]);
      if (!s.button) e = error(D_("unknown button ") + QuotedWord(args[k]) + D_(" (left, right or middle)"));
    };

    // The file a step writes: any word, but a NUL byte would cut it short.
    auto fileName = [&](std::optional<ScriptError>& e) {
      if (args[0].find('\0') != std::string_view::npos)
        e = error(D_("the file name ") + QuotedWord(args[0]) + D_(" holds a NUL byte"));
      else s.file = std::string(args[0]);
    };

    std::optional<ScriptError> e;
    if (verb == "move") {
      s.kind = StepKind::Move;
      if (!(e = needs(2, 2, "move X Y"))) point(e);
    } else if (verb == "down" || verb == "up") {
      s.kind = verb == "down" ? StepKind::Down : StepKind::Up;
      if (!(e = needs(0, 1, verb == "down" ? "down [left|right|middle]" : "up [left|right|middle]")))
        button(0, e);
    } else if (verb == "click") {
      s.kind = StepKind::Click;
      if (!(e = needs(2, 3, "click X Y [left|right|middle]"))) {
        point(e);
        if (!e) button(2, e);
      }
    } else if (verb == "key") {
      s.kind = StepKind::Key;
      if (!(e = needs(1, 1, "key NAME"))) {
        auto k = KeyStrokeByName(args[0]);
        if (!k) e = error(D_("unknown key name ") + QuotedWord(args[0]));
        else s.keys.push_back(*k);
      }
    } else if (verb == "shift") {
      s.kind = StepKind::Shift;
      if (!(e = needs(2, 2, "shift left|right on|off"))) {
        if (args[0] == "left") s.shiftBit = kLeftShift;
        else if (args[0] == "right") s.shiftBit = kRightShift;
        else e = error(D_("shift takes left or right, not ") + QuotedWord(args[0]));
        if (!e) {
          if (args[1] == "on") s.on = true;
          else if (args[1] == "off") s.on = false;
          else e = error(D_("shift takes on or off, not ") + QuotedWord(args[1]));
        }
      }
    } else if (verb == "wait") {
      s.kind = StepKind::Wait;
      long ms = 0;
      if (!(e = needs(1, 1, "wait MS"))) {
        if (!ParseInt(args[0], 0, 24L * 3600 * 1000, ms))
          e = error(D_("wait takes milliseconds (a whole number), not ") + QuotedWord(args[0]));
        s.ms = ms;
      }
    } else if (verb == "shot") {
      s.kind = StepKind::Shot;
      if (!(e = needs(1, 1, "shot FILE.png"))) fileName(e);
    } else if (verb == "gif") {
      s.kind = StepKind::Gif;
      if (!(e = needs(1, 1, "gif FILE.gif | gif end"))) {
        if (args[0] == "end") s.file.clear();
        else fileName(e);
      }
    } else if (verb == "close") {
      s.kind = StepKind::Close;
      e = needs(0, 0, "close");
    } else if (verb == "call") {
      s.kind = StepKind::Call;
      long n = 0;
      if (!(e = needs(1, 1, "call N"))) {
        if (!ParseInt(args[0], 0, 1L << 30, n))
          e = error(D_("call takes a callback number, not ") + QuotedWord(args[0]));
        else if (static_cast<std::size_t>(n) >= callbackCount)
          e = error(D_("there is no callback ") + std::to_string(n) + " (" + std::to_string(callbackCount) +
                    D_(" given)"));
        s.callback = static_cast<std::size_t>(n);
      }
    } else {
      e = error(D_("unknown step ") + QuotedWord(verb));
    }
    if (e) return e;
    got = true;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ScriptError> ParseScript(std::string_view text, std::size_t callbackCount,
                                       std::vector<ScriptStep>& steps) {
  std::vector<ScriptStep> out;
  ScriptCursor at;
  for (;;) {
    ScriptStep s;
    bool got = false;
    if (auto e = NextStep(text, callbackCount, at, s, got)) return e;
    if (!got) break;
    out.push_back(std::move(s));
  }
  steps = std::move(out);
  return std::nullopt;
}

std::optional<ScriptError> CheckScript(std::string_view text, std::size_t callbackCount, std::size_t& count) {
  count = 0;
  ScriptCursor at;
  ScriptStep s;
  for (;;) {
    bool got = false;
    if (auto e = NextStep(text, callbackCount, at, s, got)) return e;
    if (!got) return std::nullopt;
    ++count;
  }
}

// ---- the engine ----------------------------------------------------------------

namespace {
constexpr std::int64_t kHoldAfterReadMs = 10;
constexpr std::int64_t kReleaseSeenGraceMs = 250;
// A button changes (or a key is struck) only this long after the script last
// moved the pointer, and the pointer moves only this long after the script
// last changed a button, as no hand moves and clicks in the same instant. A
// caller that reads the position and the buttons by separate driver calls
// (GetMouseState makes five, one poll each) so sees the new position with the
// new button state, and never the x of one point with the y of the next.
constexpr std::int64_t kSettleMs = 10;

int ButtonIndex(int bit) { return bit == 1 ? 0 : bit == 2 ? 1 : 2; }

// A file a step writes: a relative name goes to the run's snapshot directory,
// or, without one, to the directory the program started in.
std::string SnapshotPath(const std::string& file) {
  const std::string& dir = Machine().options.snapshotDir;
  if (file.empty()) return file;
  if (dir.empty() || file[0] == '/') return AbsoluteOutputPath(file);
  return AbsoluteOutputPath(dir + "/" + file);
}
}  // namespace

ScriptEngine::ScriptEngine(std::string_view text, std::size_t callbackCount, std::size_t stepCount,
                           bool dropUntaken)
    : text_(text), callbackCount_(callbackCount), count_(stepCount), dropUntaken_(dropUntaken) {
  ReadStep();
}

void ScriptEngine::ReadStep() {
  if (Finished()) return;
  bool got = false;
  // The text was checked whole before the run: every step reads again as it did then.
  if (NextStep(text_, callbackCount_, cursor_, step_, got) || !got) count_ = index_;
}

std::size_t ScriptEngine::Played() const {
  if (Finished() || !started_) return index_;
  const MachineState& m = Machine();
  bool taken = false;
  switch (step_.kind) {
    case StepKind::Key: taken = m.bytesRead >= target_; break;
    case StepKind::Type: taken = m.bytesRead >= target_ && typed_ >= step_.keys.size(); break;
    case StepKind::Click: taken = seenDownMs_ >= 0 || (m.mouse.readDown & step_.button); break;
    case StepKind::Wait: taken = false; break;
    default: taken = true; break;
  }
  return index_ + (taken ? 1 : 0);
}

std::int64_t ScriptEngine::TimeoutMs() const { return dropUntaken_ ? kDropAfterMs : kStepTimeoutMs; }

void ScriptEngine::Advance(std::int64_t now) {
  ++index_;
  started_ = false;
  clickMoved_ = false;
  seenDownMs_ = -1;
  typed_ = 0;
  triedMs_ = -1;
  if (Finished()) finishedAtMs_ = now;
  else ReadStep();
}

void ScriptEngine::Drop(std::int64_t now) {
  MachineState& m = Machine();
  const ScriptStep& s = step_;
  if (started_ && (s.kind == StepKind::Key || s.kind == StepKind::Type)) {
    // The stroke put in the buffer and not read is taken out again, so that
    // it is not read later in place of another step's.
    const KeyStroke k = s.keys[typed_ > 0 ? typed_ - 1 : 0];
    if (m.bytesRead + static_cast<std::uint64_t>(k.Bytes()) <= target_ && !m.keys.empty()) {
      m.keys.pop_back();
      m.bytesQueued -= static_cast<std::uint64_t>(k.Bytes());
    }
  }
  if (started_ && s.kind == StepKind::Click && (m.mouse.buttons & s.button)) {
    SetButton(s.button, false);
    buttonAtMs_ = now;
  }
  ++dropped_;
  Advance(now);
}

bool ScriptEngine::TakesUpTime(const ScriptStep& s) const {
  return s.kind == StepKind::Key || s.kind == StepKind::Type || s.kind == StepKind::Click;
}

void ScriptEngine::Fail(const ScriptStep& s, const std::string& why) const {
  throw ProgramExit{3, Machine().options.scriptName + ":" + std::to_string(s.line) + ": " + why};
}

std::int64_t ScriptEngine::WakeMs() const {
  if (Finished()) return INT64_MAX;
  if (!started_) return 0;
  const ScriptStep& s = step_;
  const MachineState& m = Machine();
  const std::int64_t timeout = startMs_ + TimeoutMs() + 1;
  switch (s.kind) {
    case StepKind::Wait: return startMs_ + s.ms;
    case StepKind::Click:
      if (seenDownMs_ >= 0) return seenDownMs_ + kHoldAfterReadMs;
      return (m.mouse.readDown & s.button) ? 0 : timeout;
    case StepKind::Key:
    case StepKind::Type: return m.bytesRead >= target_ ? 0 : timeout;
    default: return 0;
  }
}

bool ScriptEngine::Start(ScriptStep& s, std::int64_t now) {
  MachineState& m = Machine();
  switch (s.kind) {
    case StepKind::Move:
      if (now - buttonAtMs_ < kSettleMs) return false;
      MoveDevice(s.x, s.y);
      movedAtMs_ = now;
      break;
    case StepKind::Down:
    case StepKind::Up:
      if (now - movedAtMs_ < kSettleMs) return false;
      SetButton(s.button, s.kind == StepKind::Down);
      buttonAtMs_ = now;
      break;
    case StepKind::Click: {
      const MouseDriver& d = m.mouse;
      if (!(d.readUpAfterRelease & s.button) &&
          now - d.releasedAtMs[ButtonIndex(s.button)] < kReleaseSeenGraceMs)
        return false;  // the program has not yet seen the last release
      if (!clickMoved_) {
        if (now - buttonAtMs_ < kSettleMs) return false;
        MoveDevice(s.x, s.y);
        movedAtMs_ = now;
        clickMoved_ = true;
      }
      if (now - movedAtMs_ < kSettleMs) return false;
      SetButton(s.button, true);
      buttonAtMs_ = now;
      m.mouse.readDown &= ~s.button;
      seenDownMs_ = -1;
      break;
    }
    case StepKind::Key:
    case StepKind::Type:
      // A key struck after a move comes once the move has settled, as a
      // button does: a program that reads the position and then the keyboard
      // sees the key with the new position. It is struck while the program
      // looks at the keyboard, never while it is busy (a busy program's keys
      // are dropped by the next screen that reads input).
      if (now - movedAtMs_ < kSettleMs || !m.keyboardLook) return false;
      if (!PushKey(s.keys[0])) return false;  // buffer full: try again at the next poll
      typed_ = 1;
      target_ = m.bytesQueued;
      break;
    case StepKind::Shift: SetShiftBit(s.shiftBit, s.on); break;
    case StepKind::Wait: break;
    case StepKind::Shot: {
      const std::string path = SnapshotPath(s.file);
      std::string why;
      if (!HasExtension(path, ".png")) why = D_("not a .png file name");
      else WriteScreenPng(path, &why);
      if (!why.empty()) {
        WriteError(m.options.scriptName + ":" + std::to_string(s.line) + D_(": cannot write ") +
                   QuotedWord(path) + ": " + why);
        NoteWriteFailed();
      }
      break;
    }
    case StepKind::Gif: {
      const std::string path = SnapshotPath(s.file);
      std::string why;
      if (!StartGif(path, &why)) {
        WriteError(m.options.scriptName + ":" + std::to_string(s.line) + ": " + why);
        NoteWriteFailed();
      }
      break;
    }
    case StepKind::Close: WindowClosed(); throw ProgramExit{0, {}};
    case StepKind::Call: m.options.callbacks.at(s.callback)(); break;
  }
  return true;
}

bool ScriptEngine::Done(ScriptStep& s, std::int64_t now) {
  MachineState& m = Machine();
  switch (s.kind) {
    case StepKind::Key: return m.bytesRead >= target_;
    case StepKind::Type:
      if (m.bytesRead < target_) return false;
      if (typed_ >= s.keys.size()) return true;
      if (m.keyboardLook && PushKey(s.keys[typed_])) {
        ++typed_;
        target_ = m.bytesQueued;
        startMs_ = now;
      }
      return false;
    case StepKind::Click:
      if (!(m.mouse.readDown & s.button)) return false;
      if (seenDownMs_ < 0) seenDownMs_ = now;
      if (now - seenDownMs_ < kHoldAfterReadMs) return false;
      SetButton(s.button, false);
      buttonAtMs_ = now;
      return true;
    case StepKind::Wait: return now - startMs_ >= s.ms;
    default: return true;
  }
}

void ScriptEngine::Tick() {
  if (ticking_ || Finished()) return;
  ticking_ = true;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{ticking_};

  const std::int64_t now = CurrentBackend().NowMs();
  ScriptStep& s = step_;
  auto notTakenUp = [&] {
    const char* what = s.kind == StepKind::Click ? D_("click")
                       : s.kind == StepKind::Key ? D_("key")
                                                 : D_("typing");
    Fail(s, std::string(D_("stopped: the program did not take up this ")) + what + " (" +
                QuotedWord(s.source) + D_(") within 60 s of program time"));
  };
  if (!started_) {
    if (!Start(s, now)) {
      // A step that cannot even begin (a key buffer the program never
      // empties, a key while the program never looks at the keyboard):
      // dropped in its turn when steps are dropped, else it stops the run
      // as a step the program did not take up.
      if (triedMs_ < 0) triedMs_ = now;
      if (dropUntaken_ && now - triedMs_ > kDropAfterMs) Drop(now);
      else if (!dropUntaken_ && TakesUpTime(s) && now - triedMs_ > TimeoutMs()) notTakenUp();
      return;
    }
    started_ = true;
    startMs_ = now;
  }
  if (Done(s, now)) {
    Advance(now);
    return;
  }
  if (TakesUpTime(s) && now - startMs_ > TimeoutMs()) {
    if (dropUntaken_) {
      Drop(now);
      return;
    }
    notTakenUp();
  }
}

}  // namespace machine::detail
