// Internal: the state of the running machine behind the console, the
// interrupt services and the two backends. Only the platform layer (crt, dos,
// backends, script engine, screenshot) includes this header.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "machine/platform.h"

namespace machine::detail {

class ScriptEngine;
class GifRecorder;
class SessionRecorder;

// One entry of the keyboard buffer: a character, or 0 and a scan code.
struct KeyStroke {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  int Bytes() const { return ch == 0 ? 2 : 1; }
};

// The mouse driver: the device position (where the hand put the mouse,
// screen pixels) and the driver's own view of it (confined).
struct MouseDriver {
  bool installed = true;
  int x = 320, y = 240;  // the position the program sees
  int deviceX = 320, deviceY = 240;
  int showCount = -1;  // the pointer is drawn while this is 0
  int xmin = 0, xmax = 639, ymin = 0, ymax = 479;
  int buttons = 0;               // bit 0 left, 1 right, 2 middle
  int motionX = 0, motionY = 0;  // counters since the last AX=11 call
  int readDown = 0;              // buttons the program has seen down (AX=3) since pressed
  int readUpAfterRelease = 7;    // buttons the program has seen up since released
  std::int64_t releasedAtMs[3] = {0, 0, 0};
  std::int64_t firstReadDownMs[3] = {0, 0, 0};  // when the program first saw each press
  bool warpPending = false;  // AX=4 moved the pointer; a window moves the real one to match
  bool Shown() const { return showCount >= 0; }
};

// BIOS shift-flag bits (interrupt 16h, AH=02h).
enum ShiftBits : std::uint8_t {
  kRightShift = 0x01,
  kLeftShift = 0x02,
  kCtrl = 0x04,
  kAlt = 0x08,
  kScrollLock = 0x10,
  kNumLock = 0x20,
  kCapsLock = 0x40,
  kInsert = 0x80,
};

struct MachineState {
  RunOptions options;
  bool running = false;  // inside RunProgram
  std::unique_ptr<Backend> backend;
  std::unique_ptr<ScriptEngine> script;  // null: no script (headless without input or a plain window)

  // Keyboard: a type-ahead buffer of key strokes as the BIOS keeps them, and
  // the scan code ReadKey owes after it returned the 0 of an extended key.
  std::deque<KeyStroke> keys;
  int pendingScan = -1;
  std::uint64_t bytesQueued = 0;  // every byte ever put in the buffer
  std::uint64_t bytesRead = 0;    // every byte ever returned by ReadKey (or dropped unread)
  // The program is looking at the keyboard (KeyPressed, ReadKey): a script
  // strikes its keys only then, so a key of a script is never typed while the
  // program is busy and dropped by the next screen's flush.
  bool keyboardLook = false;
  std::uint8_t shiftFlags = 0;

  MouseDriver mouse;

  // Speaker: the frequency sounding now (0: silent) and where its log entry is.
  int toneHz = 0;
  std::int64_t toneStartMs = 0;

  // The graphics display is open (between InitGraph and CloseGraph).
  bool displayOpen = false;
  std::unique_ptr<GifRecorder> gif;           // TRAZAS_GIF or a `gif` step
  std::unique_ptr<SessionRecorder> recorder;  // TRAZAS_RECORD
  bool writeFailed = false;                   // a shot or a recording could not be written

  SessionLog log;
  int textMode = 3, textColor = 7, cursorX = 1, cursorY = 1;
};

MachineState& Machine();
bool HasBackend();

// ---- input arriving from a backend or the script ---------------------------------

constexpr std::size_t kKeyBufferSize = 15;  // as many strokes as the BIOS buffer holds
// Appends a stroke to the type-ahead buffer; false (stroke lost) when it is full.
bool PushKey(KeyStroke k);
// The hand moved the mouse to (x, y), screen pixels.
void MoveDevice(int x, int y);
// Warps the driver's pointer (AX=4 and the backends' own warps): no motion counted.
void SetDriverPosition(int x, int y);
void SetButton(int bit, bool down);
void SetShiftBit(std::uint8_t bit, bool on);

// The script step currently waiting, advanced at every poll by the backends.
void TickScript();
// True when a script was given and every step of it has been taken.
bool ScriptFinished();
// When the script next wants a tick by the clock (INT64_MAX: only at polls).
std::int64_t ScriptWakeMs();

// A script step the program does not take up within this much program time
// fails the run; so does a headless program still polling this long after its
// script ended.
constexpr std::int64_t kStepTimeoutMs = 60 * 1000;
std::int64_t ScriptFinishedAtMs();
// Headless only: stops the run (exit status 3) past the virtual-time limit, or,
// at an input poll, once the script has long ended.
void CheckHeadlessLimits(bool inputPoll);
// ReadKey found the buffer empty: a headless run whose script has ended stops.
void WaitingForKey();

// ---- recording -------------------------------------------------------------------

// Ends the GIF recording under way, if any, and starts one into `path`
// (none when empty); false, with the message in `why`, when `path` cannot be
// written or the recording that ended could not be.
bool StartGif(const std::string& path, std::string* why = nullptr);
// A shot or a recording could not be written: the run ends with
// kWriteFailedStatus instead of 0.
void NoteWriteFailed();
// The backends call this at every poll and wait: a GIF recording looks at the
// screen.
void SampleScreen();
// The window was closed (the session recording notes it).
void WindowClosed();

// ---- signals ---------------------------------------------------------------------

// SIGTERM, SIGINT and SIGHUP end the program cleanly: the handler only notes
// the signal, and the next poll or wait (CheckSignal) ends the run with status
// 128 + the signal, the recordings finished as at any other end.
void InstallSignalHandlers();
// The signal noted and not yet acted on (0: none).
int PendingSignal();
// Ends the run (ProgramExit) when a signal came.
void CheckSignal();

// ---- window geometry -----------------------------------------------------------

// Where the 640x480 picture lies in a drawable of outW x outH pixels,
// centred: the largest integer scale that fits; below 1x, the largest 4:3
// fit. With `fill` (full screen) the largest 4:3 fit at any size, unless a
// whole scale comes within 3% of it (then that, pixel-exact).
struct PictureRect {
  int x = 0, y = 0, w = 640, h = 480;
};
PictureRect FitPicture(int outW, int outH, bool fill = false);
// A point of the window (in window coordinates, which HiDPI drawables scale
// by outW/winW) to the screen pixel under it; false when outside the picture
// (sx, sy are then the nearest edge pixel).
bool WindowToScreen(const PictureRect& r, int winW, int winH, int outW, int outH, int wx, int wy, int& sx,
                    int& sy);
// The window point at the middle of screen pixel (sx, sy).
void ScreenToWindow(const PictureRect& r, int winW, int winH, int outW, int outH, int sx, int sy, int& wx,
                    int& wy);

// The framebuffer converted through the palette to 0xAARRGGBB pixels (A = FF).
void FramebufferToArgb(const VideoDevice& video, std::uint32_t* out);

// Starts the machine's backend for `options` (used by RunProgram).
std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeWindowBackend();

}  // namespace machine::detail
