// The two system groups of a game: the monthly turn and the update after every action.
#pragma once

#include <memory>

#include "ecs/ecs.h"

// Both groups over one world, not yet initialised; their members and order are fixed here.
std::unique_ptr<TECSSystems> BuildTurnSystems(TECSWorld& world);
std::unique_ptr<TECSSystems> BuildUpdateSystems(TECSWorld& world);

struct TGameSystems {
  std::unique_ptr<TECSSystems> TurnSystems;
  std::unique_ptr<TECSSystems> UpdateSystems;
};

// What starting a game (new or loaded) does to the groups: build both, initialise the update
// group and run it once so every derived value exists, then initialise the turn group.
TGameSystems StartGameSystems(TECSWorld& world);
