// Upgrading a building: the reasons the upgrade button is disabled, each changing nothing.
#include "mechanics/actions/building_actions.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/mini_world.h"

namespace {

// Walks one launch pad through its upgrade refusals in order, each step starting from the state
// the previous one left. ExpectRefused runs the real action between two dumps of the whole world,
// so a refusal that spent money or added a component fails too.
class BuildingActions : public TMiniWorldTest {
 protected:
  void SetUp() override {
    // Level 1 of 3: the next level costs 150K and 30 support more.
    Pad = AddBuilding(TBuildingKind::bkLaunchPad, "Площадка", 1,
                      {{"0", 0, 0, 0}, {"1", 0, 10, 1}, {"2", 150, 40, 3}});
    Start();
  }
  void ExpectRefused(TRefusal code) {
    const std::vector<uint8_t> before = CanonicalDump(World);
    const TActionResult result = UpgradeBuilding(Pad);
    EXPECT_EQ(result.Code, code) << result.Text;
    EXPECT_FALSE(result.Text.empty());
    EXPECT_EQ(CanUpgrade(Pad).Code, code);
    EXPECT_TRUE(CanonicalDump(World) == before);
  }
  TECSEntity Pad;
};

TEST_F(BuildingActions, RefusalsAndTheUpgrade) {
  Money() = 149;
  ExpectRefused(TRefusal::NotEnoughMoney);
  Money() = 150;
  // Money is now exactly enough, so support is what refuses: level 1 holds 10 of the 39, leaving
  // 29 for the 30 more that level 2 takes.
  Support() = 39;
  ExpectRefused(TRefusal::NotEnoughSupport);
  Support() = 40;
  ASSERT_TRUE(UpgradeBuilding(Pad));
  EXPECT_EQ(Pad.Get<TBuildingUpgrade>().target, 2);
  EXPECT_EQ(Money(), 0);
  ExpectRefused(TRefusal::UpgradeUnderWay);
  // Finishes the upgrade by hand, without turns; level 2 is the last row of the table.
  Pad.Remove<TBuildingUpgrade>();
  Pad.Set(TBuildingLevel{2});
  ExpectRefused(TRefusal::LastLevel);
  EXPECT_EQ(UpgradeBuilding(Player).Code, TRefusal::WrongTarget);
}

}  // namespace
