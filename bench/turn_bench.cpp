// One month of play: the turn group followed by the update group, on a new game and on a busier one.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/new_game.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/design/design_work.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/turn/pipelines.h"
#include "mechanics/research/research.h"
#include "mechanics/design/rocket_design.h"
#include "model/components.h"

namespace {

struct TBenchGame {
  std::unique_ptr<TECSWorld> World = std::make_unique<TECSWorld>();
  TGameSystems Systems;

  TBenchGame() {
    CreateNewGame(*World);
    Systems = StartGameSystems(*World);
  }
  void Month() {
    Systems.TurnSystems->Execute();
    Systems.UpdateSystems->Execute();
  }
};

TECSEntity NodeNamed(TECSWorld& world, const char* name) {
  auto& nodes = world.Storage<TResearchNode>();
  for (int32_t i = 0; i < nodes.DenseUsed; ++i)
    if (nodes.Payload[size_t(i)].Name == name) return world.Unpack(nodes.Dense[size_t(i)]);
  return TECSEntity::Null();
}

void BM_TurnNewGame(benchmark::State& state) {
  TBenchGame game;
  for (auto _ : state) game.Month();
}
BENCHMARK(BM_TurnNewGame);

// A running research too costly to finish, upgrades that never complete, a dozen timed bonuses,
// a rocket design under ground test and a saved payload design.
void BM_TurnBusyGame(benchmark::State& state) {
  TBenchGame game;
  TECSWorld& w = *game.World;
  w.SingletonRef<TSupportPoints>().v = 1000000;
  w.SingletonRef<TMoney>().v = 1000000;
  const TECSEntity node = NodeNamed(w, "СЖО");
  node.GetPtr<TResearchNode>().Cost = 1 << 30;
  if (!SelectResearch(node)) state.SkipWithError("research not selectable");
  for (TBuildingKind kind : {TBuildingKind::bkLaunchPad, TBuildingKind::bkControlCenter,
                             TBuildingKind::bkAdministration, TBuildingKind::bkAntenna}) {
    if (!StartBuildingUpgrade(w, kind)) continue;
    FindBuilding(w, kind).GetPtr<TFutureEvent>().v = 1 << 30;
  }
  for (int i = 0; i < 12; ++i) w.NewEntity().Add(TTimedResearchBonus{5, 1 << 30});
  const TECSEntity rocket = SaveRocketDesign(NewRocketProject(w));
  if (!ToggleDesignTesting(rocket)) state.SkipWithError("rocket test not started");
  SavePayloadDesign(NewPayloadProject(w));
  game.Systems.UpdateSystems->Execute();
  for (auto _ : state) game.Month();
}
BENCHMARK(BM_TurnBusyGame);

}  // namespace
