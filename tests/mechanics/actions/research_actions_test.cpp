// Choosing the current research: refusals name what is missing, a bonus node included, and
// change nothing.
#include "mechanics/actions/research_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/game_fixture.h"
#include "mechanics/research/research.h"
#include "model/components.h"

namespace {

// Each test starts a new game, looks research nodes up by name and tries to start or queue them. A
// shared helper handles refusals: it compares the code, looks for a fragment in the message and
// dumps the world before and after. The last test goes further and takes the queue through a save,
// then cuts its storage out of the bytes to load a world that never had one and play it on.
class ResearchActions : public ::testing::Test {
 protected:
  TTestGame Game = NewTestGame();
  TECSWorld& W() { return Game.W(); }

  void ExpectRefused(TECSEntity node, TRefusal code, const std::string& part) {
    const std::vector<uint8_t> before = CanonicalDump(W());
    const TActionResult result = StartResearch(node);
    EXPECT_EQ(result.Code, code) << result.Text;
    // An empty fragment is found in any text, so a caller who passes "" checks the code alone.
    EXPECT_NE(result.Text.find(part), std::string::npos) << result.Text;
    EXPECT_TRUE(CanonicalDump(W()) == before);
  }
};

TEST_F(ResearchActions, ABonusNodePrerequisiteIsNamedByWhatItStillLacks) {
  const TECSEntity node = ResearchNodeNamed(W(), "РД-108");
  // The component stores only an id; joined with this world it becomes an entity that can be asked
  // for components.
  const TECSEntity required{&W(), node.Get<TResearchRequired>().e.Id};
  ASSERT_FALSE(required.Has<TResearchNode>());  // a bonus node: it has no name of its own
  ASSERT_TRUE(required.Has<TResearchMultiRequire>());
  ExpectRefused(node, TRefusal::PrerequisiteMissing, "бонусное достижение");
  // Its open requirements are listed by name.
  const TResearchMultiRequire multi = required.Get<TResearchMultiRequire>();
  TECSEntity open;
  // Stops at the first requirement that has a name and is not complete. Only the first `count`
  // places of the array are in use.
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
  // Completed by hand only now: the refusal above needs this same node still open.
  done.Put(TResearchComplete{});
  ExpectRefused(done, TRefusal::AlreadyResearched, "«ОРМ-65»");
  ExpectRefused(Game.Player(), TRefusal::WrongTarget, "");
}

TEST_F(ResearchActions, AnOpenNodeBecomesTheCurrentResearch) {
  ResearchNodeNamed(W(), "ОРМ-65").Put(TResearchComplete{});
  const TECSEntity node = ResearchNodeNamed(W(), "РД-101");
  // The second call, for the message, is evaluated only if the first one fails, so a success
  // starts the research once.
  ASSERT_TRUE(StartResearch(node)) << StartResearch(node).Text;
  EXPECT_TRUE(node.Has<TCurrentResearch>());
  EXPECT_EQ(W().Count<TCurrentResearch>(), 1);
}

// A save made before the research queue existed: the game's save of today without the queue's
// storage, which the game registered last (when the queue was first used).
std::vector<uint8_t> WithoutQueueStorage(std::vector<uint8_t> bytes, const TECSWorld& world) {
  // The save holds names with two bytes a character, low byte first, so a zero follows each of
  // these plain Latin letters.
  std::vector<uint8_t> name;
  for (const char c : std::string("TECSStorage<uComponents.TResearchQueued>")) {
    name.push_back(uint8_t(c));
    name.push_back(0);
  }
  const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  EXPECT_NE(at, bytes.end());
  // The four bytes ahead of the name go with it, and so does everything up to the end; this works
  // only while the queue's storage is the last one.
  bytes.erase(at - 4, bytes.end());
  // The number of storages lies after 12 bytes and two runs of four-byte items: with a sparse size
  // of 100 and 5 free items, at 12 + 400 + 20 = 432. Only its low byte is lowered, so that byte
  // must not be 0.
  const size_t count = 12 + 4 * size_t(world.SparseSize) + 4 * size_t(world.NFreeItems);
  bytes[count] = uint8_t(bytes[count] - 1);
  return bytes;
}

TEST_F(ResearchActions, TheQueueIsSavedAndAnOlderSaveLoadsWithAnEmptyQueue) {
  const TECSEntity current = ResearchNodeNamed(W(), "ОРМ-65");
  const TECSEntity queued = ResearchNodeNamed(W(), "ПС-1");
  ASSERT_TRUE(StartResearch(current));
  ASSERT_TRUE(QueueResearch(queued));
  const std::unique_ptr<TECSWorld> loaded = LoadBytes(DumpBytes(W()));
  EXPECT_EQ(QueuePlace(ResearchNodeNamed(*loaded, "ПС-1")), 1);

  // With the queue emptied first, cutting its storage loses no entries, and the two worlds can be
  // compared as equal below.
  ASSERT_TRUE(UnqueueResearch(queued));
  const std::vector<uint8_t> today = DumpBytes(W());
  const std::vector<uint8_t> older = WithoutQueueStorage(today, W());
  ASSERT_LT(older.size(), today.size());
  std::unique_ptr<TECSWorld> old = LoadBytes(older);
  EXPECT_EQ(old->Count<TResearchQueued>(), 0);
  EXPECT_TRUE(CanonicalDump(*old) == CanonicalDump(W()));
  // The older game plays on: its research completes and nothing else is started.
  TTestGame game = StartTestGame(std::move(old));
  // The limit of 24 months ends the loop even if the research never completes; the check after it
  // then fails.
  for (int month = 0; month < 24 && game.W().Count<TCurrentResearch>() > 0; ++month)
    game.NextTurn();
  EXPECT_TRUE(ResearchNodeNamed(game.W(), "ОРМ-65").Has<TResearchComplete>());
  EXPECT_EQ(game.W().Count<TCurrentResearch>(), 0);
}

}  // namespace
