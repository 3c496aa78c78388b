// Research: what is researched, picking the current node, and the monthly progress that completes
// nodes, opens ranges and unlocks rocket types; bonus nodes that complete by themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ecs/ecs.h"

// True when the item names no required node or the node it names is complete.
bool IsResearched(TECSEntity item);
// Makes an available, incomplete node the current research (partial progress elsewhere is kept)
// and takes it out of the research queue; false for complete, locked or non-research entities,
// which change nothing.
[[nodiscard]] bool SelectResearch(TECSEntity node);
// The player's research queue, first to be researched first.
std::vector<TECSEntity> ResearchQueue(TECSWorld& world);
// The node's place in the queue counted from 1, or 0 when it is not queued.
int32_t QueuePlace(TECSEntity node);
// How many of a bonus node's listed prerequisites are complete.
int32_t CountCompleteRequirements(TECSEntity node);
// The bonus node's building requirement holds (true when it has none).
bool BuildingRequirementMet(TECSEntity node);

// Turn: the research pool flows into the current node; a paid node completes and unlocks.
// Then, with no current research, the first node of the player's queue that can be picked
// becomes current through the player's research action (the pool waits for the next turn); an
// empty queue changes nothing.
class TProgressResearch : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
  void Execute() override;
};

// Turn: bonus nodes whose requirements are met complete, silently.
class TResearchCheckPluses : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
