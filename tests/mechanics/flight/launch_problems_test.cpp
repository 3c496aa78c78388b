// Problems firing in flight, mission control's fail chance, and resolving the pending problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mechanics/flight/launch_problems.h"
#include "mechanics/flight/launch_script.h"
#include "common/mission_test_world.h"
#include "model/random_source.h"

namespace {

// Rolls flight problems on a single prepared mission and checks what each roll leaves behind on
// its entities. A test gives the rocket, payload or kick stage problems with a chosen firing
// chance and fail chance, then runs checks until one fires. A fired problem stays on the mission
// as pending, together with mission control's roll, and blocks further firing until it is settled
// by hand or resolved. Problems that already fired are remembered on the mission until a new
// launch script starts, so the order of firing, settling and restarting matters in these tests.
class FlightProblems : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Mission = AddMission("Полёт", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 100}});
    Rocket = AddRocketDesign("Р-1");
    Payload = AddPayloadDesign(Hull);
    Start();
    Prepare(Mission, TMissionStatus::Launch, Payload, Rocket);
  }

  // Checks until one problem fires (at most `tries`); the fired problem or null.
  TECSEntity FireWithin(int tries, bool atLaunch, int32_t lineCount = 1) {
    // Null can also mean that an earlier problem is still pending, because such checks report
    // nothing fired; call Settle first when a second problem is expected.
    for (int i = 0; i < tries; ++i) {
      if (RollFlightProblems(Mission, atLaunch, lineCount).fired)
        return Mission.Get<TMissionPendingProblem>().prob;
    }
    return TECSEntity::Null();
  }

  // The player dealt with the pending problem (without any outcome).
  void Settle() {
    // Has guards the removals because a test may call this when nothing fired. TStageFiredProblems
    // stays on purpose, so a settled problem still counts as fired in the current script.
    if (Mission.Has<TProblemRollResult>()) Mission.Remove<TProblemRollResult>();
    if (Mission.Has<TMissionPendingProblem>()) Mission.Remove<TMissionPendingProblem>();
    if (Mission.Has<TProblemFound>()) Mission.Remove<TProblemFound>();
  }

  TECSEntity Mission, Rocket, Payload;
};

TEST_F(FlightProblems, ChanceZeroNeverFiresAndFullChanceFiresAtOnce) {
  AddProblem(Rocket, 0, 0);
  // Five hundred checks at the default lineCount of 1 give a chance of 0 ample opportunity to fire
  // by mistake.
  EXPECT_TRUE(FireWithin(500, true).IsNull());

  // chance ≥ lineCount × 100 fires at the first check of a script.
  const TECSEntity sure = AddProblem(Rocket, 800, 0);
  // 800 spread over 8 checks is 100 % per check, so the result does not depend on the seed. The
  // zero-chance problem is still on the rocket and must be passed over.
  const TFlightProblemRoll roll = RollFlightProblems(Mission, true, 8);
  EXPECT_TRUE(roll.fired);
  EXPECT_EQ(Mission.Get<TMissionPendingProblem>().prob, sure);
  EXPECT_EQ(roll.text, "Проблема: Тестовая проблема. ЦУП предпринимает меры...");
}

TEST_F(FlightProblems, FiringChanceIsSpreadOverTheScriptsChecks) {
  // chance 50 over 10 checks: 5 % per check.
  AddProblem(Payload, 50, 0);
  // A fixed seed makes the measured share the same on each run.
  SeedRandom(7);
  int fired = 0;
  const int trials = 4000;
  for (int i = 0; i < trials; ++i) {
    if (RollFlightProblems(Mission, false, 10).fired) ++fired;
    // Settling unblocks the mission for the next trial. The fired list must go too, or the problem
    // could fire just once in all 4000 trials.
    Settle();
    if (Mission.Has<TStageFiredProblems>()) Mission.Remove<TStageFiredProblems>();
  }
  // About 200 of 4000 trials should fire. The standard deviation of the share is roughly 0.0034,
  // so a tolerance of 0.015 is more than four of them.
  EXPECT_NEAR(double(fired) / trials, 0.05, 0.015);
}

TEST_F(FlightProblems, SolvedNeverFiresAndAProblemFiresOncePerScript) {
  const TECSEntity solved = AddProblem(Rocket, 1000, 0);
  // The first flag marks the problem solved, the second instrumented. With a chance of 1000 it
  // would fire at the first check if the solved flag were ignored.
  solved.Set(TProblemState{true, false});
  const TECSEntity first = AddProblem(Rocket, 1000, 0);
  const TECSEntity second = AddProblem(Rocket, 1000, 0);

  // Two sure problems: one check fires only the first of them.
  EXPECT_EQ(FireWithin(1, true), first);
  Settle();
  EXPECT_EQ(FireWithin(1, true), second);
  Settle();
  // Both unsolved problems are now in the fired list, so even a certain chance yields nothing for
  // the rest of this script.
  EXPECT_TRUE(FireWithin(20, true).IsNull());
  const TStageFiredProblems fired = Mission.Get<TStageFiredProblems>();
  // The list keeps the order of firing and has survived both calls of Settle.
  ASSERT_EQ(fired.count, 2);
  EXPECT_EQ(fired.items[0], first);
  EXPECT_EQ(fired.items[1], second);

  // A new script may fire them again.
  StartLaunchScript(Mission);
  EXPECT_EQ(FireWithin(1, true), first);
}

TEST_F(FlightProblems, NothingFiresWhileAProblemAwaitsThePlayer) {
  const TECSEntity first = AddProblem(Rocket, 1000, 0);
  AddProblem(Rocket, 1000, 0);
  ASSERT_EQ(FireWithin(1, true), first);
  // The second problem is certain to fire by its chance, so the pending one is what holds it back.
  // The next line checks that the pending record was not overwritten either.
  EXPECT_FALSE(RollFlightProblems(Mission, true, 1).fired);
  EXPECT_EQ(Mission.Get<TMissionPendingProblem>().prob, first);
}

TEST_F(FlightProblems, LaunchRollsRocketAndKickStageAndStagesRollThePayload) {
  const TECSEntity kick = AddRocketDesign("РБ-1");
  // The kick stage is an ordinary rocket design; being selected here is what brings its problems
  // into the launch checks.
  Mission.Put(TSelectedRB{kick});
  const TECSEntity payloadProblem = AddProblem(Payload, 1000, 0);
  const TECSEntity kickProblem = AddProblem(kick, 1000, 0);
  EXPECT_EQ(FireWithin(1, true), kickProblem);
  Settle();
  // The kick stage problem has already fired and the payload's is no candidate during launch, so
  // fifty checks stay silent although the payload problem is certain.
  EXPECT_TRUE(FireWithin(50, true).IsNull());
  EXPECT_EQ(FireWithin(1, false), payloadProblem);
  Settle();
  // The one payload problem is spent, and the rocket side is not rolled during stages.
  EXPECT_TRUE(FireWithin(50, false).IsNull());
}

TEST_F(FlightProblems, ConditionsLimitWhereAProblemOccurs) {
  const TECSEntity otherRocket = AddRocketDesign("Р-2");
  const TECSEntity otherPayload = AddPayloadDesign(Hull);
  const TECSEntity capsuleOnly = AddProblem(Rocket, 1000, 0);
  capsuleOnly.Add(TProblemRocketPayloadCondition{TSCClass::scCapsule});
  const TECSEntity withOther = AddProblem(Rocket, 1000, 0);
  withOther.Add(TConditionSpecificPayload{otherPayload});
  const TECSEntity onOtherRocket = AddProblem(Payload, 1000, 0);
  onOtherRocket.Add(TConditionSpecificRocket{otherRocket});
  // By chance alone all three problems would fire at once, so silence here comes from their
  // conditions: wrong payload class, wrong payload design and wrong rocket design.
  EXPECT_TRUE(FireWithin(5, true).IsNull());
  EXPECT_TRUE(FireWithin(5, false).IsNull());

  // Each condition met in turn.
  const TECSEntity satelliteOnly = AddProblem(Rocket, 1000, 0);
  satelliteOnly.Add(TProblemRocketPayloadCondition{TSCClass::scSatellite});
  EXPECT_EQ(FireWithin(1, true), satelliteOnly);
  Settle();
  // Changing the payload is enough to meet the condition of withOther. It was added to the rocket
  // before satelliteOnly, which also puts it first in line.
  Prepare(Mission, TMissionStatus::Launch, otherPayload, Rocket);
  EXPECT_EQ(FireWithin(1, true), withOther);
  Settle();
  Prepare(Mission, TMissionStatus::Flight, Payload, Rocket);
  Mission.Put(TSelectedRB{otherRocket});  // the named design flies as the kick stage
  EXPECT_EQ(FireWithin(1, false), onOtherRocket);
}

TEST_F(FlightProblems, AFiredProblemIsDiscoveredLoggedAndRolledAgainst) {
  // Months count from January 1955 as 0, so 14 is 12 + 2, the March 1956 that the log entry below
  // shows.
  Date() = 14;
  const TECSEntity problem = AddProblem(Rocket, 1000, 0);
  ASSERT_EQ(FireWithin(1, true), problem);
  const TProblemInfo info = problem.Get<TProblemInfo>();
  EXPECT_TRUE(info.known.Contains(TProblemFact::pfName));
  EXPECT_EQ(info.info, 15);
  // Firing alone gives the owning design one point of experience, before the problem is resolved.
  EXPECT_EQ(Rocket.Get<TDesignXP>().xp, 1);
  const TProblemLog log = problem.Get<TProblemLog>();
  ASSERT_EQ(log.logCount, 1);
  EXPECT_EQ(log.log[0].date, "Март 1956");
  EXPECT_EQ(log.log[0].text, "Миссия Полёт: обнаружена проблема - Тестовая проблема");
  EXPECT_TRUE(Mission.Has<TProblemFound>());
  const TProblemRollResult roll = Mission.Get<TProblemRollResult>();
  EXPECT_TRUE(roll.success);  // fail chance 0 never fails
  EXPECT_GE(roll.roll, 1);
  EXPECT_LE(roll.roll, 100);
}

TEST_F(FlightProblems, InstrumentedProblemsGainExtraInformation) {
  // 15 when it fires, then 40 scaled by the information still missing: 40 × 0.85² ≈ 29.
  const TECSEntity marked = AddProblem(Payload, 1000, 0);
  marked.Set(TProblemState{false, true});
  ASSERT_EQ(FireWithin(1, false), marked);
  EXPECT_EQ(marked.Get<TProblemInfo>().info, 44);
  // The mark is used up by the firing, so the extra information is granted once.
  EXPECT_FALSE(marked.Get<TProblemState>().instrumented);

  // A rocket problem's mark travels with the mission from the launch on.
  const TECSEntity rocketMarked = AddProblem(Rocket, 1000, 0);
  const TECSEntity kept = AddProblem(Rocket, 0, 0);
  rocketMarked.Set(TProblemState{false, true});
  kept.Set(TProblemState{false, true});
  // Both marks are set before the script starts, because the mission takes them over at launch.
  StartLaunchScript(Mission);
  // The payload problem of the first half may still be pending and would block the next check.
  Settle();
  ASSERT_EQ(FireWithin(1, true), rocketMarked);
  EXPECT_EQ(rocketMarked.Get<TProblemInfo>().info, 44);
  const TMissionInstrumented left = Mission.Get<TMissionInstrumented>();
  // The fired problem's mark is consumed and leaves the mission's list; kept has a chance of 0,
  // cannot fire, and so keeps its entry.
  ASSERT_EQ(left.count, 1);
  EXPECT_EQ(left.items[0], kept);
}

TEST_F(FlightProblems, FailChanceWithBonuses) {
  const TECSEntity crewed = AddMission("Экипаж", {}, TSCClass::scCapsule, 2);
  const TECSEntity rocketProblem = AddProblem(Rocket, 10, 50);
  const TECSEntity payloadProblem = AddProblem(Payload, 10, 50);
  // Its own fail chance is 0, so the 100 expected for it below can come only from the danger
  // level.
  const TECSEntity catastrophe = AddProblem(Rocket, 10, 0, TProblemDanger::pdCatastrophic);
  // Overwrites the player's totals as a whole: the bonuses not named here are zero, so nothing
  // carries over from one case to the next.
  auto setBonuses = [&](int32_t rocketRoll, int32_t payloadRoll, int32_t manned) {
    TGlobalBonuses b{};
    b[size_t(TGlobalBonus::RocketRollBonus)] = rocketRoll;
    b[size_t(TGlobalBonus::PayloadRollBonus)] = payloadRoll;
    b[size_t(TGlobalBonus::MannedRollBonus)] = manned;
    Player.Set(TTotalGlobalBonuses{b});
  };
  // The chance of 50 is scaled by 100 minus the bonus for the problem's owner, then again by the
  // crew bonus. In the third row the rocket bonus of 20 is ignored and 50 × 50 / 100 gives 25. A
  // bonus of 150 gives 50 × −50 / 100 = −25, raised to 0.
  const struct {
    int32_t rocketRoll, payloadRoll, manned;
    TECSEntity problem;
    bool crew;
    int32_t expected;
  } cases[] = {
      {20, 0, 50, rocketProblem, true, 20},    // 50 × 80 / 100 = 40, then 40 × 50 / 100
      {20, 0, 50, rocketProblem, false, 40},   // no crew: no crew bonus
      {20, 0, 50, payloadProblem, true, 25},   // the payload bonus applies to payload problems
      {0, 30, 0, payloadProblem, false, 35},
      {150, 0, 0, rocketProblem, false, 0},    // clamped at 0
      {-100, 0, 0, rocketProblem, false, 100}, // and at 100
      {100, 100, 100, catastrophe, true, 100}, // catastrophic: always 100
  };
  for (const auto& c : cases) {
    setBonuses(c.rocketRoll, c.payloadRoll, c.manned);
    EXPECT_EQ(ProblemFailChance(c.problem, c.crew ? crewed : Mission), c.expected)
        << c.rocketRoll << " " << c.payloadRoll << " " << c.manned << " " << c.crew;
  }
  // No bonus record at all counts as zero bonuses.
  Player.Remove<TTotalGlobalBonuses>();
  // The mission has a crew, yet the problem's own 50 comes back unchanged.
  EXPECT_EQ(ProblemFailChance(rocketProblem, crewed), 50);
}

TEST_F(FlightProblems, ResolvingASuccessfulRoll) {
  const TECSEntity problem = AddProblem(Rocket, 1000, 0);
  // The problem has a fail chance of 0, so the roll made on firing is a sure success and needs no
  // seed.
  ASSERT_EQ(FireWithin(1, true), problem);
  const std::string text = ResolvePendingProblem(Mission);
  EXPECT_EQ(text, "Проблема \"Тестовая проблема\" локализована, миссия продолжается.");
  // Resolving clears the roll, the pending problem and the found mark by itself, so no call of
  // Settle is needed.
  EXPECT_FALSE(Mission.Has<TProblemRollResult>());
  EXPECT_FALSE(Mission.Has<TMissionPendingProblem>());
  EXPECT_FALSE(Mission.Has<TProblemFound>());
  EXPECT_EQ(problem.Get<TProblemInfo>().info, 26);  // 15, then 15 × 0.85² ≈ 11
  const TProblemLog log = problem.Get<TProblemLog>();
  ASSERT_EQ(log.logCount, 2);
  EXPECT_EQ(log.log[1].text, "Проблема локализована ЦУП - Тестовая проблема");
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Launch);
  // Nothing pending: nothing to say.
  EXPECT_EQ(ResolvePendingProblem(Mission), "");
}

TEST_F(FlightProblems, ResolvingAFailedRollAppliesTheEffect) {
  // The three effects cover the possible ends of a failed roll seen here: the mission is lost, it
  // goes on without its link, or it goes on with status and link untouched.
  const struct {
    TProblemEffect effect;
    const char* text;
    TMissionStatus status;
    bool linkLost;
  } cases[] = {
      {TProblemEffect::peRollPenalty, "Миссия потеряна из-за проблемы \"Тестовая проблема\".",
       TMissionStatus::Failed, false},
      {TProblemEffect::peLinkLoss, "Проблема \"Тестовая проблема\" привела к потере связи.",
       TMissionStatus::Launch, true},
      {TProblemEffect::peRadiation, "Проблема \"Тестовая проблема\" не привела к потере миссии.",
       TMissionStatus::Launch, false},
  };
  for (const auto& c : cases) {
    // The first case leaves the mission Failed and the second leaves the link lost, so status,
    // link and script are reset before a new problem is added.
    Prepare(Mission, TMissionStatus::Launch, Payload, Rocket);
    if (Mission.Has<TMissionLinkLost>()) Mission.Remove<TMissionLinkLost>();
    StartLaunchScript(Mission);
    // The fail chance passed in is 0; the catastrophic danger raises it to 100 and makes the
    // failed roll certain.
    const TECSEntity problem = AddProblem(Rocket, 1000, 0, TProblemDanger::pdCatastrophic, c.effect);
    ASSERT_EQ(FireWithin(1, true), problem);
    EXPECT_FALSE(Mission.Get<TProblemRollResult>().success);
    EXPECT_EQ(ResolvePendingProblem(Mission), c.text);
    EXPECT_EQ(Mission.Get<TMissionStatus>(), c.status);
    EXPECT_EQ(Mission.Has<TMissionLinkLost>(), c.linkLost);
    EXPECT_FALSE(Mission.Has<TProblemRollResult>());
    problem.Set(TProblemState{true, false});  // out of the way of the next case
  }
}

TEST_F(FlightProblems, LoseMissionStopsTheFlight) {
  StartLaunchScript(Mission);
  const TECSEntity problem = AddProblem(Rocket, 1000, 0);
  ASSERT_EQ(FireWithin(1, true), problem);
  // Added by hand so that its removal by LoseMission can be seen; the script, the pending problem
  // and the roll come from the calls above.
  Mission.Add(TStageComplete{TStageResult::Success});
  LoseMission(Mission);
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Failed);
  for (bool left : {Mission.Has<TScript>(), Mission.Has<TStageComplete>(),
                    Mission.Has<TMissionPendingProblem>(), Mission.Has<TProblemRollResult>(),
                    Mission.Has<TProblemFound>()})
    EXPECT_FALSE(left);
}

// What the player knows of a problem: its name once it has shown itself.
void Discover(TECSEntity problem) {
  // Works on a copy and writes it back, which keeps the amount of information and the other known
  // facts.
  TProblemInfo info = problem.Get<TProblemInfo>();
  info.known.Include(TProblemFact::pfName);
  problem.Set(info);
}

TEST_F(FlightProblems, TheSuccessEstimateCountsTheUnsolvedProblemsTheFlightCanMeet) {
  EXPECT_EQ(EstimatedFlightSuccess(Mission), 100);
  EXPECT_TRUE(FlightRisks(Mission).empty());
  // The loss is 20 % × 50 % = 10 %. It lowers the estimate although the player does not know the
  // problem; knowledge shows only in the known flag of its risk.
  const TECSEntity hidden = AddProblem(Rocket, 20, 50);  // not yet known to the player
  EXPECT_EQ(EstimatedFlightSuccess(Mission), 90);  // strikes in 20 %, defeats the centre in half
  const TECSEntity payload = AddProblem(Payload, 10, 30);
  Discover(payload);
  EXPECT_EQ(EstimatedFlightSuccess(Mission), 87);  // 0.9 × 0.97
  const TECSEntity solved = AddProblem(Rocket, 20, 100);
  Discover(solved);
  solved.Set(TProblemState{true, false});
  // Unsolved, this problem would cost another 20 %; solved, it leaves the 87 alone.
  EXPECT_EQ(EstimatedFlightSuccess(Mission), 87);
  const TECSEntity fatal = AddProblem(Rocket, 10, 0, TProblemDanger::pdCatastrophic);
  EXPECT_EQ(EstimatedFlightSuccess(Mission), 78);  // a catastrophe is always lost: × 0.9

  // The solved problem is left out. The other three come as hidden, fatal and payload, with losses
  // of 10 %, 10 % and 3 %.
  const std::vector<TFlightRisk> risks = FlightRisks(Mission);
  ASSERT_EQ(risks.size(), 3u);
  EXPECT_EQ(risks[0].problem, hidden);
  EXPECT_EQ(risks[0].owner, Rocket);
  EXPECT_FALSE(risks[0].known);
  EXPECT_EQ(risks[1].problem, fatal);
  // This is the effective fail chance, raised to 100 by the danger level, and not the 0 the
  // problem was created with.
  EXPECT_EQ(risks[1].fail, 100);
  EXPECT_EQ(risks[2].problem, payload);
  EXPECT_EQ(risks[2].owner, Payload);
  EXPECT_TRUE(risks[2].known);
  // Reading the estimate draws nothing from the random source.
  SeedRandom(5);
  const int32_t next = Random(1000);
  // With the seed set back, a number drawn inside the estimate would shift the sequence, and the
  // next draw would most likely differ from the one remembered.
  SeedRandom(5);
  (void)EstimatedFlightSuccess(Mission);
  EXPECT_EQ(Random(1000), next);
}

}  // namespace
