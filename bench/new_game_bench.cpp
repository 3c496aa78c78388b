// How long building a new game takes: CreateNewGame on a fresh world, world creation included.
#include <benchmark/benchmark.h>

#include "content/new_game.h"
#include "ecs/ecs.h"

static void BM_CreateNewGame(benchmark::State& state) {
  for (auto _ : state) {
    TECSWorld world;
    CreateNewGame(world);
    benchmark::DoNotOptimize(world.EntitiesCount());
  }
}
BENCHMARK(BM_CreateNewGame)->Unit(benchmark::kMicrosecond);
