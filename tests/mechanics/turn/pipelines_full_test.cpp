// The complete membership and order of the turn and update groups.
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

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
#include "mechanics/turn/pipelines.h"
#include "mechanics/problems/ground_work.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/research/research.h"
#include "mechanics/design/rocket_design.h"
#include "model/components.h"

namespace {

// Checks which systems the two builders put into their groups and in what sequence. MemberTypes
// reduces a built group to the run-time types of its items, and each test compares that list with
// a hand-written one. Because whole vectors are compared, a missing, extra or swapped system fails
// the test, so a deliberate change to a builder needs the same change here. The tests themselves
// do not run the groups; they only read their items.
std::vector<std::type_index> MemberTypes(const TECSSystems& group) {
  std::vector<std::type_index> types;
  // Dereferencing the item makes typeid report the concrete system, provided the item's static
  // type is polymorphic; typeid of the pointer itself would give one equal entry for all of them.
  for (const auto& item : group.Items()) types.emplace_back(typeid(*item));
  return types;
}

TEST(PipelinesFull, TurnGroupHasItsTwentyMembersInOrder) {
  TECSWorld world;
  const std::vector<std::type_index> expected = {
      typeid(TAutocleanMissions),        // 1
      typeid(TCleanupFinishedMissions),  // 2
      typeid(TStationFailures),          // 3
      typeid(TStationSupply),            // 4
      typeid(TIncrementResources),       // 5
      typeid(TProgressResearch),         // 6
      typeid(TIncrementDate),            // 7
      typeid(TRemoveTimedBonuses),       // 8
      typeid(TCompleteFutureEvents),     // 9
      typeid(TFinishBuildingUpgrades),   // 10
      typeid(TResearchCheckPluses),      // 11
      typeid(TFinishDesigns),            // 12
      typeid(TFinishProblemActions),     // 13
      typeid(TProcessDesignTesting),     // 14
      typeid(TUpdateMissionStatus),      // 15
      typeid(TResolveLinkLoss),          // 16
      typeid(TDoRecalcBudget),           // 17
      typeid(TRemoveAll<TFutureEventComplete>),  // 18
      typeid(TGenerateSecondaryMissions),        // 19
      typeid(TRemoveAfterDeadline),              // 20
  };
  // The list holds type_index values rather than pointers into the group, so it stays usable after
  // the group is gone.
  EXPECT_EQ(MemberTypes(*BuildTurnSystems(world)), expected);
}

// TCleanupFinishedMissions stands here at 9 and in the turn group at 2, so moving it in one
// builder leaves the other list as it is.
TEST(PipelinesFull, UpdateGroupHasItsTwelveMembersInOrder) {
  TECSWorld world;
  const std::vector<std::type_index> expected = {
      typeid(TRemoveAll<TShowNotification>),   // 1
      typeid(TCalculateGlobalBonuses),         // 2
      typeid(TCalculateBaseStats),             // 3
      typeid(TCalculatePayloadStats),          // 4
      typeid(TCalculateMissionRequirements),   // 5
      typeid(TAwardScienceDevices),            // 6
      typeid(TCalculateMoneyIncrease),         // 7
      typeid(TCalculateResearchIncrease),      // 8
      typeid(TCleanupFinishedMissions),        // 9
      typeid(TCancelMissions),                 // 10
      typeid(TCompareRocketProjects),          // 11
      typeid(TCalculateRocketStats),           // 12
  };
  EXPECT_EQ(MemberTypes(*BuildUpdateSystems(world)), expected);
}

}  // namespace
