// Memory of the world's storages on a new game and after a long campaign of the computer player:
// the paged id indexes against the flat ones (one full-capacity array per storage) they replace.
#include <benchmark/benchmark.h>

#include "content/new_game.h"
#include "ecs/ecs.h"
#include "model/component_list.h"
#include "model/random_source.h"
#include "tools/autoplay/autoplay.h"
#include "mechanics/session/game_session.h"

namespace {

void ReportMemory(benchmark::State& state, const TECSWorld& w) {
  const double kb = 1024.0;
  state.counters["entities"] = w.EntitiesCount();
  state.counters["capacity"] = w.SparseSize;
  state.counters["storages"] = double(w.Storages().size());
  state.counters["idIndexKB"] = double(w.IdIndexBytes()) / kb;
  // What the id indexes took when each storage kept one as large as the world's capacity, with
  // every storage of the catalogue registered as a loaded game has them.
  state.counters["flatIdIndexKB"] = double(AllComponentLayouts().size()) * w.SparseSize * 4 / kb;
  state.counters["worldKB"] = double(w.MemoryBytes()) / kb;
}

void BM_NewGameMemory(benchmark::State& state) {
  for (auto _ : state) {
    TECSWorld world;
    CreateNewGame(world);
    state.PauseTiming();
    ReportMemory(state, world);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NewGameMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CampaignMemory(benchmark::State& state) {
  for (auto _ : state) {
    SeedRandom(1);
    TGameSession game = TGameSession::NewGame();
    benchmark::DoNotOptimize(Autoplay(game, int32_t(state.range(0)), {}));
    state.PauseTiming();
    ReportMemory(state, game.World());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CampaignMemory)->Arg(600)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
