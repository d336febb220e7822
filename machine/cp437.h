// The screen's character set under the name the programs' sources include.
// The screen is code page 850 now (see machine/codepage.h); this header stays
// so that every existing include keeps working.
#pragma once

#include "machine/codepage.h"

namespace machine {

// The screen byte of a code point, or -1 (the older name of CodeOf).
inline int Cp437Of(char32_t codepoint) { return CodeOf(codepoint); }

}  // namespace machine
