// The rocket calculation on hand-made stages: lift limits, propellant, delta-V, reliability in
// single precision, costs, the payload search and kick stages.
#include "mechanics/design/rocket_calc.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {
TCalcStage Stage(int32_t thrust, int32_t weight, int32_t impulse, int32_t count, int32_t rel = 70,
                 int32_t cost = 100, int32_t fuelCost = 1) {
  TCalcStage s;
  s.engine = TEngineData{"engine", thrust, weight, impulse, cost, fuelCost, 90};
  s.count = count;
  s.rel = rel;
  return s;
}

TCalcStages Stack(std::initializer_list<TCalcStage> stages) {
  TCalcStages result;
  for (const TCalcStage& s : stages) result.Add(s);
  return result;
}

// "РД-108" four times under one "РД-0105".
TCalcStages TwoStageLauncher() {
  return Stack({Stage(941, 1278, 315, 4, 70, 480), Stage(49, 125, 316, 1, 70, 250)});
}
}  // namespace

TEST(RocketCalcTest, StageReliabilityIsTruncatedFromSinglePrecision) {
  struct Case {
    int32_t rel, count, expected;
  };
  // Single precision makes 0.9 and 0.7 fall just short; from four engines one may fail.
  const Case cases[] = {{90, 1, 89},   {70, 1, 69}, {80, 1, 80}, {85, 1, 85},
                        {100, 1, 100}, {90, 4, 94}, {90, 3, 72}, {100, 5, 100}};
  for (const Case& c : cases) {
    const TCalcRocketResult r =
        CalcRocket(Stack({Stage(5000, 10, 300, c.count, c.rel)}), 100, false, 50, 0);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.stage_rel[1], c.expected) << c.rel << "% x" << c.count;
    EXPECT_EQ(r.reliability, c.expected) << c.rel << "% x" << c.count;
  }
}

TEST(RocketCalcTest, TwoStageWorkedExample) {
  const TCalcRocketResult r = CalcRocket(TwoStageLauncher(), 1000, false, 50, 0);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.fuel, (TStageValues{0, 354904, 3676}));
  EXPECT_EQ(r.stage_cost, (TStageValues{0, 2274, 253}));
  EXPECT_EQ(r.stage_time, (TStageValues{0, 4, 1}));
  EXPECT_EQ(r.stage_deltav, (TStageValues{0, 8003, 4129}));
  EXPECT_EQ(r.stage_rel, (TStageValues{0, 65, 69}));
  EXPECT_EQ(r.mass, 383689);
  EXPECT_EQ(r.deltav, 8003 + 4129);
  EXPECT_EQ(r.time, 5);
  // Truncated after every stage, top stage first: 100 -> 69 -> 44 (not 100 x 0.69 x 0.65 = 45).
  EXPECT_EQ(r.reliability, 44);
  // The rocket costs the cost percent of the unscaled stage costs.
  EXPECT_EQ(r.cost, (2274 + 253) * 50 / 100);
  EXPECT_EQ(CalcRocket(TwoStageLauncher(), 1000, false, 100, 0).cost, 2274 + 253);
}

TEST(RocketCalcTest, EnginesLiftingExactlyTheirLoadGiveAnEmptyStage) {
  // 981 kN lift exactly 100000 kg: engine 1000 kg plus payload 99000 kg.
  const TCalcStages stages = Stack({Stage(981, 1000, 300, 1)});
  const TCalcRocketResult exact = CalcRocket(stages, 99000, false, 50, 0);
  ASSERT_TRUE(exact.ok);
  EXPECT_EQ(exact.fuel[1], 0);
  EXPECT_EQ(exact.deltav, 0);
  EXPECT_EQ(exact.mass, 100000);
  EXPECT_EQ(MaxPayloadToOrbit(stages, exact.fuel, 99000), 0);

  const TCalcRocketResult heavy = CalcRocket(stages, 99001, false, 50, 0);
  EXPECT_FALSE(heavy.ok);
  EXPECT_EQ(heavy.fail_stage, 1);
  EXPECT_EQ(heavy.thrust_pct, 99);
}

TEST(RocketCalcTest, FailureStopsAtTheFirstStageThatCannotLift) {
  // The weak first stage cannot lift the upper stage; the upper stage is computed first.
  const TCalcRocketResult r =
      CalcRocket(Stack({Stage(100, 100, 300, 1), Stage(941, 1278, 315, 1)}), 1000, false, 50, 0);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fail_stage, 1);
  EXPECT_GT(r.fuel[2], 0);
  EXPECT_GE(r.thrust_pct, 0);
  EXPECT_LT(r.thrust_pct, 100);
}

TEST(RocketCalcTest, TotalThrustIsAnInt32Product) {
  // 300 x 7904 kN = 2 371 200 000 N wraps to a negative thrust: the stage cannot lift anything.
  const TCalcRocketResult r = CalcRocket(Stack({Stage(7904, 7750, 337, 300)}), 1000, false, 50, 0);
  EXPECT_FALSE(r.ok);
  EXPECT_LT(r.thrust_pct, 0);
}

TEST(RocketCalcTest, StackDeltaVWithTheDesignedPropellant) {
  const TCalcStages stages = TwoStageLauncher();
  const TCalcRocketResult r = CalcRocket(stages, 1000, false, 50, 0);
  EXPECT_EQ(StackDeltaV(stages, r.fuel, false, 1000), 12132);
  EXPECT_GT(StackDeltaV(stages, r.fuel, false, 0), 12132);
  EXPECT_LT(StackDeltaV(stages, r.fuel, false, 3000), 12132);
  // The upper stage's engine cannot lift 5 t: the stack fails.
  EXPECT_EQ(StackDeltaV(stages, r.fuel, false, 5000), -1);
}

TEST(RocketCalcTest, MaxPayloadToOrbitIsTheLargestMassReachingOrbit) {
  const TCalcStages stages = TwoStageLauncher();
  const TCalcRocketResult r = CalcRocket(stages, 1000, false, 50, 0);
  const int32_t max = MaxPayloadToOrbit(stages, r.fuel, 1000);
  EXPECT_EQ(max, 3302);
  EXPECT_GE(StackDeltaV(stages, r.fuel, false, max), OrbitDeltaV);
  EXPECT_LT(StackDeltaV(stages, r.fuel, false, max + 1), OrbitDeltaV);
  // A one-stage launcher that cannot reach orbit even empty carries nothing there.
  const TCalcStages small = Stack({Stage(941, 1278, 315, 1)});
  EXPECT_EQ(MaxPayloadToOrbit(small, CalcRocket(small, 1000, false, 50, 0).fuel, 1000), 0);
}

TEST(RocketCalcTest, KickStageNeedsATenthOfTheThrustAndKeepsToItsMassCap) {
  // "РД-0105": 49 kN lift 49 951 kg as a kick stage; the cap of 10 t rules.
  const TCalcStages kick = Stack({Stage(49, 125, 316, 1, 70, 250)});
  const TCalcRocketResult r = CalcRocket(kick, 2000, true, 50, 10000);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.mass, 2125 + 7875 * 95 / 100 + 7875 * 5 / 100);
  EXPECT_EQ(r.fuel[1], 7481);
  EXPECT_EQ(KickStageDryMass(kick, r.fuel), 125 + 393);

  // Six tonnes are too much for it as a launcher, not as a kick stage.
  EXPECT_FALSE(CalcRocket(kick, 6000, false, 50, 0).ok);
  EXPECT_TRUE(CalcRocket(kick, 6000, true, 50, 10000).ok);
  // A cap below engine and payload fails.
  const TCalcRocketResult capped = CalcRocket(kick, 2000, true, 50, 1000);
  EXPECT_FALSE(capped.ok);
  EXPECT_EQ(capped.thrust_pct, 1000 * 100 / 2125);

  // Delta-V of the kick stage for a payload, its total mass held to the cap.
  const int32_t light = KickStageDeltaV(kick, r.fuel, 10000, 500);
  const int32_t design = KickStageDeltaV(kick, r.fuel, 10000, 2000);
  EXPECT_GT(light, design);
  EXPECT_GT(design, 0);
  // A heavier payload leaves less room for propellant under the cap, down to none.
  EXPECT_LT(KickStageDeltaV(kick, r.fuel, 10000, 5000), design);
  EXPECT_EQ(KickStageDeltaV(kick, r.fuel, 10000, 9900), -1);
}

TEST(RocketCalcTest, LaunchSizeBoundaries) {
  EXPECT_EQ(LaunchSizeForMass(99999), TLaunchSize::Small);
  EXPECT_EQ(LaunchSizeForMass(100000), TLaunchSize::Medium);
  EXPECT_EQ(LaunchSizeForMass(499999), TLaunchSize::Medium);
  EXPECT_EQ(LaunchSizeForMass(500000), TLaunchSize::Big);
}

TEST(RocketCalcTest, EmptyPayloadAndNoEnginesStayFinite) {
  // Nothing to lift and no engines: a valid, empty stage with no delta-V (no division by zero).
  const TCalcStages none = Stack({Stage(0, 0, 300, 0)});
  const TCalcRocketResult r = CalcRocket(none, 0, false, 50, 0);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.deltav, 0);
  EXPECT_EQ(StackDeltaV(none, r.fuel, false, 0), 0);
  EXPECT_EQ(KickStageDeltaV(none, r.fuel, 0, 0), 0);
}

// Searches take a stage step in two parts (masses and cost, then the delta-V); together they are
// the whole step, which is what the whole-rocket calculation gives for a lone stage. Absurd
// limits give bounded numbers.
TEST(RocketCalcTest, StageStepInTwoPartsIsTheWholeStep) {
  struct Case {
    TCalcStage stage;
    int64_t carried;
    double limit;  // negative: the stage's own lift limit
  };
  const Case cases[] = {
      {Stage(941, 1278, 315, 4, 70, 480), 20000, -1},          // lifts it
      {Stage(49, 125, 316, 1, 70, 250), 140, -1},              // a small upper stage
      {Stage(49, 125, 316, 1, 70, 250, -7), 140, -1},          // propellant paid back
      {Stage(49, 125, 316, 1), 4900, -1},                      // too heavy to lift
      {Stage(49, 125, 316, 1), 0, -1},                         // carries nothing
      {Stage(49, 0, 316, 1), 0, 0.0},                          // nothing at all
      {Stage(49, 125, 316, 1), 140, 1e18},                     // far beyond any rocket
      {Stage(49, 125, 316, 1), 140, std::nan("")},             // no limit
  };
  for (const Case& c : cases) {
    const bool ownLimit = c.limit < 0;
    const double limit = ownLimit ? StageLiftLimit(c.stage, false) : c.limit;
    SCOPED_TRACE(std::to_string(c.carried) + " kg under " + std::to_string(limit));
    const TStageStep whole = CalcStageStep(c.stage, c.carried, limit);
    const TStageStep masses = CalcStageMasses(c.stage, c.carried, limit);
    EXPECT_EQ(masses.ok, whole.ok);
    EXPECT_EQ(masses.lifted, whole.lifted);
    EXPECT_EQ(masses.fuel, whole.fuel);
    EXPECT_EQ(masses.carried, whole.carried);
    EXPECT_EQ(masses.cost, whole.cost);
    EXPECT_EQ(masses.deltav, 0);
    if (whole.ok) {
      EXPECT_EQ(StageStepDeltaV(masses, c.stage.engine.Impulse), whole.deltav);
    }
    EXPECT_LE(whole.fuel, std::numeric_limits<int64_t>::max() / 2);
    if (!ownLimit || !whole.ok) continue;
    const TCalcRocketResult r = CalcRocket(Stack({c.stage}), int32_t(c.carried), false, 100, 0);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.fuel[1], whole.fuel);
    EXPECT_EQ(r.deltav, whole.deltav);
    EXPECT_EQ(r.cost, whole.cost);
    EXPECT_EQ(r.mass, whole.carried);
  }
}
