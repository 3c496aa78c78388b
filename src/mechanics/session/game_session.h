// A running game and what every caller (the window, the simulator, the computer player, the
// tests) does to it as a whole: starting, saving and loading it, the refresh after a player's
// action and the next-turn button.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/ecs.h"
#include "ecs/persistence/slot_writer.h"
#include "mechanics/turn/pipelines.h"

struct TTurnOutcome {
  bool Taken = false;                // false: a mission waits for the player, no time passed
  TECSEntity WaitingMission;         // the mission that stopped the turn
  std::vector<std::string> Notices;  // what the refresh after the turn showed
  std::string AutosaveError;         // a failed automatic save (the turn is still taken)
};

class TGameSession {
 public:
  // A new game (CreateNewGame), started.
  static TGameSession NewGame();
  // A game over a world already filled (a loaded save, a test's world), started as a game start
  // does: both groups built, the update group initialised and run once so every derived value
  // exists, then the turn group initialised.
  static TGameSession Start(std::unique_ptr<TECSWorld> world);
  // The game saved in the slot, started; throws when it cannot be read.
  static TGameSession Load(const std::filesystem::path& folder, std::string_view slot);

  TGameSession(TGameSession&&) noexcept = default;
  TGameSession& operator=(TGameSession&&) noexcept = default;

  TECSWorld& World() { return *FWorld; }
  const TECSWorld& World() const { return *FWorld; }
  TECSEntity Player() const;
  // The two groups, for callers that check their state.
  const TGameSystems& Systems() const { return FSystems; }

  // Replaces this game with the one saved in the slot; when the slot cannot be read this throws
  // and the running game goes on untouched.
  void LoadFromSlot(const std::filesystem::path& folder, std::string_view slot);
  // Throws ESaveError on a file fault (the slot's previous files stay).
  void SaveToSlot(const std::filesystem::path& folder, std::string_view slot) const;

  // The refresh after every player action, in its two halves: the texts of the pending
  // notifications (storage order, left in place), then one run of the update group (whose first
  // member deletes them).
  std::vector<std::string> PendingNotices() const;
  void RunUpdate();
  // Both halves: the texts shown, then the update.
  std::vector<std::string> Refresh();

  // The first accepted mission (storage order) that stops the next-turn button: a launch ready
  // to play, or a stage ready to fly. A mission out of contact does not wait: only the turn
  // rolls for the link's return. The null handle when none waits.
  TECSEntity MissionWaitingForPlayer() const;
  // The next-turn button's automatic save to the slot "Автосохранение" in `folder`; returns the
  // error text of a failed save (empty when it was written). A failed save costs the player
  // nothing but the save.
  std::string Autosave(const std::filesystem::path& folder) const;
  // The same save made in memory and handed to `writer`, which puts it on the disk while the
  // month goes on; the error text is that of a save that could not be made at all, and a failure
  // on the disk reaches the writer's owner (TSlotWriter::TakeFailures).
  std::string Autosave(const std::filesystem::path& folder, TSlotWriter& writer) const;
  // The month itself: one run of the turn group (no refresh).
  void TakeTurn();
  // The next-turn button: stops at a mission that waits for the player; otherwise the automatic
  // save (none without a folder), the turn and the refresh.
  TTurnOutcome NextTurn(const std::optional<std::filesystem::path>& autosaveFolder);
  // The next-turn button with its automatic save written by `writer` (the window's).
  TTurnOutcome NextTurn(const std::filesystem::path& autosaveFolder, TSlotWriter& writer);

 private:
  explicit TGameSession(std::unique_ptr<TECSWorld> world);
  // The next-turn button around the given automatic save (which returns its error text).
  template <class TAutosave>
  TTurnOutcome PlayMonth(const TAutosave& autosave);

  std::unique_ptr<TECSWorld> FWorld;
  TGameSystems FSystems;
};

// The texts of all pending notifications of a world, in storage order.
std::vector<std::string> PendingNotifications(TECSWorld& world);
