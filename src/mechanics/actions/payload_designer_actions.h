// The payload designer's edits of the working design and the start of its development. Every
// edit asks for the design's figures to be recomputed at the next update.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// A new, empty project replaces the designer's working design.
TActionResult NewPayloadDesign(TECSWorld& world);
// A saved payload design opens in the designer as a read-only working copy linked to it.
TActionResult CanOpenPayloadDesign(TECSEntity design);
TActionResult OpenPayloadDesign(TECSEntity design);

// Edits are refused on anything but the designer's working design, and on a working design
// opened from a saved one (shown read-only).
TActionResult CanEditPayloadDesign(TECSEntity project);

// A researched spacecraft type; devices beyond its slots or not allowed on it go.
TActionResult SetPayloadHull(TECSEntity project, TECSEntity hull);
// A researched energy source.
TActionResult SetPayloadEnergySource(TECSEntity project, TECSEntity source);
// Slot `slot` (from 1) of the hull gets a researched device allowed on the hull, replacing its
// device or filling the first free slot; the null handle empties the slot (later devices move
// up). Refused past the first free slot and for a second copy of a device that does not stack.
TActionResult SetPayloadDevice(TECSEntity project, int32_t slot, TECSEntity device);

// Names the design (an empty name is refused), pays for it, saves it and starts its
// development; refused without a spacecraft type or when money is short.
TActionResult CanStartPayloadDevelopment(TECSEntity project);
TActionResult StartPayloadDevelopment(TECSEntity project, const std::string& name);
