// The rocket designer's edits: the rocket types' stage counts, the engine picker's rules, and
// refusals that leave the working design as it was.
#include "mechanics/actions/rocket_designer_actions.h"

#include <functional>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "mechanics/design/rocket_design.h"
#include "mechanics/research/research.h"
#include "model/components.h"

namespace {

// Edits one working rocket project in a full test game: its type, stage engines, payload and
// kick-stage mass. Engines are picked by their properties instead of by name, so the tests depend
// on the rules and not on particular engines. Refusals are checked with dumps of the whole world,
// and accepted edits by reading the components of the project and its stages.
class RocketDesignerActions : public ::testing::Test {
 protected:
  void SetUp() override {
    Project = NewRocketProject(W());
    // Settles the new project, so its own follow-up work does not show up later as a difference
    // between dumps.
    Game.Refresh();
  }
  TECSWorld& W() { return Game.W(); }
  // Types are locked until included here; SetRocketType refuses the others with RocketTypeLocked.
  void Unlock(TRocketType type) {
    W().SingletonRef<TUnlockedRocketTypes>().types.Include(type);
  }
  // The first engine matching, made researched.
  TECSEntity ResearchedEngine(const std::function<bool(TECSEntity)>& wanted) {
    // Completes just the node the engine points to, not that node's own prerequisites. An engine
    // without a requirement is returned as it is, and null means that no engine matched.
    for (TECSEntity e : W().Storage<TEngineData>().Entities()) {
      if (!wanted(e)) continue;
      TResearchRequired required;
      if (e.TryGet(required)) TECSEntity{&W(), required.e.Id}.Put(TResearchComplete{});
      return e;
    }
    return TECSEntity::Null();
  }
  // Gives null once every engine is researched, so callers have to check the result.
  TECSEntity Unresearched() {
    for (TECSEntity e : W().Storage<TEngineData>().Entities())
      if (!IsResearched(e)) return e;
    return TECSEntity::Null();
  }

  TTestGame Game = NewTestGame();
  TECSEntity Project;
};

TEST(RocketTypes, MapToTheirStageCounts) {
  EXPECT_EQ(StageCountOfType(TRocketType::Stages1), 1);
  EXPECT_EQ(StageCountOfType(TRocketType::Stages2), 2);
  EXPECT_EQ(StageCountOfType(TRocketType::Stages3), 3);
  EXPECT_EQ(StageCountOfType(TRocketType::Stages4), 4);
  EXPECT_EQ(StageCountOfType(TRocketType::RB), 1);
}

TEST_F(RocketDesignerActions, RefusalsLeaveTheDesignAsItWas) {
  // Lacks both properties, so research is not what keeps it off the first stage.
  const TECSEntity vacuum = ResearchedEngine([](TECSEntity e) {
    return !e.Has<TEngineAtmospheric>() && !e.Has<TEngineRestartable>();
  });
  ASSERT_FALSE(vacuum.IsNull());
  // Looked up after the vacuum engine, because completing that engine's node could also open the
  // engine found here.
  const TECSEntity locked = Unresearched();
  ASSERT_FALSE(locked.IsNull());
  // Settles the research just completed before the first dump is taken.
  Game.Refresh();
  // All rows share one project, which works because none of them may change it: it stays a
  // one-stage launcher without an engine throughout. That is why stage 2 does not exist and why
  // development is incomplete.
  const struct {
    const char* name;
    std::function<TActionResult()> action;
    TRefusal expected;
  } cases[] = {
      {"locked type", [&] { return SetRocketType(Project, TRocketType::Stages4); },
       TRefusal::RocketTypeLocked},
      {"stage beyond the type", [&] { return SetStageEngine(Project, 2, vacuum); },
       TRefusal::NoSuchStage},
      {"engine not researched", [&] { return SetStageEngine(Project, 1, locked); },
       TRefusal::EngineNotResearched},
      {"vacuum engine on the first stage", [&] { return SetStageEngine(Project, 1, vacuum); },
       TRefusal::EngineNotAtmospheric},
      {"not an engine", [&] { return SetStageEngine(Project, 1, Game.Player()); },
       TRefusal::NoEngine},
      {"no engines", [&] { return SetStageEngineCount(Project, 1, 0); },
       TRefusal::BadEngineCount},
      {"payload of 0 kg", [&] { return SetDesignPayload(Project, 0); }, TRefusal::BadMass},
      {"kick-stage mass of a launcher", [&] { return SetKickStageMass(Project, 500); },
       TRefusal::NotAKickStage},
      {"development without an engine",
       [&] { return StartRocketDevelopment(Project, "Р-1"); }, TRefusal::DesignIncomplete},
      {"not the working design", [&] { return SetDesignPayload(Game.Player(), 100); },
       TRefusal::WrongTarget},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each row, so a change made by one row is reported there and not again by the
    // rows after it.
    const std::vector<uint8_t> before = CanonicalDump(W());
    const TActionResult result = c.action();
    EXPECT_EQ(result.Code, c.expected) << result.Text;
    EXPECT_FALSE(result.Text.empty());
    EXPECT_TRUE(CanonicalDump(W()) == before);
  }
}

TEST_F(RocketDesignerActions, AKickStageTakesOnlyRestartableEnginesAndKeepsItsMass) {
  // Both unlocks come first, as a locked type would be refused before any stage count or mass
  // could change.
  Unlock(TRocketType::RB);
  Unlock(TRocketType::Stages3);
  ASSERT_TRUE(SetRocketType(Project, TRocketType::Stages3));
  EXPECT_EQ(Project.Get<TStagesData>().count, 3);
  ASSERT_TRUE(SetDesignPayload(Project, 700));
  ASSERT_TRUE(SetRocketType(Project, TRocketType::RB));
  EXPECT_EQ(Project.Get<TStagesData>().count, 1);
  // The payload of 700 entered for the launcher becomes the kick stage's mass limit when the type
  // changes.
  EXPECT_EQ(Project.Get<TIsRBDesign>().max_mass, 700);
  ASSERT_TRUE(SetKickStageMass(Project, 2000));
  EXPECT_EQ(Project.Get<TIsRBDesign>().max_mass, 2000);
  // Suits a first stage but not a kick stage. The same engine is refused and later accepted, so
  // the rocket type alone makes the difference.
  const TECSEntity single = ResearchedEngine(
      [](TECSEntity e) { return e.Has<TEngineAtmospheric>() && !e.Has<TEngineRestartable>(); });
  ASSERT_FALSE(single.IsNull());
  EXPECT_EQ(SetStageEngine(Project, 1, single).Code, TRefusal::EngineNotRestartable);
  // Going back to a launcher drops the kick-stage component, and the restart rule goes with it.
  ASSERT_TRUE(SetRocketType(Project, TRocketType::Stages1));
  EXPECT_FALSE(Project.Has<TIsRBDesign>());
  ASSERT_TRUE(SetStageEngine(Project, 1, single));
  ASSERT_TRUE(SetStageEngineCount(Project, 1, 3));
  // Stages are entities of their own; the project keeps their ids, so the engine and its count are
  // read from the stage.
  const TECSEntity stage{&W(), Project.Get<TStagesData>().stages[0].Id};
  EXPECT_EQ(stage.Get<TStageData>().engine, single);
  EXPECT_EQ(stage.Get<TStageData>().count, 3);
  // Still pending, because nothing has been refreshed since the edits.
  EXPECT_TRUE(Project.Has<TRequestCalculateStageStats>());
}

TEST_F(RocketDesignerActions, ASavedDesignOpenedInTheDesignerIsReadOnly) {
  // The project stands in as its own template: having the link is enough to make it read-only,
  // whatever it points to.
  Project.Add(TUsedTemplate{Project});
  EXPECT_EQ(SetDesignPayload(Project, 100).Code, TRefusal::ReadOnlyDesign);
}

}  // namespace
