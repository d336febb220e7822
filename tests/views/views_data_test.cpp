// The views files' solids and the pictures drawn from them: the six views
// of every solid agree with each other and with the solid, no two views of
// one solid look alike unless its symmetry makes them so, and a known solid
// draws as checked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "data/datafiles.h"
#include "data/views_solids.h"
#include "support/graphics_fixture.h"

namespace {

using trazas_data::Solid;
using trazas_data::View;
using trazas_data::ViewsFileModel;

const std::vector<ViewsFileModel (*)()> kFiles{trazas_data::Vistas1, trazas_data::Vistas2, trazas_data::Vistas3,
                                              trazas_data::Vistas4, trazas_data::Vistas5, trazas_data::Vistas6,
                                              trazas_data::Vistas7, trazas_data::Vistas8};

class ViewsData : public trazas::test::GraphicsTest {};

// The pixels of an 80x80 picture drawn at (0, 0): ' ' paper, '#' line,
// '.' tint, '+' frame.
std::vector<std::string> Picture(int side) {
  std::vector<std::string> rows;
  for (int y = 0; y < side; ++y) {
    std::string row;
    for (int x = 0; x < side; ++x) {
      const int c = bgi::GetPixel(x, y);
      row += c == trazas_data::PaperColor ? ' '
             : c == trazas_data::LineColor ? '#'
             : c == trazas_data::ShadeColors[0] ? '.'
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
      if (p[y][x] != ' ') b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x), b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
  return b;
}

std::vector<std::string> Draw(const Solid& s, View v) {
  trazas_data::DrawView(s, v, 0, 0, 80, trazas_data::ViewScale(s));
  return Picture(80);
}

TEST_F(ViewsData, AdjacentViewsShareWidthsHeightsAndDepths) {
  for (std::size_t f = 0; f < kFiles.size(); ++f) {
    const ViewsFileModel model = kFiles[f]();
    for (const Solid* s : {&model.first, &model.second}) {
      SCOPED_TRACE("VISTAS" + std::to_string(f + 1) + (s == &model.first ? " first" : " second"));
      const Box2 front = Drawn(Draw(*s, View::Front)), top = Drawn(Draw(*s, View::Top));
      const Box2 left = Drawn(Draw(*s, View::Left)), right = Drawn(Draw(*s, View::Right));
      const Box2 bottom = Drawn(Draw(*s, View::Bottom)), rear = Drawn(Draw(*s, View::Rear));
      // Widths: front, top, bottom and rear; heights: front, the two side
      // views and the rear; depths: top and bottom heights, side widths.
      for (const Box2* b : {&top, &bottom, &rear}) EXPECT_NEAR(b->Width(), front.Width(), 1);
      for (const Box2* b : {&left, &right, &rear}) EXPECT_NEAR(b->Height(), front.Height(), 1);
      for (const Box2* b : {&left, &right}) EXPECT_NEAR(b->Width(), top.Height(), 1);
      EXPECT_NEAR(bottom.Height(), top.Height(), 1);
      // Each centred in its picture.
      for (const Box2* b : {&front, &top, &left, &right, &bottom, &rear}) {
        EXPECT_NEAR(b->x1 + b->x2, 80, 2);
        EXPECT_NEAR(b->y1 + b->y2, 80, 2);
      }
    }
  }
}

// Every pixel the tint covers is a point whose ray meets the solid, and
// every pixel whose ray meets it is drawn (tint or line): sampled with the
// solid's own point test, along the ray through the pixel's centre.
TEST_F(ViewsData, EachViewsSilhouetteIsTheSolidsProjection) {
  for (std::size_t f = 0; f < kFiles.size(); ++f) {
    const ViewsFileModel model = kFiles[f]();
    for (const Solid* s : {&model.first, &model.second}) {
      const double scale = trazas_data::ViewScale(*s);
      for (View v : trazas_data::AllViews) {
        const std::vector<std::string> p = Draw(*s, v);
        const trazas_data::Camera c = trazas_data::ViewCamera(v);
        // The picture's centre shows the middle of the solid's extent.
        double u0 = 1e9, u1 = -1e9, v0 = 1e9, v1 = -1e9;
        for (const trazas_data::Segment& e : trazas_data::SolidEdges(*s))
          for (trazas_data::Vec q : {e.a, e.b}) {
            const double pu = q.x * c.r.x + q.y * c.r.y + q.z * c.r.z;
            const double pv = q.x * c.u.x + q.y * c.u.y + q.z * c.u.z;
            u0 = std::min(u0, pu), u1 = std::max(u1, pu), v0 = std::min(v0, pv), v1 = std::max(v1, pv);
          }
        int wrong = 0;
        for (int y = 1; y < 79; ++y) {
          for (int x = 1; x < 79; ++x) {
            const double pu = (u0 + u1) / 2 + (x - 40 + 0.013) / scale;
            const double pv = (v0 + v1) / 2 - (y - 40 + 0.017) / scale;
            bool meets = false;
            for (int k = 0; k <= 400 && !meets; ++k) {
              const double t = -20 + 40.0 * k / 400;
              meets = trazas_data::Inside(*s, {c.r.x * pu + c.u.x * pv + c.d.x * t, c.r.y * pu + c.u.y * pv + c.d.y * t,
                                               c.r.z * pu + c.u.z * pv + c.d.z * t});
            }
            if (p[y][x] == '.' && !meets) ++wrong;
            if (meets && p[y][x] == ' ') ++wrong;
          }
        }
        EXPECT_EQ(wrong, 0) << "VISTAS" << f + 1 << " view " << static_cast<int>(v);
      }
    }
  }
}

TEST_F(ViewsData, NoTwoViewsOfASolidAlikeUnlessItsSymmetryMakesThem) {
  for (std::size_t f = 0; f < kFiles.size(); ++f) {
    const ViewsFileModel model = kFiles[f]();
    for (const Solid* s : {&model.first, &model.second}) {
      std::vector<std::vector<std::string>> pictures;
      for (View v : trazas_data::AllViews) pictures.push_back(Draw(*s, v));
      for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
          const View a = trazas_data::AllViews[i], b = trazas_data::AllViews[j];
          const bool declared = std::find(s->alike.begin(), s->alike.end(), std::make_pair(a, b)) != s->alike.end() ||
                                std::find(s->alike.begin(), s->alike.end(), std::make_pair(b, a)) != s->alike.end();
          EXPECT_EQ(pictures[i] == pictures[j], declared)
              << "VISTAS" << f + 1 << (s == &model.first ? " first" : " second") << ": views " << i << " and " << j;
        }
      }
    }
  }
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
  trazas_data::DrawView(l, View::Front, 0, 0, 20, 2);
  EXPECT_EQ(Picture(20), front);
  trazas_data::DrawView(l, View::Top, 0, 0, 20, 2);
  EXPECT_EQ(Picture(20), top);
  trazas_data::DrawView(l, View::Left, 0, 0, 20, 2);
  EXPECT_EQ(Picture(20), left);
}

// One model coordinate falls on one pixel column in every view that shows
// it: VISTAS7's dovetail slot, 2.5 to 7.5 wide at its bottom, 1:6.2 about
// the picture's centre 40, lands on columns 25 and 56 (24.5 and 55.5, ties
// rounded away from zero) in the front view's bottom line of the slot and
// in the top view's hidden lines alike.
TEST_F(ViewsData, ASlotsCornersFallOnTheSameColumnsInTheFrontAndTopViews) {
  const Solid s = trazas_data::Vistas7().first;
  ASSERT_DOUBLE_EQ(trazas_data::ViewScale(s), 6.2);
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
  const std::array<V, 13> want{V::Front, V::Bottom, V::Right, V::Front, V::Left, V::Rear, V::Top,
                               V::Top,   V::Left,   V::Front, V::Right, V::Rear, V::Bottom};
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(trazas_data::RecordViews[i], want[i]) << i;
  const ViewsFileModel model = trazas_data::Vistas1();
  const auto records = trazas_data::ViewsRecords(model.first, model.second);
  ASSERT_EQ(records.size(), 24u);
  for (const auto& r : records) EXPECT_EQ(r.size(), bgi::ImageSize(80, 80, 159, 159));
  // Record 3 is the first solid's front view, record 12 the second's view
  // from below.
  trazas_data::DrawView(model.first, View::Front, 0, 0, 80, trazas_data::ViewScale(model.first));
  std::vector<std::uint8_t> block(records[2].size());
  bgi::GetImage(0, 0, 79, 79, block);
  EXPECT_EQ(block, records[2]);
  trazas_data::DrawView(model.second, View::Bottom, 0, 0, 80, trazas_data::ViewScale(model.second));
  bgi::GetImage(0, 0, 79, 79, block);
  EXPECT_EQ(block, records[11]);
}

}  // namespace
