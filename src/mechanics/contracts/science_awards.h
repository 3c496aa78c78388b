// Science awards: instruments flown on a completed mission pay a timed research bonus once per
// experiment.
#pragma once

#include <memory>

#include "ecs/ecs.h"
#include "model/components.h"

// The experiment (instrument at the body in the mission kind) has been recorded already.
bool ExperimentRecorded(TECSWorld& world, TECSEntity body, TECSEntity instrument,
                        TMissionKind kind);

// Update: each complete mission's working science instruments record their experiment at the
// mission's body and kind the first time it is done there, with a timed research bonus.
class TAwardScienceDevices : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
