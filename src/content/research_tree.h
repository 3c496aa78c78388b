// Builder routines of the research tree: ordinary nodes, bonus nodes ("pluses") and the lines
// drawn from each prerequisite to what depends on it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ecs/ecs.h"
#include "model/components.h"

// A node with `TResearchNode`, `TResearchPage` and `TResearchPos` (X, Y rounded half to even);
// with a prerequisite it also gets `TResearchRequired`, followed by the line entity of that link.
TECSEntity AddResearch(TECSWorld& world, const std::string& name, TResearchPage page, int32_t cost,
                       const std::string& description, TECSEntity required, double X, double Y);

// A bonus node completed once `needed` of `prerequisites` are complete: `TResearchMultiRequire`,
// `TResearchPos`, `TResearchPage`, then one line entity per prerequisite in list order.
// More prerequisites than the entity array holds is a content mistake.
TECSEntity AddBonusNode(TECSWorld& world, TResearchPage page, int32_t needed,
                        std::span<const TECSEntity> prerequisites, double X, double Y);

// The n-th bonus node created so far, counted from 1 across both pages ("Plus n").
TECSEntity BonusNode(TECSWorld& world, int32_t n);
