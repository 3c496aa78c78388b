// Science income: instruments flown on completed missions pay a timed research bonus once per
// experiment, the list of experiments for the space overview, and (from the economy) the monthly
// income of finished missions and stations.
#pragma once

#include <memory>
#include <vector>

#include "ecs/ecs.h"
#include "mechanics/economy/economy_income.h"
#include "model/components.h"

// The experiment (instrument at the body in the mission kind) has been recorded already.
bool ExperimentRecorded(TECSWorld& world, TECSEntity body, TECSEntity instrument,
                        TMissionKind kind);

// The experiments the programme offers: each researched science instrument at the body of every
// programme mission in an allowed range (only `body` when it is not null) and in that mission's
// kind, where the instrument can work and be fitted to the mission's hull class; sorted by body,
// name and kind, each marked completed once done.
std::vector<TExperimentInfo> ExperimentList(TECSWorld& world, TECSEntity body);

// Update: each complete mission's working science instruments record their experiment at the
// mission's body and kind the first time it is done there, with a timed research bonus.
class TAwardScienceDevices : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
