// A new game as a whole: what it creates, in which order, the player's start and saving it.
#include "content/new_game.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/bodies.h"
#include "mechanics/missions/mission_launch_dates.h"
#include "ecs/persistence/save_slots.h"
#include "ecs/persistence/world_file.h"
#include "model/component_list.h"
#include "model/components.h"

namespace {

// The world starts empty and no storages are registered beforehand, so their order comes from the
// creation itself. The save test depends on this difference.
class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateNewGame(W); }
  TECSWorld W;
};

// Turns a world into bytes so that two worlds can be compared with one equality. The order of
// storages counts too, not only their content.
std::vector<uint8_t> Dump(const TECSWorld& world) {
  TBinaryWriter writer;
  DumpWorld(world, writer);
  return writer.Data();
}

TEST_F(NewGameTest, CreatesEveryKindOfContentInItsNumber) {
  EXPECT_EQ(W.Count<TSpaceBody>(), 10);
  EXPECT_EQ(W.Count<TProblemTemplate>(), 28);
  EXPECT_EQ(W.Count<TRepairTemplate>(), 1);
  EXPECT_EQ(W.Count<TResupplyTemplate>(), 1);
  EXPECT_EQ(W.Count<TResearchNode>(), 91);
  EXPECT_EQ(W.Count<TResearchMultiRequire>(), 10);
  // These are the 56 lines of the Missions page and the 71 of the Engines page, one for each link
  // of the tree.
  EXPECT_EQ(W.Count<TResearchLine>(), 127);
  EXPECT_EQ(W.Count<TResearchBuildingReq>(), 4);
  EXPECT_EQ(W.Count<TBaseModule>(), 9);
  EXPECT_EQ(W.Count<TUnlockRocketType>(), 4);
  EXPECT_EQ(W.Count<TUnlockRange>(), 0);
  EXPECT_EQ(W.Count<TSCType>(), 21);
  EXPECT_EQ(W.Count<TDevice>(), 3 + 8 + 1 + 9);
  EXPECT_EQ(W.Count<TEnergySource>(), 7);
  EXPECT_EQ(W.Count<TIsPrimary>(), 46);
  EXPECT_EQ(W.Count<TBuildingDef>(), 8);
  EXPECT_EQ(W.Count<TEngineData>(), 48);
  // Nothing is under way at the start.
  EXPECT_EQ(W.Count<TCurrentResearch>(), 0);
  EXPECT_EQ(W.Count<TMissionStatus>(), 0);
  EXPECT_EQ(W.Count<TSelectedRocketDesign>(), 0);
  EXPECT_EQ(W.Count<TSelectedPayloadDesign>(), 0);
}

TEST_F(NewGameTest, HoldsEachSingletonOnce) {
  EXPECT_EQ(W.Count<TCurrentPlayer>(), 1);
  EXPECT_EQ(W.Count<TGlobalMissionId>(), 1);
  EXPECT_EQ(W.Count<TGameDate>(), 1);
  EXPECT_EQ(W.Count<TMaxMissions>(), 1);
  EXPECT_EQ(W.Count<TRecalcBudget>(), 1);
  EXPECT_NO_THROW(W.SingletonEntity<TCurrentPlayer>());
  // TMoney and TTotalGlobalBonuses sit on the player entity, so looking them up as singletons
  // works only while there is one player.
  EXPECT_NO_THROW(W.SingletonEntity<TMoney>());
  EXPECT_NO_THROW(W.SingletonEntity<TTotalGlobalBonuses>());
}

// Other tests rely on these fixed ids: Unpack(2) is the Earth and Unpack(3) the Moon. Creating
// anything before the bodies would shift them.
TEST_F(NewGameTest, BodiesAreTheFirstTenEntitiesInTableOrder) {
  const std::vector<std::string> names = {"Меркурий", "Венера", "Земля", "Луна",   "Марс",
                                          "Юпитер",   "Сатурн", "Уран",  "Нептун", "Плутон"};
  const auto& bodies = W.Storage<TSpaceBody>();
  ASSERT_EQ(bodies.DenseUsed, 10);
  for (uint32_t id = 0; id < 10; ++id) {
    EXPECT_EQ(bodies.Dense[id], id);
    EXPECT_EQ(W.Unpack(id).Get<TSpaceBody>().name, names[id]);
  }
}

// The middle delta-V value is the one for an orbit, 13000 for the Moon. The launch windows read
// period, then phase.
TEST_F(NewGameTest, BodyRecordsMatchTheSolarSystemTable) {
  struct TCase {
    uint32_t id;
    TSpaceBody body;
    TSpaceRange range;
    TBodyDeltaV deltaV;
    TLaunchWindows windows;
  };
  const TCase cases[] = {
      {0, {"Меркурий", 2.0f}, TSpaceRange::Inner, {14000, 17000, 18000}, {4, 0}},
      {2, {"Земля", 1.0f}, TSpaceRange::LowOrbit, {0, 9000, 0}, {7, 3}},
      {3, {"Луна", 1.2f}, TSpaceRange::Lunar, {12500, 13000, 13500}, {7, 1}},
      {4, {"Марс", 2.0f}, TSpaceRange::Inner, {13000, 14000, 13500}, {21, 8}},
      {6, {"Сатурн", 3.5f}, TSpaceRange::Outer, {15500, 18000, 0}, {10, 2}},
      {9, {"Плутон", 4.0f}, TSpaceRange::Outer, {17000, 19500, 0}, {11, 7}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.body.name);
    const TECSEntity body = W.Unpack(c.id);
    EXPECT_EQ(body.Get<TSpaceBody>(), c.body);
    EXPECT_EQ(body.Get<TSpaceRange>(), c.range);
    EXPECT_EQ(body.Get<TBodyDeltaV>(), c.deltaV);
    EXPECT_EQ(body.Get<TLaunchWindows>(), c.windows);
  }
}

TEST_F(NewGameTest, ProgrammeMissionsAreNumberedFromTwo) {
  const auto& primaries = W.Storage<TIsPrimary>();
  ASSERT_GT(primaries.DenseUsed, 0);
  // Dense keeps creation order here, so its first entry is the first mission created.
  EXPECT_EQ(W.Unpack(primaries.Dense[0]).Get<TMissionId>().v, 2);
  EXPECT_EQ(W.Singleton<TGlobalMissionId>().v, 47);
}

TEST_F(NewGameTest, ResearchTreeFollowsTheMissionCounter) {
  const uint32_t counter = W.SingletonEntity<TGlobalMissionId>().Id;
  EXPECT_EQ(W.Storage<TResearchNode>().Dense[0], counter + 1);
  // The bodies take ids 0 to 9, so the problem templates start at 10, directly after them.
  EXPECT_EQ(W.Storage<TProblemTemplate>().Dense[0], 10u);
}

TEST_F(NewGameTest, PlayerStartsWithTheTableValues) {
  const TECSEntity player = W.SingletonEntity<TCurrentPlayer>();
  EXPECT_EQ(player.Get<TMoney>().v, 200);
  EXPECT_EQ(player.Get<TResearchPoints>().v, 0);
  EXPECT_EQ(player.Get<TSupportLevel>().v, 1);
  EXPECT_EQ(player.Get<TSupportPoints>().v, 50);
  // Both sides are sets of ranges, so the player starts with exactly these two open and no others.
  EXPECT_EQ(player.Get<TAllowedRanges>().v,
            (TSpaceRanges{TSpaceRange::Suborbital, TSpaceRange::LowOrbit}));
  EXPECT_EQ(player.Get<TUnlockedRocketTypes>().types, TRocketTypes{TRocketType::Stages1});
  EXPECT_EQ(player.Get<TMaxAstronautLevel>().v, 0);
  EXPECT_EQ(player.Get<TTotalGlobalBonuses>(), TTotalGlobalBonuses{});
  EXPECT_EQ(player.Get<TPermanentGlobalBonuses>(), TPermanentGlobalBonuses{});
}

// The ids pin the creation order: player, date, mission limit, budget. Inserting a new entity
// between them changes every later id and fails here.
TEST_F(NewGameTest, TurnSingletonsFollowThePlayerInOrder) {
  const uint32_t player = W.SingletonEntity<TCurrentPlayer>().Id;
  EXPECT_EQ(W.SingletonEntity<TGameDate>().Id, player + 1);
  EXPECT_EQ(W.SingletonEntity<TMaxMissions>().Id, player + 2);
  const TECSEntity budget = W.SingletonEntity<TRecalcBudget>();
  EXPECT_EQ(budget.Id, player + 3);
  EXPECT_EQ(W.Singleton<TGameDate>().v, 0);
  EXPECT_EQ(W.Singleton<TMaxMissions>().v, 1);
  // The budget entity carries two roles: it is the TRecalcBudget singleton and also holds the
  // timed event.
  EXPECT_EQ(budget.Get<TFutureEvent>(), (TFutureEvent{60, "Пересмотр бюджета"}));
  // The budget revision is the only timed work pending at the start.
  EXPECT_EQ(W.Count<TFutureEvent>(), 1);
}

// The Earth has period 7 and phase 3. Months 4 and 11 cost nothing, being 7 apart, and the penalty
// grows with the distance to the nearer of them: months 5 and 10 are one away and give 282, months
// 7 and 8 are three away and give 1426.
TEST_F(NewGameTest, LaunchWindowsOfTheEarth) {
  const TLaunchWindows earth = W.Unpack(2).Get<TLaunchWindows>();
  struct TCase {
    int32_t month, penalty;
  };
  const TCase cases[] = {{4, 0}, {5, 282}, {10, 282}, {7, 1426}, {8, 1426}, {11, 0}};
  for (const TCase& c : cases)
    EXPECT_EQ(LaunchWindowPenalty(earth.period, earth.phase, c.month), c.penalty)
        << "month " << c.month;
}

TEST_F(NewGameTest, SavedAndLoadedGameDumpsIdentically) {
  // Storages registered up front, as a loaded world has them, so the dumps are comparable bytes.
  TECSWorld world;
  // Has to run before CreateNewGame; afterwards the storages would already stand in the order in
  // which creation first used them.
  RegisterAllComponentStorages(world);
  CreateNewGame(world);

  // The clock count makes the folder name differ from run to run, so leftovers of an earlier run
  // are not picked up.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("zelvora_new_game_" +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  SaveWorldToSlot(world, folder, "Слот 1", "Январь 1955");
  const std::unique_ptr<TECSWorld> loaded =
      LoadWorldFromSlot(folder, "Слот 1", &RegisterAllComponentStorages);
  // The loaded world lives in memory by now, so the folder can go before the comparisons.
  std::filesystem::remove_all(folder);

  EXPECT_EQ(Dump(*loaded), Dump(world));
  // A world built without registering first holds the same storages, only in another order.
  EXPECT_EQ(Dump(*loaded), [&] {
    // Sends W through a byte buffer and back. Loading registers the storages in the common order,
    // so the second dump can be compared byte for byte although W was built in another order.
    TBinaryWriter w;
    DumpWorld(W, w);
    TBinaryReader r(w.Data());
    return Dump(*LoadWorld(r, &RegisterAllComponentStorages));
  }());
}

// Neither world registers storages first, so both get their order from the same creation steps. A
// random number or a clock value used during creation would show up as differing bytes.
TEST(NewGame, IsTheSameEveryTime) {
  TECSWorld a, b;
  CreateNewGame(a);
  CreateNewGame(b);
  EXPECT_EQ(Dump(a), Dump(b));
}

}  // namespace
