// The lost radio link and the monthly roll that decides it, and the damage record shown to the
// player and cleared with the mission.
#include <gtest/gtest.h>

#include "mechanics/turn/calendar_messages.h"
#include "mechanics/effects/effect_apply.h"
#include "common/effect_test_world.h"
#include "model/random_source.h"

// Follows a lost link from the problem that causes it to the roll that settles it. Outside a
// landing ApplyProblemEffect marks the mission with TMissionLinkLost and a due month; during a
// landing it only marks the reward for halving. TResolveLinkLoss then acts on a marked mission
// once the month has come and the flight is still active, and either lets it go on or fails it.
// The last tests read the damage list built from effects, reduction and link, and check that
// clearing one mission's effects spares another's.
TEST_F(TEffectTest, LinkLossStopsTheScriptUntilTheNextMonth) {
  Mission.Add(TScript{});
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peLinkLoss));
  // The test world stands at month 24, so the roll is due one month later.
  EXPECT_EQ(Mission.Get<TMissionLinkLost>().resolveDate, 25);
  EXPECT_FALSE(Mission.Has<TScript>());
  EXPECT_FALSE(Mission.Has<TLandingRewardHalf>());
  EXPECT_EQ(MissionLog(Mission),
            std::vector<std::string>{"Связь с аппаратом потеряна. Ожидание восстановления связи."});
  EXPECT_EQ(Status(), TMissionStatus::Flight);
}

TEST_F(TEffectTest, LinkLossDuringALandingOnlyHalvesTheReward) {
  SetStages(TMissionKind::mkLand, {50, 50}, true);
  // The second stage is the landing. The current stage, not the landing goal of the mission, makes
  // this the mild case.
  Mission.Put(TCurrentStage{2});
  Mission.Add(TScript{});
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peLinkLoss));
  EXPECT_TRUE(Mission.Has<TLandingRewardHalf>());
  EXPECT_TRUE(Mission.Has<TScript>());
  EXPECT_FALSE(Mission.Has<TMissionLinkLost>());
  EXPECT_EQ(MissionLog(Mission),
            std::vector<std::string>{"Связь потеряна при посадке. Награда за этап снижена вдвое."});
}

TEST(LinkRestoration, ChanceFollowsPayloadReliability) {
  struct TCase {
    int32_t reliability;  // < 0: the payload has none
    double chance;
  };
  // The payload reliability is read as a percentage but held between 5 and 95: 99 and 100 both
  // give 0.95, and 2 gives 0.05. A payload without the component has an even chance.
  const TCase cases[] = {{99, 0.95}, {100, 0.95}, {2, 0.05}, {60, 0.60}, {-1, 0.50}};
  SeedRandom(71);
  for (const TCase& c : cases) {
    TEffectTestWorld w;
    if (c.reliability < 0)
      w.Payload.Remove<TPartReliability>();
    else
      w.Payload.Put(TPartReliability{c.reliability});
    TResolveLinkLoss resolve(w.World);
    int32_t restored = 0;
    const int trials = 2000;
    for (int i = 0; i < trials; ++i) {
      // A failed roll leaves the mission lost, and a lost mission is not rolled again, so the
      // status has to be put back for every trial.
      w.Mission.Put(TMissionStatus::Flight);
      w.Mission.Put(TMissionLinkLost{24});
      resolve.Process(w.Mission);
      // The mark goes away whichever way the roll falls, so a link loss is decided once.
      ASSERT_FALSE(w.Mission.Has<TMissionLinkLost>());
      if (w.Mission.Get<TMissionStatus>() == TMissionStatus::Flight) ++restored;
    }
    // At a chance of 0.5 the share of 2000 trials has a standard deviation of about 0.011, so the
    // tolerance is roughly three of them.
    EXPECT_NEAR(double(restored) / trials, c.chance, 0.035) << c.reliability;
  }
}

TEST_F(TEffectTest, LinkRollWaitsForItsMonthAndAnActiveFlight) {
  TResolveLinkLoss resolve(World);
  Mission.Put(TMissionLinkLost{25});
  resolve.Process(Mission);  // month 24: too early
  EXPECT_TRUE(Mission.Has<TMissionLinkLost>());
  // The due month has now come, so the failed status is the only thing holding the roll back.
  Date() = 25;
  Mission.Put(TMissionStatus::Failed);
  resolve.Process(Mission);  // lost already: nothing to decide
  EXPECT_TRUE(Mission.Has<TMissionLinkLost>());
  EXPECT_TRUE(MissionLog(Mission).empty());
}

TEST_F(TEffectTest, LinkRollOutcomeIsReported) {
  SeedRandom(72);
  TResolveLinkLoss resolve(World);
  int restored = 0, lost = 0;
  for (int i = 0; i < 40; ++i) {
    // Messages pile up on the mission, so they are cleared to leave just the line of this roll.
    ClearMissionMessages(Mission);
    // A mission still in launch counts as active too, and a restored link leaves it in that
    // status.
    Mission.Put(TMissionStatus::Launch);
    Mission.Put(TMissionLinkLost{24});
    resolve.Process(Mission);
    EXPECT_FALSE(Mission.Has<TMissionLinkLost>());
    if (Status() == TMissionStatus::Launch) {
      ++restored;
      EXPECT_EQ(MissionLog(Mission),
                std::vector<std::string>{"Связь с аппаратом восстановлена. Миссия продолжается."});
    } else {
      ++lost;
      EXPECT_EQ(Status(), TMissionStatus::Failed);
      EXPECT_EQ(MissionLog(Mission),
                std::vector<std::string>{"Восстановить связь не удалось. Миссия потеряна."});
    }
  }
  // Both counts must be above zero, or one of the branches above was never checked.
  EXPECT_GT(restored, 0);
  EXPECT_GT(lost, 0);
}

TEST_F(TEffectTest, DamageLinesListEffectsNewestFirstThenReductionAndLink) {
  AddMissionEffect(Mission, TProblemEffect::peEnergyLoss, 12, "Первое.", TECSEntity::Null());
  AddMissionEffect(Mission, TProblemEffect::peThermal, 0, "Второе.", TECSEntity::Null());
  EXPECT_EQ(ActiveDamageLines(Mission), (std::vector<std::string>{"• Второе.", "• Первое."}));

  Mission.GetPtr<TMission>().kind = TMissionKind::mkFlyby;
  Mission.Add(TReducedMission{TMissionKind::mkOrbit, TMissionKind::mkFlyby, 2});
  // Due at month 27 and seen from month 24, the wait is 3 months.
  Mission.Add(TMissionLinkLost{27});
  EXPECT_EQ(ActiveDamageLines(Mission),
            (std::vector<std::string>{"• Второе.", "• Первое.",
                                      "• Сокращённая миссия: Пролет. Награда не будет получена.",
                                      "• Связь потеряна, восстановление через 3 мес."}));
  // The due month is now 3 months past; the wait is shown as 0 and not as a negative number.
  Date() = 30;
  EXPECT_EQ(ActiveDamageLines(Mission).back(), "• Связь потеряна, восстановление через 0 мес.");
}

TEST_F(TEffectTest, DestroyingEffectsLeavesOtherMissionsAlone) {
  const TECSEntity other = World.NewEntity();
  other.Add(TMission{Body, "Другая", "", TECSEntity::Null(), 0, TMissionKind::mkFlyby});
  AddMissionEffect(Mission, TProblemEffect::peEnergyLoss, 12, "Моё.", TECSEntity::Null());
  AddMissionEffect(other, TProblemEffect::peThermal, 0, "Чужое.", TECSEntity::Null());
  DestroyMissionEffects(Mission);
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(ActiveDamageLines(other), std::vector<std::string>{"• Чужое."});
  // The count covers the whole world, so it shows that the first mission's effect is really gone
  // and not merely detached.
  EXPECT_EQ(World.Count<TMissionEffect>(), 1);
}
