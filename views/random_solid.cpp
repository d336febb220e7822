#include "views/random_solid.h"

#include <algorithm>
#include <cstdlib>

#include "bgi/graph.h"
#include "uikit/random.h"

namespace views {
namespace {

// Lengths in half units, so that edges fall on a tidy grid.
double Half(std::uint32_t& seed, int lo, int hi) {
  return (lo + uikit::RandomBelow(seed, hi - lo + 1)) / 2.0;
}
int Pick(std::uint32_t& seed, int n) { return uikit::RandomBelow(seed, n); }

// One try: a base W x D x H and two to four features on and in it.
Solid Assemble(std::uint32_t& seed) {
  Solid s;
  const double w = Half(seed, 16, 24), d = Half(seed, 10, 18), h = Half(seed, 4, 8);
  Convex base = Box(0, 0, 0, w, d, h);
  // The base's front top edge or its left end may be cut by an inclined face.
  if (Pick(seed, 3) == 0) base = Cut(base, {0, 0, h - Half(seed, 1, 3)}, {0, -1, Half(seed, 1, 3)});
  s.parts.push_back(base);
  const int features = 2 + Pick(seed, 3);
  for (int k = 0; k < features; ++k) {
    // Where on the base a raised piece stands: its x and y spans.
    // At least two units each way, inside the base.
    const double x1 = Half(seed, 0, static_cast<int>(2 * w) - 4), x2 = std::min(w, x1 + Half(seed, 4, 12));
    const double y1 = Half(seed, 0, static_cast<int>(2 * d) - 4), y2 = std::min(d, y1 + Half(seed, 4, 10));
    const double top = h + Half(seed, 3, 8);
    switch (Pick(seed, 6)) {
      case 0:  // an upright block
        s.parts.push_back(Box(x1, y1, h, x2, y2, top));
        break;
      case 1:  // a wedge sloping down to the front
        s.parts.push_back(PrismX({{y1, h}, {y2, h}, {y2, top}}, x1, x2));
        break;
      case 2:  // a wedge sloping down to the right
        s.parts.push_back(PrismY({{x1, h}, {x2, h}, {x1, top}}, y1, y2));
        break;
      case 3:  // a block with an oblique corner cut off
        s.parts.push_back(Cut(Box(x1, y1, h, x2, y2, top), {x2, y1, top - Half(seed, 2, 4)},
                              {Half(seed, 1, 3), -Half(seed, 1, 3), 1}));
        break;
      // Holes lie a quarter unit off the half-unit grid of the pieces, so
      // that no face of a hole falls in the plane of a face of a piece (a
      // sliver of no thickness would be drawn as solid).
      case 4: {  // a hole straight through from top to bottom
        const double hx = Half(seed, 2, static_cast<int>(2 * w) - 6) + 0.25;
        const double hy = Half(seed, 2, static_cast<int>(2 * d) - 6) + 0.25;
        s.holes.push_back(Box(hx, hy, -1, hx + Half(seed, 2, 5), hy + Half(seed, 2, 5), top + 20));
        break;
      }
      case 5: {  // a slot from front to back, open at the top of the base
        const double sx = Half(seed, 2, static_cast<int>(2 * w) - 8) + 0.25, sw = Half(seed, 3, 6);
        const double floor = h - Half(seed, 2, static_cast<int>(2 * h) - 2) - 0.25;
        s.holes.push_back(Box(sx, -1, floor, sx + sw, d + 1, top + 20));
        break;
      }
    }
  }
  return s;
}

// What a view picture drawn at (80 * view, 0) draws inside its frame: the
// box of every pixel that is not paper.
struct Drawn {
  int x1 = 80, y1 = 80, x2 = -1, y2 = -1;
  int Width() const { return x2 - x1; }
  int Height() const { return y2 - y1; }
};

Drawn DrawnBox(int view) {
  Drawn b;
  for (int y = 1; y < 79; ++y)
    for (int x = 1; x < 79; ++x)
      if (bgi::GetPixel(80 * view + x, y) != PaperColor)
        b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
  return b;
}

// The six views agree as a drawing must: the front, top, bottom and rear
// one width; the front, sides and rear one height; the top and bottom
// heights the sides' widths.
bool ViewsAgree(const std::array<Drawn, 6>& b) {
  auto at = [&](View v) { return b[static_cast<std::size_t>(v)]; };
  auto near = [](int a, int c) { return std::abs(a - c) <= 1; };
  const Drawn front = at(View::Front), top = at(View::Top);
  return near(top.Width(), front.Width()) && near(at(View::Bottom).Width(), front.Width()) &&
         near(at(View::Rear).Width(), front.Width()) && near(at(View::Left).Height(), front.Height()) &&
         near(at(View::Right).Height(), front.Height()) && near(at(View::Rear).Height(), front.Height()) &&
         near(at(View::Left).Width(), top.Height()) && near(at(View::Right).Width(), top.Height()) &&
         near(at(View::Bottom).Height(), top.Height());
}

}  // namespace

std::array<std::vector<std::uint8_t>, 6> SixViewPictures(const Solid& s) {
  std::array<std::vector<std::uint8_t>, 6> pictures;
  const double scale = ViewScale(s);
  for (std::size_t k = 0; k < AllViews.size(); ++k) {
    const int x = 80 * static_cast<int>(k);
    DrawView(s, AllViews[k], x, 0, 80, scale);
    pictures[k].resize(bgi::ImageSize(x, 0, x + 79, 79));
    bgi::GetImage(x, 0, x + 79, 79, pictures[k]);
  }
  return pictures;
}

Solid RandomSolid(std::uint32_t& seed, int* tries) {
  for (int n = 1;; ++n) {
    Solid s = Assemble(seed);
    if (SolidEdges(s).empty()) continue;
    // Drawn once, side by side: the views must agree and all differ.
    const auto pictures = SixViewPictures(s);
    std::array<Drawn, 6> boxes;
    for (int k = 0; k < 6; ++k) boxes[k] = DrawnBox(k);
    // Pieces that meet only along a face or a hole that leaves a sliver can
    // break the agreement; such a solid is made again.
    if (!ViewsAgree(boxes)) continue;
    bool distinct = true;
    for (std::size_t a = 0; a < pictures.size() && distinct; ++a)
      for (std::size_t b = a + 1; b < pictures.size() && distinct; ++b) distinct = pictures[a] != pictures[b];
    if (!distinct) continue;
    if (tries != nullptr) *tries = n;
    return s;
  }
}

ViewsFileModel RandomViewsFile(std::uint32_t& seed) {
  ViewsFileModel model;
  model.first = RandomSolid(seed);
  model.second = RandomSolid(seed);
  // A hue of medium strength, so that its five shades stay apart.
  model.hue = {8 + Pick(seed, 48), 8 + Pick(seed, 48), 8 + Pick(seed, 48)};
  return model;
}

}  // namespace views
