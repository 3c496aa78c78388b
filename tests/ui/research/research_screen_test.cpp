// The research screen: card colours, clicks on grey, white and current nodes, the pop-up of a
// node and of a bonus node, lines, the pages' scroll positions, panning and closing the pop-up,
// and the tree played by keys (arrows, Page Up/Down, the pop-up's focus).
#include <QApplication>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QKeyEvent>

#include "common/game_fixture.h"
#include "mechanics/buildings/buildings.h"
#include "model/components.h"
#include "ui/research/research_cards.h"
#include "ui/automation/ui_script.h"
#include "ui/research/research_screen.h"
#include "ui/ui_fixture.h"

namespace {
// The fill property is compared as text in alpha, red, green, blue order, so the leading ff
// matters. Green marks a complete node, grey a locked one, white an open one and yellow the
// current research.
const QString Green = "#ff008000";
const QString Grey = "#ffa9a9a9";
const QString Yellow = "#ffffff00";
const QString White = "#ffffffff";

// The last argument is the set of buttons held after the event: left for a press or a drag, none
// for a release. Local and global positions describe the same point, so a handler may use either.
void Mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// Press and release fall on the same point, which sets a click apart from a drag. The events go
// straight to the widget, so an open pop-up lying over it does not catch them.
void ClickAt(QWidget& widget) {
  const QPoint centre = widget.rect().center();
  Mouse(widget, QEvent::MouseButtonPress, centre, Qt::LeftButton);
  Mouse(widget, QEvent::MouseButtonRelease, centre, Qt::NoButton);
  QApplication::processEvents();
}

class ResearchScreen : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    Main->NewGame();
    Main->SelectTab(TGameTab::Research);
    QApplication::processEvents();
  }
  TfrResearch& Screen() { return *static_cast<TfrResearch*>(Main->Screen(TGameTab::Research)); }
  // Cards are matched by entity rather than by caption. The function returns a reference and has
  // no null to give back, so an unknown name throws with that name in the message.
  TfrOneResearch& Card(const std::string& name) {
    const TECSEntity node = ResearchNodeNamed(World(), name);
    for (TfrOneResearch* card : Screen().Frames())
      if (card->e == node) return *card;
    throw std::runtime_error("no card " + name);
  }
  QString CardFill(const std::string& name) { return Card(name).Rectangle1->property("fill").toString(); }
  void ClickCard(const std::string& name) { ClickAt(*Card(name).Rectangle1); }
  QString Info(const char* label) { return Text(QString("Popup1/") + label); }
  // The count is checked first because at the start of a game no research is picked; that case is
  // reported as a null entity.
  TECSEntity Current() {
    return World().Count<TCurrentResearch>() > 0 ? World().SingletonEntity<TCurrentResearch>()
                                                 : TECSEntity::Null();
  }
};

TEST_F(ResearchScreen, ColoursAtTheStartOfAGame) {
  // These are exact totals, so a change to the research tree's nodes, bonuses or links means
  // changing them too.
  EXPECT_EQ(Screen().Frames().size(), 91u);
  EXPECT_EQ(Screen().Pluses().size(), 10u);
  EXPECT_EQ(Screen().Lines().size(), 127u);
  EXPECT_EQ(CardFill("Исследовательская ракета"), Green);
  for (const char* open : {"ПС-1", "СЖО", "Камера", "Надежность", "Солнечные панели", "ОРМ-65"})
    EXPECT_EQ(CardFill(open), White) << open;
  for (const char* locked : {"Объект Д", "Восток", "ДОС", "2 ступени", "РД-0146"})
    EXPECT_EQ(CardFill(locked), Grey) << locked;
  // A card sits on its page at its position.
  EXPECT_EQ(Card("ОРМ-65").parentWidget()->objectName(), "scrollResearchEnginesContent");
  // The position is relative to the page's content widget, so it stays the same wherever the page
  // is scrolled.
  EXPECT_EQ(Card("ОРМ-65").pos(), QPoint(420, 10));
  EXPECT_EQ(Card("ПС-1").parentWidget()->objectName(), "scrollResearchMissionsContent");
  EXPECT_EQ(Text(Card("ПС-1").objectName() + "/Text1"), "ПС-1");
}

TEST_F(ResearchScreen, ClicksOnGreyWhiteAndCurrentNodes) {
  // Grey: the information, the reason, and nothing picked.
  ClickCard("Объект Д");
  EXPECT_TRUE(Screen().PopupOpen());
  EXPECT_EQ(Info("Label1"), "Объект Д");
  EXPECT_EQ(Info("Label2"), "260");
  EXPECT_EQ(Info("lbRefusal"), "Сначала нужно завершить «ПС-1»");
  EXPECT_TRUE(Info("Memo1").startsWith("Тяжелая научная платформа"));
  // A locked node opens the pop-up but must not become the current research.
  EXPECT_TRUE(Current().IsNull());
  Screen().ClosePopup();

  // White: it becomes the current research, yellow after the redraw.
  ClickCard("ПС-1");
  EXPECT_EQ(Current(), ResearchNodeNamed(World(), "ПС-1"));
  EXPECT_EQ(CardFill("ПС-1"), Yellow);
  EXPECT_EQ(Info("lbRefusal"), "");
  Screen().ClosePopup();

  // Another white node takes over; the first keeps its progress bar and its points.
  ResearchNodeNamed(World(), "ПС-1").Put(TResearchProgress{40});
  ClickCard("СЖО");
  EXPECT_EQ(CardFill("СЖО"), Yellow);
  // One node is current at a time: picking another turns the first back to white, not grey, as it
  // is still open.
  EXPECT_EQ(CardFill("ПС-1"), White);
  auto* bar = Card("ПС-1").findChild<QProgressBar*>("ProgressBar1");
  ASSERT_NE(bar, nullptr);
  // The test asks whether the bar was hidden explicitly, which does not depend on its parents
  // being on screen.
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->value(), 40);
  EXPECT_EQ(bar->maximum(), 130);
  Screen().ClosePopup();
  ClickCard("ПС-1");
  // A node with points shows them over its cost. One without points shows the cost alone, as the
  // 260 above does.
  EXPECT_EQ(Info("Label2"), "40/130");
  // The current node clicked again stays current.
  ClickCard("ПС-1");
  EXPECT_EQ(Current(), ResearchNodeNamed(World(), "ПС-1"));
  // A complete node only shows what it is.
  ClickCard("Исследовательская ракета");
  EXPECT_EQ(Current(), ResearchNodeNamed(World(), "ПС-1"));
  EXPECT_EQ(Info("lbRefusal"), "«Исследовательская ракета» уже исследовано");
}

// Plus 1: three of five prerequisites and the laboratory at level 2, while it stands at level 1.
TEST_F(ResearchScreen, BonusMarkAndItsLaboratoryRequirement) {
  TfrResearchPlus& plus = *Screen().Pluses()[0];
  // The laboratory level counts as the fourth requirement.
  EXPECT_EQ(Text(plus.objectName() + "/lbText"), "0/4");
  EXPECT_EQ(plus.Circle1->property("fill").toString(), Grey);
  for (const char* name : {"ПС-1", "СЖО", "Камера"})
    ResearchNodeNamed(World(), name).Add(TResearchComplete{});
  Main->UpdateAllViews();
  EXPECT_EQ(Text(plus.objectName() + "/lbText"), "3/4");
  EXPECT_EQ(plus.Circle1->property("fill").toString(), White);
  ClickAt(*plus.Circle1);
  EXPECT_EQ(Info("Label1"), "Требования");
  EXPECT_EQ(Info("Label2"), "3/4");
  TBuildingDef lab;
  FindBuilding(World(), TBuildingKind::bkLab).TryGet(lab);
  const QString memo = Info("Memo1");
  EXPECT_TRUE(memo.contains(QString::fromStdString("✗ Здание: " + lab.name +
                                                   " (нужен ур. 2, сейчас ур. 1)")))
      << memo.toStdString();
  EXPECT_TRUE(memo.endsWith("Недостаточно требований"));
  EXPECT_TRUE(Current().IsNull());  // a bonus node is never picked
}

TEST_F(ResearchScreen, MirroredAndVerticalLines) {
  // "Исследовательская ракета" (430, 10) to "ПС-1" (210, 120) runs left; "ОРМ-65" (420, 10) to
  // "РД-101" (420, 120) runs straight down.
  const TResearchLineShape* left = nullptr;
  const TResearchLineShape* down = nullptr;
  for (const TResearchLineShape* line : Screen().Lines()) {
    // Cards are 80 wide and high, and a line joins the bottom centre of one to the top centre of
    // the next. From (430, 10) to (210, 120) that is x 470 to 250 and y 90 to 120, hence 250, 90,
    // 220, 30. The straight line has no width of its own and is given 2.
    if (line->geometry() == QRect(250, 90, 220, 30)) left = line;
    if (line->geometry() == QRect(460, 90, 2, 30)) down = line;
  }
  ASSERT_NE(left, nullptr);
  ASSERT_NE(down, nullptr);
  // A line is mirrored when it runs down to the left; a vertical one is not.
  EXPECT_TRUE(left->Mirrored());
  EXPECT_FALSE(down->Mirrored());
  // The lines lie over the cards, so without this attribute they would take clicks meant for the
  // cards.
  EXPECT_TRUE(left->testAttribute(Qt::WA_TransparentForMouseEvents));
  // Drawn over the cards: lines are stacked above every card of their page.
  const QObjectList& children = left->parentWidget()->children();
  // Among sibling widgets Qt paints later children on top, so a higher index means drawn above.
  // The cast is needed only because indexOf takes a non-const pointer.
  EXPECT_GT(children.indexOf(const_cast<TResearchLineShape*>(left)),
            children.indexOf(&Card("ПС-1")));
}

TEST_F(ResearchScreen, PagesOpenScrollAndPanByDragging) {
  auto* tabs = qobject_cast<QTabWidget*>(Widget("TabControl3"));
  auto* engines = qobject_cast<QScrollArea*>(Widget("scrollResearchEngines"));
  auto* missions = qobject_cast<QScrollArea*>(Widget("scrollResearchMissions"));
  EXPECT_EQ(tabs->tabText(0), "Миссии");
  // The engines page is the one open at the start, although the missions page is the first tab.
  EXPECT_EQ(tabs->currentWidget(), engines);
  EXPECT_EQ(engines->horizontalScrollBar()->value(), 240);
  tabs->setCurrentWidget(missions);
  QApplication::processEvents();
  // Each page has its own opening position: 150 across here, 240 on the engines page.
  EXPECT_EQ(missions->horizontalScrollBar()->value(), 150);
  EXPECT_EQ(missions->verticalScrollBar()->value(), 0);

  // A drag over a card pans the page and is no click.
  QWidget& rect = *Card("Камера").Rectangle1;
  const QPoint from = rect.rect().center();
  Mouse(rect, QEvent::MouseButtonPress, from, Qt::LeftButton);
  Mouse(rect, QEvent::MouseMove, from + QPoint(-30, -40), Qt::LeftButton);
  Mouse(rect, QEvent::MouseButtonRelease, from + QPoint(-30, -40), Qt::NoButton);
  // The page follows the pointer, so dragging left and up raises both scroll values: 150 + 30 =
  // 180 and 0 + 40 = 40.
  EXPECT_EQ(missions->horizontalScrollBar()->value(), 180);
  EXPECT_EQ(missions->verticalScrollBar()->value(), 40);
  EXPECT_FALSE(Screen().PopupOpen());
  EXPECT_TRUE(Current().IsNull());
}

TEST_F(ResearchScreen, ArrowsWalkTheTreeInViewAndThePopupGivesTheFocusBack) {
  auto press = [this](const char* key) {
    QString why;
    EXPECT_TRUE(PressKey(*Main, key, &why)) << why.toStdString();
  };
  auto focused = [] { return QApplication::focusWidget(); };
  Card("ОРМ-65").Rectangle1->setFocus();
  // "+" is the bonus mark lying in the row of "С2.253", between it and "РД-211".
  const struct {
    const char* Key;
    const char* Node;
  } walk[] = {{"Down", "РД-101"}, {"Left", "2 ступени"}, {"Down", "С2.253"}, {"Right", "+"},
              {"Right", "РД-211"}, {"Up", "РД-200"},   {"Up", "ОРМ-65"},
              {"Up", "ОРМ-65"}};  // nothing above the top
  for (const auto& step : walk) {
    press(step.Key);
    if (std::string(step.Node) == "+")
      EXPECT_TRUE(focused()->parentWidget()->objectName().startsWith("ResearchPlus_")) << step.Key;
    else
      EXPECT_EQ(focused(), Card(step.Node).Rectangle1) << step.Key << " to " << step.Node;
  }
  // Far down the page: the focused card is scrolled into view.
  auto* engines = qobject_cast<QScrollArea*>(Widget("scrollResearchEngines"));
  for (int i = 0; i < 12; ++i) press("Down");
  QWidget* card = focused()->parentWidget();
  EXPECT_GT(card->y(), engines->viewport()->height());
  const QRect seen(engines->horizontalScrollBar()->value(), engines->verticalScrollBar()->value(),
                   engines->viewport()->width(), engines->viewport()->height());
  EXPECT_TRUE(seen.contains(card->geometry())) << seen.y() << " " << card->y();

  // Enter opens the card's pop-up, which keeps Tab; Escape gives the focus back to the card.
  QWidget* node = focused();
  press("Return");
  ASSERT_TRUE(Screen().PopupOpen());
  for (int i = 0; i < 3; ++i) {
    press("Tab");
    EXPECT_TRUE(Widget("Popup1")->isAncestorOf(focused()) || focused() == Widget("Popup1"));
  }
  press("Escape");
  EXPECT_FALSE(Screen().PopupOpen());
  EXPECT_EQ(focused(), node);
  // With no pop-up Escape has nothing to close: the tree stays as it is.
  press("Escape");
  EXPECT_EQ(focused(), node);

  // Page Up and Down scroll the page from the pages' own tab bar, which has no use for them.
  Widget("TabControl3")->findChild<QTabBar*>()->setFocus();
  const int top = engines->verticalScrollBar()->value();
  press("PgUp");
  EXPECT_LT(engines->verticalScrollBar()->value(), top);
  press("PgDown");
  EXPECT_EQ(engines->verticalScrollBar()->value(), top);
}

TEST_F(ResearchScreen, ThePageOpensWhereTheCurrentResearchIs) {
  // The research tab is left first, so that coming back to it opens the page afresh.
  Main->SelectTab(TGameTab::Space);
  ResearchNodeNamed(World(), "РД-0146").Add(TCurrentResearch{});  // (375, 1740) on Engines
  Main->UpdateAllViews();
  Main->SelectTab(TGameTab::Research);
  QApplication::processEvents();
  auto* engines = qobject_cast<QScrollArea*>(Widget("scrollResearchEngines"));
  EXPECT_TRUE(engines->isVisible());
  // This is the visible part of the page in content coordinates: the scroll values give its corner
  // and the viewport its size. The whole card must lie inside it.
  const QRect seen(engines->horizontalScrollBar()->value(), engines->verticalScrollBar()->value(),
                   engines->viewport()->width(), engines->viewport()->height());
  EXPECT_TRUE(seen.contains(QRect(375, 1740, 80, 80))) << seen.x() << "," << seen.y();
}

TEST_F(ResearchScreen, PopupClosesOnEscapeAndOnAClickOutside) {
  ClickCard("Камера");
  ASSERT_TRUE(Screen().PopupOpen());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(Widget("Popup1"), &escape);
  EXPECT_FALSE(Screen().PopupOpen());
  ClickCard("Камера");
  ASSERT_TRUE(Screen().PopupOpen());
  ClickAt(*Widget("PopupShade"));
  EXPECT_FALSE(Screen().PopupOpen());
  ClickCard("Камера");
  // Leaving the tab is a third way to close the pop-up, and it must not reappear on return.
  Main->SelectTab(TGameTab::Space);
  Main->SelectTab(TGameTab::Research);
  EXPECT_FALSE(Screen().PopupOpen());
}

// A tap that switched the research offers to queue the node behind the one it displaced; the
// queue shows on the cards and takes over when that research completes.
TEST_F(ResearchScreen, QueueingTheNodeJustPickedBehindTheDisplacedOne) {
  auto* queue = Screen().findChild<QPushButton*>("btnQueue");
  ASSERT_NE(queue, nullptr);
  ClickCard("ПС-1");  // nothing was current: nothing to queue behind
  EXPECT_FALSE(queue->isVisibleTo(&Screen()));
  Screen().ClosePopup();
  ClickCard("ПС-1");  // the current node again: still nothing
  EXPECT_FALSE(queue->isVisibleTo(&Screen()));
  Screen().ClosePopup();

  ClickCard("СЖО");
  EXPECT_EQ(Current(), ResearchNodeNamed(World(), "СЖО"));
  ASSERT_TRUE(queue->isVisibleTo(&Screen()));
  EXPECT_TRUE(queue->isEnabled());
  EXPECT_EQ(Text("Popup1/btnQueue"), "В очередь после «ПС-1»");
  Click("Popup1/btnQueue");
  EXPECT_EQ(Current(), ResearchNodeNamed(World(), "ПС-1"));
  EXPECT_EQ(CardFill("СЖО"), White);
  EXPECT_EQ(Info("lbRefusal"), "В очереди исследований: 1");
  EXPECT_FALSE(queue->isVisibleTo(&Screen()));
  Screen().ClosePopup();

  const QWidget* mark = Card("СЖО").findChild<QWidget*>("QueueMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isVisibleTo(&Card("СЖО")));
  EXPECT_EQ(Text(Card("СЖО").objectName() + "/QueueMark/lbQueue"), "1");
  EXPECT_FALSE(Card("ПС-1").findChild<QWidget*>("QueueMark")->isVisibleTo(&Card("ПС-1")));

  // ПС-1 completes: СЖО becomes current and leaves the queue.
  for (int month = 0; month < 24 && !Current().IsNull() &&
                      Current() == ResearchNodeNamed(World(), "ПС-1");
       ++month)
    Main->NextTurn();
  EXPECT_EQ(Current(), ResearchNodeNamed(World(), "СЖО"));
  EXPECT_EQ(CardFill("СЖО"), Yellow);
  EXPECT_FALSE(mark->isVisibleTo(&Card("СЖО")));
}

}  // namespace
