/*
 * Gathers script text and callbacks into one set of run options, gives them to machine::RunProgram
 * with the body, then copies out the machine's last session log. The pixel helpers read the
 * framebuffer directly.
 */
#include "support/session.h"

#include <utility>

namespace trazas::test {

Session::Session() { options_.headless = true; }

Session& Session::Step(std::string_view lines) {
  options_.script.append(lines);
  if (!options_.script.empty() && options_.script.back() != '\n') options_.script += '\n';
  return *this;
}

Session& Session::Call(std::function<void()> fn) {
  options_.callbacks.push_back(std::move(fn));
  // The step names its callback by index, so the push comes first: one callback stored gives "call
  // 0".
  return Step("call " + std::to_string(options_.callbacks.size() - 1));
}

int Session::Run(const std::function<int()>& body) {
  options_.headless = true;
  const int status = machine::RunProgram(options_, body);
  log_ = machine::LastSession();
  return status;
}

SessionResult RunScript(std::string_view script, const std::function<int()>& body,
                        machine::RunOptions options) {
  options.script = std::string(script);
  options.headless = true;
  SessionResult r;
  r.status = machine::RunProgram(options, body);
  r.log = machine::LastSession();
  return r;
}

int PixelAt(int x, int y) {
  // Off-screen points give -1, so a CountColor rectangle may overhang the screen.
  if (x < 0 || y < 0 || x >= 640 || y >= 480) return -1;
  return machine::Video().pixels[static_cast<std::size_t>(y) * 640 + x];
}

int CountColor(int x1, int y1, int x2, int y2, int c) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += PixelAt(x, y) == c;
  return n;
}

}  // namespace trazas::test
