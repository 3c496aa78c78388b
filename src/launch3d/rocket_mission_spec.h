// The visual spec of a mission's rocket, read from the game world.
#pragma once

#include "ecs/ecs.h"
#include "launch3d/rocket_layout.h"

// The engine counts of the mission's selected rocket design (the kick stage is not drawn), or
// the test rocket when the mission has no rocket design.
TRocketVisualSpec VisualSpecForMission(TECSEntity mission);
