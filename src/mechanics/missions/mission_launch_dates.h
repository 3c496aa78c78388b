// Launch windows of a mission: the ΔV a launch month costs, how a month rates, and the launch pad
// a lift-off size needs.
#pragma once

#include <cstdint>

#include "ecs/ecs.h"
#include "model/components.h"

// Extra delta-V (m/s) of a launch in `month` towards a body with this launch-window cycle:
// 0 in the best month of each cycle, 1500 in the worst. A cycle without length costs nothing.
int32_t LaunchWindowPenalty(int32_t period, int32_t phase, int32_t month);
// Extra ΔV (m/s) of launching in `date`: 0 in the best month of the body's window cycle, up to
// 1500 half a cycle later; 0 for suborbital missions and bodies without windows.
int32_t LaunchPenalty(TECSEntity mission, int32_t date);
// Unreachable when the known achievable ΔV (achievedDv ≥ 0) is below penalty + required ΔV;
// otherwise suboptimal from a penalty of 100 m/s, optimal below. −1 means "not known".
TLaunchDateRating LaunchDateRating(TECSEntity mission, int32_t date, int32_t achievedDv);
// The penalty of the planned launch month; 0 without a plan.
int32_t PlannedLaunchPenalty(TECSEntity mission);
// Launch pad level a lift-off size needs: Small 1, Medium 2, Big 3.
int32_t LaunchPadLevelFor(TLaunchSize size);
