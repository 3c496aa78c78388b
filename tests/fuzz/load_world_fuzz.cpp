// libFuzzer target: any bytes must be refused or loaded without crashing, hanging or allocating
// without bound; a loaded world must keep the core's invariants, and one that passes as a game
// must survive what starting it does (the update group) and a month's turn.
#include <cstdint>
#include <cstdlib>

#include "ecs/ecs_errors.h"
#include "ecs/persistence/world_file.h"
#include "mechanics/turn/pipelines.h"
#include "model/component_list.h"
#include "model/playable_game.h"
#include "model/random_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBinaryReader reader(data, size);
  std::unique_ptr<TECSWorld> world;
  try {
    world = LoadWorld(reader, &RegisterAllComponentStorages);
  } catch (const ESaveError&) {
    return 0;
  }
  if (!CheckWorldInvariants(*world).empty()) std::abort();
  if (!CheckPlayableGame(*world).empty() || !CheckReachableState(*world).empty()) return 0;
  SeedRandom(size);
  try {
    TGameSystems systems = StartGameSystems(*world);
    systems.TurnSystems->Execute();
    systems.UpdateSystems->Execute();
  } catch (const EECSError&) {
    // A rule meeting a reference the file broke reports it as the game reports engine errors.
    return 0;
  }
  if (!CheckWorldInvariants(*world).empty()) std::abort();
  return 0;
}
