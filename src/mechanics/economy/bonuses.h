// Global bonuses: the permanent part plus what the buildings give, and how a bonus scales a value.
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"
#include "model/components.h"

// value × (100 + bonus) / 100, truncated toward zero, then kept within 0 .. 2 × value; the bonus
// is entry `index` of the `TTotalGlobalBonuses` singleton.
int32_t ApplyGlobalBonus(TECSWorld& world, int32_t value, TGlobalBonus index);
// The same scaling with an explicit bonus percentage.
int32_t ScaleByBonus(int32_t value, int32_t bonus);

// What a building of this kind and level adds to each global bonus (0 for kinds giving none).
int32_t BuildingBonusPercent(TBuildingKind kind, int32_t level);

// Update: total bonuses := permanent bonuses + building bonuses.
class TCalculateGlobalBonuses : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
