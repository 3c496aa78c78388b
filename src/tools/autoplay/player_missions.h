// The computer player's missions on the ground: which offers it accepts, and every step from
// acceptance to a planned launch (payload chosen and built, rocket chosen and built, launch month
// planned), cancelling what cannot be done.
#pragma once

#include "tools/autoplay/player.h"

// Moves every accepted mission on as far as it goes this month, working out the money the
// missions need (the player's reserve) and the launch pad they wait for.
void AdvanceMissions(TPlayer& player);

// Fills free mission slots with the offers worth most for what they cost and take (programme
// missions, contracts, repairs and resupplies), each moved on at once.
void AcceptMissions(TPlayer& player);
