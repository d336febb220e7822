// Keyboard input by key names and key codes, and the shift-state flags.
#pragma once

#include <string>

namespace uikit {

std::string ReadKeyName();  // waits; at most 4 characters
std::string CharKeyName(unsigned char ch);
std::string ExtKeyName(unsigned char scan);  // "ERR." for an unnamed scan code
// Does not wait. 0 when no key is waiting (ch untouched) or the key is not in
// the table; 52 whenever the right mouse button is down.
int GetKeyCode(unsigned char& ch);
// The same, telling an extended key (ch then holds its scan code) from a
// character: an extended key without a code is no character, though its scan
// code may read as one.
int GetKeyCode(unsigned char& ch, bool& extended);
bool ShiftState(int n);  // bit 7-n of the BIOS shift flags

}  // namespace uikit
