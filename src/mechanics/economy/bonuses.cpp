// Global bonus arithmetic and the per-update recomputation of the total bonuses.
#include "mechanics/economy/bonuses.h"

#include <algorithm>

#include "mechanics/buildings/buildings.h"

// Rebuilds the total bonuses on each update from the permanent ones plus percentages set by
// building levels, and scales values by an entry of that total. `ApplyGlobalBonus` reads the
// stored total, so a changed building level counts only after `Process` has run again. A value of
// 200 with a bonus of 25 becomes 250.
int32_t ScaleByBonus(int32_t value, int32_t bonus) {
  // Wide arithmetic: a huge cost times a doubled bonus must clamp, not wrap.
  const int64_t scaled = int64_t(value) * (int64_t(bonus) + 100) / 100;
  // The cap is reached at a bonus of 100 and the floor at −100. A negative value ends up as 0.
  const int64_t clamped = std::max<int64_t>(0, std::min<int64_t>(scaled, 2 * int64_t(value)));
  return int32_t(std::min<int64_t>(clamped, INT32_MAX));
}

int32_t ApplyGlobalBonus(TECSWorld& world, int32_t value, TGlobalBonus index) {
  return ScaleByBonus(value, world.SingletonRef<TTotalGlobalBonuses>().v[size_t(index)]);
}

int32_t BuildingBonusPercent(TBuildingKind kind, int32_t level) {
  switch (kind) {
    case TBuildingKind::bkControlCenter:
      return level == 2 ? 20 : level == 3 ? 40 : 0;
    case TBuildingKind::bkCosmonautCenter:
      return level == 2 ? 33 : level == 3 ? 66 : 0;
    case TBuildingKind::bkPR:
      return level == 1 ? 25 : level == 2 ? 50 : level == 3 ? 100 : 0;
    case TBuildingKind::bkLab:
      return level == 2 ? 25 : level == 3 ? 50 : 0;
    default:
      return 0;
  }
}

std::unique_ptr<TECSFilter> TCalculateGlobalBonuses::Filter() {
  auto f = FWorld->Filter();
  f->Include<TTotalGlobalBonuses>();
  return f;
}

void TCalculateGlobalBonuses::Process(TECSEntity e) {
  TPermanentGlobalBonuses permanent;
  e.TryGet(permanent);
  // Starting from a copy of the permanent part keeps building bonuses from piling up over repeated
  // updates.
  TGlobalBonuses total = permanent.v;
  auto add = [&](TGlobalBonus index, TBuildingKind kind) {
    total[size_t(index)] += BuildingBonusPercent(kind, BuildingLevelOf(*FWorld, kind));
  };
  add(TGlobalBonus::RocketRollBonus, TBuildingKind::bkControlCenter);
  add(TGlobalBonus::PayloadRollBonus, TBuildingKind::bkControlCenter);
  add(TGlobalBonus::MannedRollBonus, TBuildingKind::bkCosmonautCenter);
  add(TGlobalBonus::AddSupport, TBuildingKind::bkPR);
  add(TGlobalBonus::AddScience, TBuildingKind::bkLab);
  e.GetPtr<TTotalGlobalBonuses>().v = total;
}
