// The computer player over whole campaigns: the programme moves on, the game stays sound month
// after month, a seed gives the same campaign, and the summary says where things stand.
#include "tools/autoplay/autoplay.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/contracts/contract_offers.h"
#include "mechanics/contracts/station_missions.h"
#include "model/components.h"
#include "model/random_source.h"
#include "mechanics/session/game_session.h"
#include "common/temp_folder.h"

namespace {

TAutoplaySummary Campaign(uint64_t seed, int32_t months, bool check) {
  SeedRandom(seed);
  TGameSession game = TGameSession::NewGame();
  TAutoplayOptions options;
  options.CheckEveryMonth = check;
  return Autoplay(game, months, options);
}

TEST(Autoplay, AShortCampaignProgressesAndStaysSound) {
  const TAutoplaySummary s = Campaign(11, 300, true);
  EXPECT_EQ(s.stoppedBecause, "");
  EXPECT_EQ(s.monthsPlayed, 300);
  EXPECT_EQ(s.finalDate, 300);
  EXPECT_EQ(s.monthsChecked, 300);
  EXPECT_EQ(s.invariantBreaches, 0) << SummaryText(s);
  // The programme reaches past low orbit: to the Moon and the inner planets.
  EXPECT_GE(s.programmeCompleted, 10) << SummaryText(s);
  EXPECT_GE(s.programmeByRange.at("LowOrbit"), 5) << SummaryText(s);
  EXPECT_GE(s.programmeByRange.at("Lunar"), 1) << SummaryText(s);
  EXPECT_GE(s.programmeByRange.at("Inner"), 1) << SummaryText(s);
  EXPECT_EQ(s.programmeCompletedNames.front(), "Испытательный запуск");
  EXPECT_GE(s.researchComplete, 30);
  EXPECT_GT(s.supportLevel, 5);
  EXPECT_GE(s.launches, s.programmeCompleted);
}

// A programme far along: all research done and every rocket layout open, every building at its
// last level, money and support to spare, every programme mission finished, and a crewed station
// ("Станция «Салют»") in orbit, supplied for its first year.
TECSEntity StationInOrbit(TGameSession& game) {
  TECSWorld& w = game.World();
  for (TECSEntity n : w.Storage<TResearchNode>().Entities()) n.Put(TResearchComplete{});
  for (TECSEntity n : w.Storage<TResearchMultiRequire>().Entities()) n.Put(TResearchComplete{});
  for (int t = 0; t < EnumCount<TRocketType>(); ++t)
    w.SingletonRef<TUnlockedRocketTypes>().types.Include(TRocketType(t));
  for (TECSEntity b : w.Storage<TBuildingDef>().Entities())
    b.Set(TBuildingLevel{int32_t(b.Get<TBuildingDef>().levels.size()) - 1});
  w.SingletonRef<TMoney>().v = 100000;
  w.SingletonRef<TSupportPoints>().v = 200000;
  for (TECSEntity m : w.Storage<TIsPrimary>().Entities()) m.Put(TPrimaryFinished{0});
  TECSEntity salyut;
  for (TECSEntity t : w.Storage<TContractTemplate>().Entities())
    if (t.Get<TContractTemplate>().name == "Станция «Салют»") salyut = t;
  const TECSEntity station = CreateContractOffer(salyut, 50);
  station.Put(TMissionStatus::Complete);
  game.Refresh();
  EXPECT_TRUE(game.NextTurn(std::nullopt).Taken);
  EXPECT_TRUE(station.Has<TPrimaryFinished>() && station.Has<TResupply>());
  return station;
}

TEST(Autoplay, RepairsAndResuppliesAStation) {
  SeedRandom(23);  // a campaign in which the station both needs its repair and runs low
  TGameSession game = TGameSession::NewGame();
  const TECSEntity station = StationInOrbit(game);
  // The station breaks down at once: a repair flight must reach it within eighteen months. Its
  // supplies run low after half a year.
  const int32_t now = game.World().Singleton<TGameDate>().v;
  station.Put(TBaseFailed{now, now + 18});
  CreateRepairMission(station, game.World().Unpack(game.World().Storage<TRepairTemplate>().Dense[0]));

  std::ostringstream log;
  TAutoplayOptions options;
  options.Log = &log;
  const TAutoplaySummary s = Autoplay(game, 36, options);
  EXPECT_EQ(s.stoppedBecause, "");
  EXPECT_NE(log.str().find("notice: Станция «Салют» снова работает"), std::string::npos)
      << SummaryText(s);
  EXPECT_NE(log.str().find("notice: Станция «Салют» пополнена припасами"), std::string::npos)
      << SummaryText(s);
  EXPECT_GE(s.repairsCompleted, 1);
  EXPECT_GE(s.resuppliesCompleted, 1);
}

TEST(Autoplay, TheSameSeedPlaysTheSameCampaign) {
  SeedRandom(5);
  TGameSession a = TGameSession::NewGame();
  const TAutoplaySummary first = Autoplay(a, 120, {});
  SeedRandom(5);
  TGameSession b = TGameSession::NewGame();
  const TAutoplaySummary second = Autoplay(b, 120, {});
  EXPECT_EQ(SummaryJson(first).dump(), SummaryJson(second).dump());
  EXPECT_TRUE(CanonicalDump(a.World()) == CanonicalDump(b.World()));
}

TEST(Autoplay, TakesUpAGameWhereItStandsAndSavesEveryMonth) {
  const TTempFolder folder;
  SeedRandom(3);
  TGameSession game = TGameSession::NewGame();
  std::ostringstream log;
  TAutoplayOptions options;
  options.AutosaveFolder = folder.Path;
  options.Log = &log;
  const TAutoplaySummary first = Autoplay(game, 24, options);
  const TAutoplaySummary second = Autoplay(game, 12, options);
  EXPECT_EQ(second.startDate, 24);
  EXPECT_EQ(second.finalDate, 36);
  EXPECT_GE(second.programmeCompleted, first.programmeCompleted);
  EXPECT_TRUE(std::filesystem::exists(folder.Path / "Автосохранение.sav"));
  EXPECT_NE(log.str().find("research ОРМ-65"), std::string::npos) << log.str().substr(0, 2000);
}

TEST(Autoplay, SummaryOfANewGame) {
  TGameSession game = TGameSession::NewGame();
  const TAutoplaySummary s = SummarizeGame(game.World());
  EXPECT_EQ(s.finalDate, 0);
  EXPECT_EQ(s.programmeCompleted, 0);
  EXPECT_EQ(s.programmeTotal, 46);
  EXPECT_EQ(s.researchComplete, 1);
  EXPECT_EQ(s.researchTotal, 91);
  EXPECT_EQ(s.bonusNodesTotal, 10);
  EXPECT_EQ(s.buildings.size(), 8u);
  EXPECT_EQ(s.money, 200);
  EXPECT_EQ(s.supportPoints, 50);
  EXPECT_TRUE(s.stationsStanding.empty());

  const nlohmann::ordered_json j = SummaryJson(s);
  EXPECT_EQ(j["finalDate"]["month"], 0);
  EXPECT_EQ(j["programme"]["total"], 46);
  EXPECT_EQ(j["programme"]["byRange"]["Outer"], 0);
  EXPECT_EQ(j["research"]["complete"], 1);
  EXPECT_EQ(j["buildings"][0]["name"], "Стартовая площадка");
  EXPECT_EQ(j["buildings"][0]["level"], 1);
  EXPECT_EQ(j["buildings"][0]["maxLevel"], 3);
  EXPECT_TRUE(j["stoppedBecause"].is_null());

  const std::string text = SummaryText(s);
  EXPECT_NE(text.find("Programme missions completed: 0 of 46"), std::string::npos) << text;
  EXPECT_NE(text.find("Research: 1 of 91 nodes"), std::string::npos) << text;
  EXPECT_NE(text.find("Стартовая площадка 1/3"), std::string::npos) << text;
}

}  // namespace

namespace {

// Levels outside a building's table (only a damaged game holds them; loading refuses such saves)
// never index past the table: the computer player plays on with what it can read.
TEST(Autoplay, BuildingLevelsOutsideTheirTablesDoNotCrashThePlayer) {
  for (const int32_t level : {-(1 << 30), -1, 1000}) {
    SeedRandom(5);
    TGameSession game = TGameSession::NewGame();
    // The launch pad: the player asks which pad level it can count on before picking a rocket.
    for (TECSEntity b : game.World().Storage<TBuildingDef>().Entities())
      if (b.Get<TBuildingDef>().kind == TBuildingKind::bkLaunchPad) b.Set(TBuildingLevel{level});
    const TAutoplaySummary s = Autoplay(game, 24, TAutoplayOptions{});
    EXPECT_EQ(s.monthsPlayed, 24) << level;
    EXPECT_EQ(s.stoppedBecause, "") << SummaryText(s);
  }
}

}  // namespace
