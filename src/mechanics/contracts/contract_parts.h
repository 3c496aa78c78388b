// Pieces shared by the contract, repair and resupply rules: the empty payload a generated
// mission starts with, mission numbers, single-stage missions and the halving of rewards.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "model/components.h"

// A payload part with no name, mass, cost or time, reliability 100 and an empty configuration.
TECSEntity NewContractPayload(TECSWorld& world);
// Advances the global mission counter and returns the new number.
int32_t NextMissionId(TECSWorld& world);
// ΔV the body needs for a flyby, an orbit or a landing (0 for a body without figures).
int32_t BodyDeltaVFor(TECSEntity body, TMissionKind kind);
// Gives the mission one docking stage (flown two months after launch, all of the ΔV).
void AddDockingStage(TECSEntity mission, const std::string& name, TECSEntity body,
                     int32_t neededDv);
// Completed contracts counted on the template (zeros when none were counted yet).
TContractCompletions CompletionsOf(TECSEntity contractTemplate);
// 1/2 to the power of the completions, from the fourth one on no smaller than 1/8.
double CompletionFactor(int32_t completions);
// True when some mission of component T (`TRepairMission` or `TResupplyMission`) targets the
// entity; with `acceptedOnly` only missions the player has accepted count.
template <class T>
bool MissionTargets(TECSWorld& world, TECSEntity target, bool acceptedOnly) {
  for (auto [mission, aim] : world.template Each<T>())
    if (aim.target.Id == target.Id && (!acceptedOnly || mission.template Has<TMissionStatus>()))
      return true;
  return false;
}
