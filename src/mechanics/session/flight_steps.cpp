// The launch and a stage played one step per call, with the pending problem roll shown apart.
#include "mechanics/session/flight_steps.h"

#include "mechanics/flight/launch_problems.h"
#include "mechanics/flight/launch_script.h"
#include "model/components.h"

namespace {

bool IsLost(TECSEntity mission) {
  TMissionStatus status{};
  return mission.TryGet(status) && status == TMissionStatus::Failed;
}

}  // namespace

void BeginLaunch(TECSEntity mission) { StartLaunchScript(mission); }

TFlightProblemRoll RollLaunchCheckpoint(TECSEntity mission, int32_t checkpointCount) {
  return RollFlightProblems(mission, true, checkpointCount);
}

bool FinishLaunch(TECSEntity mission) {
  // A lost link took the script away; a lost mission keeps nothing to finish.
  if (!mission.Has<TScript>() || IsLost(mission)) return false;
  FinishScript(mission);
  return true;
}

void BeginStage(TECSEntity mission) {
  if (mission.Has<TScript>()) return;
  ClearStageResult(mission);
  StartStageScript(mission);
}

TStageLine NextStageLine(TECSEntity mission) {
  TStageLine step;
  TScript script = mission.Get<TScript>();
  step.Line = NextScriptLine(script);
  if (step.Line.empty()) {
    FinishScript(mission);
    step.Finished = true;
    return step;
  }
  mission.Set(script);
  step.Problem = RollFlightProblems(mission, script.atLaunch, script.count);
  // A problem takes the screen over from the stage result.
  if (step.Problem.fired) ClearStageResult(mission);
  return step;
}

std::optional<TPendingProblemRoll> PendingProblemRoll(TECSEntity mission) {
  TProblemRollResult result;
  if (!mission.TryGet(result)) return std::nullopt;
  TPendingProblemRoll pending;
  TMissionPendingProblem problem;
  if (mission.TryGet(problem) && !problem.prob.IsNull())
    pending.Problem = TECSEntity{mission.World, problem.prob.Id};
  if (!pending.Problem.IsNull()) pending.FailChance = ProblemFailChance(pending.Problem, mission);
  pending.Roll = result.roll;
  pending.Success = result.success;
  return pending;
}

std::string RevealProblemRoll(TECSEntity mission) { return ResolvePendingProblem(mission); }

bool FlightInterrupted(TECSEntity mission) {
  return IsLost(mission) || mission.Has<TMissionLinkLost>();
}
