// The machine the programs run on: framebuffer, video palette, keyboard,
// mouse, speaker and clock, behind one of two backends (a real window or a
// headless virtual machine driven by an input script).
//
// A program body runs inside RunProgram, which sets the machine up, catches
// the program's end (Halt, a closed window, a script that ran out) and returns
// the exit status. Everything here is single-threaded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// ---- the video device ------------------------------------------------------

struct VideoDevice {
  // Colour index (0..15) of every pixel, row by row.
  std::array<std::uint8_t, 640 * 480> pixels{};
  // Attribute palette registers (each 0..63) select DAC entries.
  std::array<std::uint8_t, 16> attribute{};
  std::uint8_t border = 0;
  // 256 DAC entries of 6-bit red, green, blue.
  std::array<std::array<std::uint8_t, 3>, 256> dac{};
  // Bumped on every change that can alter what the screen shows.
  std::uint64_t generation = 0;

  void ResetPalette();  // VGA 16-colour defaults
  std::uint8_t* Row(int y) { return pixels.data() + y * 640; }
  void Touch() { ++generation; }
  // The 24-bit colour that index c shows now (8-bit components).
  std::uint32_t Rgb(int c) const;
};

VideoDevice& Video();

// ---- program lifetime ---------------------------------------------------------

// Thrown to end the program body; RunProgram turns it into the exit status.
struct ProgramExit {
  int code;
  std::string message;  // written to standard error when not empty
};

[[noreturn]] void Halt(int code);

// One recorded speaker tone (headless runs keep every tone).
struct Tone {
  int frequency;
  std::int64_t startMs;
  std::int64_t lengthMs;
};

struct RunOptions {
  // Input script text (see script.h). With `headless` true and an empty
  // script the program sees no input at all.
  std::string script;
  std::string scriptName = "script";
  std::string scriptFile;  // the file the script was read from, if any: never written over
  // TRAZAS_MONKEY: a key, type or click step the program does not take up
  // within 2 s is dropped and the run goes on (instead of stopping it); the
  // run ends with a line on standard error saying how many steps it played.
  bool dropUntakenSteps = false;
  bool headless = true;
  bool noDisplay = false;                     // InitGraph fails
  bool noMouse = false;                       // mouse driver absent
  std::int64_t timeLimitMs = 30 * 60 * 1000;  // headless virtual-time limit
  int scale = 0;                              // window: 0 picks the largest integer scale that fits
  bool fullscreen = false;
  std::string snapshotDir;  // where relative `shot` and `gif` files go (default: cwd)
  std::string gifFile;      // record the screen as an animated GIF (TRAZAS_GIF)
  std::string recordFile;   // record the input as a script (TRAZAS_RECORD)
  // The seed of the exercises a program makes up (TRAZAS_SEED or --seed):
  // the same seed deals the same exercises. None: from the clock.
  std::optional<std::uint32_t> seed;
  // Called by the test API's `call` steps; index is the callback number.
  std::vector<std::function<void()>> callbacks;
};

// The exit status of a run that would have ended with 0 but could not write
// a shot, a GIF or the session recording it was asked for.
constexpr int kWriteFailedStatus = 4;

// The largest script file a run takes (16 MB).
constexpr std::size_t MaxScriptBytes = 16u << 20;

// Reads TRAZAS_SCRIPT, TRAZAS_BACKEND, TRAZAS_SCALE, TRAZAS_FULLSCREEN,
// TRAZAS_NOMOUSE, TRAZAS_NODISPLAY, TRAZAS_GIF, TRAZAS_RECORD and TRAZAS_MONKEY. A script
// named by TRAZAS_SCRIPT that cannot be read, is a directory or is larger than
// MaxScriptBytes is reported through `error`.
RunOptions OptionsFromEnvironment(std::string* error);

// Runs `body` on a fresh machine and returns its exit status: the body's
// return value, the code given to Halt, 0 when the window was closed, 3 when
// a headless program waited for input after its script ended or ran past its
// time limit, 2 for a malformed script or a recording file that cannot be
// opened, kWriteFailedStatus when a shot or a recording could not be written.
int RunProgram(const RunOptions& options, const std::function<int()>& body);

// True while a headless session runs (a program starting another passes it on).
bool RunningHeadless();
// The seed the run was given for made-up exercises (RunOptions::seed).
std::optional<std::uint32_t> ExerciseSeed();
// Reads a seed as TRAZAS_SEED and --seed take it: a whole number from 0 to
// 4294967295.
std::optional<std::uint32_t> ParseSeed(std::string_view text);

// Runs `body` headless on the input script `script`, with the pictures of
// its `shot` steps written into `snapshotDir` (how the docs are drawn); the
// exit status.
int RunScripted(const std::string& script, const std::string& snapshotDir, const std::function<int()>& body);

// The usual main(): the command line (--help, --version; see program_info.h),
// options from the environment, then RunProgram.
int ProgramMain(int argc, char** argv, const std::function<int(int, char**)>& body);

// Standard error (messages of the run time: I/O errors and the like); kept in
// the session log too. Control characters and bytes that are not UTF-8 are
// written as \xNN, so that no message can steer the terminal.
void WriteError(std::string_view line);

// A name (a file, a setting's value) as every message quotes it: in double
// quotes, control characters and bytes that are not UTF-8 written as \xNN.
std::string QuotedName(std::string_view name);
// `line` with control characters and bytes that are not UTF-8 written as \xNN.
std::string EscapedLine(std::string_view line);

// ---- what a finished or running session left behind (for tests) ---------------

struct SessionLog {
  std::vector<Tone> tones;
  std::string stdoutText;
  std::string stderrText;
  std::int64_t clockMs = 0;
};
// The log of the current session, or of the last one after RunProgram returned.
const SessionLog& LastSession();

// Writes the screen as shown (palette applied, no pointer) as a PNG file,
// beside `path` under a temporary name and then renamed over it, so a failed
// write leaves no partial file; false, with the reason in `why`, when it
// cannot be written (a symbolic link or a directory in its place is refused).
bool WriteScreenPng(const std::string& path, std::string* why = nullptr);
// The screen as 0xRRGGBB values, row by row.
std::vector<std::uint32_t> ScreenRgb();

// ---- the backend (internal to the platform) -------------------------------------

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool OpenDisplay() = 0;  // false when no display can be opened
  virtual void CloseDisplay() = 0;
  // One poll of the machine: takes window events or script steps, presents
  // the framebuffer when it changed, and yields when nothing happens.
  virtual void Poll() = 0;
  // Lets `ms` milliseconds pass (real or virtual), polling meanwhile.
  virtual void Wait(std::int64_t ms) = 0;
  virtual std::int64_t NowMs() = 0;
  virtual void StartTone(int frequency) = 0;
  virtual void StopTone() = 0;
  // Another program takes the screen for a while (see exec.h) and gives it back.
  virtual void Suspend() {}
  virtual void Resume() {}
};

}  // namespace machine
