// The window's presentation, on SDL's display-less video driver (its window
// surface is plain memory): whole-number scales pixel for pixel by both
// paths, only the changed rows rewritten, the drawn pointer, smaller
// windows, and the cursor's picture.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "machine/pointer_shape.h"
#include "machine/platform.h"
#include "machine/window_cursor.h"
#include "machine/window_presenter.h"

namespace machine::detail {
namespace {

class WindowPresenterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  void SetUp() override {
    video_.ResetPalette();
    Paint(0);
  }
  void TearDown() override {
    presenter_.Close();
    if (window_) SDL_DestroyWindow(window_);
  }

  void Paint(int seed) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) video_.Row(y)[x] = static_cast<std::uint8_t>((x / 3 + y * 5 + seed) & 15);
  }

  void Open(int w, int h, PresentPath path) {
    window_ = SDL_CreateWindow("test", 0, 0, w, h, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    ASSERT_TRUE(presenter_.Open(window_, path));
  }

  // The window's pixel at (x, y) as 0xRRGGBB.
  std::uint32_t At(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    std::uint32_t p;
    std::memcpy(&p, static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
  }

  // How many window pixels of rows y1..y2 differ from the framebuffer at
  // whole scale k.
  int Wrong(int k, int y1 = 0, int y2 = 479) {
    int wrong = 0;
    for (int y = y1 * k; y < (y2 + 1) * k; ++y)
      for (int x = 0; x < 640 * k; ++x) wrong += At(x, y) != video_.Rgb(video_.Row(y / k)[x / k]);
    return wrong;
  }

  void Scribble() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 255));
  }

  VideoDevice video_;
  SDL_Window* window_ = nullptr;
  WindowPresenter presenter_;
};

TEST_F(WindowPresenterTest, WholeScalesArePixelExactByBothPaths) {
  for (PresentPath path : {PresentPath::Surface, PresentPath::Renderer})
    for (int k : {1, 2, 3}) {
      Open(640 * k, 480 * k, path);
      EXPECT_TRUE(presenter_.Show(video_, {}, false, true));
      EXPECT_EQ(Wrong(k), 0) << "scale " << k << (path == PresentPath::Surface ? " surface" : " renderer");
      // The next frame, changed everywhere.
      Paint(7 * k + (path == PresentPath::Surface ? 1 : 2));
      EXPECT_TRUE(presenter_.Show(video_, {}, false, false));
      EXPECT_EQ(Wrong(k), 0) << "scale " << k;
      presenter_.Close();
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
}

TEST_F(WindowPresenterTest, OnlyTheChangedRowsAreRewritten) {
  Open(1280, 960, PresentPath::Surface);
  ASSERT_TRUE(presenter_.Show(video_, {}, false, true));
  // Nothing changed: nothing is shown.
  Scribble();
  EXPECT_FALSE(presenter_.Show(video_, {}, false, false));
  EXPECT_EQ(At(5, 5), 0xFF00FFu);
  // Two rows changed: those rows, and only those, are written.
  video_.Row(100)[10] ^= 1;
  video_.Row(101)[600] ^= 2;
  EXPECT_TRUE(presenter_.Show(video_, {}, false, false));
  EXPECT_EQ(Wrong(2, 100, 101), 0);
  EXPECT_EQ(At(5, 199), 0xFF00FFu);
  EXPECT_EQ(At(5, 204), 0xFF00FFu);
  // A palette change shows the whole picture again.
  video_.dac[video_.attribute[3]] = {63, 0, 0};
  EXPECT_TRUE(presenter_.Show(video_, {}, false, false));
  EXPECT_EQ(Wrong(2), 0);
  // So does a window asking for everything (an expose, a resize).
  Scribble();
  EXPECT_TRUE(presenter_.Show(video_, {}, false, true));
  EXPECT_EQ(Wrong(2), 0);
}

TEST_F(WindowPresenterTest, TheDrawnPointerOverThePictureAndWhereItLeft) {
  for (PresentPath path : {PresentPath::Surface, PresentPath::Renderer}) {
    Open(640, 480, path);
    ASSERT_TRUE(presenter_.Show(video_, {true, 630, 470}, false, true));
    int outline = 0, fill = 0;
    for (int row = 0; row < kArrowRows; ++row)
      for (int col = 0; kArrow[row][col]; ++col) {
        const int x = 630 + col, y = 470 + row;
        if (x >= 640 || y >= 480) continue;
        const char c = kArrow[row][col];
        if (c == 'X') outline += At(x, y) == 0x000000u;
        if (c == '.') fill += At(x, y) == 0xFFFFFFu;
        if (c == ' ') {
          EXPECT_EQ(At(x, y), video_.Rgb(video_.Row(y)[x])) << x << "," << y;
        }
      }
    EXPECT_GT(outline, 10);
    EXPECT_GT(fill, 5);
    // Moved away: the rows it covered show the picture again.
    EXPECT_TRUE(presenter_.Show(video_, {true, 10, 10}, false, false));
    EXPECT_EQ(Wrong(1, 470, 479), 0);
    EXPECT_EQ(At(10, 10), 0x000000u);
    // Hidden: the picture everywhere.
    EXPECT_TRUE(presenter_.Show(video_, {}, false, false));
    EXPECT_EQ(Wrong(1), 0);
    presenter_.Close();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
}

TEST_F(WindowPresenterTest, BlankShowsBlackAndTheLetterboxIsBlack) {
  Open(1400, 1000, PresentPath::Surface);  // scale 2 with bands of 60 and 20 pixels
  ASSERT_TRUE(presenter_.Show(video_, {}, false, true));
  EXPECT_EQ(At(10, 500), 0x000000u);
  EXPECT_EQ(At(700, 5), 0x000000u);
  int wrong = 0;
  for (int y = 0; y < 960; y += 7)
    for (int x = 0; x < 1280; x += 5) wrong += At(60 + x, 20 + y) != video_.Rgb(video_.Row(y / 2)[x / 2]);
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(presenter_.Show(video_, {}, true, false));
  EXPECT_EQ(At(60 + 2 * 33, 20 + 2 * 44), 0x000000u);
  EXPECT_EQ(At(60 + 1279, 20 + 959), 0x000000u);
}

TEST_F(WindowPresenterTest, ASmallerWindowShowsTheNearestPixels) {
  Open(400, 300, PresentPath::Surface);
  ASSERT_TRUE(presenter_.Show(video_, {}, false, true));
  int wrong = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) wrong += At(x, y) != video_.Rgb(video_.Row(y * 480 / 300)[x * 640 / 400]);
  EXPECT_EQ(wrong, 0);
}

// Full screen fills the screen's height. Where that is no whole scale, each
// window pixel more than half a window pixel from a screen pixel's edge shows
// that pixel exactly, and the others mix only the pixels beside the edge
// (a smooth scaling from 1x would mix nearly every window pixel).
TEST_F(WindowPresenterTest, FullScreenFillsSharplyWhereNoWholeScaleFits) {
  struct Case {
    int w, h;
    PictureRect r;
  };
  const Case cases[] = {
      {1366, 768, {171, 0, 1024, 768}},    // 1.6
      {1920, 1080, {240, 0, 1440, 1080}},  // 2.25
      {1300, 970, {10, 5, 1280, 960}},     // 2.02: the whole scale 2, exact
  };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) video_.Row(y)[x] = static_cast<std::uint8_t>((x / 5 + y / 4 * 3) & 15);
  for (PresentPath path : {PresentPath::Surface, PresentPath::Renderer})
    for (const Case& c : cases) {
      const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) +
                               (path == PresentPath::Surface ? " surface" : " renderer");
      const PictureRect r = FitPicture(c.w, c.h, true);
      EXPECT_EQ(r.x, c.r.x) << what;
      EXPECT_EQ(r.y, c.r.y) << what;
      EXPECT_EQ(r.w, c.r.w) << what;
      EXPECT_EQ(r.h, c.r.h) << what;
      Open(c.w, c.h, path);
      presenter_.SetFill(true);
      ASSERT_TRUE(presenter_.Show(video_, {}, false, true)) << what;
      // Distance of a window pixel's middle from the nearest screen pixel
      // edge, in window pixels, along one axis.
      auto edge = [](int i, int size, int out) {
        const double p = (i + 0.5) * size / out;
        return std::abs(p - std::round(p)) * out / size;
      };
      if (r.w % 640 == 0) {
        // A whole scale: every window pixel is its screen pixel.
        const int k = r.w / 640;
        int wrong = 0;
        for (int wy = 0; wy < r.h; ++wy)
          for (int wx = 0; wx < r.w; ++wx)
            wrong += At(r.x + wx, r.y + wy) != video_.Rgb(video_.Row(wy / k)[wx / k]);
        EXPECT_EQ(wrong, 0) << what;
      }
      int exactWrong = 0, exact = 0, mixedWrong = 0;
      for (int wy = 0; wy < r.h && r.w % 640 != 0; ++wy)
        for (int wx = 0; wx < r.w; ++wx) {
          const int sx = wx * 640 / r.w, sy = wy * 480 / r.h;
          const std::uint32_t got = At(r.x + wx, r.y + wy);
          if (edge(wx, 640, r.w) > 0.51 && edge(wy, 480, r.h) > 0.51) {
            ++exact;
            exactWrong += got != video_.Rgb(video_.Row(sy)[sx]);
            continue;
          }
          // Each channel between those of the screen pixels around.
          for (int shift : {0, 8, 16}) {
            int lo = 255, hi = 0;
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) {
                const int x = std::clamp(sx + dx, 0, 639), y = std::clamp(sy + dy, 0, 479);
                const int v = static_cast<int>(video_.Rgb(video_.Row(y)[x]) >> shift & 255);
                lo = std::min(lo, v), hi = std::max(hi, v);
              }
            const int v = static_cast<int>(got >> shift & 255);
            mixedWrong += v < lo - 1 || v > hi + 1;
          }
        }
      if (r.w % 640 != 0) {
        EXPECT_GT(exact, r.w * r.h / 20) << what;
      }
      EXPECT_EQ(exactWrong, 0) << what;
      EXPECT_EQ(mixedWrong, 0) << what;
      EXPECT_EQ(At(c.r.x > 0 ? c.r.x - 1 : 0, c.h / 2), c.r.x > 0 ? 0x000000u : At(0, c.h / 2)) << what;
      // A change of a few rows is shown there, sharply too.
      video_.Row(200)[300] ^= 7;
      EXPECT_TRUE(presenter_.Show(video_, {}, false, false)) << what;
      const int wx = (300 * r.w + r.w / 2) / 640, wy = (200 * r.h + r.h / 2) / 480;
      EXPECT_EQ(At(r.x + wx, r.y + wy), video_.Rgb(video_.Row(200)[300])) << what;
      video_.Row(200)[300] ^= 7;
      presenter_.Close();
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
}

TEST(WindowCursorPicture, TheArrowAtEachScale) {
  for (int k : {1, 2, 3}) {
    SDL_Surface* s = PointerSurface(k);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->h, kArrowRows * k);
    int wrong = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        std::uint32_t p;
        std::memcpy(&p, static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        const std::string row = kArrow[y / k];
        const char c = static_cast<std::size_t>(x / k) < row.size() ? row[x / k] : ' ';
        const std::uint32_t want = c == 'X' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0u;
        wrong += p != want;
      }
    EXPECT_EQ(wrong, 0) << k;
    SDL_FreeSurface(s);
  }
}

}  // namespace
}  // namespace machine::detail
