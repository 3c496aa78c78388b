// Mission requirements, the status steps driven by completed events, and expired offers.
#include "mechanics/missions/mission_status.h"

#include <algorithm>

#include "mechanics/journal/journal.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"

// Keeps mission totals, statuses and open offers up to date, one entity at a time as each filter
// selects it. The totals are what LaunchDateRating compares with the achievable delta-V. A status
// step needs both a completed event and a status, while the deadline system takes only entities
// without a status, so an accepted mission is never withdrawn here.
std::unique_ptr<TECSFilter> TCalculateMissionRequirements::Filter() {
  auto f = FWorld->Filter();
  f->Include<TMission>().Include<TMissionStages>();
  return f;
}

void TCalculateMissionRequirements::Process(TECSEntity e) {
  const TMissionStages& stages = e.GetPtr<TMissionStages>();
  // The sum is kept in 64 bits and clamped when stored: two stages needing 1500000000 each add up
  // to 3000000000, which is stored as 2147483647.
  int64_t deltaV = 0;
  const int32_t count = std::clamp(stages.count, 0, int32_t(stages.stages.size()));
  for (int32_t i = 0; i < count; ++i) {
    TNeededDeltaV need;
    if (stages.stages[size_t(i)].TryGet(need)) deltaV += need.dv;
  }
  // Read in place: the mission and its payload carry names this month's sums do not need.
  const TPartData* part = e.Read<TMission>().payload.Find<TPartData>();
  const int32_t weight = part != nullptr ? part->weight : 0;
  e.Put(TMissionRequirements{int32_t(std::clamp<int64_t>(deltaV, INT32_MIN, INT32_MAX)), weight});
}

std::unique_ptr<TECSFilter> TUpdateMissionStatus::Filter() {
  auto f = FWorld->Filter();
  f->Include<TFutureEventComplete>().Include<TMissionStatus>();
  return f;
}

void TUpdateMissionStatus::Process(TECSEntity e) {
  TMission mission;
  e.TryGet(mission);
  // The status is read once, so a mission moves by one step per call: BuildingPayload becomes
  // SelectingRocket and does not run on into a later case.
  switch (e.Get<TMissionStatus>()) {
    case TMissionStatus::SelectingLaunch:
      e.Set(TMissionStatus::Launch);
      AddNotificationAbout(*FWorld, {TJournalKind::jkMission, e}, "Миссия %s готова к запуску",
                           mission.name);
      break;
    case TMissionStatus::BuildingRocket: {
      e.Set(TMissionStatus::SelectingLaunch);
      TSelectedRocket rocket;
      TRocketProject project;
      if (e.TryGet(rocket)) rocket.v.TryGet(project);
      AddNotificationAbout(*FWorld, {TJournalKind::jkMission, e}, "Создание ракеты %s завершено",
                           project.name);
      break;
    }
    case TMissionStatus::BuildingPayload: {
      e.Set(TMissionStatus::SelectingRocket);
      TPartData part;
      mission.payload.TryGet(part);
      AddNotificationAbout(*FWorld, {TJournalKind::jkMission, e}, "Создание %s завершено",
                           part.name);
      break;
    }
    case TMissionStatus::Flight:
      // The status stays Flight between stages and only the index moves, written through the
      // pointer into the storage, so no Put is needed.
      if (TCurrentStage* stage = FWorld->Storage<TCurrentStage>().TryRef(e.Id)) {
        ++stage->index;
        AddNotificationAbout(*FWorld, {TJournalKind::jkMission, e},
                             "Следующий этап миссии %s готов к исполнению", mission.name);
      }
      break;
    default:
      break;
  }
}

std::unique_ptr<TECSFilter> TRemoveAfterDeadline::Filter() {
  auto f = FWorld->Filter();
  f->Include<TDeadline>().Exclude<TMissionStatus>();
  return f;
}

void TRemoveAfterDeadline::Process(TECSEntity e) {
  // The deadline month itself is already too late: with a deadline of 24 an offer stays at 23 and
  // goes at 24.
  if (CurrentDate(*FWorld) < e.Get<TDeadline>().v) return;
  TMission offer;
  e.TryGet(offer);
  // Written before DestroyMission, while the mission's kind can still be read. The entry refers to
  // no entity, because the mission is about to be stripped.
  AddJournalEntry(*FWorld,
                  MissionJournalKind(e) == TJournalKind::jkMission ? TJournalKind::jkContract
                                                                   : MissionJournalKind(e),
                  TECSEntity::Null(), "Заказ снят, срок истёк: " + offer.name);
  DestroyMission(e);
}
