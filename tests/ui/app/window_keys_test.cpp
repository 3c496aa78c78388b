// The window's keys, pressed as a person would through the script player: a key per tab (none
// for a disabled tab, and closing the programme screen as a tap on the tab bar does) and one for
// the programme screen, "След. ход" once per press however fast the presses come, F1's list,
// Tab moving the focus, Escape going one level back on each screen, and a text that names no
// key refused.
#include <QApplication>
#include <QThread>

#include <QComboBox>

#include "common/design_test_world.h"
#include "mechanics/actions/rocket_designer_actions.h"
#include "ui/app/game_tabs.h"
#include "ui/designers/design_tab.h"
#include "ui/designers/rocket_designer.h"
#include "ui/missions/missions_screen.h"
#include "ui/app/window_keys.h"
#include "ui/programme/programme_screen.h"
#include "ui/automation/ui_script.h"
#include "ui/overlays/tutorial.h"
#include "ui/widgets/dialogs.h"
#include "ui/ui_fixture.h"

namespace {
class WindowKeys : public TUiTest {
 protected:
  void Press(const QString& sequence) {
    QString why;
    EXPECT_TRUE(PressKey(*Main, sequence, &why)) << why.toStdString();
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }
  // Whether the keyboard's focus is on a control inside `area`.
  static bool FocusIn(const QWidget* area) { return area != nullptr && area->isAncestorOf(Focused()); }
};
}  // namespace

TEST_F(WindowKeys, ATabKeyOpensItsTabOnlyWhileTheTabIsEnabled) {
  Press("Ctrl+1");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Saves);  // no game: the tab is disabled
  Main->NewGame();
  const struct {
    const char* Key;
    TGameTab Tab;
  } cases[] = {{"Ctrl+2", TGameTab::Research}, {"Ctrl+6", TGameTab::Missions},
               {"Ctrl+7", TGameTab::Saves},    {"Ctrl+4", TGameTab::Rocket},
               {"Ctrl+1", TGameTab::Space}};
  for (const auto& c : cases) {
    Press(c.Key);
    EXPECT_EQ(Main->CurrentTab(), c.Tab) << c.Key;
  }
  // The programme screen has its key too; it takes the keyboard, and a tab's key closes it as a
  // tap on the tab bar would.
  ASSERT_FALSE(Main->Programme()->isVisible());
  Press("Ctrl+P");
  EXPECT_TRUE(Main->Programme()->isVisible());
  EXPECT_EQ(Focused(), Widget("btBack"));
  for (int i = 0; i < 8; ++i) {
    Press("Tab");
    EXPECT_TRUE(FocusIn(Main->Programme())) << i;
  }
  Press("Ctrl+2");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Research);
  EXPECT_FALSE(Main->Programme()->isVisible());
  EXPECT_TRUE(FocusIn(Main->Tabs()->currentWidget()));
}

TEST_F(WindowKeys, EscapeClosesTheProgrammeScreenAndTheFocusGoesBackWhereItWas) {
  Main->NewGame();
  Main->SelectTab(TGameTab::Saves);
  Widget("btProgramme")->setFocus();
  Press("space");
  ASSERT_TRUE(Main->Programme()->isVisible());
  // From one of its boxes, which has no use for the key, Escape still reaches the window.
  Widget("cbKind")->setFocus();
  Press("Escape");
  EXPECT_FALSE(Main->Programme()->isVisible());
  EXPECT_EQ(Focused(), Widget("btProgramme"));
  // Nothing more to go back from on the menu.
  Press("Escape");
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Saves);
  EXPECT_EQ(Focused(), Widget("btProgramme"));
}

TEST_F(WindowKeys, EscapeGoesFromTheProblemsToTheDesignerToTheFleet) {
  Main->NewGame();
  const TECSEntity rocket = SavedRocket(World(), {{"ОРМ-65", 2}}, 65);
  rocket.Put(TProblems{});
  Main->UpdateAllViews();
  Main->SelectTab(TGameTab::Rocket);
  auto& tab = *static_cast<TfrRocketTab*>(Main->Screen(TGameTab::Rocket));
  ASSERT_TRUE(OpenRocketDesign(rocket));
  tab.ShowEditor();
  tab.ShowProblems(rocket);
  QApplication::processEvents();
  ASSERT_TRUE(tab.Problems()->isVisible());
  Widget("btSegProblems")->setFocus();
  Press("Escape");
  EXPECT_FALSE(tab.Problems()->isVisible());
  EXPECT_FALSE(tab.InFleet());
  EXPECT_TRUE(FocusIn(tab.Designer()));
  Press("Escape");
  EXPECT_TRUE(tab.InFleet());
  EXPECT_EQ(Focused(), Widget("btNewRocket"));
  Press("Escape");  // the fleet is the tab's first level
  EXPECT_TRUE(tab.InFleet());
  EXPECT_EQ(Focused(), Widget("btNewRocket"));
}

TEST_F(WindowKeys, EscapeStepsBackThroughAMissionsPagesToTheMissionsList) {
  Main->NewGame();
  const TECSEntity mission = MissionNamed("Испытательный запуск");
  mission.Add(TMissionStatus::SelectingLaunch);
  Main->UpdateAllViews();
  Main->SelectTab(TGameTab::Missions);
  TfrMissions& missions = *Main->Missions();
  ASSERT_EQ(missions.Page(), 2);
  const struct {
    int Page;
    const char* Title;
  } steps[] = {{1, "Ракета носитель"}, {0, "Полезная нагрузка"}};
  for (const auto& step : steps) {
    Press("Escape");
    EXPECT_EQ(missions.Page(), step.Page);
    EXPECT_EQ(Text("lbCurStage"), step.Title);
    EXPECT_TRUE(FocusIn(missions.findChild<QWidget*>("tcPages")) || Focused() == Widget("cbMissions"));
  }
  Press("Escape");
  EXPECT_EQ(Focused(), Widget("cbMissions"));
  EXPECT_EQ(missions.Page(), 0);
  // Escape on the list changes nothing, and the mission stays chosen.
  Press("Escape");
  EXPECT_EQ(Focused(), Widget("cbMissions"));
  EXPECT_EQ(missions.SelectedMission, mission);
  EXPECT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::SelectingLaunch);
}

TEST_F(WindowKeys, EscapeDoesNothingWhileTheTutorialHasTheWindow) {
  Main->NewGame();
  Main->SelectTab(TGameTab::Rocket);
  Click("btNewRocket");
  auto& tab = *static_cast<TfrRocketTab*>(Main->Screen(TGameTab::Rocket));
  ASSERT_FALSE(tab.InFleet());
  Main->Tutorial()->show();
  Main->Tutorial()->raise();
  QApplication::processEvents();
  Press("Escape");
  EXPECT_FALSE(tab.InFleet());
  Main->Tutorial()->hide();
  Widget("btBackToList")->setFocus();
  Press("Escape");
  EXPECT_TRUE(tab.InFleet());
}

TEST_F(WindowKeys, NextTurnPlaysOneMonthPerPressAndIgnoresADoublePress) {
  Main->NewGame();
  Press("Ctrl+Return");
  EXPECT_EQ(Text("lbDate"), "Февраль 1955");
  Press("Ctrl+Return");  // within half a second of the first
  EXPECT_EQ(Text("lbDate"), "Февраль 1955");
  QThread::msleep(550);
  Main->SelectTab(TGameTab::Research);  // the key works from any tab
  Press("Ctrl+Return");
  EXPECT_EQ(Text("lbDate"), "Март 1955");
}

TEST_F(WindowKeys, F1ListsTheKeysOfTheScreenInFront) {
  Main->NewGame();
  Main->SelectTab(TGameTab::Research);
  Press("F1");
  ASSERT_FALSE(dialogs::History().empty());
  const QString shown = dialogs::History().back();
  EXPECT_TRUE(shown.startsWith("Клавиши: Исследования")) << shown.toStdString();
  for (const char* line : {"Ctrl+1 — вкладка «Космос»", "Ctrl+Return — След. ход", "F1 — этот список",
                           "Стрелки — от узла к соседнему узлу дерева", "Esc — закрыть окно узла"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(line))) << line;
  // Without a game no month can be played: the menu's list leaves that key out.
  EXPECT_FALSE(WindowKeysText(TGameTab::Saves).contains("След. ход"));
  // Each screen names what Escape goes back from there, and only the tree has its arrows.
  const struct {
    TGameTab Tab;
    bool Programme;
    const char* Title;
    const char* Escape;
  } screens[] = {
      {TGameTab::Space, false, "Космос", "закрыть окно"},
      {TGameTab::Rocket, false, "Ракеты", "закрыть список; из проблем к проекту, из проекта к ракетам"},
      {TGameTab::Payload, false, "Полезная нагрузка", "закрыть список; из проблем к проекту, из проекта к ПН"},
      {TGameTab::Missions, false, "Миссии", "к прошлому этапу миссии, с первого этапа к списку миссий"},
      {TGameTab::Saves, false, "Меню", "закрыть настройки"},
      {TGameTab::Research, true, "Программа", "закрыть программу"},
  };
  for (const auto& screen : screens) {
    const QString text = WindowKeysText(screen.Tab, screen.Programme);
    EXPECT_TRUE(text.startsWith("Клавиши: " + QString::fromUtf8(screen.Title))) << text.toStdString();
    EXPECT_TRUE(text.contains("\nEsc — " + QString::fromUtf8(screen.Escape))) << text.toStdString();
    EXPECT_FALSE(text.contains("узлу дерева")) << screen.Title;
  }
  // The designers' lists take their arrows and Enter each in its own way.
  EXPECT_TRUE(WindowKeysText(TGameTab::Rocket)
                  .contains("Стрелки, Enter — в списке двигателей: выбрать двигатель, «Выбрать»"));
  EXPECT_TRUE(WindowKeysText(TGameTab::Payload)
                  .contains("Стрелки, Enter — в списке приборов: отметить прибор, выбрать его"));
}

// No control keeps Tab for itself: from a tab's first control, Tab goes round every screen's
// controls and out to the tab bar, each press to another control.
TEST_F(WindowKeys, TabLeavesEveryScreenAndNoControlKeepsTheFocus) {
  Main->NewGame();
  for (const TTabRow& row : GameTabs()) {
    Main->SelectTab(row.Tab);
    QApplication::processEvents();
    QWidget* page = Main->Tabs()->currentWidget();
    bool left = false;
    for (int i = 0; i < 400 && !left; ++i) {
      QWidget* before = Focused();
      Press("Tab");
      ASSERT_NE(Focused(), before) << row.Page << " press " << i << " stuck on "
                                   << (before ? before->objectName().toStdString() : "nothing");
      left = !page->isAncestorOf(Focused());
    }
    EXPECT_TRUE(left) << row.Page;
  }
}

TEST_F(WindowKeys, TabMovesTheFocusAndAWordThatIsNoKeyIsRefused) {
  Widget("btNewGame")->setFocus();
  QApplication::processEvents();
  QWidget* before = QApplication::focusWidget();
  Press("Tab");
  EXPECT_NE(QApplication::focusWidget(), before);
  Press("Shift+Tab");
  EXPECT_EQ(QApplication::focusWidget(), before);
  QString why;
  EXPECT_FALSE(PressKey(*Main, "Ctrl+", &why));
  EXPECT_FALSE(PressKey(*Main, "Нет+Такой", &why));
  EXPECT_TRUE(why.startsWith("not a key")) << why.toStdString();
}
