// The computer player's buildings: which upgrade it starts next.
#pragma once

#include "tools/autoplay/player.h"

// Starts upgrades in the player's order of worth (laboratory, public relations and mission slots
// first, antennas as the programme reaches further, the launch pad when a rocket needs it).
// Upgrades wait for the support they occupy; money above the player's reserve pays for them, and
// an upgrade the money does not yet cover is saved up for before later ones.
void UpgradeBuildings(TPlayer& player);
