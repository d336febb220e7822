// The window backend (SDL2).

#include <SDL.h>

#include "machine_state.h"

namespace uikit::detail {

namespace {

// The SDL side of Backend, whose script is advanced by Poll through TickScript.
class WindowBackend final : public Backend {
 public:
  bool OpenDisplay() override { return false; }
  void CloseDisplay() override {}
  void Poll() override { TickScript(); }
  // A negative wait becomes zero, since the cast to Uint32 would turn -1 into a delay of some 49
  // days.
  void Wait(std::int64_t ms) override { SDL_Delay(static_cast<Uint32>(ms > 0 ? ms : 0)); }
  std::int64_t NowMs() override { return static_cast<std::int64_t>(SDL_GetTicks64()); }
  void StartTone(int) override {}
  void StopTone() override {}
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<WindowBackend>(); }

}  // namespace uikit::detail
