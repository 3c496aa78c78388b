// Launches and stages, played through the launch viewer's and the mission launch screen's loops
// (every fired problem settled by mission control's roll), with the outcome of every flight.
#include "tools/autoplay/player_flights.h"

#include <string>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/session/flight_driver.h"

namespace {

// Upper bound on the passes Fly makes over one mission in a single call, so a mission that keeps
// coming up ready cannot hold the loop forever.
constexpr int32_t MaxPlaysPerMission = 40;
const std::string LostToProblem = "Миссия потеряна из-за проблемы \"";

// Why a flight was lost, from what the screens showed: the problem whose effect ended it.
std::string LossReason(const std::vector<std::string>& lines) {
  // Searched from the newest line back, so the last problem reported as fatal gives the reason;
  // rfind at position 0 tests only the start of the line.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->rfind(LostToProblem, 0) != 0) continue;
    const size_t start = LostToProblem.size();
    // The name runs to the next quote, or to the end of the line when there is none: a line ending
    // in "Leak" after the prefix's opening quote gives "problem: Leak".
    const size_t end = it->find('"', start);
    return "problem: " +
           it->substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  return lines.empty() ? "lost in flight" : "lost in flight: " + lines.back();
}

void CountFailure(TPlayer& p, TECSEntity mission, const std::string& reason) {
  // Settled holds the ids already counted, shared with CountSuccess. A failed mission met again by
  // CountTurnOutcomes therefore keeps its first reason and is not counted twice.
  if (!p.Settled.insert(mission.Id).second) return;
  ++p.Summary.missionsFailed;
  ++p.Summary.failureReasons[reason];
  p.Note(MissionName(mission) + " failed: " + reason);
}

void CountSuccess(TPlayer& p, TECSEntity mission) {
  if (!p.Settled.insert(mission.Id).second) return;
  // The first matching tag decides, so a mission adds to one counter at most; without any of the
  // three it only gets the note.
  if (mission.Has<TRepairMission>())
    ++p.Summary.repairsCompleted;
  else if (mission.Has<TResupplyMission>())
    ++p.Summary.resuppliesCompleted;
  else if (mission.Has<TContractSource>())
    ++p.Summary.contractsCompleted;
  p.Note(MissionName(mission) + " complete" + (mission.Has<TReducedMission>() ? " (reduced)" : ""));
}

void Fly(TPlayer& p, TECSEntity mission) {
  for (int32_t i = 0; i < MaxPlaysPerMission; ++i) {
    const TMissionStatus status = StatusOf(mission);
    if ((status != TMissionStatus::Launch && status != TMissionStatus::Flight) ||
        !FlightBlocker(mission).empty())
      return;
    // Taken before playing, since the play itself can change the status.
    const bool launch = status == TMissionStatus::Launch;
    const TFlightReport report = launch ? PlayLaunch(mission) : FlyStage(mission);
    if (!report.Played) return;
    if (launch) {
      ++p.Summary.launches;
      p.Note(MissionName(mission) + ": launch");
    }
    for (const std::string& line : report.Lines) p.Note("  " + line);
    p.Refresh();
    const TMissionStatus after = StatusOf(mission);
    if (after == TMissionStatus::Failed) CountFailure(p, mission, LossReason(report.Lines));
    if (after == TMissionStatus::Complete) CountSuccess(p, mission);
  }
}

}  // namespace

void FlyMissions(TPlayer& p) {
  // Gathered first, so that no flight is played while the storage is being walked.
  std::vector<TECSEntity> accepted;
  for (TECSEntity m : p.W.Storage<TMissionStatus>().Entities()) accepted.push_back(m);
  for (TECSEntity m : accepted) Fly(p, m);
}

void CountTurnOutcomes(TPlayer& p) {
  for (auto [m, status] : p.W.Each<TMissionStatus>())
    if (status == TMissionStatus::Failed) CountFailure(p, m, "link never restored");
  // Cleaned-up missions are forgotten (their ids may be used again).
  for (auto it = p.Settled.begin(); it != p.Settled.end();) {
    // An id left here would make a later mission that reuses it look already counted.
    if (!p.W.Unpack(*it).Has<TMissionStatus>())
      it = p.Settled.erase(it);
    else
      ++it;
  }
}

bool CloseUnflyableMission(TPlayer& p, TECSEntity mission) {
  if (mission.IsNull() || !mission.Has<TMissionLinkLost>() || mission.Has<TScript>() ||
      mission.Has<TProblemRollResult>())
    return false;
  // Counted while the mission still exists to be named; if the removal is refused, a repeated call
  // adds nothing.
  CountFailure(p, mission, "link lost, mission closed");
  // The launch screen's "Завершить миссиию".
  if (!RemoveMission(mission)) return false;
  p.Refresh();
  return true;
}
