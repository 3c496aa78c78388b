// Which payload designs suit which missions: the energy kinds a mission allows, the fit test and
// the lightest fitting design.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "ecs/enum_set.h"
#include "model/components.h"

using TEnergyKinds = TEnumSet<TEnergyKind, uint8_t>;

// Batteries for suborbital flights, nuclear power for the outer planets, solar or nuclear for
// missions with a stage longer than three months, batteries or solar otherwise.
TEnergyKinds AllowedEnergyKinds(TECSEntity mission);
// The names of the allowed kinds in enumeration order, joined with " или ".
std::string AllowedEnergyText(TECSEntity mission);
// A source is chosen and its kind is allowed.
bool EnergySourceAllowed(TECSEntity mission, TECSEntity source);

// The design's hull is of the required class with enough seats for a crew, its energy source is
// allowed, and it carries every required device.
bool PayloadFitsMission(TECSEntity design, TECSEntity mission);
// The lightest ready, unarchived saved design that fits (the first one on ties); null when none.
TECSEntity LightestPayloadForMission(TECSEntity mission);
