// The buildings screen: the header, the cards, and the upgrade button in its states.
#include <QApplication>
#include <QPushButton>

#include "mechanics/buildings/buildings.h"
#include "model/components.h"
#include "ui/buildings/building_screen.h"
#include "ui/ui_fixture.h"

namespace {

// Checks one card of the buildings screen, the laboratory's, from the start of a game to its last
// level. Lab() builds the path of a widget inside that card, whose index 7 counts from zero. The
// tests write support, money or the building level straight into the world and call
// UpdateAllViews, since the card shows such changes only after a refresh. A click on the upgrade
// button goes the other way and is checked in both the world and the card.
class BuildingScreen : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    Main->NewGame();
    Main->SelectTab(TGameTab::Buildings);
    QApplication::processEvents();
  }
  // The card of the laboratory, the eighth building.
  QString Lab(const char* part) { return "BuildingCard_7/" + QString(part); }
  // The cast gives null if the widget is not a push button, and the callers use the result without
  // checking it.
  QPushButton* LabButton() { return qobject_cast<QPushButton*>(Widget(Lab("btUpgrade"))); }
  TECSEntity Player() { return World().SingletonEntity<TCurrentPlayer>(); }
};

TEST_F(BuildingScreen, AtTheStartOfAGame) {
  EXPECT_EQ(Text("lbSupportHeader"), "Поддержка: 0 занято из 50");
  EXPECT_EQ(Text(Lab("lbName")), "Исследовательская лаборатория");
  EXPECT_EQ(Text(Lab("lbLevel")), "ур.1");
  EXPECT_EQ(Text(Lab("lbDesc")), "базовая лаборатория");
  EXPECT_EQ(Text(Lab("lbNewDesc")),
            "-> +25% к научным наградам, требуется для первых больших плюсов");
  EXPECT_EQ(Text(Lab("btUpgrade")), "Улучшить -> 500❤ 250К🪙 6 мес.");
  // Too little support: disabled, and the tooltip says why.
  EXPECT_FALSE(LabButton()->isEnabled());
  EXPECT_EQ(LabButton()->toolTip(), "Не хватает поддержки: нужно 500, есть 50");
  EXPECT_EQ(static_cast<TfrBuilding*>(Main->Screen(TGameTab::Buildings))->BuildingCards().size(),
            8u);
}

TEST_F(BuildingScreen, LackOfMoneyDisablesTheButtonAndKeepsTheCost) {
  // Support of 1000 covers the 500 needed, which leaves money, 100 against 250, as the only reason
  // for the disabled button.
  Player().Set(TSupportPoints{1000});
  Player().Set(TMoney{100});
  Main->UpdateAllViews();
  EXPECT_EQ(Text(Lab("btUpgrade")), "Улучшить -> 500❤ 250К🪙 6 мес.");
  EXPECT_FALSE(LabButton()->isEnabled());
  EXPECT_EQ(LabButton()->toolTip(), "Не хватает денег: нужно 250K, есть 100K");
}

TEST_F(BuildingScreen, TheCardRightAfterAnUpgradeStarts) {
  Player().Set(TSupportPoints{1000});
  Player().Set(TMoney{1000});
  Main->UpdateAllViews();
  ASSERT_TRUE(LabButton()->isEnabled());
  Click(Lab("btUpgrade"));
  // The price is taken at once: 1000 - 250 = 750. Support is not spent but occupied, so the header
  // below still counts 500 out of the full 1000.
  EXPECT_EQ(Player().Get<TMoney>().v, 750);
  EXPECT_EQ(Text("lbSupportHeader"), "Поддержка: 500 занято из 1000");
  EXPECT_EQ(Text(Lab("lbDesc")),
            "Строится ур.2: +25% к научным наградам, требуется для первых больших плюсов");
  // The description above already carries the text of the level being built, so the separate line
  // for the next level is hidden.
  EXPECT_FALSE(Widget(Lab("lbNewDesc"))->isVisible());
  EXPECT_EQ(Text(Lab("btUpgrade")), "Строится: 6 мес.");
  EXPECT_FALSE(LabButton()->isEnabled());
  EXPECT_EQ(LabButton()->toolTip(), "Улучшение уже идёт");
}

TEST_F(BuildingScreen, ABuildingAtItsLastLevel) {
  // The level is written directly, with no upgrades played through; at 3 the card has no next
  // level to offer.
  FindBuilding(World(), TBuildingKind::bkLab).Set(TBuildingLevel{3});
  Main->UpdateAllViews();
  EXPECT_EQ(Text(Lab("lbLevel")), "ур.3");
  EXPECT_EQ(Text(Lab("btUpgrade")), "Макс. уровень");
  EXPECT_FALSE(LabButton()->isEnabled());
  EXPECT_FALSE(Widget(Lab("lbNewDesc"))->isVisible());
}

}  // namespace
