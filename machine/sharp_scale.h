// Sharp scaling of the picture to a size that is no whole multiple of it (a
// full screen of 1366x768, say): each screen pixel is first made a block of
// the nearest whole scale at or above the final size (2 for 1.6), then that
// picture is reduced smoothly to the final size. Only the window pixels a
// screen pixel's edge passes through are mixed (half a window pixel either
// side at most), instead of every pixel blurred, and no pixel is dropped or
// doubled unevenly.
// Pixels are 32 bits of four 8-bit channels in any order.
#pragma once

#include <cstdint>
#include <vector>

namespace machine::detail {

// Where one output pixel of an axis takes its colour: between source pixels
// `a` and `b`, `weight` 256ths of the way to `b`.
struct SharpTap {
  int a = 0, b = 0;
  std::uint32_t weight = 0;  // 0..256
};

// The taps of `out` output pixels over `size` source pixels.
std::vector<SharpTap> SharpTaps(int size, int out);

// The two channels-wise mix of 32-bit pixels x and y, `weight` 256ths of y.
inline std::uint32_t MixPixels(std::uint32_t x, std::uint32_t y, std::uint32_t weight) {
  if (weight == 0) return x;
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t rb = (((x & 0xFF00FFu) * keep + (y & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const std::uint32_t ag = (((x >> 8) & 0xFF00FFu) * keep + ((y >> 8) & 0xFF00FFu) * weight) & 0xFF00FF00u;
  return rb | ag;
}

class SharpScaler {
 public:
  static constexpr int kW = 640, kH = 480;

  // Prepares for an output of w x h pixels (once per size).
  void Resize(int w, int h);
  int Width() const { return w_; }
  int Height() const { return h_; }
  // The output rows [top, bottom] that show any of source rows first..last.
  void OutputRows(int first, int last, int& top, int& bottom) const;
  // Output row `y` (Width() pixels) from the whole source picture `src`
  // (kW x kH pixels, a row after another).
  void Row(const std::uint32_t* src, int y, std::uint32_t* out) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<SharpTap> cols_, rows_;
};

}  // namespace machine::detail
