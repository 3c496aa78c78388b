// Payload designs: their statistics, the editing operations of the payload designer, and the
// project actions (new project, save as a new version, start design work).
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"
#include "model/components.h"

// A design's configuration (empty when it has none), and its spacecraft type when one is chosen.
TPayloadConfig PayloadConfigOf(TECSEntity design);
bool PayloadHullOf(TECSEntity design, TSCType& hull);

// Energy the hull and its devices need (0 without a hull), and the mass and cost of an energy
// source sized for it (0 for an entity that is no energy source).
int32_t PayloadEnergyNeed(const TPayloadConfig& config);
int32_t EnergySourceMass(TECSEntity source, int32_t energy);
int32_t EnergySourceCost(TECSEntity source, int32_t energy);

struct TPayloadStats {
  TPartData data;
  int32_t reliability = 0;
};
// Mass, cost, build time and reliability of a configuration with a hull (all 0 without one).
TPayloadStats CalcPayload(const TPayloadConfig& config);

// The researched energy source of this kind that is lightest per unit of energy (the first one
// on ties); null when none is researched.
TECSEntity BestEnergySource(TECSWorld& world, TEnergyKind kind);

// Designer operations on a project's configuration.
// The hull changes; devices beyond its slots go from the end, then those it may not carry.
void SetHullType(TECSEntity project, TECSEntity hull);
void SetEnergySource(TECSEntity project, TECSEntity source);
// Whether `device` may sit in slot `slot` (from 1): the design has a hull with that slot, and
// the device is a device made for the hull's class that is not fitted at another slot unless it
// stacks. The null handle (emptying the slot) needs only the slot. The reason when it may not.
TActionResult CanFitDevice(TECSEntity project, int32_t slot, TECSEntity device);
// Puts a device into slot `index` (from 1) when it fits there: replaces the slot's device, or
// appends at the first free slot; null removes the slot's device and moves the later ones up.
// Refused (nothing changes) when it does not fit, for a slot past the first free one, and for
// emptying an empty slot.
TActionResult SetDeviceAt(TECSEntity project, int32_t index, TECSEntity device);
// `to` gets (adding or replacing) the configuration, figures and reliability of `from`.
void CopyPayloadDesign(TECSEntity from, TECSEntity to);
// The mission's own payload becomes a copy of the design, which the mission then names.
void SelectPayloadForMission(TECSEntity mission, TECSEntity design);

// Design work price and length after the global bonuses, the length held to 1 .. 24 months.
int32_t PayloadDesignCost(TECSEntity design);
int32_t PayloadDesignTime(TECSEntity design);

// Replaces the working copy by an empty project with the best researched batteries and a new name.
TECSEntity NewPayloadProject(TECSWorld& world);
// The designer's working design (null when there is none).
TECSEntity PayloadWorkingCopy(TECSWorld& world);
// The saved design a working design was opened from (null for a new project).
TECSEntity PayloadTemplateOf(TECSEntity project);
// Replaces the working copy by a read-only copy of a saved design, linked to it.
TECSEntity OpenPayloadTemplate(TECSEntity design);
// Saves the working copy as a new saved design (a new version when its name is in use) and opens
// that design in the designer; returns the saved design.
TECSEntity SavePayloadDesign(TECSEntity project);
// Pays for a project with a hull, saves it and starts its design work; refused (nothing
// changes) without a hull or when money is short, as the check says.
TActionResult CanStartPayloadDesignWork(TECSEntity project);
TActionResult StartPayloadDesignWork(TECSEntity project);

// Update: recomputes the figures of every payload that asks for it and has a hull.
class TCalculatePayloadStats : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
