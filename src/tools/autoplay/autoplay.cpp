// The computer player's month: fly what waits, pick research, look after problems and the test
// range, move the missions on, take new ones, build, then press the next-turn button.
#include "tools/autoplay/autoplay.h"

#include <exception>
#include <string>

#include "mechanics/turn/calendar.h"
#include "model/display_texts.h"
#include "tools/autoplay/player.h"
#include "tools/autoplay/player_buildings.h"
#include "tools/autoplay/player_fleet.h"
#include "tools/autoplay/player_flights.h"
#include "tools/autoplay/player_missions.h"
#include "tools/autoplay/player_problems.h"
#include "tools/autoplay/player_research.h"
#include "inspect/world_json.h"

namespace {

// Breaches kept word for word in the summary; the rest are only counted.
constexpr size_t BreachesKept = 10;
// Attempts at the next-turn button in one month before the player gives up.
constexpr int32_t TurnAttempts = 4;

void PlayMonth(TPlayer& p) {
  FlyMissions(p);
  ChooseResearch(p);
  ManageProblems(p);
  AdvanceMissions(p);
  AcceptMissions(p);
  AdvanceMissions(p);
  UpgradeBuildings(p);
  ArchiveOldDesigns(p);
}

// The next-turn button; a mission it stops at is flown, or closed when it cannot be. Returns
// the reason when no turn could be taken.
std::string EndMonth(TPlayer& p) {
  for (int32_t attempt = 0; attempt < TurnAttempts; ++attempt) {
    const TTurnOutcome outcome = p.Game.NextTurn(p.Options.AutosaveFolder);
    if (outcome.Taken) {
      if (!outcome.AutosaveError.empty()) p.Note("automatic save failed: " + outcome.AutosaveError);
      p.NoteAll(outcome.Notices, "notice: ");
      CountTurnOutcomes(p);
      return {};
    }
    FlyMissions(p);
    if (p.Game.MissionWaitingForPlayer() == outcome.WaitingMission)
      CloseUnflyableMission(p, outcome.WaitingMission);
  }
  return "the mission " + MissionName(p.Game.MissionWaitingForPlayer()) +
         " waits for the player and cannot be flown";
}

void Check(TPlayer& p) {
  const std::vector<std::string> breaches = CheckGame(p.W);
  ++p.Summary.monthsChecked;
  p.Summary.invariantBreaches += int32_t(breaches.size());
  for (const std::string& b : breaches) {
    p.Note("invariant breach: " + b);
    if (p.Summary.firstBreaches.size() < BreachesKept)
      p.Summary.firstBreaches.push_back(FormatGameDate(p.Date()) + ": " + b);
  }
}

// The summary's picture of the world, keeping the counters of the run.
void TakeState(TAutoplaySummary& summary, TECSWorld& world) {
  const TAutoplaySummary state = SummarizeGame(world);
  summary.finalDate = state.finalDate;
  summary.programmeCompleted = state.programmeCompleted;
  summary.programmeTotal = state.programmeTotal;
  summary.programmeByRange = state.programmeByRange;
  summary.programmeCompletedNames = state.programmeCompletedNames;
  summary.researchComplete = state.researchComplete;
  summary.researchTotal = state.researchTotal;
  summary.bonusNodesComplete = state.bonusNodesComplete;
  summary.bonusNodesTotal = state.bonusNodesTotal;
  summary.buildings = state.buildings;
  summary.money = state.money;
  summary.researchPoints = state.researchPoints;
  summary.supportPoints = state.supportPoints;
  summary.supportLevel = state.supportLevel;
  summary.designsSaved = state.designsSaved;
  summary.problemsFixed = state.problemsFixed;
  summary.stationsStanding = state.stationsStanding;
}

}  // namespace

TAutoplaySummary Autoplay(TGameSession& game, int32_t months, const TAutoplayOptions& options) {
  TAutoplaySummary summary;
  summary.startDate = CurrentDate(game.World());
  TPlayer player(game, options, summary);
  try {
    for (int32_t month = 0; month < months; ++month) {
      PlayMonth(player);
      summary.stoppedBecause = EndMonth(player);
      if (!summary.stoppedBecause.empty()) break;
      ++summary.monthsPlayed;
      if (options.CheckEveryMonth) Check(player);
    }
  } catch (const std::exception& e) {
    // A fault of the game's rules: the run stops and says so rather than taking the tool down.
    summary.stoppedBecause = std::string("error: ") + e.what();
    player.Note(summary.stoppedBecause);
  }
  TakeState(summary, game.World());
  return summary;
}
