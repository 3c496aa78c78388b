// The mission launch page on the offscreen platform, over the game's first programme mission
// prepared in a new game by a player's actions: a launch opens the 3D show; a stage's script
// ticks, stops at a problem and shows mission control's chances, the fix resolving at once when
// the outcome is certain and animating the roll otherwise; a lost link leaves the damage list
// and the remove button; leaving the page during a script and coming back goes on where it
// stopped.
#include "ui/missions/mission_launch.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "mechanics/session/flight_steps.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/random_source.h"
#include "tools/sim/sim_session.h"
#include "ui/automation/ui_script.h"
#include "launch3d/launch_scene.h"
#include "launch3d/view/launch_view.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/chance_bar.h"

namespace {

const char* const Slot = "Слот 1";

// Plays the launch viewer's show at full speed until `until` seconds of it (or its end),
// fixing every problem that fires and finishing each roll at once.
void PlayShow(TfrLaunch3D& viewer, float until = 1e9f) {
  for (int tick = 0; tick < 4000 && viewer.Active() && viewer.Scene()->Sequence().Time() < until;
       ++tick) {
    if (viewer.Paused() && !viewer.Resolving()) viewer.FixButtonClick();
    if (viewer.Resolving()) {
      viewer.RollAnimation()->stop();
      viewer.RollFinish();
    }
    // Half a second of the show per tick.
    if (viewer.Active() && !viewer.Paused()) viewer.SkipButtonClick();
    viewer.LaunchTimerTimer();
    QApplication::processEvents();
  }
}

class MissionLaunchPage : public TUiTest {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    CopyLaunchDayGame();
    Main->SetQuiet(true);
    Main->LoadGame(Slot);
    SeedRandom(7);
    Mission = MissionNamed("Испытательный запуск");
    ASSERT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Launch);
    Page = std::make_unique<TfrMissionLaunch>(*Main);
    Page->resize(360, 421);
    Page->show();
    Page->SetMission(Mission);
    Page->UpdateView();
  }
  void TearDown() override {
    Page.reset();
    TUiTest::TearDown();
  }

  template <class T = QWidget> T* Find(const char* name) {
    T* widget = Page->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  bool Shown(const char* name) { return Find(name)->isVisibleTo(Page.get()); }
  QString Caption(const char* name) {
    if (auto* button = Page->findChild<QPushButton*>(name)) return button->text();
    return Find<QLabel>(name)->text();
  }
  QString Memo(const char* name = "Memo1") { return Find<QPlainTextEdit>(name)->toPlainText(); }
  void Press(const char* name) {
    QString why;
    ASSERT_TRUE(ClickWidget(*Find(name), &why)) << name << ": " << why.toStdString();
  }
  bool Ticking() { return Page->ScriptRunning(); }

  // The launch, played without the show (no checkpoint fires), ends in flight at stage 1; the
  // player has seen its result.
  void Launched() {
    BeginLaunch(Mission);
    ASSERT_TRUE(FinishLaunch(Mission));
    Main->UpdateAllViews();
    Page->UpdateView();
    ASSERT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Flight);
    ASSERT_TRUE(Shown("btNextStage"));
    Press("btNextStage");
    ASSERT_TRUE(Shown("btLaunch"));
  }
  // The payload's only problem from now on: it fires at a stage's first line.
  void PayloadProblem(TProblemDanger danger, int32_t failChance,
                      TProblemEffect effect = TProblemEffect::peRollPenalty) {
    GiveSureProblem(TECSEntity{&World(), Mission.Get<TSelectedPayload>().v.Id},
                    TProblemDomain::pdPayload, danger, failChance, effect);
  }
  void NoPayloadProblems() {
    TECSEntity{&World(), Mission.Get<TSelectedPayload>().v.Id}.Put(TProblems{});
  }

  TECSEntity Mission;
  std::unique_ptr<TfrMissionLaunch> Page;
};

TEST_F(MissionLaunchPage, ALaunchOpensTheShowAndTheStageIsReadyWhenItEnds) {
  EXPECT_EQ(Caption("Label18"), "День пуска");
  ASSERT_TRUE(Shown("btLaunch"));
  EXPECT_EQ(Caption("btLaunch"), "Запуск");
  for (const char* hidden : {"btFix", "btNextStage", "btRemove", "rectChances", "Memo1"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  Press("btLaunch");
  TfrLaunch3D* viewer = Main->Launch3D();
  ASSERT_TRUE(viewer->Active());
  EXPECT_TRUE(Mission.Get<TScript>().atLaunch) << "the show plays the launch, not the page";
  Page->UpdateView();
  EXPECT_FALSE(Ticking()) << "the page waits while the show runs";
  PlayShow(*viewer);
  ASSERT_FALSE(viewer->Active());
  Page->UpdateView();
  if (Mission.Get<TMissionStatus>() != TMissionStatus::Flight) GTEST_SKIP() << "the launch failed";
  EXPECT_TRUE(Caption("Label18").startsWith("Этап 1: "));
  // The launch's result first, then the stage.
  EXPECT_TRUE(Memo().contains("Успешный запуск"));
  EXPECT_FALSE(Shown("btLaunch"));
  Press("btNextStage");
  EXPECT_EQ(Caption("btLaunch"), "Автовыбор");
  EXPECT_TRUE(Shown("btLaunch"));
}

TEST_F(MissionLaunchPage, AProblemShowsTheChancesAndTheFixResolvesAtOnceOnlyWhenCertain) {
  struct TCase {
    TProblemDanger Danger;
    int32_t Fail;
    const char* Caption;
    bool Animated;
  } cases[] = {
      {TProblemDanger::pdCatastrophic, 0, "Провал", false},
      {TProblemDanger::pdMinor, 0, "Проблема решена", false},
      {TProblemDanger::pdMinor, 50, "Действовать", true},
  };
  Launched();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    // Each case flies the stage from its start.
    Mission.Put(TMissionStatus::Flight);
    if (Mission.Has<TScript>()) Mission.Remove<TScript>();
    if (Mission.Has<TStageComplete>()) Mission.Remove<TStageComplete>();
    PayloadProblem(c.Danger, c.Fail);
    Page->UpdateView();
    Press("btLaunch");
    // The first line is shown at once, and the problem fires there.
    ASSERT_TRUE(Mission.Has<TMissionPendingProblem>());
    EXPECT_FALSE(Ticking());
    EXPECT_TRUE(Memo().contains("Проблема: Отказ телеметрии. ЦУП предпринимает меры..."));
    ASSERT_TRUE(Shown("rectChances"));
    EXPECT_TRUE(Shown("ProgressBar4"));
    EXPECT_EQ(Find<QProgressBar>("ProgressBar4")->value(), 0);
    const int fail = c.Danger == TProblemDanger::pdCatastrophic ? 100 : c.Fail;
    EXPECT_EQ(Caption("textFail"), QString("%1%").arg(fail));
    EXPECT_EQ(Caption("textIdeal"), QString("%1%").arg(100 - fail));
    EXPECT_EQ(Find("rectFail")->width(), Find("rectChances")->width() * fail / 100);
    ASSERT_TRUE(Shown("btFix"));
    EXPECT_EQ(Caption("btFix"), c.Caption);
    EXPECT_FALSE(Shown("btLaunch"));
    const int32_t roll = Mission.Get<TProblemRollResult>().roll;
    const bool success = Mission.Get<TProblemRollResult>().success;
    Press("btFix");
    EXPECT_EQ(Page->Animating(), c.Animated);
    if (c.Animated) {
      QPropertyAnimation* animation = Page->Roll()->Animation();
      EXPECT_EQ(animation->duration(), 2000);
      EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::OutQuad);
      EXPECT_EQ(animation->endValue().toInt(), roll);
      EXPECT_FALSE(Shown("btFix"));
      EXPECT_TRUE(Shown("ProgressBar4"));
      EXPECT_TRUE(Mission.Has<TProblemRollResult>()) << "applied when the bar gets there";
      animation->setCurrentTime(animation->duration());
      EXPECT_FALSE(Page->Animating());
    }
    EXPECT_FALSE(Mission.Has<TProblemRollResult>());
    EXPECT_FALSE(Shown("btFix"));
    EXPECT_FALSE(Shown("ProgressBar4"));
    if (c.Danger == TProblemDanger::pdCatastrophic) {
      EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Failed);
      EXPECT_TRUE(Memo().contains("Миссия потеряна из-за проблемы \"Отказ телеметрии\"."));
      EXPECT_TRUE(Shown("btRemove"));
      EXPECT_FALSE(Ticking());
    } else if (success) {
      EXPECT_TRUE(Memo().contains("Проблема \"Отказ телеметрии\" локализована, миссия продолжается."));
      EXPECT_TRUE(Ticking()) << "the script goes on";
    }
  }
}

TEST_F(MissionLaunchPage, ALostLinkStopsTheScriptAndLeavesTheDamageListAndRemove) {
  Launched();
  PayloadProblem(TProblemDanger::pdMajor, 100, TProblemEffect::peLinkLoss);
  Press("btLaunch");
  ASSERT_EQ(Caption("btFix"), "Провал");
  Press("btFix");
  ASSERT_TRUE(Mission.Has<TMissionLinkLost>());
  EXPECT_FALSE(Mission.Has<TScript>());
  EXPECT_FALSE(Ticking());
  EXPECT_FALSE(Shown("btLaunch"));
  EXPECT_TRUE(Shown("btRemove"));
  ASSERT_TRUE(Shown("MemoEffects"));
  EXPECT_TRUE(Memo("MemoEffects").startsWith("Активные повреждения:\n"));
  EXPECT_TRUE(Memo("MemoEffects").contains("• Связь потеряна, восстановление через 1 мес."));
  EXPECT_TRUE(Memo().contains("Проблема \"Отказ телеметрии\" привела к потере связи."));
  Press("btRemove");
  EXPECT_TRUE(Mission.Has<TRemoveFinishedMission>() || !Mission.Has<TMissionStatus>());
}

TEST_F(MissionLaunchPage, LeavingDuringAScriptAndComingBackGoesOnWhereItStopped) {
  Launched();
  NoPayloadProblems();
  Press("btLaunch");
  ASSERT_TRUE(Ticking());
  Page->OnScriptTick();
  const TScript before = Mission.Get<TScript>();
  ASSERT_EQ(before.next, 3);
  EXPECT_EQ(Memo().split('\n').size(), 2);
  Page->hide();
  EXPECT_FALSE(Ticking()) << "nobody watches the page";
  Main->UpdateAllViews();
  Page->UpdateView();
  EXPECT_FALSE(Ticking());
  EXPECT_EQ(Mission.Get<TScript>(), before);
  Page->show();
  EXPECT_TRUE(Ticking());
  EXPECT_EQ(Memo().split('\n').size(), 2) << "the lines shown so far stay";
  Page->OnScriptTick();
  EXPECT_EQ(Mission.Get<TScript>().next, 4);
  EXPECT_EQ(Memo().split('\n').size(), 3);
  // The script runs out: the stage ends with its result, and the mission of one stage is over.
  for (int i = 0; i < 10 && Ticking(); ++i) Page->OnScriptTick();
  EXPECT_FALSE(Ticking());
  EXPECT_FALSE(Mission.Has<TScript>());
  EXPECT_TRUE(Memo().contains("Успех"));
  EXPECT_TRUE(Shown("btNextStage") || Shown("btRemove"));
}

}  // namespace

// Pictures of the page in each state, for a person to look at (run with
// --gtest_also_run_disabled_tests and ZELVORA_SHOTS=folder, at any QT_SCALE_FACTOR): the page
// below the place the missions screen's header takes, in the portrait window.
TEST_F(MissionLaunchPage, DISABLED_Pictures) {
  const QString folder = qEnvironmentVariable("ZELVORA_SHOTS", ".");
  QWidget window;
  window.setObjectName("fmMain");
  window.resize(360, 657);
  auto* header = new QLabel("Испытательный запуск\n\nХод миссии", &window);
  header->setGeometry(0, 60, 360, 150);
  header->setAlignment(Qt::AlignCenter);
  Page->setParent(&window);
  Page->setGeometry(0, 236, 360, 421);
  window.show();
  Page->show();
  auto shot = [&](const char* name) {
    Page->UpdateView();
    QApplication::processEvents();
    window.grab().save(folder + "/launch_page_" + name + ".png");
  };
  shot("ready");
  Launched();
  shot("stage_ready");
  PayloadProblem(TProblemDanger::pdMinor, 35);
  Press("btLaunch");
  // Mission control wins this one, so the pictures go on to the stage's end.
  Mission.Put(TProblemRollResult{true, 80});
  shot("problem");
  Press("btFix");
  Page->Roll()->Animation()->setCurrentTime(1200);
  QApplication::processEvents();
  window.grab().save(folder + "/launch_page_roll.png");
  Page->Roll()->Animation()->setCurrentTime(2000);
  if (Mission.Get<TMissionStatus>() == TMissionStatus::Flight) {
    NoPayloadProblems();
    for (int i = 0; i < 2 && Ticking(); ++i) Page->OnScriptTick();
    shot("script");
    for (int i = 0; i < 10 && Ticking(); ++i) Page->OnScriptTick();
    shot("stage_done");
    // As if a later stage waited three months.
    Mission.Put(TFutureEvent{CurrentDate(World()) + 2, "Следующий этап"});
    if (Mission.Get<TMissionStatus>() == TMissionStatus::Complete) {
      shot("complete");
      Mission.Put(TMissionStatus::Flight);
    }
    shot("waiting");
    Mission.Remove<TFutureEvent>();
  }
  Mission.Put(TMissionStatus::Flight);
  if (Mission.Has<TStageComplete>()) Mission.Remove<TStageComplete>();
  PayloadProblem(TProblemDanger::pdMajor, 100, TProblemEffect::peLinkLoss);
  Page->UpdateView();
  Press("btLaunch");
  Press("btFix");
  shot("link_lost");
  Page->setParent(nullptr);
}

// Pictures of the mission's launch show: the engine's glow on the pad at lift-off, and the stars
// once the sky is dark (the mission's rocket given two more stages, so the climb goes on into
// the dark). Run like the page's pictures; under a virtual X display the show draws with OpenGL.
TEST_F(MissionLaunchPage, DISABLED_LaunchShowPictures) {
  const QString folder = qEnvironmentVariable("ZELVORA_SHOTS", ".");
  const TECSEntity rocket{&World(), Mission.Get<TSelectedRocket>().v.Id};
  TStagesData stages = rocket.Get<TStagesData>();
  const TStageData first = TECSEntity{&World(), stages.stages[0].Id}.Get<TStageData>();
  for (int32_t engines : {2, 1}) {
    const TECSEntity stage = World().NewEntity();
    stage.Add(TStageData{first.engine, engines});
    stages.stages[size_t(stages.count++)] = stage;
  }
  rocket.Put(stages);
  rocket.Put(TRocketType::Stages3);
  Main->UpdateAllViews();
  Main->ShowLaunch3D(Mission);
  TfrLaunch3D* viewer = Main->Launch3D();
  auto playTo = [&](float time) { PlayShow(*viewer, time); };
  auto shot = [&](const char* name) {
    QApplication::processEvents();
    Main->grab().save(folder + "/launch_show_" + name + ".png");
    viewer->View()->Grab().save(folder + "/launch_show_" + name + "_view.png");
  };
  playTo(3.4f);
  shot("liftoff");
  playTo(viewer->Scene()->Sequence().FirstSepTime() - 20);
  shot("dusk");
  playTo(viewer->Scene()->Sequence().FirstSepTime() + 6);
  shot("stars");
}
