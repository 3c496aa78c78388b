// The monthly life of stations: breakdowns, repairs and losses, and the supply of crewed bases.
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"

// Percent chance per month that a healthy installation breaks down, and the months it then has
// until it is lost unless a repair flight is under way.
inline constexpr int32_t StationFailurePercent = 2;
inline constexpr int32_t RepairDeadlineMonths = 18;
// A base calls for resupply when this many months of supply or fewer are left.
inline constexpr int32_t ResupplyThresholdMonths = 6;

// Turn: broken installations past their deadline without an accepted repair flight are lost (a
// base with its modules); healthy ones may break down and get a repair offer; a withdrawn repair
// offer is renewed while the deadline is ahead. Nothing happens without a repair template.
class TStationFailures : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  void Execute() override;
};

// Turn: every base with supply left uses one month of it; a finished base running low gets one
// resupply offer at a time. Nothing happens without a resupply template.
class TStationSupply : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  void Execute() override;
};
