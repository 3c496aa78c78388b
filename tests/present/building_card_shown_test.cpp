// What the buildings screen shows: the support header and a card's texts through a building's
// life (at a level with a next one, under upgrade, at the last level).
#include "present/building_card_shown.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/actions/building_actions.h"
#include "mechanics/buildings/buildings.h"
#include "model/components.h"

namespace {

class BuildingCard : public ::testing::Test {
 protected:
  TTestGame Game = NewTestGame();
  TECSWorld& W() { return Game.W(); }
  TECSEntity Lab() { return FindBuilding(W(), TBuildingKind::bkLab); }
};

TEST_F(BuildingCard, AtTheStartOfAGame) {
  // Every start level occupies no support; the player starts with 50.
  EXPECT_EQ(SupportHeaderText(W()), "Поддержка: 0 занято из 50");
  EXPECT_EQ(BuildingCardShown(Lab()),
            (TBuildingCardShown{"Исследовательская лаборатория", "ур.1", "базовая лаборатория",
                               "-> +25% к научным наградам, требуется для первых больших плюсов",
                               "Улучшить -> 500❤ 250К🪙 6 мес."}));
}

TEST_F(BuildingCard, RightAfterAnUpgradeStarts) {
  Game.Player().Set(TSupportPoints{1000});
  Game.Player().Set(TMoney{1000});
  ASSERT_TRUE(UpgradeBuilding(Lab()));
  EXPECT_EQ(SupportHeaderText(W()), "Поддержка: 500 занято из 1000");
  EXPECT_EQ(BuildingCardShown(Lab()),
            (TBuildingCardShown{"Исследовательская лаборатория", "ур.1",
                               "Строится ур.2: +25% к научным наградам, требуется для первых "
                               "больших плюсов",
                               "", "Строится: 6 мес."}));
  Game.NextTurn();
  EXPECT_EQ(BuildingCardShown(Lab()).button, "Строится: 5 мес.");
}

TEST_F(BuildingCard, AtTheLastLevel) {
  const TECSEntity pad = FindBuilding(W(), TBuildingKind::bkLaunchPad);
  pad.Set(TBuildingLevel{3});
  const TBuildingCardShown view = BuildingCardShown(pad);
  EXPECT_EQ(view.desc, "макс. масса 2000т");
  EXPECT_EQ(view.nextDesc, "");
  EXPECT_EQ(view.button, "Макс. уровень");
}

}  // namespace
