// Internal: recording a live session as an input script.
//
// The machine tells the recorder about every input it takes (the hand moving
// the mouse, a button, a key stroke put in the buffer, the window closed);
// the recorder writes the script steps that give the program the same input,
// with `wait` steps for the real time between them. A press and release with
// no motion between, released within kClickMs, is written as a `click`, which
// on replay waits until the program has read the button down. Characters
// typed one after another (less than kTypeGapMs apart, nothing else between)
// make one `type` step. Motion is thinned to one `move` per kMoveMs. Lines are written as soon as they are
// known, into a temporary file beside the target (so a session that ends
// abruptly still leaves them there); the finished script takes the name asked
// for only once it is written whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "machine/machine_state.h"
#include "machine/output_file.h"

namespace machine::detail {

class SessionRecorder {
 public:
  static std::unique_ptr<SessionRecorder> Open(const std::string& path, const std::string& program,
                                               std::int64_t nowMs, std::string* error);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void Moved(int x, int y, std::int64_t nowMs);
  void Button(int bit, bool down, std::int64_t nowMs);
  void Key(KeyStroke k, std::uint8_t shiftFlags, std::int64_t nowMs);
  void Closed(std::int64_t nowMs);
  // Writes what is still held back and closes the file; false when it could
  // not be written in full.
  bool Finish(std::int64_t nowMs);
  // The file recorded into (an absolute path).
  const std::string& Path() const;

  static constexpr std::int64_t kClickMs = 400;
  static constexpr std::int64_t kMoveMs = 20;
  static constexpr std::int64_t kTypeGapMs = 1000;

 private:
  SessionRecorder(std::unique_ptr<OutputFile> out, std::int64_t nowMs);
  void Write(const std::string& step, std::int64_t atMs);
  void FlushMove();
  void FlushPress();
  void FlushText();
  void FlushAll();  // what is held back, in the order it came

  std::unique_ptr<OutputFile> out_;
  std::FILE* file_;
  bool ok_ = true;
  std::int64_t lastMs_;  // the time of the last step written
  struct Move {
    int x, y;
    std::int64_t ms;
  };
  std::optional<Move> move_;  // the latest position, not yet written
  std::int64_t moveWrittenMs_ = -1000000;
  struct Press {
    int x, y, bit;
    std::int64_t ms;
  };
  std::optional<Press> press_;  // a press that may turn out to be a click
  std::string text_;            // characters typed, not yet written
  std::int64_t textMs_ = 0, textLastMs_ = 0;
  int x_ = 320, y_ = 240;   // where the hand holds the mouse
  std::uint8_t shift_ = 0;  // Shift keys as last written
};

}  // namespace machine::detail
