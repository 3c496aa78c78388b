// The order in which a new game is built. Entity ids and the order of every list on screen follow
// from it, so the steps must not be reordered.
#include "content/new_game.h"

#include "content/content_steps.h"

void CreateNewGame(TECSWorld& world) {
  AddBodies(world);
  AddProblemTemplates(world);
  AddRepairAndResupplyTemplates(world);
  AddMissionCounter(world);
  AddMissionsResearchPage(world);
  AddEnginesResearchPage(world);
  AddSpacecraftTypes(world);
  AddDevices(world);
  AddEnergySources(world);
  AddProgrammeMissions(world);
  AddMissionPrerequisites(world);
  AddMissionStageLists(world);
  AddContractTemplates(world);
  AddBuildings(world);
  AddEngines(world);
  // Research touches come before mission touches.
  FinishResearchTree(world);
  FinishProgrammeMissions(world);
  CreatePlayer(world);
  AddTurnSingletons(world);
  DistributeStageDeltaV(world);
}
