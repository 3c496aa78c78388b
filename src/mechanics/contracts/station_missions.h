// Missions that stations call for: repair flights to failed installations, supply flights to
// crewed bases, and how much supply a base holds.
#pragma once

#include <cstdint>

#include "ecs/ecs.h"

// Months of supply a base can hold: 12 when its body lies in low orbit or lunar range, 36 further
// out, plus the extra storage of every finished module attached to it.
int32_t SupplyCapacity(TECSEntity base);

// A repair offer for the failed installation, made from the repair template: a crewed docking
// flight to the installation's body whose deadline is the installation's repair deadline.
TECSEntity CreateRepairMission(TECSEntity installation, TECSEntity repairTemplate);
// A resupply offer for the base, made from the resupply template; it needs a capsule carrying the
// catalogue's supply device. Creates nothing (null) when no device carries supply.
TECSEntity CreateResupplyMission(TECSEntity base, TECSEntity resupplyTemplate);
