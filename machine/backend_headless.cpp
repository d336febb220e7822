// The headless backend: a virtual clock, no picture, input from the script.
//
// Every poll lets 1 ms of program time pass; a wait jumps the clock forward,
// stopping wherever the script has something to do on the way.

#include <algorithm>

#include "machine/machine_state.h"
#include "machine/i18n.h"
#include "machine/program_name.h"

namespace machine::detail {

namespace {

class HeadlessBackend final : public Backend {
 public:
  bool OpenDisplay() override {
    MachineState& m = Machine();
    m.displayOpen = !m.options.noDisplay;
    if (!m.displayOpen) WriteError(ProgramName() + D_(": cannot open a display (TRAZAS_NODISPLAY is set)"));
    return m.displayOpen;
  }
  void CloseDisplay() override { Machine().displayOpen = false; }

  void Poll() override {
    ++clockMs_;
    CheckSignal();
    TickScript();
    SampleScreen();
    CheckHeadlessLimits(true);
  }

  void Wait(std::int64_t ms) override {
    if (ms <= 0) {
      Poll();
      return;
    }
    const std::int64_t end = clockMs_ + ms;
    SampleScreen();  // the picture the wait shows
    while (clockMs_ < end) {
      const std::int64_t wake = ScriptWakeMs();
      clockMs_ = std::min(end, std::max(clockMs_ + 1, wake));
      CheckSignal();
      TickScript();
      SampleScreen();
      CheckHeadlessLimits(false);
    }
  }

  std::int64_t NowMs() override { return clockMs_; }
  void StartTone(int) override {}
  void StopTone() override {}

 private:
  std::int64_t clockMs_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace machine::detail
