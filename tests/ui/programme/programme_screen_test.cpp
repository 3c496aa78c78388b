// The programme screen in the window: opened from a top bar field on its plot and from the menu,
// closed by its back control and by the tabs, and a lost mission's "Почему?" opening its
// post-mortem.
#include "ui/programme/programme_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>

#include "common/tutorial_play.h"
#include "mechanics/session/flight_steps.h"
#include "model/components.h"
#include "model/random_source.h"
#include "ui/app/game_tabs.h"
#include "ui/missions/missions_screen.h"
#include "ui/ui_fixture.h"

namespace {

class ProgrammeScreen : public TUiTest {};

void Tap(QWidget& widget) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QApplication::sendEvent(&widget, &release);
}

}  // namespace

TEST_F(ProgrammeScreen, TheTopBarsFieldsOpenItOnTheirPlotAndTheBackControlCloses) {
  Main->NewGame();
  TfrProgramme& programme = *Main->Programme();
  EXPECT_FALSE(programme.isVisible());
  const struct {
    const char* field;
    const char* series;
  } cases[] = {
      {"lbMoney", "Деньги"}, {"lbResearch", "Исследования в месяц"}, {"lbSupport", "Поддержка"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Tap(*Widget(c.field));
    EXPECT_TRUE(programme.isVisible());
    EXPECT_EQ(programme.Page(), TfrProgramme::TPage::Charts);
    EXPECT_EQ(Text("cbSeries"), c.series);
    Click("btBack");
    EXPECT_FALSE(programme.isVisible());
  }
  Main->SelectTab(TGameTab::Saves);
  Click("btProgramme");
  EXPECT_EQ(programme.Page(), TfrProgramme::TPage::Journal);
  // The tab bar stays below the screen, and a tap on a tab closes it.
  EXPECT_TRUE(Main->Tabs()->tabBar()->isVisible());
  EXPECT_LE(programme.geometry().bottom(), Main->Tabs()->tabBar()->mapTo(Main.get(), QPoint()).y());
  Click("btPageHistory");
  EXPECT_EQ(programme.Page(), TfrProgramme::TPage::History);
}

TEST_F(ProgrammeScreen, ALostMissionsFlightPageOpensItsPostMortem) {
  SeedRandom(5);
  Main->NewGame();
  ASSERT_TRUE(PlayTutorialTasks(Main->Game()));
  const TECSEntity mission = MissionNamed("Испытательный запуск");
  const TECSEntity rocket = mission.Get<TSelectedRocket>().v;
  const TProblems problems = rocket.Get<TProblems>();
  for (int32_t i = 0; i < problems.count; ++i)
    problems.items[size_t(i)].Put(TProblemState{i > 0, false});
  // A problem certain to fire at the first checkpoint and beyond mission control.
  problems.items[0].Put(TProblemChances{800, 100});
  BeginLaunch(mission);
  ASSERT_TRUE(RollLaunchCheckpoint(mission, 8).fired);
  RevealProblemRoll(mission);
  ASSERT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Failed);
  Main->UpdateAllViews();
  Main->SelectTab(TGameTab::Missions);
  Main->Missions()->SelectMission(mission);
  Main->UpdateAllViews();
  Click("btWhy");
  QApplication::processEvents();
  EXPECT_TRUE(Main->Programme()->isVisible());
  EXPECT_EQ(Main->Programme()->Page(), TfrProgramme::TPage::Missions);
  EXPECT_TRUE(Text("lbStoryTitle").startsWith("Испытательный запуск (Земля): потеряна"))
      << Text("lbStoryTitle").toStdString();
}
