#include "views/random_solid.h"

#include <algorithm>
#include <cmath>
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

// The lines a view draws, in pixels of its picture (y downwards), placed
// as the pictures place them: the middle of the view's extents at the
// middle of the picture, at the solid's one scale.
struct DrawnLine {
  double x1, y1, x2, y2;
  bool visible;
};
using DrawnLines = std::vector<DrawnLine>;

DrawnLines LinesOf(const Solid& s, const std::vector<Segment>& edges, View v, double scale) {
  const Camera c = ViewCamera(v);
  const auto along = [](Vec p, Vec d) { return p.x * d.x + p.y * d.y + p.z * d.z; };
  double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
  for (const Segment& e : edges)
    for (Vec p : {e.a, e.b}) {
      u0 = std::min(u0, along(p, c.r)), u1 = std::max(u1, along(p, c.r));
      v0 = std::min(v0, along(p, c.u)), v1 = std::max(v1, along(p, c.u));
    }
  const double uc = (u0 + u1) / 2, vc = (v0 + v1) / 2;
  DrawnLines out;
  for (const ViewLine& l : ViewLines(s, edges, c))
    out.push_back({40 + (l.u1 - uc) * scale, 40 - (l.v1 - vc) * scale, 40 + (l.u2 - uc) * scale,
                   40 - (l.v2 - vc) * scale, l.visible});
  return out;
}

double DistanceTo(const DrawnLine& l, double x, double y) {
  const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((x - l.x1) * dx + (y - l.y1) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (l.x1 + t * dx), y - (l.y1 + t * dy));
}

bool NearAny(const DrawnLines& lines, bool visible, double x, double y, double within) {
  for (const DrawnLine& l : lines) {
    if (l.visible != visible) continue;
    // A line whose box is farther off than `within` is too (and most are).
    if (x < std::min(l.x1, l.x2) - within || x > std::max(l.x1, l.x2) + within ||
        y < std::min(l.y1, l.y2) - within || y > std::max(l.y1, l.y2) + within)
      continue;
    if (DistanceTo(l, x, y) <= within) return true;
  }
  return false;
}

// The longest stretch of a line of `a` that `b` does not draw alike, in
// pixels. A hidden line under a seen one is not drawn (the seen one is
// drawn over it).
double LongestUnmatched(const DrawnLines& a, const DrawnLines& b) {
  constexpr double kStep = 0.5, kNear = 1.5;
  double longest = 0;
  for (const DrawnLine& l : a) {
    const double length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
    double run = 0;
    for (int k = 0; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const double x = l.x1 + t * (l.x2 - l.x1), y = l.y1 + t * (l.y2 - l.y1);
      const bool drawn = l.visible || !NearAny(a, true, x, y, 0.75);
      if (drawn && !NearAny(b, l.visible, x, y, kNear)) {
        run += k > 0 ? length / steps : 0;
        longest = std::max(longest, run);
      } else {
        run = 0;
      }
    }
  }
  return longest;
}

double Difference(const DrawnLines& a, const DrawnLines& b) {
  return std::max(LongestUnmatched(a, b), LongestUnmatched(b, a));
}

double LeastDifference(const Solid& s) {
  const std::vector<Segment> edges = SolidEdges(s);
  const double scale = ViewScale(s);
  std::array<DrawnLines, 6> lines;
  for (std::size_t k = 0; k < AllViews.size(); ++k) lines[k] = LinesOf(s, edges, AllViews[k], scale);
  double least = 1e300;
  for (std::size_t a = 0; a < lines.size(); ++a)
    for (std::size_t b = a + 1; b < lines.size(); ++b)
      least = std::min(least, Difference(lines[a], lines[b]));
  return least;
}

}  // namespace

double LeastViewDifference(const Solid& s) { return LeastDifference(s); }

double ViewDifference(const Solid& s, View a, View b) {
  const std::vector<Segment> edges = SolidEdges(s);
  const double scale = ViewScale(s);
  return Difference(LinesOf(s, edges, a, scale), LinesOf(s, edges, b, scale));
}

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
    // Every two views apart by more than a student could miss.
    if (!distinct || LeastDifference(s) < kLeastViewDifference) continue;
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
