// The end of a mission: monthly log clearing and marking, clean-up of finished missions, and
// cancellation back to the offers.
#pragma once

#include <memory>

#include "ecs/ecs.h"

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
