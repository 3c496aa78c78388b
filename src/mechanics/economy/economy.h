// The player's money, research points and support: spending, the budget tables, monthly payout
// and the budget revision.
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"

// Subtracts amount from the player's money when there is at least that much; false changes nothing.
[[nodiscard]] bool TrySpendMoney(TECSWorld& world, int32_t amount);

// Monthly money at a budget level: 34 × level + 36 up to level 5, 70 × level − 144 above.
int32_t MonthlyMoneyForLevel(int32_t level);
// Support points at which a budget revision lifts the budget above this level.
int32_t SupportForNextLevel(int32_t level);
// The level a revision reaches from `level` with `support` points (never lower than `level`).
int32_t RevisedSupportLevel(int32_t level, int32_t support);

// Adds without wrapping: totals stop at the int32 limits.
int32_t SaturatingAdd(int32_t a, int64_t b);

// Turn: money and research points grow by the increases the last update computed.
class TIncrementResources : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Turn: the budget revision, on the revision entity when its event completed; it reports the
// outcome and schedules the next revision 15 months on.
class TDoRecalcBudget : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
