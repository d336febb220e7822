// One full-screen presentation: the 640x480 framebuffer of colour indices
// turned into ARGB pixels through the palette, as the window shows it.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "machine/machine.h"
#include "machine/machine_state.h"

namespace {

void BM_PresentFullScreen(benchmark::State& state) {
  machine::detail::ResetMachine();
  machine::VideoDevice& v = machine::Video();
  std::mt19937 rng(1);
  for (auto& p : v.pixels) p = static_cast<std::uint8_t>(rng() & 15);
  std::vector<std::uint32_t> out(640 * 480);
  for (auto _ : state) {
    machine::detail::FramebufferToArgb(v, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_PresentFullScreen);

}  // namespace
