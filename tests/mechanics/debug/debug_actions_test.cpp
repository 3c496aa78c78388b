// The developer tools on a running game and on small problem worlds.
#include "mechanics/debug/debug_actions.h"

#include <gtest/gtest.h>

#include "common/problem_test_world.h"
#include "mechanics/session/game_session.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// Tests the developer tools at two scales. UnlockAll and BuildAll run on a full new game, where
// each success also plays one month and a refusal must leave money and date as they were.
// Revealing problems, picking a design, giving experience and the stage log run on a small world
// whose designs and problems are built by hand. The set returned here, with each valid fact in it,
// is what a fully revealed problem is compared with.
TProblemKnown AllFacts() { return TProblemKnown::FromBits(TProblemKnown::ValidMask()); }

// Counts the research nodes that lack TResearchComplete. Taken before and after a tool runs, it
// shows how much was finished.
int32_t OpenResearch(TECSWorld& world) {
  int32_t open = 0;
  for (auto [item, node] : world.Each<TResearchNode>()) {
    (void)node;
    if (!item.Has<TResearchComplete>()) ++open;
  }
  return open;
}

// The tool pays the player and then lets a month pass, and it is in that month that the research
// is completed.
TEST(DebugTools, UnlockAllPaysAndFinishesTheResearchInAMonth) {
  TGameSession game = TGameSession::NewGame();
  TECSWorld& w = game.World();
  const int32_t start = CurrentDate(w);
  const int32_t openBefore = OpenResearch(w);
  // Needs enough open items at the start for the later check against half of them to mean
  // something.
  ASSERT_GT(openBefore, 10);

  ASSERT_TRUE(UnlockAll(game).Ok());
  EXPECT_EQ(CurrentDate(w), start + 1);
  EXPECT_GT(game.Player().Get<TMoney>().v, 900000);
  EXPECT_LT(OpenResearch(w), openBefore / 2);
  // The refresh's update ran: nothing waits to be shown from the month.
  EXPECT_EQ(w.Count<TShowNotification>(), 0);
}

// The tool checks before it acts: one open item that already has progress makes it refuse, with no
// money paid and no month played.
TEST(DebugTools, UnlockAllRefusesWhenAnItemHasProgressAndChangesNothing) {
  TGameSession game = TGameSession::NewGame();
  TECSWorld& w = game.World();
  TECSEntity started = TECSEntity::Null();
  for (auto [item, node] : w.Each<TResearchNode>()) {
    (void)node;
    if (!item.Has<TResearchComplete>()) {
      started = item;
      break;
    }
  }
  ASSERT_FALSE(started.IsNull());
  // A progress of 7 is easy to recognise afterwards, so any overwriting by the refused tool would
  // show.
  started.Put(TResearchProgress{7});
  const int32_t money = game.Player().Get<TMoney>().v;
  const int32_t date = CurrentDate(w);

  const TActionResult result = UnlockAll(game);
  EXPECT_EQ(result.Code, TRefusal::AlreadyAdded);
  EXPECT_NE(result.Text.find("TResearchProgress already added"), std::string::npos) << result.Text;
  // The check can be asked for by itself and gives the same refusal as the action.
  EXPECT_EQ(CanUnlockAll(w).Code, TRefusal::AlreadyAdded);
  EXPECT_EQ(game.Player().Get<TMoney>().v, money);
  EXPECT_EQ(CurrentDate(w), date);
  EXPECT_EQ(started.Get<TResearchProgress>().v, 7);
}

TEST(DebugTools, BuildAllPutsEveryBuildingAtItsLastLevel) {
  TGameSession game = TGameSession::NewGame();
  TECSWorld& w = game.World();
  // An upgrade under way and its event go.
  for (auto [building, def] : w.Each<TBuildingDef>()) {
    (void)def;
    building.Put(TBuildingUpgrade{1});
    building.Put(TFutureEvent{CurrentDate(w) + 5, "улучшение"});
    // One building under upgrade is enough. The rest start without one, so both cases are covered.
    break;
  }
  const int32_t start = CurrentDate(w);
  ASSERT_TRUE(BuildAll(game).Ok());
  EXPECT_EQ(CurrentDate(w), start + 1);
  int32_t buildings = 0;
  for (auto [building, def] : w.Each<TBuildingDef>()) {
    ++buildings;
    // Levels count from zero, so a building with four levels ends at level 3.
    EXPECT_EQ(building.Get<TBuildingLevel>().v, int32_t(def.levels.size()) - 1) << def.name;
    EXPECT_FALSE(building.Has<TBuildingUpgrade>()) << def.name;
    EXPECT_FALSE(building.Has<TFutureEvent>()) << def.name;
  }
  // Without this the loop above would also pass in a world that has no buildings.
  EXPECT_GT(buildings, 3);
}

class DebugReveal : public TProblemWorldTest {
 protected:
  // A rocket with six problems, the third solved.
  TECSEntity Rocket() {
    const TECSEntity rocket = AddRocketDesign(80);
    for (int i = 0; i < 6; ++i) Problems.push_back(AddProblem(rocket, TemplateName(i)));
    TProblemState solved;
    solved.solved = true;
    // Put after the problem was made, so it replaces the state that problem started with. The
    // index is also the position on the rocket, which the staged reveal goes by.
    Problems[2].Put(solved);
    return rocket;
  }
  // Takes names from the template storage by position, so different numbers give problems of
  // different templates.
  std::string TemplateName(int i) {
    auto& storage = World.Storage<TProblemTemplate>();
    return storage.Payload[size_t(i)].name;
  }
  TProblemInfo Info(int i) { return Problems[size_t(i)].Get<TProblemInfo>(); }
  std::vector<TECSEntity> Problems;
};

// The reveal covers the whole world, payload designs as well as rockets.
TEST_F(DebugReveal, FullRevealMakesEveryProblemKnown) {
  Rocket();
  const TECSEntity payload = AddPayloadDesign(TSCClass{}, 70);
  const TECSEntity other = AddProblem(payload, TemplateName(7));
  RevealAllProblems(World);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Info(i).info, 100);
    EXPECT_EQ(Info(i).known, AllFacts());
  }
  EXPECT_EQ(other.Get<TProblemInfo>().known, AllFacts());
}

// What a problem shows depends on its position in the design: name and danger, everything,
// nothing, or solved. One rocket with six problems thus displays the different looks together.
TEST_F(DebugReveal, StagedRevealShowsEachLookOfACard) {
  Rocket();
  const TECSEntity secondTemplate = Template(TemplateName(1));
  RevealProblemsStaged(World);
  EXPECT_EQ(Info(0).info, 25);
  EXPECT_EQ(Info(0).known, (TProblemKnown{TProblemFact::pfName, TProblemFact::pfDanger}));
  EXPECT_EQ(Info(1).info, 100);
  // The danger is written to the template, not to the problem, so other problems made from that
  // template share it.
  EXPECT_EQ(secondTemplate.Get<TProblemTemplate>().danger, TProblemDanger::pdCatastrophic);
  // Solved at position 3: fully known.
  EXPECT_EQ(Info(2).known, AllFacts());
  EXPECT_EQ(Info(3).info, 0);
  EXPECT_TRUE(Info(3).known.Empty());
  EXPECT_EQ(Info(4).info, 100);
  EXPECT_TRUE(Problems[4].Get<TProblemState>().solved);
  EXPECT_TRUE(Info(5).known.Empty());
}

// Live designs come before archived ones whatever the counts: two problems on a live rocket beat
// four on an archived one. On a tie, the design made first wins.
TEST_F(DebugReveal, MostTroubledDesignPrefersTheLiveOneWithMostProblems) {
  EXPECT_TRUE(MostTroubledDesign(World, false).IsNull());
  const TECSEntity archived = AddRocketDesign(80);
  for (int i = 0; i < 4; ++i) AddProblem(archived, TemplateName(i));
  archived.Add(TRocketArchived{});
  // Only archived designs have problems: the archived one counts.
  EXPECT_EQ(MostTroubledDesign(World, false), archived);
  const TECSEntity two = AddRocketDesign(80);
  AddProblem(two, TemplateName(0));
  AddProblem(two, TemplateName(1));
  const TECSEntity alsoTwo = AddRocketDesign(80);
  AddProblem(alsoTwo, TemplateName(0));
  AddProblem(alsoTwo, TemplateName(1));
  EXPECT_EQ(MostTroubledDesign(World, false), two);
  EXPECT_TRUE(MostTroubledDesign(World, true).IsNull());

  // Experience of 5 is brought up to 12, while 30 is left alone and not added to.
  XP(two) = 5;
  GiveDebugDesignXP(two);
  EXPECT_EQ(XP(two), 12);
  XP(two) = 30;
  GiveDebugDesignXP(two);
  EXPECT_EQ(XP(two), 30);
}

// Januaries fall on months 0, 12 and 24, so month 25 gives three lines. A step finished in January
// itself is left to the next line: month 12 counts those of months 0 and 11, which makes 2.
TEST_F(DebugReveal, StageLogCountsStepsFinishedBeforeEachJanuary) {
  Date() = 25;
  World.NewEntity().Add(TPrimaryFinished{0});
  World.NewEntity().Add(TPrimaryFinished{11});
  World.NewEntity().Add(TPrimaryFinished{12});
  World.NewEntity().Add(TPrimaryFinished{20});
  const std::vector<std::string> lines = StageLogLines(World);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], FormatGameDate(0) + ": 0");
  EXPECT_EQ(lines[1], FormatGameDate(12) + ": 2");
  EXPECT_EQ(lines[2], FormatGameDate(24) + ": 4");
}

// Percentages keep at most two decimals and drop trailing zeros: 0.123456 gives 12.35%. Values
// above one are not cut to 100%, and a negative zero or a tiny chance reads as plain 0%.
TEST(DebugTools, ContractChanceText) {
  const struct {
    float Chance;
    const char* Text;
  } cases[] = {{0.f, "0%"}, {0.5f, "50%"}, {0.125f, "12.5%"}, {0.123456f, "12.35%"},
               {1.25f, "125%"}, {-0.0f, "0%"}, {0.00001f, "0%"}};
  for (const auto& c : cases) EXPECT_EQ(ContractChanceText(c.Chance), c.Text) << c.Chance;
}

}  // namespace
