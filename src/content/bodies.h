// The bodies of the solar system: their builder routine.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "model/components.h"

// A body entity with `TSpaceBody`, `TSpaceRange`, `TBodyDeltaV` and `TLaunchWindows`.
TECSEntity AddBody(TECSWorld& world, const std::string& name, TSpaceRange range, float scienceMult,
                   int32_t flyby, int32_t orbit, int32_t land, int32_t period, int32_t phase);
