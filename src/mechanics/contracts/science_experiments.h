// The list of experiments the programme offers, for the experiments view of the space overview.
#pragma once

#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

// The experiments the programme offers: each researched science instrument at the body of every
// programme mission in an allowed range (only `body` when it is not null) and in that mission's
// kind, where the instrument can work and be fitted to the mission's hull class; sorted by body,
// name and kind, each marked completed once done.
std::vector<TExperimentInfo> ExperimentList(TECSWorld& world, TECSEntity body);
