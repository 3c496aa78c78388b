// The end of a mission: monthly log clearing and marking, clean-up of finished missions, and
// cancellation back to the offers.
#include "mechanics/missions/mission_cleanup.h"

#include "mechanics/contracts/contract_completion.h"
#include "mechanics/design/design_work.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/journal/history.h"
#include "mechanics/journal/journal.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"

namespace {

// Removes each listed component where the entity has it.
template <class... T> void RemoveIfPresent(TECSEntity e) {
  (e.World->Storage<T>().RemoveIfPresent(e.Id), ...);
}

template <class T> void AddXPToSelected(TECSEntity mission, int32_t xp) {
  T selected;
  if (mission.TryGet(selected) && !selected.v.IsNull()) AddDesignXP(selected.v, xp);
}

bool IsComplete(TECSEntity mission) {
  TMissionStatus status;
  return mission.TryGet(status) && status == TMissionStatus::Complete;
}

}  // namespace

std::unique_ptr<TECSFilter> TAutocleanMissions::Filter() {
  auto f = FWorld->Filter();
  f->Include<TMissionStatus>();
  return f;
}

void TAutocleanMissions::Process(TECSEntity e) {
  ClearMissionMessages(e);
  const TMissionStatus status = e.Get<TMissionStatus>();
  if (status != TMissionStatus::Failed && status != TMissionStatus::Complete) return;
  e.Put(TRemoveFinishedMission{});
  AddXPToSelected<TSelectedRocket>(e, 2);
  AddXPToSelected<TSelectedRB>(e, 2);
  AddXPToSelected<TSelectedPayload>(e, 2);
}

std::unique_ptr<TECSFilter> TCleanupFinishedMissions::Filter() {
  auto f = FWorld->Filter();
  f->Include<TRemoveFinishedMission>();
  return f;
}

void TCleanupFinishedMissions::Process(TECSEntity e) {
  ClearMissionMessages(e);
  RecordMissionCleaned(e);
  if (!e.Has<TIsPrimary>()) {
    // Contracts, repairs and resupplies: paid and destroyed, or kept as an installation.
    ContractCompletionSteps(e);
    return;
  }
  if (!IsComplete(e) || e.Has<TReducedMission>()) {
    // Failed, or completed only in a reduced form: the mission is offered again.
    RemoveIfPresent<TMissionStatus, TPlannedLaunch, TStageComplete, TMissionAwardBonus,
                    TCurrentStage, TScript, TProblemFound, TStageFiredProblems>(e);
    RestoreFullMission(e);
    DestroyMissionEffects(e);
    RemoveIfPresent<TMissionLinkLost, TMissionPendingProblem, TProblemRollResult,
                    TLandingRewardHalf>(e);
  } else {
    RemoveIfPresent<TMissionStatus, TPlannedLaunch, TStageComplete, TCurrentStage, TScript,
                    TProblemFound, TStageFiredProblems>(e);
    DestroyMissionEffects(e);
    RemoveIfPresent<TMissionLinkLost, TMissionPendingProblem, TProblemRollResult>(e);
    e.Put(TPrimaryFinished{CurrentDate(*FWorld)});
    RecordHistoryFirst(e);
  }
  RemoveIfPresent<TRemoveFinishedMission>(e);
}

std::unique_ptr<TECSFilter> TCancelMissions::Filter() {
  auto f = FWorld->Filter();
  f->Include<TCancelMission>();
  return f;
}

void TCancelMissions::Process(TECSEntity e) {
  RecordMissionEnded(e, TFlightOutcome::moCancelled, {});
  RemoveIfPresent<TMissionAwardBonus>(e);
  ClearMissionMessages(e);
  RemoveIfPresent<TMissionStatus, TFutureEvent, TCancelMission, TStageComplete, TPlannedLaunch,
                  TCurrentStage, TScript, TProblemFound>(e);
  // A reduced mission gets its full goal back before the reduction record goes; dropping the
  // record alone would leave the offer cut short for good.
  RestoreFullMission(e);
  RemoveIfPresent<TReducedMission>(e);
  DestroyMissionEffects(e);
  RemoveIfPresent<TLandingRewardHalf, TMissionLinkLost, TMissionPendingProblem,
                  TProblemRollResult, TRocketProject, TSelectedRocket, TSelectedRB,
                  TSelectedPayload>(e);
}
