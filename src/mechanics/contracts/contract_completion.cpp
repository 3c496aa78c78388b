// What a finished contract, repair or resupply mission leaves behind when it is cleaned up.
#include "mechanics/contracts/contract_completion.h"

#include <algorithm>

#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/contracts/contract_parts.h"
#include "mechanics/contracts/station_missions.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"

namespace {

// Each completion paying research points, or support, halves that part of later rewards.
void CountCompletion(TECSEntity contractTemplate, const TMissionReward& reward) {
  // A reward with both parts raises both counters; one with neither leaves the numbers as they
  // were.
  TContractCompletions completions = CompletionsOf(contractTemplate);
  if (reward.MonthScience > 0) ++completions.science;
  if (reward.support > 0) ++completions.support;
  contractTemplate.Put(completions);
}

void RepairStation(TECSWorld& world, TECSEntity target) {
  if (target.Has<TBaseFailed>()) target.Remove<TBaseFailed>();
  // The name comes from the station's own mission data; without it the repair still takes effect,
  // but no notice is sent.
  TMission station;
  if (target.TryGet(station))
    AddNotificationAbout(world, {TJournalKind::jkStation, target}, "%s снова работает",
                         station.name);
}

// Months of supply the devices of the mission's chosen payload design carry.
int32_t DeliveredSupply(TECSWorld& world, TECSEntity mission) {
  TSelectedPayload selected;
  TPayloadConfig config;
  // No chosen payload, or one without a configuration, delivers nothing.
  if (!mission.TryGet(selected) || !world.Unpack(selected.v.Id).TryGet(config)) return 0;
  int32_t months = 0;
  const int32_t count = std::clamp(config.deviceCount, 0, int32_t(config.devices.size()));
  for (int32_t i = 0; i < count; ++i) {
    TDeviceSupply supply;
    // Each slot counts by itself, so two copies of a device add twice; a device without supply
    // adds nothing. Devices of 6 months, none and 3 months give 9.
    if (world.Unpack(config.devices[size_t(i)].Id).TryGet(supply)) months += supply.months;
  }
  return months;
}

void ResupplyBase(TECSWorld& world, TECSEntity mission, TECSEntity target) {
  const int32_t extra = DeliveredSupply(world, mission);
  // The component must exist, which the caller tests before the call.
  TResupply& stock = target.GetPtr<TResupply>();
  // The sum is made in 64 bits and capped: a stock of 10 plus 6 with a capacity of 12 ends at 12.
  stock.supply = int32_t(std::min<int64_t>(SupplyCapacity(target), int64_t(stock.supply) + extra));
  TMission base;
  target.TryGet(base);
  AddNotificationAbout(world, {TJournalKind::jkStation, target},
                       "%s пополнена припасами (+%d мес.)", base.name, extra);
}

// The flown base or module stays as a finished installation with lasting income.
void BecomeInstallation(TECSWorld& world, TECSEntity mission) {
  // The status goes without a test because the caller has just read it; the other parts are
  // optional and are tested one by one. TMission and the base or module mark stay, so the
  // installation keeps its name and kind.
  mission.Remove<TMissionStatus>();
  if (mission.Has<TPlannedLaunch>()) mission.Remove<TPlannedLaunch>();
  if (mission.Has<TStageComplete>()) mission.Remove<TStageComplete>();
  if (mission.Has<TCurrentStage>()) mission.Remove<TCurrentStage>();
  if (mission.Has<TScript>()) mission.Remove<TScript>();
  if (mission.Has<TProblemFound>()) mission.Remove<TProblemFound>();
  if (mission.Has<TStageFiredProblems>()) mission.Remove<TStageFiredProblems>();
  if (mission.Has<TDeadline>()) mission.Remove<TDeadline>();
  if (mission.Has<TMissionAwardBonus>()) mission.Remove<TMissionAwardBonus>();
  if (mission.Has<TLandingRewardHalf>()) mission.Remove<TLandingRewardHalf>();
  if (mission.Has<TRemoveFinishedMission>()) mission.Remove<TRemoveFinishedMission>();
  DestroyMissionEffects(mission);
  mission.Add(TPrimaryFinished{CurrentDate(world)});
  TMission flown;
  // A crewed base starts with full supply. An uncrewed base or a station module gets no stock
  // here.
  if (mission.Has<TIsBase>() && mission.TryGet(flown) && flown.crew > 0)
    mission.Put(TResupply{SupplyCapacity(mission)});
}

}  // namespace

bool ContractCompletionSteps(TECSEntity mission) {
  TECSWorld& world = *mission.World;
  TMissionStatus status{};
  TContractSource source;
  // The source is read only after the status proves complete. A failed, reduced or sourceless
  // mission is destroyed below without being counted and without any effect on a station or base.
  const bool counted = mission.TryGet(status) && status == TMissionStatus::Complete &&
                       mission.TryGet(source) && !mission.Has<TReducedMission>();
  if (!counted) {
    DestroyMission(mission);
    return false;
  }

  const TECSEntity contractTemplate = world.Unpack(source.template_.Id);
  TMissionReward reward;
  mission.TryGet(reward);
  // A template that no longer resolves skips only the counting; the mission's own effect still
  // follows.
  if (!contractTemplate.IsNull()) CountCompletion(contractTemplate, reward);

  TRepairMission repair;
  TResupplyMission resupply;
  // The order decides the outcome: a mission with repair or resupply data is handled as such and
  // never reaches the installation branch.
  if (mission.TryGet(repair)) {
    if (!repair.target.IsNull()) RepairStation(world, world.Unpack(repair.target.Id));
  } else if (mission.TryGet(resupply)) {
    const TECSEntity target = world.Unpack(resupply.target.Id);
    // A target that keeps no supply stock is left alone, and the mission is still destroyed below.
    if (target.Has<TResupply>()) ResupplyBase(world, mission, target);
  } else if (mission.Has<TIsBase>() || mission.Has<TStationModule>()) {
    BecomeInstallation(world, mission);
    // Returning here keeps the entity from the destruction below.
    return true;
  }
  // Destruction comes last because the resupply step still reads the payload chosen on the
  // mission.
  DestroyMission(mission);
  return false;
}
