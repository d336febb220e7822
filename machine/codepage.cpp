/*
 * Converts text between UTF-8 and the screen's one-byte codes through two constant tables, one for
 * the low signs and one for the codes from 127 up, with ASCII between them taken as it is. Going
 * in, Cp decodes one sequence at a time and looks its code point up; going out, Utf8 maps each
 * byte to a code point and encodes that. No state is kept between calls.
 */
#include "machine/codepage.h"

#include <array>

namespace machine {
namespace {

// Signs of codes 0..31 (those of the PC).
constexpr std::array<char32_t, 32> kLow = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                           0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                           0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                           0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Codes 127..255.
constexpr std::array<char32_t, 129> kHigh = {
    0x2302,                                                          // 127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // 176
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // 208
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // 224
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // 240
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// Characters written in other ways that the code page shows as one of its
// own: the bullet operator and dot operator as the middle dot.
struct Alias {
  char32_t from;
  unsigned char to;
};
// 0xFA is 250, and kHigh[250 - 127] is U+00B7, the middle dot.
constexpr Alias kAliases[] = {{0x2219, 0xFA}, {0x22C5, 0xFA}};

}  // namespace

// The caller must keep i below s.size(), since the first byte is read unchecked. At least that
// byte is consumed, so a loop over the text moves on even through malformed input. For C3 A9 the
// lead byte leaves 3, and (3 << 6) | 0x29 gives U+00E9.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFD;
    const auto b = static_cast<unsigned char>(s[i]);
    // i stays on the offending byte, which then starts the next character: C3 41 gives U+FFFD and
    // then 'A'.
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

namespace {

// Three bytes are enough, because the table entries and the ASCII codes passed in lie below
// 0x10000.
void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t UnicodeOf(unsigned char c) {
  if (c < 32) return kLow[c];
  if (c < 127) return c;
  return kHigh[c - 127];
}

int CodeOf(char32_t cp) {
  if (cp < 127) return static_cast<int>(cp);
  // The upper table goes first, so U+00A7, which stands in both tables, becomes 245 and not 21.
  for (std::size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] == cp) return static_cast<int>(127 + k);
  for (std::size_t k = 1; k < kLow.size(); ++k)
    if (kLow[k] == cp) return static_cast<int>(k);
  for (const Alias& a : kAliases)
    if (a.from == cp) return a.to;
  return -1;
}

std::string Cp(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const int c = CodeOf(DecodeUtf8(utf8, i));
    out += static_cast<char>(c < 0 ? '?' : c);
  }
  return out;
}

// Not an exact inverse of Cp, which turns U+263A into 1 while 1 comes back as U+0001; a newline
// thus survives both ways.
std::string Utf8(std::string_view screen) {
  std::string out;
  out.reserve(screen.size());
  for (const char ch : screen) {
    const auto c = static_cast<unsigned char>(ch);
    Encode(c < 32 ? c : UnicodeOf(c), out);  // control codes stay themselves
  }
  return out;
}

}  // namespace machine
