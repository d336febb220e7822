// The drill board on its own: the check of a board (flying views, inverted
// pictures, the count, the success panel), symmetric views, and the score bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/platform.h"
#include "support/graphics_fixture.h"
#include "support/session.h"
#include "uikit/geometry.h"
#include "uikit/tunes.h"
#include "views/views.h"

namespace {

using trazas::test::CountColor;
using trazas::test::PixelAt;

// A views file of plain pictures: record i all of colour colors[i - 1],
// with a white mark in a corner so that it differs from its inverse.
views::ViewsFile PlainFile(const std::vector<int>& colors) {
  views::ViewsFile f;
  for (int i = 1; i <= views::RecordCount; ++i) {
    bgi::SetFillStyle(bgi::SolidFill, colors[(i - 1) % colors.size()]);
    bgi::Bar(0, 0, 79, 79);
    f.Records[i].resize(views::RecordSize());
    bgi::GetImage(0, 0, 79, 79, f.Records[i]);
  }
  bgi::ClearDevice();
  return f;
}

const std::vector<int> kTwelve{1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14};

void Place(views::ViewBoard& b, int tile, bgi::PointType at) {
  b.Tiles[tile].SetOrigin(at.x, at.y);
  b.Tiles[tile].Cell = views::CellOf(at.x, at.y);
}

// Runs `body` on a fresh board of `file` dealt as the program deals the
// first board; returns the session's tones.
std::vector<machine::Tone> WithBoard(const std::vector<int>& colors,
                                     const std::function<void(views::ViewBoard&)>& body) {
  machine::RunOptions options;
  options.headless = true;
  EXPECT_EQ(machine::RunProgram(options,
                                [&] {
                                  int driver = bgi::VGA, mode = bgi::VGAHi;
                                  bgi::InitGraph(driver, mode, "");
                                  uikit::DefineWindow(1, 0, 481, 640, 0);
                                  uikit::SelectWindow(1);
                                  views::Seed = 0;
                                  const views::ViewsFile f = PlainFile(colors);
                                  views::ViewBoard board;
                                  board.Init(f);
                                  body(board);
                                  board.Done();
                                  return 0;
                                }),
            0);
  return machine::LastSession().tones;
}

TEST(ViewsCheck, OkWithNothingMovedScoresNoneAndShowsTwelveInvertedPictures) {
  int count = -1;
  std::vector<int> shown;
  const auto tones = WithBoard(kTwelve, [&](views::ViewBoard& b) {
    count = views::CheckBoard(b);
    for (int i = 1; i <= 12; ++i)
      shown.push_back(PixelAt(views::TargetSlots[i].x + 40, views::TargetSlots[i].y + 40));
  });
  EXPECT_EQ(count, 0);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(shown[i - 1], kTwelve[i - 1] ^ 15) << "view " << i;
  // Every view flew: five tones each.
  EXPECT_EQ(tones.size(), 60u);
}

TEST(ViewsCheck, ATileNeverMovedIsNeverRightAndAPlacedOneIs) {
  int count = -1, right = -1, wrong = -1;
  WithBoard(kTwelve, [&](views::ViewBoard& b) {
    Place(b, 3, views::TargetSlots[3]);  // view 3 in its cell
    Place(b, 5, views::TargetSlots[6]);  // view 5 in the cell of view 6
    count = views::CheckBoard(b);
    right = PixelAt(views::TargetSlots[3].x + 40, views::TargetSlots[3].y + 40);
    wrong = PixelAt(views::TargetSlots[6].x + 40, views::TargetSlots[6].y + 40);
  });
  EXPECT_EQ(count, 1);
  EXPECT_EQ(right, kTwelve[2]);       // shown as it is
  EXPECT_EQ(wrong, kTwelve[5] ^ 15);  // view 6 came and shows inverted
  // Nothing of the start block counts: it holds no view's cell.
  for (int c : {18, 19, 20, 21, 22, 23, 26, 27, 28, 29, 30, 31}) EXPECT_EQ(views::ExpectedView[c], 0);
}

TEST(ViewsCheck, AFullBoardShowsTheSuccessPanelAndPlaysTheTune) {
  int count = -1, panel = 0, letters = 0;
  const auto tones = WithBoard(kTwelve, [&](views::ViewBoard& b) {
    for (int i = 1; i <= 12; ++i) Place(b, i, views::TargetSlots[i]);
    count = views::CheckBoard(b);
    panel = CountColor(185, 190, 375, 295, 7);
    letters = CountColor(180, 183, 382, 301, 13);
  });
  EXPECT_EQ(count, 12);
  EXPECT_GT(panel, 5000);
  EXPECT_GT(letters, 300);
  // No view flew; the tones are the success tune's.
  machine::RunOptions options;
  options.headless = true;
  machine::RunProgram(options, [] {
    uikit::PlaySuccessTune();
    return 0;
  });
  const auto tune = machine::LastSession().tones;
  ASSERT_EQ(tones.size(), tune.size());
  for (std::size_t i = 0; i < tune.size(); ++i) {
    EXPECT_EQ(tones[i].frequency, tune[i].frequency);
    EXPECT_EQ(tones[i].lengthMs, tune[i].lengthMs);
  }
}

// Views 2 and 4 drawn alike (a symmetric solid): either tile is right in
// either cell, and a view that looks like the expected one does not fly.
TEST(ViewsCheck, AViewThatLooksExactlyLikeTheExpectedOneIsRight) {
  std::vector<int> alike = kTwelve;
  alike[3] = alike[1];
  int swapped = -1, swappedTones = -1;
  const auto tones = WithBoard(alike, [&](views::ViewBoard& b) {
    for (int i = 1; i <= 12; ++i) Place(b, i, views::TargetSlots[i]);
    Place(b, 2, views::TargetSlots[4]);
    Place(b, 4, views::TargetSlots[2]);
    swapped = views::CheckBoard(b);
  });
  EXPECT_EQ(swapped, 12);
  swappedTones = static_cast<int>(tones.size());
  // The same swap of two views that differ scores ten.
  int distinct = -1;
  WithBoard(kTwelve, [&](views::ViewBoard& b) {
    for (int i = 1; i <= 12; ++i) Place(b, i, views::TargetSlots[i]);
    Place(b, 2, views::TargetSlots[4]);
    Place(b, 4, views::TargetSlots[2]);
    distinct = views::CheckBoard(b);
  });
  EXPECT_EQ(distinct, 10);
  EXPECT_GT(swappedTones, 0);  // the success tune
}

TEST(ViewsScoreBar, TheFirstDrawsNothingAndLaterOnesFillTheirShare) {
  std::vector<std::uint8_t> before, after;
  std::string first, half, all;
  int halfBar = 0, allBar = 0;
  trazas::test::RunWithGraphics("", [&] {
    uikit::DefineWindow(1, 0, 481, 640, 0);
    uikit::SelectWindow(1);
    const auto& p = machine::Video().pixels;
    before.assign(p.begin(), p.end());
    first = views::DrawScoreBar(0, 0, "sin cambio");
    after.assign(p.begin(), p.end());
    half = views::DrawScoreBar(6, 12);
    halfBar = CountColor(150, 64, 400, 64, 14);
    all = views::DrawScoreBar(13, 13);
    allBar = CountColor(150, 64, 400, 64, 14);
  });
  EXPECT_EQ(first, "sin cambio");
  EXPECT_EQ(before, after);
  EXPECT_EQ(half, "50");
  EXPECT_EQ(halfBar, 90);  // 89 pixels past the bar's first column
  EXPECT_EQ(all, "100");
  EXPECT_EQ(allBar, 179);
}

}  // namespace
