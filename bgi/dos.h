// Software interrupts through a register record, as the toolkit reaches the
// mouse driver (33h), the video BIOS (10h) and the keyboard BIOS (16h).
#pragma once

#include <cstdint>

namespace bgi {

struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0, ds = 0, flags = 0;
  // Stands in for ES:DX where a service takes a far pointer (10h, AX=1002h).
  const void* esdx = nullptr;

  std::uint8_t ah() const { return ax >> 8; }
  std::uint8_t al() const { return ax & 0xFF; }
  void set_ah(std::uint8_t v) { ax = static_cast<std::uint16_t>((v << 8) | (ax & 0xFF)); }
  void set_al(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0xFF00) | v); }
};

// Services:
//   33h  mouse driver, AX = 0 reset, 1 show, 2 hide, 3 position and buttons,
//        4 set position, 7 horizontal range, 8 vertical range, 11 motion counters
//   10h  AX = 1002h: set the 16 palette registers and the border from 17 bytes at esdx
//   16h  AH = 02h: shift flags in AL
void Intr(int interrupt, Registers& regs);

// A register's 16 bits read as a signed integer (pointer positions may be
// negative), and an integer's low 16 bits as a register value.
inline int SignedWord(std::uint16_t v) { return static_cast<std::int16_t>(v); }
inline std::uint16_t ToWord(int v) { return static_cast<std::uint16_t>(v); }

}  // namespace bgi
