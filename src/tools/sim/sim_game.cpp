// A game without a window: starting it, the refresh after an action and the next-turn button.
#include "tools/sim/sim_game.h"

#include <exception>

#include "content/new_game.h"
#include "ecs/persistence/save_slots.h"
#include "model/components.h"
#include "model/save_game.h"

TSimGame NewSimGame() {
  auto world = std::make_unique<TECSWorld>();
  CreateNewGame(*world);
  return StartSimGame(std::move(world));
}

TSimGame StartSimGame(std::unique_ptr<TECSWorld> world) {
  TSimGame game;
  game.World = std::move(world);
  game.Systems = StartGameSystems(*game.World);
  return game;
}

std::vector<std::string> RefreshAfterAction(TSimGame& game) {
  std::vector<std::string> texts;
  const auto& storage = game.World->Storage<TShowNotification>();
  texts.reserve(size_t(storage.DenseUsed));
  for (int32_t i = 0; i < storage.DenseUsed; ++i) texts.push_back(storage.Payload[size_t(i)].msg);
  // Its first member deletes the notifications just collected.
  game.Systems.UpdateSystems->Execute();
  return texts;
}

TECSEntity MissionWaitingForPlayer(TECSWorld& world) {
  auto& statuses = world.Storage<TMissionStatus>();
  for (int32_t i = 0; i < statuses.DenseUsed; ++i) {
    const TECSEntity mission = world.Unpack(statuses.Dense[size_t(i)]);
    // A mission out of contact waits for the monthly restoration roll, which only the turn
    // makes; stopping the turn for it would keep it out of contact for ever.
    if (mission.Has<TScript>() || mission.Has<TMissionLinkLost>()) continue;
    const TMissionStatus status = statuses.Payload[size_t(i)];
    if (status == TMissionStatus::Launch) return mission;
    if (status == TMissionStatus::Flight && mission.Has<TCurrentStage>() &&
        !mission.Has<TFutureEvent>())
      return mission;
  }
  return TECSEntity::Null();
}

TTurnOutcome NextTurn(TSimGame& game, const std::optional<std::filesystem::path>& autosaveFolder) {
  TTurnOutcome outcome;
  outcome.WaitingMission = MissionWaitingForPlayer(*game.World);
  if (!outcome.WaitingMission.IsNull()) return outcome;

  if (autosaveFolder) {
    // A failed automatic save costs the player nothing but the save: the month still ends.
    try {
      SaveGame(*game.World, *autosaveFolder, AutosaveSlot);
    } catch (const std::exception& e) {
      outcome.AutosaveError = e.what();
    }
  }
  game.Systems.TurnSystems->Execute();
  outcome.Taken = true;
  outcome.Notices = RefreshAfterAction(game);
  return outcome;
}
