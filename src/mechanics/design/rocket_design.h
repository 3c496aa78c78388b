// Rocket designs: their statistics on request, what design work costs, and the project actions of
// the rocket designer (new project, save as a new version, start design work).
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"
#include "model/components.h"

// The design carries `TStageStats` with an empty error: it can be built and flown.
bool HasValidRocketStats(TECSEntity design);

// Design work price and length: the rocket's cost and engine count after the global bonuses,
// the length held to 1 .. 24 months.
int32_t RocketDesignCost(TECSEntity design);
int32_t RocketDesignTime(TECSEntity design);

// Replaces the working copy (and its stages) by a fresh one-stage project without engines,
// sized for 80 kg, with a new name.
TECSEntity NewRocketProject(TECSWorld& world);
// Replaces the working copy by a read-only copy of a saved design, linked to it.
TECSEntity OpenRocketTemplate(TECSEntity design);
// Saves the working copy as a new saved design (a new version when its name is in use) and opens
// that design in the designer; returns the saved design.
TECSEntity SaveRocketDesign(TECSEntity project);
// Pays for a valid project, saves it and starts its design work; refused (nothing changes) for
// a design with an error or without statistics and when money is short, as the check says.
TActionResult CanStartRocketDesignWork(TECSEntity project);
TActionResult StartRocketDesignWork(TECSEntity project);

// Update: recomputes the statistics of every rocket that asks for it.
class TCalculateRocketStats : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Update: marks every working copy linked to a saved design for comparison with it.
class TCompareRocketProjects : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
