// The window as a screen reader reads it, through the toolkit's accessibility interface: the
// icon tabs and the resources by name, the research nodes and body tiles as buttons a reader can
// press, the mission card's button naming its mission, and the bars that show no text.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QTabBar>

#include "common/game_fixture.h"
#include "model/components.h"
#include "present/research_shown.h"
#include "ui/app/game_tabs.h"
#include "ui/app/tab_table.h"
#include "ui/research/research_cards.h"
#include "ui/research/research_screen.h"
#include "ui/space/space_view.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/chance_bar.h"
#include "ui/widgets/reliability_bar.h"

namespace {
QAccessibleInterface& Spoken(QObject* object) {
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(object);
  if (spoken == nullptr) throw std::runtime_error("no accessible interface");
  return *spoken;
}

QString Name(QObject* object) {
  return Spoken(object).text(QAccessible::Name);
}

class ScreenReader : public TUiTest {
 protected:
  QAccessibleInterface& Tab(TGameTab tab) {
    QAccessibleInterface* child = Spoken(Main->Tabs()->tabBar()).child(int(tab));
    if (child == nullptr) throw std::runtime_error("no tab");
    return *child;
  }
  TfrOneResearch& Node(const std::string& name) {
    const TECSEntity node = ResearchNodeNamed(World(), name);
    for (TfrOneResearch* card :
         static_cast<TfrResearch*>(Main->Screen(TGameTab::Research))->Frames())
      if (card->e == node) return *card;
    throw std::runtime_error("no card " + name);
  }
};

TEST_F(ScreenReader, TabsReadTheirNamesTheirGlowAndWhetherTheyOpen) {
  // Before a game only the menu opens.
  for (const TTabRow& row : GameTabs()) {
    EXPECT_EQ(Tab(row.Tab).role(), QAccessible::PageTab);
    EXPECT_EQ(Tab(row.Tab).text(QAccessible::Name),
              QString::fromUtf8(row.Tip) +
                  (row.Tab == TGameTab::Saves ? "" : ", откроется с началом игры"));
  }
  Main->NewGame();
  // A new game has no research chosen and no rocket designed: those tabs glow.
  EXPECT_EQ(Tab(TGameTab::Research).text(QAccessible::Name), "Исследования, требует внимания");
  EXPECT_EQ(Tab(TGameTab::Rocket).text(QAccessible::Name), "Ракеты, требует внимания");
  EXPECT_EQ(Tab(TGameTab::Saves).text(QAccessible::Name), "Меню");
  EXPECT_EQ(Tab(TGameTab::Buildings).text(QAccessible::Name), "Здания");
}

TEST_F(ScreenReader, TheResourcesReadInWords) {
  Main->NewGame();
  // The bar shows "🪙200K +70K", "🧪0 +100" and "❤50 < 150".
  const struct {
    const char* label;
    const char* spoken;
  } cases[] = {
      {"lbMoney", "Деньги: 200 тыс., за месяц +70 тыс."},
      {"lbResearch", "Очки науки: 0, за месяц +100"},
      {"lbSupport", "Поддержка: 50, для следующего уровня нужно 150"},
  };
  for (const auto& c : cases) {
    QWidget* label = Widget(c.label);
    ASSERT_NE(label, nullptr) << c.label;
    EXPECT_EQ(Spoken(label).role(), QAccessible::StaticText) << c.label;
    EXPECT_EQ(Name(label), QString::fromUtf8(c.spoken));
  }
  // The bar's "$472K -30K".
  const TECSEntity player = World().SingletonEntity<TCurrentPlayer>();
  player.Set(TMoney{472});
  player.Set(TTotalMoneyIncrease{-30});
  Main->UpdateView();
  EXPECT_EQ(Name(Widget("lbMoney")), "Деньги: 472 тыс., за месяц -30 тыс.");
}

TEST_F(ScreenReader, ResearchNodesAreButtonsWithTheirStateAndCost) {
  Main->NewGame();
  Main->SelectTab(TGameTab::Research);
  QApplication::processEvents();
  const struct {
    const char* node;
    const char* name;
  } cases[] = {
      {"Исследовательская ракета", "Исследовательская ракета: изучено"},
      {"ОРМ-65", "ОРМ-65: доступно для исследования"},
      {"РД-101", "РД-101: закрыто: сначала нужно изучить предыдущее"},
  };
  for (const auto& c : cases) {
    QAccessibleInterface& node = Spoken(Node(c.node).Rectangle1);
    EXPECT_EQ(node.role(), QAccessible::Button) << c.node;
    EXPECT_EQ(node.text(QAccessible::Name), QString::fromUtf8(c.name));
  }
  EXPECT_EQ(Spoken(Node("ОРМ-65").Rectangle1).text(QAccessible::Description),
            "стоимость 140 очков");

  // A screen reader's press is the player's click: the node becomes the current research.
  QAccessibleActionInterface* press = Spoken(Node("ОРМ-65").Rectangle1).actionInterface();
  ASSERT_NE(press, nullptr);
  ASSERT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
  press->doAction(QAccessibleActionInterface::pressAction());
  QApplication::processEvents();
  EXPECT_EQ(ResearchNodeState(ResearchNodeNamed(World(), "ОРМ-65")), TResearchNodeState::Current);
  EXPECT_EQ(Name(Node("ОРМ-65").Rectangle1), "ОРМ-65: исследуется сейчас");
  EXPECT_EQ(Tab(TGameTab::Research).text(QAccessible::Name), "Исследования");
}

TEST_F(ScreenReader, BodyTilesAndMissionCardsSayWhatTheyShow) {
  Main->NewGame();
  Click("btnMissions");
  const auto& tiles = static_cast<TfrSpace*>(Main->Screen(TGameTab::Space))->PlanetButtons();
  ASSERT_FALSE(tiles.empty());
  int offers = 0;
  for (TPlanetTile* tile : tiles) {
    QAccessibleInterface& spoken = Spoken(tile);
    EXPECT_EQ(spoken.role(), QAccessible::Button);
    // The body's name first, then its red dot in words.
    EXPECT_TRUE(spoken.text(QAccessible::Name).startsWith(tile->toolTip()));
    if (tile->findChild<QWidget*>("RedDot")->isVisibleTo(tile)) {
      ++offers;
      EXPECT_TRUE(spoken.text(QAccessible::Name).endsWith(", есть предложение миссии"));
    }
  }
  EXPECT_GT(offers, 0);

  // The card's button names the mission it accepts; the card reads its lines with their dots.
  EXPECT_EQ(Name(Widget("MissionCard_0/btAction")), "Принять: ЭТАП: Испытательный запуск");
  QAccessibleInterface& card = Spoken(Widget("MissionCard_0"));
  EXPECT_EQ(card.text(QAccessible::Name), "ЭТАП: Испытательный запуск");
  EXPECT_TRUE(
      card.text(QAccessible::Description).contains("ПН: не создан дизайн — нужно подготовить"))
      << card.text(QAccessible::Description).toStdString();
  EXPECT_EQ(Name(Widget("MissionCard_0/shDot1")), "нужно подготовить");

  // Accepted, the tile of its body counts it.
  Click("MissionCard_0/btAction");
  Main->SelectTab(TGameTab::Space);
  bool counted = false;
  for (TPlanetTile* tile : tiles) counted |= Name(tile).contains("миссий в работе: 1");
  EXPECT_TRUE(counted);
}

TEST_F(ScreenReader, BarsWithoutTextReadTheirValues) {
  TChanceBar chances({"rectChances", "rectFail", "textFail", "rectPartial", "textPartial", "",
                      "rectIdeal", "textIdeal"});
  // The launch viewer's bar has no partial share.
  TChanceBar twoShares(
      {"rectChances", "rectFail", "textFail", "", "", "", "rectIdeal", "textIdeal"});
  TReliabilityBar reliability("pbReliability", "pbReliabilityFail");
  TRollBar roll("pbRoll", "animRoll");
  const struct {
    std::function<void()> set;
    QWidget* bar;
    const char* spoken;
  } cases[] = {
      {[&] { chances.SetChances(20, 10); }, &chances,
       "Шансы: провал 20%, частичный успех 10%, успех 70%"},
      {[&] { chances.SetChances(100); }, &chances,
       "Шансы: провал 100%, частичный успех 0%, успех 0%"},
      {[&] { twoShares.SetChances(35); }, &twoShares, "Шансы: провал 35%, успех 65%"},
      {[&] { reliability.SetReliability(87); }, &reliability, "Надежность: 87%"},
      {[&] { reliability.SetReliability(140); }, &reliability, "Надежность: 100%"},
      {[&] { roll.setValue(45); }, &roll, "Бросок: 45 из 100"},
  };
  for (const auto& c : cases) {
    c.set();
    EXPECT_EQ(Name(c.bar), QString::fromUtf8(c.spoken));
  }
  // The roll is a bar a reader asks for its value, too.
  QAccessibleValueInterface* value = Spoken(&roll).valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), 45);
}

}  // namespace
