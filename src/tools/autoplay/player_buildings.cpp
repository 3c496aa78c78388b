// The order of building upgrades. Support points are never spent, only occupied, so an upgrade
// waiting for support does not hold the others back, except the few big steps (more antenna
// range, a third mission slot, the big launch pad) for which the support is saved up; money is
// spent, so the first upgrade the money cannot cover is saved up for.
#include "tools/autoplay/player_buildings.h"

#include <array>

#include "mechanics/actions/building_actions.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/economy/economy.h"

namespace {

struct TUpgradeGoal {
  TBuildingKind kind;
  int32_t level;
  bool savedFor = false;  // later upgrades wait while this one waits for support
};

constexpr auto Order = std::to_array<TUpgradeGoal>({
    {TBuildingKind::bkLab, 2},
    {TBuildingKind::bkPR, 1},
    {TBuildingKind::bkAdministration, 2},
    {TBuildingKind::bkAntenna, 2},
    {TBuildingKind::bkPR, 2},
    {TBuildingKind::bkRange, 2},
    {TBuildingKind::bkLaunchPad, 2},
    {TBuildingKind::bkCosmonautCenter, 1},
    {TBuildingKind::bkPR, 3},
    {TBuildingKind::bkAntenna, 3, true},
    {TBuildingKind::bkLab, 3},
    {TBuildingKind::bkRange, 3},
    {TBuildingKind::bkAdministration, 3, true},
    {TBuildingKind::bkAntenna, 4},
    {TBuildingKind::bkLaunchPad, 3},
    {TBuildingKind::bkControlCenter, 2},
    {TBuildingKind::bkCosmonautCenter, 2},
    {TBuildingKind::bkCosmonautCenter, 3},
    {TBuildingKind::bkControlCenter, 3},
    {TBuildingKind::bkAdministration, 4},
});

// Whether the goal is worth its price now: a bigger launch pad only once a rocket needs one.
bool Wanted(const TPlayer& p, const TUpgradeGoal& goal) {
  if (goal.kind == TBuildingKind::bkLaunchPad) return p.LaunchPadWanted >= goal.level;
  return true;
}

}  // namespace

void UpgradeBuildings(TPlayer& p) {
  for (const TUpgradeGoal& goal : Order) {
    const TECSEntity building = FindBuilding(p.W, goal.kind);
    if (building.IsNull() || BuildingEffectiveLevel(building) >= goal.level) continue;
    if (!Wanted(p, goal)) continue;
    if (building.Has<TBuildingUpgrade>()) continue;
    const TBuildingDef& def = building.Get<TBuildingDef>();
    const int32_t level = building.Get<TBuildingLevel>().v;
    const TBuildingLevelInfo* now = LevelInfo(def, level);
    const TBuildingLevelInfo* next = LevelInfo(def, level + 1);
    if (now == nullptr || next == nullptr) continue;
    const int32_t support = p.W.Singleton<TSupportPoints>().v;
    if (support < int64_t(SupportInUse(p.W)) + next->support - now->support) {
      if (goal.savedFor) return;
      continue;
    }
    if (p.FreeMoney() < next->money) return;  // saved up for first
    if (!CanUpgradeBuilding(p.W, building)) continue;
    if (UpgradeBuilding(building)) {
      p.Note("upgrade " + def.name + " to level " + std::to_string(level + 1));
      p.Refresh();
    }
  }
}
