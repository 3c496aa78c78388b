// What the mission launch page shows through a mission's flight, without a window: the launch,
// a stage ready, its script, a problem with its chances, the stage's result, the wait for a
// later stage with its months, a lost link with the damage list, and the end.
#include "present/mission_launch_shown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/mission_test_world.h"
#include "mechanics/actions/mission_flight_actions.h"
#include "mechanics/session/flight_steps.h"
#include "model/random_source.h"

namespace {

// Flies a two-stage mission through the flight actions and asks MissionLaunchShown after each step
// what the page would show. SetUp leaves the mission at Launch with a payload and a rocket.
// BeginLaunch and FinishLaunch then carry it through launch day, GoToNextStage acknowledges a
// result, and StartMissionStage with repeated NextStageLine calls plays a stage. A problem that
// fires has to go through ResolveMissionProblem. Control turns the page's visibility flags into
// one string, so that a single comparison also catches a second control showing at the same time.
class MissionLaunch : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    // A fixed seed makes the random draws repeat from run to run.
    SeedRandom(3);
    Payload = AddPayloadDesign(Hull);
    Rocket = AddRocketDesign("Р-1");
    // Two stages: the second three months after the first.
    Mission = AddMission("Полёт", {{"Орбита", 0, 40, TMissionStageKind::mskOrbit, 100},
                                   {"Пролёт", 3, 60, TMissionStageKind::mskFlyby, 100}});
    Start();
    Prepare(Mission, TMissionStatus::Launch, Payload, Rocket);
  }
  TMissionLaunchShown View(bool animating = false) {
    return MissionLaunchShown(Mission, animating);
  }
  // Which single control is up: the launch, the fix, the next stage, the wait or remove.
  std::string Control(const TMissionLaunchShown& v) {
    // Two visible controls would give a string such as "launch fix ", which equals no single name,
    // and an empty string means that none is up.
    std::string up;
    if (v.LaunchVisible) up += "launch ";
    if (v.FixVisible) up += "fix ";
    if (v.NextStageVisible) up += "next ";
    if (v.WaitVisible) up += "wait ";
    if (v.RemoveVisible) up += "remove ";
    return up;
  }
  void FlyToTheEnd() {
    BeginStage(Mission);
    // The call in the condition plays the script, one line each time, so the loop needs no body.
    while (!NextStageLine(Mission).Finished) {
    }
  }

  TECSEntity Payload, Rocket, Mission;
};

TEST_F(MissionLaunch, AMissionStillInPreparationShowsNothing) {
  Prepare(Mission, TMissionStatus::SelectingLaunch, Payload, Rocket);
  EXPECT_FALSE(View().Shown);
  EXPECT_FALSE(CanFlyMissionStep(Mission));
  // A null mission gives a hidden page, so a caller with nothing selected can still ask.
  EXPECT_FALSE(MissionLaunchShown(TECSEntity::Null(), false).Shown);
}

TEST_F(MissionLaunch, TheFlightFromLaunchDayToTheEndShowsOneControlAtATime) {
  TMissionLaunchShown v = View();
  EXPECT_EQ(v.Caption, "День пуска");
  EXPECT_EQ(v.LaunchCaption, "Запуск");
  EXPECT_TRUE(v.OpensViewer);
  EXPECT_EQ(Control(v), "launch ");
  EXPECT_FALSE(v.MemoVisible);
  // On launch day this succeeds without adding a script. BeginLaunch has to follow before there is
  // a launch to finish.
  ASSERT_TRUE(StartMissionStage(Mission));
  EXPECT_FALSE(Mission.Has<TScript>()) << "the launch is begun by its show";

  BeginLaunch(Mission);
  // Between BeginLaunch and FinishLaunch the page offers no control at all.
  EXPECT_EQ(Control(View()), "");
  ASSERT_TRUE(FinishLaunch(Mission));
  v = View();
  EXPECT_EQ(v.Caption, "Этап 1: Орбита");
  EXPECT_EQ(v.LaunchCaption, "Автовыбор");
  // The launch's result is acknowledged before the first stage.
  EXPECT_EQ(Control(v), "next ");
  ASSERT_TRUE(GoToNextStage(Mission));
  EXPECT_EQ(Control(View()), "launch ");

  ASSERT_TRUE(StartMissionStage(Mission));
  v = View();
  EXPECT_EQ(Control(v), "");
  EXPECT_TRUE(v.ScriptTicks);
  EXPECT_TRUE(v.MemoVisible);
  EXPECT_FALSE(v.MemoRebuilt) << "a running script only adds to the memo";
  NextStageLine(Mission);
  // One NextStageLine call has been made, so the script so far holds one string.
  EXPECT_EQ(View().ScriptSoFar, std::vector<std::string>{"Выполняется выход на орбиту."});
  EXPECT_FALSE(CanFlyMissionStep(Mission));

  while (!NextStageLine(Mission).Finished) {
  }
  v = View();
  EXPECT_FALSE(v.ScriptTicks);
  EXPECT_TRUE(v.StageDone);
  EXPECT_TRUE(v.Waiting);
  // The next stage is three months away: the wait shows instead of the next-stage button.
  EXPECT_EQ(Control(v), "wait ");
  // The maximum is the second stage's offset of 3 from SetUp, and the value counts the months gone
  // by. After one month the value is 1 and the text gives 3 - 1 = 2.
  EXPECT_EQ(v.WaitMaximum, 3);
  EXPECT_EQ(v.WaitValue, 0);
  EXPECT_EQ(v.WaitText, "3 месяцев до следующего этапа");
  EXPECT_TRUE(v.MemoRebuilt);
  EXPECT_NE(std::find(v.Log.begin(), v.Log.end(), "Успех"), v.Log.end());
  Date() += 1;
  EXPECT_EQ(View().WaitValue, 1);
  EXPECT_EQ(View().WaitText, "2 месяцев до следующего этапа");

  // The month comes: the stage result is acknowledged and the second stage flown.
  Date() += 2;
  // The date was moved by hand, 1 + 2 = 3 months in all, and the turn has to run before the
  // current stage is checked.
  NextTurn();
  ASSERT_EQ(Mission.Get<TCurrentStage>().index, 2);
  v = View();
  EXPECT_EQ(v.Caption, "Этап 2: Пролёт");
  EXPECT_EQ(Control(v), "next ");
  // The flag stands for a roll still animating, and it hides a button that the same state showed
  // one line earlier.
  EXPECT_EQ(Control(View(true)), "") << "not while a roll animates";
  ASSERT_TRUE(GoToNextStage(Mission));
  EXPECT_EQ(Control(View()), "launch ");
  FlyToTheEnd();
  v = View();
  ASSERT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Complete);
  EXPECT_TRUE(v.Over);
  EXPECT_EQ(Control(v), "remove ");
  EXPECT_FALSE(GoToNextStage(Mission));
}

TEST_F(MissionLaunch, AProblemShowsTheChancesAndTheFixCaptionByCertainty) {
  // Danger and Fail describe the problem put on the payload; the other fields are what the page
  // must show. A catastrophic problem shows 100 although its own chance is 10, while a minor one
  // shows its chance as it is. Certain holds at 0 and 100, where a roll could change nothing, and
  // not at 35.
  struct TCase {
    TProblemDanger Danger;
    int32_t Fail;
    int32_t Shown;
    const char* Caption;
    bool Certain;
  } cases[] = {
      {TProblemDanger::pdCatastrophic, 10, 100, "Провал", true},
      {TProblemDanger::pdMinor, 0, 0, "Проблема решена", true},
      {TProblemDanger::pdMinor, 35, 35, "Действовать", false},
  };
  BeginLaunch(Mission);
  ASSERT_TRUE(FinishLaunch(Mission));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    // An empty list replaces the problems of the row before, so only this row's problem can fire.
    Payload.Put(TProblems{});
    AddProblem(Payload, 10000, c.Fail, c.Danger);
    // The rows share one mission, so the stage mark and the status are put back by hand before
    // each start.
    if (Mission.Has<TStageComplete>()) Mission.Remove<TStageComplete>();
    Mission.Put(TMissionStatus::Flight);
    ASSERT_TRUE(StartMissionStage(Mission));
    ASSERT_TRUE(NextStageLine(Mission).Problem.fired);
    TMissionLaunchShown v = View();
    EXPECT_TRUE(v.ChancesVisible);
    EXPECT_TRUE(v.RollVisible);
    EXPECT_EQ(v.FailChance, c.Shown);
    EXPECT_EQ(v.FixCaption, c.Caption);
    EXPECT_EQ(v.FixCertain, c.Certain);
    EXPECT_EQ(Control(v), "fix ");
    EXPECT_FALSE(v.ScriptTicks);
    EXPECT_EQ(Control(View(true)), "") << "the roll is animating";
    std::string closing;
    ASSERT_TRUE(ResolveMissionProblem(Mission, closing));
    EXPECT_FALSE(closing.empty());
    // The first call has used up the waiting problem, so a second one must refuse and not apply
    // the outcome twice.
    EXPECT_FALSE(ResolveMissionProblem(Mission, closing)) << "resolved once";
    EXPECT_FALSE(View().ChancesVisible);
    // The rows end differently, so a script may or may not be left. It must not reach the next
    // row.
    if (Mission.Has<TScript>()) Mission.Remove<TScript>();
  }
}

TEST_F(MissionLaunch, ALostLinkLeavesTheDamageListAndRemove) {
  BeginLaunch(Mission);
  ASSERT_TRUE(FinishLaunch(Mission));
  ASSERT_TRUE(GoToNextStage(Mission));
  // A fail chance of 100 leaves nothing to the roll, so resolving the problem is certain to lose
  // the link.
  AddProblem(Payload, 10000, 100, TProblemDanger::pdMajor, TProblemEffect::peLinkLoss);
  ASSERT_TRUE(StartMissionStage(Mission));
  ASSERT_TRUE(NextStageLine(Mission).Problem.fired);
  EXPECT_FALSE(View().EffectsVisible) << "no damage list while the problem waits";
  std::string closing;
  ASSERT_TRUE(ResolveMissionProblem(Mission, closing));
  ASSERT_TRUE(Mission.Has<TMissionLinkLost>());
  const TMissionLaunchShown v = View();
  EXPECT_EQ(Control(v), "remove ");
  EXPECT_FALSE(v.ScriptTicks);
  EXPECT_TRUE(v.MemoVisible);
  ASSERT_TRUE(v.EffectsVisible);
  ASSERT_FALSE(v.Effects.empty());
  // Only the heading and the last entry are compared, so other damage lines may stand between
  // them.
  EXPECT_EQ(v.Effects.front(), "Активные повреждения:");
  EXPECT_EQ(v.Effects.back(), "• Связь потеряна, восстановление через 1 мес.");
  EXPECT_EQ(CanFlyMissionStep(Mission).Text, "Связь с аппаратом потеряна");
}

}  // namespace
