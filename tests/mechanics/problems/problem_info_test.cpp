// Information about a problem: diminishing gains, fact discovery, the log, fix chances and the
// texts of the problem card.
#include <gtest/gtest.h>

#include "mechanics/problems/problem_generation.h"
#include "mechanics/problems/problem_info.h"
#include "common/problem_test_world.h"
#include "model/random_source.h"

namespace {

// Feeds information into single problems and reads back the gain, the facts it revealed, the fix
// chance and the card texts. Problem() builds one with known numbers, and its difficulty argument
// matters most: without a difficulty AddProblemInformation gives an exact gain, with one the
// amount is scaled at random. Tests of exact gains therefore pass −1, while tests of chance seed
// the generator and compare averages over many problems. The problems stay outside the design's
// list, so the log, chance and condition functions are shown to work from the problem alone.
class TProblemInfoTest : public TProblemWorldTest {
 protected:
  TECSEntity Design = AddPayloadDesign(TSCClass::scSatellite, 70);

  // A problem of the design (not put into its list) with the information and difficulty set
  // (difficulty < 0: the problem has none).
  TECSEntity Problem(int32_t info, int32_t difficulty, const char* name = "Отказ антенны") {
    const TECSEntity p = CreateProblemInstance(Design, Template(name));
    // The name is known from the start, so the problem counts as discovered and KnownCount begins
    // at 1.
    p.Put(TProblemInfo{info, TProblemKnown{TProblemFact::pfName}});
    if (difficulty >= 0)
      p.Put(TProblemDifficulty{difficulty});
    else
      p.Remove<TProblemDifficulty>();
    return p;
  }
};

int32_t KnownCount(TECSEntity p) {
  int32_t n = 0;
  // Walks the enum by number, which needs its values to run from 0 without gaps.
  for (int32_t f = 0; f < EnumCount<TProblemFact>(); ++f)
    if (p.Get<TProblemInfo>().known.Contains(TProblemFact(f))) ++n;
  return n;
}

}  // namespace

TEST_F(TProblemInfoTest, GainsDiminishAsInformationGrows) {
  // The gain is amount × (1 − info / 100)², rounded: at 50 points a quarter of the amount remains.
  // The result is at least 1 and never takes the total past 100.
  struct TCase {
    int32_t info, amount, gain;
  };
  const TCase cases[] = {
      {0, 30, 30},     // nothing known yet: the full amount
      {50, 30, 8},     // a quarter of 30 is 7.5, rounded to even
      {50, 10, 2},     // 2.5 rounds to even too
      {70, 30, 3},     // 0.09 × 30 = 2.7
      {90, 30, 1},     // 0.3 rounds to 0, but a gain is at least 1
      {95, 4000, 5},   // a gain of 10 stops at 100
      {100, 30, 0},    // nothing left to learn
  };
  for (const TCase& c : cases) {
    const TECSEntity p = Problem(c.info, -1);
    EXPECT_EQ(AddProblemInformation(p, c.amount), c.gain) << c.info << " + " << c.amount;
    EXPECT_EQ(p.Get<TProblemInfo>().info, c.info + c.gain);
  }
}

TEST_F(TProblemInfoTest, SolvedProblemLearnsNothing) {
  const TECSEntity p = Problem(20, -1);
  p.Put(TProblemState{true, false});
  // Unsolved, it would gain 0.8² × 30 = 19.2, so 19 points.
  EXPECT_EQ(AddProblemInformation(p, 30), 0);
  EXPECT_EQ(p.Get<TProblemInfo>().info, 20);
}

TEST_F(TProblemInfoTest, DifficultyScalesTheAmountRandomly) {
  SeedRandom(21);
  // Difficulty 90 turns 30 points into round(u × 6): 0 .. 6, 3 on average.
  std::array<int, 8> seen{};
  double sum = 0;
  const int trials = 3000;
  for (int i = 0; i < trials; ++i) {
    const TECSEntity p = Problem(0, 90);
    const int32_t gain = AddProblemInformation(p, 30);
    // Both bounds are asserted before the gain is used as an index, so a wrong value ends the test
    // instead of writing outside the array.
    ASSERT_GE(gain, 0);
    ASSERT_LE(gain, 6);
    seen[size_t(gain)]++;
    sum += gain;
    // Clears the finished problem so that thousands of trials do not pile up in the world.
    p.RemoveAll();
  }
  // The ends 0 and 6 catch only half a rounding step each, about 250 of 3000 trials, which is
  // ample to see every value.
  for (int g = 0; g <= 6; ++g) EXPECT_GT(seen[size_t(g)], 0) << g;
  EXPECT_NEAR(sum / trials, 3.0, 0.15);
}

TEST_F(TProblemInfoTest, FactsAppearAtTenPointMarks) {
  SeedRandom(22);
  // Three marks crossed (0 → 30), each revealing a fact with 40 %: 1.2 facts on average.
  double revealed = 0;
  const int trials = 2000;
  for (int i = 0; i < trials; ++i) {
    const TECSEntity p = Problem(0, -1);
    AddProblemInformation(p, 30);
    const int32_t facts = KnownCount(p) - 1;  // the name was known before
    ASSERT_LE(facts, 3);
    revealed += facts;
    p.RemoveAll();
  }
  // The spread of the average over 2000 trials is about 0.019, so 0.07 leaves more than three
  // standard deviations.
  EXPECT_NEAR(revealed / trials, 1.2, 0.07);

  // Staying within one mark reveals nothing.
  for (int i = 0; i < 200; ++i) {
    const TECSEntity p = Problem(11, -1);
    AddProblemInformation(p, 10);  // 0.89² × 10 rounds to 8
    // From 11 to 19 lies between the marks at 10 and 20, so no fact may be drawn.
    ASSERT_EQ(p.Get<TProblemInfo>().info, 19);
    ASSERT_EQ(KnownCount(p), 1);
    p.RemoveAll();
  }
}

TEST_F(TProblemInfoTest, FullInformationKnowsEveryFact) {
  const TECSEntity p = Problem(95, -1);
  EXPECT_EQ(AddProblemInformation(p, 4000), 5);
  // Reaching 100 reveals all seven facts outright; the 40 % draw at a mark could not guarantee
  // that.
  EXPECT_EQ(KnownCount(p), 7);
}

TEST_F(TProblemInfoTest, LogNamesTheProblemOnceAndKeepsTheLastTen) {
  const TECSEntity p = Problem(0, -1);
  AddProblemLog(p, "Обнаружена при испытаниях блока", "Январь 1957");
  // This text already contains the problem's name, so it must be stored without the suffix.
  AddProblemLog(p, "Миссия Восток: Отказ антенны", "Февраль 1957");
  const TProblemLog log = p.Get<TProblemLog>();
  ASSERT_EQ(log.logCount, 2);
  EXPECT_EQ(log.log[0].text, "Обнаружена при испытаниях блока - Отказ антенны");
  EXPECT_EQ(log.log[0].date, "Январь 1957");
  EXPECT_EQ(log.log[1].text, "Миссия Восток: Отказ антенны");

  for (int i = 0; i < 10; ++i) AddProblemLog(p, "Запись " + std::to_string(i), "Март 1957");
  const TProblemLog full = p.Get<TProblemLog>();
  EXPECT_EQ(full.logCount, 10);
  // Twelve entries were written into ten places: the two oldest dropped out and the rest moved up.
  EXPECT_EQ(full.log[0].text, "Запись 0 - Отказ антенны");
  EXPECT_EQ(full.log[9].text, "Запись 9 - Отказ антенны");

  EXPECT_EQ(ProblemLogText(Problem(0, -1)), "");
  const TECSEntity two = Problem(0, -1);
  AddProblemLog(two, "А", "Январь 1957");
  AddProblemLog(two, "Б", "Май 1958");
  // Entries are joined by a line break, with none after the last.
  EXPECT_EQ(ProblemLogText(two), "Январь 1957: А - Отказ антенны\r\nМай 1958: Б - Отказ антенны");
}

TEST_F(TProblemInfoTest, LogNowUsesTheCurrentMonth) {
  // Months are counted so that 24 is January 1957, which makes 26 March.
  Date() = 26;
  const TECSEntity p = Problem(0, -1);
  AddProblemLogNow(p, "Проблема устранена");
  EXPECT_EQ(p.Get<TProblemLog>().log[0].date, "Март 1957");
}

TEST_F(TProblemInfoTest, FixChanceFromInformationAndDifficulty) {
  // Knowledge counts as info × 95 div 100 + 5, and difficulty takes its share: for 50 and 20 that
  // is 47 + 5 = 52, then (100 − 20) × 52 div 100 = 41. Both divisions drop the remainder.
  struct TCase {
    int32_t info, difficulty, chance;
  };
  const TCase cases[] = {
      {0, 50, 2},     // (50 × 5) div 100
      {100, 10, 90},  // (90 × 100) div 100
      {50, 20, 41},   // 80 × 52 div 100
      {0, -1, 5},     // no difficulty: info × 95 div 100 + 5
      {50, -1, 52},
      {100, -1, 100},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FixChance(Problem(c.info, c.difficulty)), c.chance) << c.info << "/" << c.difficulty;
}

TEST_F(TProblemInfoTest, EstimateAssumesMiddlingDifficultyUntilKnown) {
  const TECSEntity p = Problem(100, 10);
  // The true difficulty of 10 is not known yet, so 50 stands in: (100 − 50) × 100 div 100 = 50.
  EXPECT_EQ(EstimatedFixChance(p), 50);
  p.GetPtr<TProblemInfo>().known.Include(TProblemFact::pfDifficulty);
  EXPECT_EQ(EstimatedFixChance(p), 90);
  EXPECT_EQ(FixChance(p), 90);
}

TEST_F(TProblemInfoTest, CountDiscoveredSkipsUnknownProblems) {
  TProblems list;
  list.items[0] = Problem(0, 10);
  list.items[1] = Problem(0, 10);
  // Default information takes the name away again. That is what makes a problem undiscovered,
  // since the first one counts with 0 points too.
  list.items[1].Put(TProblemInfo{});
  list.items[2] = Problem(40, 10);
  list.items[3] = Problem(40, 10);  // beyond the count: not looked at
  list.count = 3;
  EXPECT_EQ(CountDiscovered(list), 2);
  EXPECT_EQ(CountDiscovered(TProblems{}), 0);
}

TEST_F(TProblemInfoTest, ChanceTextWarnsOfCertainFailure) {
  struct TCase {
    const char* name;
    int32_t chance, failChance;
    const char* text;
  };
  // The failure chance of 5 in the first row is not printed, because that template means certain
  // failure. A chance of 0 has its own wording, and other values are shown as numbers.
  const TCase cases[] = {
      {"Не раскрылись солнечные панели", 7, 5, "Шанс возникновения: 7%, приводит к провалу миссии"},
      {"Отказ антенны", 12, 0, "Шанс возникновения: 12%, провал не грозит (устраняется ЦУП)"},
      {"Отказ антенны", 12, 23, "Шанс возникновения: 12%, шанс провала: 23%"},
  };
  for (const TCase& c : cases) {
    const TECSEntity p = Problem(0, 10, c.name);
    // Replaces the random chances the problem was created with.
    p.Put(TProblemChances{c.chance, c.failChance});
    EXPECT_EQ(ProblemChanceText(p), c.text);
  }
}

TEST_F(TProblemInfoTest, ConditionTextNamesClassAndPartners) {
  const TECSEntity rocket = AddRocketDesign(60);
  const TECSEntity any = AddProblem(rocket, "Отказ телеметрии");
  EXPECT_EQ(ProblemConditionText(any), "Любые полёты");

  const TECSEntity withClass = AddProblem(rocket, "Отказ телеметрии");
  // A class condition takes the place of the "any flights" line, while a specific partner adds a
  // second line below it.
  withClass.Add(TProblemRocketPayloadCondition{TSCClass::scCapsule});
  withClass.Add(TConditionSpecificPayload{Design});
  EXPECT_EQ(ProblemConditionText(withClass),
            "Полезная нагрузка: Капсула\r\nТолько с ПН: " + Design.Get<TPayloadProject>().name);

  // A payload's problem names a rocket as its partner. With no class condition the first line
  // stays "any flights".
  const TECSEntity onPayload = Problem(0, 10);
  onPayload.Add(TConditionSpecificRocket{rocket});
  EXPECT_EQ(ProblemConditionText(onPayload),
            "Любые полёты\r\nТолько с ракетой: " + rocket.Get<TRocketProject>().name);
}
