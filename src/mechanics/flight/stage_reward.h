// The reward a finished launch or stage pays: its share of the mission's support, science and
// money, raised by the mission's bonuses and the global bonuses.
#pragma once

#include <cstdint>

#include "ecs/ecs.h"

// Pays `percent` percent of the mission's reward and logs each part as a mission message.
void GrantStageReward(TECSEntity mission, int32_t percent);

// Whole part of value × percent / 100 × (100 + bonus) / 100, computed exactly.
int32_t RewardShare(int32_t value, int32_t percent, int32_t bonus);
