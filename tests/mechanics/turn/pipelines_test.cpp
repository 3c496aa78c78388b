// Both groups at work: a new game started, a scripted game of five years, saving and loading.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/pipelines.h"
#include "mechanics/research/research.h"
#include "model/components.h"
#include "model/random_source.h"

namespace {

// Runs both groups on real games. One test checks the values derived at the start, one plays a
// fixed script of 62 months and compares the notifications and final totals, and one saves a game
// midway and checks that the loaded copy takes the same turn. The script acts, refreshes and then
// takes the turn, month by month, so the expected numbers depend on that order.
TEST(Pipelines, StartComputesDerivedValuesOfANewGame) {
  TTestGame game = NewTestGame();
  EXPECT_EQ(game.Session.Systems().UpdateSystems->State(), TECSSystems::TState::Initialized);
  EXPECT_EQ(game.Session.Systems().TurnSystems->State(), TECSSystems::TState::Initialized);
  const TECSEntity player = game.Player();
  EXPECT_EQ(player.Get<TTotalMoneyIncrease>().v, 70);
  EXPECT_EQ(player.Get<TTotalResearchIncrease>().v, 100);
  EXPECT_EQ(game.W().Singleton<TMaxMissions>().v, 1);
  EXPECT_EQ(player.Get<TAllowedRanges>().v,
            (TSpaceRanges{TSpaceRange::Suborbital, TSpaceRange::LowOrbit}));
  EXPECT_EQ(player.Get<TTotalGlobalBonuses>().v, TGlobalBonuses{});
  EXPECT_EQ(SupportInUse(game.W()), 0);
}

// The player's script: each action at the start of a month, before that month's turn.
struct TScriptedGame {
  TTestGame Game = NewTestGame();
  std::map<int, std::vector<std::string>> Shown;  // turn -> notifications it produced

  void Act(int month) {
    TECSWorld& w = Game.W();
    // The assertion leaves just this lambda when it fails, so the rest of the month's actions
    // still run.
    auto select = [&](const char* name) { ASSERT_TRUE(SelectResearch(ResearchNodeNamed(w, name))) << name; };
    switch (month) {
      case 0:
        w.SingletonRef<TSupportPoints>().v = 600;  // as if earned by missions
        select("ОРМ-65");
        ASSERT_TRUE(StartBuildingUpgrade(w, TBuildingKind::bkAdministration));
        // Support is now taken by the administration: the relations office must wait.
        EXPECT_FALSE(StartBuildingUpgrade(w, TBuildingKind::bkPR));
        break;
      case 2: select("2 ступени"); break;
      case 4: select("РД-101"); break;
      case 6: select("РД-200"); break;
      case 8:
        // Sets the total instead of adding to it. This 1100 is the support that the budget review
        // in turn 60 reports.
        w.SingletonRef<TSupportPoints>().v = 1100;
        ASSERT_TRUE(StartBuildingUpgrade(w, TBuildingKind::bkLab));
        select("ПС-1");
        break;
      case 9: select("СЖО"); break;
      default: break;
    }
  }

  // Plays the half-open range from fromMonth up to, but not including, toMonth. The turn taken in
  // month m ends at date m + 1, which is the key its notifications are stored under; turns that
  // show nothing get no entry.
  void Play(int fromMonth, int toMonth) {
    for (int month = fromMonth; month < toMonth; ++month) {
      Act(month);
      // Brings derived values up to date with the actions just taken, before the turn uses them.
      Game.Refresh();
      auto shown = Game.NextTurn();
      if (!shown.empty()) Shown[month + 1] = shown;
    }
  }
};

TEST(Pipelines, ScriptedGame) {
  TScriptedGame s;
  s.Play(0, 62);
  // Research turns follow from 100 points a month with the remainder carried over. A cost of 140
  // is met in turn 2, leaving 60; then 210 is met in turn 4 (leaving 50), turn 6 (40) and turn 8
  // (30). The next 130 is met exactly in turn 9, and 370 needs four more turns, to 13.
  const std::map<int, std::vector<std::string>> expected = {
      {2, {"Исследование ОРМ-65 завершено"}},
      {4, {"Исследование 2 ступени завершено", "Разблокирован тип ракет: 2 ступени"}},
      {6, {"Исследование РД-101 завершено", "Администрация улучшена до ур.2"}},
      {8, {"Исследование РД-200 завершено"}},
      {9, {"Исследование ПС-1 завершено"}},
      {13, {"Исследование СЖО завершено"}},
      {14, {"Исследовательская лаборатория улучшена до ур.2"}},
      {60,
       {"Пересмотр бюджета: старый уровень 1, поддержка 1100, новый уровень: 4. "
        "Следующий уровень потребует 1500 поддержки"}},
  };
  EXPECT_EQ(s.Shown, expected);
  TECSWorld& w = s.Game.W();
  const TECSEntity player = s.Game.Player();
  EXPECT_EQ(CurrentDate(w), 62);
  EXPECT_EQ(w.Singleton<TMaxMissions>().v, 2);
  EXPECT_EQ(player.Get<TUnlockedRocketTypes>().types,
            (TRocketTypes{TRocketType::Stages1, TRocketType::Stages2}));
  EXPECT_EQ(player.Get<TTotalGlobalBonuses>().v[size_t(TGlobalBonus::AddScience)], 25);
  EXPECT_EQ(player.Get<TSupportLevel>().v, 4);
  // The review comes in turn 60 after that turn's income has been paid, so the higher rate counts
  // for turns 61 and 62 alone.
  EXPECT_EQ(player.Get<TTotalMoneyIncrease>().v, 172);
  // Money: 200 − 200 (administration) − 250 (laboratory) + 60 months × 70 + 2 × 172.
  EXPECT_EQ(player.Get<TMoney>().v, 200 - 200 - 250 + 60 * 70 + 2 * 172);
  // Research: 62 × 100 points minus the six nodes' costs.
  EXPECT_EQ(player.Get<TResearchPoints>().v, 62 * 100 - 140 - 3 * 210 - 130 - 370);
  // The bonus node over "2 ступени", "РД-101" and "РД-200" completed with its last prerequisite.
  const TECSEntity rd200 = ResearchNodeNamed(w, "РД-200");
  bool plusComplete = false;
  for (TECSEntity plus : w.Storage<TResearchMultiRequire>().Entities())
    for (int32_t i = 0; i < plus.Get<TResearchMultiRequire>().count; ++i)
      if (plus.Get<TResearchMultiRequire>().requires_[size_t(i)] == rd200)
        plusComplete = plus.Has<TResearchComplete>();
  EXPECT_TRUE(plusComplete);
  EXPECT_EQ(w.Singleton<TGameDate>().v, 62);
  // The review in turn 60 has set the date of the next one, 15 months later.
  EXPECT_EQ(w.SingletonEntity<TRecalcBudget>().Get<TFutureEvent>().v, 75);
}

TEST(Pipelines, SavedAndLoadedGameTakesTheSameTurn) {
  TScriptedGame s;
  s.Play(0, 10);
  // Month 10 is chosen because work is still open: this research ends in turn 13 and the
  // laboratory in turn 14, so the save has to carry unfinished progress.
  ASSERT_TRUE(ResearchNodeNamed(s.Game.W(), "СЖО").Has<TResearchProgress>());
  ASSERT_TRUE(FindBuilding(s.Game.W(), TBuildingKind::bkLab).Has<TBuildingUpgrade>());
  TTestGame loaded = StartTestGame(LoadBytes(DumpBytes(s.Game.W())));
  // Starting the loaded game runs an update, which finds nothing left to change.
  EXPECT_EQ(DumpBytes(loaded.W()), CanonicalDump(s.Game.W()));
  // The loaded game had its update when it was started; this gives the original one too, so both
  // enter the turn from the same point.
  s.Game.Refresh();
  for (TTestGame* g : {&s.Game, &loaded}) {
    // Seeded again for each game, because the second would otherwise continue the random sequence
    // where the first left it.
    SeedRandom(77);
    g->NextTurn();
  }
  EXPECT_EQ(DumpBytes(loaded.W()), CanonicalDump(s.Game.W()));
  EXPECT_EQ(CurrentDate(loaded.W()), 11);
}

}  // namespace
