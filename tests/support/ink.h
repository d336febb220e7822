// Where a drawing puts its ink: the box round every pixel a drawing sets on
// a cleared screen, and the pixels already on screen inside such a box. The
// tests that keep labels off strokes draw each label alone to find its box,
// then draw the strokes alone and look inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace trazas::test {

struct InkBox {
  int x1 = 640, y1 = 480, x2 = -1, y2 = -1;
  bool Empty() const { return x2 < x1; }
  // The box `m` pixels wider all round.
  InkBox Grown(int m) const { return Empty() ? *this : InkBox{x1 - m, y1 - m, x2 + m, y2 + m}; }
  bool Inside(int ax1, int ay1, int ax2, int ay2) const {
    return x1 > ax1 && y1 > ay1 && x2 < ax2 && y2 < ay2;
  }
};

// Clears the screen to colour 0, runs `draw` and returns the box of every
// pixel it set (empty when it set none), looking only inside `within` (the
// whole screen unless told: a caller that knows roughly where the ink lies
// saves the time of the rest).
InkBox InkOf(const std::function<void()>& draw, const InkBox& within = {0, 0, 639, 479});

// The pixels of the screen inside `box` (clipped to the screen) that are not
// colour `background`; the first one found, row by row, in (firstX, firstY).
int InkIn(const InkBox& box, int& firstX, int& firstY, int background = 0);

// The very pixels a drawing sets, besides their box: for labels whose box is
// much larger than their strokes (a large letter beside a slanting line).
struct Ink {
  InkBox box;
  std::vector<std::uint8_t> mask;  // 640 x 480, 1 where the drawing set a pixel
};
Ink InkMaskOf(const std::function<void()>& draw);

// The pixels of the screen not of colour `background` within `grow` pixels
// (across or diagonally) of the ink; the first found in (firstX, firstY).
int InkNear(const Ink& ink, int grow, int& firstX, int& firstY, int background = 0);

// The pixels of the screen of colour `color` inside `within`, as the ink of
// a drawing: to pick one part out of a picture drawn with others.
Ink InkOfColor(int color, const InkBox& within = {0, 0, 639, 479});

// The pixels of `other` within `grow` pixels (across or diagonally) of the
// pixels of `ink`: 0 when the two drawings keep that far apart; the first
// found in (firstX, firstY).
int InkTouching(const Ink& ink, const Ink& other, int grow, int& firstX, int& firstY);

}  // namespace trazas::test
