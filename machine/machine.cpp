// The machine: its state, program lifetime and the input entry points that
// the backends and the script engine feed.

#include "machine/machine.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/environment.h"
#include "machine/gif_recorder.h"
#include "machine/i18n.h"
#include "machine/machine_state.h"
#include "machine/output_file.h"
#include "machine/program_info.h"
#include "machine/program_name.h"
#include "machine/script.h"
#include "machine/session_recorder.h"

namespace machine {

namespace detail {

// Keeps the one machine state and runs a program's body on it. ProgramMain checks the arguments
// and gathers the options; RunProgram resets the machine, sets up script, backend and recorders,
// calls the body and turns ProgramExit into an exit status. Meanwhile the input functions update
// keys, mouse and shift flags, and pass keys, moves and buttons to the session recorder if there
// is one. Signals and time limits end a run by throwing ProgramExit from the check functions, so
// the stack unwinds and SessionGuard closes the session.
MachineState& Machine() {
  static MachineState state;
  return state;
}

// Asks without side effects, whereas CurrentBackend creates a backend when there is none.
bool HasBackend() { return Machine().backend != nullptr; }

// Falls back to a headless backend, so code that needs a clock or a speaker also works outside
// RunProgram.
Backend& CurrentBackend() {
  MachineState& m = Machine();
  if (!m.backend) m.backend = MakeHeadlessBackend();
  return *m.backend;
}

namespace {
// Built at first use, so a hook can be added from another file's static initialiser, whatever
// order those run in.
std::vector<void (*)()>& ResetHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}
}  // namespace

void AddResetHook(void (*hook)()) { ResetHooks().push_back(hook); }

// With no tone sounding it returns before CurrentBackend could create a backend. Otherwise the
// last logged tone gets its length from the time it started.
void SpeakerOff() {
  MachineState& m = Machine();
  if (!m.toneHz) return;
  Backend& b = CurrentBackend();
  if (!m.log.tones.empty()) m.log.tones.back().lengthMs = b.NowMs() - m.toneStartMs;
  m.toneHz = 0;
  b.StopTone();
}

void ResetMachine() {
  MachineState& m = Machine();
  if (m.backend) {
    m.backend->StopTone();
    m.backend->CloseDisplay();
  }
  // Backend and script are destroyed while the old state still stands; only then is the state
  // replaced.
  m.backend.reset();
  m.script.reset();
  m = MachineState{};
  VideoDevice& v = Video();
  // The generation outlives the reset and grows by one (4 becomes 5), so a number remembered from
  // before no longer matches.
  const std::uint64_t generation = v.generation;
  v = VideoDevice{};
  v.ResetPalette();
  v.generation = generation + 1;
  // Hooks run last and so find the state and the video device already fresh.
  for (auto* hook : ResetHooks()) hook();
}

// A stroke that finds the buffer full is lost: it is neither counted nor recorded, and the caller
// gets false.
bool PushKey(KeyStroke k) {
  MachineState& m = Machine();
  if (m.keys.size() >= kKeyBufferSize) return false;
  m.keys.push_back(k);
  m.bytesQueued += static_cast<std::uint64_t>(k.Bytes());
  if (m.recorder) m.recorder->Key(k, m.shiftFlags, CurrentBackend().NowMs());
  return true;
}

namespace {
// When lo is above hi the result is lo, a case std::clamp leaves undefined: Clamp(5, 10, 3) is 10.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
}  // namespace

// The device roams the whole 640 by 480 area, while the driver's position is also held inside its
// own limits. Motion is measured between clamped positions, so pushing against an edge adds none.
void MoveDevice(int x, int y) {
  MouseDriver& d = Machine().mouse;
  x = Clamp(x, 0, 639);
  y = Clamp(y, 0, 479);
  // Mickeys as a driver counts them by default: 8 per 8 pixels across,
  // 16 per 8 pixels down.
  d.motionX += x - d.deviceX;
  // Going from (100, 100) to (108, 108) adds 8 across and 16 down. Both sums need the old device
  // position, so they come before it is overwritten.
  d.motionY += 2 * (y - d.deviceY);
  d.deviceX = x;
  d.deviceY = y;
  d.x = Clamp(x, d.xmin, d.xmax);
  d.y = Clamp(y, d.ymin, d.ymax);
  MachineState& m = Machine();
  if (m.recorder) m.recorder->Moved(x, y, CurrentBackend().NowMs());
}

// Moves the pointer at the driver's side. The device is put on the same spot without adding
// motion, so the next MoveDevice measures from here and not from where the device was before.
void SetDriverPosition(int x, int y) {
  MouseDriver& d = Machine().mouse;
  d.x = Clamp(Clamp(x, d.xmin, d.xmax), 0, 639);
  d.y = Clamp(Clamp(y, d.ymin, d.ymax), 0, 479);
  d.deviceX = d.x;
  d.deviceY = d.y;
  d.warpPending = true;
}

void SetButton(int bit, bool down) {
  MachineState& m = Machine();
  MouseDriver& d = m.mouse;
  // Compared before d.buttons changes, so the recorder hears only real changes and not a repeated
  // press or release.
  if (m.recorder && ((d.buttons & bit) != 0) != down) m.recorder->Button(bit, down, CurrentBackend().NowMs());
  if (down) {
    // A new press has not been read yet. HeldReleases relies on this bit to hold the release until
    // the program has seen this press, not an earlier one.
    if (!(d.buttons & bit)) d.readDown &= ~bit;
    d.buttons |= bit;
  } else {
    if (d.buttons & bit) {
      d.readUpAfterRelease &= ~bit;
      const std::int64_t now = CurrentBackend().NowMs();
      // The mask may name several buttons; each gets the same release time.
      for (int i = 0; i < 3; ++i)
        if (bit & (1 << i)) d.releasedAtMs[i] = now;
    }
    d.buttons &= ~bit;
  }
}

void SetShiftBit(std::uint8_t bit, bool on) {
  std::uint8_t& f = Machine().shiftFlags;
  f = static_cast<std::uint8_t>(on ? (f | bit) : (f & ~bit));
}

// The mark stays for the rest of the run; RunProgram then turns a status of 0 into
// kWriteFailedStatus.
void NoteWriteFailed() { Machine().writeFailed = true; }

// ---- signals ---------------------------------------------------------------------

namespace {
volatile std::sig_atomic_t pendingSignal = 0;

// Only stores the number, since throwing or printing is not allowed in a signal handler.
// CheckSignal does the rest from ordinary code.
extern "C" void OnEndSignal(int sig) { pendingSignal = sig; }
}  // namespace

void InstallSignalHandlers() {
  // Handlers belong to the process and not to the run, so later runs keep those of the first.
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no restart: a wait in a system call ends at once
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    // A signal the caller chose to ignore (nohup, a launcher's child) stays ignored.
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
}

int PendingSignal() { return pendingSignal; }

void CheckSignal() {
  const int sig = pendingSignal;
  // Outside a run the signal stays pending, as nothing there would catch the exception.
  if (!sig || !Machine().running) return;
  pendingSignal = 0;
  const char* name = sig == SIGTERM  ? "SIGTERM"
                     : sig == SIGINT ? "SIGINT"
                     : sig == SIGHUP ? "SIGHUP"
                                     : D_("a signal");
  // The shell's convention for death by signal: SIGTERM, 15, gives 143.
  throw ProgramExit{128 + sig, ProgramName() + D_(": stopped by ") + name};
}

#if TRAZAS_GIF_RECORDING
// Finishes the GIF under way, if any, then starts one at `path`; an empty path only finishes. The
// result is false if the old GIF could not be written, even when the new one opened.
bool StartGif(const std::string& path, std::string* why) {
  MachineState& m = Machine();
  const std::int64_t now = CurrentBackend().NowMs();
  bool ok = true;
  if (m.gif) {
    const std::string done = m.gif->Path();
    if (!m.gif->Finish(now)) {
      ok = false;
      const std::string message = D_("cannot write the GIF ") + QuotedWord(done);
      if (why) *why = message;
      else WriteError(message);
      NoteWriteFailed();
    }
    m.gif.reset();
  }
  if (path.empty()) return ok;
  std::string error;
  m.gif = GifRecorder::Open(path, now, &error);
  if (!m.gif && why) *why = error;
  return ok && m.gif != nullptr;
}

void SampleScreen() {
  MachineState& m = Machine();
  if (m.gif) m.gif->Sample(CurrentBackend().NowMs());
}
#else
// A build without giflib (the browser's) records no GIF; no recorder is ever made.
GifRecorder::~GifRecorder() = default;
// An empty path succeeds here too, so FinishRecordings can call StartGif("") in either build.
bool StartGif(const std::string& path, std::string* why) {
  if (!path.empty() && why)
    *why = D_("cannot write the GIF ") + QuotedWord(path) + D_(": GIFs are not recorded here");
  return path.empty();
}
void SampleScreen() {}
#endif

void WindowClosed() {
  MachineState& m = Machine();
  if (m.recorder) m.recorder->Closed(CurrentBackend().NowMs());
}

void TickScript() {
  MachineState& m = Machine();
  if (m.script) m.script->Tick();
}

// Having no script counts as having finished one.
bool ScriptFinished() {
  MachineState& m = Machine();
  return !m.script || m.script->Finished();
}

std::int64_t ScriptWakeMs() {
  MachineState& m = Machine();
  // Without a script there is nothing to wake for, hence the farthest time there is.
  return m.script ? m.script->WakeMs() : INT64_MAX;
}

std::int64_t ScriptFinishedAtMs() {
  MachineState& m = Machine();
  // Without a script the answer is 0, so CheckHeadlessLimits measures its wait from the clock's
  // zero.
  return m.script ? m.script->FinishedAtMs() : 0;
}

void CheckHeadlessLimits(bool inputPoll) {
  MachineState& m = Machine();
  const std::int64_t now = CurrentBackend().NowMs();
  if (now > m.options.timeLimitMs) {
    throw ProgramExit{3, m.options.scriptName + D_(": stopped: the program ran past its time limit of ") +
                             std::to_string(m.options.timeLimitMs / 1000) + D_(" s of program time")};
  }
  // Applies to input polls only: a program still computing after the script's end is bound by the
  // time limit alone. The wait must exceed kStepTimeoutMs, counted from the end of the script.
  if (inputPoll && ScriptFinished() && now - ScriptFinishedAtMs() > kStepTimeoutMs) {
    throw ProgramExit{3,
                      m.options.scriptName +
                          D_(": stopped: the script has ended and the program is still waiting for input")};
  }
}

// A blocking wait for a key can never end once a headless script is over, so this stops at once,
// without the grace that polls get. With a window a person may still type.
void WaitingForKey() {
  MachineState& m = Machine();
  if (m.options.headless && ScriptFinished()) {
    throw ProgramExit{
        3, m.options.scriptName + D_(": stopped: the script has ended and the program is waiting for a key")};
  }
}

}  // namespace detail

// Lives apart from MachineState, which is why ResetMachine has to renew it separately.
VideoDevice& Video() {
  static VideoDevice video;
  return video;
}

// Throws instead of calling exit, so destructors run and RunProgram returns the code. The empty
// message prints nothing.
void Halt(int code) { throw ProgramExit{code, {}}; }

std::optional<std::uint32_t> ExerciseSeed() { return detail::Machine().options.seed; }

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
  // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum; 9999999999 gets
  // through here and is refused by the range check below.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (v > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

// Outside a run the answer is true as well.
bool RunningHeadless() {
  const detail::MachineState& m = detail::Machine();
  return !m.running || m.options.headless;
}

const SessionLog& LastSession() {
  detail::MachineState& m = detail::Machine();
  // While a backend lives the clock is brought up to date; afterwards the log holds the final time
  // SessionGuard stored.
  if (m.backend) m.log.clockMs = m.backend->NowMs();
  return m.log;
}

namespace {

// Any text but "0" turns a flag on, even "no".
bool Flag(const std::string& v) { return !v.empty() && v != "0"; }

// Reads a script file whole into `text`; false, with what went wrong in
// `why`, for a file that cannot be read, is not a regular file (a directory,
// a pipe with no writer, a device), or is larger than MaxScriptBytes.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& why) {
  // Opened without waiting, so a pipe nobody writes to is refused at once
  // rather than holding the start for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::string(D_("cannot be read: ")) + std::strerror(errno);
    return false;
  }
  // Closes the descriptor on every way out below.
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks about the open descriptor and not the path, so the checks concern the very file that is
  // read.
  if (fstat(fd, &st) != 0) {
    why = std::string(D_("cannot be read: ")) + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    why = D_("is a directory, not a file");
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = D_("is not a regular file");
    return false;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > MaxScriptBytes) {
    why = D_("is larger than 16 MB");
    return false;
  }
  text.clear();
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // A signal interrupted the call before it read anything, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // A failed read leaves no half script behind.
      text.clear();
      why = std::string(D_("cannot be read: ")) + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (text.size() + static_cast<std::size_t>(n) > MaxScriptBytes) {
      text.clear();
      why = D_("is larger than 16 MB");
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// The recordings under way are finished and written (once); false when one
// of them could not be.
void FinishRecordings() {
  // RunProgram calls this before it settles the status, so a failed write can still change it;
  // SessionGuard calls it again for the ways out that skip that call. The second call finds the
  // recorders gone and does nothing.
  detail::MachineState& m = detail::Machine();
  if (!m.backend) return;
  const std::int64_t now = m.backend->NowMs();
  detail::StartGif("");
  if (m.recorder && !m.recorder->Finish(now)) {
    WriteError(D_("cannot write the session script ") + detail::QuotedWord(m.options.recordFile));
    detail::NoteWriteFailed();
  }
  m.recorder.reset();
}

// Ends the session whichever way the body left: the speaker stops, the
// window closes, the log keeps the final clock.
struct SessionGuard {
  // The order matters: stopping the tone, the final clock and the recordings all need the backend,
  // so it is destroyed after them. This also runs when the body throws something other than
  // ProgramExit.
  ~SessionGuard() {
    detail::MachineState& m = detail::Machine();
    if (m.backend) {
      detail::SpeakerOff();
      m.log.clockMs = m.backend->NowMs();
      FinishRecordings();
      m.backend->CloseDisplay();
    }
    m.backend.reset();
    m.script.reset();
    m.running = false;
  }
};

}  // namespace

RunOptions OptionsFromEnvironment(std::string* error) {
  RunOptions o;
  // Only the first complaint is kept; the remaining settings are still read.
  auto fail = [&](const std::string& msg) {
    if (error && error->empty()) *error = msg;
  };
  const std::string script = EnvValue("TRAZAS_SCRIPT");
  const std::string backend = EnvValue("TRAZAS_BACKEND");
  if (!backend.empty() && backend != "window" && backend != "headless")
    fail(D_("TRAZAS_BACKEND must be \"window\" or \"headless\", not ") + detail::QuotedWord(backend));
  if (!script.empty()) {
    std::string why;
    if (ReadScriptFile(script, o.script, why)) {
      o.scriptName = script;
      o.scriptFile = detail::AbsoluteOutputPath(script);
    } else fail(D_("the script ") + detail::QuotedWord(script) + " " + why);
    // A script runs headless unless a window is asked for; without a script it is the other way
    // round.
    o.headless = backend != "window";
  } else {
    o.headless = backend == "headless";
  }
  const std::string scale = EnvValue("TRAZAS_SCALE");
  if (!scale.empty()) {
    char* end = nullptr;
    // The check of *end refuses "3x". A number too large for a long comes back as its limit and
    // fails the range check.
    const long s = std::strtol(scale.c_str(), &end, 10);
    if (*end != '\0' || s < 1 || s > 16)
      fail(D_("TRAZAS_SCALE must be a whole number from 1 to 16, not ") + detail::QuotedWord(scale));
    else o.scale = static_cast<int>(s);
  }
  o.fullscreen = Flag(EnvValue("TRAZAS_FULLSCREEN"));
  o.noMouse = Flag(EnvValue("TRAZAS_NOMOUSE"));
  o.noDisplay = Flag(EnvValue("TRAZAS_NODISPLAY"));
  o.dropUntakenSteps = Flag(EnvValue("TRAZAS_MONKEY"));
  o.gifFile = EnvValue("TRAZAS_GIF");
  o.recordFile = EnvValue("TRAZAS_RECORD");
  const std::string seed = EnvValue("TRAZAS_SEED");
  if (!seed.empty()) {
    o.seed = ParseSeed(seed);
    if (!o.seed)
      fail(D_("TRAZAS_SEED must be a whole number from 0 to 4294967295, not ") + detail::QuotedWord(seed));
  }
  return o;
}

int RunProgram(const RunOptions& options, const std::function<int()>& body) {
  // Must come before the options are stored, because it replaces the whole state.
  detail::ResetMachine();
  detail::MachineState& m = detail::Machine();
  m.options = options;
  detail::NoteStartDirectory();
  detail::InstallSignalHandlers();

  // A script is read in full before anything runs: a malformed line stops
  // the run here.
  if (options.headless || !options.script.empty()) {
    // A headless run gets an engine even for an empty script. Errors found during setup return 2
    // without calling the body.
    std::size_t count = 0;
    if (auto err = detail::CheckScript(m.options.script, options.callbacks.size(), count)) {
      WriteError(options.scriptName + ":" + std::to_string(err->line) + ": " + err->message);
      return 2;
    }
    m.script = std::make_unique<detail::ScriptEngine>(m.options.script, options.callbacks.size(), count,
                                                      options.dropUntakenSteps);
  }
  m.mouse.installed = !options.noMouse;
  m.running = true;
  m.backend = options.headless ? detail::MakeHeadlessBackend() : detail::MakeWindowBackend();

  // Made once the backend exists; from here on each return and exception closes the session
  // through it.
  SessionGuard guard;
  if (!options.recordFile.empty()) {
    std::string error;
    m.recorder = detail::SessionRecorder::Open(options.recordFile, ProgramName(), m.backend->NowMs(), &error);
    if (!m.recorder) {
      WriteError(error);
      return 2;
    }
  }
  if (!options.gifFile.empty()) {
    std::string why;
    if (!detail::StartGif(options.gifFile, &why)) {
      WriteError(why);
      return 2;
    }
  }
  int status = 0;
  try {
    status = body();
  } catch (const ProgramExit& e) {
    if (!e.message.empty()) WriteError(e.message);
    status = e.code;
  }
  FinishRecordings();
  // Only a success is overridden; a program's own error status stands.
  if (status == 0 && m.writeFailed) status = kWriteFailedStatus;
  if (m.script && options.dropUntakenSteps) {
    // How deep the session went, for the monkey's summary.
    WriteError(options.scriptName + D_(": played ") + std::to_string(m.script->Played()) + D_(" of ") +
               std::to_string(m.script->StepCount()) + D_(" steps (") + std::to_string(m.script->Dropped()) +
               D_(" not taken up, dropped)"));
  }
  return status;
}

// Takes nothing from the environment: the options not set here keep their defaults.
int RunScripted(const std::string& script, const std::string& snapshotDir, const std::function<int()>& body) {
  RunOptions options;
  options.headless = true;
  options.script = script;
  options.snapshotDir = snapshotDir;
  return RunProgram(options, body);
}

int ProgramMain(int argc, char** argv, const std::function<int(int, char**)>& body) {
  InitTranslations();
  std::string out, error;
  const int status = CheckCommandLine(argc, argv, ProgramName(), out, error);
  std::fputs(out.c_str(), stdout);
  std::fputs(error.c_str(), stderr);
  // A negative status means the program should run; any other is already the exit status.
  if (status >= 0) return status;
  RunOptions options = OptionsFromEnvironment(&error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), error.c_str());
    return 2;
  }
  // --seed N (checked above) is the run's and not the program's: the body
  // sees the other arguments only.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string_view a = argv[i] != nullptr ? argv[i] : "";
    if (a == "--") {
      // The "--" itself is passed on with all that follows, so a --seed after it reaches the body.
      for (; i < argc; ++i) args.push_back(argv[i]);
      break;
    }
    if (a == "--seed" && i + 1 < argc) {
      // The increment also steps over the number, keeping it from the body.
      options.seed = ParseSeed(argv[++i]);
      continue;
    }
    if (a.starts_with("--seed=")) {
      options.seed = ParseSeed(a.substr(7));
      continue;
    }
    args.push_back(argv[i]);
  }
  const int count = static_cast<int>(args.size());
  // Added after counting: argv ends in a null pointer that argc leaves out.
  args.push_back(nullptr);
  return RunProgram(options, [&] { return body(count, args.data()); });
}

void WriteError(std::string_view line) {
  detail::MachineState& m = detail::Machine();
  std::string text = EscapedLine(line);
  text += '\n';
  // The log keeps the same escaped text that is printed, so LastSession can show it after the run.
  m.log.stderrText += text;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace machine
