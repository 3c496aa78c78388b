// The computer player's rocket engineer: every plan it makes flies by the rocket rules' own
// figures, keeps to the engines, layouts and launch pad it was given, and nothing is planned
// that the engines cannot do.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/new_game_fixture.h"
#include "mechanics/turn/game_settings.h"
#include "mechanics/design/rocket_calc.h"
#include "tools/autoplay/rocket_search.h"

namespace {

// The engines of a new game with these engine nodes researched.
std::vector<TEngineOption> EnginesWith(TECSWorld& world, const std::vector<std::string>& nodes) {
  for (const std::string& n : nodes) ResearchNodeNamed(world, n).Put(TResearchComplete{});
  return AvailableEngines(world);
}

struct TLauncherCase {
  std::vector<std::string> engines;
  int32_t payload;
  int32_t deltaV;
  int32_t minStages, maxStages;
  TLaunchSize maxSize;
  bool found;
};

TEST(AutoplayRocketSearch, LaunchersFlyByTheRulesWithinTheirLimits) {
  const std::vector<std::string> early = {"ОРМ-65", "РД-200", "РД-101", "РД-0105"};
  const TLauncherCase cases[] = {
      {{"ОРМ-65"}, 65, 2000, 1, 1, TLaunchSize::Small, true},    // the first suborbital flight
      {{"ОРМ-65"}, 65, 2000, 2, 2, TLaunchSize::Small, true},    // two stages where one would do
      {early, 140, 9500, 2, 2, TLaunchSize::Small, true},        // a satellite to orbit
      {early, 140, 12500, 2, 3, TLaunchSize::Small, true},       // and further
      {early, 2000, 9300, 2, 2, TLaunchSize::Medium, true},      // a capsule, from a bigger pad
      {{"ОРМ-65"}, 140, 30000, 1, 4, TLaunchSize::Big, false},   // beyond any stack of them
      {{"РД-0105"}, 65, 2000, 1, 1, TLaunchSize::Small, false},  // no engine for dense air
      {early, 40000, 9500, 2, 2, TLaunchSize::Small, false},     // too heavy for a small pad
  };
  for (const TLauncherCase& c : cases) {
    const auto world = MakeNewGame();
    const std::vector<TEngineOption> engines = EnginesWith(*world, c.engines);
    const TRocketPlan plan =
        PlanLauncher(engines, {c.payload, c.deltaV, c.minStages, c.maxStages, c.maxSize});
    SCOPED_TRACE(std::to_string(c.payload) + " kg to " + std::to_string(c.deltaV) + " m/s");
    ASSERT_EQ(plan.found, c.found);
    if (!plan.found) continue;
    const int32_t n = int32_t(plan.stages.size());
    EXPECT_GE(n, c.minStages);
    EXPECT_LE(n, c.maxStages);
    EXPECT_TRUE(plan.stages.front().calc.atmospheric) << "the first stage fires in dense air";
    const TCalcStages stages = CalcStagesOf(plan);
    const TCalcRocketResult r =
        CalcRocket(stages, plan.designPayload, false, GameSettings().RocketCostPercent, 0);
    ASSERT_TRUE(r.ok);
    EXPECT_GE(StackDeltaV(stages, r.fuel, false, c.payload), c.deltaV);
    EXPECT_LE(LaunchSizeForMass(r.mass), c.maxSize);
    EXPECT_EQ(plan.cost, r.cost);
    EXPECT_EQ(plan.mass, r.mass);
  }
}

// The launch pads a launcher's answer is said to hold for really get that answer: the player reuses
// it for them without searching again.
TEST(AutoplayRocketSearch, AnAnswerHoldsForEveryPadItNames) {
  const std::vector<std::string> early = {"ОРМ-65", "РД-200", "РД-101", "РД-0105"};
  const TLauncherCase cases[] = {
      {early, 140, 9500, 2, 2, TLaunchSize::Small, true},    // light: no pad limits it
      {early, 2000, 9300, 2, 3, TLaunchSize::Small, true},   // a capsule: the pad decides
      {early, 40000, 9500, 2, 2, TLaunchSize::Small, true},  // heavy: only the biggest pad
  };
  const TLaunchSize sizes[] = {TLaunchSize::Small, TLaunchSize::Medium, TLaunchSize::Big};
  for (const TLauncherCase& c : cases) {
    const auto world = MakeNewGame();
    const std::vector<TEngineOption> engines = EnginesWith(*world, c.engines);
    for (const TLaunchSize size : sizes) {
      TLaunchSizeRange sameFor;
      const TRocketPlan plan =
          PlanLauncher(engines, {c.payload, c.deltaV, c.minStages, c.maxStages, size}, &sameFor);
      ASSERT_TRUE(sameFor.Holds(size));
      for (const TLaunchSize other : sizes) {
        if (!sameFor.Holds(other)) continue;
        SCOPED_TRACE(std::to_string(c.payload) + " kg, pads " + std::to_string(int(size)) +
                     " and " + std::to_string(int(other)));
        const TRocketPlan again =
            PlanLauncher(engines, {c.payload, c.deltaV, c.minStages, c.maxStages, other});
        ASSERT_EQ(again.found, plan.found);
        ASSERT_EQ(again.stages.size(), plan.stages.size());
        for (size_t i = 0; i < plan.stages.size(); ++i) {
          EXPECT_EQ(again.stages[i].engine, plan.stages[i].engine);
          EXPECT_EQ(again.stages[i].calc.count, plan.stages[i].calc.count);
        }
        EXPECT_EQ(again.cost, plan.cost);
        EXPECT_EQ(again.mass, plan.mass);
      }
    }
  }
}

TEST(AutoplayRocketSearch, CheaperEnginesWinWhenBothReach) {
  // Four small engines reach a suborbital height for a fraction of a big engine's price.
  const auto world = MakeNewGame();
  const std::vector<TEngineOption> engines = EnginesWith(*world, {"ОРМ-65", "РД-101"});
  const TRocketPlan plan = PlanLauncher(engines, {65, 2000, 1, 1, TLaunchSize::Small});
  ASSERT_TRUE(plan.found);
  EXPECT_EQ(plan.stages.front().calc.engine.name, "ОРМ-65");
  EXPECT_LT(plan.cost, 100);
}

struct TKickCase {
  std::vector<std::string> engines;
  int32_t payload;
  int32_t deltaV;
  bool found;
};

TEST(AutoplayRocketSearch, KickStagesAreRestartableAndEnough) {
  const TKickCase cases[] = {
      {{"РД-0105"}, 500, 4000, true},
      {{"РД-0105", "С1.5400"}, 2000, 5500, true},
      {{"РД-101"}, 500, 1000, false},    // not restartable
      {{"РД-0105"}, 500, 20000, false},  // beyond any propellant load
  };
  for (const TKickCase& c : cases) {
    const auto world = MakeNewGame();
    const std::vector<TEngineOption> engines = EnginesWith(*world, c.engines);
    const TRocketPlan plan = PlanKickStage(engines, {c.payload, c.deltaV});
    SCOPED_TRACE(std::to_string(c.payload) + " kg, " + std::to_string(c.deltaV) + " m/s");
    ASSERT_EQ(plan.found, c.found);
    if (!plan.found) continue;
    ASSERT_EQ(plan.stages.size(), 1u);
    EXPECT_TRUE(plan.stages.front().calc.restartable);
    const TCalcStages stages = CalcStagesOf(plan);
    const TCalcRocketResult r = CalcRocket(stages, plan.designPayload, true,
                                           GameSettings().RocketCostPercent, plan.massCap);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mass, plan.mass);
    EXPECT_GE(KickStageDeltaV(stages, r.fuel, r.mass, c.payload), c.deltaV);
    // The smallest total mass that is enough: a kilogram less of cap is not.
    const TCalcRocketResult less = CalcRocket(stages, plan.designPayload, true,
                                              GameSettings().RocketCostPercent, plan.massCap - 1);
    EXPECT_TRUE(!less.ok || KickStageDeltaV(stages, less.fuel, less.mass, c.payload) < c.deltaV);
  }
}

}  // namespace
