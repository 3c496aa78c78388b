// The steps of building a new game, in the order CreateNewGame runs them. Each step creates its
// entities in the order of its table; ids and list orders follow from that.
#pragma once

#include "ecs/ecs.h"

// Step 1: the ten bodies of the solar system.
void AddBodies(TECSWorld& world);
// Step 2: the 28 problem templates.
void AddProblemTemplates(TECSWorld& world);
// Step 3: the repair-mission template, then the resupply-mission template.
void AddRepairAndResupplyTemplates(TECSWorld& world);
// Step 4: the mission counter entity.
void AddMissionCounter(TECSWorld& world);
// Steps 5 and 6: the research tree, page "Missions" then page "Engines".
void AddMissionsResearchPage(TECSWorld& world);
void AddEnginesResearchPage(TECSWorld& world);
// Steps 7 to 9: spacecraft types, devices, energy sources.
void AddSpacecraftTypes(TECSWorld& world);
void AddDevices(TECSWorld& world);
void AddEnergySources(TECSWorld& world);
// Steps 10 to 12: programme missions (with payload estimates and base components), their
// prerequisites, their stage lists.
void AddProgrammeMissions(TECSWorld& world);
void AddMissionPrerequisites(TECSWorld& world);
void AddMissionStageLists(TECSWorld& world);
// Step 13: military, civilian, base and module contract templates.
void AddContractTemplates(TECSWorld& world);
// Steps 14 and 15: buildings, engines.
void AddBuildings(TECSWorld& world);
void AddEngines(TECSWorld& world);
// Step 16: finishing touches: rocket-type unlocks and the first node complete (research), the
// suborbital tag, the delta-V overrides and the money reward (missions).
void FinishResearchTree(TECSWorld& world);
void FinishProgrammeMissions(TECSWorld& world);
// Steps 17 and 18: the player, then the calendar, mission-slots and budget-timer entities.
void CreatePlayer(TECSWorld& world);
void AddTurnSingletons(TECSWorld& world);
// Step 19: the stage delta-V pass.
void DistributeStageDeltaV(TECSWorld& world);
