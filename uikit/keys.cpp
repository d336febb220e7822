/*
 * Turns keyboard input into either short key names or numeric codes. Both paths read a zero byte
 * as the sign of an extended key, whose scan code follows as a second byte. The name path waits
 * for a key, while the code path polls and also lets the right mouse button act as Enter. The two
 * tables are separate, so a new key must be added to each one that should know it.
 */
#include "uikit/keys.h"

#include <cstdint>
#include <string>

#include "bgi/crt.h"
#include "bgi/dos.h"
#include "uikit/mouse.h"

namespace uikit {

namespace {

// Letters of the Alt-letter keys in keyboard order: the scan codes of the
// three letter rows are 16..25, 30..38 and 44..50.
constexpr char AltLetters[] = "QWERTYUIOPASDFGHJKLZXCVBNM";

// "F01".."F10" style: the number right-aligned in two places, blank as "0".
std::string Numbered(const char* prefix, int n) {
  std::string s = prefix;
  if (n < 10) s += '0';
  s += std::to_string(n);
  return s;
}

}  // namespace

std::string CharKeyName(unsigned char ch) {
  switch (ch) {
    case 8: return "BSP";
    case 9: return "TAB";
    case 13: return "ENT";
    case 27: return "ESC";
    default: return std::string(1, static_cast<char>(ch));
  }
}

std::string ExtKeyName(unsigned char scan) {
  if (scan >= 16 && scan <= 25) return std::string("A") + AltLetters[scan - 16];
  // The second letter row starts at index 10 and the third at 19: scan 30 gives "AA" and scan 44
  // gives "AZ".
  if (scan >= 30 && scan <= 38) return std::string("A") + AltLetters[scan - 30 + 10];
  if (scan >= 44 && scan <= 50) return std::string("A") + AltLetters[scan - 44 + 19];
  // Each run is rebased to start at 1, so scan 59 gives "F01" and scan 93 gives "SF10".
  if (scan >= 59 && scan <= 68) return Numbered("F", scan - 58);
  if (scan >= 84 && scan <= 93) return Numbered("SF", scan - 83);
  if (scan >= 94 && scan <= 103) return Numbered("CF", scan - 93);
  if (scan >= 104 && scan <= 113) return Numbered("AF", scan - 103);
  if (scan >= 120 && scan <= 128) return "A-" + std::to_string(scan - 119);
  switch (scan) {
    case 15: return "STAB";
    case 71: return "HOME";
    case 72: return "CSUP";
    case 73: return "PGUP";
    case 75: return "CSLF";
    case 77: return "CSRG";
    case 79: return "END";
    case 80: return "CSDN";
    case 81: return "PGDN";
    case 82: return "INS";
    case 83: return "DEL";
    case 114: return "PSCR";
    case 115: return "CCSL";
    case 116: return "CCSR";
    case 117: return "CEND";
    case 118: return "CPGD";
    case 119: return "CHOM";
    case 129: return "A-0";
    case 132: return "CPGU";
    default: return "ERR.";
  }
}

std::string ReadKeyName() {
  const unsigned char ch = bgi::ReadKey();
  if (ch != 0) return CharKeyName(ch);
  // The check keeps a zero byte with nothing behind it from blocking in a second read; it comes
  // back as a one-character string holding that zero.
  if (bgi::KeyPressed()) return ExtKeyName(bgi::ReadKey());
  return std::string(1, '\0');
}

int GetKeyCode(unsigned char& ch) {
  bool extended = false;
  return GetKeyCode(ch, extended);
}

int GetKeyCode(unsigned char& ch, bool& extended) {
  int code = 0;
  extended = false;
  if (bgi::KeyPressed()) {
    ch = bgi::ReadKey();
    if (ch == 0) {
      extended = true;
      // An extended key: its scan code follows and takes the place of the 0.
      if (bgi::KeyPressed()) ch = bgi::ReadKey();
      const int scan = ch;
      // Plain function keys give 1..10. The run 84..113 gives 11..40, so scan 94 becomes 21.
      if (scan >= 59 && scan <= 68) code = scan - 58;
      else if (scan >= 84 && scan <= 113) code = scan - 73;
      else switch (scan) {
          case 133: code = 11; break;
          case 134: code = 12; break;
          case 71: code = 41; break;
          case 72: code = 42; break;
          case 73: code = 43; break;
          case 75: code = 44; break;
          case 77: code = 45; break;
          case 79: code = 46; break;
          case 80: code = 47; break;
          case 81: code = 48; break;
          case 82: code = 49; break;
          case 83: code = 50; break;
          case 114: code = 51; break;
          case 15: code = 57; break;
          default: break;
        }
    } else {
      switch (ch) {
        case 13: code = 52; break;
        case 9: code = 53; break;
        case 32: code = 54; break;
        case 8: code = 55; break;
        case 27: code = 56; break;
        default: break;
      }
    }
  }
  // This runs even when no key was waiting, so code 52 can come with ch unchanged. It also
  // replaces the code of a key just read.
  if (MouseRight()) code = 52;  // the right button stands for Enter
  return code;
}

bool ShiftState(int n) {
  if (n < 0 || n > 7) return false;
  bgi::Registers r;
  r.set_ah(0x02);
  bgi::Intr(0x16, r);
  // AL holds the flags, counted here from the top: n = 0 tests bit 7 and n = 7 tests bit 0.
  return (r.al() >> (7 - n)) & 1;
}

}  // namespace uikit
