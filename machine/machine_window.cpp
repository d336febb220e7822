// Window geometry: where the picture lies in the window and which screen
// pixel a window point is over.

#include <algorithm>
#include <cmath>

#include "machine/machine_state.h"

namespace machine::detail {

PictureRect FitPicture(int outW, int outH, bool fill) {
  PictureRect r;
  int s = std::min(outW / 640, outH / 480);
  // Filling: a whole scale only when the largest fit is within 3% of it.
  if (fill && s >= 1 && std::min(outW * 100 / 640, outH * 100 / 480) > s * 103) s = 0;
  if (s >= 1) {
    r.w = 640 * s;
    r.h = 480 * s;
  } else if (outW * 3 > outH * 4) {
    r.h = std::max(1, outH);
    r.w = std::max(1, outH * 4 / 3);
  } else {
    r.w = std::max(1, outW);
    r.h = std::max(1, outW * 3 / 4);
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

bool WindowToScreen(const PictureRect& r, int winW, int winH, int outW, int outH, int wx, int wy, int& sx,
                    int& sy) {
  // The middle of the window point, in drawable pixels, relative to the picture.
  const double px = (wx + 0.5) * outW / std::max(1, winW) - r.x;
  const double py = (wy + 0.5) * outH / std::max(1, winH) - r.y;
  const int x = static_cast<int>(std::floor(px * 640 / r.w));
  const int y = static_cast<int>(std::floor(py * 480 / r.h));
  sx = std::clamp(x, 0, 639);
  sy = std::clamp(y, 0, 479);
  return x == sx && y == sy;
}

void ScreenToWindow(const PictureRect& r, int winW, int winH, int outW, int outH, int sx, int sy, int& wx,
                    int& wy) {
  const double px = r.x + (sx + 0.5) * r.w / 640;
  const double py = r.y + (sy + 0.5) * r.h / 480;
  wx = static_cast<int>(std::floor(px * winW / std::max(1, outW)));
  wy = static_cast<int>(std::floor(py * winH / std::max(1, outH)));
}

}  // namespace machine::detail
