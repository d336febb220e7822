// The mouse driver's pointer as the window's own cursor: the driver's arrow
// made into an SDL colour cursor at the picture's scale, so that moving the
// mouse costs no redrawing at all. Outside the picture (over the black
// bands) the desktop's own cursor shows.
#pragma once

#include <SDL.h>

namespace machine::detail {

class WindowCursor {
 public:
  enum class Look { Unset, Arrow, Hidden, Desktop };

  WindowCursor() = default;
  ~WindowCursor() { Free(); }
  WindowCursor(const WindowCursor&) = delete;
  WindowCursor& operator=(const WindowCursor&) = delete;

  // Makes (or keeps) the arrow at `scale` window pixels a screen pixel;
  // false where the system cannot make a colour cursor.
  bool Make(int scale);
  bool Made() const { return arrow_ != nullptr; }
  // Shows the arrow, hides the cursor, or shows the desktop's own.
  void Set(Look look);
  void Free();

 private:
  SDL_Cursor* arrow_ = nullptr;
  int scale_ = 0;
  bool failed_ = false;
  Look look_ = Look::Unset;
};

// The arrow's picture at `scale`: black outline, white fill, the rest
// transparent (ARGB8888); the caller frees it.
SDL_Surface* PointerSurface(int scale);

}  // namespace machine::detail
