// What a world needs before the game can start on it: the singletons every rule looks up and the
// player's own components. A loaded file that decodes but lacks them is not a game.
#pragma once

#include <string>

#include "ecs/ecs_world.h"

// Empty when the world can be played; else the first thing missing, in one line.
std::string CheckPlayableGame(const TECSWorld& world);

// Empty when the values that depend on each other are within reach: every building's level and
// upgrade target inside its level table. Else "Invalid value of <field> in save file".
std::string CheckReachableState(const TECSWorld& world);
