// Ground buildings: their levels, the support they occupy, upgrades, and the limits they set.
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"
#include "model/components.h"

// The first building of this kind (null when there is none).
TECSEntity FindBuilding(TECSWorld& world, TBuildingKind kind);
// `TBuildingLevel` of the first building of this kind; 0 when there is none.
int32_t BuildingLevelOf(TECSWorld& world, TBuildingKind kind);
// The level being built while an upgrade is under way, else the current level.
int32_t BuildingEffectiveLevel(TECSEntity building);
// The row of the building's level table for `level`; null outside the table, so a stored level
// never indexes past it.
const TBuildingLevelInfo* LevelInfo(const TBuildingDef& def, int32_t level);
// Support occupied by all buildings at their effective levels.
int32_t SupportInUse(TECSWorld& world);

// What stands in the way of the building's next level, checked in this order.
enum class TUpgradeBlock { None, NotABuilding, UnderWay, LastLevel, Support, Money };
struct TUpgradeCheck {
  TUpgradeBlock Block = TUpgradeBlock::None;
  int64_t SupportNeeded = 0;  // support in use once the next level stands
  int32_t Cost = 0;           // money the next level costs
};
TUpgradeCheck CheckBuildingUpgrade(TECSEntity building);
// No upgrade under way, a next level exists, and support and money suffice for it.
bool CanUpgradeBuilding(TECSWorld& world, TECSEntity building);
// Pays for and schedules the next level of the building of this kind; false changes nothing.
[[nodiscard]] bool StartBuildingUpgrade(TECSWorld& world, TBuildingKind kind);

// Space ranges the antenna at this level opens.
TSpaceRanges RangesForAntennaLevel(int32_t level);

// Turn: finished upgrades take effect and are reported.
class TFinishBuildingUpgrades : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Update: the mission limit from the administration and the allowed ranges from the antenna.
class TCalculateBaseStats : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
