// Problems born with a saved design: how many, from which templates, with which chances, and the
// interface problems of designs that fly together.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "mechanics/design/payload_design.h"
#include "mechanics/problems/problem_generation.h"
#include "mechanics/design/rocket_design.h"
#include "common/problem_test_world.h"
#include "model/random_source.h"

namespace {

// Generates problems from seeded random numbers and checks counts, ranges, averages and ownership.
// One part covers a design's own problems: ProblemCount says how many, ApplicableTemplates which
// kinds, CreateProblemInstance fills each in. The other covers pair problems, which
// GenerateCrossProblems makes between designs that can fly together and which either side may own.
// ProblemList, Paired and PairProblems read the result back from the world. Reseeding before the
// draws keeps each random test repeatable, so adding a draw shifts the results after it.
std::vector<TECSEntity> ProblemList(TECSEntity design) {
  TProblems list;
  // A design without the component leaves the list at its default count of 0, which gives an empty
  // vector.
  design.TryGet(list);
  return {list.items.begin(), list.items.begin() + list.count};
}

TProblemTemplate TemplateOf(TECSEntity problem) {
  // The reference stores a packed entity, which has to be unpacked in the problem's own world
  // before its components can be read.
  return problem.World->Unpack(problem.Get<TProblemTemplateRef>().template_.Id).Get<TProblemTemplate>();
}

// A pair problem ties the two designs: one owns it, conditioned on the other.
bool Paired(TECSEntity a, TECSEntity b) {
  // Either side may own the problem, so both directions are tried; the condition on it names the
  // other side.
  for (auto [owner, other] : {std::pair{a, b}, std::pair{b, a}})
    for (TECSEntity p : ProblemList(owner)) {
      TConditionSpecificPayload withPayload;
      TConditionSpecificRocket withRocket;
      if ((p.TryGet(withPayload) && withPayload.payload == other) ||
          (p.TryGet(withRocket) && withRocket.rocket == other))
        return true;
    }
  return false;
}

int32_t PairProblems(TECSWorld& world) {
  // A pair problem carries one of the two conditions, so the sum counts it once, whichever side
  // owns it.
  return world.Count<TConditionSpecificPayload>() + world.Count<TConditionSpecificRocket>();
}

}  // namespace

TEST(ProblemCount, BaseFollowsReliabilityAndExtraIsExponential) {
  // The base is 2 + (100 − reliability) div 14: 50 gives 2 + 50 div 14 = 5, and 5 gives 2 + 95 div
  // 14 = 8. The rows with 150 and −20 must act like 99 and 5.
  struct TCase {
    int32_t reliability;
    int32_t base;
  };
  // Reliability is held to 5 .. 99 before the base count is taken.
  const TCase cases[] = {{99, 2}, {150, 2}, {50, 5}, {5, 8}, {-20, 8}};
  for (const TCase& c : cases) {
    // For −20 the sum is negative and wraps to a large unsigned number, which is still a fixed
    // seed.
    SeedRandom(uint64_t(7 + c.reliability));
    int32_t lowest = 100;
    int32_t highest = 0;
    double extraSum = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
      const int32_t n = ProblemCount(c.reliability);
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
      extraSum += n - c.base;
    }
    // An extra of 0 comes up in about 39 % of draws, so the lowest count is the base itself.
    EXPECT_EQ(lowest, c.base) << c.reliability;
    EXPECT_EQ(highest, 15) << c.reliability;  // the exponential tail reaches the cap
    // The integer part of an exponential draw with mean 2 averages e^-½ / (1 − e^-½) ≈ 1.54,
    // a little less where the cap of 15 cuts the tail.
    if (c.base == 2) {
      // Base 2 leaves room for 13 extra problems before the cap. Base 8 leaves only 7, so the cut
      // tail would pull the average down further.
      EXPECT_NEAR(extraSum / draws, 1.54, 0.12) << c.reliability;
    }
  }
}

TEST_F(TProblemWorldTest, InstanceChancesFollowTheDangerOfTheTemplate) {
  // All bounds are inclusive, and the test expects to meet both ends exactly.
  struct TCase {
    const char* name;
    int32_t chanceLow, chanceHigh, failLow, failHigh;
  };
  const TCase cases[] = {
      {"Вибрация на участке выведения", 2, 18, 0, 15},       // minor
      {"Нестабильная работа двигателя", 4, 20, 10, 30},      // major
      {"Потеря тяги одной из камер", 1, 16, 0, 10},          // catastrophic
  };
  SeedRandom(11);
  const TECSEntity owner = AddRocketDesign(60);
  for (const TCase& c : cases) {
    // The minima start above and the maxima below any value that can be drawn; 0 is a possible
    // chance, hence −1.
    int32_t chanceMin = 100, chanceMax = -1, failMin = 100, failMax = -1;
    int32_t difficultyMin = 100, difficultyMax = -1;
    for (int i = 0; i < 600; ++i) {
      // Creating an instance does not enter it in the owner's list, so 600 of them do not run into
      // its limit of 15.
      const TECSEntity p = CreateProblemInstance(owner, Template(c.name));
      const TProblemChances ch = p.Get<TProblemChances>();
      chanceMin = std::min(chanceMin, ch.chance);
      chanceMax = std::max(chanceMax, ch.chance);
      failMin = std::min(failMin, ch.failChance);
      failMax = std::max(failMax, ch.failChance);
      difficultyMin = std::min(difficultyMin, p.Get<TProblemDifficulty>().difficulty);
      difficultyMax = std::max(difficultyMax, p.Get<TProblemDifficulty>().difficulty);
    }
    EXPECT_EQ(chanceMin, c.chanceLow) << c.name;
    EXPECT_EQ(chanceMax, c.chanceHigh) << c.name;
    EXPECT_EQ(failMin, c.failLow) << c.name;
    EXPECT_EQ(failMax, c.failHigh) << c.name;
    // Difficulty has the same range whatever the danger of the template.
    EXPECT_EQ(difficultyMin, 10);
    EXPECT_EQ(difficultyMax, 90);
  }
}

TEST_F(TProblemWorldTest, NewInstanceIsUnknownUnsolvedAndOwned) {
  const TECSEntity owner = AddPayloadDesign(TSCClass::scSatellite, 70);
  const TECSEntity tmpl = Template("Отказ антенны");
  const TECSEntity p = CreateProblemInstance(owner, tmpl);
  EXPECT_EQ(p.Get<TProblemTemplateRef>().template_, tmpl);
  EXPECT_EQ(p.Get<TProblemOwner>().owner, owner);
  // Default information means no points and no known facts, so a new problem starts undiscovered.
  EXPECT_EQ(p.Get<TProblemInfo>(), TProblemInfo{});
  EXPECT_EQ(p.Get<TProblemState>(), TProblemState{});
  EXPECT_EQ(p.Get<TProblemLog>().logCount, 0);
  EXPECT_FALSE(p.Has<TProblemActivity>());
}

TEST_F(TProblemWorldTest, ApplicableTemplatesByDomainAndCrewClass) {
  const TECSEntity rocket = AddRocketDesign(80);
  const TECSEntity capsule = AddPayloadDesign(TSCClass::scCapsule, 80);
  const TECSEntity satellite = AddPayloadDesign(TSCClass::scSatellite, 80);
  // A payload design with a configuration but no hull, hence no class to match.
  const TECSEntity noHull = World.NewEntity();
  noHull.Add(TPayloadConfig{});

  const auto rocketTemplates = ApplicableTemplates(rocket, true);
  EXPECT_EQ(rocketTemplates.size(), 15u);
  for (TECSEntity t : rocketTemplates) EXPECT_EQ(t.Get<TProblemTemplate>().domain, TProblemDomain::pdRocket);

  // The two crew templates apply only to hulls of the crew classes.
  EXPECT_EQ(ApplicableTemplates(capsule, false).size(), 13u);
  // The 13 of the capsule less the two crew templates; a design without a hull gets the same 11.
  EXPECT_EQ(ApplicableTemplates(satellite, false).size(), 11u);
  EXPECT_EQ(ApplicableTemplates(noHull, false).size(), 11u);
  for (TECSEntity t : ApplicableTemplates(satellite, false)) {
    EXPECT_EQ(t.Get<TProblemTemplate>().domain, TProblemDomain::pdPayload);
    // An empty class set means the template applies to every payload.
    EXPECT_TRUE(t.Get<TProblemTemplate>().payloadClasses.Empty());
  }
}

TEST_F(TProblemWorldTest, DesignReliabilityPrefersRocketStatistics) {
  const TECSEntity both = World.NewEntity();
  // The last field is the reliability, set apart from the 90 below to show which component is
  // read.
  both.Add(TStageStats{"", 0, 0, 0, 0, 44});
  both.Add(TPartReliability{90});
  const TECSEntity part = World.NewEntity();
  part.Add(TPartReliability{90});
  const TECSEntity none = World.NewEntity();
  // This one has neither source of reliability, so the fallback of 70 must come back.
  none.Add(TPayloadTemplate{});
  EXPECT_EQ(DesignReliability(both), 44);
  EXPECT_EQ(DesignReliability(part), 90);
  EXPECT_EQ(DesignReliability(none), 70);
}

TEST_F(TProblemWorldTest, RocketProblemsOftenWaitForAPayloadClass) {
  SeedRandom(5);
  int32_t problems = 0;
  int32_t conditioned = 0;
  for (int i = 0; i < 150; ++i) {
    // Each round uses a new rocket, so no list fills up from earlier rounds.
    const TECSEntity rocket = AddRocketDesign(40);
    GenerateDesignProblems(rocket, 40, true);
    const auto list = ProblemList(rocket);
    ASSERT_GE(list.size(), 6u);  // 2 + 60 div 14
    ASSERT_LE(list.size(), 15u);
    for (TECSEntity p : list) {
      EXPECT_EQ(p.Get<TProblemOwner>().owner, rocket);
      EXPECT_EQ(TemplateOf(p).domain, TProblemDomain::pdRocket);
      ++problems;
      if (p.Has<TProblemRocketPayloadCondition>()) ++conditioned;
    }
  }
  // About two rocket problems in three get a payload class. With at least 6 problems on each of
  // 150 rockets, the share rests on 900 or more.
  EXPECT_NEAR(double(conditioned) / problems, 0.67, 0.04);
}

TEST_F(TProblemWorldTest, PayloadProblemsComeFromPayloadTemplatesWithoutClassCondition) {
  SeedRandom(6);
  const TECSEntity payload = AddPayloadDesign(TSCClass::scSatellite, 95);
  GenerateDesignProblems(payload, 95, false);
  const auto list = ProblemList(payload);
  // At reliability 95 the base is 2 + 5 div 14 = 2.
  ASSERT_GE(list.size(), 2u);
  for (TECSEntity p : list) {
    EXPECT_EQ(TemplateOf(p).domain, TProblemDomain::pdPayload);
    EXPECT_TRUE(TemplateOf(p).payloadClasses.Empty());
    EXPECT_FALSE(p.Has<TProblemRocketPayloadCondition>());
  }
}

TEST_F(TProblemWorldTest, CrossProblemsPairTheNewDesignWithItsPartners) {
  SeedRandom(8);
  // Reliability 0 on both sides makes a pair problem certain; 100 makes it impossible.
  const TECSEntity launcher = AddRocketDesign(0);
  const TECSEntity otherLauncher = AddRocketDesign(0);
  // The second argument makes this rocket a kick stage.
  const TECSEntity kick = AddRocketDesign(0, true);
  const TECSEntity reliablePayload = AddPayloadDesign(TSCClass::scSatellite, 100);
  const TECSEntity payload = AddPayloadDesign(TSCClass::scSatellite, 0);

  // A payload meets every rocket design: both launchers and the kick stage.
  GenerateCrossProblems(payload, false);
  // Each pair is drawn several times and each draw is certain here, yet a pair gets one problem,
  // so three partners give 3.
  EXPECT_EQ(PairProblems(World), 3);
  for (TECSEntity rocket : {launcher, otherLauncher, kick}) EXPECT_TRUE(Paired(rocket, payload));

  // A launcher meets payloads and kick stages, never other launchers; the reliable payload
  // draws no problem.
  const int32_t before = PairProblems(World);
  // This launcher may already own its problem with the payload, so its list is compared with its
  // earlier length and not with zero.
  const size_t otherBefore = ProblemList(otherLauncher).size();
  const TECSEntity newLauncher = AddRocketDesign(0);
  GenerateCrossProblems(newLauncher, true);
  EXPECT_EQ(PairProblems(World) - before, 2);  // with `payload` and with `kick`
  // Its factor is 1 − 1 = 0, which makes the product 0 whatever the partner's reliability.
  EXPECT_EQ(ProblemList(reliablePayload).size(), 0u);
  EXPECT_EQ(ProblemList(otherLauncher).size(), otherBefore);
}

TEST_F(TProblemWorldTest, KickStageMeetsPayloadsAndLaunchersButNoKickStage) {
  SeedRandom(9);
  // At reliability 0 a pair would be certain, so a missing one shows that kick stages are never
  // matched with each other.
  const TECSEntity otherKick = AddRocketDesign(0, true);
  const TECSEntity launcher = AddRocketDesign(0);
  const TECSEntity payload = AddPayloadDesign(TSCClass::scSatellite, 0);
  const TECSEntity kick = AddRocketDesign(0, true);
  GenerateCrossProblems(kick, true);
  EXPECT_EQ(PairProblems(World), 2);
  EXPECT_TRUE(Paired(kick, payload));
  EXPECT_TRUE(Paired(launcher, kick));
  EXPECT_FALSE(Paired(kick, otherKick));
}

TEST_F(TProblemWorldTest, PairProblemGoesToTheSideWithRoom) {
  SeedRandom(10);
  const TECSEntity launcher = AddRocketDesign(0);
  const TECSEntity fullPayload = AddPayloadDesign(TSCClass::scSatellite, 0);
  // Fifteen problems fill the payload's list, which leaves only the launcher to own the pair
  // problem.
  for (int i = 0; i < 15; ++i) AddProblem(fullPayload, "Отказ антенны");
  // Repeated because the owner could otherwise land on the right side by luck.
  for (int round = 0; round < 10; ++round) {
    const TECSEntity newLauncher = AddRocketDesign(0);
    GenerateCrossProblems(newLauncher, true);
    ASSERT_EQ(ProblemList(newLauncher).size(), 1u);
    // The launcher owns the problem, so the condition on it names the payload.
    EXPECT_EQ(ProblemList(newLauncher)[0].Get<TConditionSpecificPayload>().payload, fullPayload);
  }
  // Both sides full: nothing is made.
  for (int i = 0; i < 15; ++i) AddProblem(launcher, "Отказ телеметрии");
  const int32_t before = World.Count<TProblemTemplateRef>();
  GenerateCrossProblems(fullPayload, false);
  // Each of the ten already owns one problem with this payload and gets another: an earlier pair
  // does not prevent a new one. The full launcher adds nothing.
  EXPECT_EQ(World.Count<TProblemTemplateRef>() - before, 10);  // only the ten new launchers
}

TEST_F(TProblemWorldTest, PairChanceGrowsWithFourDraws) {
  SeedRandom(12);
  // (1 − 0.5) × (1 − 0.5) = 0.25 per draw, so 1 − 0.75^4 ≈ 0.684 per pair.
  AddPayloadDesign(TSCClass::scSatellite, 50);
  const int trials = 800;
  // Launchers never pair with each other, so each new one meets only the payload.
  for (int i = 0; i < trials; ++i) GenerateCrossProblems(AddRocketDesign(50), true);
  // The standard deviation over 800 pairs is about 0.016, so 0.05 is roughly three of them.
  EXPECT_NEAR(double(PairProblems(World)) / trials, 0.684, 0.05);
}

TEST_F(TProblemWorldTest, SavingADesignGivesItProblemsOfItsOwnAndWithItsPartners) {
  SeedRandom(13);
  const TECSEntity launcher = AddRocketDesign(0);

  // A payload saved at reliability 0 meets the launcher of reliability 0 for sure.
  const TECSEntity project = NewPayloadProject(World);
  const TECSEntity hull = World.NewEntity();
  hull.Add(TSCType{"Корпус", TSCClass::scSatellite, 2, 1000, 100, 2, 0, 0, 0});
  SetHullType(project, hull);
  // The calculation works on a request, so the order is hull, request, Process, save; saving then
  // finds the reliability.
  project.Put(TRequestCalculatePayloadStats{});
  TCalculatePayloadStats(World).Process(project);
  // Asserted, because the certain pair with the launcher rests on this 0.
  ASSERT_EQ(project.Get<TPartReliability>().v, 0);
  const TECSEntity payload = SavePayloadDesign(project);
  // If the payload's own problems fill its list, the launcher owns the pair problem; Paired
  // accepts both.
  EXPECT_TRUE(Paired(launcher, payload));
  int32_t own = 0;
  for (TECSEntity p : ProblemList(payload))
    if (!p.Has<TConditionSpecificRocket>()) ++own;
  // Gives 2 + 95 div 14 = 8. Pair problems are left out of the count, as they do not come from
  // this base.
  EXPECT_GE(own, 2 + (100 - 5) / 14);  // reliability is held to at least 5

  // A rocket project without statistics is saved at reliability 70.
  const TECSEntity rocket = SaveRocketDesign(NewRocketProject(World));
  int32_t rocketOwn = 0;
  for (TECSEntity p : ProblemList(rocket)) {
    EXPECT_EQ(TemplateOf(p).domain, TProblemDomain::pdRocket);
    if (!p.Has<TConditionSpecificPayload>()) ++rocketOwn;
  }
  // Gives 2 + 30 div 14 = 4, again without the pair problems.
  EXPECT_GE(rocketOwn, 2 + 30 / 14);
}
