// The problems panel's ground work: each refusal changes nothing and says why.
#include "mechanics/actions/problem_actions.h"

#include <functional>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/mission_test_world.h"

namespace {

// One rocket design with a single problem and 10 points of experience is the ground for three
// pairs of actions, each a check and the run that must agree with it. A table drives the refusals
// through one world, and its setups build on one another, so the cases have to stay in their
// order. Dumps of the world around the calls show that neither half of a pair alters it when
// refusing.
class ProblemActions : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Rocket = AddRocketDesign("Р-1");
    Problem = AddProblem(Rocket, 10, 50);
    Start();
    Rocket.Put(TDesignXP{10});
  }
  void Discover() {
    TProblemInfo info = Problem.Get<TProblemInfo>();
    // The fact is added to a local copy, which reaches the world only through the Set below.
    info.known.Include(TProblemFact::pfName);
    Problem.Set(info);
  }
  TECSEntity Rocket, Problem;
};

TEST_F(ProblemActions, RefusalsLeaveTheDesignAsItWas) {
  using TAction = std::function<TActionResult()>;
  // The lambdas capture by reference and run only when called, so they meet the world as the
  // latest setup left it.
  struct TPair {
    TAction Check, Run;
  };
  const TPair test{[&] { return CanStartGroundTest(Rocket, Problem); },
                   [&] { return StartGroundTest(Rocket, Problem); }};
  const TPair fix{[&] { return CanStartFix(Rocket, Problem); },
                  [&] { return StartFix(Rocket, Problem); }};
  const TPair instrument{[&] { return CanInstrumentProblem(Rocket, Problem); },
                         [&] { return InstrumentProblem(Rocket, Problem); }};
  const struct {
    const char* name;
    std::function<void()> setup;
    TPair action;
    TRefusal expected;
  } cases[] = {
      {"undiscovered", [] {}, test, TRefusal::ProblemUnknown},
      {"solved",
       [&] {
         // The problem stays discovered from here on, so the later cases are refused for their own
         // reasons and not as unknown.
         Discover();
         Problem.Set(TProblemState{true, false});
       },
       fix, TRefusal::ProblemSolved},
      {"work under way",
       [&] {
         Problem.Set(TProblemState{});
         Problem.Put(TProblemActivity{TProblemAction::paGroundTest});
       },
       test, TRefusal::ProblemWorkUnderWay},
      {"instrumented twice",
       [&] {
         // The previous case's ground test is taken away, so that work under way is no longer a
         // ground for refusal.
         Problem.Remove<TProblemActivity>();
         Problem.Set(TProblemState{false, true});
       },
       instrument, TRefusal::AlreadyInstrumented},
      {"too little experience",
       [&] {
         Problem.Set(TProblemState{});
         Rocket.Set(TDesignXP{3});
       },
       fix, TRefusal::NotEnoughExperience},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup();
    // Taken after the setup, so a difference can come only from the check or the run.
    const std::vector<uint8_t> before = CanonicalDump(World);
    const TActionResult check = c.action.Check();
    const TActionResult result = c.action.Run();
    EXPECT_EQ(check.Code, c.expected) << check.Text;
    EXPECT_EQ(result.Code, c.expected) << result.Text;
    EXPECT_EQ(check.Text, result.Text);
    EXPECT_FALSE(result.Text.empty());
    EXPECT_TRUE(CanonicalDump(World) == before);
  }
  // With 3 points a ground test and instrumentation are open, a fix is not.
  const std::vector<uint8_t> before = CanonicalDump(World);
  EXPECT_TRUE(test.Check());
  EXPECT_TRUE(instrument.Check());
  EXPECT_EQ(fix.Check().Text, "Не хватает опыта: нужно 4🔧, есть 3🔧");
  EXPECT_TRUE(CanonicalDump(World) == before);
  ASSERT_TRUE(test.Run());  // 2 of the 3 points
  EXPECT_EQ(Rocket.Get<TDesignXP>().xp, 1);
  // One point is left, less than the 2 a test costs, yet the answer is work under way: that
  // refusal goes before the one about experience.
  EXPECT_EQ(test.Check().Code, TRefusal::ProblemWorkUnderWay);
}

}  // namespace
