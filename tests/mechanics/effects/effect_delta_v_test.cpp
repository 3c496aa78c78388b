// Lost ΔV in flight: when the mission goes on, when it is cut down to a lesser goal, when it is
// lost, and how a reduced mission is restored.
#include <gtest/gtest.h>

#include "mechanics/effects/effect_apply.h"
#include "common/effect_test_world.h"
#include "model/random_source.h"

namespace {

// Checks what a mission does after losing ΔV: carry on, settle for a lesser goal or fail. Needs
// are set relative to what the test rocket gives, so a case depends on the margin and not on the
// rocket's own figures. A loss goes through ApplyProblemEffect, which adds it to earlier losses,
// compares the rest with the requirement and, if short, tries a reduction. A reduction rewrites
// the goal, stages and requirement and leaves a TReducedMission, from which RestoreFullMission
// works back. The world is kept apart from the gtest fixture so that table tests can create one
// per case.
struct TDeltaVWorld : TEffectTestWorld {
  int32_t Achieved = 0;

  // A landing mission (stages 40/30/30, the last a landing) needing exactly what the rocket
  // gives; the body's flyby, orbit and landing need 3000, 2000 and 0 m/s less.
  void LandingMission() {
    SetStages(TMissionKind::mkLand, {40, 30, 30}, true);
    Achieved = GiveRocket(0);
    // A fatal assertion returns only from this helper, and the calling test goes on. The bound
    // keeps the flyby need, 3000 below the rocket's ΔV, above 1000 m/s.
    ASSERT_GT(Achieved, 4000);
    // The arguments run flyby, orbit, landing. A loss of up to 2000 therefore still allows an
    // orbit, and one of up to 3000 a flyby.
    SetBodyDeltaV(Achieved - 3000, Achieved - 2000, Achieved);
    Mission.Put(TMissionRequirements{Achieved, 800});
  }

  // Each call creates a new problem, so repeated calls add up on the same mission.
  void LoseDeltaV(int32_t dv) { ApplyProblemEffect(Mission, Problem(TProblemEffect::peDeltaVLoss, dv)); }

  std::vector<int32_t> StageNeeds() {
    std::vector<int32_t> needs;
    for (TECSEntity stage : StageList()) needs.push_back(stage.Get<TNeededDeltaV>().dv);
    return needs;
  }
};

class TDeltaVTest : public ::testing::Test, public TDeltaVWorld {};

}  // namespace

TEST_F(TDeltaVTest, UnknownRocketDeltaVAlwaysSuffices) {
  // No GiveRocket call came before, so there is no known ΔV to compare with, and even 5000 m/s
  // does not endanger the mission.
  LoseDeltaV(5000);
  EXPECT_EQ(MissionLog(Mission),
            (std::vector<std::string>{"Потеря запаса ΔV: 5000 м/с — возможна сокращённая миссия.",
                                      "Оставшейся ΔV достаточно для продолжения."}));
  EXPECT_EQ(Status(), TMissionStatus::Flight);
}

TEST_F(TDeltaVTest, MagnitudesWhenTheTemplateGivesNone) {
  SeedRandom(61);
  // Both start values lie outside the expected range, so the first draw replaces them.
  int32_t lowest = 100000, highest = 0;
  for (int i = 0; i < 400; ++i) {
    TEffectTestWorld w;
    ApplyProblemEffect(w.Mission, w.Problem(TProblemEffect::peDeltaVLoss, 0));
    const int32_t m = w.Effects()[0].Get<TMissionEffect>().magnitude;
    lowest = std::min(lowest, m);
    highest = std::max(highest, m);
  }
  // 900 .. 1499, spread over the whole range.
  EXPECT_GE(lowest, 900);
  // If the 600 values are equally likely, 400 draws miss the lowest 20 with a chance of about one
  // in a million. The upper bound works the same way, and the seed keeps the result repeatable.
  EXPECT_LT(lowest, 920);
  EXPECT_LE(highest, 1499);
  EXPECT_GT(highest, 1480);

  ApplyProblemEffect(Mission, Problem(TProblemEffect::peAttitude, 0));
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peAttitude, 300));
  // A magnitude of 0 is replaced by a fixed 500, not by a draw as for a ΔV loss, while the given
  // 300 below is kept as it is.
  EXPECT_EQ(Effects()[0].Get<TMissionEffect>(),
            (TMissionEffect{TProblemEffect::peAttitude, 500,
                            "Сбой ориентации: управление затруднено, израсходовано 500 м/с."}));
  EXPECT_EQ(Effects()[1].Get<TMissionEffect>().magnitude, 300);
}

TEST_F(TDeltaVTest, LossesAddUpUntilTheMarginIsGone) {
  SetStages(TMissionKind::mkOrbit, {100});
  Achieved = GiveRocket(0);
  // The margin is 1000 m/s. 600 + 400 uses it up exactly and still suffices, so the comparison
  // allows equality; 1 more makes 1001 and fails.
  Mission.Put(TMissionRequirements{Achieved - 1000, 800});
  LoseDeltaV(600);
  ApplyProblemEffect(Mission, Problem(TProblemEffect::peAttitude, 400));  // exactly the margin
  EXPECT_EQ(Status(), TMissionStatus::Flight);
  EXPECT_EQ(MissionLog(Mission).back(), "Оставшейся ΔV достаточно для продолжения.");
  // With no instrument fitted, no lesser goal would bring science, so the shortage ends the
  // mission at once.
  LoseDeltaV(1);
  EXPECT_EQ(Status(), TMissionStatus::Failed);
  EXPECT_EQ(MissionLog(Mission).back(), "Недостаточно ΔV для выполнения миссии.");
}

TEST_F(TDeltaVTest, PlannedLaunchPenaltyCountsAsNeeded) {
  SetStages(TMissionKind::mkOrbit, {100});
  Achieved = GiveRocket(0);
  Mission.Put(TMissionRequirements{Achieved - 1000, 800});
  Body.Put(TLaunchWindows{12, 0});
  Mission.Put(TPlannedLaunch{6});  // half a cycle from the window: 1500 m/s more
  // The loss of 100 alone would fit the margin of 1000. With the 1500 of the launch date the need
  // is 500 above what the rocket gives, and the loss makes the shortage 600.
  LoseDeltaV(100);
  EXPECT_EQ(Status(), TMissionStatus::Failed);
}

TEST_F(TDeltaVTest, LandingFallsBackToTheFirstLesserGoalThatBringsScience) {
  struct TCase {
    const char* what;
    int32_t loss;
    bool orbitDone;      // the instrument already has its orbit result here
    bool orbitOnly;      // the instrument is useless on a flyby
    bool broken;         // the instrument is affected
    bool reduced;
    TMissionKind kind;
  };
  // What is left is the rocket's ΔV minus the loss. 1500 leaves enough for an orbit, 2500 only for
  // a flyby and 3500 for neither. With 1500, the flags then rule out goals by science: a finished
  // orbit result moves the choice on to a flyby, and an instrument useless there leaves nothing.
  const TCase cases[] = {
      {"orbit fits", 1500, false, false, false, true, TMissionKind::mkOrbit},
      {"orbit too far", 2500, false, false, false, true, TMissionKind::mkFlyby},
      {"orbit already studied", 1500, true, false, false, true, TMissionKind::mkFlyby},
      {"nothing new anywhere", 1500, true, true, false, false, TMissionKind::mkLand},
      {"instrument broken", 1500, false, false, true, false, TMissionKind::mkLand},
      {"not even a flyby", 3500, false, false, false, false, TMissionKind::mkLand},
  };
  for (const TCase& c : cases) {
    TDeltaVWorld w;
    w.LandingMission();
    const TECSEntity instrument = w.Fit(w.Instrument("Спектрометр", 0, c.orbitOnly));
    // The result names the body, the instrument and the goal, so it rules out the orbit for this
    // instrument but not the flyby.
    if (c.orbitDone) w.World.NewEntity().Add(TScienceResult{w.Body, instrument, TMissionKind::mkOrbit});
    // The damage has to be in place before the loss, since the choice of a lesser goal is made
    // while the loss is applied.
    if (c.broken) AddMissionEffect(w.Mission, TProblemEffect::peScienceLoss, 0, "Сбой", instrument);
    w.LoseDeltaV(c.loss);
    EXPECT_EQ(w.Mission.Has<TReducedMission>(), c.reduced) << c.what;
    EXPECT_EQ(w.Mission.Get<TMission>().kind, c.kind) << c.what;
    EXPECT_EQ(w.Status(), c.reduced ? TMissionStatus::Flight : TMissionStatus::Failed) << c.what;
    // A failed mission keeps its landing goal and has no reduced stages to check.
    if (!c.reduced) continue;
    const int32_t bodyDv = c.kind == TMissionKind::mkOrbit ? w.Achieved - 2000 : w.Achieved - 3000;
    // The landing stage leaves; the rest share the lesser goal's ΔV.
    EXPECT_EQ(w.Mission.Get<TReducedMission>(),
              (TReducedMission{TMissionKind::mkLand, c.kind, 3}))
        << c.what;
    // The remaining stages keep their own percentages; the 30 % of the landing is not spread over
    // them. For a goal of 5000 m/s they need 2000 and 1500, while the requirement below is still
    // the full 5000.
    EXPECT_EQ(w.StageNeeds(), (std::vector<int32_t>{bodyDv * 40 / 100, bodyDv * 30 / 100})) << c.what;
    EXPECT_EQ(w.Mission.Get<TMissionRequirements>(), (TMissionRequirements{bodyDv, 800})) << c.what;
    // A landing cut straight to a flyby keeps this stage name too. The renaming happens when an
    // orbit is cut to a flyby.
    EXPECT_EQ(w.StageList()[1].Get<TMissionStage>().name, "Этап 2") << c.what;
    EXPECT_EQ(MissionLog(w.Mission).back(),
              std::string("ΔV недостаточно для полной миссии. Выполняется сокращённая миссия: ") +
                  (c.kind == TMissionKind::mkOrbit ? "Орбита" : "Пролет") +
                  ". Награда за миссию не будет получена.")
        << c.what;
  }
}

TEST_F(TDeltaVTest, OrbitCutToAFlybyRenamesTheLastStage) {
  SetStages(TMissionKind::mkOrbit, {60, 40});
  Achieved = GiveRocket(0);
  // The loss of 1000 leaves less than the orbit needs but 2000 more than the flyby does. There is
  // no landing stage to drop, so both stages stay.
  SetBodyDeltaV(Achieved - 3000, Achieved, Achieved + 2000);
  Mission.Put(TMissionRequirements{Achieved, 800});
  Fit(Instrument("Магнитометр"));
  LoseDeltaV(1000);
  EXPECT_EQ(Mission.Get<TMission>().kind, TMissionKind::mkFlyby);
  ASSERT_EQ(StageList().size(), 2u);
  EXPECT_EQ(StageList()[1].Get<TMissionStage>().name, "Облёт");
}

TEST_F(TDeltaVTest, NoReductionDuringALandingStage) {
  LandingMission();
  Fit(Instrument("Спектрометр"));
  // Stage 3 is the landing. The same loss of 1500 earlier in the flight would have led to an
  // orbit, so only the current stage makes the difference.
  Mission.Put(TCurrentStage{3});
  LoseDeltaV(1500);
  EXPECT_FALSE(Mission.Has<TReducedMission>());
  EXPECT_EQ(Status(), TMissionStatus::Failed);
}

TEST_F(TDeltaVTest, RestoringBringsBackTheFullGoal) {
  LandingMission();
  Fit(Instrument("Спектрометр"));
  LoseDeltaV(1500);
  ASSERT_TRUE(Mission.Has<TReducedMission>());
  RestoreFullMission(Mission);
  EXPECT_FALSE(Mission.Has<TReducedMission>());
  EXPECT_EQ(Mission.Get<TMission>().kind, TMissionKind::mkLand);
  // The dropped landing stage is back with its 30 %, and the shares are taken from the landing
  // need of the body again.
  EXPECT_EQ(StageNeeds(), (std::vector<int32_t>{Achieved * 40 / 100, Achieved * 30 / 100,
                                                Achieved * 30 / 100}));
  EXPECT_EQ(Mission.Get<TMissionRequirements>(), (TMissionRequirements{Achieved, 800}));
}

TEST_F(TDeltaVTest, ASecondReductionStillRestoresTheFirstGoal) {
  LandingMission();
  Fit(Instrument("Спектрометр"));
  LoseDeltaV(1500);  // landing → orbit
  // Together 2500 m/s are gone: more than the 2000 an orbit could bear, less than the 3000 of a
  // flyby.
  LoseDeltaV(1000);  // orbit → flyby
  EXPECT_EQ(Mission.Get<TMission>().kind, TMissionKind::mkFlyby);
  // The first field must stay the landing. If the second cut stored the orbit as the goal to
  // return to, restoring would stop halfway. The 3 likewise keeps the full stage count, not the
  // two stages left.
  EXPECT_EQ(Mission.Get<TReducedMission>(), (TReducedMission{TMissionKind::mkLand, TMissionKind::mkFlyby, 3}));
  EXPECT_EQ(StageList().back().Get<TMissionStage>().name, "Облёт");
  RestoreFullMission(Mission);
  EXPECT_EQ(Mission.Get<TMission>().kind, TMissionKind::mkLand);
  EXPECT_EQ(StageList().size(), 3u);
}

TEST_F(TDeltaVTest, RestoringUsesTheMissionsOwnDeltaV) {
  struct TCase {
    const char* what;
    bool suborbital;
    int32_t dvOverride;  // 0: none
    int32_t deltaV;
  };
  // The restored ΔV comes from the orbit need of the body unless the mission is suborbital or has
  // its own override. The three results differ, so a wrong source cannot pass unnoticed.
  const TCase cases[] = {
      {"body", false, 0, 4000},
      {"suborbital", true, 0, 2000},
      {"override", false, 9500, 9500},
  };
  for (const TCase& c : cases) {
    TDeltaVWorld w;
    w.SetStages(TMissionKind::mkFlyby, {50, 50});
    if (c.suborbital) w.Mission.Add(TSuborbital{});
    if (c.dvOverride > 0) w.Mission.Add(TMissionDeltaVOverride{c.dvOverride});
    w.Mission.Put(TMissionRequirements{3000, 650});
    // The reduction is written by hand instead of caused by a loss, so the requirement of 3000 is
    // a stale value that restoring has to replace. Two stages exist already, matching the stored
    // count, and none is added.
    w.Mission.Put(TReducedMission{TMissionKind::mkOrbit, TMissionKind::mkFlyby, 2});
    RestoreFullMission(w.Mission);
    EXPECT_EQ(w.Mission.Get<TMissionRequirements>(), (TMissionRequirements{c.deltaV, 650})) << c.what;
    EXPECT_EQ(w.StageNeeds(), (std::vector<int32_t>{c.deltaV / 2, c.deltaV / 2})) << c.what;
  }
  // Nothing to undo on a mission that was never reduced.
  SetStages(TMissionKind::mkFlyby, {100});
  Mission.Put(TMissionRequirements{3000, 650});
  RestoreFullMission(Mission);
  // Without a TReducedMission the requirement is not worked out again; otherwise the ΔV of the
  // body would replace the 3000.
  EXPECT_EQ(Mission.Get<TMissionRequirements>(), (TMissionRequirements{3000, 650}));
  EXPECT_EQ(Mission.Get<TMission>().kind, TMissionKind::mkFlyby);
}
