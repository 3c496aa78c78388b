// The running game as the window holds it: the engine's game session when a game runs, and what
// a new game, a load, a save, the refresh and the month's turn do to it. The window reaches the
// engine's game routines only through here.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/ecs.h"
#include "mechanics/session/game_session.h"

class TWindowSession {
 public:
  bool Running() const { return FGame.has_value(); }
  // The current world; only while a game runs.
  TECSWorld& World() { return FGame->World(); }

  // A new game replaces the running one without asking.
  void NewGame();
  // A game read from a slot replaces the running one; on any failure the exception passes on
  // and the running game stays as it was.
  void Load(const std::filesystem::path& folder, std::string_view slot);
  void Save(const std::filesystem::path& folder, std::string_view slot);

  // Texts of the pending notifications, in storage order.
  std::vector<std::string> PendingNotifications();
  // The update group, once (its first member deletes the pending notifications).
  void RunUpdate();
  // The turn group, once: one month passes.
  void RunTurn();
  // The first accepted mission that waits for the player before the month may end, or null.
  TECSEntity MissionWaitingForPlayer();

 private:
  std::optional<TGameSession> FGame;
};
