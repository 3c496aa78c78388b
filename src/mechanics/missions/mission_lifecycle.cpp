// Offers, acceptance and the preparation actions of a mission.
#include "mechanics/missions/mission_lifecycle.h"

#include <algorithm>

#include "mechanics/economy/bonuses.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/economy/economy.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/research/research.h"

namespace {

// Decides which missions the player can see and accept, which accepted ones wait for a decision,
// and clears away a mission with what it owns. The checks build on each other: availability starts
// from the offer check and adds research, and the test for an acceptable offer adds a free slot.
// The status component is the dividing mark: a mission without one is at most an offer, and one
// with it counts against the mission limit.
bool ProgrammeMissionFinished(TECSWorld& world, int32_t id) {
  for (auto [mission, missionId] : world.Each<TMissionId>())
    if (missionId.v == id && mission.Has<TPrimaryFinished>()) return true;
  return false;
}

}  // namespace

bool MissionOffered(TECSEntity mission) {
  TMission m;
  if (mission.World == nullptr || !mission.TryGet(m) || mission.Has<TPrimaryFinished>()) return false;
  TECSWorld& world = *mission.World;
  TSpaceRange range;
  if (!m.body.TryGet(range)) return false;
  // Count is asked first, so a world without the allowed-ranges singleton offers nothing instead
  // of reading a missing one.
  if (world.Count<TAllowedRanges>() == 0 ||
      !world.Singleton<TAllowedRanges>().v.Contains(range))
    return false;
  if (m.crew > 0 && BuildingLevelOf(world, TBuildingKind::bkCosmonautCenter) <= 0) return false;
  TMissionPrereq prereq;
  if (mission.TryGet(prereq)) {
    // The stored count is clamped to the array, so a negative count checks no prerequisite and one
    // that is too large stops at the last slot.
    const int32_t count = std::clamp(prereq.count, 0, int32_t(prereq.ids.size()));
    for (int32_t i = 0; i < count; ++i)
      if (!ProgrammeMissionFinished(world, prereq.ids[size_t(i)])) return false;
  }
  return true;
}

bool MissionAvailable(TECSEntity mission) {
  if (!MissionOffered(mission)) return false;
  // A supplied payload needs neither a hull class nor devices researched, so the tests below are
  // skipped.
  if (mission.Has<TFixedPayload>()) return true;
  TPayloadRequirement req;
  if (!mission.TryGet(req) || !HullClassResearched(*mission.World, req.scClass)) return false;
  const int32_t count = std::clamp(req.deviceCount, 0, int32_t(req.devices.size()));
  for (int32_t i = 0; i < count; ++i)
    if (!IsResearched(req.devices[size_t(i)])) return false;
  return true;
}

bool MissionOnOffer(TECSEntity mission) {
  return !mission.Has<TMissionStatus>() && MissionOffered(mission);
}

bool OfferAcceptableNow(TECSWorld& world) {
  if (!MissionSlotFree(world)) return false;
  for (auto [mission, data] : world.Each<TMission>()) {
    (void)data;
    // MissionAvailable does not look at the status, so accepted missions have to be left out here.
    if (!mission.Has<TMissionStatus>() && MissionAvailable(mission)) return true;
  }
  return false;
}

bool HullClassResearched(TECSWorld& world, TSCClass scClass) {
  for (auto [hull, type] : world.Each<TSCType>())
    if (type.scClass == scClass && IsResearched(hull)) return true;
  return false;
}

int32_t AcceptedMissionCount(TECSWorld& world) { return world.Count<TMissionStatus>(); }

bool MissionSlotFree(TECSWorld& world) {
  // Without a limit component no slot is free. With a limit of 3, two accepted missions leave a
  // slot and three do not.
  return world.Count<TMaxMissions>() > 0 &&
         AcceptedMissionCount(world) < world.Singleton<TMaxMissions>().v;
}

bool MissionNeedsAction(TECSEntity mission) {
  TMissionStatus status;
  if (!mission.TryGet(status)) return false;
  switch (status) {
    case TMissionStatus::SelectingPayload: {
      TPartData part;
      TMission m;
      if (mission.TryGet(m)) m.payload.TryGet(part);
      return mission.World->Count<TMoney>() > 0 &&
             mission.World->Singleton<TMoney>().v >= part.cost;
    }
    case TMissionStatus::SelectingRocket: return true;
    case TMissionStatus::SelectingLaunch: return !mission.Has<TPlannedLaunch>();
    case TMissionStatus::Launch:
    // A pending event means the mission is only waiting for its date; without one it is the
    // player's turn.
    case TMissionStatus::Flight: return !mission.Has<TFutureEvent>();
    default: return false;
  }
}

int32_t LongestStageTime(TECSEntity mission) {
  // Read in place: a stage's name is not needed here.
  const TMissionStages* stages = mission.Find<TMissionStages>();
  if (stages == nullptr) return 0;
  // Stages are compared, not added: times of 4, 9 and 6 give 9.
  int32_t longest = 0;
  const int32_t count = std::clamp(stages->count, 0, int32_t(stages->stages.size()));
  for (int32_t i = 0; i < count; ++i)
    if (const TMissionStage* stage = stages->stages[size_t(i)].Find<TMissionStage>())
      longest = std::max(longest, stage->time);
  return longest;
}

void DestroyMission(TECSEntity mission) {
  // Messages and effects are cleared through the mission's handle, so this comes before RemoveAll
  // strips its components.
  ClearMissionMessages(mission);
  DestroyMissionEffects(mission);
  TMissionStages stages;
  if (mission.TryGet(stages)) {
    const int32_t count = std::clamp(stages.count, 0, int32_t(stages.stages.size()));
    for (int32_t i = 0; i < count; ++i) {
      const TECSEntity stage = stages.stages[size_t(i)];
      // A stage handle equal to the mission's own is skipped, as it would strip the mission before
      // its payload is read below.
      if (stage.Has<TMissionStage>() && stage.Id != mission.Id) stage.RemoveAll();
    }
  }
  // Only a payload made for this mission goes; a design or a shared estimate stays.
  TMission m;
  if (mission.TryGet(m) && m.payload.Id != mission.Id && m.payload.Has<TPayloadPart>() &&
      !mission.Has<TIsPrimary>() && !m.payload.Has<TPayloadTemplate>() &&
      !m.payload.Has<TPayloadProject>())
    m.payload.RemoveAll();
  mission.RemoveAll();
}
