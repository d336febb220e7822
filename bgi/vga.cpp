// The VGA's planar view of the framebuffer.
//
// The framebuffer keeps one colour index per pixel; bit p of the index is the
// pixel's bit in plane p. Byte i of a plane holds pixels 8i..8i+7 of the
// screen taken row by row (80 bytes a row), the leftmost in bit 7. The
// sequencer (ports 3C4h index, 3C5h data) and graphics controller (3CEh
// index, 3CFh data) registers are kept so that the map mask (sequencer
// index 2) and read map select (graphics controller index 4) take effect.
// Memory is reached in write mode 0 with no set/reset and a full bit mask:
// a byte written goes unchanged into every plane enabled in the map mask.

#include "bgi/vga.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "bgi/planar.h"
#include "machine/platform.h"

namespace bgi {
namespace {

using detail::GatherPlane;
using detail::kLowBits;
using detail::kSpread;

struct VgaRegisters {
  std::uint8_t seqIndex = 0;
  std::array<std::uint8_t, 8> seq{};
  std::uint8_t gcIndex = 0;
  std::array<std::uint8_t, 16> gc{};
};

constexpr int kMapMask = 2;        // sequencer
constexpr int kReadMapSelect = 4;  // graphics controller

VgaRegisters MakeDefaults() {
  VgaRegisters r;
  r.seq[kMapMask] = 0x0F;
  r.gc[8] = 0xFF;  // bit mask
  return r;
}

VgaRegisters regs = MakeDefaults();

}  // namespace

namespace detail {
void ResetVgaRegisters() { regs = MakeDefaults(); }
}  // namespace detail

void OutPortB(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x3C4: regs.seqIndex = value; break;
    case 0x3C5:
      if (regs.seqIndex < regs.seq.size()) regs.seq[regs.seqIndex] = value;
      break;
    case 0x3CE: regs.gcIndex = value; break;
    case 0x3CF:
      if (regs.gcIndex < regs.gc.size()) regs.gc[regs.gcIndex] = value;
      break;
    default: break;  // ports the machine does not model
  }
}

std::uint8_t InPortB(std::uint16_t port) {
  switch (port) {
    case 0x3C4: return regs.seqIndex;
    case 0x3C5: return regs.seqIndex < regs.seq.size() ? regs.seq[regs.seqIndex] : 0xFF;
    case 0x3CE: return regs.gcIndex;
    case 0x3CF: return regs.gcIndex < regs.gc.size() ? regs.gc[regs.gcIndex] : 0xFF;
    default: return 0xFF;
  }
}

void ReadVideoMemory(std::size_t offset, std::uint8_t* dst, std::size_t count) {
  const int plane = regs.gc[kReadMapSelect] & 3;
  const std::uint8_t* pixels = machine::Video().pixels.data();
  // Beyond the screen there is no memory: those bytes read as 0.
  const std::size_t inside = offset >= PlaneBytes ? 0 : std::min(count, PlaneBytes - offset);
  if (inside < count) std::memset(dst + inside, 0, count - inside);
  const std::uint8_t* src = pixels + 8 * offset;
  for (std::size_t i = 0; i < inside; ++i) {
    std::uint64_t eight;
    std::memcpy(&eight, src + 8 * i, 8);
    dst[i] = GatherPlane(eight, plane);
  }
}

void WriteVideoMemory(std::size_t offset, const std::uint8_t* src, std::size_t count) {
  const unsigned mask = regs.seq[kMapMask] & 0x0F;
  if (mask == 0 || offset >= PlaneBytes) return;
  if (count > PlaneBytes - offset) count = PlaneBytes - offset;
  machine::VideoDevice& video = machine::Video();
  std::uint8_t* pixels = video.pixels.data();
  const std::uint64_t keep = ~(kLowBits * mask);  // the bits of planes not written
  const std::uint64_t fill = kLowBits * mask;     // a set source bit sets every written plane
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* at = pixels + 8 * (offset + i);
    std::uint64_t eight;
    std::memcpy(&eight, at, 8);
    // kSpread gives 0 or 1 per pixel; times 0x0F..mask puts it on every plane bit.
    eight = (eight & keep) | ((kSpread[src[i]] * mask) & fill);
    std::memcpy(at, &eight, 8);
  }
  video.Touch();
}

}  // namespace bgi
