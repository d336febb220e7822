// The window's presentation of the framebuffer: changed rows only, by the
// window surface or by a renderer.

#include "machine/window_presenter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "machine/pointer.h"

namespace machine::detail {

namespace {

constexpr int kW = 640, kH = 480;

// The rows the drawn pointer covers at y, clipped to the screen.
void PointerRows(const DrawnPointer& p, int& first, int& last) {
  // A hidden pointer leaves the range as it came in; a shown one can only widen it. An arrow
  // reaching below the screen ends the range at row 479.
  if (!p.shown) return;
  first = std::min(first, std::clamp(p.y, 0, kH - 1));
  last = std::max(last, std::clamp(p.y + kArrowRows - 1, 0, kH - 1));
}

#if defined(__x86_64__)
// One row of 640 colour indices to window pixels at scale 1 or 2, sixteen
// indices at a time: each byte of the 16 window pixels looked up by a byte
// shuffle, then the four bytes interleaved into pixels. At scale 2 the row
// goes to both window rows, `out` and `below`.
__attribute__((target("ssse3"))) void RowBySsse3(const std::uint8_t* in, std::uint32_t* out,
                                                 std::uint32_t* below,
                                                 const std::array<std::uint32_t, 16>& lut, int k) {
  // planes[b] holds byte b of all sixteen colours, so one shuffle by colour index fetches that
  // byte for sixteen pixels. A colour 0xFF0000AA in lut[3] gives 0xAA in planes[0][3] and 0xFF in
  // planes[3][3].
  alignas(16) std::uint8_t planes[4][16];
  for (int c = 0; c < 16; ++c)
    for (int b = 0; b < 4; ++b) planes[b][c] = static_cast<std::uint8_t>(lut[c] >> (8 * b));
  const __m128i p0 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[0]));
  const __m128i p1 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[1]));
  const __m128i p2 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[2]));
  const __m128i p3 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[3]));
  const __m128i low = _mm_set1_epi8(15);
  auto* o = reinterpret_cast<__m128i*>(out);
  auto* u = reinterpret_cast<__m128i*>(below);
  // Scale 2 writes four times the picture's pixels, more than the caches
  // hold: they go past the caches to memory (where the display reads them)
  // when the rows are aligned for it.
  const bool streaming =
      k == 2 && ((reinterpret_cast<std::uintptr_t>(out) | reinterpret_cast<std::uintptr_t>(below)) & 15) == 0;
  for (int x = 0; x < kW; x += 16) {
    // The mask does more than keep the index within the palette: the shuffle writes zero for an
    // index byte whose top bit is set.
    const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), low);
    const __m128i b0 = _mm_shuffle_epi8(p0, v), b1 = _mm_shuffle_epi8(p1, v);
    const __m128i b2 = _mm_shuffle_epi8(p2, v), b3 = _mm_shuffle_epi8(p3, v);
    // Bytes 0 and 1 are paired, then bytes 2 and 3, and the pairs are joined into 32-bit pixels;
    // px holds the sixteen from left to right, four to a register.
    const __m128i lo01 = _mm_unpacklo_epi8(b0, b1), hi01 = _mm_unpackhi_epi8(b0, b1);
    const __m128i lo23 = _mm_unpacklo_epi8(b2, b3), hi23 = _mm_unpackhi_epi8(b2, b3);
    const __m128i px[4] = {_mm_unpacklo_epi16(lo01, lo23), _mm_unpackhi_epi16(lo01, lo23),
                           _mm_unpacklo_epi16(hi01, hi23), _mm_unpackhi_epi16(hi01, hi23)};
    if (k == 1) {
      for (const __m128i& q : px) _mm_storeu_si128(o++, q);
    } else {
      for (const __m128i& q : px) {
        // Pixels q0 q1 q2 q3 become q0 q0 q1 q1 and q2 q2 q3 q3, which doubles the width.
        const __m128i l = _mm_unpacklo_epi32(q, q), h = _mm_unpackhi_epi32(q, q);
        if (streaming) {
          // This store demands 16-byte alignment and is weakly ordered, hence the test of both row
          // addresses above and the fence in ShowOnSurface.
          _mm_stream_si128(o++, l);
          _mm_stream_si128(o++, h);
          _mm_stream_si128(u++, l);
          _mm_stream_si128(u++, h);
        } else {
          _mm_storeu_si128(o++, l);
          _mm_storeu_si128(o++, h);
          _mm_storeu_si128(u++, l);
          _mm_storeu_si128(u++, h);
        }
      }
    }
  }
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

// Two hidden pointers are equal wherever they stand, so moving a hidden one causes no redraw.
bool SamePointer(const DrawnPointer& a, const DrawnPointer& b) {
  return a.shown == b.shown && (!a.shown || (a.x == b.x && a.y == b.y));
}

}  // namespace

PresentPath PresentPathFromEnvironment() {
  const char* v = std::getenv("TRAZAS_PRESENT");
  if (v && std::string_view(v) == "renderer") return PresentPath::Renderer;
  return PresentPath::Surface;
}

bool WindowPresenter::Open(SDL_Window* window, PresentPath path) {
  Close();
  window_ = window;
  path_ = path;
  if (path_ == PresentPath::Surface) {
    // The display's own image of the window (shared memory with the X
    // server), not a texture drawn by a renderer behind the surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    // The scaling code writes 32-bit pixels, so a surface with another pixel size is given up for
    // the renderer.
    if (!s || s->format->BytesPerPixel != 4) path_ = PresentPath::Renderer;
  }
  // Not an else: a surface that was refused above arrives here too.
  if (path_ == PresentPath::Renderer) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
    // texture_ is null when either the renderer or the texture could not be made; Close releases
    // whatever was.
    if (!texture_) {
      Close();
      return false;
    }
  }
  argb_.assign(kW * kH, 0);
  shown_.assign(kW * kH, 0);
  // With valid_ false the first Show draws every row, so the zeroed copies are not taken for what
  // the window shows.
  valid_ = false;
  return true;
}

void WindowPresenter::SetFill(bool fill) {
  // Another fill setting can move or resize the picture, so rows drawn for the old layout cannot
  // be kept.
  if (fill != fill_) valid_ = false;
  fill_ = fill;
}

void WindowPresenter::Close() {
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  prescaled_ = nullptr;
  prescale_ = 0;
  // Destroying a renderer also frees its textures, so they go first, while their handles are still
  // valid.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  valid_ = false;
}

void WindowPresenter::OutputSize(int& w, int& h) const {
  w = kW, h = kH;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  } else if (window_) {
    SDL_GetWindowSizeInPixels(window_, &w, &h);
  }
}

bool WindowPresenter::ChangedRows(const VideoDevice& video, const DrawnPointer& pointer, bool blank,
                                  bool everything, int& first, int& last) {
  first = kH, last = -1;
  // A palette or blanking change alters the look of pixels whose indices stay the same, which the
  // row comparison below would miss.
  if (everything || !valid_ || blank != shownBlank_ || video.dac != shownDac_ ||
      video.attribute != shownAttr_) {
    first = 0, last = kH - 1;
    return true;
  }
  // While the screen is blank the indices are not visible, so their changes need no redraw; the
  // end of blanking redraws every row.
  if (!blank) {
    const std::uint8_t* now = video.pixels.data();
    const std::uint8_t* was = shown_.data();
    int y = 0;
    while (y < kH && std::memcmp(now + y * kW, was + y * kW, kW) == 0) ++y;
    // The result is a single span: changes in rows 10 and 300 redraw 10 to 300, the equal rows
    // between them included.
    if (y < kH) {
      first = y;
      int z = kH - 1;
      while (z > y && std::memcmp(now + z * kW, was + z * kW, kW) == 0) --z;
      last = z;
    }
  }
  if (!SamePointer(pointer, shownPointer_)) {
    // Both places count: the new one to draw the arrow, the old one to wipe it.
    PointerRows(pointer, first, last);
    PointerRows(shownPointer_, first, last);
  }
  return first <= last;
}

void WindowPresenter::Convert(int first, int last, const DrawnPointer& pointer, bool blank) {
  std::uint32_t* out = argb_.data();
  if (blank) {
    std::fill(out + first * kW, out + (last + 1) * kW,
              path_ == PresentPath::Renderer ? 0xFF000000u : blackPixel_);
    return;
  }
  const std::uint8_t* in = shown_.data();
  for (int i = first * kW; i < (last + 1) * kW; ++i) out[i] = lut_[in[i] & 15];
  if (!pointer.shown) return;
  // The arrow in black and white, in the window's pixel format.
  const std::uint32_t black = path_ == PresentPath::Renderer ? 0xFF000000u : blackPixel_;
  const std::uint32_t white = path_ == PresentPath::Renderer ? 0xFFFFFFFFu : whitePixel_;
  // The arrow is laid over the converted pixels in argb_ only. shown_ stays free of it, so
  // converting those rows again brings back what was beneath.
  ForEachPointerPixel(pointer.x, pointer.y, [&](int x, int y, bool outline) {
    if (y >= first && y <= last) out[y * kW + x] = outline ? black : white;
  });
}

bool WindowPresenter::Show(const VideoDevice& video, const DrawnPointer& pointer, bool blank,
                           bool everything) {
  if (!window_) return false;
  everything = everything || !valid_;
  SDL_Surface* surface = nullptr;
  if (path_ == PresentPath::Surface) {
    surface = SDL_GetWindowSurface(window_);  // a new one after a resize
    if (!surface) return false;
    // A resize changes the picture's place and scale, so what earlier draws left cannot be built
    // upon.
    if (surface->w != surfaceW_ || surface->h != surfaceH_) everything = true;
  }
  int first, last;
  if (!ChangedRows(video, pointer, blank, everything, first, last)) return false;
  // The palette as window pixels.
  const SDL_PixelFormat* format = surface ? surface->format : nullptr;
  // Rebuilt for each draw, because the palette or the surface's pixel format may have changed
  // since the last one.
  for (int c = 0; c < 16; ++c) {
    const std::uint32_t rgb = video.Rgb(c);
    const auto r = static_cast<Uint8>(rgb >> 16), g = static_cast<Uint8>(rgb >> 8),
               b = static_cast<Uint8>(rgb);
    lut_[c] = format ? SDL_MapRGB(format, r, g, b) : 0xFF000000u | rgb;
  }
  if (format) {
    blackPixel_ = SDL_MapRGB(format, 0, 0, 0);
    whitePixel_ = SDL_MapRGB(format, 255, 255, 255);
  }
  // Copying only the span is enough: the rows outside it matched already, or the screen is blank
  // and its end will copy them all.
  std::copy(video.pixels.begin() + first * kW, video.pixels.begin() + (last + 1) * kW,
            shown_.begin() + first * kW);
  shownDac_ = video.dac;
  shownAttr_ = video.attribute;
  shownPointer_ = pointer;
  shownBlank_ = blank;
  const bool shown = surface ? ShowOnSurface(first, last, everything) : ShowByRenderer(first, last);
  // After a failed draw the window's content is unknown, so the next Show starts over with every
  // row.
  valid_ = shown;
  return shown;
}

bool WindowPresenter::ShowOnSurface(int first, int last, bool everything) {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return false;
  const PictureRect r = FitPicture(s->w, s->h, fill_);
  // The fill also blackens the bands round the picture, which row updates do not touch. It comes
  // before the lock, since SDL drawing calls should not run on a locked surface.
  if (everything) {
    SDL_FillRect(s, nullptr, blackPixel_);
    surfaceW_ = s->w, surfaceH_ = s->h;
  }
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  auto* base = static_cast<std::uint8_t*>(s->pixels);
  const int pitch = s->pitch;
  SDL_Rect changed{r.x, 0, r.w, 0};
  const int k = r.w / kW;
  // A picture of 1280 x 960 gives k 2 and is whole; 1024 x 768 gives k 1, but 1024 is not 640, so
  // it takes the sharp path.
  const bool whole = r.w == k * kW && r.h == k * kH && k >= 1;
  if (!whole || shownBlank_) {
    Convert(first, last, shownPointer_, shownBlank_);
  } else if (shownPointer_.shown) {
    // Only the overlap of the changed rows with the arrow is converted; where there is none, a
    // exceeds b.
    const int a = std::max(first, shownPointer_.y), b = std::min(last, shownPointer_.y + kArrowRows - 1);
    if (a <= b) Convert(a, b, shownPointer_, false);
  }
  if (whole) {
    // A whole-number scale: each pixel a k x k block. Rows under the drawn
    // pointer are scaled from their converted pixels, the others straight
    // from the colour indices.
    wide_.resize(static_cast<std::size_t>(kW) * k);
    // Two neighbouring indices at once: their two pixels (scale 1) or four
    // (scale 2).
    if (k <= 2) {
      // Each pair of indices gets its pixels ready: a 3 and b 12 fill entry 60, the same as 3 << 4
      // | 12 in the loops below.
      for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b) {
          std::uint32_t* q = quads_[a * 16 + b];
          if (k == 1) {
            q[0] = lut_[a], q[1] = lut_[b];
          } else {
            q[0] = q[1] = lut_[a], q[2] = q[3] = lut_[b];
          }
        }
    }
    for (int y = first; y <= last; ++y) {
      auto* top = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(r.y + y * k) * pitch) +
                  r.x;
      // A blank screen counts as under the pointer because its black lies in argb_, while shown_
      // still holds the picture's indices.
      const bool underPointer =
          shownBlank_ || (shownPointer_.shown && y >= shownPointer_.y && y < shownPointer_.y + kArrowRows);
      const std::uint8_t* in = shown_.data() + y * kW;
      const std::uint32_t* src = argb_.data() + y * kW;
#if defined(__x86_64__)
      if (k <= 2 && !underPointer && HasSsse3()) {
        auto* below = k == 2 ? reinterpret_cast<std::uint32_t*>(
                                   base + static_cast<std::size_t>(r.y + y * k + 1) * pitch) +
                                   r.x
                             : nullptr;
        // At scale 2 this writes both window rows, so the copying at the end of the loop is not
        // needed.
        RowBySsse3(in, top, below, lut_, k);
        continue;
      }
#endif
      if (k == 1) {
        if (underPointer) {
          std::memcpy(top, src, kW * 4);
        } else {
          for (int x = 0; x < kW; x += 2)
            std::memcpy(top + x, quads_[(in[x] & 15) << 4 | (in[x + 1] & 15)], 8);
        }
      } else if (k == 2 && !underPointer) {
        for (int x = 0; x < kW; x += 2)
          std::memcpy(top + 2 * x, quads_[(in[x] & 15) << 4 | (in[x + 1] & 15)], 16);
      } else {
        std::uint32_t* w = top;
        for (int x = 0; x < kW; ++x)
          for (int i = 0; i < k; ++i) *w++ = underPointer ? src[x] : lut_[in[x] & 15];
      }
      for (int j = 1; j < k; ++j)
        std::memcpy(base + static_cast<std::size_t>(r.y + y * k + j) * pitch + r.x * 4, top,
                    static_cast<std::size_t>(kW) * k * 4);
    }
#if defined(__x86_64__)
    _mm_sfence();  // the streamed rows are in memory before the display reads them
#endif
    changed.y = r.y + first * k;
    changed.h = (last - first + 1) * k;
  } else if (r.w > kW) {
    // Larger, by no whole scale (a full screen): sharply. An output row
    // mixes two picture rows, so the rows beside the changed ones count.
    sharp_.Resize(r.w, r.h);
    wide_.resize(static_cast<std::size_t>(r.w));
    int top, bottom;
    sharp_.OutputRows(first, last, top, bottom);
    // Row may read a picture row outside first..last. argb_ still has it from an earlier Convert,
    // since at such scales each draw converts all it changes and a new size converts everything.
    for (int wy = top; wy <= bottom; ++wy) {
      sharp_.Row(argb_.data(), wy, wide_.data());
      std::memcpy(base + static_cast<std::size_t>(r.y + wy) * pitch + r.x * 4, wide_.data(),
                  static_cast<std::size_t>(r.w) * 4);
    }
    changed.y = r.y + std::max(top, 0);
    changed.h = std::max(0, bottom - top + 1);
  } else {
    // Smaller than the screen: the nearest pixel.
    wide_.resize(static_cast<std::size_t>(r.w));
    int top = r.h, bottom = -1;
    for (int wy = 0; wy < r.h; ++wy) {
      // At a height of 240, window row 100 shows picture row 200, and the odd picture rows appear
      // nowhere.
      const int y = static_cast<int>(static_cast<long long>(wy) * kH / r.h);
      if (y < first || y > last) continue;
      top = std::min(top, wy), bottom = std::max(bottom, wy);
      const std::uint32_t* src = argb_.data() + y * kW;
      for (int wx = 0; wx < r.w; ++wx) wide_[wx] = src[static_cast<long long>(wx) * kW / r.w];
      std::memcpy(base + static_cast<std::size_t>(r.y + wy) * pitch + r.x * 4, wide_.data(),
                  static_cast<std::size_t>(r.w) * 4);
    }
    // When no window row shows a changed one, top is still r.h and bottom -1, so the height comes
    // to 0 and the update is skipped.
    changed.y = r.y + std::max(top, 0);
    changed.h = std::max(0, bottom - top + 1);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (everything) return SDL_UpdateWindowSurface(window_) == 0;
  if (changed.h <= 0) return true;
  return SDL_UpdateWindowSurfaceRects(window_, &changed, 1) == 0;
}

bool WindowPresenter::ShowByRenderer(int first, int last) {
  Convert(first, last, shownPointer_, shownBlank_);
  // The texture keeps the other rows from earlier calls, so only the changed ones are uploaded.
  const SDL_Rect rows{0, first, kW, last - first + 1};
  if (SDL_UpdateTexture(texture_, &rows, argb_.data() + first * kW, kW * 4) != 0) return false;
  int ow, oh;
  OutputSize(ow, oh);
  const PictureRect p = FitPicture(ow, oh, fill_);
  const SDL_Rect r{p.x, p.y, p.w, p.h};
  // No whole scale and larger than the picture: sharply, through the
  // picture at the whole scale above (by the nearest pixel), then smoothed
  // down to the final size.
  const bool sharp = p.w > kW && p.w % kW != 0;
  // A width of 1024 gives 1 + 1 = 2: the picture is enlarged to 1280 x 960 and then smoothed down
  // to 1024.
  const int k = p.w / kW + 1;
  SDL_Texture* shown = texture_;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  if (sharp && SDL_RenderTargetSupported(renderer_)) {
    // The enlarged texture is kept while k stays the same. A failed creation leaves prescale_ at
    // 0, so the next draw tries again.
    if (prescale_ != k) {
      if (prescaled_) SDL_DestroyTexture(prescaled_);
      prescaled_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW * k, kH * k);
      prescale_ = prescaled_ ? k : 0;
    }
    if (prescaled_ && SDL_SetRenderTarget(renderer_, prescaled_) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      // Drawing has to return to the window before the final copy, or that copy would go into the
      // texture.
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
      shown = prescaled_;
    } else {
      // With no enlarged picture to reduce, linear filtering of the 640 x 480 texture stands in:
      // softer edges, but no unevenly doubled pixels.
      SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    }
  } else if (sharp) {
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // The back buffer cannot be relied on after a present, so each draw clears it and copies the
  // whole picture, even for one changed row.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &r);
  SDL_RenderPresent(renderer_);
  return true;
}

}  // namespace machine::detail
