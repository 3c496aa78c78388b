// Building levels, support in use, upgrades and the limits buildings set.
#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/buildings/buildings.h"
#include "common/mini_world.h"

namespace {

using BuildingsTest = TMiniWorldTest;

// The range table of the real game: level, money, support, months.
std::vector<TBuildingLevelInfo> RangeLevels() {
  // The row number is the level, so the last level is 3. Support is the total a level occupies,
  // not a step: going from 2 to 3 takes 1000 - 500 = 500 more.
  return {{"не построено", 0, 0, 0},
          {"испытания", 0, 0, 0},
          {"одновременно ракета и аппарат", 200, 500, 6},
          {"+2🔧 в месяц", 400, 1000, 8}};
}

// With two buildings of a kind the first one added counts, not the highest, so the answer is 2 and
// not 3. A kind without a building reads as level 0.
TEST_F(BuildingsTest, LevelOfTheFirstBuildingOfAKind) {
  EXPECT_EQ(BuildingLevelOf(World, TBuildingKind::bkLab), 0);
  AddFreeBuilding(TBuildingKind::bkLab, 2);
  AddFreeBuilding(TBuildingKind::bkLab, 3);
  EXPECT_EQ(BuildingLevelOf(World, TBuildingKind::bkLab), 2);
}

TEST_F(BuildingsTest, SupportInUseCountsUpgradeTargetsAndSkipsUnknownLevels) {
  const TECSEntity range = AddBuilding(TBuildingKind::bkRange, "Полигон", 2, RangeLevels());
  AddBuilding(TBuildingKind::bkLab, "Лаборатория", 7, RangeLevels());  // beyond its table
  // Level 7 has no row in a table of 0 to 3, so the laboratory adds nothing and the 500 is the
  // range's alone.
  EXPECT_EQ(SupportInUse(World), 500);
  // A running upgrade already counts as its target level: the range now holds 1000 in place of its
  // 500, not on top of it.
  range.Add(TBuildingUpgrade{3});
  EXPECT_EQ(BuildingEffectiveLevel(range), 3);
  EXPECT_EQ(SupportInUse(World), 1000);
}

TEST_F(BuildingsTest, RefusedUpgradesChangeNothing) {
  const struct {
    const char* what;
    int32_t level, money, support;
    bool underWay;
  } cases[] = {
      {"last level", 3, 10000, 10000, false},
      {"upgrade under way", 1, 10000, 10000, true},
      {"support one short", 1, 10000, 499, false},
      {"money one short", 1, 199, 10000, false},
  };
  for (const auto& c : cases) {
    // A new world for each row, since the fixture's own world is needed without buildings for the
    // last check.
    TMiniWorld fresh;
    const TECSEntity range = fresh.AddBuilding(TBuildingKind::bkRange, "Полигон", c.level, RangeLevels());
    fresh.Money() = c.money;
    fresh.Support() = c.support;
    // Money and support are ample in this row, so the running upgrade is what refuses.
    if (c.underWay) range.Add(TBuildingUpgrade{2});
    const auto before = CanonicalDump(fresh.World);
    EXPECT_FALSE(CanUpgradeBuilding(fresh.World, range)) << c.what;
    // The check takes the building itself while the start looks it up by kind; both have to
    // refuse.
    EXPECT_FALSE(StartBuildingUpgrade(fresh.World, TBuildingKind::bkRange)) << c.what;
    EXPECT_EQ(CanonicalDump(fresh.World), before) << c.what;
  }
  // No building of the kind at all.
  const auto before = CanonicalDump(World);
  // A kind that was not built is refused quietly, without creating a building.
  EXPECT_FALSE(StartBuildingUpgrade(World, TBuildingKind::bkPR));
  EXPECT_EQ(CanonicalDump(World), before);
}

TEST_F(BuildingsTest, UpgradeSpendsSchedulesAndFinishes) {
  AddFreeBuilding(TBuildingKind::bkAdministration, 1);
  const TECSEntity range = AddBuilding(TBuildingKind::bkRange, "Испытательный полигон", 1, RangeLevels());
  Date() = 5;
  Money() = 250;
  Support() = 500;
  Start();
  ASSERT_TRUE(StartBuildingUpgrade(World, TBuildingKind::bkRange));
  // 250 less the 200 of level 2.
  EXPECT_EQ(Money(), 50);
  EXPECT_EQ(range.Get<TBuildingUpgrade>().target, 2);
  // Due at 5 + 6 = 11: the current date plus the months of the target level.
  EXPECT_EQ(range.Get<TFutureEvent>(), (TFutureEvent{11, "Испытательный полигон улучшена до ур.2"}));
  EXPECT_FALSE(CanUpgradeBuilding(World, range));
  // The support is taken as soon as work starts, while the building itself is still at level 1.
  EXPECT_EQ(SupportInUse(World), 500);
  EXPECT_TRUE(Refresh().empty());
  // Five turns, reaching months 6 to 10, bring no message and no new level; the sixth reaches 11
  // and finishes the work.
  for (int month = 6; month < 11; ++month) {
    EXPECT_TRUE(NextTurn().empty()) << month;
    EXPECT_EQ(range.Get<TBuildingLevel>().v, 1);
  }
  EXPECT_EQ(NextTurn(), std::vector<std::string>{"Испытательный полигон улучшена до ур.2"});
  EXPECT_EQ(range.Get<TBuildingLevel>().v, 2);
  EXPECT_FALSE(range.Has<TBuildingUpgrade>());
  // Both the event and its completion mark have to be gone, or the same upgrade could be reported
  // again.
  EXPECT_FALSE(range.Has<TFutureEvent>());
  EXPECT_FALSE(range.Has<TFutureEventComplete>());
}

// The need is the difference between the two levels, not the full figure of the new one. The range
// holds 500 and the laboratory 300; level 2 also takes 300, so the total stays at 800. Setting the
// full 300 against the 0 left free would refuse it wrongly.
TEST_F(BuildingsTest, UpgradeNeedingNoExtraSupportSucceedsWithSupportInUse) {
  AddBuilding(TBuildingKind::bkRange, "Полигон", 2, RangeLevels());
  AddBuilding(TBuildingKind::bkLab, "Лаборатория", 1,
              {{"0", 0, 0, 0}, {"1", 0, 300, 0}, {"2", 100, 300, 3}});
  Support() = 800;  // exactly what is in use
  EXPECT_EQ(SupportInUse(World), 800);
  EXPECT_TRUE(StartBuildingUpgrade(World, TBuildingKind::bkLab));
}

TEST_F(BuildingsTest, EventDueNowCompletesAtTheNextTurnNotInTheUpdate) {
  // Level 1 takes 0 months, so the event is due on the very date it is planned.
  const TECSEntity pr = AddBuilding(TBuildingKind::bkPR, "Управление", 0,
                                    {{"0", 0, 0, 0}, {"1", 0, 0, 0}});
  Start();
  ASSERT_TRUE(StartBuildingUpgrade(World, TBuildingKind::bkPR));
  EXPECT_EQ(pr.Get<TFutureEvent>().v, 0);
  // A refresh recalculates but does not complete events, even one already due; that belongs to the
  // turn.
  Refresh();
  EXPECT_EQ(pr.Get<TBuildingLevel>().v, 0);
  EXPECT_EQ(World.Count<TFutureEventComplete>(), 0);
  NextTurn();
  EXPECT_EQ(pr.Get<TBuildingLevel>().v, 1);
  // The bonus of the new level is in the totals within the same turn, without another refresh.
  EXPECT_EQ(Player.Get<TTotalGlobalBonuses>().v[size_t(TGlobalBonus::AddSupport)], 25);
}

TEST(AntennaRanges, ByLevel) {
  using enum TSpaceRange;
  // Each level adds one range to those below it. The rows -1 and 9 hold the ends: below level 1
  // there is none, and above 4 the full set stays.
  const struct {
    int32_t level;
    TSpaceRanges ranges;
  } cases[] = {{-1, {}},
               {0, {}},
               {1, {Suborbital, LowOrbit}},
               {2, {Suborbital, LowOrbit, Lunar}},
               {3, {Suborbital, LowOrbit, Lunar, Inner}},
               {4, {Suborbital, LowOrbit, Lunar, Inner, Outer}},
               {9, {Suborbital, LowOrbit, Lunar, Inner, Outer}}};
  for (const auto& c : cases) EXPECT_EQ(RangesForAntennaLevel(c.level), c.ranges) << c.level;
}

TEST_F(BuildingsTest, LimitsFollowAdministrationAndAntenna) {
  const TECSEntity admin = AddFreeBuilding(TBuildingKind::bkAdministration, 0);
  const TECSEntity antenna = AddFreeBuilding(TBuildingKind::bkAntenna, 0);
  Start();
  // Level 0 of both buildings means no missions at all and no range in reach.
  EXPECT_EQ(World.Singleton<TMaxMissions>().v, 0);
  EXPECT_TRUE(Player.Get<TAllowedRanges>().v.Empty());
  admin.Set(TBuildingLevel{3});
  antenna.Set(TBuildingLevel{2});
  // Setting a level changes just the building; the mission limit and the allowed ranges follow at
  // this refresh.
  Refresh();
  EXPECT_EQ(World.Singleton<TMaxMissions>().v, 3);
  EXPECT_EQ(Player.Get<TAllowedRanges>().v,
            (TSpaceRanges{TSpaceRange::Suborbital, TSpaceRange::LowOrbit, TSpaceRange::Lunar}));
}

}  // namespace
