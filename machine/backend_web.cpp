// The browser backend: the framebuffer drawn into the page's canvas through
// the palette, the page's mouse and keyboard, the speaker as a square wave
// through Web Audio, the clock from the page.
//
// The program keeps its modal polling loops: every poll and every wait
// yields to the browser (the build unwinds and rewinds the stack for it), so
// the page stays alive while the program waits. A poll yields at once when
// something happened lately and sleeps a few milliseconds when nothing did,
// so a waiting program costs little.
//
// The page side lives in web/trazas-web.js (the TrazasWeb object): it turns
// the page's events into a queue of small records that the polls take here.

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/codepage.h"
#include "machine/held_releases.h"
#include "machine/i18n.h"
#include "machine/machine_state.h"
#include "machine/pointer_shape.h"

// clang-format off
EM_JS(int, trazas_web_open, (), { return TrazasWeb.open() ? 1 : 0; });
EM_JS(void, trazas_web_text_mode, (), { TrazasWeb.textMode(); });
EM_JS(void, trazas_web_present, (const std::uint8_t* pixels, const std::uint32_t* lut), {
  TrazasWeb.present(HEAPU8.subarray(pixels, pixels + 640 * 480), HEAPU32.subarray(lut >> 2, (lut >> 2) + 16));
});
EM_JS(int, trazas_web_next_event, (int* out), {
  const e = TrazasWeb.events.shift();
  if (!e) return 0;
  for (let i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = e[i] || 0;
  return 1;
});
EM_JS(void, trazas_web_pointer, (int shown, int x, int y, const char* shape), {
  TrazasWeb.pointer(shown, x, y, UTF8ToString(shape));
});
EM_JS(void, trazas_web_tone, (int hertz), { TrazasWeb.tone(hertz); });
EM_JS(void, trazas_web_ended, (int code), { TrazasWeb.ended(code); });
// clang-format on

namespace machine::detail {

namespace {

// Page events, as trazas-web.js queues them: a kind and up to three numbers.
enum WebEvent : int {
  kMove = 1,      // x, y: screen pixel under the pointer
  kDown = 2,      // button bit (1 left, 2 right, 4 middle)
  kUp = 3,        // button bit
  kExtended = 4,  // scan code of an extended key
  kChar = 5,      // a character code (already code page 850)
  kText = 6,      // a Unicode code point typed
  kShift = 7,     // the shift flags the page's modifier state stands for
  kRest = 8,      // a finger lifted: the pointer counts as moved where it is
};

constexpr std::int64_t kBusyYieldMs = 8;    // polls in a run yield at least this often
constexpr std::int64_t kIdleAfterMs = 250;  // nothing happened this long: polls sleep
constexpr int kIdleSleepMs = 16;
constexpr std::int64_t kPressHoldMs = 1000;    // the longest a press holds back the events after it
constexpr std::uint8_t kPageShiftMask = 0x7F;  // Insert is the machine's own toggle

class WebBackend final : public Backend {
 public:
  WebBackend() : t0_(emscripten_get_now()) {}
  ~WebBackend() override { trazas_web_ended(0); }

  bool OpenDisplay() override {
    if (!trazas_web_open()) return false;
    videoUp_ = true;
    shownGeneration_ = ~0ull;
    return true;
  }
  void CloseDisplay() override {
    if (!videoUp_) return;
    videoUp_ = false;
    trazas_web_text_mode();
  }

  void Poll() override {
    const bool events = Pump();
    Present();
    const std::int64_t now = NowMs();
    if (events || Video().generation != pollGeneration_) lastActivityMs_ = now;
    pollGeneration_ = Video().generation;
    if (now - lastActivityMs_ > kIdleAfterMs && !releases_.Any()) {
      Yield(kIdleSleepMs);
    } else if (now - lastYieldMs_ >= kBusyYieldMs) {
      Yield(0);
    }
  }

  void Wait(std::int64_t ms) override {
    const std::int64_t deadline = NowMs() + ms;
    do {
      Pump();
      Present();
      const std::int64_t left = deadline - NowMs();
      Yield(static_cast<int>(left > kIdleSleepMs ? kIdleSleepMs : left > 0 ? left : 0));
    } while (NowMs() < deadline);
  }

  std::int64_t NowMs() override { return static_cast<std::int64_t>(emscripten_get_now() - t0_); }
  void StartTone(int frequency) override { trazas_web_tone(frequency); }
  void StopTone() override { trazas_web_tone(0); }

 private:
  void Yield(int ms) {
    emscripten_sleep(static_cast<unsigned>(ms));
    lastYieldMs_ = NowMs();
  }

  // A press holds back the events after it (a finger's drag moves on at
  // once) until the program has read the button down, or for
  // kPressHoldMs: a program that samples the mouse seldom sees the press
  // where it was made, as it would with a mouse held still a moment.
  bool Pump() {
    bool any = false;
    int e[4];
    MachineState& m = Machine();
    if (heldPress_) {
      if ((m.mouse.readDown & heldPress_) || NowMs() - heldSinceMs_ >= kPressHoldMs) heldPress_ = 0;
      else {
        releases_.Apply(NowMs());
        return false;
      }
    }
    while (!heldPress_ && trazas_web_next_event(e)) {
      any = true;
      switch (e[0]) {
        case kMove: MoveDevice(e[1], e[2]); break;
        case kDown:
          releases_.Press(e[1]);
          heldPress_ = e[1];
          heldSinceMs_ = NowMs();
          break;
        case kUp: releases_.Release(e[1], NowMs()); break;
        case kExtended: PushKey(KeyStroke{0, static_cast<std::uint8_t>(e[1])}); break;
        case kChar: PushKey(KeyStroke{static_cast<std::uint8_t>(e[1]), 0}); break;
        case kText:
          if (const int c = CodeOf(static_cast<char32_t>(e[1])); c > 0)
            PushKey(KeyStroke{static_cast<std::uint8_t>(c), 0});
          break;
        case kShift:
          m.shiftFlags =
              static_cast<std::uint8_t>((m.shiftFlags & ~kPageShiftMask) | (e[1] & kPageShiftMask));
          break;
        case kRest: ++m.mouse.motionX; break;
        default: break;
      }
    }
    releases_.Apply(NowMs());
    return any;
  }

  void Present() {
    if (!videoUp_) return;
    const VideoDevice& v = Video();
    if (v.generation != shownGeneration_) {
      shownGeneration_ = v.generation;
      std::array<std::uint32_t, 16> lut;
      // Little-endian RGBA bytes, as the canvas's image data holds them.
      for (int c = 0; c < 16; ++c) {
        const std::uint32_t rgb = v.Rgb(c);
        lut[c] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
      }
      trazas_web_present(v.pixels.data(), lut.data());
    }
    const MouseDriver& d = Machine().mouse;
    if (d.Shown() != pointerShown_ || d.warpPending) {
      pointerShown_ = d.Shown();
      Machine().mouse.warpPending = false;
      trazas_web_pointer(pointerShown_ ? 1 : 0, d.x, d.y, PointerShape().c_str());
    }
  }

  // The pointer's rows joined by '/', for the page to draw its cursor from.
  static const std::string& PointerShape() {
    static const std::string shape = [] {
      std::string s;
      for (int row = 0; row < kArrowRows; ++row) {
        if (row) s += '/';
        s += kArrow[row];
      }
      return s;
    }();
    return shape;
  }

  double t0_;
  bool videoUp_ = false;
  bool pointerShown_ = false;
  std::uint64_t shownGeneration_ = ~0ull;
  std::uint64_t pollGeneration_ = 0;
  std::int64_t lastActivityMs_ = 0;
  std::int64_t lastYieldMs_ = 0;
  HeldReleases releases_;
  int heldPress_ = 0;  // the button just pressed, while the events after it wait
  std::int64_t heldSinceMs_ = 0;
};

}  // namespace

// In the browser the "window" is the page.
std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<WebBackend>(); }

}  // namespace machine::detail

namespace machine {

// The page has no files to write pictures to.
bool WriteScreenPng(const std::string&, std::string* why) {
  if (why) *why = D_("no pictures are written in the browser");
  return false;
}

std::vector<std::uint32_t> ScreenRgb() {
  std::vector<std::uint32_t> rgb(640 * 480);
  const VideoDevice& v = Video();
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = v.Rgb(v.pixels[i]);
  return rgb;
}

}  // namespace machine
