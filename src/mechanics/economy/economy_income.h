// Monthly income: the money the budget level pays and the research points the programme earns.
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"

// Research points per month from finished missions and stations with lasting income: a starved
// station yields nothing, a broken one (or one with a broken module) half.
int32_t MissionScienceIncome(TECSWorld& world);

// Update: the player's monthly money from the budget level.
class TCalculateMoneyIncrease : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Update: the player's monthly research points: 100, station and mission income, timed bonuses.
class TCalculateResearchIncrease : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
