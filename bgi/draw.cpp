// Lines, rectangles, bars, circles, polygons, flood fill, pixels and
// viewports over the framebuffer of colour indices.
//
// Coordinates given by callers are relative to the viewport; everything is
// turned into absolute screen pixels here and clipped to `DrawClip()`.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "bgi/graph.h"
#include "bgi/graph_state.h"
#include "bgi/raster.h"
#include "machine/platform.h"

namespace bgi {
namespace detail {

ClipRect DrawClip() {
  const ViewPortType& v = Graph().view;
  if (!v.clip) return {0, 0, ScreenWidth - 1, ScreenHeight - 1};
  return {std::max(v.x1, 0), std::max(v.y1, 0), std::min(v.x2, ScreenWidth - 1),
          std::min(v.y2, ScreenHeight - 1)};
}

void ClearScreenPixels() {
  machine::VideoDevice& video = machine::Video();
  video.pixels.fill(0);
  video.Touch();
}

}  // namespace detail

namespace {

using detail::ClipRect;
using detail::DrawClip;
using detail::Graph;

// The standard 8x8 fill patterns, top row first, leftmost pixel in the high
// bit. Pattern rows are anchored to the screen, not to the figure.
constexpr std::uint8_t kFillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LineFill
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LtSlashFill
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // SlashFill
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // BkSlashFill
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // LtBkSlashFill
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HatchFill
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHatchFill
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // InterleaveFill
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WideDotFill
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CloseDotFill
};

const std::uint8_t* CurrentFillPattern() {
  const int p = Graph().fill.pattern;
  if (p == UserFill) return Graph().userPattern;
  return kFillPatterns[(p >= 0 && p < 12) ? p : SolidFill];
}

inline std::uint8_t* PixelAt(machine::VideoDevice& video, int x, int y) {
  return video.pixels.data() + static_cast<std::size_t>(y) * ScreenWidth + x;
}

// Fills absolute pixels xa..xb of row y (already clipped) with the fill
// pattern: set bits take the fill colour, clear bits colour index 0.
void FillSpan(machine::VideoDevice& video, int y, int xa, int xb, const std::uint8_t* pattern, int color) {
  if (xa > xb) return;
  std::uint8_t* row = PixelAt(video, 0, y);
  const std::uint8_t bits = pattern[y & 7];
  if (bits == 0xFF) {
    std::memset(row + xa, color, static_cast<std::size_t>(xb - xa + 1));
  } else if (bits == 0x00) {
    std::memset(row + xa, 0, static_cast<std::size_t>(xb - xa + 1));
  } else {
    const auto c = static_cast<std::uint8_t>(color);
    for (int x = xa; x <= xb; ++x) row[x] = ((bits << (x & 7)) & 0x80) ? c : 0;
  }
}

// ---- lines -------------------------------------------------------------------
//
// The pixels of a line are those of Bresenham's algorithm with both ends
// included: along the major axis every step advances one pixel, and the minor
// coordinate of step k is the start's plus round(k * minor / major), halves
// rounding away from the start. The line is always traced from its end with
// the smaller major coordinate, so a line and its reverse cover the same
// pixels (an XOR line drawn back erases itself); the style pattern is still
// counted from the first end the caller gave. `plot(x, y, k)` receives every
// pixel inside the clip rectangle with its index k from that first end.

// The walk of a line from the setup below: steps k0..k1 along the major
// axis, the minor offset of step k0 and the remainder that advances it.
struct LineWalk {
  bool xMajor = true, swapped = false;
  long long major0 = 0, minor0 = 0, n = 0;
  int sMinor = 1;
  long long k0 = 0, k1 = -1;  // empty when k0 > k1
  long long offset = 0, rem = 0, step = 0, twoN = 1;
};

// Sets `w` up for the line from (x1, y1) to (x2, y2) clipped to `clip`;
// false when no pixel of it lies inside.
bool StartLine(long long x1, long long y1, long long x2, long long y2, const ClipRect& clip, LineWalk& w) {
  if (clip.x1 > clip.x2 || clip.y1 > clip.y2) return false;
  w.xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  w.swapped = w.xMajor ? (x2 < x1) : (y2 < y1);
  if (w.swapped) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  w.major0 = w.xMajor ? x1 : y1;
  w.minor0 = w.xMajor ? y1 : x1;
  const long long n = w.xMajor ? x2 - x1 : y2 - y1;  // steps along the major axis, >= 0
  w.n = n;
  const long long dMinor = w.xMajor ? y2 - y1 : x2 - x1;
  w.sMinor = dMinor < 0 ? -1 : 1;
  const long long aMinor = std::llabs(dMinor);
  const long long majLo = w.xMajor ? clip.x1 : clip.y1, majHi = w.xMajor ? clip.x2 : clip.y2;
  const long long minLo = w.xMajor ? clip.y1 : clip.x1, minHi = w.xMajor ? clip.y2 : clip.x2;

  if (n == 0) {
    if (!clip.Contains(static_cast<int>(x1), static_cast<int>(y1))) return false;
    w.k0 = w.k1 = 0;
    w.offset = 0;
    w.rem = 0;
    w.step = 0;
    w.twoN = 1;
    return true;
  }
  if (clip.Contains(static_cast<int>(x1), static_cast<int>(y1)) &&
      clip.Contains(static_cast<int>(x2), static_cast<int>(y2)) && x1 == static_cast<int>(x1) &&
      y1 == static_cast<int>(y1) && x2 == static_cast<int>(x2) && y2 == static_cast<int>(y2)) {
    // Both ends inside: every step is drawn, from offset 0 with remainder n.
    w.twoN = 2 * n;
    w.offset = 0;
    w.rem = n;
    w.step = 2 * aMinor;
    w.k0 = 0;
    w.k1 = n;
    return true;
  }
  long long k0 = std::max(0LL, majLo - w.major0);
  long long k1 = std::min(n, majHi - w.major0);
  if (k0 > k1) return false;

  // The minor offset o(k) = floor((2k*aMinor + n) / 2n) is non-decreasing;
  // narrow [k0, k1] to the steps whose minor coordinate lies in the clip.
  if (aMinor == 0) {
    if (w.minor0 < minLo || w.minor0 > minHi) return false;
  } else {
    const long long oLo = w.sMinor > 0 ? minLo - w.minor0 : w.minor0 - minHi;
    const long long oHi = w.sMinor > 0 ? minHi - w.minor0 : w.minor0 - minLo;
    if (oHi < 0) return false;
    using Wide = __int128;
    auto ceilDiv = [](Wide a, Wide b) { return (a + b - 1) / b; };  // a > 0, b > 0
    const Wide twoA = 2 * static_cast<Wide>(aMinor);
    if (oLo >= 1) {
      const Wide first = ceilDiv(static_cast<Wide>(n) * (2 * static_cast<Wide>(oLo) - 1), twoA);
      if (first > k0) k0 = first > k1 ? k1 + 1 : static_cast<long long>(first);
    }
    const Wide last = ceilDiv(static_cast<Wide>(n) * (2 * static_cast<Wide>(oHi) + 1), twoA) - 1;
    if (last < k1) k1 = static_cast<long long>(last);
    if (k0 > k1) return false;
  }
  const __int128 num = 2 * static_cast<__int128>(k0) * aMinor + n;
  w.twoN = 2 * n;
  w.offset = static_cast<long long>(num / w.twoN);
  w.rem = static_cast<long long>(num % w.twoN);
  w.step = 2 * aMinor;
  w.k0 = k0;
  w.k1 = k1;
  return true;
}

template <class Plot>
void TraceLine(long long x1, long long y1, long long x2, long long y2, const ClipRect& clip, Plot&& plot) {
  LineWalk w;
  if (!StartLine(x1, y1, x2, y2, clip, w)) return;
  long long offset = w.offset, rem = w.rem;
  for (long long k = w.k0; k <= w.k1; ++k) {
    const long long major = w.major0 + k;
    const long long minor = w.minor0 + w.sMinor * offset;
    const int index = static_cast<int>((w.swapped ? w.n - k : k) & 0xFFFF);
    if (w.xMajor) {
      plot(static_cast<int>(major), static_cast<int>(minor), index);
    } else {
      plot(static_cast<int>(minor), static_cast<int>(major), index);
    }
    rem += w.step;
    if (rem >= w.twoN) {
      rem -= w.twoN;
      ++offset;
    }
  }
}

// `n` pixels of one row from p on set to c: short runs with a few
// overlapping stores instead of a call.
inline void FillRow(std::uint8_t* p, long long n, std::uint8_t c) {
  if (n >= 8) {
    if (n > 32) {
      std::memset(p, c, static_cast<std::size_t>(n));
      return;
    }
    const std::uint64_t v = 0x0101010101010101ULL * c;
    for (long long i = 0; i + 8 < n; i += 8) std::memcpy(p + i, &v, 8);
    std::memcpy(p + n - 8, &v, 8);
  } else if (n >= 4) {
    const std::uint32_t v = 0x01010101u * c;
    std::memcpy(p, &v, 4);
    std::memcpy(p + n - 4, &v, 4);
  } else if (n >= 2) {
    const std::uint16_t v = static_cast<std::uint16_t>(0x0101u * c);
    std::memcpy(p, &v, 2);
    std::memcpy(p + n - 2, &v, 2);
  } else if (n == 1) {
    *p = c;
  }
}

// The low n bytes of a 64-bit word, n = 0..8.
constexpr std::uint64_t kLowBytes[9] = {0,
                                        0xFFULL,
                                        0xFFFFULL,
                                        0xFFFFFFULL,
                                        0xFFFFFFFFULL,
                                        0xFFFFFFFFFFULL,
                                        0xFFFFFFFFFFFFULL,
                                        0xFFFFFFFFFFFFFFULL,
                                        ~0ULL};

// How a solid line writes its pixels: in copy mode or XOR mode, a row's run
// of n pixels (`Row`), one of at most eight pixels through a mask over the
// eight bytes from p (`Short`: the bytes past the run are written back as
// they were), or a single pixel (`Pixel`).
struct CopyPixels {
  std::uint8_t c;
  void Row(std::uint8_t* p, long long n) const { FillRow(p, n, c); }
  void Short(std::uint8_t* p, long long n) const {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    const std::uint64_t m = kLowBytes[n];
    v = (v & ~m) | (0x0101010101010101ULL * c & m);
    std::memcpy(p, &v, 8);
  }
  void Pixel(std::uint8_t* p) const { *p = c; }
};
struct XorPixels {
  std::uint8_t c;
  void Row(std::uint8_t* p, long long n) const {
    for (long long i = 0; i < n; ++i) p[i] ^= c;
  }
  void Short(std::uint8_t* p, long long n) const {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    v ^= 0x0101010101010101ULL * c & kLowBytes[n];
    std::memcpy(p, &v, 8);
  }
  void Pixel(std::uint8_t* p) const { *p ^= c; }
};

// The same pixels as TraceLine for a solid thin line, written straight into
// the framebuffer.
//
// Most lines step a pixel at a time with the minor offset of step k,
// floor(k * a / n + 1/2) for a minor extent a over n steps, kept in 32.32
// fixed point: k * ceil(a * 2^32 / n) plus a half. Its excess over the exact
// value stays below k / 2^32, less than the 1 / 2n by which the exact value
// misses or reaches the next whole offset when 2kn < 2^32, so every offset
// is exact, and the loop has no branch to mispredict. Mostly horizontal
// lines with runs of four pixels or more are drawn as runs along the rows;
// lines longer than the fixed point allows take the remainder walk.
template <class Pixels>
void SolidLine(machine::VideoDevice& video, long long x1, long long y1, long long x2, long long y2,
               const ClipRect& clip, const Pixels& put) {
  LineWalk w;
  if (!StartLine(x1, y1, x2, y2, clip, w)) return;
  std::uint8_t* const base = video.pixels.data();
  const long long step = w.step, twoN = w.twoN;
  const long long runBase = step == 0 ? twoN : twoN / step;  // pixels a run, at least
  const long long majorStride = w.xMajor ? 1 : ScreenWidth;
  const long long minorStride = (w.xMajor ? ScreenWidth : 1) * w.sMinor;
  if (w.n < 32768 && (!w.xMajor || runBase < 4)) {
    const auto a = static_cast<std::uint64_t>(step / 2), n = static_cast<std::uint64_t>(w.n);
    const std::uint64_t slope = n == 0 ? 0 : ((a << 32) + n - 1) / n;
    std::uint64_t acc = static_cast<std::uint64_t>(w.k0) * slope + (1ULL << 31);
    std::uint8_t* p = base +
                      (w.xMajor ? w.minor0 * ScreenWidth + w.major0 : w.major0 * ScreenWidth + w.minor0) +
                      w.k0 * majorStride;
    const long long count = w.k1 - w.k0 + 1;
    auto walk = [&](auto major, auto minor) {
      for (long long i = 0; i < count; ++i, p += major(), acc += slope)
        put.Pixel(p + minor() * static_cast<long long>(acc >> 32));
    };
    if (w.xMajor) {
      if (w.sMinor > 0)
        walk(std::integral_constant<long long, 1>{}, std::integral_constant<long long, ScreenWidth>{});
      else walk(std::integral_constant<long long, 1>{}, std::integral_constant<long long, -ScreenWidth>{});
    } else {
      if (w.sMinor > 0)
        walk(std::integral_constant<long long, ScreenWidth>{}, std::integral_constant<long long, 1>{});
      else walk(std::integral_constant<long long, ScreenWidth>{}, std::integral_constant<long long, -1>{});
    }
    return;
  }
  long long rem = w.rem;
  const long long minor = w.minor0 + w.sMinor * w.offset, major = w.major0 + w.k0;
  std::uint8_t* p = base + (w.xMajor ? minor * ScreenWidth + major : major * ScreenWidth + minor);
  if (!w.xMajor) {
    for (long long k = w.k0; k <= w.k1; ++k) {
      put.Pixel(p);
      p += ScreenWidth;
      rem += step;
      if (rem >= twoN) {
        rem -= twoN;
        p += w.sMinor;
      }
    }
    return;
  }
  long long left = w.k1 - w.k0 + 1;  // pixels still to draw
  if (step == 0) {
    put.Row(p, left);
    return;
  }
  // The row changes once the remainder reaches 2n: `need` is what it still
  // lacks. A run is ceil(need / step) pixels; after the first, every run is
  // `runBase` or `runBase` + 1 pixels long (the first is no longer).
  long long need = twoN - rem;
  long long len = (need + step - 1) / step;
  const long long baseSpan = runBase * step;
  // Short runs go through the eight-byte mask while eight bytes remain in
  // the framebuffer.
  const std::uint8_t* const shortEnd = base + ScreenWidth * ScreenHeight - 8;
  const bool shortRuns = runBase < 8;
  for (;;) {
    const long long n = len < left ? len : left;
    if (shortRuns && p <= shortEnd) put.Short(p, n);
    else put.Row(p, n);
    left -= n;
    if (left == 0) return;
    p += n + minorStride;
    need += twoN - len * step;
    len = runBase + static_cast<long long>(need > baseSpan);
  }
}

// A line in the given style and thickness; `set(x, y)` receives every pixel
// the pattern draws. Width 3 is three parallel lines, one pixel apart across
// the major axis.
template <class Set>
void StrokeLine(int x1, int y1, int x2, int y2, std::uint16_t pattern, int thickness, const ClipRect& clip,
                Set&& set) {
  const bool xMajor = std::abs(static_cast<long long>(x2) - x1) >= std::abs(static_cast<long long>(y2) - y1);
  const int first = thickness == ThickWidth ? -1 : 0;
  const int last = thickness == ThickWidth ? 1 : 0;
  for (int d = first; d <= last; ++d) {
    const long long ox = xMajor ? 0 : d, oy = xMajor ? d : 0;
    if (pattern == 0xFFFF) {
      TraceLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, clip, [&](int x, int y, int) { set(x, y); });
    } else {
      TraceLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, clip, [&](int x, int y, int k) {
        if (pattern & (0x8000u >> (k & 15))) set(x, y);
      });
    }
  }
}

// A line in absolute coordinates with the current style and thickness.
void DrawLineAbs(int x1, int y1, int x2, int y2, int color, int writeMode) {
  machine::VideoDevice& video = machine::Video();
  const auto& line = Graph().line;
  const auto c = static_cast<std::uint8_t>(color & 15);
  const ClipRect clip = DrawClip();
  if (line.pattern == 0xFFFF && line.thickness != ThickWidth) {
    // A solid thin line, written straight into the rows.
    if (writeMode == XORPut) {
      SolidLine(video, x1, y1, x2, y2, clip, XorPixels{c});
    } else {
      SolidLine(video, x1, y1, x2, y2, clip, CopyPixels{c});
    }
  } else if (writeMode == XORPut) {
    StrokeLine(x1, y1, x2, y2, line.pattern, line.thickness, clip,
               [&](int x, int y) { *PixelAt(video, x, y) ^= c; });
  } else {
    StrokeLine(x1, y1, x2, y2, line.pattern, line.thickness, clip,
               [&](int x, int y) { *PixelAt(video, x, y) = c; });
  }
  video.Touch();
}

int AbsX(int x) { return Graph().view.x1 + x; }
int AbsY(int y) { return Graph().view.y1 + y; }

// ---- circles -------------------------------------------------------------------

// The points (x, y) of one octant of the midpoint circle of radius r, from
// (0, r) to the diagonal; the other seven follow by symmetry.
template <typename Fn>
void ForEachOctantPoint(int r, Fn&& fn) {
  int x = 0, y = r, d = 1 - r;
  while (x <= y) {
    fn(x, y);
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

// For the midpoint circle of radius r, the smallest and largest |x| of its
// pixels on each row |y| = 0..r.
void CircleRows(int r, std::vector<int>& minX, std::vector<int>& maxX) {
  minX.assign(static_cast<std::size_t>(r) + 1, r + 1);
  maxX.assign(static_cast<std::size_t>(r) + 1, -1);
  auto note = [&](int ax, int ay) {
    minX[ay] = std::min(minX[ay], ax);
    maxX[ay] = std::max(maxX[ay], ax);
  };
  ForEachOctantPoint(r, [&](int x, int y) {
    note(x, y);
    note(y, x);
  });
}

void ThinCircle(machine::VideoDevice& video, int cx, int cy, int r, std::uint8_t c, const ClipRect& clip) {
  const bool inside = cx - r >= clip.x1 && cx + r <= clip.x2 && cy - r >= clip.y1 && cy + r <= clip.y2;
  auto put = [&](int x, int y) {
    if (inside || clip.Contains(x, y)) *PixelAt(video, x, y) = c;
  };
  ForEachOctantPoint(r, [&](int x, int y) {
    put(cx + x, cy + y);
    put(cx - x, cy + y);
    put(cx + x, cy - y);
    put(cx - x, cy - y);
    put(cx + y, cy + x);
    put(cx - y, cy + x);
    put(cx + y, cy - x);
    put(cx - y, cy - x);
  });
}

// Width 3: the solid ring from the circle of radius r-1 to that of r+1, so
// the three circles leave no gaps between them.
void ThickCircle(machine::VideoDevice& video, int cx, int cy, int r, std::uint8_t c, const ClipRect& clip) {
  std::vector<int> outerMin, outerMax, innerMin, innerMax;
  CircleRows(r + 1, outerMin, outerMax);
  if (r >= 1) CircleRows(r - 1, innerMin, innerMax);
  auto span = [&](int y, int xa, int xb) {
    if (y < clip.y1 || y > clip.y2) return;
    xa = std::max(xa, clip.x1);
    xb = std::min(xb, clip.x2);
    if (xa <= xb) std::memset(PixelAt(video, xa, y), c, static_cast<std::size_t>(xb - xa + 1));
  };
  for (int ay = 0; ay <= r + 1; ++ay) {
    const int xo = outerMax[ay];
    const bool hole = r >= 1 && ay <= r - 1;
    for (int sy : {1, -1}) {
      if (ay == 0 && sy < 0) break;
      const int y = cy + sy * ay;
      if (hole) {
        const int xi = innerMin[ay];
        span(y, cx - xo, cx - xi);
        span(y, cx + xi, cx + xo);
      } else {
        span(y, cx - xo, cx + xo);
      }
    }
  }
}

// ---- polygon fill ------------------------------------------------------------

// Fills the inside of the closed polygon (absolute coordinates) with the
// current fill style: every pixel whose centre lies inside by the even-odd
// rule. Rows are sampled half-open (an edge covers the rows from its upper
// end up to, not including, its lower end), so shared vertices count once.
// Each edge steps down the rows with an exact integer remainder, so a
// crossing that falls on a pixel centre is never lost to rounding.
void ScanFillPolygon(const std::vector<PointType>& pts) {
  const ClipRect clip = DrawClip();
  if (clip.x1 > clip.x2 || clip.y1 > clip.y2 || pts.size() < 3) return;
  int yMin = pts[0].y, yMax = pts[0].y;
  for (const auto& p : pts) {
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  yMin = std::max(yMin, clip.y1);
  yMax = std::min(yMax, clip.y2);
  if (yMin > yMax) return;

  // The crossing of an edge with row y is x = xq + r / dy (0 <= r < dy).
  struct Edge {
    int yStart, yEnd;  // active on rows yStart..yEnd-1
    long long xq, r, dy, stepQ, stepR;
  };
  struct Crossing {
    long long xq, r, dy;  // at xq + r / dy
    bool operator<(const Crossing& o) const {
      return xq != o.xq ? xq < o.xq : static_cast<__int128>(r) * o.dy < static_cast<__int128>(o.r) * dy;
    }
    long long Lo() const { return xq + (r > 0 ? 1 : 0); }  // first pixel centre at or right of it
    long long Hi() const { return xq; }                    // last pixel centre at or left of it
  };
  static std::vector<Edge> edges;  // reused: polygons are drawn by the thousand
  static std::vector<Crossing> xs;
  edges.clear();
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    PointType a = pts[i], b = pts[(i + 1) % n];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    if (b.y <= yMin || a.y > yMax) continue;
    Edge e;
    e.yStart = std::max(a.y, yMin);
    e.yEnd = b.y;
    e.dy = static_cast<long long>(b.y) - a.y;
    const long long dx = static_cast<long long>(b.x) - a.x;
    const __int128 num = static_cast<__int128>(e.yStart - a.y) * dx;
    __int128 q = num / e.dy, rem = num % e.dy;
    if (rem < 0) {
      rem += e.dy;
      --q;
    }
    e.xq = a.x + static_cast<long long>(q);
    e.r = static_cast<long long>(rem);
    e.stepQ = dx / e.dy;
    e.stepR = dx % e.dy;
    if (e.stepR < 0) {
      e.stepR += e.dy;
      --e.stepQ;
    }
    edges.push_back(e);
  }

  machine::VideoDevice& video = machine::Video();
  const std::uint8_t* pattern = CurrentFillPattern();
  const int color = Graph().fill.color & 15;
  for (int y = yMin; y <= yMax; ++y) {
    xs.clear();
    for (Edge& e : edges) {
      if (y < e.yStart || y >= e.yEnd) continue;
      xs.push_back({e.xq, e.r, e.dy});
      e.xq += e.stepQ;
      e.r += e.stepR;
      if (e.r >= e.dy) {
        e.r -= e.dy;
        ++e.xq;
      }
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {  // few crossings: insertion sort
      for (std::size_t j = i; j > 0 && xs[j] < xs[j - 1]; --j) std::swap(xs[j], xs[j - 1]);
    }
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      const long long lo = std::max<long long>(xs[i].Lo(), clip.x1);
      const long long hi = std::min<long long>(xs[i + 1].Hi(), clip.x2);
      if (lo <= hi) FillSpan(video, y, static_cast<int>(lo), static_cast<int>(hi), pattern, color);
    }
  }
}

}  // namespace

namespace detail {

void PlotAbs(int x, int y, int color) {
  if (!DrawClip().Contains(x, y)) return;
  machine::VideoDevice& video = machine::Video();
  *PixelAt(video, x, y) = static_cast<std::uint8_t>(color & 15);
  video.Touch();
}

void LineAbs(int x1, int y1, int x2, int y2, int color) {
  machine::VideoDevice& video = machine::Video();
  const auto c = static_cast<std::uint8_t>(color & 15);
  StrokeLine(x1, y1, x2, y2, 0xFFFF, NormWidth, DrawClip(), [&](int x, int y) { *PixelAt(video, x, y) = c; });
  video.Touch();
}

void PlotPixelsAbs(const std::vector<std::pair<int, int>>& pixels, int color) {
  const ClipRect clip = DrawClip();
  machine::VideoDevice& video = machine::Video();
  const auto c = static_cast<std::uint8_t>(color & 15);
  for (auto [x, y] : pixels)
    if (clip.Contains(x, y)) *PixelAt(video, x, y) = c;
  video.Touch();
}

void LinePixelsAbs(int x1, int y1, int x2, int y2, std::vector<std::pair<int, int>>& out) {
  constexpr ClipRect kEverywhere{-1000000, -1000000, 1000000, 1000000};
  StrokeLine(x1, y1, x2, y2, 0xFFFF, NormWidth, kEverywhere, [&](int x, int y) { out.emplace_back(x, y); });
}

}  // namespace detail

// ---- pixels ------------------------------------------------------------------------

void PutPixel(int x, int y, int color) { detail::PlotAbs(AbsX(x), AbsY(y), color); }

int GetPixel(int x, int y) {
  const int ax = AbsX(x), ay = AbsY(y);
  if (ax < 0 || ay < 0 || ax >= ScreenWidth || ay >= ScreenHeight) return 0;
  return *PixelAt(machine::Video(), ax, ay);
}

// ---- lines and the current point ------------------------------------------------

void Line(int x1, int y1, int x2, int y2) {
  DrawLineAbs(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), Graph().color, Graph().writeMode);
}

void LineTo(int x, int y) {
  auto& g = Graph();
  Line(g.cpX, g.cpY, x, y);
  g.cpX = x;
  g.cpY = y;
}

void LineRel(int dx, int dy) { LineTo(Graph().cpX + dx, Graph().cpY + dy); }

void MoveTo(int x, int y) {
  Graph().cpX = x;
  Graph().cpY = y;
}

void MoveRel(int dx, int dy) { MoveTo(Graph().cpX + dx, Graph().cpY + dy); }

int GetX() { return Graph().cpX; }
int GetY() { return Graph().cpY; }

// ---- figures ------------------------------------------------------------------

void Rectangle(int x1, int y1, int x2, int y2) {
  const int l = AbsX(std::min(x1, x2)), r = AbsX(std::max(x1, x2));
  const int t = AbsY(std::min(y1, y2)), b = AbsY(std::max(y1, y2));
  const auto& g = Graph();
  if (g.writeMode != XORPut) {
    DrawLineAbs(l, t, r, t, g.color, CopyPut);
    DrawLineAbs(r, t, r, b, g.color, CopyPut);
    DrawLineAbs(r, b, l, b, g.color, CopyPut);
    DrawLineAbs(l, b, l, t, g.color, CopyPut);
    return;
  }
  // In XOR mode every pixel of the outline is inverted once, corners and the
  // overlaps of thick sides included, so drawing it twice erases it exactly.
  const ClipRect screen = DrawClip();
  const int m = g.line.thickness == ThickWidth ? 1 : 0;
  const ClipRect box = {std::max(l - m, screen.x1), std::max(t - m, screen.y1), std::min(r + m, screen.x2),
                        std::min(b + m, screen.y2)};
  if (box.x1 > box.x2 || box.y1 > box.y2) return;
  const int w = box.x2 - box.x1 + 1;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * (box.y2 - box.y1 + 1), 0);
  auto mark = [&](int x, int y) { mask[static_cast<std::size_t>(y - box.y1) * w + (x - box.x1)] = 1; };
  StrokeLine(l, t, r, t, g.line.pattern, g.line.thickness, box, mark);
  StrokeLine(r, t, r, b, g.line.pattern, g.line.thickness, box, mark);
  StrokeLine(r, b, l, b, g.line.pattern, g.line.thickness, box, mark);
  StrokeLine(l, b, l, t, g.line.pattern, g.line.thickness, box, mark);
  machine::VideoDevice& video = machine::Video();
  const auto c = static_cast<std::uint8_t>(g.color & 15);
  for (int y = box.y1; y <= box.y2; ++y) {
    const std::uint8_t* mrow = &mask[static_cast<std::size_t>(y - box.y1) * w];
    std::uint8_t* row = PixelAt(video, box.x1, y);
    for (int i = 0; i < w; ++i) {
      if (mrow[i]) row[i] ^= c;
    }
  }
  video.Touch();
}

void Bar(int x1, int y1, int x2, int y2) {
  const ClipRect clip = DrawClip();
  const int l = std::max(AbsX(std::min(x1, x2)), clip.x1);
  const int r = std::min(AbsX(std::max(x1, x2)), clip.x2);
  const int t = std::max(AbsY(std::min(y1, y2)), clip.y1);
  const int b = std::min(AbsY(std::max(y1, y2)), clip.y2);
  machine::VideoDevice& video = machine::Video();
  const std::uint8_t* pattern = CurrentFillPattern();
  const int color = Graph().fill.color & 15;
  for (int y = t; y <= b; ++y) FillSpan(video, y, l, r, pattern, color);
  video.Touch();
}

void Circle(int x, int y, int radius) {
  if (radius < 0) return;
  machine::VideoDevice& video = machine::Video();
  const ClipRect clip = DrawClip();
  if (clip.x1 > clip.x2 || clip.y1 > clip.y2) return;
  const auto c = static_cast<std::uint8_t>(Graph().color & 15);
  const int cx = AbsX(x), cy = AbsY(y);
  if (Graph().line.thickness == ThickWidth) {
    ThickCircle(video, cx, cy, radius, c, clip);
  } else {
    ThinCircle(video, cx, cy, radius, c, clip);
  }
  video.Touch();
}

void FillPoly(int numPoints, const PointType* points) {
  if (numPoints < 1 || points == nullptr) return;
  static std::vector<PointType> abs;
  abs.assign(points, points + numPoints);
  for (auto& p : abs) p = {AbsX(p.x), AbsY(p.y)};
  ScanFillPolygon(abs);
  // The outline in the current colour and line style; like every fill it
  // overwrites whatever the write mode.
  const int color = Graph().color;
  for (int i = 0; i < numPoints; ++i) {
    const PointType& a = abs[i];
    const PointType& b = abs[(i + 1) % numPoints];
    DrawLineAbs(a.x, a.y, b.x, b.y, color, CopyPut);
  }
  machine::Video().Touch();
}

void DrawPoly(int numPoints, const PointType* points) {
  if (numPoints < 1 || points == nullptr) return;
  if (numPoints == 1) {
    Line(points[0].x, points[0].y, points[0].x, points[0].y);
    return;
  }
  for (int i = 0; i + 1 < numPoints; ++i) {
    Line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  }
}

// A scanline flood fill: the 4-connected region around the seed of pixels
// not in the border colour, within the clip rectangle, is found span by span
// (each pixel visited once), then painted with the fill style. The search
// runs on the pixels as they were, so patterns whose colours equal the
// border or the seed cannot mislead it.
void FloodFill(int x, int y, int border) {
  const ClipRect clip = DrawClip();
  const int sx = AbsX(x), sy = AbsY(y);
  if (!clip.Contains(sx, sy)) return;
  machine::VideoDevice& video = machine::Video();
  const auto edge = static_cast<std::uint8_t>(border & 15);
  if (*PixelAt(video, sx, sy) == edge) return;

  // The fill works on runs: a maximal stretch of a row between two border
  // pixels (or the clip). A run is visited whole or not at all, so one mark
  // a run start suffices, and a run's ends are found by searching the row
  // for the border colour.
  constexpr int kWords = (ScreenWidth + 63) / 64;
  static std::vector<std::uint64_t> visited;  // bits by pixel; a few KB, cleared per fill
  visited.assign(static_cast<std::size_t>(kWords) * ScreenHeight, 0);
  const std::uint8_t* pixels = video.pixels.data();
  auto seen = [&](int px, int py) {
    return (visited[static_cast<std::size_t>(py) * kWords + (px >> 6)] >> (px & 63)) & 1;
  };
  // The end of the run of row `row` that holds x (x not a border pixel),
  // looking right up to `limit`.
  auto runEnd = [&](const std::uint8_t* row, int x, int limit) {
    const void* hit = std::memchr(row + x, edge, static_cast<std::size_t>(limit - x + 1));
    return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - row) - 1 : limit;
  };

  struct Span {
    int y, xa, xb;
  };
  static std::vector<Span> spans;
  static std::vector<PointType> seeds;
  spans.clear();
  seeds.assign(1, PointType{sx, sy});
  while (!seeds.empty()) {
    const PointType s = seeds.back();
    seeds.pop_back();
    const std::uint8_t* row = pixels + static_cast<std::size_t>(s.y) * ScreenWidth;
    int xa = s.x;
    while (xa > clip.x1 && row[xa - 1] != edge) --xa;
    if (seen(xa, s.y)) continue;
    const int xb = runEnd(row, s.x, clip.x2);
    visited[static_cast<std::size_t>(s.y) * kWords + (xa >> 6)] |= 1ull << (xa & 63);
    spans.push_back({s.y, xa, xb});
    // Every run of the rows above and below that touches this one.
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < clip.y1 || ny > clip.y2) continue;
      const std::uint8_t* next = pixels + static_cast<std::size_t>(ny) * ScreenWidth;
      for (int i = xa; i <= xb;) {
        if (next[i] == edge) {
          ++i;
          continue;
        }
        seeds.push_back({i, ny});
        i = runEnd(next, i, clip.x2) + 2;
      }
    }
  }
  const std::uint8_t* pattern = CurrentFillPattern();
  const int color = Graph().fill.color & 15;
  for (const Span& s : spans) FillSpan(video, s.y, s.xa, s.xb, pattern, color);
  video.Touch();
}

void ClearDevice() {
  detail::ClearScreenPixels();
  MoveTo(0, 0);
}

// ---- viewports -----------------------------------------------------------------

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 >= ScreenWidth || y2 >= ScreenHeight || x1 > x2 || y1 > y2) {
    Graph().result = grError;
    return;
  }
  Graph().view = {x1, y1, x2, y2, clip};
  MoveTo(0, 0);
}

void GetViewSettings(ViewPortType& out) { out = Graph().view; }

void ClearViewPort() {
  const ViewPortType& v = Graph().view;
  machine::VideoDevice& video = machine::Video();
  for (int y = v.y1; y <= v.y2; ++y) {
    std::memset(PixelAt(video, v.x1, y), 0, static_cast<std::size_t>(v.x2 - v.x1 + 1));
  }
  video.Touch();
  MoveTo(0, 0);
}

}  // namespace bgi
