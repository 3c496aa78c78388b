// The bodies of the solar system: their builder routine and the launch-window penalty.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "model/components.h"

// A body entity with `TSpaceBody`, `TSpaceRange`, `TBodyDeltaV` and `TLaunchWindows`.
TECSEntity AddBody(TECSWorld& world, const std::string& name, TSpaceRange range, float scienceMult,
                   int32_t flyby, int32_t orbit, int32_t land, int32_t period, int32_t phase);

// Extra delta-V (m/s) of a launch in `month` towards a body with this launch-window cycle:
// 0 in the best month of each cycle, 1500 in the worst. A cycle without length costs nothing.
int32_t LaunchWindowPenalty(int32_t period, int32_t phase, int32_t month);
