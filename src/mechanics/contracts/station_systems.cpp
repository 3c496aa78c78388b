// The monthly life of stations: breakdowns, repairs and losses, and the supply of crewed bases.
#include "mechanics/contracts/station_systems.h"

#include <algorithm>
#include <vector>

#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/contracts/contract_parts.h"
#include "mechanics/contracts/station_missions.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"
#include "model/random_source.h"

namespace {

// Takes the first entity in dense storage order, or null when nothing carries T; both systems use
// that null to stop before changing anything.
template <class T>
TECSEntity FirstWith(TECSWorld& world) {
  const auto& storage = world.Storage<T>();
  return storage.DenseUsed > 0 ? world.Unpack(storage.Dense[0]) : TECSEntity::Null();
}

// Contract offers for bases and modules already carry their income, so only the finished mark
// tells a working installation from one still on offer.
bool IsFinishedInstallation(TECSEntity e) {
  return e.Has<TIncomeOnComplete>() && e.Has<TPrimaryFinished>();
}

// A module can be lost both on its own account and with its station; listing it twice would
// destroy the same entity twice.
void AddOnce(std::vector<TECSEntity>& list, TECSEntity e) {
  if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
}

// A lost module goes alone; a lost station takes every module attached to it along.
void CollectLost(TECSWorld& world, TECSEntity installation, std::vector<TECSEntity>& lost) {
  AddOnce(lost, installation);
  if (installation.Has<TStationModule>()) return;
  for (auto [e, module] : world.Each<TStationModule>())
    if (module.base.Id == installation.Id) AddOnce(lost, e);
}

void DestroyRepairMissionsFor(TECSWorld& world, TECSEntity target) {
  std::vector<TECSEntity> aimed;
  for (auto [mission, repair] : world.Each<TRepairMission>())
    if (repair.target.Id == target.Id) aimed.push_back(mission);
  // Destroying a mission reshuffles the storage, so the aimed ones are gathered first.
  for (TECSEntity mission : aimed) DestroyMission(mission);
}

}  // namespace

void TStationFailures::Execute() {
  TECSWorld& world = *FWorld;
  const TECSEntity repairTemplate = FirstWith<TRepairTemplate>(world);
  if (repairTemplate.IsNull()) return;
  const int32_t date = CurrentDate(world);

  // Losses and new failures are only gathered during this walk and applied afterwards, so the
  // storage being walked stays unchanged.
  std::vector<TECSEntity> healthy;
  std::vector<TECSEntity> lost;
  for (TECSEntity e : world.Storage<TIncomeOnComplete>().Entities()) {
    if (!e.Has<TPrimaryFinished>()) continue;
    TBaseFailed failure;
    if (!e.TryGet(failure)) {
      healthy.push_back(e);
    } else if (date >= failure.deadline && !MissionTargets<TRepairMission>(world, e, true)) {
      // An offer the player has not accepted does not save the installation, since the check above
      // counts accepted flights only.
      CollectLost(world, e, lost);
      TMission installation;
      e.TryGet(installation);
      AddNotificationAbout(world, {TJournalKind::jkStation, e},
                           "%s потеряна: ремонт не выполнен вовремя", installation.name);
    }
  }
  for (TECSEntity e : lost) {
    // Repair missions go first, while the installation they are matched against still exists.
    DestroyRepairMissionsFor(world, e);
    DestroyMission(e);
  }

  for (TECSEntity e : healthy) {
    // A module lost with its station is gone by now.
    if (!IsFinishedInstallation(e) || e.Has<TBaseFailed>()) continue;
    // With the threshold at 2, a roll of 0 or 1 breaks the installation and anything higher leaves
    // it working.
    if (Random(100) >= StationFailurePercent) continue;
    // The failure must be added before the repair mission is made, because that mission copies its
    // deadline from here: a breakdown in month 40 gives 58.
    e.Add(TBaseFailed{date, date + RepairDeadlineMonths});
    CreateRepairMission(e, repairTemplate);
  }

  // A repair offer that was withdrawn (its flight failed) is made again while time remains.
  for (TECSEntity e : world.Storage<TIncomeOnComplete>().Entities()) {
    // Here an offer counts even when not accepted, so installations that got one in the pass above
    // are not given a second. Repair missions carry no income component, so creating them does not
    // grow the storage being walked.
    TBaseFailed failure;
    if (!e.Has<TPrimaryFinished>() || !e.TryGet(failure)) continue;
    if (date < failure.deadline && !MissionTargets<TRepairMission>(world, e, false))
      CreateRepairMission(e, repairTemplate);
  }
}

void TStationSupply::Execute() {
  TECSWorld& world = *FWorld;
  const TECSEntity resupplyTemplate = FirstWith<TResupplyTemplate>(world);
  if (resupplyTemplate.IsNull()) return;
  // Supply stops at zero. The whole countdown runs before the check below, so a base going from 7
  // to 6 months calls for resupply this same turn.
  for (auto [e, stock] : world.Each<TResupply>())
    if (stock.supply > 0) --stock.supply;

  for (auto [e, stock] : world.Each<TResupply>()) {
    if (!e.Has<TIsBase>() || !e.Has<TPrimaryFinished>()) continue;
    if (stock.supply > ResupplyThresholdMonths) continue;
    // Any resupply mission for the base, accepted or not, holds back another; if none could be
    // created, the base asks again next turn.
    if (!MissionTargets<TResupplyMission>(world, e, false))
      CreateResupplyMission(e, resupplyTemplate);
  }
}
