// Design work, ground testing on the test range, and design experience.
#include "mechanics/design/design_work.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/buildings/buildings.h"
#include "common/design_test_world.h"
#include "mechanics/problems/problem_generation.h"
#include "mechanics/problems/problem_info.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "model/random_source.h"

namespace {
// Plays design work, range testing and design experience through short games, each test having a
// new game with one saved rocket and one saved payload. A test starts or toggles work on a design,
// lets Refresh or NextTurn process it, then compares the returned texts and the components left on
// the design. NextTurn moves the date by one month from a start at 0, so a count of turns doubles
// as a date. Texts already returned by one call are not returned by the next, so the order of
// calls matters.
class DesignWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Finding problems is a matter of chance, so the seed is fixed before the designs are made and
    // a run can be repeated.
    SeedRandom(20240611);
    rocket = SavedRocket(W(), {{"РД-108", 4}, {"РД-0105", 1}}, 1000);
    payload = SavedPayload(W(), "ПС-1", "Химические батареи", {"Камера"});
  }
  TECSWorld& W() { return game.W(); }
  // Writes the level straight into the building, with no construction or turn; toggles and monthly
  // testing after this go by the new level.
  void SetRangeLevel(int32_t level) {
    FindBuilding(W(), TBuildingKind::bkRange).GetPtr<TBuildingLevel>().v = level;
  }
  // The local keeps its default when the design has no TDesignXP yet, so a design that never
  // earned any can be asked too.
  int32_t XP(TECSEntity design) {
    TDesignXP xp;
    design.TryGet(xp);
    return xp.xp;
  }
  static bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Gives the design n problems of the first rocket problem template, none discovered.
  std::vector<TECSEntity> AddProblems(TECSEntity design, int32_t n) {
    TECSEntity tmpl;
    for (TECSEntity t : W().Storage<TProblemTemplate>().Entities())
      if (t.Get<TProblemTemplate>().domain == TProblemDomain::pdRocket) {
        tmpl = t;
        break;
      }
    TProblems list;
    std::vector<TECSEntity> made;
    for (int32_t i = 0; i < n; ++i) {
      made.push_back(CreateProblemInstance(design, tmpl));
      list.items[size_t(list.count++)] = made.back();
    }
    // The list was filled as a local copy, so nothing reaches the design before this Put, which
    // replaces any list it held.
    design.Put(list);
    return made;
  }

  TTestGame game = NewTestGame();
  TECSEntity rocket, payload;
};
}  // namespace

TEST_F(DesignWorkTest, DesignWorkRunsItsMonthsAndReports) {
  const std::string name = DesignName(payload);
  StartDesignWork(payload, 2);
  // The optional is dereferenced below, so an empty one has to end the test here.
  ASSERT_TRUE(DesignProgress(payload).has_value());
  EXPECT_EQ(DesignProgress(payload)->done, 0);
  EXPECT_EQ(DesignProgress(payload)->total, 2);
  EXPECT_FALSE(Contains(game.NextTurn(), "Разработка " + name + " завершена"));
  EXPECT_EQ(DesignProgress(payload)->done, 1);
  EXPECT_TRUE(Contains(game.NextTurn(), "Разработка " + name + " завершена"));
  EXPECT_FALSE(payload.Has<TDesigning>());
  EXPECT_FALSE(DesignProgress(payload).has_value());
}

// Progress stays within 0 .. the months of the work whatever date its event holds.
TEST_F(DesignWorkTest, ProgressOfAnyEventDateStaysWithinTheWork) {
  StartDesignWork(payload, 6);
  // The work spans months 0 to 6. Date 4 leaves four months, so 6 - 4 = 2 are done; date -3 would
  // give 9 and is held to 6. The two extremes would overflow a plain 32-bit subtraction or land
  // far outside the range.
  const struct {
    int32_t date, done;
  } cases[] = {{INT32_MIN, 6}, {INT32_MAX, 0}, {-3, 6}, {4, 2}};
  for (const auto& c : cases) {
    payload.Set(TFutureEvent{c.date, "Разработка"});
    EXPECT_EQ(DesignProgress(payload)->done, c.done) << c.date;
  }
}

TEST_F(DesignWorkTest, TogglingRefusesMissingAndUnfinishedDesigns) {
  EXPECT_FALSE(ToggleDesignTesting(TECSEntity::Null()));
  StartDesignWork(payload, 2);
  EXPECT_FALSE(ToggleDesignTesting(payload));
  EXPECT_FALSE(payload.Has<TDesignTesting>());
}

TEST_F(DesignWorkTest, RangeBelowLevelTwoRunsOneTestAtATime) {
  ASSERT_TRUE(ToggleDesignTesting(rocket));
  EXPECT_EQ(game.Refresh(),
            std::vector<std::string>{"Начаты испытания " + DesignName(rocket) + " (+1🔧 в месяц)"});
  // Starting the payload's test succeeds by stopping the rocket's, not by being refused: below
  // level two both kinds share one place.
  ASSERT_TRUE(ToggleDesignTesting(payload));
  EXPECT_FALSE(rocket.Has<TDesignTesting>());
  EXPECT_TRUE(payload.Has<TDesignTesting>());
  // The test it stopped is named first.
  EXPECT_EQ(game.Refresh(),
            (std::vector<std::string>{"Испытания «" + DesignName(rocket) + "» остановлены",
                                      "Начаты испытания " + DesignName(payload) + " (+1🔧 в месяц)"}));

  // A second toggle of the same design stops its test. This text has no quotation marks around the
  // name, unlike the one for a test pushed out by another.
  ASSERT_TRUE(ToggleDesignTesting(payload));
  EXPECT_FALSE(payload.Has<TDesignTesting>());
  EXPECT_EQ(game.Refresh(),
            std::vector<std::string>{"Испытания " + DesignName(payload) + " остановлены"});
}

TEST_F(DesignWorkTest, FromLevelTwoOneRocketAndOnePayloadTest) {
  SetRangeLevel(2);
  const TECSEntity otherRocket = SavedRocket(W(), {{"РД-108", 4}}, 1000);
  ASSERT_TRUE(ToggleDesignTesting(rocket));
  ASSERT_TRUE(ToggleDesignTesting(payload));
  EXPECT_TRUE(rocket.Has<TDesignTesting>());
  EXPECT_TRUE(payload.Has<TDesignTesting>());
  // Takes the two start messages away, so that the next Refresh returns just those of the swap.
  game.Refresh();
  ASSERT_TRUE(ToggleDesignTesting(otherRocket));
  EXPECT_FALSE(rocket.Has<TDesignTesting>());
  EXPECT_TRUE(payload.Has<TDesignTesting>());
  // Only the rocket's test made room; the payload's goes on unmentioned.
  EXPECT_EQ(game.Refresh(),
            (std::vector<std::string>{"Испытания «" + DesignName(rocket) + "» остановлены",
                                      "Начаты испытания " + DesignName(otherRocket) +
                                          " (+1🔧 в месяц)"}));
}

// Two turns at the starting level give 1 each; one turn at level 3 gives 2, so 2 + 2 = 4. The
// range's level is read each month, with no need to toggle the test again.
TEST_F(DesignWorkTest, TestingEarnsExperienceEveryMonth) {
  ASSERT_TRUE(ToggleDesignTesting(payload));
  game.NextTurn();
  game.NextTurn();
  EXPECT_EQ(XP(payload), 2) << "no problems to find, experience all the same";
  SetRangeLevel(3);
  game.NextTurn();
  EXPECT_EQ(XP(payload), 4);
  EXPECT_EQ(TestingFindChance(W()), 20);

  // A design put back under development earns nothing while it lasts.
  StartDesignWork(payload, 5);
  game.NextTurn();
  EXPECT_EQ(XP(payload), 4);
}

TEST_F(DesignWorkTest, TestingRevealsHiddenProblems) {
  const std::vector<TECSEntity> problems = AddProblems(rocket, 3);
  ASSERT_TRUE(ToggleDesignTesting(rocket));
  game.Refresh();
  std::vector<std::string> shown;
  int32_t turns = 0;
  auto discovered = [&] {
    return std::count_if(problems.begin(), problems.end(),
                         [](TECSEntity p) { return !p.Get<TProblemInfo>().known.Empty(); });
  };
  // The limit of 500 turns ends the loop if nothing is ever found. As the loop stops on the first
  // discovery, shown holds the texts of that very turn.
  while (discovered() == 0 && turns < 500) {
    shown = game.NextTurn();
    ++turns;
  }
  // One turn reveals one problem at most here, though three are hidden. It also guards the
  // dereference of find_if's result below.
  ASSERT_EQ(discovered(), 1);
  const TECSEntity found = *std::find_if(problems.begin(), problems.end(), [](TECSEntity p) {
    return !p.Get<TProblemInfo>().known.Empty();
  });
  const std::string problemName = ProblemName(found);
  ASSERT_FALSE(problemName.empty());
  EXPECT_TRUE(found.Get<TProblemInfo>().known.Contains(TProblemFact::pfName));
  EXPECT_TRUE(
      Contains(shown, "Испытания " + DesignName(rocket) + ": обнаружена проблема " + problemName));
  const TProblemLog log = found.Get<TProblemLog>();
  ASSERT_EQ(log.logCount, 1);
  EXPECT_EQ(log.log[0].text, "Обнаружена при испытаниях блока - " + problemName);
  EXPECT_EQ(log.log[0].date, FormatGameDate(turns));
  // Every month of testing earned its point, including those that found nothing and the one that
  // did.
  EXPECT_EQ(XP(rocket), turns);
}

// Null designs are ignored when adding and refused when spending, and adding 0 creates no
// component. Spending is all or nothing: 4 out of 3 is refused and leaves 3, while 2 and then 1
// use it up exactly.
TEST_F(DesignWorkTest, ExperienceIsSpentOnlyWhenThereIsEnough) {
  AddDesignXP(TECSEntity::Null(), 3);
  AddDesignXP(payload, 0);
  EXPECT_FALSE(payload.Has<TDesignXP>());
  AddDesignXP(payload, 3);
  EXPECT_EQ(XP(payload), 3);
  EXPECT_FALSE(SpendDesignXP(TECSEntity::Null(), 1));
  EXPECT_FALSE(SpendDesignXP(payload, 4));
  EXPECT_EQ(XP(payload), 3);
  EXPECT_TRUE(SpendDesignXP(payload, 2));
  EXPECT_TRUE(SpendDesignXP(payload, 1));
  EXPECT_EQ(XP(payload), 0);
  EXPECT_FALSE(SpendDesignXP(rocket, 1)) << "no experience yet";
}
