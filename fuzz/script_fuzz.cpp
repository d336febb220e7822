// The script parser: the input is a script text. A script that parses is
// parsed again from its steps' own lines, which must give the same steps; a
// message about a bad line is one line of printable text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "machine/script.h"

using machine::detail::ParseScript;
using machine::detail::ScriptStep;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptStep> steps;
  if (auto error = ParseScript(text, 3, steps)) {
    if (!steps.empty()) std::abort();
    if (error->line < 1) std::abort();
    for (const char c : error->message)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    return 0;
  }
  std::string again;
  // Each line ends as Windows writes it: the one carriage return taken off a
  // line is this one, so a source that itself ends in one keeps it.
  for (const ScriptStep& s : steps) again += s.source + "\r\n";
  std::vector<ScriptStep> reparsed;
  if (ParseScript(again, 3, reparsed) || reparsed.size() != steps.size()) std::abort();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const ScriptStep& a = steps[i];
    const ScriptStep& b = reparsed[i];
    if (a.kind != b.kind || a.x != b.x || a.y != b.y || a.button != b.button || a.ms != b.ms ||
        a.file != b.file || a.keys.size() != b.keys.size() || a.on != b.on || a.shiftBit != b.shiftBit)
      std::abort();
    if (a.x < 0 || a.x > 639 || a.y < 0 || a.y > 479) std::abort();
  }
  return 0;
}
