// The player's starting state and the singletons the turn pipeline needs.
#include "content/content_steps.h"
#include "model/components.h"

void CreatePlayer(TECSWorld& world) {
  const TECSEntity player = world.NewEntity();
  player.Add(TMoney{200});
  player.Add(TResearchPoints{0});
  player.Add(TSupportLevel{1});
  player.Add(TSupportPoints{50});
  player.Add(TAllowedRanges{TSpaceRanges{TSpaceRange::Suborbital, TSpaceRange::LowOrbit}});
  player.Add(TUnlockedRocketTypes{TRocketTypes{TRocketType::Stages1}});
  player.Add(TMaxAstronautLevel{0});
  player.Add(TTotalGlobalBonuses{});
  player.Add(TPermanentGlobalBonuses{});
  player.Add(TCurrentPlayer{});
}

void AddTurnSingletons(TECSWorld& world) {
  world.NewEntity().Add(TGameDate{0});
  world.NewEntity().Add(TMaxMissions{1});
  // The first budget revision falls due in January 1960.
  const TECSEntity budget = world.NewEntity();
  budget.Add(TRecalcBudget{});
  budget.Add(TFutureEvent{60, "Пересмотр бюджета"});
}
