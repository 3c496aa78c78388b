// The computer player's research: what it researches next.
#pragma once

#include "tools/autoplay/player.h"

// When no node is being researched, picks the next step towards the player's research goals
// (the nodes that open what its missions and rockets need, in order), else the cheapest node
// that can be picked. Notes the laboratory level a goal waits for.
void ChooseResearch(TPlayer& player);
