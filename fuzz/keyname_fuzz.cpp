// Key names and the quoting of words in messages: each input line is a key
// name. A name that stands for a stroke names the same stroke in any case; a
// quoted word is one line of printable text of at most 60 characters.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "machine/cp437.h"
#include "machine/script.h"

namespace {

void Check(std::string_view name) {
  const auto stroke = machine::detail::KeyStrokeByName(name);
  if (stroke) {
    if (stroke->ch == 0 && stroke->scan == 0) std::abort();
    std::string lower(name);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // One character keeps its case; a longer name ignores it.
    const auto again = machine::detail::KeyStrokeByName(lower);
    std::size_t i = 0;
    machine::DecodeUtf8(name, i);
    if (i < name.size() && (!again || again->ch != stroke->ch || again->scan != stroke->scan)) std::abort();
  }
  const std::string quoted = machine::detail::QuotedWord(name);
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') std::abort();
  std::size_t characters = 0;
  for (std::size_t i = 1; i + 1 < quoted.size();) {
    const char32_t cp = machine::DecodeUtf8(quoted, i);
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) std::abort();
    ++characters;
  }
  if (characters > 60 * 4 + 3) std::abort();  // 60 characters, each at most "\xNN", and "..."
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    Check(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  return 0;
}
