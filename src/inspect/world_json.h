// The world as JSON for people and programs outside the game, the one-line game state, the
// invariant check and the design dump: what the window, the simulator and the computer player
// all read the world with. Reads only; plain C++ with no window toolkit.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ecs/ecs.h"

// Every live entity by id, each component by its type name with every field by name; enumerations
// and sets by member names; entity references by id (null for the null handle). Stable format.
nlohmann::ordered_json ExportWorld(TECSWorld& world);
// Date, money, research and support points, ranges, limits, research, buildings and missions.
nlohmann::ordered_json GameState(TECSWorld& world);
// Breaches of the core's and the game's invariants, one line each; empty when sound.
std::vector<std::string> CheckGame(TECSWorld& world);
// The design dump: UTF-8 with a byte order mark, every line ended by "\r\n".
std::string DesignDump(TECSWorld& world);
