// The launch viewer's flow on the offscreen platform with a seeded random source: checkpoints,
// problems stopping the show (fast forward included), the fix button's outcomes, resuming
// without a jump, the debug launch with its command text, a mission's three-stage launch played
// through to orbit, and the game's first programme mission, prepared by a player's actions in a
// new game, launched in the viewer and flown to completion.
#include <QLabel>
#include <QPushButton>
#include <QPropertyAnimation>
#include <chrono>
#include <thread>
#include <QWidget>
#include <functional>
#include <sstream>

#include "common/mission_test_world.h"
#include "launch3d/launch_scene.h"
#include "mechanics/session/flight_steps.h"
#include "model/random_source.h"
#include "tools/sim/sim_session.h"
#include "ui/overlays/launch_viewer.h"
#include "ui/ui_fixture.h"

namespace {

// Joins the window fixture with a hand-built mission world, so a test can drive the viewer and
// read the outcome from the same mission entity. Each test starts with a mission in Launch status.
// The show's timer is stepped by hand, so nothing here waits for real time.
class LaunchViewer : public TUiTest, public TMissionWorld {
 protected:
  void SetUp() override {
    TUiTest::SetUp();
    // Seeded before the world is built, because the tests rely on particular rolls: one needs a 5
    // % failure chance to be survived, another needs no roll of one before its last stop.
    SeedRandom(2024);
    Mission = AddMission("Полёт", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 100}});
    Rocket = AddRocketDesign("Р-1");
    Payload = AddPayloadDesign(Hull);
    Start();
    // Tests that add problems or stages do so after this call and before ShowLaunch3D.
    Prepare(Mission, TMissionStatus::Launch, Payload, Rocket);
    Frame = Main->Launch3D();
  }

  // Ticks the show until `done` holds; false when it never did.
  bool TickUntil(const std::function<bool()>& done, int ticks = 400) {
    // The condition is checked before each tick, so one that already holds costs no tick, and once
    // more after the loop, so one met on the last tick still counts. It runs many times and must
    // have no side effects.
    for (int i = 0; i < ticks && !done(); ++i) Frame->LaunchTimerTimer();
    return done();
  }
  QString Caption(const char* name) {
    // Works for buttons and labels alike. An unknown name, or a widget of another kind, gives an
    // empty string, so the comparison in the test fails instead of a null pointer being followed.
    const QList<QObject*> found = Frame->findChildren<QObject*>(name);
    if (found.isEmpty()) return {};
    if (auto* button = qobject_cast<QPushButton*>(found.front())) return button->text();
    if (auto* label = qobject_cast<QLabel*>(found.front())) return label->text();
    return {};
  }
  // Visibility is asked relative to the frame, so the answer does not depend on whether the frame
  // itself is on screen.
  bool ProblemShown() { return Frame->findChild<QWidget*>("ProblemArea")->isVisibleTo(Frame); }

  TECSEntity Mission, Rocket, Payload;
  // Borrowed from Main in SetUp; the fixture does not delete it.
  TfrLaunch3D* Frame = nullptr;
};

TEST_F(LaunchViewer, AOneStageRocketHasFiveCheckpointsAndAQuietLaunchEndsInFlight) {
  Main->ShowLaunch3D(Mission);
  EXPECT_TRUE(Frame->Active());
  EXPECT_TRUE(Frame->isVisible());
  EXPECT_EQ(Frame->Checkpoints().size(), 5u);
  EXPECT_EQ(Caption("PhaseLabel"), "Зажигание");
  Frame->SkipButtonClick();
  ASSERT_TRUE(TickUntil([&] { return !Frame->Active(); }));
  EXPECT_FALSE(Frame->isVisible());
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Flight);
}

TEST_F(LaunchViewer, AProblemDuringFastForwardStopsItAndShowsTheChances) {
  AddProblem(Rocket, 500, 50);  // fires at the first checkpoint of five
  Main->ShowLaunch3D(Mission);
  Frame->SkipButtonClick();
  ASSERT_TRUE(Frame->FastForward());
  ASSERT_TRUE(TickUntil([&] { return Frame->Paused(); }));
  EXPECT_FALSE(Frame->FastForward());
  EXPECT_TRUE(ProblemShown());
  // The stack grows to 322 while the problem is shown and returns to 92 once it is resolved.
  EXPECT_EQ(Frame->findChild<QWidget*>("BottomStack")->height(), 322);
  EXPECT_EQ(Caption("FixButton"), "Устранить");
  // The percent sign is cut off before the conversion, so a caption of "30%" gives 30 and the
  // success caption must then read "70%".
  const int fail = Caption("TextFail").chopped(1).toInt();
  EXPECT_GT(fail, 0);
  EXPECT_EQ(Caption("TextIdeal"), QString("%1%").arg(100 - fail));
  // A paused show stands still.
  const float time = Frame->Scene()->Sequence().Time();
  Frame->LaunchTimerTimer();
  EXPECT_EQ(Frame->Scene()->Sequence().Time(), time);
}

TEST_F(LaunchViewer, ACatastropheShowsFailureAndEndsTheShowAtOnce) {
  AddProblem(Rocket, 500, 0, TProblemDanger::pdCatastrophic);
  Main->ShowLaunch3D(Mission);
  Frame->SkipButtonClick();
  ASSERT_TRUE(TickUntil([&] { return Frame->Paused(); }));
  EXPECT_EQ(Caption("FixButton"), "Провал");
  // There is nothing to roll for here, so this one click settles the launch: the mission reads
  // Failed with no further tick and no RollFinish.
  Frame->FixButtonClick();
  EXPECT_FALSE(Frame->Resolving());
  EXPECT_FALSE(Frame->Active());
  EXPECT_FALSE(Frame->isVisible());
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Failed);
}

TEST_F(LaunchViewer, AResolvedProblemResumesWhereItPausedWithoutAJump) {
  AddProblem(Rocket, 500, 5, TProblemDanger::pdMinor);  // the seeded roll beats 5 %
  Main->ShowLaunch3D(Mission);
  Frame->SkipButtonClick();
  ASSERT_TRUE(TickUntil([&] { return Frame->Paused(); }));
  // Time and next checkpoint are both captured during the pause, to be compared after the roll.
  const float pausedAt = Frame->Scene()->Sequence().Time();
  const int32_t next = Frame->NextCheckpoint();
  Frame->FixButtonClick();
  ASSERT_TRUE(Frame->Resolving());
  EXPECT_EQ(Frame->RollAnimation()->duration(), 2000);
  EXPECT_EQ(Frame->RollAnimation()->easingCurve().type(), QEasingCurve::OutQuad);
  // A second click while the roll runs changes nothing.
  Frame->FixButtonClick();
  // Stopping a property animation early emits no finished signal, so the end of the roll is
  // applied by hand and the test skips the two seconds.
  Frame->RollAnimation()->stop();
  Frame->RollFinish();
  ASSERT_TRUE(Frame->Active()) << "mission control lost the seeded roll";
  EXPECT_FALSE(Frame->Paused());
  EXPECT_FALSE(ProblemShown());
  EXPECT_EQ(Frame->findChild<QWidget*>("BottomStack")->height(), 92);
  EXPECT_EQ(Frame->Scene()->Sequence().Time(), pausedAt);
  Frame->LaunchTimerTimer();
  // The first tick after a pause may advance the show by at most 0.05, plus a small float
  // tolerance. A larger step would mean that time spent in the pause had been added to the flight.
  const float step = Frame->Scene()->Sequence().Time() - pausedAt;
  EXPECT_GE(step, 0.0f);
  EXPECT_LE(step, 0.05f + 1e-4f);
  // The index must survive both the roll and the first tick, so that no checkpoint is skipped on
  // resuming.
  EXPECT_EQ(Frame->NextCheckpoint(), next);
}

TEST_F(LaunchViewer, TheSpeedControlRunsTheShowAndTheRollAtItsPaceFromLaunchToLaunch) {
  Main->ShowLaunch3D(Mission);
  auto* speed = Frame->findChild<QPushButton*>("SpeedButton");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->text(), "1×");
  // It stands beside the skip button, which keeps the middle.
  const auto* skip = Frame->findChild<QPushButton*>("SkipButton");
  EXPECT_NEAR(skip->geometry().center().x(), skip->parentWidget()->width() / 2, 1);
  EXPECT_GT(speed->geometry().left(), skip->geometry().right());
  const struct {
    const char* Caption;
    int32_t Pace;
  } rounds[] = {{"2×", 2}, {"4×", 4}, {"1×", 1}, {"2×", 2}, {"4×", 4}};
  for (const auto& r : rounds) {
    speed->click();
    EXPECT_EQ(speed->text(), r.Caption);
    EXPECT_EQ(Frame->Pace(), r.Pace);
  }
  // A stalled frame is still capped, then played four times as fast.
  Frame->LaunchTimerTimer();
  const float before = Frame->Scene()->Sequence().Time();
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  Frame->LaunchTimerTimer();
  EXPECT_NEAR(Frame->Scene()->Sequence().Time() - before, 4 * 0.05f, 1e-4f);
  // Skipping is as it was.
  Frame->SkipButtonClick();
  ASSERT_TRUE(TickUntil([&] { return !Frame->Active(); }));

  // The next launch keeps the pace; a problem still stops it, and mission control's roll
  // runs at the pace too.
  AddProblem(Rocket, 500, 5, TProblemDanger::pdMinor);  // the seeded roll beats 5 %
  Prepare(Mission, TMissionStatus::Launch, Payload, Rocket);
  Main->ShowLaunch3D(Mission);
  EXPECT_EQ(Frame->Pace(), 4);
  EXPECT_EQ(speed->text(), "4×");
  ASSERT_TRUE(TickUntil([&] { return Frame->Paused(); }));
  Frame->FixButtonClick();
  ASSERT_TRUE(Frame->Resolving());
  EXPECT_EQ(Frame->RollAnimation()->duration(), 500);
  Frame->RollAnimation()->stop();
  Frame->RollFinish();
  EXPECT_TRUE(Frame->Active()) << "mission control lost the seeded roll";
}

TEST_F(LaunchViewer, AForcedDebugLaunchStopsAtEveryCheckpointAndFailsOnlyOnARollOfOne) {
  Frame->ShowDebugLaunch({1}, true);
  // The debug launch rolls from a fresh seed each time: a roll of one (one show in twenty) ends
  // it before the last checkpoint.
  int stops = 0;
  bool endedByRoll = false;
  while (Frame->Active()) {
    Frame->SkipButtonClick();
    if (!TickUntil([&] { return Frame->Paused() || !Frame->Active(); })) break;
    if (!Frame->Active()) break;
    ++stops;
    EXPECT_EQ(Caption("TextFail"), "1%");
    EXPECT_EQ(Caption("FixButton"), "Устранить");
    Frame->FixButtonClick();
    ASSERT_TRUE(Frame->Resolving());
    const int roll = Frame->RollAnimation()->endValue().toInt();
    Frame->RollAnimation()->stop();
    Frame->RollFinish();
    EXPECT_EQ(Frame->Active(), roll > 1);
    endedByRoll = roll <= 1;
  }
  if (endedByRoll)
    EXPECT_LE(stops, 5);
  else
    EXPECT_EQ(stops, 5);
}

TEST_F(LaunchViewer, TheDebugButtonReadsItsCountsAndStartsTheShow) {
  // The second row covers the odd input: f in lower case forces problems, 9 is cut to 8, 0 is
  // raised to 1, x is skipped, and the fifth number, 7, is dropped because four counts are the
  // limit.
  struct TCase {
    const char* Text;
    std::vector<int32_t> Counts;
    bool Force;
  } cases[] = {
      {"4,2,1", {4, 2, 1}, false},
      {" f 9; 0 x\t3 2 7", {8, 1, 3, 2}, true},
      {"F", {}, true},
      {"", {}, false},
  };
  for (const TCase& c : cases) {
    const auto launch = ParseDebugLaunch(QString::fromUtf8(c.Text));
    // An empty list in the table means that parsing must yield nothing. The F flag alone, without
    // a count, is not a launch.
    if (c.Counts.empty()) {
      EXPECT_FALSE(launch) << c.Text;
      continue;
    }
    ASSERT_TRUE(launch) << c.Text;
    EXPECT_EQ(launch->Counts, c.Counts) << c.Text;
    EXPECT_EQ(launch->ForceProblems, c.Force) << c.Text;
  }
  Click("DebugButton");
  EXPECT_TRUE(Frame->Active());
  EXPECT_EQ(Main->CurrentTab(), TGameTab::Missions);
  EXPECT_EQ(Frame->Checkpoints().size() > 5, true) << "three stages have more checkpoints";
}

TEST_F(LaunchViewer, AMissionsThreeStageLaunchStagesOpensItsFairingAndFliesOnToTheEnd) {
  // The mission's rocket: four strap-on boosters around a core of two engines, and an upper
  // stage of one, under a fairing.
  TStagesData stages = Rocket.Get<TStagesData>();
  // The design already has its first stage, so the two-engine stage goes to slot 1 and the
  // one-engine stage to slot 2.
  for (int32_t engines : {2, 1}) {
    // The base is named because TUiTest has a World of its own and the plain name would be
    // ambiguous.
    const TECSEntity stage = TMissionWorld::World.NewEntity();
    stage.Add(TStageData{Engine, engines});
    stages.stages[size_t(stages.count++)] = stage;
  }
  stages.stages[0].Put(TStageData{Engine, 4});
  // The stages were edited in a local copy, so they must be put back before Refresh runs.
  Rocket.Put(stages);
  Rocket.Put(TRocketType::Stages3);
  Rocket.Put(TRequestCalculateStageStats{});
  Refresh();

  Main->ShowLaunch3D(Mission);
  // The reference is still read after the show has ended, so the scene has to outlive it.
  const TLaunchScene3D& scene = *Frame->Scene();
  ASSERT_EQ(scene.Rocket().Stages.size(), 3u);
  ASSERT_TRUE(scene.Rocket().HasFairing);
  ASSERT_TRUE(scene.Rocket().SideTankFirstStage);
  EXPECT_FALSE(scene.Rocket().PayloadCap->VisibleInTree());
  int32_t separations = 0;
  bool boostersFell = false, fairingOpened = false, capShown = false;
  Frame->SkipButtonClick();
  for (int tick = 0; tick < 1000 && Frame->Active(); ++tick) {
    Frame->LaunchTimerTimer();
    if (!Frame->Active()) break;
    // Each of these is sampled per tick and latched, since it may hold for only part of the
    // flight. The check above keeps an ended show from being sampled.
    separations = std::max(separations, scene.Sequence().Separations());
    boostersFell |= scene.TankDetached() && scene.TankPos()[0].Y < scene.Rocket().Root->Position.Y;
    fairingOpened |= scene.FairingDetached() && scene.FairingOpen() > 0;
    capShown |= scene.FairingDetached() && scene.Rocket().PayloadCap->VisibleInTree();
  }
  ASSERT_FALSE(Frame->Active());
  // Three stages part twice: the last one stays with the payload.
  EXPECT_EQ(separations, 2);
  EXPECT_TRUE(boostersFell);
  EXPECT_TRUE(fairingOpened);
  EXPECT_TRUE(capShown) << "the payload comes out from under the fairing";
  EXPECT_TRUE(scene.Sequence().Finished());
  ASSERT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Flight);

  // The mission's stage, one telemetry line at a time, as the mission launch page plays it.
  BeginStage(Mission);
  bool finished = false;
  // The limit of 200 lines keeps a stage that does not finish from hanging the test.
  for (int line = 0; line < 200 && !finished; ++line) finished = NextStageLine(Mission).Finished;
  EXPECT_TRUE(finished);
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Complete);
}

// The game's first programme mission, prepared in a new game by a player's actions (the
// simulator's script words), launched in the viewer and flown stage by stage to its end.
using LaunchViewerGame = TUiTest;

TEST_F(LaunchViewerGame, TheFirstProgrammeMissionLaunchesInTheViewerAndFliesToCompletion) {
  std::ostringstream log;
  TSimOptions options;
  options.Seed = 1;
  options.SavesFolder = Folder;
  options.Autosave = false;
  // The simulator has its own world, apart from Main's. The viewer is handed a mission of that
  // world, and the result is read back through the same entity.
  TSimSession sim(options, log);
  for (const char* line : FirstMissionToLaunchDay())
    ASSERT_TRUE(sim.RunLine(line)) << log.str();
  TECSEntity mission;
  auto& missions = sim.World().Storage<TMission>();
  for (int32_t i = 0; i < missions.DenseUsed; ++i)
    if (missions.Payload[size_t(i)].name == "Испытательный запуск")
      mission = sim.World().Unpack(missions.Dense[size_t(i)]);
  ASSERT_FALSE(mission.IsNull());
  ASSERT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Launch);

  Main->ShowLaunch3D(mission);
  TfrLaunch3D* frame = Main->Launch3D();
  ASSERT_TRUE(frame->Active());
  const TLaunchScene3D& scene = *frame->Scene();
  float climbed = 0;
  frame->SkipButtonClick();
  for (int tick = 0; tick < 1000 && frame->Active(); ++tick) {
    // Whatever fires is handed to mission control, as a player presses the button.
    if (frame->Paused() && !frame->Resolving()) frame->FixButtonClick();
    // The roll is finished within the same pass, so the tick below runs on a resumed show or on
    // one that has just ended.
    if (frame->Resolving()) {
      frame->RollAnimation()->stop();
      frame->RollFinish();
    }
    if (!frame->Paused()) frame->SkipButtonClick();
    frame->LaunchTimerTimer();
    climbed = std::max(climbed, scene.Sequence().RocketY());
  }
  ASSERT_FALSE(frame->Active());
  EXPECT_TRUE(scene.Sequence().Finished());
  EXPECT_GT(climbed, 100);
  ASSERT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Flight) << log.str();
  ASSERT_TRUE(sim.RunLine("fly 2")) << log.str();
  EXPECT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Complete) << log.str();
}

}  // namespace
