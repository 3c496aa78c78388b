// The systems of the mission lifecycle, in the turn and update groups.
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

// Turn, first system: mission logs are cleared monthly; failed and completed missions are
// marked for clean-up and their designs gain experience.
class TAutocleanMissions : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Turn and update: marked missions are stripped of their flight; a programme mission returns to
// the offers or is finished for good, a contract is paid and destroyed or becomes an installation.
class TCleanupFinishedMissions : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// Update: a cancelled mission becomes a plain offer again (money spent is not returned).
class TCancelMissions : public TECSSystem {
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
