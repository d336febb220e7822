// The screen's character set: code page 850, one byte a character.
//
// Source files are UTF-8; screen texts pass through Cp() once, so a literal
// such as Cp("¿Qué?") becomes the bytes the fonts, the console and the line
// editor expect. Code page 850 holds every letter Spanish, Catalan, Galician
// and Basque write (Á À É È Í Ï Ó Ò Ú Ü Ñ Ç and their small letters, the
// middle dot of "l·l", ¿ ¡ « ») besides the box-drawing signs and arrows the
// programs use (═ ┴ ─ ┘ ◄ ← ↑ → ↓). Bytes 1..31 are the PC's signs (arrows,
// triangles), 32..126 ASCII.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

// UTF-8 to the screen's bytes. Characters the code page lacks become '?'.
std::string Cp(std::string_view utf8);
// Screen bytes to UTF-8 (for logs, file names and messages).
std::string Utf8(std::string_view screen);
// The Unicode code point of one screen byte.
char32_t UnicodeOf(unsigned char code);
// The screen byte of a code point, or -1 when the code page has none.
int CodeOf(char32_t codepoint);
// Decodes one UTF-8 sequence at s[i] and advances i past it; a malformed
// sequence gives U+FFFD, which the code page lacks.
char32_t DecodeUtf8(std::string_view s, std::size_t& i);

}  // namespace machine
