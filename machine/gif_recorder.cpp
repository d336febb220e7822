// Recording the screen as an animated GIF with giflib.

#include "machine/gif_recorder.h"

#include <gif_lib.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "machine/i18n.h"
#include "machine/machine_state.h"
#include "machine/output_file.h"
#include "machine/script.h"
#include "machine/pointer.h"

namespace machine::detail {

namespace {

constexpr int kW = 640, kH = 480;
// Colour indices past the sixteen of the screen: the pointer's outline and fill.
constexpr std::uint8_t kPointerBlack = 16, kPointerWhite = 17;
constexpr int kMapSize = 32;  // a GIF colour map holds a power of two entries

// rgb must hold 48 bytes, three for each screen colour. Entries 18 to 31 stay zero. The caller
// owns the map and frees it with GifFreeMapObject.
ColorMapObject* MakeMap(const std::vector<std::uint8_t>& rgb) {
  GifColorType colours[kMapSize] = {};
  for (int c = 0; c < 16; ++c) colours[c] = {rgb[3 * c], rgb[3 * c + 1], rgb[3 * c + 2]};
  colours[kPointerBlack] = {0, 0, 0};
  colours[kPointerWhite] = {255, 255, 255};
  return GifMakeMapObject(kMapSize, colours);
}

// Centiseconds of the clock, rounded, so that the delays of consecutive
// frames add up to the time that passed.
int Centis(std::int64_t ms) { return static_cast<int>((ms + 5) / 10); }

}  // namespace

std::unique_ptr<GifRecorder> GifRecorder::Open(const std::string& path, std::int64_t nowMs,
                                               std::string* error) {
  std::string why;
  if (!HasExtension(path, ".gif")) why = D_("is not a .gif file name");
  std::unique_ptr<OutputFile> out = why.empty() ? OutputFile::Create(path, &why) : nullptr;
  if (!out) {
    if (error) *error = D_("cannot write the GIF ") + QuotedWord(path) + ": " + why;
    return nullptr;
  }
  int code = 0;
  // giflib closes the descriptor it is given, so it gets a duplicate and the OutputFile keeps its
  // own.
  GifFileType* gif = EGifOpenFileHandle(dup(out->Fd()), &code);
  if (!gif) {
    if (error) *error = D_("cannot write the GIF ") + QuotedWord(path) + ": " + GifErrorString(code);
    return nullptr;
  }
  EGifSetGifVersion(gif, true);
  std::unique_ptr<GifRecorder> r(new GifRecorder(std::move(out), gif, nowMs));
  r->Sample(nowMs);
  return r;
}

GifRecorder::GifRecorder(std::unique_ptr<OutputFile> out, GifFileType* gif, std::int64_t nowMs)
    : out_(std::move(out)), gif_(gif), startMs_(nowMs), pendingStartMs_(nowMs) {}

GifRecorder::~GifRecorder() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

void GifRecorder::Compose(Frame& out) const {
  const VideoDevice& v = Video();
  const MachineState& m = Machine();
  out.pixels.resize(kW * kH);
  out.rgb.resize(48);
  for (int c = 0; c < 16; ++c) {
    const std::uint32_t rgb = v.Rgb(c);
    out.rgb[3 * c] = static_cast<std::uint8_t>(rgb >> 16);
    out.rgb[3 * c + 1] = static_cast<std::uint8_t>(rgb >> 8);
    out.rgb[3 * c + 2] = static_cast<std::uint8_t>(rgb);
  }
  if (!m.displayOpen) {
    // The text screen a closed display leaves: black, as the window shows it.
    std::fill(out.pixels.begin(), out.pixels.end(), kPointerBlack);
    return;
  }
  // The mask keeps screen pixels in 0..15, so they never collide with the pointer's 16 and 17.
  for (std::size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = v.pixels[i] & 15;
  if (m.mouse.installed && m.mouse.Shown())
    ForEachPointerPixel(m.mouse.x, m.mouse.y, [&](int x, int y, bool outline) {
      out.pixels[y * kW + x] = outline ? kPointerBlack : kPointerWhite;
    });
}

// Two checks avoid needless frames: a cheap one on the generation counter, pointer and display
// state, then a full comparison of the composed picture. A changed picture becomes pending and is
// written only when a later one replaces it or at Finish, because only then is its duration known.
void GifRecorder::Sample(std::int64_t nowMs) {
  if (!gif_) return;
  const MachineState& m = Machine();
  const std::uint64_t generation = Video().generation;
  const bool pointer = m.mouse.installed && m.mouse.Shown();
  if (hasPending_ && generation == seenGeneration_ && pointer == seenPointer_ &&
      m.displayOpen == seenDisplay_ && (!pointer || (m.mouse.x == seenX_ && m.mouse.y == seenY_)))
    return;
  seenGeneration_ = generation;
  seenPointer_ = pointer;
  seenDisplay_ = m.displayOpen;
  seenX_ = m.mouse.x;
  seenY_ = m.mouse.y;

  Compose(scratch_);
  if (hasPending_ && scratch_.pixels == pending_.pixels && scratch_.rgb == pending_.rgb) return;
  // With A at 0 ms, B at 10 and C at 30, B overwrites A but keeps the start 0, and at 30 B is
  // written as lasting 30 ms, so no time is lost.
  if (hasPending_ && nowMs - pendingStartMs_ >= kShortestFrameMs) {
    Emit(pending_, pendingStartMs_, nowMs);
    pendingStartMs_ = nowMs;
  } else if (!hasPending_) {
    pendingStartMs_ = nowMs;
  }
  // (A picture shown for less than the shortest frame is replaced in place.)
  std::swap(pending_, scratch_);
  hasPending_ = true;
}

// Appends one frame to the file. A failure stays in ok_, which stops later writes and is what
// Finish reports; that is why Sample can ignore the result.
bool GifRecorder::Emit(const Frame& frame, std::int64_t startMs, std::int64_t endMs) {
  if (!ok_) return false;
  if (!headerWritten_) {
    // The first frame's colours become the global map, so the header has to wait for that frame.
    globalRgb_ = frame.rgb;
    ColorMapObject* map = MakeMap(globalRgb_);
    ok_ = EGifPutScreenDesc(gif_, kW, kH, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // Played over and over, as a demonstration is.
    static const GifByteType kLoop[] = {1, 0, 0};
    ok_ = ok_ && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
          EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_OK &&
          EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_OK && EGifPutExtensionTrailer(gif_) == GIF_OK;
    headerWritten_ = true;
    if (!ok_) return false;
  }
  // Only the rectangle that changed since the last frame is written, the
  // rest of the picture staying as it was.
  int x1 = 0, y1 = 0, x2 = kW - 1, y2 = kH - 1;
  // With another palette the same indices mean other colours, so the whole picture is written, as
  // it is for the first frame.
  const bool samePalette = !written_.pixels.empty() && frame.rgb == written_.rgb;
  if (samePalette) {
    // The box starts inside out and closes around the differences: pixels (10, 5) and (12, 7) give
    // x 10..12 and y 5..7.
    x1 = kW, y1 = kH, x2 = -1, y2 = -1;
    for (int y = 0; y < kH; ++y) {
      const std::uint8_t* a = frame.pixels.data() + y * kW;
      const std::uint8_t* b = written_.pixels.data() + y * kW;
      if (std::equal(a, a + kW, b)) continue;
      y1 = std::min(y1, y);
      y2 = y;
      for (int x = 0; x < kW; ++x)
        if (a[x] != b[x]) {
          x1 = std::min(x1, x);
          break;
        }
      for (int x = kW - 1; x >= 0; --x)
        if (a[x] != b[x]) {
          x2 = std::max(x2, x);
          break;
        }
    }
    // This happens when A is written, B shows for under 20 ms and A returns in its place; the
    // pixel carries the delay.
    if (x2 < 0) x1 = y1 = x2 = y2 = 0;  // the same picture again: one pixel stands for it
  }
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  // Differences of rounded times do not drift: frames ending at 24, 48 and 72 ms get 2, 3 and 2,
  // together 7, where rounding each 24 alone would give 6. The delay field has 16 bits, hence the
  // upper bound.
  gcb.DelayTime = std::clamp(Centis(endMs - startMs_) - Centis(startMs - startMs_), 1, 65535);
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  ok_ = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
  ColorMapObject* local = frame.rgb == globalRgb_ ? nullptr : MakeMap(frame.rgb);
  ok_ = ok_ && EGifPutImageDesc(gif_, x1, y1, x2 - x1 + 1, y2 - y1 + 1, false, local) == GIF_OK;
  if (local) GifFreeMapObject(local);
  std::vector<GifPixelType> line(x2 - x1 + 1);
  for (int y = y1; ok_ && y <= y2; ++y) {
    std::copy(frame.pixels.begin() + y * kW + x1, frame.pixels.begin() + y * kW + x2 + 1, line.begin());
    ok_ = EGifPutLine(gif_, line.data(), static_cast<int>(line.size())) == GIF_OK;
  }
  // This is what a viewer now has on its canvas, the base for the next rectangle.
  written_ = frame;
  return ok_;
}

bool GifRecorder::Finish(std::int64_t nowMs) {
  if (!gif_) return ok_;
  Sample(nowMs);
  // A picture pending since 5000 ms and finished at 5200 is written as ending at 6000, a delay of
  // 100.
  if (hasPending_) Emit(pending_, pendingStartMs_, std::max(nowMs, pendingStartMs_ + kLastFrameMs));
  hasPending_ = false;
  int code = 0;
  // Closing writes the trailer and flushes giflib's stream, so it has to come before the commit.
  // The null handle then turns later Sample calls, a second Finish and the destructor's close into
  // no-ops.
  const bool closed = EGifCloseFile(gif_, &code) == GIF_OK;
  gif_ = nullptr;
  ok_ = ok_ && closed;
  // Only a whole file takes the name asked for.
  if (ok_) ok_ = out_->Commit(nullptr);
  else out_->Discard();
  return ok_;
}

}  // namespace machine::detail
