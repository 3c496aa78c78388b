// The post-mortem of a launch lost to a rocket problem, for a fixed seed: where it fired, how
// likely it was there, mission control's chances and roll, what it did, what was known of it at
// launch, and the advice that follows from that.
#include "mechanics/journal/post_mortem.h"

#include <string>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/tutorial_play.h"
#include "mechanics/journal/journal.h"
#include "mechanics/session/flight_steps.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "model/random_source.h"

namespace {

// Loses a launch to one prepared rocket problem and reads the explanation written from its flight
// record. The tutorial supplies a mission ready for launch; the test then solves the rocket's
// other problems and rewrites the first with a fixed template, chances and knowledge. The launch,
// a single checkpoint and the reveal follow in that order, and the mission must be Failed before
// the text is compared. The cases differ in what was known and in the design's experience, which
// changes the sixth line and the advice.
TECSEntity MissionNamed(TECSWorld& world, const std::string& name) {
  for (auto [e, mission] : world.Each<TMission>())
    if (mission.name == name) return e;
  return TECSEntity::Null();
}

// Catastrophic templates are skipped because their danger makes failure certain and would hide the
// 60 % the test sets.
TECSEntity RocketTemplateWith(TECSWorld& world, TProblemEffect effect) {
  for (auto [e, tmpl] : world.Each<TProblemTemplate>())
    if (tmpl.domain == TProblemDomain::pdRocket && tmpl.effect == effect &&
        tmpl.danger != TProblemDanger::pdCatastrophic)
      return e;
  return TECSEntity::Null();
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// An empty advice stands for the text the test builds from the rocket's name.
struct TCase {
  const char* name;
  bool discovered;
  int32_t xp;
  const char* known;
  const char* advice;
};

class PostMortemOfALostLaunch : public testing::TestWithParam<TCase> {};

}  // namespace

TEST_P(PostMortemOfALostLaunch, TellsWhereWhatAndWhy) {
  const TCase& c = GetParam();
  // The roll of 44 expected below depends on this seed and on the number of draws made before the
  // reveal. An added or removed draw in the tutorial or the launch changes it.
  SeedRandom(5);
  TTestGame game = NewTestGame();
  ASSERT_TRUE(PlayTutorialTasks(game.Session));
  TECSWorld& world = game.W();
  const TECSEntity mission = MissionNamed(world, "Испытательный запуск");
  const TECSEntity rocket = mission.Get<TSelectedRocket>().v;
  const TProblems problems = rocket.Get<TProblems>();
  ASSERT_GE(problems.count, 1);
  // Starts at 1: problem 0 is left unsolved and gets its template, chances, state and knowledge
  // below.
  for (int32_t i = 1; i < problems.count; ++i)
    problems.items[size_t(i)].Put(TProblemState{true, false});
  // One problem that fires at the first of eight checkpoints and fails 60 times in a hundred.
  const TECSEntity problem = problems.items[0];
  const TECSEntity tmpl = RocketTemplateWith(world, TProblemEffect::peRollPenalty);
  ASSERT_FALSE(tmpl.IsNull());
  problem.Put(TProblemTemplateRef{tmpl});
  // 800 over 8 checkpoints is 100 % at each, so the first one is sure to fire it.
  problem.Put(TProblemChances{800, 60});
  problem.Put(TProblemState{false, false});
  problem.Put(TProblemInfo{c.discovered ? 10 : 0,
                           c.discovered ? TProblemKnown{TProblemFact::pfName} : TProblemKnown{}});
  // Experience and knowledge are set before BeginLaunch, because the report describes them as they
  // were at launch.
  rocket.Put(TDesignXP{c.xp});

  BeginLaunch(mission);
  ASSERT_TRUE(RollLaunchCheckpoint(mission, 8).fired);
  RevealProblemRoll(mission);
  ASSERT_EQ(mission.Get<TMissionStatus>(), TMissionStatus::Failed);

  // No turn has passed since the loss, so the mission is still tied to its record and the index is
  // valid.
  const TPostMortem pm = PostMortem(world, OpenFlightIndex(mission));
  const std::string name = tmpl.Get<TProblemTemplate>().name;
  // Stops the test before the six lines are indexed, and prints the whole text when some are
  // missing.
  ASSERT_GE(pm.Lines.size(), 6u) << PostMortemText(pm);
  EXPECT_EQ(pm.Lines[0], "Выведение, контрольная точка 1 из 8: проблема «" + name + "» ракеты «" +
                             DesignName(rocket) + "».");
  EXPECT_EQ(pm.Lines[1], "Шанс её срабатывания в этой точке: 100 % (800 % за весь участок).");
  EXPECT_EQ(pm.Lines[2],
            "Шансы ЦУП: провал (потеря миссии) 60 %, локализация 40 %, косметический исход 0 %.");
  // Success needs a roll above the fail chance, so 44 against 60 is a failure; 61 would have been
  // the lowest saving roll.
  EXPECT_EQ(pm.Lines[3], "Бросок ЦУП: 44 (нужно больше 60) — ЦУП не справился.");
  EXPECT_EQ(pm.Lines[4], "Последствия: Отказ по вине проблемы \"" + name + "\". Миссия потеряна.");
  EXPECT_EQ(pm.Lines[5], c.known);
  // The hidden case names the design whose ground tests would have found the problem.
  EXPECT_EQ(pm.Advice, *c.advice != 0 ? std::string(c.advice)
                                      : "Проблема была скрытой: наземные испытания конструкции «" +
                                            DesignName(rocket) +
                                            "» на полигоне находят скрытые проблемы до того, как "
                                            "они проявятся в полёте.");
  EXPECT_TRUE(FlightHasPostMortem(FlightRecordsOf(world)->items[0]));
}

// Three situations give three kinds of advice: an undiscovered problem, a known one with 6 points
// of experience, which is enough, and a known one with 1 point of the 4 required.
INSTANTIATE_TEST_SUITE_P(
    Knowledge, PostMortemOfALostLaunch,
    testing::Values(
        TCase{"Hidden", false, 0,
              "На момент запуска проблема была скрытой (не обнаружена); наземные испытания "
              "конструкции: 0 мес.; устранить её было нельзя: она не была обнаружена (опыт 0🔧).",
              ""},
        TCase{"KnownAndFixable", true, 6,
              "На момент запуска проблема была обнаружена; наземные испытания конструкции: 0 "
              "мес.; устранение было доступно (опыт 6🔧).",
              "Проблема была известна и опыта хватало на её устранение: устраняйте обнаруженные "
              "проблемы до запуска."},
        TCase{"KnownWithoutExperience", true, 1,
              "На момент запуска проблема была обнаружена; наземные испытания конструкции: 0 "
              "мес.; устранение не было доступно (опыт 1🔧 из 4🔧).",
              "Проблема была известна, но опыта на устранение не хватало: более высокий уровень "
              "Центра управления снизил бы шанс провала, а наземные испытания дали бы опыт для "
              "устранения."}),
    [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });
