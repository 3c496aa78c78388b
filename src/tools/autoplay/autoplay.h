// The computer player: plays months of a campaign through the same routines a person's clicks
// call (research, buildings, designers, problems, missions, launches and stages), and sums up
// where the programme stands afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mechanics/session/game_session.h"

struct TAutoplayOptions {
  // Where the next-turn button saves the slot "Автосохранение"; none: no automatic save.
  std::optional<std::filesystem::path> AutosaveFolder;
  // Run the invariant check after every month and count its breaches.
  bool CheckEveryMonth = false;
  // Where the player writes what it does and what the game tells it, one line each (none: quiet).
  std::ostream* Log = nullptr;
};

struct TAutoplayBuilding {
  std::string name;
  int32_t level = 0;
  int32_t levels = 0;  // number of levels the building has, level 0 included
};

struct TAutoplaySummary {
  // Time.
  int32_t startDate = 0;
  int32_t finalDate = 0;
  int32_t monthsPlayed = 0;
  // The programme (for the whole game so far).
  int32_t programmeCompleted = 0;
  int32_t programmeTotal = 0;
  std::map<std::string, int32_t> programmeByRange;   // range name → programme missions completed
  std::vector<std::string> programmeCompletedNames;  // in the order the game lists them
  // Flights of this run.
  int32_t launches = 0;
  int32_t contractsCompleted = 0;  // contracts other than repairs and resupplies
  int32_t repairsCompleted = 0;
  int32_t resuppliesCompleted = 0;
  int32_t missionsFailed = 0;
  std::map<std::string, int32_t> failureReasons;  // why, with how many missions
  int32_t missionsCancelled = 0;
  // Research, buildings, economy and stations at the end.
  int32_t researchComplete = 0;  // ordinary research nodes complete
  int32_t researchTotal = 0;
  int32_t bonusNodesComplete = 0;
  int32_t bonusNodesTotal = 0;
  std::vector<TAutoplayBuilding> buildings;
  int32_t money = 0;
  int32_t researchPoints = 0;
  int32_t supportPoints = 0;
  int32_t supportLevel = 0;
  int32_t designsSaved = 0;
  int32_t problemsFixed = 0;                  // problems of saved designs solved by the end
  std::vector<std::string> stationsStanding;  // bases and modules standing at the end
  // Invariant check (when asked for every month).
  int32_t monthsChecked = 0;
  int32_t invariantBreaches = 0;
  std::vector<std::string> firstBreaches;  // the first few, with their month
  // Empty when every month asked for was played; otherwise why the player stopped early.
  std::string stoppedBecause;
};

// Plays `months` turns of the game from where it stands. The player changes the world only
// through the game's actions and requests, as a person playing would.
TAutoplaySummary Autoplay(TGameSession& game, int32_t months, const TAutoplayOptions& options);

// The state of the game as the summary reports it (the counters of a run stay zero).
TAutoplaySummary SummarizeGame(TECSWorld& world);

// Human-readable summary, several lines, each ended by "\n".
std::string SummaryText(const TAutoplaySummary& summary);
// The same for programs; stable field names.
nlohmann::ordered_json SummaryJson(const TAutoplaySummary& summary);
