// Stations over many turns of a game: a base that breaks down, is repaired, breaks down again and
// is lost; a crewed base that runs low, starves and is resupplied.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/watched_game.h"
#include "content/missions.h"
#include "common/contract_test_world.h"
#include "mechanics/contracts/contract_offers.h"
#include "mechanics/turn/game_settings.h"
#include "model/random_source.h"

namespace {

struct TStationGame : TWatchedGame {
  int32_t ResearchIncrease() { return W().Singleton<TTotalResearchIncrease>().v; }

  // The first "Станция «Салют»" offer, flown: the next turn leaves it as a station. Its
  // programme mission then stops counting as finished so that only the station earns.
  TECSEntity FoundSalyut() {
    const TECSEntity programme = ProgrammeMission(W(), 21);
    programme.Put(TPrimaryFinished{0});
    TECSEntity salyut;
    for (TECSEntity t : W().Storage<TContractTemplate>().Entities())
      if (t.Get<TContractTemplate>().name == "Станция «Салют»") salyut = t;
    const TECSEntity base = CreateContractOffer(salyut, 50);
    base.Put(TMissionStatus::Complete);
    programme.Remove<TPrimaryFinished>();
    Turn();
    EXPECT_TRUE(base.Has<TPrimaryFinished>());
    return base;
  }

  // The player flies the mission with this payload design chosen (its flight is played out
  // elsewhere); the next turn settles it.
  void FlyAndSettle(TECSEntity mission, TECSEntity payloadDesign = TECSEntity::Null()) {
    if (!payloadDesign.IsNull()) mission.Put(TSelectedPayload{payloadDesign});
    mission.Put(TMissionStatus::Complete);
    Turn();
  }
};

}  // namespace

TEST(StationFlow, BaseBreaksDownIsRepairedAndIsLostTheNextTime) {
  SeedRandom(606);
  const TDefaultSettingsAfter defaults;
  TStationGame g;
  // Supply is left out of this game: without the resupply template it is never used up.
  g.W().Unpack(g.W().Storage<TResupplyTemplate>().Dense[0]).RemoveAll();
  const TECSEntity station = g.FoundSalyut();
  const int32_t number = station.Get<TMissionId>().v;
  EXPECT_EQ(g.ResearchIncrease(), 150);

  for (int i = 0; i < 400 && !station.Has<TBaseFailed>(); ++i) g.Turn();
  ASSERT_TRUE(station.Has<TBaseFailed>());
  EXPECT_TRUE(g.Saw("Авария на Станция «Салют»: требуется ремонт"));
  EXPECT_EQ(g.ResearchIncrease(), 125) << "a broken station yields half";

  std::vector<TECSEntity> repairs = MissionsAimedAt<TRepairMission>(g.W(), station);
  ASSERT_EQ(repairs.size(), 1u);
  g.FlyAndSettle(repairs[0]);
  EXPECT_TRUE(g.Saw("Станция «Салют» снова работает"));
  EXPECT_EQ(g.ResearchIncrease(), 150);

  g.Shown.clear();
  for (int i = 0; i < 400 && !station.Has<TBaseFailed>(); ++i) g.Turn();
  ASSERT_TRUE(station.Has<TBaseFailed>());
  const int32_t deadline = station.Get<TBaseFailed>().deadline;
  while (g.W().Singleton<TGameDate>().v < deadline) g.Turn();
  EXPECT_TRUE(MissionExists(g.W(), number)) << "lost only at the turn after the deadline month";
  g.Turn();
  EXPECT_FALSE(MissionExists(g.W(), number));
  EXPECT_TRUE(g.Saw("Станция «Салют» потеряна: ремонт не выполнен вовремя"));
  EXPECT_TRUE(MissionsAimedAt<TRepairMission>(g.W(), station).empty());
  EXPECT_EQ(g.ResearchIncrease(), 100);
}

TEST(StationFlow, CrewedBaseRunsLowStarvesAndIsResupplied) {
  SeedRandom(707);
  const TDefaultSettingsAfter defaults;
  TStationGame g;
  // No breakdowns in this game: without the repair template stations never fail.
  g.W().Unpack(g.W().Storage<TRepairTemplate>().Dense[0]).RemoveAll();
  const TECSEntity base = g.FoundSalyut();
  EXPECT_EQ(base.Get<TResupply>().supply, 11);  // full (12), and the month's supply already used

  for (int i = 0; i < 5; ++i) g.Turn();
  EXPECT_EQ(base.Get<TResupply>().supply, 6);
  EXPECT_TRUE(g.Saw("Припасы Станция «Салют» заканчиваются: требуется снабжение"));
  const std::vector<TECSEntity> offers = MissionsAimedAt<TResupplyMission>(g.W(), base);
  ASSERT_EQ(offers.size(), 1u);

  for (int i = 0; i < 8; ++i) g.Turn();
  EXPECT_EQ(base.Get<TResupply>().supply, 0);
  EXPECT_EQ(g.ResearchIncrease(), 100) << "a starved base yields nothing";
  EXPECT_EQ(MissionsAimedAt<TResupplyMission>(g.W(), base).size(), 1u) << "still one offer";

  // Two cargo bays of six months each fill the base to its twelve months.
  TECSEntity cargo;
  for (TECSEntity d : g.W().Storage<TDeviceSupply>().Entities()) cargo = d;
  const TECSEntity design = g.W().NewEntity();
  TPayloadConfig config;
  config.devices[0] = cargo;
  config.devices[1] = cargo;
  config.deviceCount = 2;
  design.Add(config);
  design.Add(TPayloadTemplate{});
  const int32_t money = g.W().SingletonRef<TMoney>().v;
  const int32_t income = g.W().Singleton<TTotalMoneyIncrease>().v;
  g.FlyAndSettle(offers[0], design);
  EXPECT_TRUE(g.Saw("Станция «Салют» пополнена припасами (+12 мес.)"));
  EXPECT_EQ(base.Get<TResupply>().supply, 11);
  EXPECT_EQ(g.ResearchIncrease(), 150);
  EXPECT_EQ(g.W().SingletonRef<TMoney>().v, money + income) << "rewards are paid in flight";
  EXPECT_TRUE(MissionsAimedAt<TResupplyMission>(g.W(), base).empty());
}
