// How long planecut takes to deal a made-up exercise ("Ejercicios nuevos"):
// the pairs dealt until one passes the checks, built and checked, before
// the question window shows.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bgi/graph.h"
#include "planecut/exercises.h"
#include "planecut/planecut.h"

namespace {

void deal_exercise(benchmark::State& state) {
  planecut::StartGraphics();
  std::uint32_t seed = 2026;
  long tries = 0;
  for (auto _ : state) {
    int dealt = 0;
    benchmark::DoNotOptimize(planecut::DealExercise(seed, &dealt));
    tries += dealt;
  }
  state.counters["pairs_dealt_per_exercise"] = static_cast<double>(tries) /
                                               static_cast<double>(state.iterations());
}
BENCHMARK(deal_exercise)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
