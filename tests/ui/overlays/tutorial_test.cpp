// The tutorial over the window: where it starts, what it skips, what a click on the dimmed
// window does, and how its box sits around the controls it frames.
#include "ui/overlays/tutorial.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>

#include "common/tutorial_play.h"
#include "mechanics/actions/mission_actions.h"
#include "mechanics/actions/research_actions.h"
#include "mechanics/tutorial/tutorial_tasks.h"
#include "model/components.h"
#include "model/random_source.h"
#include "ui/app/game_tabs.h"
#include "ui/automation/ui_script.h"
#include "ui/overlays/tutorial_script.h"
#include "ui/ui_fixture.h"

namespace {

const QString Welcome = "Добро пожаловать в космическую программу! Это обучение проведёт вас от "
                        "первой миссии до первого запуска. От вас потребуется только нажимать "
                        "«След. ход» или подсвеченные элементы.";

class Tutorial : public TUiTest {
 protected:
  TfrTutorial& Overlay() { return *Main->Tutorial(); }
  QString Shown() { return Text("frTutorial1/lbText"); }
  void Next() { Click("frTutorial1/btNext"); }
  // A person's tap on the control, landing on whatever lies over it.
  void Tap(const QString& name) {
    QWidget* widget = Widget(name);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(TapWidget(*Main, *widget));
    QApplication::processEvents();
  }
  void PressSpace(const QString& name) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(Widget(name), &press);
    QApplication::sendEvent(Widget(name), &release);
    QApplication::processEvents();
  }
  QRect Box() { return Widget("frTutorial1/rectText")->geometry(); }
  std::vector<QRect> Frames() {
    std::vector<QRect> frames;
    for (QWidget* child : Overlay().findChildren<QWidget*>(QRegularExpression("^Highlight_")))
      if (child->isVisible()) frames.push_back(child->geometry());
    return frames;
  }
};

TEST_F(Tutorial, WithoutAGameItAsksForOneAndOnlyTheFramedButtonGoesOn) {
  Click("btTutorial");
  ASSERT_TRUE(Overlay().IsRunning());
  EXPECT_EQ(Shown(), Welcome);
  EXPECT_TRUE(Frames().empty());
  // No targets: the box stands in the middle of the window.
  EXPECT_NEAR(Box().center().y(), Overlay().height() / 2, 1);
  EXPECT_NEAR(Box().center().x(), Overlay().width() / 2, 1);
  Next();
  EXPECT_EQ(Shown(), "Начните новую игру.");
  EXPECT_FALSE(Widget("frTutorial1/btNext")->isVisible()) << "only the new-game button goes on";
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_FALSE(Frames()[0].intersects(Box()));

  // The dim layer takes every click, and the keys go to the box only: the load button under it
  // does nothing, even with the focus.
  Tap("btLoad");
  Widget("btLoad")->setFocus();
  PressSpace("btLoad");
  PressSpace("btNewGame");
  EXPECT_FALSE(Main->Running());
  EXPECT_EQ(Shown(), "Начните новую игру.");
  Tap("btNewGame");
  ASSERT_TRUE(Main->Running());
  EXPECT_TRUE(Shown().startsWith("Это ваши ресурсы"));
  EXPECT_EQ(Frames().size(), 3u);

  Click("frTutorial1/btSkip");
  EXPECT_FALSE(Overlay().IsRunning());
  EXPECT_FALSE(Overlay().isVisible());
}

TEST_F(Tutorial, WithAGameLoadedItGoesFromTheWelcomeToTheResources) {
  Main->NewGame();
  Main->SelectTab(TGameTab::Saves);
  Click("btTutorial");
  EXPECT_EQ(Shown(), Welcome);
  Next();
  EXPECT_TRUE(Shown().startsWith("Это ваши ресурсы"));
  Next();
  EXPECT_EQ(Frames().size(), 6u) << "the six game tabs";
  Next();
  // The planet strip lives on the space tab, which the step brings up.
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Space);
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_GE(Box().top(), Frames()[0].bottom()) << "the box goes below the strip";
}

TEST_F(Tutorial, ASaveKeepsTheOneOverlayAndItsStep) {
  Main->NewGame();
  StartTutorialScript(*Main);
  Next();
  const int step = Overlay().Step();
  Main->SaveGame("Слот 1");
  EXPECT_EQ(Main->findChildren<QWidget*>("frTutorial1").size(), 1);
  EXPECT_TRUE(Overlay().IsRunning());
  EXPECT_EQ(Overlay().Step(), step);
}

TEST_F(Tutorial, InAGamePastItsFirstLaunchItEndsAfterTheTour) {
  Main->NewGame();
  const TECSEntity mission = TutorialMission(World());
  mission.Add(TPrimaryFinished{});
  Main->UpdateAllViews();
  StartTutorialScript(*Main);
  for (int note = 0; note < 4; ++note) Next();  // the welcome and three notes
  EXPECT_TRUE(Shown().startsWith("\"Миссии\"")) << Shown().toStdString();
  Next();
  EXPECT_FALSE(Overlay().IsRunning());
}

TEST_F(Tutorial, TheBoxButtonAloneTakesANewGameToTheLaunch) {
  SeedRandom(1);
  Main->NewGame();
  StartTutorialScript(*Main);
  for (int click = 0; click < 60 && Overlay().IsRunning(); ++click) Next();
  EXPECT_FALSE(Overlay().IsRunning());
  EXPECT_EQ(TutorialMission(World()).Get<TMissionStatus>(), TMissionStatus::Launch);
}

TEST_F(Tutorial, StartedHalfWayItSkipsWhatThePlayerHasDone) {
  Main->NewGame();
  TECSWorld& world = Main->World();
  ASSERT_TRUE(AcceptMission(TutorialMission(world)).Ok());
  ASSERT_TRUE(StartResearch(ResearchNamed(world, "ОРМ-65")).Ok());
  Main->UpdateAllViews();
  StartTutorialScript(*Main);
  for (int note = 0; note < 5; ++note) Next();  // the welcome and four notes
  // The mission is accepted: the payload design comes next, on its designer.
  EXPECT_TRUE(Shown().startsWith("Начинаем проект полезной нагрузки")) << Shown().toStdString();
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Payload);
  // A click beside the hull list does nothing; on it, the design is made for the player, and
  // the engine research (already picked) is skipped.
  Tap("cbEnergy");
  EXPECT_TRUE(Shown().startsWith("Начинаем проект полезной нагрузки"));
  Tap("cbSCType");
  EXPECT_FALSE(TutorialPayloadDesign(world).IsNull());
  EXPECT_TRUE(Shown().startsWith("Идёт разработка аппарата")) << Shown().toStdString();
  // The next-turn button is at the bottom: the box stands above it.
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_LT(Box().bottom(), Frames()[0].top());
}

TEST_F(Tutorial, OnLaunchDayOnlyTheLastStepRemains) {
  SeedRandom(1);
  Main->NewGame();
  TGameSession& game = Main->Game();
  // Every step's part done as the tutorial would, months and all.
  ASSERT_TRUE(PlayTutorialTasks(game));
  ASSERT_EQ(TutorialMission(game.World()).Get<TMissionStatus>(), TMissionStatus::Launch);
  Main->UpdateAllViews();
  StartTutorialScript(*Main);
  for (int note = 0; note < 5; ++note) Next();  // the welcome and four notes
  EXPECT_TRUE(Shown().startsWith("Всё готово!")) << Shown().toStdString();
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Missions);
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_FALSE(Frames()[0].intersects(Box()));
  // A bigger window lays the step out again around the same button.
  Main->resize(500, 800);
  QApplication::processEvents();
  EXPECT_EQ(Overlay().size(), QSize(500, 800));
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_EQ(Frames()[0], Overlay().TargetRect(0).adjusted(-3, -3, 3, 3));
  EXPECT_FALSE(Frames()[0].intersects(Box()));
  Next();
  EXPECT_FALSE(Overlay().IsRunning());
}

}  // namespace
