// Research: what is researched, picking the current node, and the monthly progress that completes
// nodes, opens ranges and unlocks rocket types; bonus nodes that complete by themselves.
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"

// True when the item names no required node or the node it names is complete.
bool IsResearched(TECSEntity item);
// Makes an available, incomplete node the current research (partial progress elsewhere is kept);
// false for complete, locked or non-research entities, which change nothing.
[[nodiscard]] bool SelectResearch(TECSEntity node);
// How many of a bonus node's listed prerequisites are complete.
int32_t CountCompleteRequirements(TECSEntity node);
// The bonus node's building requirement holds (true when it has none).
bool BuildingRequirementMet(TECSEntity node);

// Turn: the research pool flows into the current node; a paid node completes and unlocks.
class TProgressResearch : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Turn: bonus nodes whose requirements are met complete, silently.
class TResearchCheckPluses : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
