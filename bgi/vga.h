// Direct access to the video memory by bit planes, as a VGA in 16-colour
// mode offers it: the graphics controller's read map select (index 4 at port
// 3CEh/3CFh) chooses the plane read, the sequencer's map mask (index 2 at port
// 3C4h/3C5h) chooses the planes written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bgi {

constexpr std::size_t PlaneBytes = 640 * 480 / 8;  // 80 bytes a row, leftmost pixel in bit 7

void OutPortB(std::uint16_t port, std::uint8_t value);
std::uint8_t InPortB(std::uint16_t port);

// Copies `count` bytes of the selected plane, from byte `offset` of the
// screen, into `dst` (the read map select decides the plane).
void ReadVideoMemory(std::size_t offset, std::uint8_t* dst, std::size_t count);
// Writes `count` bytes into every plane enabled in the map mask.
void WriteVideoMemory(std::size_t offset, const std::uint8_t* src, std::size_t count);

}  // namespace bgi
