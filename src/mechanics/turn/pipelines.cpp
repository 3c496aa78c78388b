// Membership and order of the turn and update groups: one line per member at its fixed place.
// The order carries the rules' dependencies: income before research, the date before anything
// compares against it, every finisher between the completion of events and the clearing of their
// tags; in the update, bonuses before what applies them, payload figures before mission needs.
#include "mechanics/turn/pipelines.h"

#include "mechanics/economy/bonuses.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/contracts/contract_offers.h"
#include "mechanics/contracts/science_awards.h"
#include "mechanics/contracts/station_systems.h"
#include "mechanics/missions/mission_cleanup.h"
#include "mechanics/missions/mission_status.h"
#include "mechanics/design/design_work.h"
#include "mechanics/economy/economy.h"
#include "mechanics/economy/economy_income.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/problems/ground_work.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/research/research.h"
#include "mechanics/design/rocket_design.h"
#include "model/components.h"

std::unique_ptr<TECSSystems> BuildTurnSystems(TECSWorld& world) {
  auto turn = std::make_unique<TECSSystems>(world);
  turn->Add<TAutocleanMissions>();              //  1 failed and completed missions marked
  turn->Add<TCleanupFinishedMissions>();        //  2 marked missions stripped, contracts paid
  turn->Add<TStationFailures>();                //  3 installations may fail
  turn->Add<TStationSupply>();                  //  4 bases use up supply
  turn->Add<TIncrementResources>();             //  5 income paid
  turn->Add<TProgressResearch>();               //  6 research points spent
  turn->Add<TIncrementDate>();                  //  7 the date advances
  turn->Add<TRemoveTimedBonuses>();             //  8 expired timed bonuses go
  turn->Add<TCompleteFutureEvents>();           //  9 due events complete
  turn->Add<TFinishBuildingUpgrades>();         // 10
  turn->Add<TResearchCheckPluses>();            // 11
  turn->Add<TFinishDesigns>();                  // 12
  turn->Add<TFinishProblemActions>();           // 13 ground tests and fixes report
  turn->Add<TProcessDesignTesting>();           // 14
  turn->Add<TUpdateMissionStatus>();            // 15 builds and waits move missions on
  turn->Add<TResolveLinkLoss>();                // 16 lost contact regained or mission lost
  turn->Add<TDoRecalcBudget>();                 // 17
  turn->Add<TRemoveAll<TFutureEventComplete>>();  // 18 completion tags cleared
  turn->Add<TGenerateSecondaryMissions>();      // 19 contract offers
  turn->Add<TRemoveAfterDeadline>();            // 20 expired offers withdrawn
  return turn;
}

std::unique_ptr<TECSSystems> BuildUpdateSystems(TECSWorld& world) {
  auto update = std::make_unique<TECSSystems>(world);
  update->Add<TRemoveAll<TShowNotification>>();  //  1 notifications already shown
  update->Add<TCalculateGlobalBonuses>();        //  2 before anything applies them
  update->Add<TCalculateBaseStats>();            //  3
  update->Add<TCalculatePayloadStats>();         //  4 before mission requirements read masses
  update->Add<TCalculateMissionRequirements>();  //  5
  update->Add<TAwardScienceDevices>();           //  6 before the research increase sums bonuses
  update->Add<TCalculateMoneyIncrease>();        //  7
  update->Add<TCalculateResearchIncrease>();     //  8
  update->Add<TCleanupFinishedMissions>();       //  9 removals the player asked for, at once
  update->Add<TCancelMissions>();                // 10
  update->Add<TCompareRocketProjects>();         // 11
  update->Add<TCalculateRocketStats>();          // 12
  return update;
}

TGameSystems StartGameSystems(TECSWorld& world) {
  TGameSystems systems{BuildTurnSystems(world), BuildUpdateSystems(world)};
  systems.UpdateSystems->Init();
  systems.UpdateSystems->Execute();
  systems.TurnSystems->Init();
  return systems;
}
