// How long the views program takes to make up a piece ("Pieza nueva"): two
// random solids checked and drawn into the 24 pictures of a views file, the
// wait a student has between choosing it and seeing the board.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bgi/graph.h"
#include "views/random_solid.h"

namespace {

void StartGraphics() {
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
}

void random_views_file(benchmark::State& state) {
  StartGraphics();
  std::uint32_t seed = 2026;
  for (auto _ : state) {
    const views::ViewsFileModel model = views::RandomViewsFile(seed);
    benchmark::DoNotOptimize(views::ViewsRecords(model.first, model.second));
  }
}
BENCHMARK(random_views_file)->Iterations(20)->Unit(benchmark::kMillisecond);

void random_solid(benchmark::State& state) {
  StartGraphics();
  std::uint32_t seed = 7;
  for (auto _ : state) benchmark::DoNotOptimize(views::RandomSolid(seed));
}
BENCHMARK(random_solid)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
