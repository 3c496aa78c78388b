// Shared pieces of the in-flight effect rules: the mission's effects and payload devices, and the
// individual effects that ApplyProblemEffect dispatches to.
#pragma once

#include <cstdint>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

namespace effect_detail {

// A handle read from a component, bound to the world of `near` (null stays null).
inline TECSEntity Bind(TECSEntity near, TECSEntity e) {
  return e.IsNull() || near.World == nullptr ? TECSEntity::Null() : near.World->Unpack(e.Id);
}

// Effect entities of the mission, in storage order.
std::vector<TECSEntity> MissionEffects(TECSEntity mission);
// A device named by any effect of the mission: unpowered, failed or used as reserve.
bool IsAffected(TECSEntity mission, TECSEntity device);
// The devices of the mission's payload in configuration order (a stacked device appears as often
// as it is fitted); empty without a configuration.
std::vector<TECSEntity> PayloadDevices(TECSEntity mission);
// The hull of the mission's payload (null without one).
TECSEntity PayloadHull(TECSEntity mission);
// Devices the mission requires its payload to carry.
bool IsRequiredDevice(TECSEntity mission, TECSEntity device);
bool IsScienceInstrument(TECSEntity device);
// The stage being flown carries the landing tag.
bool CurrentStageIsLanding(TECSEntity mission);
// The body's ΔV for flying by, orbiting or landing (0 without data).
int32_t BodyDeltaV(TECSEntity body, TMissionKind kind);

// The individual effects.
void DisableDevice(TECSEntity mission, TECSEntity device, TProblemEffect kind);
void ApplyEnergyLoss(TECSEntity mission, int32_t magnitude);
void ApplyDeviceFailure(TECSEntity mission, TProblemEffect kind);
void ApplyInstrumentDamage(TECSEntity mission);
void ApplyDeltaVLoss(TECSEntity mission, int32_t magnitude, TProblemEffect kind);
void ApplyLinkLoss(TECSEntity mission);

}  // namespace effect_detail
