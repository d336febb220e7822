// The real window: what showing a frame costs, and what a program that waits
// costs while the mouse moves over it.
//
// Without a display (DISPLAY unset) the benchmarks start their own X server
// (Xvfb) and use it.
//
// window_present/PATH/SCALE: the g_frame stream of the shared workload, each
// frame presented in an SDL window at scale 1 or 2; the time is that of one
// presentation, from the conversion and upload of the frame to the end of
// the present (the drawing is not timed). PATH is `surface` or `renderer`
// (the window's two ways, see machine/window_presenter.h) or
// `whole_frame_renderer`, the earlier way kept for comparison: every row
// converted and the texture locked and filled each frame.
//
// pointer_motion/N: program N of TRAZAS_BENCH_PROGRAMS (colon-separated
// paths; by default this build's planecut) started at scale 2 on its menu;
// reported are its process CPU while it waits untouched (idle_cpu_pct), how
// often it wakes up meanwhile (idle_wakeups_per_s: the voluntary context
// switches of all its threads, a second; a waiting program blocks on its
// event queue and should wake at most twice a second) and its CPU while the
// pointer moves over it about 120 times a second (motion_cpu_pct).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "machine/machine_state.h"
#include "machine/platform.h"
#include "machine/window_presenter.h"
#include "workload.h"

namespace {

using Clock = std::chrono::steady_clock;

// ---- the X server --------------------------------------------------------------

// An Xvfb of our own while DISPLAY is unset; stopped when the benchmarks end.
class OwnXServer {
 public:
  ~OwnXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // True when a display is there to use.
  bool Ensure() {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return true;
    if (tried_) return false;
    tried_ = true;
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (pid_ < 0 || number.empty()) return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }

 private:
  pid_t pid_ = -1;
  bool tried_ = false;
};

OwnXServer& XServer() {
  static OwnXServer x;
  return x;
}

bool VideoUp() {
  static const bool up = [] {
    if (!XServer().Ensure()) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  return up;
}

// ---- presentation ----------------------------------------------------------------

// The earlier presentation: the GL renderer, every row converted and copied
// into the locked texture, then the whole picture drawn and presented.
class WholeFramePresenter {
 public:
  bool Open(SDL_Window* w) {
    renderer_ = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) return false;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    argb_.resize(640 * 480);
    return texture_ != nullptr;
  }
  ~WholeFramePresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  void Show(const machine::VideoDevice& v) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      machine::detail::FramebufferToArgb(v, argb_.data());
      auto* dst = static_cast<std::uint8_t*>(pixels);
      for (int y = 0; y < 480; ++y) std::memcpy(dst + y * pitch, argb_.data() + y * 640, 640 * 4);
      SDL_UnlockTexture(texture_);
    }
    int ow, oh;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const machine::detail::PictureRect p = machine::detail::FitPicture(ow, oh);
    const SDL_Rect r{p.x, p.y, p.w, p.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &r);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> argb_;
};

enum PathCase { kSurface, kRenderer, kWholeFrame };

void window_present(benchmark::State& state) {
  const auto path = static_cast<PathCase>(state.range(0));
  const int scale = static_cast<int>(state.range(1));
  trazas::bench::Prepare();
  if (!VideoUp()) {
    state.SkipWithError("no display, and Xvfb could not be started");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("Trazas bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        640 * scale, 480 * scale, 0);
  if (!window) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    machine::detail::WindowPresenter presenter;
    WholeFramePresenter whole;
    bool open = path == kWholeFrame
                    ? whole.Open(window)
                    : presenter.Open(window, path == kSurface ? machine::detail::PresentPath::Surface
                                                              : machine::detail::PresentPath::Renderer);
    if (!open || (path == kSurface && presenter.Path() != machine::detail::PresentPath::Surface)) {
      state.SkipWithError("this path cannot present here");
    } else {
      const machine::VideoDevice& v = machine::Video();
      int f = 0;
      std::vector<double> times;
      for (auto _ : state) {
        SDL_PumpEvents();
        trazas::bench::Frame(f++);
        const auto t0 = Clock::now();
        if (path == kWholeFrame) whole.Show(v);
        else presenter.Show(v, {}, false, f == 1);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        times.push_back(s);
      }
      std::sort(times.begin(), times.end());
      state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2] * 1000.0;
    }
  }
  SDL_DestroyWindow(window);
}

void PresentArgs(benchmark::internal::Benchmark* b) {
  for (int path : {kSurface, kRenderer, kWholeFrame})
    for (int scale : {1, 2}) b->Args({path, scale});
  b->ArgNames({"path", "scale"});
}
BENCHMARK(window_present)
    ->Apply(PresentArgs)
    ->Iterations(400)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->DisplayAggregatesOnly(true);

// ---- a waiting program under the moving pointer ------------------------------------

double ProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// How many times the process has gone to sleep (each sleep ends in a wake-up):
// the voluntary context switches of all its threads.
long long ProcessSleeps(pid_t pid) {
  long long total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (DIR* dir = opendir(tasks.c_str()); dir;) {
    const dirent* e = readdir(dir);
    if (!e) {
      closedir(dir);
      break;
    }
    if (e->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + e->d_name + "/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stoll(line.substr(24));
  }
  return total;
}

std::vector<std::string> Programs() {
  std::vector<std::string> list;
  const char* env = std::getenv("TRAZAS_BENCH_PROGRAMS");
  std::string all = env && *env ? env : TRAZAS_BENCH_PLANECUT;
  std::size_t start = 0;
  while (start <= all.size()) {
    const std::size_t end = all.find(':', start);
    const std::string one = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!one.empty()) list.push_back(one);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return list;
}

void pointer_motion(benchmark::State& state, const std::string& program) {
  if (!VideoUp()) {
    state.SkipWithError("no display, and Xvfb could not be started");
    return;
  }
  constexpr double kSettleS = 2.0, kIdleS = 6.0, kMotionS = 8.0;
  constexpr int kEventsPerSecond = 120;
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, STDERR_FILENO);
      setenv("TRAZAS_SCALE", "2", 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The window is centred on the desktop: the pointer starts at its middle.
    SDL_Rect desk{0, 0, 1920, 1080};
    SDL_GetDisplayBounds(0, &desk);
    const int cx = desk.x + desk.w / 2, cy = desk.y + desk.h / 2;
    SDL_WarpMouseGlobal(cx, cy);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleS));
    double c0 = ProcessCpuSeconds(pid);
    const long long w0 = ProcessSleeps(pid);
    auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kIdleS));
    const double idleS = std::chrono::duration<double>(Clock::now() - t0).count();
    const double idle = (ProcessCpuSeconds(pid) - c0) / idleS;
    const double wakeups = static_cast<double>(ProcessSleeps(pid) - w0) / idleS;
    c0 = ProcessCpuSeconds(pid);
    t0 = Clock::now();
    // A slow circle of 150 window pixels' radius about the middle.
    const auto period = std::chrono::duration<double>(1.0 / kEventsPerSecond);
    auto next = Clock::now();
    for (int i = 0; i < static_cast<int>(kMotionS * kEventsPerSecond); ++i) {
      const double a = i * 2 * M_PI / kEventsPerSecond / 2;  // a turn in 2 s
      SDL_WarpMouseGlobal(cx + static_cast<int>(std::lround(150 * std::cos(a))),
                          cy + static_cast<int>(std::lround(150 * std::sin(a))));
      next += std::chrono::duration_cast<Clock::duration>(period);
      std::this_thread::sleep_until(next);
    }
    const double motion = (ProcessCpuSeconds(pid) - c0) /
                          std::chrono::duration<double>(Clock::now() - t0).count();
    int status = 0;
    const bool running = waitpid(pid, &status, WNOHANG) == 0;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!running) {
      state.SkipWithError(("the program ended early: " + program).c_str());
      return;
    }
    state.counters["idle_cpu_pct"] = idle * 100.0;
    state.counters["idle_wakeups_per_s"] = wakeups;
    state.counters["motion_cpu_pct"] = motion * 100.0;
    state.SetIterationTime(kMotionS);
  }
  state.SetLabel(program);
}

const bool kRegistered = [] {
  const std::vector<std::string> programs = Programs();
  for (std::size_t i = 0; i < programs.size(); ++i)
    benchmark::RegisterBenchmark(("pointer_motion/" + std::to_string(i)).c_str(),
                                 [p = programs[i]](benchmark::State& s) { pointer_motion(s, p); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace
