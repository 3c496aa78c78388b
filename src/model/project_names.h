// Names for new rocket and payload projects and for new versions of existing ones, chosen so
// that no project, saved design or archived design already carries them.
#pragma once

#include <string>
#include <string_view>

#include "ecs/ecs_world.h"

// A free candidate word, tried from a random start; when all ten are taken "Р-1", "Р-100",
// "Р-200" ... (payloads: "ПН-").
std::string NewRocketProjectName(TECSWorld& world);
std::string NewPayloadProjectName(TECSWorld& world);

// The next free version of the source's project name: "Р-100" gives "Р-101", "Ромашка" gives
// "Ромашка-2". The source's own name always counts as taken.
std::string NextRocketVersionName(TECSWorld& world, TECSEntity source);
std::string NextPayloadVersionName(TECSWorld& world, TECSEntity source);
std::string NextRocketVersionName(TECSWorld& world, std::string_view sourceName);
std::string NextPayloadVersionName(TECSWorld& world, std::string_view sourceName);
