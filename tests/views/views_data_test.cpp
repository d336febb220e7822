// The views files' solids and the pictures drawn from them: the six views
// of every solid agree with each other and with the solid, no two views of
// one solid look alike unless its symmetry makes them so, and a known solid
// draws as checked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "data/datafiles.h"
#include "views/random_solid.h"
#include "views/solids.h"
#include "support/graphics_fixture.h"

namespace {

using views::Solid;
using views::View;
using views::ViewsFileModel;

const std::vector<ViewsFileModel (*)()> kFiles{
    trazas_data::Vistas1, trazas_data::Vistas2, trazas_data::Vistas3, trazas_data::Vistas4,
    trazas_data::Vistas5, trazas_data::Vistas6, trazas_data::Vistas7, trazas_data::Vistas8};

class ViewsData : public trazas::test::GraphicsTest {};

// The pixels of an 80x80 picture drawn at (0, 0): ' ' paper, '#' line,
// '.' tint, '+' frame.
std::vector<std::string> Picture(int side) {
  std::vector<std::string> rows;
  for (int y = 0; y < side; ++y) {
    std::string row;
    for (int x = 0; x < side; ++x) {
      const int c = bgi::GetPixel(x, y);
      row += c == views::PaperColor       ? ' '
             : c == views::LineColor      ? '#'
             : c == views::ShadeColors[0] ? '.'
                                          : '+';
    }
    rows.push_back(row);
  }
  return rows;
}

struct Box2 {
  int x1 = 1000, y1 = 1000, x2 = -1, y2 = -1;
  int Width() const { return x2 - x1; }
  int Height() const { return y2 - y1; }
};

// The extent of what the view draws inside its frame.
Box2 Drawn(const std::vector<std::string>& p) {
  Box2 b;
  for (int y = 1; y + 1 < static_cast<int>(p.size()); ++y)
    for (int x = 1; x + 1 < static_cast<int>(p[y].size()); ++x)
      if (p[y][x] != ' ')
        b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x), b.y1 = std::min(b.y1, y),
        b.y2 = std::max(b.y2, y);
  return b;
}

std::vector<std::string> Draw(const Solid& s, View v) {
  views::DrawView(s, v, 0, 0, 80, views::ViewScale(s));
  return Picture(80);
}

// Adjacent views share their widths, heights and depths, and each view is
// centred in its picture.
using SixPictures = std::array<std::vector<std::string>, 6>;  // in the order of AllViews

SixPictures DrawAll(const Solid& s) {
  SixPictures p;
  for (std::size_t k = 0; k < p.size(); ++k) p[k] = Draw(s, views::AllViews[k]);
  return p;
}

void ExpectSharedExtents(const SixPictures& p) {
  auto at = [&](View v) { return Drawn(p[static_cast<std::size_t>(v)]); };
  const Box2 front = at(View::Front), top = at(View::Top), left = at(View::Left), right = at(View::Right);
  const Box2 bottom = at(View::Bottom), rear = at(View::Rear);
  // Widths: front, top, bottom and rear; heights: front, the two side
  // views and the rear; depths: top and bottom heights, side widths.
  for (const Box2* b : {&top, &bottom, &rear}) EXPECT_NEAR(b->Width(), front.Width(), 1);
  for (const Box2* b : {&left, &right, &rear}) EXPECT_NEAR(b->Height(), front.Height(), 1);
  for (const Box2* b : {&left, &right}) EXPECT_NEAR(b->Width(), top.Height(), 1);
  EXPECT_NEAR(bottom.Height(), top.Height(), 1);
  for (const Box2* b : {&front, &top, &left, &right, &bottom, &rear}) {
    EXPECT_NEAR(b->x1 + b->x2, 80, 2);
    EXPECT_NEAR(b->y1 + b->y2, 80, 2);
  }
}

// Every pixel the tint covers is a point whose ray meets the solid, and
// every pixel whose ray meets it is drawn (tint or line): sampled with the
// solid's own point test, along the ray through the pixel's centre, at
// every `step`-th pixel and every `gap` units along each ray through the
// solid's depth.
void ExpectSilhouettesAreProjections(const Solid& s, const SixPictures& pictures, int step, double gap) {
  const double scale = views::ViewScale(s);
  for (View v : views::AllViews) {
    const std::vector<std::string>& p = pictures[static_cast<std::size_t>(v)];
    const views::Camera c = views::ViewCamera(v);
    // The picture's centre shows the middle of the solid's extent.
    double u0 = 1e9, u1 = -1e9, v0 = 1e9, v1 = -1e9, t0 = 1e9, t1 = -1e9;
    for (const views::Segment& e : views::SolidEdges(s))
      for (views::Vec q : {e.a, e.b}) {
        const double pu = q.x * c.r.x + q.y * c.r.y + q.z * c.r.z;
        const double pv = q.x * c.u.x + q.y * c.u.y + q.z * c.u.z;
        const double pt = q.x * c.d.x + q.y * c.d.y + q.z * c.d.z;
        u0 = std::min(u0, pu), u1 = std::max(u1, pu), v0 = std::min(v0, pv), v1 = std::max(v1, pv);
        t0 = std::min(t0, pt), t1 = std::max(t1, pt);
      }
    const int depths = static_cast<int>(std::ceil((t1 - t0) / gap)) + 2;
    int wrong = 0;
    for (int y = 1; y < 79; y += step) {
      for (int x = 1; x < 79; x += step) {
        // The point the drawing samples for the pixel.
        const double pu = (u0 + u1) / 2 + (x - 40 + 1.3e-4) / scale;
        const double pv = (v0 + v1) / 2 - (y - 40 + 1.7e-4) / scale;
        bool meets = false;
        for (int k = 0; k <= depths && !meets; ++k) {
          const double t = t0 - gap + (t1 - t0 + 2 * gap) * k / depths;
          meets = views::Inside(s, {c.r.x * pu + c.u.x * pv + c.d.x * t, c.r.y * pu + c.u.y * pv + c.d.y * t,
                                    c.r.z * pu + c.u.z * pv + c.d.z * t});
        }
        // A ray through the thin edge of a wedge can cross less solid than
        // the sampling gap: look closely just behind the first surface the
        // drawing found there before calling the tint wrong.
        if (p[y][x] == '.' && !meets) {
          const views::Hit h = views::FirstHit(s, c, pu, pv);
          for (int k = 1; k <= 100 && h.hit && !meets; ++k) {
            const double t = h.depth + gap * k / 100;
            meets =
                views::Inside(s, {c.r.x * pu + c.u.x * pv + c.d.x * t, c.r.y * pu + c.u.y * pv + c.d.y * t,
                                  c.r.z * pu + c.u.z * pv + c.d.z * t});
          }
        }
        if (p[y][x] == '.' && !meets) ++wrong;
        if (meets && p[y][x] == ' ') ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "view " << static_cast<int>(v);
  }
}

// A piece of edge is drawn solid exactly where nothing of the solid lies
// between it and the viewer, and dashed where something does, all along the
// piece: checked at three points of every piece against the solid's own
// first surface there. Right beside the edge counts too, as the eye sees a
// hidden edge that lies under a visible outline as that outline.
void ExpectHiddenEdgesDashed(const Solid& s) {
  auto dot = [](views::Vec a, views::Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  for (View v : views::AllViews) {
    const views::Camera c = views::ViewCamera(v);
    const std::vector<views::Segment> edges = views::SolidEdges(s);
    for (const views::ViewLine& l : views::ViewLines(s, edges, c)) {
      const views::Segment& e = edges[l.edge];
      const views::Vec d{e.b.x - e.a.x, e.b.y - e.a.y, e.b.z - e.a.z};
      const double du = dot(d, c.r), dv = dot(d, c.u), len = std::hypot(l.u2 - l.u1, l.v2 - l.v1);
      if (len < 1e-6) continue;
      const double nu = -(l.v2 - l.v1) / len, nv = (l.u2 - l.u1) / len;
      auto seenAt = [&](double f) {
        const double um = l.u1 + f * (l.u2 - l.u1), vm = l.v1 + f * (l.v2 - l.v1);
        // The point of the edge seen there, and how deep it lies.
        const double t = std::fabs(du) > std::fabs(dv) ? (um - dot(e.a, c.r)) / du
                                                       : (vm - dot(e.a, c.u)) / dv;
        const double depth = dot(e.a, c.d) + t * dot(d, c.d);
        bool seen = false;
        for (double off : {0.0, 1e-3, -1e-3}) {
          const views::Hit h = views::FirstHit(s, c, um + off * nu, vm + off * nv);
          seen = seen || !h.hit || h.depth >= depth - 1e-6;
        }
        return seen;
      };
      // A ray that grazes a face edge-on can tell one point apart from its
      // neighbours; what the eye sees is the stretch around it.
      for (double f : {0.2, 0.5, 0.8}) {
        const bool wrong = seenAt(f) != l.visible && seenAt(f - 0.05) != l.visible &&
                           seenAt(f + 0.05) != l.visible;
        EXPECT_FALSE(wrong) << "view " << static_cast<int>(v) << " at " << f << " of (" << l.u1 << ", "
                            << l.v1 << ")-(" << l.u2 << ", " << l.v2 << ")";
      }
    }
  }
}

// No two views of a solid look alike unless the solid says its symmetry
// makes them so.
void ExpectViewsDifferUnlessAlike(const Solid& s, const SixPictures& pictures) {
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      const View a = views::AllViews[i], b = views::AllViews[j];
      const bool declared = std::find(s.alike.begin(), s.alike.end(), std::make_pair(a, b)) !=
                                s.alike.end() ||
                            std::find(s.alike.begin(), s.alike.end(), std::make_pair(b, a)) != s.alike.end();
      EXPECT_EQ(pictures[i] == pictures[j], declared) << "views " << i << " and " << j;
    }
  }
}

// Runs `check` on both solids of every views file.
void ForEveryFileSolid(const std::function<void(const Solid&)>& check) {
  for (std::size_t f = 0; f < kFiles.size(); ++f) {
    const ViewsFileModel model = kFiles[f]();
    for (const Solid* s : {&model.first, &model.second}) {
      SCOPED_TRACE("VISTAS" + std::to_string(f + 1) + (s == &model.first ? " first" : " second"));
      check(*s);
    }
  }
}

TEST_F(ViewsData, AdjacentViewsShareWidthsHeightsAndDepths) {
  ForEveryFileSolid([](const Solid& s) { ExpectSharedExtents(DrawAll(s)); });
}

TEST_F(ViewsData, EachViewsSilhouetteIsTheSolidsProjection) {
  ForEveryFileSolid([](const Solid& s) { ExpectSilhouettesAreProjections(s, DrawAll(s), 1, 0.1); });
}

TEST_F(ViewsData, HiddenEdgesAreDashedExactlyWhereHidden) { ForEveryFileSolid(ExpectHiddenEdgesDashed); }

TEST_F(ViewsData, NoTwoViewsOfASolidAlikeUnlessItsSymmetryMakesThem) {
  ForEveryFileSolid([](const Solid& s) { ExpectViewsDifferUnlessAlike(s, DrawAll(s)); });
}

// ---- solids made up at run time -------------------------------------------------

// A thousand made-up solids (four runs of 250, which CTest runs side by
// side) pass what the files' solids pass, the silhouettes sampled more
// sparsely to keep the run short, and no two of its views are closer than a
// student can tell apart.
class RandomSolids : public trazas::test::GraphicsTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomSolids, PassTheChecksOfTheFiles) {
  std::uint32_t seed = GetParam();
  long tries = 0;
  int made = 0;
  for (int k = 0; k < 250 && !HasFailure(); ++k, ++made) {
    int n = 0;
    const Solid s = views::RandomSolid(seed, &n);
    tries += n;
    SCOPED_TRACE("random solid " + std::to_string(k) + " of seed " + std::to_string(GetParam()));
    const SixPictures pictures = DrawAll(s);
    ExpectSharedExtents(pictures);
    ExpectSilhouettesAreProjections(s, pictures, k < 20 ? 3 : 13, 0.05);
    ExpectHiddenEdgesDashed(s);
    ExpectViewsDifferUnlessAlike(s, pictures);
    EXPECT_GE(views::LeastViewDifference(s), views::kLeastViewDifference) << "two views look alike";
  }
  std::printf("%d random solids from %ld made (%.1f %% rejected)\n", made, tries,
              100.0 * static_cast<double>(tries - made) / static_cast<double>(tries));
}

INSTANTIATE_TEST_SUITE_P(FourSeeds, RandomSolids, testing::Values(2026u, 2027u, 2028u, 2029u));

// Two views that differ by a pixel's rounding look alike; by a few pixels
// more, they do not. A block on a slab, seen from the left and from the
// right: mirror pictures, alike when the block stands in the middle of the
// slab's depth.
TEST_F(ViewsData, ViewsAFewPixelsApartLookAlikeAndFartherApartDoNot) {
  struct Case {
    double off;  // the block's shift from the middle of the depth, in units
    bool alike;
  };
  for (const Case& c : {Case{0, true}, Case{0.2, true}, Case{2, false}, Case{3, false}}) {
    Solid s;
    s.parts = {views::Box(0, 0, 0, 20, 10, 4), views::Box(8, 4 + c.off, 4, 12, 6 + c.off, 8)};
    const double d = views::ViewDifference(s, View::Left, View::Right);
    EXPECT_EQ(d < views::kLeastViewDifference, c.alike) << "shifted " << c.off << ": " << d << " px apart";
    // Every view differs from the front one by the block's side or the
    // slab's depth.
    EXPECT_GE(views::ViewDifference(s, View::Front, View::Top), views::kLeastViewDifference);
  }
}

TEST_F(ViewsData, ASeedRepeatsARandomSolid) {
  auto picturesOf = [](std::uint32_t seed) {
    const views::ViewsFileModel m = views::RandomViewsFile(seed);
    return std::make_pair(views::SixViewPictures(m.first), m.hue);
  };
  EXPECT_EQ(picturesOf(5), picturesOf(5));
  EXPECT_NE(picturesOf(5), picturesOf(6));
}

// The L block of VISTAS1 (8 wide, 5 deep, 7 high, its upright 3 wide on the
// left, the slab 2 high) at 2 pixels a unit in 20x20 pictures.
TEST_F(ViewsData, TheLBlocksFrontAndTopViewsAreTheHandCheckedPictures) {
  const Solid l = trazas_data::Vistas1().first;
  const std::vector<std::string> front{
      "++++++++++++++++++++", "+                  +", "+                  +", "+ #######          +",
      "+ #.....#          +", "+ #.....#          +", "+ #.....#          +", "+ #.....#          +",
      "+ #.....#          +", "+ #.....#          +", "+ #.....#          +", "+ #.....#          +",
      "+ #.....#          +", "+ #.....###########+", "+ #...............#+", "+ #...............#+",
      "+ #...............#+", "+ #################+", "+                  +", "++++++++++++++++++++"};
  // From above: the upright's top and the slab's, parted by the step's edge.
  const std::vector<std::string> top{
      "++++++++++++++++++++", "+                  +", "+                  +", "+                  +",
      "+                  +", "+ #################+", "+ #.....#.........#+", "+ #.....#.........#+",
      "+ #.....#.........#+", "+ #.....#.........#+", "+ #.....#.........#+", "+ #.....#.........#+",
      "+ #.....#.........#+", "+ #.....#.........#+", "+ #.....#.........#+", "+ #################+",
      "+                  +", "+                  +", "+                  +", "++++++++++++++++++++"};
  // From the left the step lies behind the upright: a dashed line.
  const std::vector<std::string> left{
      "++++++++++++++++++++", "+                  +", "+                  +", "+    ###########   +",
      "+    #.........#   +", "+    #.........#   +", "+    #.........#   +", "+    #.........#   +",
      "+    #.........#   +", "+    #.........#   +", "+    #.........#   +", "+    #.........#   +",
      "+    #.........#   +", "+    #####...###   +", "+    #.........#   +", "+    #.........#   +",
      "+    #.........#   +", "+    ###########   +", "+                  +", "++++++++++++++++++++"};
  views::DrawView(l, View::Front, 0, 0, 20, 2);
  EXPECT_EQ(Picture(20), front);
  views::DrawView(l, View::Top, 0, 0, 20, 2);
  EXPECT_EQ(Picture(20), top);
  views::DrawView(l, View::Left, 0, 0, 20, 2);
  EXPECT_EQ(Picture(20), left);
}

// One model coordinate falls on one pixel column in every view that shows
// it: VISTAS7's dovetail slot, 2.5 to 7.5 wide at its bottom, 1:6.2 about
// the picture's centre 40, lands on columns 25 and 56 (24.5 and 55.5, ties
// rounded away from zero) in the front view's bottom line of the slot and
// in the top view's hidden lines alike.
TEST_F(ViewsData, ASlotsCornersFallOnTheSameColumnsInTheFrontAndTopViews) {
  const Solid s = trazas_data::Vistas7().first;
  ASSERT_DOUBLE_EQ(views::ViewScale(s), 6.2);
  const std::vector<std::string> front = Draw(s, View::Front), top = Draw(s, View::Top);
  // The slot's bottom, z = 2.5: row 40 + (3.5 - 2.5) * 6.2.
  const std::string& bottom = front[46];
  EXPECT_EQ(bottom.find_first_of('#', 10), 25u) << bottom;
  EXPECT_EQ(bottom.find_last_of('#', 70), 56u) << bottom;
  // The top view's hidden lines of the slot's bottom corners, dashed along
  // the depth.
  for (int col : {25, 56}) {
    int dashes = 0;
    for (int y = 22; y <= 58; ++y) dashes += top[y][col] == '#';
    EXPECT_GT(dashes, 15) << col;
    for (int y = 22; y <= 58; ++y) {
      EXPECT_NE(top[y][col - 1], '#') << col << " " << y;
      EXPECT_NE(top[y][col + 1], '#') << col << " " << y;
    }
  }
}

TEST_F(ViewsData, RecordsFollowTheTargetCellsOfBothArrangements) {
  using V = View;
  const std::array<V, 13> want{V::Front, V::Bottom, V::Right, V::Front, V::Left, V::Rear,  V::Top,
                               V::Top,   V::Left,   V::Front, V::Right, V::Rear, V::Bottom};
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(views::RecordViews[i], want[i]) << i;
  const ViewsFileModel model = trazas_data::Vistas1();
  const auto records = views::ViewsRecords(model.first, model.second);
  ASSERT_EQ(records.size(), 24u);
  for (const auto& r : records) EXPECT_EQ(r.size(), bgi::ImageSize(80, 80, 159, 159));
  // Record 3 is the first solid's front view, record 12 the second's view
  // from below.
  views::DrawView(model.first, View::Front, 0, 0, 80, views::ViewScale(model.first));
  std::vector<std::uint8_t> block(records[2].size());
  bgi::GetImage(0, 0, 79, 79, block);
  EXPECT_EQ(block, records[2]);
  views::DrawView(model.second, View::Bottom, 0, 0, 80, views::ViewScale(model.second));
  bgi::GetImage(0, 0, 79, 79, block);
  EXPECT_EQ(block, records[11]);
}

}  // namespace
