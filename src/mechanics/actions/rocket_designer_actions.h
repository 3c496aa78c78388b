// The rocket designer's edits of the working design and the start of its development. Every
// edit asks for the design's statistics to be recomputed at the next update.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"
#include "model/components.h"

// The stages a rocket type uses: 1 for a one-stage rocket and for a kick stage, else 2 to 4.
int32_t StageCountOfType(TRocketType type);

// The fleet's "new rocket": the designer's working design is replaced by a fresh one-stage
// project without engines.
TActionResult NewRocketDesign(TECSWorld& world);
// A fleet card's "open": the working design is replaced by a read-only copy of a saved design.
TActionResult OpenRocketDesign(TECSEntity design);
// The designer's working design (null when none is open).
TECSEntity RocketWorkingDesign(TECSWorld& world);

// Edits are refused on anything but the designer's working design, and on a working design
// opened from a saved one (shown read-only).
TActionResult CanEditRocketDesign(TECSEntity project);

// An unlocked type: the stages in use follow it; a kick stage gets a maximum total mass equal to
// the design payload, any other type loses its kick-stage data.
TActionResult SetRocketType(TECSEntity project, TRocketType type);
// The engine picker's choice for stage `stage` (from 1, within the stages in use): a researched
// engine, restartable on a kick stage, made for the atmosphere on the first stage of any other
// type. The engine count stays as it was.
TActionResult SetStageEngine(TECSEntity project, int32_t stage, TECSEntity engine);
// The stage's engine count ("+" and "-"); at least 1.
TActionResult SetStageEngineCount(TECSEntity project, int32_t stage, int32_t count);
// The design payload mass (kg), above 0.
TActionResult SetDesignPayload(TECSEntity project, int32_t mass);
// The kick stage's maximum total mass (kg), above 0; refused for any other type.
TActionResult SetKickStageMass(TECSEntity project, int32_t mass);

// Names the design (an empty name is refused), pays for it, saves it and starts its development;
// refused while its statistics carry an error or money is short.
TActionResult CanStartRocketDevelopment(TECSEntity project);
TActionResult StartRocketDevelopment(TECSEntity project, const std::string& name);
