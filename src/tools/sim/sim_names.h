// Finding what a script names: a game object by the name the game shows (Russian, exact) or by
// its handle "@ID" (a bare number is taken as a handle too, except for missions, where it is the
// mission's number). Each finder throws ESimError naming what was not found.
#pragma once

#include <string>

#include "ecs/ecs.h"
#include "model/components.h"

TECSEntity FindResearchNode(TECSWorld& world, const std::string& word);
// A building by its name ("Стартовая площадка"), its kind ("bkLaunchPad") or its handle.
TECSEntity FindBuildingByName(TECSWorld& world, const std::string& word);
TECSEntity FindEngine(TECSWorld& world, const std::string& word);
TECSEntity FindHull(TECSWorld& world, const std::string& word);
TECSEntity FindDevice(TECSWorld& world, const std::string& word);
TECSEntity FindEnergySource(TECSWorld& world, const std::string& word);
// Saved designs (templates) only; the designers' working copies share their names.
TECSEntity FindRocketDesign(TECSWorld& world, const std::string& word);
TECSEntity FindPayloadDesign(TECSWorld& world, const std::string& word);
// A saved rocket design first, then a saved payload design.
TECSEntity FindDesign(TECSWorld& world, const std::string& word);
// By name, number or handle.
TECSEntity FindMission(TECSWorld& world, const std::string& word);
// By the game's name ("2 ступени") or the type's own name ("Stages2").
TRocketType FindRocketType(const std::string& word);
