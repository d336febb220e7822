// What a long script costs in memory: a headless run of the largest script
// the parser takes (16 MB of `up` lines, some 5.6 million steps) against the
// same run of an empty script.
//
// script_memory/STEPS: each run is a child process of its own (forked), so
// its peak resident size (ru_maxrss) is its own; reported are the peaks of
// the empty run and of the long one and their difference (extra_mb, which
// should stay under 64 MB however many steps the script has). The child plays
// the first STEPS steps of the long script (all of them for 0) and ends.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bgi/crt.h"
#include "machine/machine_state.h"
#include "machine/platform.h"

namespace {

// A script as large as a run takes, made of the shortest step.
std::string LongScript() {
  std::string text;
  const std::string line = "up\n";
  text.reserve(machine::MaxScriptBytes);
  while (text.size() + line.size() <= machine::MaxScriptBytes) text += line;
  return text;
}

// The peak resident size, in MB, of a child that runs `script` headless and
// plays `steps` of its steps (all for 0).
double PeakOfRun(const std::string& script, std::size_t steps) {
  const pid_t pid = fork();
  if (pid == 0) {
    machine::RunOptions options;
    options.headless = true;
    options.script = script;
    options.timeLimitMs = 1000LL * 3600 * 1000;
    const int status = machine::RunProgram(options, [&] {
      std::size_t polls = 0;
      while (!machine::detail::ScriptFinished() && (steps == 0 || polls < steps)) {
        bgi::Delay(1);
        ++polls;
      }
      return 0;
    });
    _exit(status);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void script_memory(benchmark::State& state) {
  const std::string longScript = LongScript();
  const std::size_t steps = static_cast<std::size_t>(state.range(0));
  double empty = 0, full = 0;
  for (auto _ : state) {
    empty = PeakOfRun("", 1);
    full = PeakOfRun(longScript, steps);
    if (empty < 0 || full < 0) {
      state.SkipWithError("a run failed");
      return;
    }
  }
  state.counters["empty_mb"] = empty;
  state.counters["long_mb"] = full;
  state.counters["extra_mb"] = full - empty;
  state.counters["script_steps"] = static_cast<double>(longScript.size() / 3);
}

}  // namespace

BENCHMARK(script_memory)->Arg(1000)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
