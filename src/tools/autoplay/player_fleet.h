// The computer player's design lists: designs long out of use go to the archive, so that the
// choice lists stay short.
#pragma once

#include "tools/autoplay/player.h"

// Archives saved designs no accepted mission has used for ten years (the designers' "В архив").
void ArchiveOldDesigns(TPlayer& player);
