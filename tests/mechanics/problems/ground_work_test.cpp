// Ground work on problems: what each action costs and starts, when it is refused, and what its
// completion reports.
#include <gtest/gtest.h>

#include "mechanics/turn/calendar.h"
#include "mechanics/problems/problem_generation.h"
#include "mechanics/problems/ground_work.h"
#include "mechanics/problems/problem_info.h"
#include "common/problem_test_world.h"
#include "model/random_source.h"

namespace {

// Drives the ground actions on a design's problems and checks the experience taken, the components
// left on the problem and the report that follows. Starting a test or a fix puts a
// TProblemActivity and a dated TFutureEvent on the problem. Turn then advances the month until the
// event is due, and TFinishProblemActions turns the activity into information or a solved flag, a
// log entry and a notification. Tests share one design with one discovered problem and add others
// when they need a different state. The last test skips the start calls and hands finished fixes
// straight to the system to measure their success rate.
class TProblemActionsTest : public TProblemWorldTest {
 protected:
  TECSEntity Design = AddPayloadDesign(TSCClass::scSatellite, 70);
  // Must stay below Design: members are initialised in declaration order, and this initialiser
  // uses it.
  TECSEntity Problem = Discovered(AddProblem(Design, "Отказ антенны"));

  // Ground work is done on problems the player knows of: their name is known.
  static TECSEntity Discovered(TECSEntity problem) {
    // Works on a copy, so the change reaches the problem only through the Set below; the
    // information value already stored is kept.
    TProblemInfo info = problem.Get<TProblemInfo>();
    info.known.Include(TProblemFact::pfName);
    problem.Set(info);
    return problem;
  }

  // The part of a turn that matters here: the month advances, due events complete, ground work
  // reports, the completion tags go.
  void Turn() {
    // Built on the first call and reused, so every later Turn in a test runs the same initialised
    // systems.
    if (Group == nullptr) {
      Group = std::make_unique<TECSSystems>(World);
      Group->Add<TIncrementDate>();
      Group->Add<TCompleteFutureEvents>();
      Group->Add<TFinishProblemActions>();
      Group->Add<TRemoveAll<TFutureEventComplete>>();
      Group->Init();
    }
    Group->Execute();
  }

  std::unique_ptr<TECSSystems> Group;
};

}  // namespace

// The world starts at date 24, so a two-month test is due at 26, and 5 - 2 leaves 3 points. Those
// 3 would pay for a second ground test, so its refusal comes from the action already running.
TEST_F(TProblemActionsTest, GroundTestCostsTwoAndTakesTwoMonths) {
  XP(Design) = 5;
  ASSERT_TRUE(StartGroundTest(Design, Problem));
  EXPECT_EQ(XP(Design), 3);
  EXPECT_EQ(Problem.Get<TProblemActivity>().action, TProblemAction::paGroundTest);
  EXPECT_EQ(Problem.Get<TFutureEvent>(), (TFutureEvent{26, "Наземные испытания: Отказ антенны"}));
  // One action at a time per problem.
  EXPECT_FALSE(StartGroundTest(Design, Problem));
  EXPECT_FALSE(StartFix(Design, Problem));
  EXPECT_EQ(XP(Design), 3);
}

// Having exactly the price is enough: 4 - 4 = 0. The event is due at 24 + 1 = 25.
TEST_F(TProblemActionsTest, FixCostsFourAndTakesOneMonth) {
  XP(Design) = 4;
  ASSERT_TRUE(StartFix(Design, Problem));
  EXPECT_EQ(XP(Design), 0);
  EXPECT_EQ(Problem.Get<TProblemActivity>().action, TProblemAction::paFix);
  EXPECT_EQ(Problem.Get<TFutureEvent>(), (TFutureEvent{25, "Устранение проблемы: Отказ антенны"}));
}

// Instrumenting takes effect at once: it sets a flag in TProblemState and schedules no event. The
// second call is refused although the remaining point would cover it, and that point is not taken.
TEST_F(TProblemActionsTest, InstrumentingCostsOneAndMarksOnce) {
  XP(Design) = 2;
  ASSERT_TRUE(InstrumentProblem(Design, Problem));
  EXPECT_EQ(XP(Design), 1);
  EXPECT_TRUE(Problem.Get<TProblemState>().instrumented);
  EXPECT_FALSE(Problem.Has<TFutureEvent>());
  EXPECT_FALSE(InstrumentProblem(Design, Problem));
  EXPECT_EQ(XP(Design), 1);
}

TEST_F(TProblemActionsTest, ActionsAreRefusedWithoutTheirPreconditions) {
  const TECSEntity noList = AddPayloadDesign(TSCClass::scSatellite, 70);
  // Ample experience, so the refusal can only come from the design having no problems of its own.
  XP(noList) = 10;
  const TECSEntity solved = Discovered(AddProblem(Design, "Отказ антенны"));
  solved.Put(TProblemState{true, false});
  struct TCase {
    const char* what;
    TECSEntity design, problem;
    int32_t xp;
  };
  const TCase cases[] = {
      {"design without problems", noList, Problem, 10},
      {"no problem given", Design, TECSEntity::Null(), 10},
      {"solved problem", Design, solved, 10},
  };
  for (const TCase& c : cases) {
    // Refilled to 10 for each case, which rules out a lack of experience as the cause of the
    // refusal.
    XP(Design) = c.xp;
    EXPECT_FALSE(StartGroundTest(c.design, c.problem)) << c.what;
    EXPECT_FALSE(StartFix(c.design, c.problem)) << c.what;
    EXPECT_FALSE(InstrumentProblem(c.design, c.problem)) << c.what;
  }
  // Too little experience for each action.
  XP(Design) = 1;
  EXPECT_FALSE(StartGroundTest(Design, Problem));
  XP(Design) = 3;
  EXPECT_FALSE(StartFix(Design, Problem));
  XP(Design) = 0;
  EXPECT_FALSE(InstrumentProblem(Design, Problem));
  // After all the refusals the problem carries no activity and its state is still the default one.
  EXPECT_FALSE(Problem.Has<TProblemActivity>());
  EXPECT_EQ(Problem.Get<TProblemState>(), TProblemState{});
}

TEST_F(TProblemActionsTest, GroundTestReportsItsGainAfterTwoTurns) {
  SeedRandom(31);
  Problem.Remove<TProblemDifficulty>();  // a gain without the random difficulty factor
  XP(Design) = 2;
  ASSERT_TRUE(StartGroundTest(Design, Problem));
  // The date becomes 25 while the event is due at 26, so the activity stays and nothing is
  // reported.
  Turn();
  EXPECT_TRUE(Problem.Has<TProblemActivity>());
  EXPECT_TRUE(Notifications(World).empty());
  Turn();
  EXPECT_FALSE(Problem.Has<TProblemActivity>());
  // The gain of 30 equals the stored total, as the problem started with no information.
  EXPECT_EQ(Problem.Get<TProblemInfo>().info, 30);
  EXPECT_EQ(Notifications(World), std::vector<std::string>{"Испытания Отказ антенны: +30% информации"});
  const TProblemLog log = Problem.Get<TProblemLog>();
  ASSERT_EQ(log.logCount, 1);
  // The entry carries the month of completion, date 26, not the month the test was started.
  EXPECT_EQ(log.log[0].date, "Март 1957");
  EXPECT_EQ(log.log[0].text, "Наземные испытания: получена информация - Отказ антенны");
}

TEST_F(TProblemActionsTest, FixSucceedsOrTeachesSomething) {
  // Full information and no difficulty: the fix is certain.
  const TECSEntity certain = AddProblem(Design, "Отказ антенны");
  certain.Remove<TProblemDifficulty>();
  // Put replaces the whole component, including the set of known facts, so Discovered has to run
  // after it to make the name known again.
  certain.Put(TProblemInfo{100, {}});
  Discovered(certain);
  certain.Put(TProblemState{false, true});
  // Difficulty 100 leaves no chance, and no information either.
  const TECSEntity hopeless = Discovered(AddProblem(Design, "Отказ антенны"));
  hopeless.Put(TProblemDifficulty{100});
  // Pays for two fixes of 4. Both may run at once on one design because the limit of one action
  // applies to each problem separately.
  XP(Design) = 8;
  ASSERT_TRUE(StartFix(Design, certain));
  ASSERT_TRUE(StartFix(Design, hopeless));
  Turn();
  // The state goes from instrumented and unsolved to solved and no longer instrumented: success
  // clears the second flag too.
  EXPECT_EQ(certain.Get<TProblemState>(), (TProblemState{true, false}));
  EXPECT_EQ(certain.Get<TProblemLog>().log[0].text, "Проблема устранена - Отказ антенны");
  EXPECT_FALSE(hopeless.Get<TProblemState>().solved);
  EXPECT_EQ(hopeless.Get<TProblemLog>().log[0].text, "Не удалось устранить - Отказ антенны");
  EXPECT_EQ(Notifications(World),
            (std::vector<std::string>{"Проблема Отказ антенны устранена",
                                      "Не удалось устранить Отказ антенны (+0% информации)"}));
  EXPECT_FALSE(certain.Has<TProblemActivity>());
  EXPECT_FALSE(hopeless.Has<TProblemActivity>());
}

TEST_F(TProblemActionsTest, FixSucceedsAsOftenAsItsChance) {
  SeedRandom(32);
  // Information 50 and difficulty 20: 80 × 52 div 100 = 41 %.
  int32_t solved = 0;
  const int trials = 1500;
  for (int i = 0; i < trials; ++i) {
    const TECSEntity p = CreateProblemInstance(Design, Template("Отказ антенны"));
    p.Put(TProblemInfo{50, {}});
    p.Put(TProblemDifficulty{20});
    // Sets up a fix whose time is already over, with no experience spent and no months played, so
    // only the success roll is exercised.
    p.Put(TProblemActivity{TProblemAction::paFix});
    p.Put(TFutureEventComplete{});
  }
  TFinishProblemActions finish(World);
  for (TECSEntity p : World.Storage<TProblemActivity>().Entities()) finish.Process(p);
  // The fixture's own problem is in this storage too, but it had no activity and stays unsolved,
  // so it does not add to the count.
  for (TECSEntity p : World.Storage<TProblemState>().Entities())
    if (p.Get<TProblemState>().solved) ++solved;
  // With 1500 trials the standard deviation is about 0.013, so the tolerance is roughly three of
  // them; the fixed seed makes the result repeatable.
  EXPECT_NEAR(double(solved) / trials, 0.41, 0.04);
}
