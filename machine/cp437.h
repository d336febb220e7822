// Code page 437, the character set of every text shown on screen.
//
// Source files are UTF-8; screen texts pass through Cp() once, so a literal
// such as Cp("¿Qué?") becomes the bytes the fonts and the editor expect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

// UTF-8 to code page 437. Characters the code page lacks become '?'.
std::string Cp(std::string_view utf8);
// Code page 437 to UTF-8 (for logs, file names and messages).
std::string Utf8(std::string_view cp437);
// The Unicode code point of one code page 437 byte.
char32_t UnicodeOf(unsigned char cp437);
// The code page 437 byte of a code point, or -1 when it has none.
int Cp437Of(char32_t codepoint);
// Decodes one UTF-8 sequence at s[i] and advances i past it; a malformed
// sequence gives U+FFFD, which code page 437 lacks.
char32_t DecodeUtf8(std::string_view s, std::size_t& i);

}  // namespace machine
