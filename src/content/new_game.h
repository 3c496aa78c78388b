// Building a new game: all campaign content, the player and the turn singletons.
#pragma once

#include "ecs/ecs.h"

// Fills a freshly created, empty world; on a world that already holds a game every singleton
// would be doubled.
void CreateNewGame(TECSWorld& world);
