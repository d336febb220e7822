// Internal: recording what the screen shows as an animated GIF.
//
// The recorder looks at the screen at the machine's polls and waits and keeps
// a frame only when the picture changed. Every frame carries the 16 colours
// the screen shows at that moment (plus the pointer's black and white), so a
// picture is stored exactly as the framebuffer's colour indices, never
// quantised. Delays are those of the machine's clock: real time in a window,
// program time headless. A picture shown for less than 20 ms is merged into
// the next one (viewers do not show shorter frames faithfully).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/output_file.h"

struct GifFileType;

namespace machine::detail {

class GifRecorder {
 public:
  // Opens `path` (a .gif name) for writing; null (and `error` set) when it
  // cannot be. The file takes its name only once Finish has written it whole.
  static std::unique_ptr<GifRecorder> Open(const std::string& path, std::int64_t nowMs, std::string* error);
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // Looks at the screen now; keeps the picture when it changed.
  void Sample(std::int64_t nowMs);
  // Takes the last picture, writes it and closes the file; false when the
  // file could not be written in full.
  bool Finish(std::int64_t nowMs);
  // The file recorded into (an absolute path).
  const std::string& Path() const { return out_->Path(); }

  static constexpr std::int64_t kShortestFrameMs = 20;
  // The last picture stays at least this long before the animation starts over.
  static constexpr std::int64_t kLastFrameMs = 1000;

 private:
  struct Frame {
    std::vector<std::uint8_t> pixels;  // 640x480 colour indices 0..17
    std::vector<std::uint8_t> rgb;     // 16 colours, red, green, blue
  };
  GifRecorder(std::unique_ptr<OutputFile> out, GifFileType* gif, std::int64_t nowMs);
  void Compose(Frame& out) const;
  bool Emit(const Frame& frame, std::int64_t startMs, std::int64_t endMs);

  std::unique_ptr<OutputFile> out_;  // the file written, renamed into place when whole
  GifFileType* gif_;
  bool ok_ = true;
  bool headerWritten_ = false;
  std::int64_t startMs_;  // the machine's clock when recording started
  Frame pending_;         // the picture on screen, not yet written
  std::int64_t pendingStartMs_;
  bool hasPending_ = false;
  Frame written_;  // the last picture written
  std::vector<std::uint8_t> globalRgb_;
  Frame scratch_;
  // What the last look saw, to skip the comparison when nothing moved.
  std::uint64_t seenGeneration_ = ~0ull;
  int seenX_ = -1, seenY_ = -1;
  bool seenPointer_ = false, seenDisplay_ = false;
};

}  // namespace machine::detail
