// Launches and stages played without a window: problems fire at the checkpoints or lines,
// mission control's stored roll settles them, and the launch or stage ends as on the screens.
#include "mechanics/session/flight_driver.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mechanics/flight/launch_problems.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/flight/launch_script.h"
#include "model/components.h"
#include "model/random_source.h"
#include "common/flight_test_game.h"

namespace {

int CountOf(const std::vector<std::string>& lines, const std::string& text) {
  return int(std::count(lines.begin(), lines.end(), text));
}

struct FlightDriver : ::testing::Test {
  void SetUp() override { SeedRandom(11); }
  TLaunchReadyGame G = GameWithMissionAtLaunch();
};

TEST_F(FlightDriver, LaunchSettlesAFiredProblemOnceAndEndsInFlight) {
  // Always strikes at the first checkpoint, always contained.
  OnlyProblem(G.Rocket, "Вибрация на участке выведения", 1000, 0);
  ASSERT_EQ(FlightBlocker(G.Mission), "");
  const TFlightReport report = PlayLaunch(G.Mission);
  ASSERT_TRUE(report.Played);
  const std::vector<std::string> expected = {
      "Проблема: Вибрация на участке выведения. ЦУП предпринимает меры...",
      "Проблема \"Вибрация на участке выведения\" локализована, миссия продолжается.",
      "Успешный запуск", "Нет эффекта на миссию"};
  EXPECT_EQ(report.Lines, expected);  // fired once in the whole launch, no line repeated
  EXPECT_EQ(G.Mission.Get<TMissionStatus>(), TMissionStatus::Flight);
  EXPECT_EQ(G.Mission.Get<TCurrentStage>().index, 1);
  EXPECT_FALSE(G.Mission.Has<TScript>());
  EXPECT_FALSE(G.Mission.Has<TMissionPendingProblem>());
}

TEST_F(FlightDriver, StageScrollsItsScriptThenCompletesTheMission) {
  OnlyProblem(G.Rocket, "Вибрация на участке выведения", 0, 0);
  OnlyProblem(G.Payload, "Перегрев аппарата", 0, 0);
  ASSERT_TRUE(PlayLaunch(G.Mission).Played);
  ASSERT_TRUE(G.Mission.Has<TStageComplete>());  // the launch result is still shown

  const TFlightReport report = FlyStage(G.Mission);
  ASSERT_TRUE(report.Played);
  ASSERT_GE(report.Lines.size(), 5u);
  // The launch result is acknowledged, the four lines of the suborbital ascent scroll.
  EXPECT_EQ(report.Lines[0], "Запуск двигателей. Системы работают в штатном режиме.");
  EXPECT_EQ(report.Lines[3], "Выведение завершено.");
  EXPECT_EQ(report.Lines[4], "Успех");
  EXPECT_EQ(CountOf(report.Lines, "Награда: 100 поддержки"), 1);
  EXPECT_EQ(CountOf(report.Lines, "Награда: 250 науки на 1 месяцев"), 1);
  EXPECT_EQ(G.Mission.Get<TMissionStatus>(), TMissionStatus::Complete);
  EXPECT_EQ(FlightBlocker(G.Mission), "the mission is complete");
}

TEST_F(FlightDriver, FatalAndLinkLosingProblemsStopTheStage) {
  struct TCase {
    const char* problem;
    const char* closing;
    bool lost;
  };
  const TCase cases[] = {
      {"Разгерметизация приборного отсека",
       "Миссия потеряна из-за проблемы \"Разгерметизация приборного отсека\".", true},
      {"Потеря связи с аппаратом", "Проблема \"Потеря связи с аппаратом\" привела к потере связи.",
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.problem);
    TLaunchReadyGame g = GameWithMissionAtLaunch();
    OnlyProblem(g.Rocket, "Вибрация на участке выведения", 0, 0);
    OnlyProblem(g.Payload, c.problem, 1000, 100);
    ASSERT_TRUE(PlayLaunch(g.Mission).Played);
    const TFlightReport report = FlyStage(g.Mission);
    ASSERT_TRUE(report.Played);
    // One telemetry line, the problem, its outcome; nothing after it.
    ASSERT_GE(report.Lines.size(), 3u);
    EXPECT_EQ(report.Lines[1],
              "Проблема: " + std::string(c.problem) + ". ЦУП предпринимает меры...");
    EXPECT_EQ(report.Lines[2], c.closing);
    EXPECT_FALSE(g.Mission.Has<TScript>());
    EXPECT_EQ(g.Mission.Get<TMissionStatus>() == TMissionStatus::Failed, c.lost);
    EXPECT_EQ(g.Mission.Has<TMissionLinkLost>(), !c.lost);
    EXPECT_FALSE(FlyStage(g.Mission).Played);
  }
}

// A game saved while a stage was scrolling, with a problem waiting for the roll: the problem is
// settled and the script goes on from where it stopped, as the screen resumes it.
TEST_F(FlightDriver, AnInterruptedStageGoesOnWhereItStopped) {
  OnlyProblem(G.Rocket, "Вибрация на участке выведения", 0, 0);
  OnlyProblem(G.Payload, "Перегрев аппарата", 1000, 0);
  ASSERT_TRUE(PlayLaunch(G.Mission).Played);
  ClearStageResult(G.Mission);
  StartStageScript(G.Mission);
  TScript script = G.Mission.Get<TScript>();
  ASSERT_EQ(NextScriptLine(script), "Запуск двигателей. Системы работают в штатном режиме.");
  G.Mission.Set(script);
  ASSERT_TRUE(RollFlightProblems(G.Mission, false, script.count).fired);

  const TFlightReport report = FlyStage(G.Mission);
  ASSERT_TRUE(report.Played);
  ASSERT_GE(report.Lines.size(), 4u);
  EXPECT_EQ(report.Lines[0], "Проблема \"Перегрев аппарата\" локализована, миссия продолжается.");
  EXPECT_EQ(report.Lines[1], "Телеметрия устойчива, параметры в норме.");
  EXPECT_EQ(report.Lines[3], "Выведение завершено.");
  EXPECT_EQ(G.Mission.Get<TMissionStatus>(), TMissionStatus::Complete);
}

TEST_F(FlightDriver, RefusesWhatTheMissionIsNotReadyFor) {
  // At launch a stage cannot be flown.
  TFlightReport report = FlyStage(G.Mission);
  EXPECT_FALSE(report.Played);
  EXPECT_EQ(report.Refusal, "the mission waits for its launch");

  OnlyProblem(G.Rocket, "Вибрация на участке выведения", 0, 0);
  ASSERT_TRUE(PlayLaunch(G.Mission).Played);
  report = PlayLaunch(G.Mission);
  EXPECT_FALSE(report.Played);
  EXPECT_EQ(report.Refusal, "the mission is already in flight; fly its stage instead");

  G.Mission.Put(TFutureEvent{CurrentDate(G.W()) + 2, "Следующий этап"});
  report = FlyStage(G.Mission);
  EXPECT_FALSE(report.Played);
  EXPECT_EQ(report.Refusal.rfind("the next stage is due in ", 0), 0u) << report.Refusal;

  const TECSEntity offered = G.W().Unpack(0);  // a body, not a mission
  EXPECT_EQ(FlightBlocker(offered), "not a mission");
}

}  // namespace
