// A game replaced under what still runs on it: a new game or a load stops every show, timer and
// overlay that holds a handle into the dropped world (the launch show playing, waiting on its
// problem or rolling; a stage's script and its roll; the designers' lists; the research pop-up),
// and an overlay covering the window takes the keyboard, so nothing under it can be pressed.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "mechanics/session/flight_steps.h"
#include "model/components.h"
#include "model/random_source.h"
#include "ui/designers/payload_designer.h"
#include "ui/designers/design_tab.h"
#include "ui/designers/rocket_designer.h"
#include "ui/missions/mission_launch.h"
#include "ui/missions/missions_screen.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/overlays/tutorial.h"
#include "ui/research/research_cards.h"
#include "ui/research/research_screen.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/list_popup.h"

namespace {

const char* const Slot = "Слот 1";

class WorldReplaced : public TUiTest {
 public:
  // The cases' steps below reach the fixture as a test body would.
  using TUiTest::Click;
  using TUiTest::Main;
  using TUiTest::Widget;
  using TUiTest::World;

  void SetUp() override {
    TUiTest::SetUp();
    CopyLaunchDayGame();
    Main->SetQuiet(true);
  }
  // The launch-day game, loaded afresh.
  void LaunchDay() {
    Main->LoadGame(Slot);
    SeedRandom(7);
    Mission = MissionNamed("Испытательный запуск");
    ASSERT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Launch);
  }
  TECSEntity Design(const TECSEntity& mission, bool rocket) {
    const uint32_t id = rocket ? mission.Get<TSelectedRocket>().v.Id
                               : mission.Get<TSelectedPayload>().v.Id;
    return World().Unpack(id);
  }
  TfrLaunch3D& Viewer() { return *Main->Launch3D(); }
  TfrMissionLaunch& Page() { return *Main->Missions()->LaunchPage(); }
  TfrRocketDesigner& Rockets() {
    return *static_cast<TfrRocketTab*>(Main->Screen(TGameTab::Rocket))->Designer();
  }
  TfrPayloadDesigner& Payloads() {
    return *static_cast<TfrPayloadTab*>(Main->Screen(TGameTab::Payload))->Designer();
  }
  TfrResearch& Research() { return *static_cast<TfrResearch*>(Main->Screen(TGameTab::Research)); }

  // The show at full speed until it pauses on a problem (or ends).
  void PlayToProblem() {
    Viewer().SkipButtonClick();
    for (int i = 0; i < 400 && Viewer().Active() && !Viewer().Paused(); ++i)
      Viewer().LaunchTimerTimer();
  }
  // The mission launched without the show, its first stage's script started on the page.
  void StageScript() {
    BeginLaunch(Mission);
    ASSERT_TRUE(FinishLaunch(Mission));
    Main->UpdateAllViews();
    Main->SelectTab(TGameTab::Missions);
    Page().SetMission(Mission);
    Page().UpdateView();
    if (Widget("frMissionLaunch/btNextStage")->isVisible()) Click("frMissionLaunch/btNextStage");
    Click("frMissionLaunch/btLaunch");
  }

  TECSEntity Mission;
};

struct TOverlayCase {
  const char* Name;
  std::function<void(WorldReplaced&)> Open;
  // Whatever of it still runs on the world or lies over the window.
  std::function<bool(WorldReplaced&)> Running;
};

TEST_F(WorldReplaced, ANewGameOrALoadStopsEveryOverlayOnTheDroppedWorld) {
  const TOverlayCase cases[] = {
      {"the launch show",
       [](WorldReplaced& t) {
         t.Main->ShowLaunch3D(t.Mission);
         t.Viewer().LaunchTimerTimer();
       },
       [](WorldReplaced& t) {
         return t.Viewer().Active() || t.Viewer().isVisible() ||
                t.Viewer().findChild<QTimer*>("LaunchTimer")->isActive();
       }},
      {"the show's problem waiting for its button",
       [](WorldReplaced& t) {
         GiveSureProblem(t.Design(t.Mission, true), TProblemDomain::pdRocket,
                         TProblemDanger::pdMajor, 50);
         t.Main->ShowLaunch3D(t.Mission);
         t.PlayToProblem();
       },
       [](WorldReplaced& t) { return t.Viewer().Paused() || t.Viewer().isVisible(); }},
      {"the show's roll",
       [](WorldReplaced& t) {
         GiveSureProblem(t.Design(t.Mission, true), TProblemDomain::pdRocket,
                         TProblemDanger::pdMajor, 50);
         t.Main->ShowLaunch3D(t.Mission);
         t.PlayToProblem();
         t.Viewer().FixButtonClick();
       },
       [](WorldReplaced& t) {
         return t.Viewer().Resolving() ||
                t.Viewer().RollAnimation()->state() == QAbstractAnimation::Running;
       }},
      {"a stage's script",
       [](WorldReplaced& t) { t.StageScript(); },
       [](WorldReplaced& t) { return t.Page().ScriptRunning(); }},
      {"a stage's roll",
       [](WorldReplaced& t) {
         GiveSureProblem(t.Design(t.Mission, false), TProblemDomain::pdPayload,
                         TProblemDanger::pdMajor, 50);
         t.StageScript();
         for (int i = 0; i < 50 && t.Page().ScriptRunning(); ++i) t.Page().OnScriptTick();
         t.Click("frMissionLaunch/btFix");
       },
       [](WorldReplaced& t) { return t.Page().Animating(); }},
      {"the engine list",
       [](WorldReplaced& t) {
         t.Main->SelectTab(TGameTab::Rocket);
         t.Click("btNewRocket");
         t.Click("btStage1");
       },
       [](WorldReplaced& t) { return t.Rockets().EnginePicker()->IsOpen(); }},
      {"the device list",
       [](WorldReplaced& t) {
         t.Main->SelectTab(TGameTab::Payload);
         t.Click("btNewPayload");
         auto* hulls = qobject_cast<QComboBox*>(t.Widget("cbSCType"));
         hulls->setCurrentIndex(hulls->findText("Исследовательская ракета"));
         QApplication::processEvents();
         t.Click("SlotButton_1");
       },
       [](WorldReplaced& t) { return t.Payloads().PopupOpen(); }},
      {"the research pop-up",
       [](WorldReplaced& t) {
         t.Main->SelectTab(TGameTab::Research);
         t.Research().Rectangle1Click(*t.Main->findChild<TfrOneResearch*>("ResearchNode_0"));
       },
       [](WorldReplaced& t) { return t.Research().PopupOpen(); }},
  };
  const std::pair<const char*, std::function<void(TfmMain&)>> replacements[] = {
      {"new game", [](TfmMain& main) { main.NewGame(); }},
      {"load", [](TfmMain& main) { main.LoadGame(Slot); }},
  };
  for (const TOverlayCase& c : cases)
    for (const auto& [how, replace] : replacements) {
      SCOPED_TRACE(std::string(c.Name) + ", " + how);
      LaunchDay();
      c.Open(*this);
      ASSERT_TRUE(c.Running(*this)) << "the case did not open";
      replace(*Main);
      EXPECT_FALSE(c.Running(*this));
      // Nothing of the dropped world is read afterwards: the timers' and buttons' handlers find
      // nothing to do (the sanitizers watch the reads).
      Viewer().LaunchTimerTimer();
      Viewer().FixButtonClick();
      Page().OnScriptTick();
      QApplication::processEvents();
      EXPECT_FALSE(c.Running(*this));
    }
}

// Sends a key's press and release to a widget, as the keyboard would to the focused one.
void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(&widget, &press);
  QApplication::sendEvent(&widget, &release);
}

TEST_F(WorldReplaced, AnOverlayCoveringTheWindowTakesTheKeyboard) {
  struct TCover {
    const char* Name;
    std::function<QWidget*(WorldReplaced&)> Open;  // the cover shown
  };
  const TCover covers[] = {
      {"the launch show",
       [](WorldReplaced& t) -> QWidget* {
         t.Main->ShowLaunch3D(t.Mission);
         return &t.Viewer();
       }},
      {"the engine list",
       [](WorldReplaced& t) -> QWidget* {
         t.Main->SelectTab(TGameTab::Rocket);
         t.Click("btNewRocket");
         t.Click("btStage1");
         return t.Rockets().EnginePicker()->parentWidget();
       }},
      {"the tutorial",
       [](WorldReplaced& t) -> QWidget* {
         TTutorialStep step;
         step.Text = "Шаг";
         t.Main->Tutorial()->StartTutorial({step});
         return t.Main->Tutorial();
       }},
  };
  for (const TCover& cover : covers) {
    SCOPED_TRACE(cover.Name);
    LaunchDay();
    const int32_t date = World().Singleton<TGameDate>().v;
    QWidget* shown = cover.Open(*this);
    ASSERT_TRUE(shown->isVisible());
    // The menu's button under the cover, reached as Tab and the arrows would reach it.
    auto* newGame = Main->findChild<QPushButton*>("btNewGame");
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) PressKey(*newGame, key);
    EXPECT_EQ(World().Singleton<TGameDate>().v, date) << "a key under the cover started a game";
    // The focus is the cover's, and Tab goes round its own controls.
    QWidget* focus = Main->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(shown->isAncestorOf(focus) || focus == shown);
    for (int i = 0; i < 6; ++i) {
      PressKey(*Main->focusWidget(), i % 2 == 0 ? Qt::Key_Tab : Qt::Key_Backtab);
      focus = Main->focusWidget();
      EXPECT_TRUE(shown->isAncestorOf(focus) || focus == shown) << "Tab left the cover";
    }
    Main->Tutorial()->Stop();
    if (Viewer().Active()) Viewer().HideLaunch();
    Rockets().EnginePicker()->Close();
  }
}

}  // namespace
