// Research: availability, picking the current node, monthly progress, unlocks and bonus nodes.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/game_fixture.h"
#include "common/mini_world.h"
#include "mechanics/actions/research_actions.h"
#include "mechanics/research/research.h"

namespace {

using ResearchTest = TMiniWorldTest;

// IsResearched asks whether the entity's requirement is met: having no requirement counts as met,
// and an incomplete required node does not.
TEST_F(ResearchTest, ResearchedWhenNothingOrACompleteNodeIsRequired) {
  const TECSEntity root = AddNode("Корень", 10);
  const TECSEntity item = World.NewEntity();
  EXPECT_TRUE(IsResearched(World.NewEntity()));
  item.Add(TResearchRequired{root});
  EXPECT_FALSE(IsResearched(item));
  // True although root itself is not complete: it requires nothing, and its own completion is not
  // what is asked.
  EXPECT_TRUE(IsResearched(root));
  root.Add(TResearchComplete{});
  EXPECT_TRUE(IsResearched(item));
  const TECSEntity orphan = World.NewEntity();
  // A requirement that points at no node differs from having no requirement: it can't be met.
  orphan.Add(TResearchRequired{TECSEntity::Null()});
  EXPECT_FALSE(IsResearched(orphan));
}

TEST_F(ResearchTest, SelectRefusesCompleteLockedAndNonNodes) {
  const TECSEntity done = AddNode("Готово", 10);
  done.Add(TResearchComplete{});
  const TECSEntity locked = AddNode("Закрыто", 10, AddNode("Нужно", 10));
  const TECSEntity plus = AddPlus(0, {});
  const TECSEntity current = AddNode("Текущее", 10);
  ASSERT_TRUE(SelectResearch(current));
  // Taken after a node became current, so the comparisons below also prove that a refused pick
  // does not drop the current research.
  const auto before = CanonicalDump(World);
  for (TECSEntity e : {done, locked, plus, TECSEntity::Null()}) {
    EXPECT_FALSE(SelectResearch(e));
    EXPECT_EQ(CanonicalDump(World), before);
  }
  EXPECT_TRUE(SelectResearch(current));  // picking the current node again keeps it
  EXPECT_EQ(CanonicalDump(World), before);
}

// A turn brings 100 points and all of them go to the current node. A gets 100, B gets 100, then A
// reaches 200, still under its cost of 250, so nothing completes and the pool ends at 0.
TEST_F(ResearchTest, SwitchingKeepsPartialProgress) {
  const TECSEntity a = AddNode("А", 250);
  const TECSEntity b = AddNode("Б", 1000);
  Start();
  ASSERT_TRUE(SelectResearch(a));
  NextTurn();
  EXPECT_EQ(a.Get<TResearchProgress>().v, 100);
  ASSERT_TRUE(SelectResearch(b));
  EXPECT_FALSE(a.Has<TCurrentResearch>());
  NextTurn();
  EXPECT_EQ(b.Get<TResearchProgress>().v, 100);
  ASSERT_TRUE(SelectResearch(a));
  NextTurn();
  EXPECT_EQ(a.Get<TResearchProgress>().v, 200);
  EXPECT_EQ(b.Get<TResearchProgress>().v, 100);
  EXPECT_EQ(Points(), 0);
}

// The sum of progress, pool and the turn's 100 is compared with the cost. For cost 250 it is 100 +
// 100 + 100 = 300, so the node completes and 50 stay in the pool. For cost 301 the same 300 falls
// one short and all of it becomes progress.
TEST_F(ResearchTest, CompletionKeepsTheRestInThePool) {
  const struct {
    int32_t cost, progress, pool, leftover;
    bool completes;
  } cases[] = {
      {300, 100, 100, 0, true},  // pool + progress exactly the cost: empty pool
      {250, 100, 100, 50, true},
      {0, 0, -100, 0, true},     // cost 0 completes even with an empty pool
      {301, 100, 100, 0, false},
  };
  for (const auto& c : cases) {
    // A fresh world for each row, so no node or points carry over from the previous one.
    TMiniWorld w;
    const TECSEntity node = w.AddNode("Узел", c.cost);
    if (c.progress > 0) node.Add(TResearchProgress{c.progress});
    ASSERT_TRUE(SelectResearch(node));
    w.Points() = c.pool;  // the turn adds 100 before the progress step
    w.Start();
    const auto shown = w.NextTurn();
    EXPECT_EQ(node.Has<TResearchComplete>(), c.completes) << c.cost;
    EXPECT_EQ(w.Points(), c.leftover) << c.cost;
    if (c.completes) {
      EXPECT_FALSE(node.Has<TCurrentResearch>());
      EXPECT_FALSE(node.Has<TResearchProgress>());
      EXPECT_EQ(shown, std::vector<std::string>{"Исследование Узел завершено"});
    } else {
      EXPECT_EQ(node.Get<TResearchProgress>().v, c.progress + c.pool + 100);
      EXPECT_TRUE(shown.empty());
    }
  }
}

// Two idle turns save 200 points and the third adds 100; the node takes its 150 from these 300 and
// leaves 150.
TEST_F(ResearchTest, PointsAccumulateWithoutACurrentNode) {
  Start();
  NextTurn();
  NextTurn();
  const TECSEntity node = AddNode("Узел", 150);
  ASSERT_TRUE(SelectResearch(node));
  NextTurn();
  EXPECT_TRUE(node.Has<TResearchComplete>());
  EXPECT_EQ(Points(), 150);
}

TEST_F(ResearchTest, RocketTypeUnlocksOnePerNewTypeInOrder) {
  const TECSEntity node = AddNode("Ракеты", 0);
  // Listed with RB first, yet the messages below name Stages3 before it, so the order written here
  // does not matter. Stages1 gets no message because it is not new to the player.
  node.Add(TUnlockRocketType{TRocketTypes{TRocketType::RB, TRocketType::Stages1, TRocketType::Stages3}});
  ASSERT_TRUE(SelectResearch(node));
  Start();
  const auto shown = NextTurn();
  EXPECT_EQ(shown, (std::vector<std::string>{"Исследование Ракеты завершено",
                                             "Разблокирован тип ракет: 3 ступени",
                                             "Разблокирован тип ракет: Разгонный блок (1 ступень)"}));
  EXPECT_EQ(Player.Get<TUnlockedRocketTypes>().types,
            (TRocketTypes{TRocketType::Stages1, TRocketType::Stages3, TRocketType::RB}));
}

TEST_F(ResearchTest, RangeUnlockLastsUntilTheNextUpdate) {
  AddFreeBuilding(TBuildingKind::bkAntenna, 1);
  const TECSEntity node = AddNode("Луна", 0);
  node.Add(TUnlockRange{TSpaceRange::Lunar});
  const TECSEntity known = AddNode("Орбита", 0);
  known.Add(TUnlockRange{TSpaceRange::LowOrbit});
  Start();
  ASSERT_TRUE(SelectResearch(node));
  // TakeTurn is called without Refresh so that the allowed ranges can be checked between the two.
  // Lunar is open after the turn, and Refresh, which also returns the messages, takes it away
  // again.
  Session->TakeTurn();
  EXPECT_TRUE(Player.Get<TAllowedRanges>().v.Contains(TSpaceRange::Lunar));
  EXPECT_EQ(Refresh(), (std::vector<std::string>{"Исследование Луна завершено",
                                                 "Космическая эра: открыто Лунная орбита"}));
  EXPECT_FALSE(Player.Get<TAllowedRanges>().v.Contains(TSpaceRange::Lunar));
  ASSERT_TRUE(SelectResearch(known));
  // Only the completion line is expected: unlocking LowOrbit opens nothing new here, so no range
  // message follows.
  EXPECT_EQ(NextTurn(), std::vector<std::string>{"Исследование Орбита завершено"});
}

// A bonus node completes by itself once enough of its listed nodes are complete: the first
// argument of AddPlus is how many, so 0 with an empty list needs nothing and 2 needs both. A
// building requirement comes on top of that count.
TEST_F(ResearchTest, BonusNodes) {
  const TECSEntity a = AddNode("А", 0);
  const TECSEntity b = AddNode("Б", 1000);
  a.Add(TResearchComplete{});
  const TECSEntity free = AddPlus(0, {});
  const TECSEntity oneOfTwo = AddPlus(1, {a, b});
  const TECSEntity both = AddPlus(2, {a, b});
  const TECSEntity withLab = AddPlus(1, {a});
  withLab.Add(TResearchBuildingReq{TBuildingKind::bkLab, 2});
  const TECSEntity lab = AddFreeBuilding(TBuildingKind::bkLab, 1);
  const TECSEntity chained = AddPlus(1, {both});
  Start();
  EXPECT_EQ(CountCompleteRequirements(both), 1);
  // Zero although the node is complete: the count covers the nodes it depends on, and it has none.
  EXPECT_EQ(CountCompleteRequirements(a), 0);
  EXPECT_TRUE(NextTurn().empty());  // completion is silent
  EXPECT_TRUE(free.Has<TResearchComplete>());
  EXPECT_TRUE(oneOfTwo.Has<TResearchComplete>());
  EXPECT_FALSE(both.Has<TResearchComplete>());
  EXPECT_FALSE(withLab.Has<TResearchComplete>());  // building requirement not met
  // The last prerequisite and the bonus node complete in the same turn.
  b.Put(TResearchProgress{1000});
  ASSERT_TRUE(SelectResearch(b));
  NextTurn();
  EXPECT_TRUE(both.Has<TResearchComplete>());
  // The lab finishing its upgrade in a turn completes its bonus node in that turn.
  lab.Add(TBuildingUpgrade{2});
  // Due next month, so the turn below finishes the upgrade and raises the lab from level 1 to the
  // required 2.
  lab.Add(TFutureEvent{Date() + 1, ""});
  NextTurn();
  EXPECT_TRUE(withLab.Has<TResearchComplete>());
  // Depends on another bonus node, which completed a turn earlier; by now the chain must have been
  // followed.
  EXPECT_TRUE(chained.Has<TResearchComplete>());
}

TEST_F(ResearchTest, TwoCurrentNodesAreAProgrammingError) {
  // The tags are added directly because SelectResearch moves the single current mark and would
  // never leave two.
  AddNode("А", 10).Add(TCurrentResearch{});
  AddNode("Б", 10).Add(TCurrentResearch{});
  const TECSEntity c = AddNode("В", 10);
  // EXPECT_THROW checks only the exception's type, so the inner handler compares the message and
  // rethrows for the outer check.
  EXPECT_THROW(
      {
        try {
          (void)SelectResearch(c);
        } catch (const EECSError& e) {
          EXPECT_STREQ(e.what(), "Singleton component present on more than one entity");
          throw;
        }
      },
      EECSError);
}

// A gets 100, then reaches 200 against its cost of 150 and leaves 50 for the pool. The next turn
// makes that 150, exactly the cost of Б, so В takes over with the queue empty.
TEST_F(ResearchTest, TheQueueTakesOverWhenTheCurrentResearchCompletes) {
  const TECSEntity a = AddNode("А", 150);
  const TECSEntity b = AddNode("Б", 150);
  const TECSEntity c = AddNode("В", 1000);
  const TECSEntity afterB = AddNode("После Б", 10, b);
  Start();
  ASSERT_TRUE(StartResearch(a));
  ASSERT_TRUE(QueueResearch(b));
  ASSERT_TRUE(QueueResearch(c));
  EXPECT_EQ(ResearchQueue(World), (std::vector<TECSEntity>{b, c}));
  // Places count from 1, and the node being researched is not in the queue.
  EXPECT_EQ(QueuePlace(c), 2);
  NextTurn();
  EXPECT_TRUE(a.Has<TCurrentResearch>());  // not yet paid: the queue waits
  const std::vector<std::string> shown = NextTurn();
  EXPECT_TRUE(a.Has<TResearchComplete>());
  EXPECT_TRUE(b.Has<TCurrentResearch>());
  EXPECT_FALSE(b.Has<TResearchQueued>());
  EXPECT_EQ(QueuePlace(c), 1);
  // Searched for rather than compared whole, since the same turn also reports that А is complete.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Из очереди начато исследование Б"),
            shown.end());
  // The points left over from А wait in the pool for Б, as they would for a node picked by hand.
  EXPECT_EQ(Points(), 50);
  EXPECT_FALSE(b.Has<TResearchProgress>());
  EXPECT_FALSE(QueueResearch(afterB));  // locked until Б completes
  NextTurn();
  EXPECT_TRUE(b.Has<TResearchComplete>());
  EXPECT_TRUE(c.Has<TCurrentResearch>());
  EXPECT_TRUE(ResearchQueue(World).empty());
  // A node that opened meanwhile can join the queue now.
  ASSERT_TRUE(QueueResearch(afterB));
  EXPECT_EQ(ResearchQueue(World), (std::vector<TECSEntity>{afterB}));
}

// The first turn pays the full 100 and leaves no current node; the second turn's 100 then stays in
// the pool.
TEST_F(ResearchTest, AnEmptyQueueLeavesTheTreeWaitingAsBefore) {
  const TECSEntity a = AddNode("А", 100);
  Start();
  ASSERT_TRUE(StartResearch(a));
  NextTurn();
  EXPECT_TRUE(a.Has<TResearchComplete>());
  EXPECT_EQ(World.Count<TCurrentResearch>(), 0);
  NextTurn();
  EXPECT_EQ(Points(), 100);
}

// Each refusal carries a text for the player, and the locked case names the node that is missing.
// The world dump must stay the same after every one of them.
TEST_F(ResearchTest, QueueRefusalsChangeNothing) {
  const TECSEntity done = AddNode("Готово", 10);
  done.Add(TResearchComplete{});
  const TECSEntity locked = AddNode("Закрыто", 10, AddNode("Нужно", 10));
  const TECSEntity current = AddNode("Текущее", 10);
  const TECSEntity queued = AddNode("В очереди", 10);
  ASSERT_TRUE(StartResearch(current));
  ASSERT_TRUE(QueueResearch(queued));
  const struct {
    TECSEntity node;
    const char* says;
  } cases[] = {
      {done, "«Готово» уже исследовано"},
      {locked, "Сначала нужно завершить «Нужно»"},
      {current, "«Текущее» уже исследуется"},
      {queued, "«В очереди» уже в очереди"},
      {Player, "Это не исследование"},
  };
  const auto before = CanonicalDump(World);
  for (const auto& c : cases) {
    const TActionResult result = QueueResearch(c.node);
    EXPECT_FALSE(result) << c.says;
    EXPECT_EQ(result.Text, c.says);
    EXPECT_EQ(CanonicalDump(World), before) << c.says;
  }
  // The current node is not in the queue, so there is nothing to take out.
  EXPECT_FALSE(UnqueueResearch(current));
  EXPECT_EQ(CanonicalDump(World), before);
}

TEST_F(ResearchTest, PickingOrUnqueueingANodeTakesItOutOfTheQueue) {
  const TECSEntity current = AddNode("Текущее", 10);
  const TECSEntity nodes[] = {AddNode("1", 10), AddNode("2", 10), AddNode("3", 10)};
  ASSERT_TRUE(StartResearch(current));
  for (const TECSEntity node : nodes) ASSERT_TRUE(QueueResearch(node));
  ASSERT_TRUE(StartResearch(nodes[1]));  // picked by hand: current now, no longer queued
  // The others keep their order, and the node that was current before is not put into the queue in
  // exchange.
  EXPECT_EQ(ResearchQueue(World), (std::vector<TECSEntity>{nodes[0], nodes[2]}));
  // Place 0 means the node is not queued.
  EXPECT_EQ(QueuePlace(nodes[1]), 0);
  ASSERT_TRUE(UnqueueResearch(nodes[0]));
  EXPECT_EQ(QueuePlace(nodes[2]), 1);
  // Queued again, a node goes to the end.
  ASSERT_TRUE(QueueResearch(nodes[0]));
  EXPECT_EQ(ResearchQueue(World), (std::vector<TECSEntity>{nodes[2], nodes[0]}));
}

}  // namespace
