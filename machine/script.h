// Input scripts: what a headless run (or the window's demo mode) feeds the
// program as if a student used the mouse and the keyboard.
//
// One step a line; `#` starts a comment; blank lines are ignored; coordinates
// are screen pixels (0..639, 0..479).
//
//   move X Y                        put the pointer at (X, Y)
//   down [left|right|middle]        press a button and keep it down (default left)
//   up [left|right|middle]          release it
//   click X Y [left|right|middle]   move, press, keep it down until the program
//                                   has read it down, release
//   key NAME                        one key: a key name as ReadKeyName gives it
//                                   ("ENT", "ESC", "TAB", "BSP", "F01".."F10",
//                                   "CSUP", "AQ", "A-1", "SF01", "CF01", "AF01",
//                                   ...), also "SPC", "F11", "F12", or one
//                                   character (UTF-8); names ignore case
//   type TEXT                       the characters of the rest of the line (UTF-8,
//                                   turned into code page 850; `#` is a character here)
//   shift left|right on|off         hold or release a Shift key (BIOS shift flags)
//   wait MS                         let MS milliseconds of program time pass
//   shot FILE.png                   write the screen as shown (palette applied,
//                                   no pointer); a relative FILE goes to the
//                                   run's snapshot directory, or without one to
//                                   the directory the program started in
//   gif FILE.gif                    record what the screen shows from here on as an
//                                   animated GIF (ends a recording under way); a
//                                   relative FILE goes where a shot's does
//   (A shot writes only a name ending in .png, a GIF only one ending in .gif;
//   neither follows a symbolic link, writes over a directory or over the files
//   the session reads or records into, and each is written under a temporary
//   name and renamed when whole. One that cannot be written is reported and
//   makes a run that would end with 0 end with kWriteFailedStatus.)
//   gif end                         end the recording
//   close                           close the window: the program ends with status 0
//   call N                          run callback N of RunOptions::callbacks (tests)
//
// Steps run in order, each once the one before has completed, and at most one
// step starts at each poll, so the program can see every state a script sets:
//   - move, down, up, shift, shot, gif and call complete at once, except that a
//     button goes down or up only 10 ms after the script last moved the
//     pointer, and the pointer moves only 10 ms after the script last pressed
//     or released a button (a caller reading position and buttons by
//     separate driver calls sees them agree);
//   - a key goes in 10 ms after the script last moved the pointer, as a button
//     does, and completes when the program has read it (an extended key: both
//     bytes);
//   - type feeds one character at a time (the first 10 ms after the last
//     move), each once the one before was read;
//   - a click moves the pointer (10 ms after the last button change), then
//     presses (10 ms later) only after the program has seen that button up
//     since its last release (or 250 ms have passed), holds it until the program has read
//     it down through the mouse driver and 10 ms more have passed (so a caller
//     reading the driver several times in a row sees it down), then releases;
//   - wait completes when the time has passed.
// A key, type or click step the program does not take up within 60 s of
// program time stops the run (exit status 3) with a message naming its line
// (unless the engine drops such steps, see ScriptEngine).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine_state.h"

namespace machine::detail {

enum class StepKind { Move, Down, Up, Click, Key, Type, Shift, Wait, Shot, Gif, Close, Call };

struct ScriptStep {
  StepKind kind = StepKind::Wait;
  int line = 0;                 // 1-based line of the script text
  std::string source;           // the line as written, for messages
  int x = 0, y = 0;             // move, click
  int button = 1;               // down, up, click: 1 left, 2 right, 4 middle
  std::vector<KeyStroke> keys;  // key: one stroke; type: one per character
  std::uint8_t shiftBit = 0;    // shift: kLeftShift or kRightShift
  bool on = false;
  std::int64_t ms = 0;       // wait
  std::string file;          // shot, gif (empty for `gif end`)
  std::size_t callback = 0;  // call
};

struct ScriptError {
  int line;
  std::string message;
};

// Parses a whole script; `callbackCount` bounds `call N`. On error nothing is
// kept in `steps` and the first bad line is reported.
std::optional<ScriptError> ParseScript(std::string_view text, std::size_t callbackCount,
                                       std::vector<ScriptStep>& steps);

// Checks a whole script as ParseScript does, keeping only the number of its
// steps (a run reads its steps one at a time from the text, so that however
// many a script has they take no memory beyond the text itself).
std::optional<ScriptError> CheckScript(std::string_view text, std::size_t callbackCount, std::size_t& count);

// Where the reading of a script text has got to.
struct ScriptCursor {
  std::size_t pos = 0;  // the byte after the last line read
  int line = 0;         // the number of the last line read
};
// Reads the next step from `at` on into `step` (`got` false at the end).
std::optional<ScriptError> NextStep(std::string_view text, std::size_t callbackCount, ScriptCursor& at,
                                    ScriptStep& step, bool& got);

// A word of the script (or of the environment) as an error message quotes it:
// in double quotes, cut to its first 60 characters ("..." marks the cut), with
// control characters and bytes that are not UTF-8 written as \xNN, so that
// whatever a file holds the message stays one readable line.
std::string QuotedWord(std::string_view word);

// The stroke a key name stands for: the names ReadKeyName gives, "SPC", "F11",
// "F12", or a single UTF-8 character that code page 850 has.
std::optional<KeyStroke> KeyStrokeByName(std::string_view name);

// The name a `key` step gives stroke k ("ENT", "F01", "CSUP", "a", ...);
// empty when no name stands for it.
std::string KeyNameOf(KeyStroke k);

// Runs the steps against the machine, one tick per poll, reading each from
// the text (which must outlive the engine and have passed CheckScript with
// `stepCount` steps) when its turn comes. With `dropUntaken` a key, type or
// click step the program does not take up within kDropAfterMs of program time
// is dropped (its unread stroke taken out of the buffer, its button released)
// and the run goes on with the next: how the monkey reaches deep into a
// program whatever screen it is on.
class ScriptEngine {
 public:
  ScriptEngine(std::string_view text, std::size_t callbackCount, std::size_t stepCount,
               bool dropUntaken = false);
  void Tick();
  bool Finished() const { return index_ >= count_; }
  std::int64_t FinishedAtMs() const { return finishedAtMs_; }
  // The clock time at which a tick is next of use (INT64_MAX: none).
  std::int64_t WakeMs() const;
  std::size_t StepIndex() const { return index_; }
  std::size_t StepCount() const { return count_; }
  // Steps gone through: those completed or dropped, and the one under way
  // when the program has already taken it up (a key read, a click seen).
  std::size_t Played() const;
  // Steps dropped because the program did not take them up (dropUntaken).
  std::size_t Dropped() const { return dropped_; }

  static constexpr std::int64_t kDropAfterMs = 2000;

 private:
  void ReadStep();
  void Advance(std::int64_t now);
  void Drop(std::int64_t now);
  std::int64_t TimeoutMs() const;
  bool Start(ScriptStep& s, std::int64_t now);
  bool Done(ScriptStep& s, std::int64_t now);
  bool TakesUpTime(const ScriptStep& s) const;
  [[noreturn]] void Fail(const ScriptStep& s, const std::string& why) const;

  std::string_view text_;
  std::size_t callbackCount_ = 0;
  ScriptCursor cursor_;
  ScriptStep step_;  // the step whose turn it is
  std::size_t count_ = 0;
  bool dropUntaken_ = false;
  std::size_t dropped_ = 0;
  std::int64_t triedMs_ = -1;  // when the step first tried to start
  std::size_t index_ = 0;
  bool started_ = false;
  bool ticking_ = false;
  std::int64_t startMs_ = 0;      // when the step started (or its last character went in)
  std::int64_t seenDownMs_ = -1;  // click: when the program first read the button down
  std::uint64_t target_ = 0;      // key, type: bytes read when the stroke is taken
  std::size_t typed_ = 0;         // type: characters put in the buffer so far
  std::int64_t finishedAtMs_ = 0;
  std::int64_t movedAtMs_ = -1000;   // when the script last moved the pointer
  std::int64_t buttonAtMs_ = -1000;  // when the script last pressed or released a button
  bool clickMoved_ = false;
};

}  // namespace machine::detail
