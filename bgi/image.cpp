// Image blocks: a rectangle of the screen saved as bit planes and put back.
//
// Layout of a block of a w x h rectangle (the 16-colour VGA block form):
//   bytes 0..1   w - 1, little-endian
//   bytes 2..3   h - 1, little-endian
//   then h rows; each row is four plane rows of ceil(w / 8) bytes, plane 0
//   (the colour bit of value 1) first, then planes 1, 2 and 3 (value 8); in
//   each byte the leftmost pixel is the high bit, and the bits after the last
//   column of a row are 0
//   then 2 spare bytes (0).
// So ImageSize = 6 + 4 * ceil(w / 8) * h: a 39 x 39 icon takes 786 bytes, an
// 80 x 80 view picture 3206.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bgi/graph.h"
#include "bgi/graph_state.h"
#include "bgi/planar.h"
#include "bgi/raster.h"
#include "machine/platform.h"

namespace bgi {
namespace {

using detail::GatherPlane;
using detail::kSpread;

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kSpareBytes = 2;

std::size_t RowBytes(int w) { return (static_cast<std::size_t>(w) + 7) / 8; }

}  // namespace

std::uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  const long long w = std::llabs(static_cast<long long>(x2) - x1) + 1;
  const long long h = std::llabs(static_cast<long long>(y2) - y1) + 1;
  if (w > 65536 || h > 65536) {  // more than a block header can describe
    detail::Graph().result = grError;
    return 0;
  }
  return static_cast<std::uint32_t>(kHeaderBytes + 4 * RowBytes(static_cast<int>(w)) * h + kSpareBytes);
}

void GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) {
  auto& g = detail::Graph();
  const long long l = static_cast<long long>(g.view.x1) + std::min(x1, x2);
  const long long r = static_cast<long long>(g.view.x1) + std::max(x1, x2);
  const long long t = static_cast<long long>(g.view.y1) + std::min(y1, y2);
  const long long b = static_cast<long long>(g.view.y1) + std::max(y1, y2);
  const int w = static_cast<int>(std::min(r - l + 1, 65537LL));
  const int h = static_cast<int>(std::min(b - t + 1, 65537LL));
  // The header holds at most 65536 columns and rows.
  if (w > 65536 || h > 65536 ||
      block.size() < kHeaderBytes + 4 * RowBytes(w) * static_cast<std::size_t>(h) + kSpareBytes) {
    g.result = grError;
    return;
  }
  block[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
  block[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  block[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
  block[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  const std::size_t rowBytes = RowBytes(w);
  // One row of pixels, off-screen ones 0, padded to whole bytes.
  std::vector<std::uint8_t> line(rowBytes * 8 + 8, 0);
  const long long xa = std::max(l, 0LL), xb = std::min<long long>(r, ScreenWidth - 1);
  machine::VideoDevice& video = machine::Video();
  std::uint8_t* out = block.data() + kHeaderBytes;
  for (long long y = t; y <= b; ++y) {
    std::fill(line.begin(), line.end(), 0);
    if (y >= 0 && y < ScreenHeight && xa <= xb) {
      std::memcpy(line.data() + (xa - l), video.Row(static_cast<int>(y)) + xa,
                  static_cast<std::size_t>(xb - xa + 1));
    }
    for (std::size_t i = 0; i < rowBytes; ++i) {
      std::uint64_t eight;
      std::memcpy(&eight, line.data() + 8 * i, 8);
      for (int p = 0; p < 4; ++p) out[p * rowBytes + i] = GatherPlane(eight, p);
    }
    out += 4 * rowBytes;
  }
  out[0] = 0;
  out[1] = 0;
}

void PutImage(int x, int y, std::span<const std::uint8_t> block, int op) {
  auto& g = detail::Graph();
  if (block.size() < kHeaderBytes) {
    g.result = grError;
    return;
  }
  const int w = (block[0] | (block[1] << 8)) + 1;
  const int h = (block[2] | (block[3] << 8)) + 1;
  const std::size_t rowBytes = RowBytes(w);
  // The pixel data must lie wholly inside the block (the spare bytes at the
  // end are not needed).
  if (block.size() < kHeaderBytes + 4 * rowBytes * static_cast<std::size_t>(h)) {
    g.result = grError;
    return;
  }
  if (op < CopyPut || op > NotPut) op = CopyPut;

  const detail::ClipRect clip = detail::DrawClip();
  const long long l = static_cast<long long>(g.view.x1) + x;
  const long long t = static_cast<long long>(g.view.y1) + y;
  // Columns and rows of the block that land inside the clip rectangle.
  const long long c0 = std::max(0LL, clip.x1 - l), c1 = std::min<long long>(w - 1, clip.x2 - l);
  const long long r0 = std::max(0LL, clip.y1 - t), r1 = std::min<long long>(h - 1, clip.y2 - t);
  if (c0 > c1 || r0 > r1) return;

  machine::VideoDevice& video = machine::Video();
  // Only the plane bytes covering columns c0..c1 are expanded.
  const std::size_t b0 = static_cast<std::size_t>(c0) / 8, b1 = static_cast<std::size_t>(c1) / 8;
  std::vector<std::uint8_t> line((b1 - b0 + 1) * 8);
  const std::size_t skip = static_cast<std::size_t>(c0) - 8 * b0;
  const std::size_t count = static_cast<std::size_t>(c1 - c0 + 1);
  for (long long row = r0; row <= r1; ++row) {
    const std::uint8_t* src = block.data() + kHeaderBytes + 4 * rowBytes * static_cast<std::size_t>(row);
    for (std::size_t i = b0; i <= b1; ++i) {
      const std::uint64_t eight = kSpread[src[i]] | (kSpread[src[rowBytes + i]] << 1) |
                                  (kSpread[src[2 * rowBytes + i]] << 2) |
                                  (kSpread[src[3 * rowBytes + i]] << 3);
      std::memcpy(line.data() + 8 * (i - b0), &eight, 8);
    }
    const std::uint8_t* s = line.data() + skip;
    std::uint8_t* d = video.Row(static_cast<int>(t + row)) + (l + c0);
    switch (op) {
      case CopyPut: std::memcpy(d, s, count); break;
      case XORPut:
        for (std::size_t i = 0; i < count; ++i) d[i] ^= s[i];
        break;
      case OrPut:
        for (std::size_t i = 0; i < count; ++i) d[i] |= s[i];
        break;
      case AndPut:
        for (std::size_t i = 0; i < count; ++i) d[i] &= s[i];
        break;
      case NotPut:
        for (std::size_t i = 0; i < count; ++i) d[i] = s[i] ^ 15;
        break;
    }
  }
  video.Touch();
}

}  // namespace bgi
