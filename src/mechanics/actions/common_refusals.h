// Refusals several themes give in the same words.
#pragma once

#include <cstdint>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// Refused when the player's money is below `cost`: how much is needed and how much there is.
TActionResult CheckMoney(TECSWorld& world, int32_t cost);
