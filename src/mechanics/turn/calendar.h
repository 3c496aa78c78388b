// The game date and timed work: the month counter, future events and timed research bonuses.
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"

// The current game date (months since January 1955).
int32_t CurrentDate(TECSWorld& world);
// Months from now until `date` (negative when it has passed), without overflow whatever the
// stored date.
int64_t MonthsUntil(TECSWorld& world, int32_t date);

// Turn: the date advances by one month.
class TIncrementDate : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  void Execute() override;
};

// Turn: timed research bonuses whose final date has come are dropped.
class TRemoveTimedBonuses : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Turn: every future event due by the current date completes; its entity carries
// `TFutureEventComplete` until the tags are cleared later in the same turn.
class TCompleteFutureEvents : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
