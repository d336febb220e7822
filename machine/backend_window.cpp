// The window backend (SDL2): the framebuffer shown with sharp integer
// scaling, the mouse and keyboard of the desktop, the speaker as a square
// wave. The picture goes out by machine/window_presenter.h (changed rows
// only); the driver's pointer is the window's own cursor
// (machine/window_cursor.h), so moving the mouse shows nothing new.
//
// The program is single-threaded and polls; the backend does all its work at
// those polls. A poll takes the pending events, plays the script in demo
// mode, and presents the picture when it changed (at most one frame per
// 16 ms, a 60 Hz frame; a change not yet shown is shown at the next poll or wait). A run of
// polls in quick succession with nothing happening sleeps a few milliseconds
// waiting for an event, so a program that waits in a polling loop costs
// almost no CPU while input still arrives within a few milliseconds.
//
// With TRAZAS_TIMING set, the time from the start of the process to the first
// frame shown is written to standard error.

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "machine/held_releases.h"
#include "machine/i18n.h"
#include "machine/keyboard_map.h"
#include "machine/machine_state.h"
#include "machine/program_info.h"
#include "machine/program_name.h"
#include "machine/window_cursor.h"
#include "machine/window_presenter.h"

namespace machine::detail {

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();

constexpr int kW = 640, kH = 480;
constexpr Uint64 kFrameMs = 16;         // shortest time between two presents: a 60 Hz frame
constexpr int kIdlePollRun = 16;        // this many empty polls ...
constexpr Uint64 kIdleRunWindowMs = 4;  // ... within this long make the poll sleep
constexpr int kIdleSleepMs = 4;
// After this long with nothing happening a poll blocks on the event queue
// until something comes or the next time the program or the script asked
// for (a wait's end, a script step's), at most kLongIdleSleepMs: events wake
// it at once, so input is not delayed by it, and a program waiting for the
// student wakes at most twice a second.
constexpr Uint64 kLongIdleMs = 250;
constexpr int kLongIdleSleepMs = 500;
constexpr Uint64 kRecheckMs = 200;  // idle: compare the picture in case a change went unannounced
constexpr int kSampleRate = 44100;
constexpr Uint64 kAudioIdleMs = 3000;  // silence after which the audio closes
constexpr double kVolume = 0.12;       // of full scale: a clear but moderate beep

class WindowBackend final : public Backend {
 public:
  WindowBackend() : t0_(SDL_GetTicks64()) {}
  ~WindowBackend() override { Shutdown(); }

  bool OpenDisplay() override;
  void CloseDisplay() override {
    // The window stays until the program ends (it may still read keys); it
    // shows the blank text screen meanwhile.
    Machine().displayOpen = false;
    textMode_ = true;
    Present();
  }
  void Poll() override;
  void Wait(std::int64_t ms) override;
  std::int64_t NowMs() override { return static_cast<std::int64_t>(SDL_GetTicks64() - t0_); }
  // The audio opens at the first tone and closes again after kAudioIdleMs of
  // silence: an open device (and the system's watch for new ones) wakes the
  // process many times a second even while nothing sounds.
  void StartTone(int frequency) override {
    if (!audioUp_) OpenAudio();
    toneHz_.store(frequency);
  }
  void StopTone() override {
    toneHz_.store(0);
    silentSinceMs_ = SDL_GetTicks64();
  }
  void Suspend() override {
    toneHz_.store(0);
    if (!window_) return;
    SDL_HideWindow(window_);
    SDL_PumpEvents();
  }
  void Resume() override {
    if (!window_) return;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_PumpEvents();
    // What was typed or clicked meanwhile was meant for the other program.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    forcePresent_ = true;
    Present();
  }

 private:
  bool Fail(const std::string& reason);  // the display cannot open: says why, false
  bool InitVideo();                      // SDL's video on the desktop's display, or Fail
  bool Pump(bool always = false);        // handles pending events; true when any arrived
  void Handle(const SDL_Event& e);
  void Present();
  bool NeedsPresent();
  DrawnPointer PointerToDraw();
  void UpdateCursor();
  void PresentIfDue();
  PictureRect Picture(int& outW, int& outH, int& winW, int& winH);
  void ApplyWarp();
  void ToggleFullscreen();
  void OpenAudio();
  void CloseAudioIfSilent();
  void Shutdown();
  static void AudioCallback(void* self, Uint8* stream, int len);

  Uint64 t0_;
  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  WindowPresenter presenter_;
  bool presenting_ = false;
  WindowCursor cursor_;
  bool pointerInside_ = false;  // the desktop's pointer is over the picture
  bool textMode_ = false;
  bool fullscreen_ = false;
  bool firstFrame_ = true;

  // What the screen shows now.
  std::uint64_t shownGeneration_ = ~0ull;
  DrawnPointer shownPointer_;
  bool forcePresent_ = true;
  Uint64 lastPresentMs_ = 0;
  Uint64 lastRecheckMs_ = 0;

  HeldReleases releases_;

  int idleRun_ = 0;
  Uint64 lastPumpMs_ = ~0ull;
  std::uint64_t pollGeneration_ = 0;
  int pollX_ = -1, pollY_ = -1, pollButtons_ = 0;
  bool pollShown_ = false;
  Uint64 lastActivityMs_ = 0;
  Uint64 idleRunStartMs_ = 0;

  KeyboardMap keyboard_;
  std::vector<KeyStroke> strokes_;

  SDL_AudioDeviceID audio_ = 0;
  bool audioUp_ = false;
  Uint64 silentSinceMs_ = 0;
  std::atomic<int> toneHz_{0};
  int audioRate_ = kSampleRate;
  double phase_ = 0;
};

bool WindowBackend::OpenDisplay() {
  if (window_) {
    textMode_ = false;
    forcePresent_ = true;
    PresentIfDue();
    Machine().displayOpen = true;
    return true;
  }
  MachineState& m = Machine();
  if (m.options.noDisplay) {
    WriteError(ProgramName() + D_(": cannot open a display (TRAZAS_NODISPLAY is set)"));
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // a program waiting for the student is idle
  // Ctrl-C, a termination signal and a hang-up are the machine's own to
  // handle (they end the run with 128 + the signal, the recordings
  // finished); closing the window is the way to end it with status 0.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!InitVideo()) return false;
  videoUp_ = true;
  // SDL falls back to drivers that show nothing; without a real display the
  // graphics do not start (unless such a driver was asked for by name).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!wanted || !*wanted) &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    return Fail(std::string(D_("no display is available (SDL found only its \"")) + driver +
                D_("\" video driver; is DISPLAY or WAYLAND_DISPLAY set?)"));

  int scale = m.options.scale;
  if (scale <= 0) {
    SDL_Rect usable{0, 0, kW, kH};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // Leave room for the window's title bar, which the usable area still includes.
    const int titleBar = m.options.fullscreen ? 0 : 32;
    scale = std::max(1, std::min(usable.w / kW, (usable.h - titleBar) / kH));
  }
  fullscreen_ = m.options.fullscreen;
  const ProgramInfo* info = FindProgram(ProgramName());
  const std::string title = "Trazas: " + (info ? std::string(Translate(info->title)) : ProgramName());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW * scale,
                             kH * scale, flags);
  if (!window_) return Fail(SDL_GetError());
  // Below 640x480 the picture would be scaled down and its text break up.
  SDL_SetWindowMinimumSize(window_, kW, kH);
  presenting_ = presenter_.Open(window_, PresentPathFromEnvironment());
  presenter_.SetFill(fullscreen_);
  if (!presenting_) return Fail(SDL_GetError());
  m.shiftFlags =
      static_cast<std::uint8_t>((m.shiftFlags & ~kModifierFlagMask) | ShiftFlagsFromMods(SDL_GetModState()));
  SDL_StartTextInput();
  forcePresent_ = true;
  Present();
  Pump();
  m.displayOpen = true;
  return true;
}

bool WindowBackend::Fail(const std::string& reason) {
  WriteError(ProgramName() + D_(": cannot open a display: ") + reason);
  Shutdown();
  return false;
}

// Keeps standard error quiet while it lives. The sound libraries under SDL
// report a missing sound card there at length; a machine without one is
// silent, and says nothing either.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

namespace {

// SDL's X11 driver wakes its own event wait by sending an event to the
// window over a second connection to the X server. When the window is
// destroyed just after (the program ends, or its window was closed), the
// server may take the destruction first, and the error it sends back for
// the wake-up is read when SDL closes that connection, where Xlib's default
// handler would end the process with status 1 instead of the program's own.
// That error is no fault of the program: it is ignored. Every other X error
// goes on to the handler there was (Xlib's, which says it and ends).
XErrorHandler previousXErrorHandler = nullptr;

int OnXError(Display* display, XErrorEvent* e) {
  if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
  return previousXErrorHandler ? previousXErrorHandler(display, e) : 0;
}

// Before SDL's video starts, so that SDL keeps the handler as the one it
// hands errors on to and puts back when it stops. The Xlib is the one SDL
// is linked with; without it (no X11 at all) there is nothing to do.
void IgnoreLateWakeUpErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return;
  if (auto set = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(x11, "XSetErrorHandler")))
    previousXErrorHandler = set(&OnXError);
  dlclose(x11);  // still loaded: NOLOAD only took a reference
}

}  // namespace

// SDL's video on the display the desktop names (DISPLAY: X11, WAYLAND_DISPLAY:
// Wayland), tried quietly: the libraries under SDL write their own lines on
// standard error when there is none ("XDG_RUNTIME_DIR is invalid or not
// set"), and the program's one message says why instead. A driver asked for
// by name (SDL_VIDEODRIVER) is SDL's to choose.
bool WindowBackend::InitVideo() {
  IgnoreLateWakeUpErrors();
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(SDL_GetError());
    return true;
  }
  std::vector<std::pair<const char*, const char*>> drivers;  // driver, the variable naming its display
  if (set("DISPLAY")) drivers.push_back({"x11", "DISPLAY"});
  if (set("WAYLAND_DISPLAY")) drivers.push_back({"wayland", "WAYLAND_DISPLAY"});
  if (drivers.empty()) return Fail(D_("neither DISPLAY nor WAYLAND_DISPLAY is set"));
  std::string why;
  {
    QuietStderr quiet;
    for (const auto& [driver, variable] : drivers) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
      if (!why.empty()) why += "; ";
      why += std::string(variable) + "=" + std::getenv(variable) + ": " + SDL_GetError();
    }
  }
  return Fail(why);
}

void WindowBackend::OpenAudio() {
  if (audioUp_) return;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // as for the video
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no audio: silence
  audioUp_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;  // about 6 ms: tones start and stop close to the calls
  want.callback = &WindowBackend::AudioCallback;
  want.userdata = this;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!audio_) return;
  audioRate_ = have.freq;
  SDL_PauseAudioDevice(audio_, 0);
}

void WindowBackend::CloseAudioIfSilent() {
  if (!audioUp_ || toneHz_.load() != 0 || SDL_GetTicks64() - silentSinceMs_ < kAudioIdleMs) return;
  if (audio_) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioUp_ = false;
}

void WindowBackend::AudioCallback(void* self, Uint8* stream, int len) {
  auto* b = static_cast<WindowBackend*>(self);
  auto* out = reinterpret_cast<Sint16*>(stream);
  const int n = len / 2;
  const int hz = b->toneHz_.load();
  const auto amp = static_cast<Sint16>(kVolume * 32767);
  if (hz <= 0) {
    std::fill(out, out + n, Sint16{0});
    b->phase_ = 0;
    return;
  }
  const double step = static_cast<double>(hz) / b->audioRate_;
  for (int i = 0; i < n; ++i) {
    b->phase_ += step;
    if (b->phase_ >= 1.0) b->phase_ -= std::floor(b->phase_);
    out[i] = b->phase_ < 0.5 ? amp : static_cast<Sint16>(-amp);
  }
}

void WindowBackend::Shutdown() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioUp_ = false;
  presenter_.Close();
  presenting_ = false;
  if (videoUp_) cursor_.Free();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoUp_ = false;
}

PictureRect WindowBackend::Picture(int& outW, int& outH, int& winW, int& winH) {
  outW = kW, outH = kH;
  if (presenting_) presenter_.OutputSize(outW, outH);
  winW = outW, winH = outH;
  if (window_) SDL_GetWindowSize(window_, &winW, &winH);
  return FitPicture(outW, outH, fullscreen_);
}

void WindowBackend::ApplyWarp() {
  MouseDriver& d = Machine().mouse;
  if (!d.warpPending) return;
  d.warpPending = false;
  if (!window_ || SDL_GetMouseFocus() != window_) return;
  int ow, oh, ww, wh, wx, wy;
  const PictureRect r = Picture(ow, oh, ww, wh);
  ScreenToWindow(r, ww, wh, ow, oh, d.x, d.y, wx, wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

void WindowBackend::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  presenter_.SetFill(fullscreen_);
  forcePresent_ = true;
}

void WindowBackend::Handle(const SDL_Event& e) {
  MachineState& m = Machine();
  switch (e.type) {
    case SDL_QUIT: WindowClosed(); throw ProgramExit{0, {}};
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        WindowClosed();
        throw ProgramExit{0, {}};
      }
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointerInside_ = false;
        UpdateCursor();
      }
      forcePresent_ = true;
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int wx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
      const int wy = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
      int sx, sy, ow, oh, ww, wh;
      const PictureRect r = Picture(ow, oh, ww, wh);
      const bool inside = WindowToScreen(r, ww, wh, ow, oh, wx, wy, sx, sy);
      pointerInside_ = inside;
      MoveDevice(sx, sy);
      UpdateCursor();
      if (e.type != SDL_MOUSEMOTION) {
        const int bit = e.button.button == SDL_BUTTON_LEFT     ? 1
                        : e.button.button == SDL_BUTTON_RIGHT  ? 2
                        : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                               : 0;
        if (bit && e.type == SDL_MOUSEBUTTONDOWN) {
          releases_.Press(bit);
        } else if (bit) {
          releases_.Release(bit, NowMs());
        }
      }
      break;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = e.key.keysym.sym;
      const std::uint16_t mod = e.key.keysym.mod;
      m.shiftFlags = static_cast<std::uint8_t>((m.shiftFlags & ~kModifierFlagMask) | ShiftFlagsFromMods(mod));
      if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT))) {
        if (!e.key.repeat) ToggleFullscreen();
        break;
      }
      if (sym == SDLK_INSERT && !e.key.repeat) m.shiftFlags ^= kInsert;
      strokes_.clear();
      keyboard_.KeyDown(sym, mod, strokes_);
      for (const KeyStroke& k : strokes_) PushKey(k);
      break;
    }
    case SDL_KEYUP:
      m.shiftFlags = static_cast<std::uint8_t>((m.shiftFlags & ~kModifierFlagMask) |
                                               ShiftFlagsFromMods(e.key.keysym.mod));
      break;
    case SDL_TEXTINPUT:
      strokes_.clear();
      keyboard_.Text(e.text.text, strokes_);
      for (const KeyStroke& k : strokes_) PushKey(k);
      break;
    default: break;
  }
}

// The pointer follows the desktop's own (shown as the window's cursor)
// while the driver's position is where the mouse is; a confined or
// program-placed pointer, or one where no cursor can be made, is drawn into
// the picture instead.
DrawnPointer WindowBackend::PointerToDraw() {
  const MouseDriver& d = Machine().mouse;
  DrawnPointer p;
  const bool followsCursor = cursor_.Made() && d.x == d.deviceX && d.y == d.deviceY;
  p.shown = d.Shown() && !textMode_ && !followsCursor;
  p.x = d.x;
  p.y = d.y;
  return p;
}

void WindowBackend::UpdateCursor() {
  if (!window_) return;
  const MouseDriver& d = Machine().mouse;
  WindowCursor::Look look = WindowCursor::Look::Desktop;
  if (pointerInside_ && !textMode_)
    look = d.Shown() && !PointerToDraw().shown ? WindowCursor::Look::Arrow : WindowCursor::Look::Hidden;
  cursor_.Set(look);
}

bool WindowBackend::NeedsPresent() {
  if (!presenting_) return false;
  if (forcePresent_) return true;
  const DrawnPointer p = PointerToDraw();
  return Video().generation != shownGeneration_ || p.shown != shownPointer_.shown ||
         (p.shown && (p.x != shownPointer_.x || p.y != shownPointer_.y));
}

void WindowBackend::Present() {
  if (!presenting_) return;
  const VideoDevice& v = Video();
  const DrawnPointer pointer = PointerToDraw();
  const bool everything = forcePresent_;
  if (everything) {
    // The cursor at the picture's scale (after a resize, full screen).
    int ow, oh, ww, wh;
    const PictureRect r = Picture(ow, oh, ww, wh);
    cursor_.Make(std::max(1, r.w / kW));
  }
  presenter_.Show(v, pointer, textMode_, everything);
  UpdateCursor();

  shownGeneration_ = v.generation;
  shownPointer_ = pointer;
  forcePresent_ = false;
  lastPresentMs_ = SDL_GetTicks64();
  lastRecheckMs_ = lastPresentMs_;
  if (firstFrame_) {
    firstFrame_ = false;
    if (std::getenv("TRAZAS_TIMING")) {
      const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                            kProcessStart)
                          .count() /
                      1000.0;
      std::fprintf(stderr, D_("trazas: first frame %.1f ms after start\n"), ms);
    }
  }
}

void WindowBackend::PresentIfDue() {
  const Uint64 now = SDL_GetTicks64();
  if (!NeedsPresent()) {
    // A change nobody announced (pixels written directly) still shows.
    // The presenter compares the rows and shows only what differs.
    if (presenting_ && now - lastRecheckMs_ >= kRecheckMs) Present();
    return;
  }
  if (now - lastPresentMs_ >= kFrameMs || forcePresent_) Present();
}

bool WindowBackend::Pump(bool always) {
  if (!videoUp_) return false;
  // Polls in quick succession look at the event queue once a millisecond.
  const Uint64 now = SDL_GetTicks64();
  if (now == lastPumpMs_ && !always) return false;
  lastPumpMs_ = now;
  bool any = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    any = true;
    Handle(e);
  }
  releases_.Apply(NowMs());
  return any;
}

void WindowBackend::Poll() {
  CheckSignal();
  const bool events = Pump();
  TickScript();
  ApplyWarp();
  PresentIfDue();
  SampleScreen();
  UpdateCursor();  // the driver's show count may have changed
  const Uint64 now = SDL_GetTicks64();
  // Anything the program or the user did since the last poll keeps the polls
  // going at full speed.
  const MouseDriver& d = Machine().mouse;
  const std::uint64_t generation = Video().generation;
  const bool changed = generation != pollGeneration_ || d.x != pollX_ || d.y != pollY_ ||
                       d.buttons != pollButtons_ || d.Shown() != pollShown_;
  pollGeneration_ = generation;
  pollX_ = d.x, pollY_ = d.y, pollButtons_ = d.buttons, pollShown_ = d.Shown();
  if (events || changed) {
    idleRun_ = 0;
    lastActivityMs_ = now;
    return;
  }
  if (idleRun_ == 0) idleRunStartMs_ = now;
  if (++idleRun_ < kIdlePollRun) return;
  idleRun_ = 0;
  if (now - idleRunStartMs_ > kIdleRunWindowMs) return;  // a busy program that polls now and then
  int sleep = now - lastActivityMs_ > kLongIdleMs && !releases_.Any() ? kLongIdleSleepMs : kIdleSleepMs;
  if (sleep == kLongIdleSleepMs) CloseAudioIfSilent();
  // A GIF recorded in the window keeps its frames' times to the frame rate.
  if (Machine().gif) sleep = std::min<int>(sleep, static_cast<int>(kFrameMs));
  if (NeedsPresent())  // a change held back by the frame rate: sleep until it is due
    sleep = static_cast<int>(std::clamp<Sint64>(
        static_cast<Sint64>(lastPresentMs_ + kFrameMs) - static_cast<Sint64>(now), 1, sleep));
  const std::int64_t wake = ScriptWakeMs();
  if (wake != INT64_MAX) sleep = static_cast<int>(std::clamp<std::int64_t>(wake - NowMs(), 0, sleep));
  if (sleep <= 0) return;
  // An event that ends the wait stays queued: the next poll takes it at
  // once, rather than spinning until the next millisecond's look.
  if (videoUp_) {
    if (SDL_WaitEventTimeout(nullptr, sleep)) lastPumpMs_ = ~0ull;
  } else {
    SDL_Delay(static_cast<Uint32>(sleep));
  }
}

void WindowBackend::Wait(std::int64_t ms) {
  if (ms <= 0) {
    Poll();
    return;
  }
  const std::int64_t deadline = NowMs() + ms;
  for (;;) {
    CheckSignal();
    Pump(true);
    TickScript();
    ApplyWarp();
    PresentIfDue();
    SampleScreen();
    const std::int64_t now = NowMs();
    if (now >= deadline) break;
    std::int64_t sleep = deadline - now;
    if (NeedsPresent())
      sleep = std::min<std::int64_t>(
          sleep, std::max<std::int64_t>(1, static_cast<std::int64_t>(lastPresentMs_ + kFrameMs) -
                                               static_cast<std::int64_t>(SDL_GetTicks64())));
    const std::int64_t wake = ScriptWakeMs();
    if (wake != INT64_MAX) sleep = std::min(sleep, std::max<std::int64_t>(1, wake - now));
    // Blocked on the event queue to the wait's end: an event wakes it early,
    // and a release held back for the program wakes it when it is due.
    if (releases_.Any()) sleep = std::min<std::int64_t>(sleep, kIdleSleepMs);
    if (sleep > 100) CloseAudioIfSilent();
    if (Machine().gif) sleep = std::min<std::int64_t>(sleep, kFrameMs);
    sleep = std::min<std::int64_t>(sleep, kLongIdleSleepMs);
    if (videoUp_) SDL_WaitEventTimeout(nullptr, static_cast<int>(sleep));
    else SDL_Delay(static_cast<Uint32>(sleep));
  }
  idleRun_ = 0;
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<WindowBackend>(); }

}  // namespace machine::detail
