// The launch's problem flow, shared by every screen that shows a launch.
#include "mechanics/session/launch_problem_show.h"

#include <algorithm>

#include "mechanics/session/flight_steps.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"

namespace {
// A forced debug problem: mission control fails against it 1 time in 100.
constexpr int32_t DebugFailChance = 1;
}  // namespace

// BeginLaunch runs inside the factory, so building the object already changes the mission. Later
// calls read the pending problem from FMission itself; the show keeps no copy of it.
TLaunchProblemShow TLaunchProblemShow::ForMission(TECSEntity mission) {
  TLaunchProblemShow show;
  show.FMission = mission;
  BeginLaunch(mission);
  return show;
}

TLaunchProblemShow TLaunchProblemShow::ForDebug(bool forceProblems, uint32_t seed) {
  TLaunchProblemShow show;
  show.FDebug = true;
  show.FForceProblems = forceProblems;
  // A multiplicative generator held at state 0 would yield only zeros, so seed 0 becomes 1 and
  // plays the same rolls as seed 1.
  show.FDebugRandom.seed(seed == 0 ? 1 : seed);
  return show;
}

std::optional<std::string> TLaunchProblemShow::Checkpoint(int32_t checkpointCount) {
  if (FDebug) {
    if (!FForceProblems) return std::nullopt;
    // Rolling when the problem fires, not when it is fixed, lets RollToShow and Resolve use the
    // same number.
    FDebugRoll = int32_t(std::uniform_int_distribution<int32_t>(1, 100)(FDebugRandom));
    FDebugPending = true;
    return "Отладка: проблема на этапе";
  }
  // A count of zero or less is passed on as 1.
  const TFlightProblemRoll roll = RollLaunchCheckpoint(FMission, std::max(1, checkpointCount));
  if (!roll.fired) return std::nullopt;
  return roll.text;
}

std::vector<std::string> TLaunchProblemShow::Log() const {
  if (FDebug) return {};
  return MissionMessages(FMission);
}

int32_t TLaunchProblemShow::FailChance() const {
  if (FDebug) return FDebugPending ? DebugFailChance : 0;
  const auto pending = PendingProblemRoll(FMission);
  return pending ? pending->FailChance : 0;
}

std::string TLaunchProblemShow::FixCaption() const {
  const int32_t fail = FailChance();
  return fail >= 100 ? "Провал" : fail <= 0 ? "Проблема решена" : "Устранить";
}

std::optional<int32_t> TLaunchProblemShow::RollToShow() const {
  const int32_t fail = FailChance();
  // Only chances from 1 to 99 leave the outcome open, so only they give a roll to animate.
  if (fail <= 0 || fail >= 100) return std::nullopt;
  if (FDebug) return FDebugPending ? std::optional<int32_t>(FDebugRoll) : std::nullopt;
  const auto pending = PendingProblemRoll(FMission);
  if (!pending || pending->Roll <= 0) return std::nullopt;
  return std::clamp(pending->Roll, 1, 100);
}

TLaunchProblemShow::TResolution TLaunchProblemShow::Resolve() {
  TResolution resolution;
  if (FDebug) {
    // The roll fails only at 1, the fail chance of a forced problem.
    resolution.ShowEnds = FDebugPending && FDebugRoll <= DebugFailChance;
    // With the problem cleared, FailChance falls back to 0 and a second Resolve cannot end the
    // show until another checkpoint fires.
    FDebugPending = false;
    return resolution;
  }
  if (PendingProblemRoll(FMission)) resolution.Closing = RevealProblemRoll(FMission);
  TMissionStatus status;
  // The status is read after the reveal, so a loss it causes is seen here; a mission without a
  // status does not end the show.
  resolution.ShowEnds = FMission.TryGet(status) && status == TMissionStatus::Failed;
  return resolution;
}

void TLaunchProblemShow::Finish() {
  if (!FDebug) FinishLaunch(FMission);
}
