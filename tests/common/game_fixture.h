// A running game for tests: a world with both system groups started, and the player's main loop
// (take a turn, show what it reported, update) as one call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/ecs.h"
#include "mechanics/session/game_session.h"

struct TTestGame {
  TGameSession Session;

  TECSWorld& W() { return Session.World(); }
  TECSEntity Player() { return Session.Player(); }
  // What the main window does after an action: collect the pending notifications, then update.
  std::vector<std::string> Refresh() { return Session.Refresh(); }
  // One turn (whatever waits for the player) followed by the refresh; returns the notifications
  // the turn produced.
  std::vector<std::string> NextTurn();
};

// CreateNewGame on a fresh world, then the groups started as at the start of a game.
TTestGame NewTestGame();
// The groups started on an existing world (for example a loaded one).
TTestGame StartTestGame(std::unique_ptr<TECSWorld> world);


// Save-file image of a world, and a world loaded back from one (every storage registered).
std::vector<uint8_t> DumpBytes(const TECSWorld& world);
std::unique_ptr<TECSWorld> LoadBytes(const std::vector<uint8_t>& bytes);
// The dump a world gives once saved and loaded back: storages in the registry order of a loaded
// world, so that worlds whose storages were first used in different orders compare equal.
std::vector<uint8_t> CanonicalDump(const TECSWorld& world);

// Content lookup for tests: the research node with this name (throws when absent).
TECSEntity ResearchNodeNamed(TECSWorld& world, std::string_view name);
