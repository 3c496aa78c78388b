// Choosing the current research: refusals name what is missing, a bonus node included, and
// change nothing.
#include "mechanics/actions/research_actions.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "model/components.h"

namespace {

// Starts research on nodes of the full test game and checks both the refusal code and the words
// shown to the player. ExpectRefused compares dumps of the whole world around the call, so a
// refused node must not become current. Prerequisites are entities reached through
// TResearchRequired, either a plain node with a name or a bonus node that groups several
// requirements.
class ResearchActions : public ::testing::Test {
 protected:
  TTestGame Game = NewTestGame();
  TECSWorld& W() { return Game.W(); }

  void ExpectRefused(TECSEntity node, TRefusal code, const std::string& part) {
    const std::vector<uint8_t> before = CanonicalDump(W());
    const TActionResult result = StartResearch(node);
    EXPECT_EQ(result.Code, code) << result.Text;
    // An empty part is found in any text, so passing "" checks the code alone.
    EXPECT_NE(result.Text.find(part), std::string::npos) << result.Text;
    EXPECT_TRUE(CanonicalDump(W()) == before);
  }
};

TEST_F(ResearchActions, ABonusNodePrerequisiteIsNamedByWhatItStillLacks) {
  const TECSEntity node = ResearchNodeNamed(W(), "РД-108");
  // The component stores an id, so a usable handle is put together from it and the world.
  const TECSEntity required{&W(), node.Get<TResearchRequired>().e.Id};
  ASSERT_FALSE(required.Has<TResearchNode>());  // a bonus node: it has no name of its own
  ASSERT_TRUE(required.Has<TResearchMultiRequire>());
  ExpectRefused(node, TRefusal::PrerequisiteMissing, "бонусное достижение");
  // Its open requirements are listed by name.
  const TResearchMultiRequire multi = required.Get<TResearchMultiRequire>();
  TECSEntity open;
  // Stops at the first requirement that has a name and is not complete; entries that are not
  // research nodes are passed over.
  for (int32_t i = 0; i < multi.count && open.IsNull(); ++i) {
    const TECSEntity item{&W(), multi.requires_[size_t(i)].Id};
    if (item.Has<TResearchNode>() && !item.Has<TResearchComplete>()) open = item;
  }
  ASSERT_FALSE(open.IsNull());
  ExpectRefused(node, TRefusal::PrerequisiteMissing, "«" + open.Get<TResearchNode>().Name + "»");
}

TEST_F(ResearchActions, RefusalsOfPlainNodes) {
  ExpectRefused(ResearchNodeNamed(W(), "2 ступени"), TRefusal::PrerequisiteMissing, "«ОРМ-65»");
  const TECSEntity done = ResearchNodeNamed(W(), "ОРМ-65");
  // The line above named this node as missing, so it starts unresearched and has to be completed
  // by hand.
  done.Put(TResearchComplete{});
  ExpectRefused(done, TRefusal::AlreadyResearched, "«ОРМ-65»");
  ExpectRefused(Game.Player(), TRefusal::WrongTarget, "");
}

TEST_F(ResearchActions, AnOpenNodeBecomesTheCurrentResearch) {
  // Completed first so that the prerequisite does not block the node below.
  ResearchNodeNamed(W(), "ОРМ-65").Put(TResearchComplete{});
  const TECSEntity node = ResearchNodeNamed(W(), "РД-101");
  // The second call is evaluated only if the first one fails, so a success is not started twice.
  ASSERT_TRUE(StartResearch(node)) << StartResearch(node).Text;
  EXPECT_TRUE(node.Has<TCurrentResearch>());
  EXPECT_EQ(W().Count<TCurrentResearch>(), 1);
}

}  // namespace
