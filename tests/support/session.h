// Running a program body headless under a script, with callbacks that look
// at the machine at chosen points of the script.
//
//   trazas::test::Session s;
//   s.Step("click 100 120").Call([&] { EXPECT_EQ(bgi::GetPixel(100, 120), 14); })
//    .Step("key ESC");
//   EXPECT_EQ(s.Run(body), 0);
//   EXPECT_EQ(s.Stdout(), "...");
//
// Call(fn) adds a `call N` step; Step(text) adds script lines as written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"

namespace trazas::test {

class Session {
 public:
  Session();
  // Appends script lines (one or more, separated by newlines).
  Session& Step(std::string_view lines);
  // Appends a step that runs `fn` when the script reaches it.
  Session& Call(std::function<void()> fn);
  // Options other than the script and the callbacks (noMouse, noDisplay, ...).
  machine::RunOptions& Options() { return options_; }

  // Runs `body` on a fresh headless machine; returns its exit status.
  int Run(const std::function<int()>& body);

  const std::string& Script() const { return options_.script; }
  // What the run left behind (valid after Run).
  const machine::SessionLog& Log() const { return log_; }
  const std::string& Stdout() const { return log_.stdoutText; }
  const std::string& Stderr() const { return log_.stderrText; }
  const std::vector<machine::Tone>& Tones() const { return log_.tones; }

 private:
  machine::RunOptions options_;
  machine::SessionLog log_;
};

// Runs `body` headless with the script text; the status and the log come back.
struct SessionResult {
  int status = 0;
  machine::SessionLog log;
};
SessionResult RunScript(std::string_view script, const std::function<int()>& body,
                        machine::RunOptions options = {});

// The colour index at screen pixel (x, y) of the framebuffer.
int PixelAt(int x, int y);
// How many pixels of the inclusive rectangle have colour index c.
int CountColor(int x1, int y1, int x2, int y2, int c);

}  // namespace trazas::test
