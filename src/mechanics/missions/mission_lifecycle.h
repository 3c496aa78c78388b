// The life of a mission from offer to clean-up: which missions are offered and available, which
// wait for the player, and the removal of a mission that leaves the game.
#pragma once

#include <cstdint>

#include "ecs/ecs.h"
#include "model/components.h"

// Not finished for good, its body's range allowed, a cosmonaut centre for a crewed mission, and
// every prerequisite programme mission finished.
bool MissionOffered(TECSEntity mission);
// Offered, and either the payload is supplied or a hull of the required class and every
// required device are researched.
bool MissionAvailable(TECSEntity mission);
// Two answers to "is an offer open", for two uses:
// - on offer: not accepted and offered, whether or not it can be accepted yet; the space
//   overview lists it under "Миссии" and its body's tile shows the red dot;
// - acceptable now: some offer is on offer, its payload within reach (available) and a mission
//   slot free, exactly what accepting it asks; the space tab glows for it.
bool MissionOnOffer(TECSEntity mission);
bool OfferAcceptableNow(TECSWorld& world);
// Some spacecraft type of this class is researched.
bool HullClassResearched(TECSWorld& world, TSCClass scClass);
// Number of missions the player has accepted (those with a status) and whether one more fits
// under the mission limit; the space overview checks this before accepting.
int32_t AcceptedMissionCount(TECSWorld& world);
bool MissionSlotFree(TECSWorld& world);

// The player's actions on a mission (accepting it, building its payload and rocket, planning its
// launch) are in mechanics/actions/mission_actions.h.

// The mission waits for the player (marked on the space overview).
bool MissionNeedsAction(TECSEntity mission);

// The largest `time` among the mission's stages (0 without stages).
int32_t LongestStageTime(TECSEntity mission);

// Destroys a mission that leaves the game for good, with what belongs to it alone: its log
// lines, its effects, its stage entities and its own supplied payload.
void DestroyMission(TECSEntity mission);
