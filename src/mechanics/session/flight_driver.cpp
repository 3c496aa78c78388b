// The launch viewer's and the mission launch screen's flight loops without a window: checkpoints
// and telemetry lines in order, each fired problem settled by the control centre's stored roll.
#include "mechanics/session/flight_driver.h"

#include <algorithm>

#include "launch3d/launch_sequence.h"
#include "mechanics/session/flight_steps.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// A script holds at most 24 lines; anything longer means the script is not advancing.
constexpr int32_t MaxScriptTicks = 64;

TMissionStatus StatusOf(TECSEntity mission) {
  TMissionStatus status{};
  mission.TryGet(status);
  return status;
}

bool IsLost(TECSEntity mission) {
  return StatusOf(mission) == TMissionStatus::Failed;
}

// Copies the mission's log into a report as it grows: only lines not reported yet are added,
// and a line already written by the caller (the fired problem's text, a closing text) is not
// repeated when the log holds it too.
class TMessageFollower {
 public:
  TMessageFollower(TECSEntity mission, TFlightReport& report)
      : FMission(mission), FReport(report) {}

  // Takes the current log as already seen (after a script start cleared it).
  void Skip() { FSeen = MissionMessages(FMission); }

  void Report(const std::string& alreadyWritten = {}) {
    const std::vector<std::string> now = MissionMessages(FMission);
    // The log only grows between clears; a log that no longer starts with what was seen was
    // cleared and refilled, and all of it is new.
    const bool grown =
        now.size() >= FSeen.size() && std::equal(FSeen.begin(), FSeen.end(), now.begin());
    bool skipped = alreadyWritten.empty();
    for (size_t i = grown ? FSeen.size() : 0; i < now.size(); ++i) {
      if (!skipped && now[i] == alreadyWritten) {
        skipped = true;
        continue;
      }
      FReport.Lines.push_back(now[i]);
    }
    FSeen = now;
  }

 private:
  TECSEntity FMission;
  TFlightReport& FReport;
  std::vector<std::string> FSeen;
};

// A fired problem as both screens settle it: the problem's line, the log, then mission
// control's stored roll revealed and its closing line.
void SettleProblem(TECSEntity mission, const TFlightProblemRoll& roll, TMessageFollower& log,
                   TFlightReport& report) {
  report.Lines.push_back(roll.text);
  log.Report(roll.text);
  if (!PendingProblemRoll(mission)) return;
  const std::string closing = RevealProblemRoll(mission);
  if (!closing.empty()) report.Lines.push_back(closing);
  log.Report(closing);
}

// The stages drawn for the mission's rocket: one per stage of its selected design (the kick
// stage is not drawn), at least one.
int32_t DrawnStageCount(TECSEntity mission) {
  TSelectedRocket rocket;
  TStagesData stages;
  if (!mission.TryGet(rocket) || !rocket.v.TryGet(stages)) return 1;
  return std::max(1, stages.count);
}

std::string DateText(TECSEntity mission, int32_t date) {
  return FormatGameDate(date) + " (" + std::to_string(MonthsUntil(*mission.World, date)) + " mo.)";
}

}  // namespace

std::string FlightBlocker(TECSEntity mission) {
  if (mission.IsNull() || mission.World == nullptr || !mission.Has<TMission>())
    return "not a mission";
  TMissionStatus status;
  if (!mission.TryGet(status)) return "the mission is not accepted";
  TFutureEvent event;
  const bool waiting = mission.TryGet(event);
  switch (status) {
    case TMissionStatus::SelectingPayload:
      return "the mission waits for its payload to be chosen and built";
    case TMissionStatus::BuildingPayload:
      return waiting ? "the payload is being built until " + DateText(mission, event.v)
                     : "the payload is being built";
    case TMissionStatus::SelectingRocket:
      return "the mission waits for its rocket to be chosen and built";
    case TMissionStatus::BuildingRocket:
      return waiting ? "the rocket is being built until " + DateText(mission, event.v)
                     : "the rocket is being built";
    case TMissionStatus::SelectingLaunch: {
      TPlannedLaunch planned;
      return mission.TryGet(planned)
                 ? "the launch is planned for " + DateText(mission, planned.date)
                 : "the mission waits for a launch month to be planned";
    }
    case TMissionStatus::Failed:
      return "the mission is lost";
    case TMissionStatus::Complete:
      return "the mission is complete";
    case TMissionStatus::Launch:
    case TMissionStatus::Flight:
      break;
  }
  TMissionLinkLost lost;
  if (mission.TryGet(lost))
    return "the link with the craft is lost; mission control tries to restore it in " +
           DateText(mission, lost.resolveDate);
  if (status == TMissionStatus::Flight) {
    if (waiting) return "the next stage is due in " + DateText(mission, event.v);
    if (!mission.Has<TCurrentStage>()) return "the mission has no stage to fly";
  }
  return {};
}

TFlightReport PlayLaunch(TECSEntity mission) {
  TFlightReport report;
  report.Refusal = FlightBlocker(mission);
  if (report.Refusal.empty() && StatusOf(mission) != TMissionStatus::Launch)
    report.Refusal = "the mission is already in flight; fly its stage instead";
  if (!report.Refusal.empty()) return report;
  report.Played = true;

  // The timeline the viewer builds for this rocket: a fairing whenever more than one stage is
  // drawn, and the default final pitch.
  const int32_t stages = DrawnStageCount(mission);
  TLaunchSequence sequence;
  sequence.Configure(stages, stages >= 2, 90.0f);
  const std::vector<TLaunchCheckpoint>& checkpoints = sequence.Checkpoints();
  const int32_t checks = std::max<int32_t>(1, int32_t(checkpoints.size()));

  BeginLaunch(mission);
  TMessageFollower log(mission, report);
  log.Skip();
  for (size_t i = 0; i < checkpoints.size(); ++i) {
    const TFlightProblemRoll roll = RollLaunchCheckpoint(mission, checks);
    if (!roll.fired) continue;
    SettleProblem(mission, roll, log, report);
    if (IsLost(mission)) return report;
  }
  // A lost link took the script away: the launch stays to be played again once contact returns.
  if (FinishLaunch(mission)) log.Report();
  return report;
}

TFlightReport FlyStage(TECSEntity mission) {
  TFlightReport report;
  report.Refusal = FlightBlocker(mission);
  if (report.Refusal.empty() && StatusOf(mission) != TMissionStatus::Flight)
    report.Refusal = "the mission waits for its launch";
  if (!report.Refusal.empty()) return report;
  report.Played = true;
  TMessageFollower log(mission, report);

  // A game saved in the middle of a stage: the waiting problem is settled and the interrupted
  // script goes on, as the screen resumes it.
  if (PendingProblemRoll(mission)) {
    log.Skip();
    const std::string closing = RevealProblemRoll(mission);
    if (!closing.empty()) report.Lines.push_back(closing);
    log.Report(closing);
    if (FlightInterrupted(mission)) return report;
  }
  BeginStage(mission);
  log.Skip();

  for (int32_t tick = 0; tick < MaxScriptTicks && mission.Has<TScript>(); ++tick) {
    const TStageLine step = NextStageLine(mission);
    if (step.Finished) {
      log.Report();
      break;
    }
    report.Lines.push_back(step.Line);
    if (!step.Problem.fired) continue;
    SettleProblem(mission, step.Problem, log, report);
    if (FlightInterrupted(mission)) break;
  }
  return report;
}
