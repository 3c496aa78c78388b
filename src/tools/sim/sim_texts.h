// How the simulator names things in its output: entities with their names and "@id" handles
// (which scripts can use in turn), the player's resources, and argument checks shared by all
// commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"
#include "tools/sim/sim_commands.h"

// "@17": an entity handle as scripts write it.
std::string Ref(TECSEntity e);
// "\"ОРМ-65\" @45".
std::string Named(std::string_view name, TECSEntity e);
// Mission number, name and handle: "mission 2 \"Испытательный запуск\" @130".
std::string MissionLabel(TECSEntity mission);
// A rocket or payload design: "\"Р-1\" @412".
std::string DesignLabel(TECSEntity design);
// "Март 1955 · 🪙230K · 🧪15 · ❤50".
std::string ResourcesLine(TECSWorld& world);
// The mission's status as the space overview's card names it, with the months it still waits.
std::string MissionStatusText(TECSEntity mission);

// An action's refusal ends the command: ESimError "refused: " and the engine's reason.
void CheckAction(const TActionResult& result);
// ESimError "usage: ..." unless min <= args.size() <= max.
void ExpectArgs(const TSimWords& args, size_t min, size_t max, std::string_view usage);
// A whole number within [min, max]; ESimError naming `what` otherwise.
int32_t ParseNumber(const std::string& text, std::string_view what, int32_t min, int32_t max);
