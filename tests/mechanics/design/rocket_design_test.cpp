// Rocket design statistics on request, the designer's projects, saving and design work.
#include "mechanics/design/rocket_design.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/design_test_world.h"
#include "mechanics/design/design_work.h"
#include "mechanics/turn/game_settings.h"
#include "model/components.h"

namespace {
// Each test gets its own new game from the member below, while the settings live outside the
// fixture and have to be set and put back around every test. With the percentage fixed at 50, the
// expected costs follow from the stage costs: 2274 + 253 = 2527, half of which is cut to 1263.
class RocketDesignTest : public ::testing::Test {
 protected:
  void SetUp() override { GameSettings().RocketCostPercent = 50; }
  // GameSettings() outlives the test, so the defaults are restored here. Otherwise the 50 set
  // above, or the 100 one test switches to, would leak into tests that run later.
  void TearDown() override { GameSettings() = TGameSettings{}; }

  TECSWorld& W() { return game.W(); }
  // Stage numbers count from 1, as in the test cases, while the array counts from 0. Passing 0
  // would wrap around to a huge index.
  TECSEntity StageOf(TECSEntity rocket, int32_t i) {
    return rocket.Get<TStagesData>().stages[size_t(i) - 1];
  }
  std::string StageError(TECSEntity rocket, int32_t i) {
    TStageStats stats;
    return StageOf(rocket, i).TryGet(stats) ? stats.error : "<none>";
  }

  TTestGame game = NewTestGame();
};

// "РД-108" four times under one "РД-0105", sized for 1000 kg.
const std::vector<TTestRocketStage> Launcher = {{"РД-108", 4}, {"РД-0105", 1}};
}  // namespace

TEST_F(RocketDesignTest, NewProjectReplacesTheWorkingCopyAndItsStages) {
  const TECSEntity first = NewRocketProject(W());
  // Taken by value, so the checks on the first project do not depend on the component staying
  // where it is.
  const TStagesData firstData = first.Get<TStagesData>();
  EXPECT_EQ(firstData.payload, 80);
  EXPECT_EQ(firstData.count, 1);
  // All four stage slots exist from the start, although count is 1. The unused ones hold no engine
  // and an engine count of 1.
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(firstData.stages[size_t(i)].Get<TStageData>(), (TStageData{TECSEntity::Null(), 1}));
  EXPECT_EQ(first.Get<TRocketType>(), TRocketType::Stages1);
  EXPECT_FALSE(first.Get<TRocketProject>().name.empty());

  // A project is one rocket entity plus four stage entities. An unchanged total after the second
  // call shows that the old stages went together with their rocket.
  const int32_t entities = W().EntitiesCount();
  const TECSEntity second = NewRocketProject(W());
  EXPECT_EQ(W().EntitiesCount(), entities);  // five entities gone, five new
  EXPECT_EQ(W().Count<TSelectedRocketDesign>(), 1);
  EXPECT_EQ(W().SingletonEntity<TSelectedRocketDesign>(), second);
  EXPECT_EQ(W().Count<TStageData>(), 4);
}

TEST_F(RocketDesignTest, ValidLauncherGetsStageRocketAndOrbitFigures) {
  const TECSEntity rocket = RocketProject(W(), Launcher, 1000);
  // The rocket's delta-V is the sum of its stages' (8003 + 4129 = 12132), and its cost is the
  // percentage of their summed cost.
  EXPECT_EQ(rocket.Get<TStageStats>(), (TStageStats{"", 383689, 1263, 5, 8003 + 4129, 44}));
  EXPECT_EQ(StageOf(rocket, 1).Get<TStageStats>(), (TStageStats{"", 354904, 2274, 4, 8003, 65}));
  EXPECT_EQ(StageOf(rocket, 2).Get<TStageStats>(), (TStageStats{"", 3676, 253, 1, 4129, 69}));
  EXPECT_EQ(rocket.Get<TAddStagesStats>(), (TAddStagesStats{3302, TLaunchSize::Medium}));
  EXPECT_FALSE(rocket.Has<TRBStats>());
  // The calculation consumes the request component, so a finished rocket no longer asks to be
  // computed.
  EXPECT_FALSE(rocket.Has<TRequestCalculateStageStats>());

  // The rocket costs the developer percentage of the stage costs.
  GameSettings().RocketCostPercent = 100;
  // The percentage is read during the calculation, so changing the setting shows up in the stored
  // cost only after this call.
  CalculateRocket(rocket);
  EXPECT_EQ(rocket.Get<TStageStats>().cost, 2274 + 253);
}

TEST_F(RocketDesignTest, KickStageGetsItsCarryingLimits) {
  // The last argument, a mass limit of 10000 kg, makes this a kick stage. The loaded stage comes
  // out just under that limit, at 9999 kg.
  const TECSEntity kick = RocketProject(W(), {{"РД-0105", 1}}, 2000, 10000);
  EXPECT_EQ(kick.Get<TStageStats>().mass, 9999);
  const TRBStats rb = kick.Get<TRBStats>();
  EXPECT_EQ(rb.min_mass, 125 + 393);
  // What the dry stage leaves of the loaded mass: 9999 - 518 = 9481 kg.
  EXPECT_EQ(rb.max_payload, 9999 - 518);
  EXPECT_GT(rb.max_deltav, rb.normal_deltav);
  EXPECT_GT(rb.normal_deltav, 0);
  EXPECT_FALSE(kick.Has<TAddStagesStats>());

  // Turned into a launcher, it loses the kick stage figures.
  kick.Remove<TIsRBDesign>();
  // The engine is swapped together with the marker, because a launcher's first stage is also
  // judged on whether its engine suits the dense atmosphere.
  kick.Get<TStagesData>().stages[0].GetPtr<TStageData>().engine = EngineNamed(W(), "РД-108");
  CalculateRocket(kick);
  ASSERT_TRUE(kick.Has<TStageStats>());
  EXPECT_EQ(kick.Get<TStageStats>().error, "");
  EXPECT_FALSE(kick.Has<TRBStats>());
  EXPECT_TRUE(kick.Has<TAddStagesStats>());
}

// An engine choice error is stored on the stage at fault, and the rocket itself then gets no
// TStageStats, which is how callers can tell that the design is not valid.
TEST_F(RocketDesignTest, EngineChoiceErrorsStopAtTheirStage) {
  struct Case {
    std::vector<TTestRocketStage> stages;
    // 0 builds a launcher, any other value here a kick stage with that mass limit.
    int32_t maxMass;
    int32_t stage;
    const char* error;
  };
  // "РД-219" appears twice on purpose: under a launcher it fails for the dense atmosphere, while
  // as a kick stage it gets past that rule and fails for lacking a restart.
  const Case cases[] = {
      {{{"", 1}, {"РД-0105", 1}}, 0, 1, "Двигатель не выбран"},
      {{{"РД-108", 4}, {"", 1}}, 0, 2, "Двигатель не выбран"},
      {{{"РД-219", 1}, {"РД-0105", 1}}, 0, 1, "Двигатель не подходит для плотных слоев"},
      {{{"РД-219", 1}}, 10000, 1, "Двигатель разгонного блока должен иметь повторный запуск"},
  };
  for (const Case& c : cases) {
    const TECSEntity rocket = RocketProject(W(), c.stages, 1000, c.maxMass);
    EXPECT_EQ(StageError(rocket, c.stage), c.error);
    EXPECT_FALSE(rocket.Has<TStageStats>()) << c.error;
  }
  // A kick stage need not fire in the dense atmosphere.
  const TECSEntity kick = RocketProject(W(), {{"С1.5400", 1}}, 1000, 10000);
  EXPECT_EQ(kick.Get<TStageStats>().error, "");
}

// A stage the calculation does not reach shows no figures of an earlier state, and a stage that
// has its engine again no longer reads as lacking one.
TEST_F(RocketDesignTest, AStageWithoutEngineLeavesTheStagesAboveWithoutFigures) {
  // Starting from a valid calculation gives both stages figures that could wrongly survive the
  // next one.
  const TECSEntity rocket = RocketProject(W(), Launcher, 1000);
  const TECSEntity engine = StageOf(rocket, 1).Get<TStageData>().engine;
  StageOf(rocket, 1).GetPtr<TStageData>().engine = TECSEntity::Null();
  // Changes the upper stage too, so its earlier figures would no longer match its engine count if
  // they were kept.
  StageOf(rocket, 2).GetPtr<TStageData>().count = 3;
  CalculateRocket(rocket);
  EXPECT_EQ(StageError(rocket, 1), "Двигатель не выбран");
  EXPECT_FALSE(StageOf(rocket, 2).Has<TStageStats>());
  StageOf(rocket, 1).GetPtr<TStageData>().engine = engine;
  StageOf(rocket, 2).GetPtr<TStageData>().engine = TECSEntity::Null();
  CalculateRocket(rocket);
  // Stage 1 has its engine back but gets no figures while stage 2 lacks one; its former error must
  // be gone as well.
  EXPECT_FALSE(StageOf(rocket, 1).Has<TStageStats>());
  EXPECT_EQ(StageError(rocket, 2), "Двигатель не выбран");
  // TStageStats is the sign of a valid design. TAddStagesStats alone proves nothing, since it can
  // outlast the calculation that made it.
  EXPECT_FALSE(rocket.Has<TStageStats>());
  EXPECT_TRUE(rocket.Has<TAddStagesStats>());  // left from the last good calculation
}

// Unlike a wrong engine choice, too little thrust does not stop the calculation. The share is the
// mass the engine can lift over the mass it has to lift: 203 kg of about 5 t is 4 %.
TEST_F(RocketDesignTest, WeakStageReportsItsThrustShareAndTheStagesAboveAreComputed) {
  // One "ОРМ-65" lifts 203 kg; the upper stage weighs about 5 t.
  const TECSEntity rocket = RocketProject(W(), {{"ОРМ-65", 1}, {"РД-0105", 1}}, 1000);
  EXPECT_EQ(StageError(rocket, 1), "Недостаточная тяга (4%)");
  // The same figures as in the valid launcher, because this stage carries the same 1000 kg and
  // does not depend on what stands below it.
  EXPECT_EQ(StageOf(rocket, 2).Get<TStageStats>(), (TStageStats{"", 3676, 253, 1, 4129, 69}));
  EXPECT_FALSE(rocket.Has<TStageStats>());
}

TEST_F(RocketDesignTest, DesignCostAndTimeApplyTheBonuses) {
  const TECSEntity rocket = RocketProject(W(), Launcher, 1000);
  EXPECT_EQ(RocketDesignCost(rocket), 1263);
  EXPECT_EQ(RocketDesignTime(rocket), 5);
  game.Player().GetPtr<TPermanentGlobalBonuses>().v[size_t(TGlobalBonus::RocketCost)] = -50;
  // The bonus was written to the permanent set, and the refresh is needed before the cost reflects
  // it: 1263 less 50 % is 631.5, cut to 631.
  game.Refresh();
  EXPECT_EQ(RocketDesignCost(rocket), 631);
  struct Case {
    int32_t time, expected;
  };
  // Design time is held within 1 to 24: 0 rises to 1, 30 drops to 24, and both limits themselves
  // pass unchanged.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{24, 24}, Case{30, 24}}) {
    rocket.GetPtr<TStageStats>().time = c.time;
    EXPECT_EQ(RocketDesignTime(rocket), c.expected) << c.time;
  }
}

TEST_F(RocketDesignTest, SavingCopiesTheDesignAndOpensTheCopy) {
  const TECSEntity project = RocketProject(W(), Launcher, 1000);
  // Copied out before saving, because saving replaces this project with a new working copy.
  const std::string name = project.Get<TRocketProject>().name;
  const TECSEntity saved = SaveRocketDesign(project);

  EXPECT_TRUE(saved.Has<TRocketTemplate>());
  EXPECT_EQ(saved.Get<TRocketProject>().name, name);
  EXPECT_EQ(saved.Get<TRocketType>(), TRocketType::Stages2);
  EXPECT_EQ(saved.Get<TStageStats>().mass, 383689);
  EXPECT_EQ(saved.Get<TAddStagesStats>().maxmass, 3302);
  EXPECT_EQ(StageOf(saved, 1).Get<TStageStats>().mass, 354904);
  EXPECT_EQ(StageOf(saved, 2).Get<TStageData>().engine, EngineNamed(W(), "РД-0105"));

  const TECSEntity copy = W().SingletonEntity<TSelectedRocketDesign>();
  EXPECT_NE(copy, saved);
  EXPECT_EQ(copy.Get<TUsedTemplate>().v, saved);
  EXPECT_EQ(copy.Get<TCompareTemplate>(), TCompareTemplate{false});
  EXPECT_EQ(copy.Get<TRocketProject>().name, name);
  EXPECT_EQ(copy.Get<TStageStats>(), saved.Get<TStageStats>());
  // Equal data in separate entities: editing the working copy must not alter the saved design.
  // With four slots each, the two designs hold eight stages.
  EXPECT_NE(StageOf(copy, 1), StageOf(saved, 1)) << "each design owns its stages";
  EXPECT_EQ(StageOf(copy, 1).Get<TStageData>(), StageOf(saved, 1).Get<TStageData>());
  // The old working copy's stages are gone; unused stage slots are copied too.
  EXPECT_EQ(W().Count<TStageData>(), 8);

  // The linked copy saved again becomes the next version of its design.
  EXPECT_EQ(SaveRocketDesign(copy).Get<TRocketProject>().name, name + "-2");
  // An unlinked project bearing a used name gets a version of that name.
  const TECSEntity other = RocketProject(W(), Launcher, 1000);
  // There is no link to a template here, only the same name. As the "-2" version is already taken,
  // saving has to move on to "-3".
  other.GetPtr<TRocketProject>().name = name;
  EXPECT_EQ(SaveRocketDesign(other).Get<TRocketProject>().name, name + "-3");

  // The working copy counts as changed after the next update.
  game.Refresh();
  EXPECT_TRUE(W().SingletonEntity<TSelectedRocketDesign>().Get<TCompareTemplate>().Changed);
}

TEST_F(RocketDesignTest, StartDesignWorkRefusesInvalidDesignsAndShortMoney) {
  const TECSEntity broken = RocketProject(W(), {{"", 1}}, 1000);
  // Ample money, so only the invalid design can be the reason for the refusal.
  game.Player().GetPtr<TMoney>().v = 100000;
  EXPECT_FALSE(StartRocketDesignWork(broken));

  const TECSEntity project = RocketProject(W(), Launcher, 1000);
  // One less than the design cost of 1263, the closest amount that must still be refused.
  game.Player().GetPtr<TMoney>().v = 1262;
  const int32_t entities = W().EntitiesCount();
  EXPECT_FALSE(StartRocketDesignWork(project));
  EXPECT_EQ(game.Player().Get<TMoney>().v, 1262);
  // A refusal must come before anything is changed: no money taken, no template saved, and the
  // same project still selected.
  EXPECT_EQ(W().EntitiesCount(), entities);
  EXPECT_EQ(W().Count<TRocketTemplate>(), 0);
  EXPECT_EQ(W().SingletonEntity<TSelectedRocketDesign>(), project);
}

TEST_F(RocketDesignTest, StartDesignWorkPaysSavesAndSchedulesTheWork) {
  const TECSEntity project = RocketProject(W(), Launcher, 1000);
  const std::string name = project.Get<TRocketProject>().name;
  game.Player().GetPtr<TMoney>().v = 2000;
  ASSERT_TRUE(StartRocketDesignWork(project));
  EXPECT_EQ(game.Player().Get<TMoney>().v, 2000 - 1263);
  const TECSEntity saved = W().SingletonEntity<TRocketTemplate>();
  // The work is attached to the saved template, not to the working copy. Its length is the 5 that
  // the calculation gave the launcher.
  EXPECT_EQ(saved.Get<TDesigning>(), TDesigning{5});
  EXPECT_EQ(saved.Get<TFutureEvent>(), (TFutureEvent{5, "Разработка " + name + " завершена"}));
  EXPECT_EQ(W().SingletonEntity<TSelectedRocketDesign>().Get<TUsedTemplate>().v, saved);
}
