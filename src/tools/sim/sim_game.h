// A running game as the headless tools hold it, and what the next-turn button and the refresh
// after a player's action do to it, without any window.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "mechanics/turn/pipelines.h"

struct TSimGame {
  std::unique_ptr<TECSWorld> World;
  TGameSystems Systems;
};

// A new game (CreateNewGame) with both groups started.
TSimGame NewSimGame();
// Both groups started over a world read from a save.
TSimGame StartSimGame(std::unique_ptr<TECSWorld> world);

// The refresh after every player action: the texts of the pending notifications (storage order)
// are returned, then the update group runs once (which deletes them).
std::vector<std::string> RefreshAfterAction(TSimGame& game);

// The first accepted mission (storage order) that waits for the player as the next-turn button
// sees it; the null handle when none does.
TECSEntity MissionWaitingForPlayer(TECSWorld& world);

struct TTurnOutcome {
  bool Taken = false;                // false: a mission waits for the player, no time passed
  TECSEntity WaitingMission;         // the mission that stopped the turn
  std::vector<std::string> Notices;  // what the refresh after the turn showed
  std::string AutosaveError;         // a failed automatic save (the turn is still taken)
};

// The next-turn button: stops at a mission that waits for the player; otherwise saves to the
// slot "Автосохранение" in `autosaveFolder` (none: no automatic save), runs the turn group and
// refreshes.
TTurnOutcome NextTurn(TSimGame& game, const std::optional<std::filesystem::path>& autosaveFolder);
