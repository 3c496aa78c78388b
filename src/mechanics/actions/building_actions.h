// The buildings screen's action: upgrading a building to its next level.
#pragma once

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// Pays for and schedules the building's next level. Refused while an upgrade is under way, at
// the last level, and when the support in use or the money would not cover the next level.
TActionResult UpgradeBuilding(TECSEntity building);
TActionResult CanUpgrade(TECSEntity building);
