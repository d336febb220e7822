// The screen's code page: every byte stands for one character and back, the
// letters of Spanish, Catalan, Galician and Basque and the signs the programs
// write are all in it, and what it lacks shows as '?'.

#include <gtest/gtest.h>

#include <string>

#include "machine/codepage.h"

namespace machine {
namespace {

TEST(CodePage, EveryByteIsOneCharacterAndBack) {
  for (int c = 1; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    // ¶ and § are both among the PC's signs and in the upper half.
    EXPECT_EQ(UnicodeOf(static_cast<unsigned char>(CodeOf(UnicodeOf(byte)))), UnicodeOf(byte))
        << "byte " << c;
    const std::string one(1, static_cast<char>(byte));
    if (c >= 32) {
      EXPECT_EQ(Cp(Utf8(one)), one) << "byte " << c;
    }
  }
}

TEST(CodePage, HoldsTheLettersAndSignsTheProgramsWrite) {
  const char* const texts[] = {
      "ÁÉÍÓÚÜÑÇÀÈÒÏ", "áéíóúüñçàèòï", "¿¡«»·",      "col·lecció",  "INTERSECCIÓN",
      "INVERSIÓN",    "ÀÈÒ ÁÍÓÚ",     "═ ┴ ─┘ <─┘", "° ± ÷ ª º ¬",
  };
  for (const char* utf8 : texts) {
    const std::string bytes = Cp(utf8);
    EXPECT_EQ(bytes.find('?'), std::string::npos) << utf8;
    EXPECT_EQ(Utf8(bytes), utf8);
  }
  // The PC's signs below the blank (they stay control codes on the way back).
  EXPECT_EQ(Cp("◄ ← ↑ → ↓ ↕ ↔ ► ▲ ▼"), "\x11 \x1B \x18 \x1A \x19 \x12 \x1D \x10 \x1E \x1F");
  // One byte a character: a text's width in the fonts is its count of letters.
  EXPECT_EQ(Cp("INTERSECCIÓN").size(), 12u);
}

TEST(CodePage, WhatItLacksShowsAsAQuestionMark) {
  EXPECT_EQ(Cp("5 €"), "5 ?");
  EXPECT_EQ(Cp("π"), "?");
  EXPECT_EQ(CodeOf(U'€'), -1);
  // The bullet and dot operators are written as the middle dot.
  EXPECT_EQ(Cp("l∙l"), Cp("l·l"));
  // A malformed sequence is one unknown character.
  EXPECT_EQ(Cp("a\xC3"), "a?");
}

}  // namespace
}  // namespace machine
