// Upgrading a building, with the reason when the upgrade button is disabled.
#include "mechanics/actions/building_actions.h"

#include "mechanics/actions/common_refusals.h"
#include "mechanics/buildings/buildings.h"
#include "model/components.h"

// Turns the verdict of CheckBuildingUpgrade into a refusal the player can read, and starts the
// upgrade only when there is none. UpgradeBuilding runs CanUpgrade first, so a press of the button
// gives the same reasons as the check behind it.
TActionResult CanUpgrade(TECSEntity building) {
  const TUpgradeCheck check = CheckBuildingUpgrade(building);
  switch (check.Block) {
    case TUpgradeBlock::None: return TActionResult::Done();
    case TUpgradeBlock::NotABuilding:
      return TActionResult::Refused(TRefusal::WrongTarget, "Это не здание");
    case TUpgradeBlock::UnderWay:
      return TActionResult::Refused(TRefusal::UpgradeUnderWay, "Улучшение уже идёт");
    case TUpgradeBlock::LastLevel:
      return TActionResult::Refused(TRefusal::LastLevel, "Достигнут последний уровень");
    case TUpgradeBlock::Support: {
      const int32_t have = building.World->Singleton<TSupportPoints>().v;
      return TActionResult::Refused(TRefusal::NotEnoughSupport,
                                    "Не хватает поддержки: нужно " +
                                        std::to_string(check.SupportNeeded) + ", есть " +
                                        std::to_string(have));
    }
    case TUpgradeBlock::Money: return CheckMoney(*building.World, check.Cost);
  }
  // A block value without a case above ends here and counts as allowed, so a new one needs its own
  // case.
  return TActionResult::Done();
}

TActionResult UpgradeBuilding(TECSEntity building) {
  TActionResult can = CanUpgrade(building);
  if (!can) return can;
  // The start can still answer false after the check has passed, and that must not be reported as
  // done.
  if (!StartBuildingUpgrade(*building.World, building.Get<TBuildingDef>().kind))
    return TActionResult::Refused(TRefusal::WrongTarget, "Улучшение невозможно");
  return can;
}
