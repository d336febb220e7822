// Sharp scaling: the nearest pixel to a whole scale, then smooth.

#include "machine/sharp_scale.h"

#include <algorithm>
#include <cmath>

namespace machine::detail {

std::vector<SharpTap> SharpTaps(int size, int out) {
  std::vector<SharpTap> taps(static_cast<std::size_t>(std::max(out, 0)));
  if (size <= 0 || out <= 0) return taps;
  // The picture at the whole scale k at or above out / size (k x size
  // pixels), then `out` pixels sampled from it smoothly, each at its middle.
  const int k = std::max(1, (out + size - 1) / size);
  const int wide = size * k;
  for (int i = 0; i < out; ++i) {
    const double p = std::clamp((i + 0.5) * wide / out - 0.5, 0.0, static_cast<double>(wide - 1));
    const int i0 = static_cast<int>(std::floor(p));
    const int i1 = std::min(i0 + 1, wide - 1);
    SharpTap& t = taps[static_cast<std::size_t>(i)];
    t.a = i0 / k;
    t.b = i1 / k;
    t.weight = t.a == t.b ? 0 : static_cast<std::uint32_t>(std::lround((p - i0) * 256));
    if (t.weight == 0) t.b = t.a;
    if (t.weight == 256) t.a = t.b, t.weight = 0;
  }
  return taps;
}

void SharpScaler::Resize(int w, int h) {
  if (w == w_ && h == h_) return;
  w_ = w, h_ = h;
  cols_ = SharpTaps(kW, w);
  rows_ = SharpTaps(kH, h);
}

void SharpScaler::OutputRows(int first, int last, int& top, int& bottom) const {
  top = h_, bottom = -1;
  for (int y = 0; y < h_; ++y) {
    const SharpTap& t = rows_[static_cast<std::size_t>(y)];
    if ((t.a >= first && t.a <= last) || (t.b >= first && t.b <= last)) {
      top = std::min(top, y);
      bottom = y;
    }
  }
}

void SharpScaler::Row(const std::uint32_t* src, int y, std::uint32_t* out) const {
  const SharpTap& r = rows_[static_cast<std::size_t>(y)];
  const std::uint32_t* s0 = src + static_cast<std::size_t>(r.a) * kW;
  const std::uint32_t* s1 = src + static_cast<std::size_t>(r.b) * kW;
  for (int x = 0; x < w_; ++x) {
    const SharpTap& c = cols_[static_cast<std::size_t>(x)];
    const std::uint32_t upper = MixPixels(s0[c.a], s0[c.b], c.weight);
    out[x] = r.weight ? MixPixels(upper, MixPixels(s1[c.a], s1[c.b], c.weight), r.weight) : upper;
  }
}

}  // namespace machine::detail
