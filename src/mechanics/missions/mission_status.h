// Mission requirements, the status steps driven by completed events, and expired offers.
#pragma once

#include <memory>

#include "ecs/ecs.h"

// Update: every mission's total ΔV (its stages' needs) and payload mass.
class TCalculateMissionRequirements : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Turn: a mission whose build or wait completed this month moves on by one step.
class TUpdateMissionStatus : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Turn, last system: offers not accepted by their deadline are withdrawn.
class TRemoveAfterDeadline : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
