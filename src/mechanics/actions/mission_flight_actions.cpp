// The steps of a mission's flight, each a check and the step it guards.
#include "mechanics/actions/mission_flight_actions.h"

#include <utility>

#include "mechanics/flight/launch_script.h"
#include "mechanics/session/flight_steps.h"

namespace {

using R = TActionResult;

// Shorthand for the flight refusals, which share WrongStep and differ only in their text.
R Refused(std::string text) { return R::Refused(TRefusal::WrongStep, std::move(text)); }

}  // namespace

TMissionFlightState MissionFlightState(TECSEntity mission) {
  TMissionFlightState f;
  // For anything but a mission the defaults are returned, with which CanFly, CanResolve and
  // CanMoveOn all answer false.
  if (mission.IsNull() || mission.World == nullptr || !mission.Has<TMission>()) return f;
  f.Accepted = mission.TryGet(f.Status);
  TCurrentStage stage;
  f.HasStage = mission.TryGet(stage);
  f.StageIndex = stage.index;
  f.Script = mission.Has<TScript>();
  f.Pending = mission.Has<TMissionPendingProblem>();
  f.Rolled = mission.Has<TProblemRollResult>();
  f.LinkLost = mission.Has<TMissionLinkLost>();
  f.StageDone = mission.Has<TStageComplete>();
  f.Waiting = mission.Has<TFutureEvent>();
  return f;
}

TActionResult CanFlyMissionStep(TECSEntity mission) {
  const TMissionFlightState f = MissionFlightState(mission);
  if (!f.Accepted) return R::Refused(TRefusal::NotAccepted, "Миссия не принята");
  // CanFly decides alone; the tests below only pick the reason, the more final ones first. A
  // flight still waiting for its month, with no other flag set, falls through to the last text.
  if (f.CanFly()) return R::Done();
  if (f.Over()) return R::Refused(TRefusal::MissionOver, "Миссия завершена");
  if (!f.Launched()) return Refused("Миссия ещё не готова к запуску");
  if (f.LinkLost) return Refused("Связь с аппаратом потеряна");
  if (f.Pending || f.Rolled) return Refused("ЦУП ещё не принял меры против проблемы");
  if (f.Script) return Refused("Этап уже выполняется");
  if (f.StageDone) return Refused("Итоги этапа ещё не просмотрены");
  return Refused("Следующий этап ещё не наступил");
}

// For a mission in Launch this answers Done and changes nothing.
TActionResult StartMissionStage(TECSEntity mission) {
  R can = CanFlyMissionStep(mission);
  if (!can) return can;
  // A launch is begun by its 3D show.
  if (mission.Get<TMissionStatus>() == TMissionStatus::Flight) BeginStage(mission);
  return can;
}

TActionResult CanResolveMissionProblem(TECSEntity mission) {
  // Both the pending problem and its roll must be there: the step reveals a result already rolled.
  if (MissionFlightState(mission).CanResolve()) return R::Done();
  return Refused("Нет проблемы, против которой ЦУП принимает меры");
}

TActionResult ResolveMissionProblem(TECSEntity mission, std::string& closing) {
  R can = CanResolveMissionProblem(mission);
  if (!can) return can;
  // `closing` is written only here, so after a refusal it keeps what the caller had in it.
  closing = RevealProblemRoll(mission);
  return can;
}

TActionResult CanGoToNextStage(TECSEntity mission) {
  if (MissionFlightState(mission).CanMoveOn()) return R::Done();
  return Refused("Нет завершённого этапа");
}

TActionResult GoToNextStage(TECSEntity mission) {
  R can = CanGoToNextStage(mission);
  if (!can) return can;
  // CanFly refuses while the stage's result is held, so the next stage cannot be flown before this
  // step.
  ClearStageResult(mission);
  return can;
}
