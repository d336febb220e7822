/*
 * Measures drawings by reading pixels back from the screen, as boxes, masks and counts. InkOf and
 * InkMaskOf clear the screen and run a drawing; InkIn, InkNear and InkOfColor read whatever is on
 * it, so a caller takes the mask of one drawing before putting up the next. InkTouching compares
 * two masks and needs no screen.
 */
#include "support/ink.h"

#include <algorithm>

#include "bgi/graph.h"
#include "support/session.h"

namespace trazas::test {

InkBox InkOf(const std::function<void()>& draw, const InkBox& within) {
  bgi::ClearDevice();
  draw();
  // Starts inside out (640, 480, -1, -1), so the first pixel set fixes all four sides and a
  // drawing without ink leaves the box empty.
  InkBox b;
  for (int y = std::max(within.y1, 0); y <= std::min(within.y2, 479); ++y)
    for (int x = std::max(within.x1, 0); x <= std::min(within.x2, 639); ++x)
      if (PixelAt(x, y) != 0)
        b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
  return b;
}

int InkIn(const InkBox& box, int& firstX, int& firstY, int background) {
  int n = 0;
  // An empty box runs no row, and without a hit firstX and firstY stay as the caller left them.
  for (int y = std::max(box.y1, 0); y <= std::min(box.y2, 479); ++y)
    for (int x = std::max(box.x1, 0); x <= std::min(box.x2, 639); ++x)
      if (PixelAt(x, y) != background && n++ == 0) {
        firstX = x;
        firstY = y;
      }
  return n;
}

Ink InkMaskOf(const std::function<void()>& draw) {
  Ink ink;
  // InkOf leaves the drawing on screen, where the loop below reads it again.
  ink.box = InkOf(draw);
  ink.mask.assign(640 * 480, 0);
  for (int y = std::max(ink.box.y1, 0); y <= std::min(ink.box.y2, 479); ++y)
    for (int x = std::max(ink.box.x1, 0); x <= std::min(ink.box.x2, 639); ++x)
      ink.mask[static_cast<std::size_t>(y) * 640 + x] = PixelAt(x, y) != 0;
  return ink;
}

namespace {

// Whether the ink has a pixel within `grow` pixels (a square) of (x, y).
bool InkWithin(const Ink& ink, int x, int y, int grow) {
  for (int dy = -grow; dy <= grow; ++dy)
    for (int dx = -grow; dx <= grow; ++dx) {
      const int mx = x + dx, my = y + dy;
      if (mx >= 0 && mx < 640 && my >= 0 && my < 480 && ink.mask[static_cast<std::size_t>(my) * 640 + mx])
        return true;
    }
  return false;
}

}  // namespace

int InkNear(const Ink& ink, int grow, int& firstX, int& firstY, int background) {
  int n = 0;
  // No pixel outside the grown box can be within `grow` of the ink, so the costly search is spared
  // there.
  const InkBox b = ink.box.Grown(grow);
  for (int y = std::max(b.y1, 0); y <= std::min(b.y2, 479); ++y)
    for (int x = std::max(b.x1, 0); x <= std::min(b.x2, 639); ++x) {
      if (PixelAt(x, y) == background) continue;
      if (InkWithin(ink, x, y, grow) && n++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  return n;
}

Ink InkOfColor(int color, const InkBox& within) {
  Ink ink;
  ink.mask.assign(640 * 480, 0);
  for (int y = std::max(within.y1, 0); y <= std::min(within.y2, 479); ++y)
    for (int x = std::max(within.x1, 0); x <= std::min(within.x2, 639); ++x)
      if (PixelAt(x, y) == color) {
        ink.mask[static_cast<std::size_t>(y) * 640 + x] = 1;
        ink.box = {std::min(ink.box.x1, x), std::min(ink.box.y1, y), std::max(ink.box.x2, x),
                   std::max(ink.box.y2, y)};
      }
  return ink;
}

int InkTouching(const Ink& ink, const Ink& other, int grow, int& firstX, int& firstY) {
  int n = 0;
  const InkBox b = ink.box.Grown(grow);
  for (int y = std::max({b.y1, other.box.y1, 0}); y <= std::min({b.y2, other.box.y2, 479}); ++y)
    for (int x = std::max({b.x1, other.box.x1, 0}); x <= std::min({b.x2, other.box.x2, 639}); ++x) {
      if (!other.mask[static_cast<std::size_t>(y) * 640 + x]) continue;
      // With grow 2, pixels at x = 10 and 12 in one row touch; 10 and 13 do not.
      if (InkWithin(ink, x, y, grow) && n++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  return n;
}

}  // namespace trazas::test
