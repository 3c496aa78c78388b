// Upgrading a building, with the reason when the upgrade button is disabled.
#include "mechanics/actions/building_actions.h"

#include "mechanics/actions/common_refusals.h"
#include "mechanics/buildings/buildings.h"
#include "model/components.h"

TActionResult CanUpgrade(TECSEntity building) {
  TBuildingDef def;
  TBuildingLevel level;
  if (building.IsNull() || building.World == nullptr || !building.TryGet(def) ||
      !building.TryGet(level))
    return TActionResult::Refused(TRefusal::WrongTarget, "Это не здание");
  if (building.Has<TBuildingUpgrade>())
    return TActionResult::Refused(TRefusal::UpgradeUnderWay, "Улучшение уже идёт");
  if (level.v < 0 || level.v + 1 >= int32_t(def.levels.size()))
    return TActionResult::Refused(TRefusal::LastLevel, "Достигнут последний уровень");
  TECSWorld& world = *building.World;
  const TBuildingLevelInfo& now = def.levels[size_t(level.v)];
  const TBuildingLevelInfo& next = def.levels[size_t(level.v + 1)];
  const TECSEntity player = world.SingletonEntity<TCurrentPlayer>();
  const int64_t support = int64_t(SupportInUse(world)) + next.support - now.support;
  if (player.Get<TSupportPoints>().v < support)
    return TActionResult::Refused(TRefusal::NotEnoughSupport,
                                  "Не хватает поддержки: нужно " + std::to_string(support) +
                                      ", есть " + std::to_string(player.Get<TSupportPoints>().v));
  return CheckMoney(world, next.money);
}

TActionResult UpgradeBuilding(TECSEntity building) {
  TActionResult can = CanUpgrade(building);
  if (!can) return can;
  if (!StartBuildingUpgrade(*building.World, building.Get<TBuildingDef>().kind))
    return TActionResult::Refused(TRefusal::WrongTarget, "Улучшение невозможно");
  return can;
}
