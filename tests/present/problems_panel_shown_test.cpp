// What the problems panel shows, read without a window: its order, its header and each card.
#include "present/problems_panel_shown.h"

#include <gtest/gtest.h>

#include "common/problem_test_world.h"
#include "mechanics/problems/problem_info.h"

namespace {

// Builds problems on one rocket design and compares the panel's order, header and cards with exact
// texts. A problem passes through three layers: AddProblem makes it from a named template,
// TProblemInfo says how much of it is known, and its state says whether it is solved or
// instrumented. The card functions read these and return plain values, so a card must be read
// again after a change. The last test needs no world and checks the width of the information bar.
class ProblemCards : public TProblemWorldTest {
 protected:
  // The base class is built before this initialiser runs, so its world can already take a design.
  // GoogleTest makes a new fixture for each test, so problems don't carry over.
  TECSEntity Rocket = AddRocketDesign(70);

  // A problem of the rocket with these facts known, this much information and this state.
  TECSEntity Problem(const std::string& templateName, std::initializer_list<TProblemFact> facts,
                     int32_t info = 30, TProblemState state = {}) {
    const TECSEntity problem = AddProblem(Rocket, templateName);
    problem.Set(TProblemInfo{info, TProblemKnown(facts)});
    problem.Set(state);
    return problem;
  }
};

constexpr auto pfName = TProblemFact::pfName;
constexpr auto pfDanger = TProblemFact::pfDanger;

// Taken in the order made, the ranks are 1, 0, 1, 3, 2, 4. An exchange sort that swaps whenever a
// later problem ranks higher brings major, then catastrophic, to the front; the swaps that follow
// carry guessA behind guessB. Replacing it with a stable sort would put guessA first and fail the
// test.
TEST_F(ProblemCards, OrderByRankWithTheExchangeSort) {
  // Catastrophic, major, minor, danger unknown, solved; undiscovered ones are not listed.
  const TECSEntity guessA = Problem("Отказ телеметрии", {pfName});
  // Its danger is known and its information is 100, yet it ranks 0: being solved outweighs the
  // danger.
  const TECSEntity solved = Problem("Помпаж компрессора", {pfName, pfDanger}, 100, {true, false});
  Problem("Задержка зажигания", {});
  const TECSEntity guessB = Problem("Перегрев оборудования", {pfName});
  const TECSEntity major = Problem("Нестабильная работа двигателя", {pfName, pfDanger});
  const TECSEntity minor = Problem("Вибрация на участке выведения", {pfName, pfDanger});
  const TECSEntity catastrophic = Problem("Потеря тяги одной из камер", {pfName, pfDanger});

  EXPECT_EQ(ProblemRank(solved), 0);
  EXPECT_EQ(ProblemRank(guessA), 1);
  EXPECT_EQ(ProblemRank(minor), 2);
  EXPECT_EQ(ProblemRank(major), 3);
  EXPECT_EQ(ProblemRank(catastrophic), 4);
  // The sort is not stable: the two guesses come out swapped.
  const std::vector<TECSEntity> expected{catastrophic, major, minor, guessB, guessA, solved};
  EXPECT_EQ(PanelProblems(Rocket), expected);
  // The first open problem isn't the top card. It is the earliest made of those listed and
  // unsolved, here a mere guess, although a catastrophic one exists.
  EXPECT_EQ(FirstOpenProblem(Rocket), guessA);

  // A design without problems gives an empty list and a null entity, so callers must test for null
  // before reading a card.
  EXPECT_TRUE(PanelProblems(AddRocketDesign(70)).empty());
  EXPECT_TRUE(FirstOpenProblem(AddRocketDesign(70)).IsNull());
}

// With 27 information the division drops the fraction: 27 × 95 div 100 is 25, plus 5 is 30, and 50
// × 30 div 100 gives the 15% on the fix button.
TEST_F(ProblemCards, AGuessKnowsOnlyItsName) {
  const TECSEntity problem = Problem("Отказ телеметрии", {pfName}, 27);
  const TProblemCardShown card = ProblemCardShown(problem);
  EXPECT_TRUE(card.NameKnown);
  EXPECT_EQ(card.Name, "Отказ телеметрии");
  EXPECT_EQ(card.Meta, "Догадка");
  EXPECT_EQ(card.Percent, "27%");
  EXPECT_EQ(card.Info, 27);
  EXPECT_EQ(card.Tone, TProblemTone::Unknown);
  EXPECT_EQ(card.Detail, "Информации пока нет");
  EXPECT_EQ(card.TestCaption, "Испытать 2🔧");
  // Its difficulty unknown, the estimate takes 50: (100 − 50) × (27 × 95 div 100 + 5) div 100.
  EXPECT_EQ(card.FixCaption, "Устранить ~15%");
  EXPECT_EQ(card.InstrumentCaption, "Инструм. 1🔧");
  EXPECT_TRUE(card.Log.empty());

  // Known by a fact other than its name (it struck in flight).
  const TProblemCardShown unnamed =
      ProblemCardShown(Problem("Отказ телеметрии", {TProblemFact::pfCondition}));
  // Facts are shown independently: the condition appears in the detail while the name stays hidden
  // behind a general text.
  EXPECT_FALSE(unnamed.NameKnown);
  EXPECT_EQ(unnamed.Name, "Неизвестная проблема");
  EXPECT_EQ(unnamed.Detail, "Условия: Любые полёты");
}

TEST_F(ProblemCards, AFullyKnownProblemUnderWork) {
  const TECSEntity problem = Problem("Нестабильная работа двигателя",
                                     {pfName, TProblemFact::pfDesc, pfDanger,
                                      TProblemFact::pfCondition, TProblemFact::pfChance,
                                      TProblemFact::pfFailChance, TProblemFact::pfDifficulty},
                                     64, {false, true});
  // The first number is the chance that the problem occurs, the second the chance that it then
  // causes a failure.
  problem.Set(TProblemChances{12, 20});
  problem.Set(TProblemDifficulty{75});
  // The running action takes over its own button's caption, and the months left come from the
  // event's date, two months ahead of the current one.
  problem.Put(TProblemActivity{TProblemAction::paGroundTest});
  problem.Put(TFutureEvent{Date() + 2, "Наземные испытания"});
  AddProblemLog(problem, "Обнаружена при испытаниях блока", "Январь 1957");

  const TProblemCardShown card = ProblemCardShown(problem);
  EXPECT_EQ(card.Meta, "Серьёзная · шанс 12% · провал 20% · высокая · инструментирована");
  EXPECT_EQ(card.Tone, TProblemTone::Major);
  EXPECT_EQ(card.TestCaption, "Идёт: 2 мес.");
  // The known difficulty counts: (100 − 75) × (64 × 95 div 100 + 5) div 100 = 25 × 65 div 100.
  EXPECT_EQ(card.FixCaption, "Устранить ~16%");
  EXPECT_EQ(card.InstrumentCaption, "Замечено ✓");
  EXPECT_EQ(card.Detail,
            "Тяга двигателя колеблется, расход топлива увеличен.\r\nУсловия: Любые полёты\r\n"
            "Шанс возникновения: 12%, шанс провала: 20%");
  EXPECT_EQ(card.Log,
            "Январь 1957: Обнаружена при испытаниях блока - Нестабильная работа двигателя");

  // A fix under way without its event (a damaged save) shows 0 months; no failure chance, no
  // "провал".
  problem.Remove<TFutureEvent>();
  // Changing the action moves the running caption to the fix button, and the test button offers
  // its price again.
  problem.Set(TProblemActivity{TProblemAction::paFix});
  // The failure chance is still a known fact; its value of 0 is what takes it out of the line.
  problem.Set(TProblemChances{12, 0});
  const TProblemCardShown fixing = ProblemCardShown(problem);
  EXPECT_EQ(fixing.FixCaption, "Идёт: 0 мес.");
  EXPECT_EQ(fixing.TestCaption, "Испытать 2🔧");
  EXPECT_EQ(fixing.Meta, "Серьёзная · шанс 12% · высокая · инструментирована");
}

// Solved replaces the whole line of known facts, so neither danger nor chance appears, and a tick
// stands where 80% would be.
TEST_F(ProblemCards, ASolvedProblem) {
  const TECSEntity problem =
      Problem("Потеря тяги одной из камер", {pfName, pfDanger, TProblemFact::pfChance}, 80,
              {true, false});
  const TProblemCardShown card = ProblemCardShown(problem);
  EXPECT_TRUE(card.Solved);
  EXPECT_EQ(card.Meta, "Устранена");
  EXPECT_EQ(card.Percent, "✓");
  EXPECT_EQ(card.Tone, TProblemTone::Solved);
}

TEST_F(ProblemCards, Header) {
  Problem("Отказ телеметрии", {pfName});
  // This one has no known fact, so the section counts 1 problem, not 2.
  Problem("Отказ телеметрии", {});
  TProblemsPanelHeaderShown header = ProblemsPanelHeaderShown(Rocket);
  EXPECT_EQ(header.FirstSegment, "Ракета");
  EXPECT_EQ(header.Section, "ОБНАРУЖЕННЫЕ ПРОБЛЕМЫ: 1");
  EXPECT_EQ(header.Experience, "0🔧");
  EXPECT_FALSE(header.Testing);
  EXPECT_EQ(header.TestText, "Испытания не идут · +1🔧/мес");
  EXPECT_EQ(header.TestingCaption, "Включить");

  XP(Rocket) = 7;
  // The component's presence alone switches the text and the button, and adds the chance of a
  // find.
  Rocket.Add(TDesignTesting{});
  header = ProblemsPanelHeaderShown(Rocket);
  EXPECT_EQ(header.Experience, "7🔧");
  EXPECT_TRUE(header.Testing);
  EXPECT_EQ(header.TestText, "Испытания идут · +1🔧/мес · находка 10%");
  EXPECT_EQ(header.TestingCaption, "Остановить");

  EXPECT_EQ(ProblemsPanelHeaderShown(AddPayloadDesign(TSCClass::scSatellite, 70)).FirstSegment,
            "ПН");
}

// Two rows fix the rounding: 2 × 25% is 0.5 and gives 0, while 6 × 25% is 1.5 and gives 2.
// Rounding halves up would break the first, cutting the fraction off the second. Information
// outside 0 to 100 is clamped, so 150 fills all 312 and -5 fills nothing.
TEST(ProblemCardBar, FillRoundsHalvesToEven) {
  const struct {
    int32_t width, info, fill;
  } cases[] = {{312, 0, 0}, {312, 100, 312}, {312, 50, 156}, {2, 25, 0},
               {6, 25, 2},  {312, 33, 103},  {312, 150, 312}, {312, -5, 0}};
  for (const auto& c : cases) EXPECT_EQ(InfoBarFill(c.width, c.info), c.fill) << c.width << " " << c.info;
}

}  // namespace
