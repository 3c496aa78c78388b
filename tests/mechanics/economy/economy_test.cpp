// Money, support and research income; the budget tables and the budget revision; bonuses.
#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/economy/economy.h"
#include "mechanics/economy/economy_income.h"
#include "common/mini_world.h"

namespace {

// Checks the budget and bonus formulas with plain tables first, then their effect on a small world
// over whole turns. The world tests put components on the player and other entities, call Start to
// calculate the totals, and then NextTurn, which pays the totals already calculated before working
// out new ones. Components therefore have to be in place before Start if the first payment is to
// include them. The last test runs the budget revision for several levels and supports.
TEST(BudgetTables, MonthlyMoneyByLevel) {
  // The formula changes between levels 5 and 6.
  const int32_t expected[] = {36, 70, 104, 138, 172, 206, 276, 346, 416};
  for (int32_t level = 0; level <= 8; ++level)
    EXPECT_EQ(MonthlyMoneyForLevel(level), expected[level]) << "level " << level;
}

TEST(BudgetTables, SupportForNextLevel) {
  const struct {
    int32_t level, support;
  } cases[] = {{1, 150},     {2, 400},     {5, 3000},    {11, 28500},    {12, 36000},
               {16, 72500},  {22, 210000}, {23, 235000}, {24, 260000},   {0, -340000},
               {-1, -365000}};
  for (const auto& c : cases) EXPECT_EQ(SupportForNextLevel(c.level), c.support) << c.level;
}

TEST(BudgetTables, RevisedLevel) {
  // In the last row level 85912 needs 2147460000, which is still covered, so the level becomes
  // 85913. That level would need 2147485000, more than an int32_t holds, so the search must not
  // wrap around.
  const struct {
    int32_t level, support, revised;
  } cases[] = {
      {1, 149, 1},     // one below the threshold: no rise
      {1, 150, 2},     // exactly the threshold lifts
      {1, 900, 4},     // several thresholds at once
      {6, 0, 6},       // the level never falls
      {0, 0, 1},       // level 0 always rises
      {22, 235000, 24},
      {1, INT32_MAX, 85913},  // the last level whose threshold fits below the support
  };
  for (const auto& c : cases)
    EXPECT_EQ(RevisedSupportLevel(c.level, c.support), c.revised) << c.level << " " << c.support;
}

TEST(GlobalBonus, ScalesAndClamps) {
  // The bonus is held between -100 and 100 percent and fractions are cut: 10 with 33 gives 13.3,
  // so 13, and 7 with -50 gives 3.5, so 3. INT32_MAX with 50 stays at the maximum instead of
  // overflowing.
  const struct {
    int32_t value, bonus, result;
  } cases[] = {{10, 33, 13},   {10, 0, 10},    {10, -100, 0},  {10, -250, 0},
               {10, 100, 20},  {10, 400, 20},  {7, -50, 3},    {1000, -33, 670},
               {INT32_MAX, 50, INT32_MAX}};
  for (const auto& c : cases)
    EXPECT_EQ(ScaleByBonus(c.value, c.bonus), c.result) << c.value << " " << c.bonus;
}

TEST(GlobalBonus, BuildingParts) {
  const struct {
    TBuildingKind kind;
    // Indexed by level from 0 to 4. Levels 0 and 4 give no bonus for the kinds listed.
    int32_t byLevel[5];
  } cases[] = {{TBuildingKind::bkControlCenter, {0, 0, 20, 40, 0}},
               {TBuildingKind::bkCosmonautCenter, {0, 0, 33, 66, 0}},
               {TBuildingKind::bkPR, {0, 25, 50, 100, 0}},
               {TBuildingKind::bkLab, {0, 0, 25, 50, 0}},
               {TBuildingKind::bkAntenna, {0, 0, 0, 0, 0}}};
  for (const auto& c : cases)
    for (int32_t level = 0; level < 5; ++level)
      EXPECT_EQ(BuildingBonusPercent(c.kind, level), c.byLevel[level]) << int(c.kind) << " " << level;
}

using EconomyTest = TMiniWorldTest;

TEST_F(EconomyTest, TotalBonusesArePermanentPlusBuildings) {
  AddFreeBuilding(TBuildingKind::bkControlCenter, 3);
  AddFreeBuilding(TBuildingKind::bkCosmonautCenter, 2);
  AddFreeBuilding(TBuildingKind::bkPR, 1);
  AddFreeBuilding(TBuildingKind::bkLab, 2);
  TGlobalBonuses permanent{};
  // Different values in each slot make a bonus added to the wrong place visible.
  for (size_t i = 0; i < permanent.size(); ++i) permanent[i] = int32_t(i) + 1;
  Player.Set(TPermanentGlobalBonuses{permanent});
  Start();
  const TGlobalBonuses total = Player.Get<TTotalGlobalBonuses>().v;
  // The control center at level 3 adds its 40 to two bonuses, while the other three buildings add
  // to one each.
  const TGlobalBonuses expected = {1, 2, 3 + 40, 4, 5, 6 + 40, 7 + 25, 8 + 25, 9 + 33};
  EXPECT_EQ(total, expected);
  // The sum goes into a separate component. If it were written back here, the building parts would
  // be added again at every update.
  EXPECT_EQ(Player.Get<TPermanentGlobalBonuses>().v, permanent);
  // The total for this bonus is 7 + 25 = 32 percent, so 100 becomes 132.
  EXPECT_EQ(ApplyGlobalBonus(World, 100, TGlobalBonus::AddScience), 132);
}

TEST_F(EconomyTest, TrySpendMoneyTakesExactlyOrNothing) {
  // One more than the 200 available: the refusal leaves the balance untouched, without a partial
  // payment.
  EXPECT_FALSE(TrySpendMoney(World, 201));
  EXPECT_EQ(Money(), 200);
  EXPECT_TRUE(TrySpendMoney(World, 200));
  EXPECT_EQ(Money(), 0);
  EXPECT_TRUE(TrySpendMoney(World, 0));
  EXPECT_FALSE(TrySpendMoney(World, 1));
  EXPECT_EQ(Money(), 0);
}

TEST_F(EconomyTest, TurnPaysTheIncreasesOfTheLastUpdate) {
  Start();
  EXPECT_EQ(Player.Get<TTotalMoneyIncrease>().v, 70);
  EXPECT_EQ(Player.Get<TTotalResearchIncrease>().v, 100);
  // A level change between update and turn does not alter what the turn pays.
  Player.Set(TSupportLevel{6});
  // The turn pays the stored 70, giving 200 + 70 = 270, and only then works out 276 for level 6.
  NextTurn();
  EXPECT_EQ(Money(), 270);
  EXPECT_EQ(Points(), 100);
  EXPECT_EQ(Date(), 1);
  EXPECT_EQ(Player.Get<TTotalMoneyIncrease>().v, 276);
}

TEST_F(EconomyTest, TimedBonusPaysUntilItsFinalDate) {
  Date() = 10;
  World.NewEntity().Add(TTimedResearchBonus{7, 11});
  // The income starts at 100 + 7 + 5 = 112. Reaching date 11 still pays the 7 and then removes its
  // entity, and the 5 lasts through date 13.
  World.NewEntity().Add(TTimedResearchBonus{5, 13});
  Start();
  EXPECT_EQ(Player.Get<TTotalResearchIncrease>().v, 112);
  NextTurn();  // date 11: the first bonus paid its last month
  EXPECT_EQ(Points(), 112);
  EXPECT_EQ(World.Count<TTimedResearchBonus>(), 1);
  EXPECT_EQ(Player.Get<TTotalResearchIncrease>().v, 105);
  NextTurn();
  NextTurn();  // date 13
  EXPECT_EQ(Points(), 112 + 105 + 105);
  EXPECT_EQ(World.Count<TTimedResearchBonus>(), 0);
  EXPECT_EQ(Player.Get<TTotalResearchIncrease>().v, 100);
}

TEST_F(EconomyTest, ScienceIncomeOfStationsAndMissions) {
  // Makes a finished mission with the given science income and returns it, so that supply, failure
  // or a base can be added afterwards.
  auto finished = [&](int32_t science) {
    const TECSEntity e = World.NewEntity();
    e.Add(TIncomeOnComplete{science});
    e.Add(TPrimaryFinished{0});
    return e;
  };
  finished(10);                                                   // stand-alone: 10
  World.NewEntity().Add(TIncomeOnComplete{1000});                 // not finished: nothing
  const TECSEntity starved = finished(2000);                      // starved base: nothing
  // Supplies of 0 starve a base. A mission without this component, like the stand-alone one above,
  // is not treated as starved.
  starved.Add(TResupply{0});
  const TECSEntity broken = finished(41);                         // failed: half, 20
  broken.Add(TBaseFailed{0, 18});
  const TECSEntity base = finished(300);                          // supplied base, failed module:
  base.Add(TResupply{3});                                         //   half, 150
  const TECSEntity module = finished(4000);                       // failed module: nothing
  module.Add(TStationModule{base});
  // One failure counts twice: the module itself gives nothing, and its base drops from 300 to 150.
  module.Add(TBaseFailed{0, 18});
  finished(5).Add(TStationModule{base});                          // healthy module: 5
  finished(3000).Add(TStationModule{starved});                    // module of a starved base: 0
  // A failed base halves its own income but not that of its modules, whereas a starved base stops
  // both.
  finished(1).Add(TStationModule{broken});                        // module of a broken base: 1
  EXPECT_EQ(MissionScienceIncome(World), 10 + 20 + 150 + 5 + 1);
  Start();
  EXPECT_EQ(Player.Get<TTotalResearchIncrease>().v, 100 + 186);
}

struct TRevisionCase {
  int32_t level, support, revised;
};

// The fixture is already a googletest class, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second Test base.
class BudgetRevisionTest : public TMiniWorldTest, public ::testing::WithParamInterface<TRevisionCase> {};

TEST_P(BudgetRevisionTest, ReportsRaisesAndReschedules) {
  const TRevisionCase c = GetParam();
  Player.Set(TSupportLevel{c.level});
  Support() = c.support;
  // The revision is due at month 60, so starting at 58 gives one quiet turn before it.
  Date() = 58;
  Start();
  EXPECT_TRUE(NextTurn().empty());  // month 59: not due yet
  const auto shown = NextTurn();    // month 60
  // Stops here if no message came, as the next check reads the first element.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Пересмотр бюджета: старый уровень " + std::to_string(c.level) +
                          ", поддержка " + std::to_string(c.support) + ", новый уровень: " +
                          std::to_string(c.revised) + ". Следующий уровень потребует " +
                          std::to_string(SupportForNextLevel(c.revised)) + " поддержки");
  EXPECT_EQ(Player.Get<TSupportLevel>().v, c.revised);
  // The next revision is set 15 months ahead, 60 + 15 = 75. The completion marker has to be gone
  // as well, so that the timer is pending again.
  EXPECT_EQ(BudgetTimer.Get<TFutureEvent>(), (TFutureEvent{75, "Пересмотр бюджета"}));
  EXPECT_FALSE(BudgetTimer.Has<TFutureEventComplete>());
  // The new level already counts in the income calculated at the end of the same turn.
  EXPECT_EQ(Player.Get<TTotalMoneyIncrease>().v, MonthlyMoneyForLevel(c.revised));
}

// The cases cover one below the threshold, exactly on it, a rise over several levels, and a level
// that stays at 7 with no support.
INSTANTIATE_TEST_SUITE_P(Thresholds, BudgetRevisionTest,
                         ::testing::Values(TRevisionCase{1, 149, 1}, TRevisionCase{1, 150, 2},
                                           TRevisionCase{2, 1600, 5}, TRevisionCase{7, 0, 7}));

}  // namespace
