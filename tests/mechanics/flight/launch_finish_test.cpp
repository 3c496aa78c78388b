// The end of the launch and of each stage: results, rewards, the move to the next stage and the
// end of the mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mechanics/flight/stage_reward.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/flight/launch_script.h"
#include "common/mission_test_world.h"

namespace {

// Plays launch and stage scripts to their end and checks what is left on the mission. Support
// starts at 50, and unless a test sets another reward, a mission is worth 100 support and 50
// science for 2 months, which the expected totals build on.
class ScriptEnd : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Payload = AddPayloadDesign(Hull);
    Rocket = AddRocketDesign("Р-1");
    Start();
    // Set after Start() so that events and timed bonuses have a known base: something due in 3
    // months is expected at 23.
    Date() = 20;
  }

  // Adds no TCurrentStage; a test that flies a stage adds it first, with a number that counts from
  // 1.
  TECSEntity Flying(std::vector<TTestMissionStage> stages, TMissionStatus status = TMissionStatus::Flight) {
    const TECSEntity mission = AddMission("Полёт", std::move(stages));
    Prepare(mission, status, Payload, Rocket);
    return mission;
  }

  std::vector<std::string> Log(TECSEntity mission) {
    std::vector<std::string> lines;
    auto& storage = World.Storage<TMissionNotification>();
    // Only the first DenseUsed entries are in use. Lines come out in storage order, which the
    // expected logs rely on, and the mission filter keeps two missions in one test apart.
    for (int32_t i = 0; i < storage.DenseUsed; ++i)
      if (storage.Payload[size_t(i)].mission == mission) lines.push_back(storage.Payload[size_t(i)].data);
    return lines;
  }

  // Plays the stage script of the current stage to its end.
  void FlyStage(TECSEntity mission) {
    StartStageScript(mission);
    FinishScript(mission);
  }

  TECSEntity Payload, Rocket;
};

// The shares of 25 % and 75 % add up to the whole reward, and both stages have time 0, so nothing
// separates them.
const std::vector<TTestMissionStage> TwoStages = {{"Переход", 0, 25, TMissionStageKind::mskInjection, 100},
                                           {"Орбита", 0, 75, TMissionStageKind::mskOrbit, 300}};

TEST_F(ScriptEnd, LaunchEndsInFlightAtTheFirstStage) {
  const TECSEntity mission = Flying(TwoStages, TMissionStatus::Launch);
  StartLaunchScript(mission);
  mission.Add(TProblemFound{});  // a problem of the launch was never settled
  // Finishing the launch settles the open problem, records the result and moves the mission to
  // stage 1, logging in that order: problem first, then success, then effect.
  FinishScript(mission);
  EXPECT_FALSE(mission.Has<TScript>());
  EXPECT_FALSE(mission.Has<TProblemFound>());
  EXPECT_EQ(mission.Get<TStageComplete>().result, TStageResult::Success);
  EXPECT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Flight);
  EXPECT_EQ(mission.Get<TCurrentStage>().index, 1);
  EXPECT_EQ(Log(mission), (std::vector<std::string>{"Проблема на этапе выведения - устранена",
                                                   "Успешный запуск", "Нет эффекта на миссию"}));
  EXPECT_EQ(Support(), 50);  // the launch itself pays nothing when there are stages
}

TEST_F(ScriptEnd, AMissionWithoutStagesCompletesAtLaunchWithItsWholeReward) {
  const TECSEntity mission = Flying({}, TMissionStatus::Launch);
  StartLaunchScript(mission);
  FinishScript(mission);
  EXPECT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Complete);
  EXPECT_FALSE(mission.Has<TCurrentStage>());
  // With no stages to share it, the launch pays the full 100 on top of the starting 50.
  EXPECT_EQ(Support(), 150);
  EXPECT_EQ(Log(mission), (std::vector<std::string>{"Успешный запуск", "Нет эффекта на миссию",
                                                   "Награда: 100 поддержки",
                                                   "Награда: 50 науки на 2 месяца"}));
}

TEST_F(ScriptEnd, StagesWithTheSameTimeFollowAtOnceAndTheLastCompletes) {
  const TECSEntity mission = Flying(TwoStages);
  mission.Add(TCurrentStage{1});
  FlyStage(mission);
  EXPECT_EQ(mission.Get<TCurrentStage>().index, 2);
  EXPECT_FALSE(mission.Has<TFutureEvent>());
  // A quarter of each part, cut to whole numbers: 100 support gives 25, and 50 science gives 12.5,
  // so 12.
  EXPECT_EQ(Log(mission), (std::vector<std::string>{"Успех", "Нет эффекта на миссию",
                                                   "Награда: 25 поддержки",
                                                   "Награда: 12 науки на 2 месяца"}));
  // Removes the result of the first stage, so that what is found after the next script belongs to
  // the second.
  ClearStageResult(mission);
  EXPECT_FALSE(mission.Has<TStageComplete>());
  FlyStage(mission);
  EXPECT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Complete);
  EXPECT_EQ(Support(), 50 + 25 + 75);
}

TEST_F(ScriptEnd, ALaterStageWaitsForItsMonth) {
  // Stage times 1 and 4 lie 3 months apart, so from month 20 the second stage is due in month 23.
  // Until then the current stage stays at 1.
  const TECSEntity mission = Flying({{"Переход", 1, 25, TMissionStageKind::mskInjection, 100},
                                     {"Наблюдение", 4, 75, TMissionStageKind::mskFlyby, 300}});
  mission.Add(TCurrentStage{1});
  FlyStage(mission);
  EXPECT_EQ(mission.Get<TCurrentStage>().index, 1);
  EXPECT_EQ(mission.Get<TFutureEvent>(), (TFutureEvent{23, "Следующий этап Полёт"}));
  ClearStageResult(mission);

  // Two turns reach month 22, one short of the event; the third, below, triggers it.
  for (int turn = 0; turn < 2; ++turn) NextTurn();
  EXPECT_EQ(mission.Get<TCurrentStage>().index, 1);
  const std::vector<std::string> shown = NextTurn();
  EXPECT_EQ(mission.Get<TCurrentStage>().index, 2);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Следующий этап миссии Полёт готов к исполнению"),
            shown.end());
}

TEST_F(ScriptEnd, LandingWithLostLinkPaysHalfAndAReducedMissionPaysNothing) {
  const TECSEntity landing = Flying({{"Посадка", 0, 75, TMissionStageKind::mskLanding, 100, true}});
  landing.Add(TCurrentStage{1});
  landing.Add(TLandingRewardHalf{});
  FlyStage(landing);
  // The marker is used up by the payment, so it cannot halve a later one.
  EXPECT_FALSE(landing.Has<TLandingRewardHalf>());
  EXPECT_EQ(Support(), 50 + 37);  // a 75 % share halves to 37 %

  const TECSEntity reduced = Flying(TwoStages);
  reduced.Add(TCurrentStage{1});
  reduced.Add(TReducedMission{TMissionKind::mkLand, TMissionKind::mkOrbit, 3});
  FlyStage(reduced);
  // Both missions pay into the same support, so 87 is the landing's total left unchanged.
  EXPECT_EQ(Support(), 87);
  EXPECT_EQ(Log(reduced), (std::vector<std::string>{"Успех", "Нет эффекта на миссию",
                                                   "Сокращённая миссия: награда за этап не начисляется."}));
  // Losing the reward does not hold the mission back; it still moves on to its next stage.
  EXPECT_EQ(reduced.Get<TCurrentStage>().index, 2);
}

TEST_F(ScriptEnd, StageProblemSettledAtTheEndIsReported) {
  const TECSEntity mission = Flying(TwoStages);
  // Stage 2 is the last one, so the settled problem must not keep the mission from completing.
  mission.Add(TCurrentStage{2});
  StartStageScript(mission);
  mission.Add(TProblemFound{});
  FinishScript(mission);
  EXPECT_EQ(Log(mission).front(), "Проблема на этапе Орбита - устранена");
  EXPECT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Complete);
}

TEST_F(ScriptEnd, ALostMissionOnlyLosesItsScript) {
  const TECSEntity mission = Flying(TwoStages);
  mission.Add(TCurrentStage{1});
  StartStageScript(mission);
  // The mission fails while its script is running. Finishing then removes the script but records
  // no result, pays nothing and does not advance the stage.
  mission.Set(TMissionStatus::Failed);
  FinishScript(mission);
  EXPECT_FALSE(mission.Has<TScript>());
  EXPECT_FALSE(mission.Has<TStageComplete>());
  EXPECT_EQ(mission.Get<TCurrentStage>().index, 1);
  EXPECT_EQ(Support(), 50);
}

TEST_F(ScriptEnd, RewardSharesWithMissionAndGlobalBonuses) {
  // 100 support, mission bonus 10 %, share 25 %: Trunc(100 × 0.25 × 1.1) = 27.
  EXPECT_EQ(RewardShare(100, 25, 10), 27);
  EXPECT_EQ(RewardShare(100, 29, 0), 29);  // exact, not 28.999…
  // 283 × 0.75 = 212.25, with the fraction dropped.
  EXPECT_EQ(RewardShare(283, 75, 0), 212);
  // A bonus below -100 % is not held at zero: 100 × 0.5 × (1 - 1.5) = -25.
  EXPECT_EQ(RewardShare(100, 50, -150), -25);

  const TECSEntity mission = Flying(TwoStages);
  // Support, science, months of science and money; the line below gives the mission's own
  // percentages for support, science and money.
  mission.Set(TMissionReward{100, 40, 3, 1000});
  mission.Set(TMissionAwardBonus{10, 50, 20});
  TGlobalBonuses bonuses{};
  bonuses[size_t(TGlobalBonus::AddSupport)] = 50;
  bonuses[size_t(TGlobalBonus::AddScience)] = 100;
  Player.Set(TTotalGlobalBonuses{bonuses});
  Money() = 0;
  GrantStageReward(mission, 25);
  // The mission share is cut to 27 before the global bonus applies: 27 × 1.5 = 40.5, so 40.
  // Carrying 27.5 through would give 41.
  EXPECT_EQ(Support(), 50 + 40);  // 27, then +50 %
  EXPECT_EQ(Money(), 300);        // 1000 × 0.25 × 1.2, no global bonus
  EXPECT_EQ(Log(mission), (std::vector<std::string>{"Награда: 40 поддержки",
                                                   "Награда: 30 науки на 3 месяца",
                                                   "Награда: 300К денег"}));
  // 40 × 0.25 × 1.5 = 15, doubled by the science bonus, paid for 3 months from now.
  auto& timed = World.Storage<TTimedResearchBonus>();
  // Must stop the test when it fails, since the next line reads the first entry.
  ASSERT_EQ(timed.DenseUsed, 1);
  EXPECT_EQ(timed.Payload[0], (TTimedResearchBonus{30, 23}));
}

TEST_F(ScriptEnd, EmptyRewardPartsAreSkipped) {
  const TECSEntity mission = Flying(TwoStages);
  // Science of 100 for 0 months counts as empty too, just like the zero support and money: no log
  // line and no timed bonus.
  mission.Set(TMissionReward{0, 100, 0, 0});
  GrantStageReward(mission, 100);
  EXPECT_TRUE(Log(mission).empty());
  EXPECT_EQ(World.Count<TTimedResearchBonus>(), 0);
}

}  // namespace
