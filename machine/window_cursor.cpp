// The driver's arrow as an SDL colour cursor.

#include "machine/window_cursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "machine/pointer_shape.h"

namespace machine::detail {

SDL_Surface* PointerSurface(int scale) {
  int width = 0;
  for (const char* row : kArrow) width = std::max<int>(width, static_cast<int>(std::strlen(row)));
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, width * scale, kArrowRows * scale, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < s->h; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    const char* row = kArrow[y / scale];
    // Rows of kArrow may be shorter than the widest one; past a row's end the pixel counts as a
    // blank, which is transparent.
    const int n = static_cast<int>(std::strlen(row));
    for (int x = 0; x < s->w; ++x) {
      const char c = x / scale < n ? row[x / scale] : ' ';
      out[x] = c == 'X' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0x00000000u;
    }
  }
  return s;
}

bool WindowCursor::Make(int scale) {
  if (scale < 1) scale = 1;
  if (arrow_ && scale == scale_) return true;
  // A failure is remembered, so later calls return at once, whatever the scale, without asking SDL
  // again.
  if (failed_) return false;
  SDL_Surface* s = PointerSurface(scale);
  SDL_Cursor* c = s ? SDL_CreateColorCursor(s, 0, 0) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!c) {
    failed_ = true;  // no colour cursors here: the pointer is drawn instead
    Free();
    return false;
  }
  const bool showing = look_ == Look::Arrow;
  // The new cursor is put on before the old one is freed, so the arrow in use is not the one being
  // destroyed.
  if (showing) SDL_SetCursor(c);
  if (arrow_) SDL_FreeCursor(arrow_);
  arrow_ = c;
  scale_ = scale;
  return true;
}

void WindowCursor::Set(Look look) {
  if (look == look_) return;
  // Without an arrow the request turns into Hidden, and look_ records that; a later Set(Arrow)
  // therefore still takes effect once Make has succeeded.
  if (look == Look::Arrow && !arrow_) look = Look::Hidden;
  look_ = look;
  switch (look) {
    case Look::Arrow:
      SDL_SetCursor(arrow_);
      SDL_ShowCursor(SDL_ENABLE);
      break;
    case Look::Hidden: SDL_ShowCursor(SDL_DISABLE); break;
    case Look::Desktop:
      SDL_SetCursor(SDL_GetDefaultCursor());
      SDL_ShowCursor(SDL_ENABLE);
      break;
    case Look::Unset: break;
  }
}

void WindowCursor::Free() {
  if (arrow_) {
    // SDL must not be left using a cursor that is about to be freed.
    if (SDL_GetCursor() == arrow_) SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(arrow_);
  }
  arrow_ = nullptr;
  scale_ = 0;
  // Unset makes the next request for a real look act, not be skipped as a repeat.
  look_ = Look::Unset;
}

}  // namespace machine::detail
