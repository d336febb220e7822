// How the window shows the framebuffer: only the rows that changed since the
// last frame are converted through the palette and handed on, by one of two
// paths:
//
// - `Surface`: the rows scaled straight into the window's own surface (on a
//   desktop without a graphics card this is a plain copy to the display);
// - `Renderer`: the rows uploaded to a streaming texture that an SDL
//   renderer scales into the window (OpenGL where there is a graphics card).
//
// Whole-number scales are exact: every screen pixel becomes a square block
// of window pixels, never smoothed. In full screen the picture fills the
// screen (`SetFill`): where that is no whole scale it is scaled sharply, by
// the nearest pixel to the whole scale above, then smoothly down to the
// final size (sharp_scale.h). TRAZAS_PRESENT=renderer or surface
// picks a path; the default is the surface, falling back to the renderer
// where the window has no usable surface.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "machine/machine_state.h"
#include "machine/sharp_scale.h"

namespace machine::detail {

enum class PresentPath { Surface, Renderer };

// The path TRAZAS_PRESENT asks for (the surface when unset or unknown).
PresentPath PresentPathFromEnvironment();

// The drawn pointer, for windows where no cursor can be made: the arrow at
// (x, y) over the picture.
struct DrawnPointer {
  bool shown = false;
  int x = 0, y = 0;
};

class WindowPresenter {
 public:
  WindowPresenter() = default;
  ~WindowPresenter() { Close(); }
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Starts presenting into `window` by `path`; false when neither path can.
  bool Open(SDL_Window* window, PresentPath path);
  void Close();
  PresentPath Path() const { return path_; }

  // The drawable size in pixels (HiDPI windows have more than their size).
  void OutputSize(int& w, int& h) const;
  // Whether the picture fills the window at any size (full screen) or keeps
  // to whole scales (FitPicture's `fill`); the next Show redoes everything.
  void SetFill(bool fill);
  bool Fill() const { return fill_; }

  // Shows the framebuffer (black instead while `blank`) with the drawn
  // pointer. Only rows that differ from the last frame are converted and
  // handed on; `everything` redoes the whole window (after a resize, an
  // expose, a change of the palette). False when nothing changed and
  // nothing was shown.
  bool Show(const VideoDevice& video, const DrawnPointer& pointer, bool blank, bool everything);

 private:
  bool ChangedRows(const VideoDevice& video, const DrawnPointer& pointer, bool blank, bool everything,
                   int& first, int& last);
  void Convert(int first, int last, const DrawnPointer& pointer, bool blank);
  bool ShowOnSurface(int first, int last, bool everything);
  bool ShowByRenderer(int first, int last);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* prescaled_ = nullptr;  // the renderer's picture at a whole scale, to smooth from
  int prescale_ = 0;
  PresentPath path_ = PresentPath::Surface;
  bool fill_ = false;
  SharpScaler sharp_;

  // What the window shows now.
  bool valid_ = false;
  std::vector<std::uint8_t> shown_;
  std::array<std::array<std::uint8_t, 3>, 256> shownDac_{};
  std::array<std::uint8_t, 16> shownAttr_{};
  DrawnPointer shownPointer_;
  bool shownBlank_ = false;
  int surfaceW_ = 0, surfaceH_ = 0;

  std::array<std::uint32_t, 16> lut_{};  // colour index to window pixel
  std::uint32_t blackPixel_ = 0, whitePixel_ = 0;
  std::uint32_t quads_[256][4] = {};  // two indices to their pixels at scale 1 or 2
  std::vector<std::uint32_t> argb_;   // the converted rows, 640 a row
  std::vector<std::uint32_t> wide_;   // one row at the window's scale
};

}  // namespace machine::detail
