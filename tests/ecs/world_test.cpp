// Entities, ids, capacity growth and the typed component operations of the world.
#include <gtest/gtest.h>

#include "ecs/ecs.h"
#include "test_components.h"

namespace {

// An entity's id is freed when its last component is removed, and freed ids are reused last in,
// first out. Ten entities take ids 0 to 9; ids 7 and then 9 are freed, so the next calls return 9,
// then 7, and only then the fresh id 10, which moves CurId to 11.
TEST(World, IdsAreHandedOutInOrderAndReusedMostRecentFirst) {
  TECSWorld w;
  std::vector<TECSEntity> e;
  for (int i = 0; i < 10; ++i) {
    e.push_back(w.NewEntity());
    e.back().Add(TVelocity{i});
  }
  EXPECT_EQ(e[9].Id, 9u);
  e[7].Remove<TVelocity>();
  e[9].Remove<TVelocity>();
  EXPECT_EQ(w.EntitiesCount(), 8);
  EXPECT_FALSE(e[7].Has<TVelocity>());
  EXPECT_EQ(w.NewEntity().Id, 9u);
  EXPECT_EQ(w.NewEntity().Id, 7u);
  EXPECT_EQ(w.NewEntity().Id, 10u);
  EXPECT_EQ(w.CurId, 11u);
}

// Growth comes one id before the arrays are full: 1023 entities (ids 0 to 1022) leave the capacity
// at 1024, and handing out id 1023 doubles it although that index would still fit. Per-entity
// arrays and storages registered earlier must grow together, since all are indexed by entity id.
TEST(World, HandingOutId1023DoublesCapacityOfEveryStorage) {
  TECSWorld w;
  auto& early = w.Storage<TPosition>();
  for (int i = 0; i < 1023; ++i) w.NewEntity();
  EXPECT_EQ(w.SparseSize, 1024);
  EXPECT_EQ(w.NewEntity().Id, 1023u);
  EXPECT_EQ(w.SparseSize, 2048);
  EXPECT_EQ(w.CountComponents.size(), 2048u);
  EXPECT_EQ(w.FreeItems.size(), 2048u);
  EXPECT_EQ(early.SparseCapacity(), 2048u);
  EXPECT_EQ(w.Storage<TVelocity>().SparseCapacity(), 2048u);  // registered after the growth
  TECSEntity last = w.Unpack(1023);
  last.Add(TPosition{1, 2});
  EXPECT_EQ(last.Get<TPosition>(), (TPosition{1, 2}));
}

TEST(World, TypedOperations) {
  TECSWorld w;
  TECSEntity e = w.NewEntity();
  TPosition p{9, 9};
  // A failed TryGet still writes its argument, so the 9, 9 put there beforehand does not survive.
  EXPECT_FALSE(e.TryGet(p));
  EXPECT_EQ(p, TPosition{});  // left at its default
  EXPECT_EQ(e.Find<TPosition>(), nullptr);
  EXPECT_EQ(TECSEntity::Null().Find<TPosition>(), nullptr);  // no world to look in
  e.Add(TPosition{1, 2});
  EXPECT_TRUE(e.TryGet(p));
  EXPECT_EQ(p, (TPosition{1, 2}));
  const TPosition* inPlace = e.Find<TPosition>();
  ASSERT_NE(inPlace, nullptr);
  EXPECT_EQ(&e.Read<TPosition>(), inPlace);
  // Set and GetPtr both write into the existing slot, which is why the pointer taken before them
  // shows 3, 5 afterwards.
  e.Set(TPosition{3, 4});
  e.GetPtr<TPosition>().y = 5;
  EXPECT_EQ(e.Get<TPosition>(), (TPosition{3, 5}));
  EXPECT_EQ(*inPlace, (TPosition{3, 5}));  // the record itself, not a copy
  // Put overwrites a component the entity has and adds one it lacks, so these two calls leave a
  // count of 2, not 3.
  e.Put(TPosition{6, 7});
  e.Put(TVelocity{8});
  EXPECT_EQ(e.Get<TPosition>(), (TPosition{6, 7}));
  EXPECT_EQ(e.Get<TVelocity>().v, 8);
  EXPECT_EQ(w.CountComponents[e.Id], 2);
  // Dropping the last component also frees the entity, so its id lands in the free list without a
  // separate delete.
  e.RemoveAll();
  EXPECT_EQ(w.EntitiesCount(), 0);
  EXPECT_EQ(w.NFreeItems, 1);
}

TEST(World, FailuresNameTheComponentAndTheEntity) {
  TECSWorld w;
  // Twelve fillers take ids 0 to 11, so the entity under test is 12, the number expected in the
  // texts.
  for (int i = 0; i < 12; ++i) w.NewEntity();
  TECSEntity e = w.NewEntity();
  e.Add(TPosition{});
  e.Add(TVelocity{});
  // Returns the error text, or a fixed phrase when nothing is thrown, so a missing exception shows
  // up as a text mismatch. Exceptions other than EECSError pass through and fail the test.
  const auto message = [](auto&& action) {
    try {
      action();
    } catch (const EECSError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { e.Add(TPosition{}); }),
            "Component uComponents.TPosition already added to Entity(12): "
            "[uComponents.TPosition,uComponents.TVelocity]");
  EXPECT_EQ(message([&] { e.Get<TLabel>(); }),
            "Component uComponents.TLabel not found in Entity(12): "
            "[uComponents.TPosition,uComponents.TVelocity]");
  EXPECT_EQ(message([&] { e.Remove<TLabel>(); }), message([&] { e.Set(TLabel{}); }));
  EXPECT_EQ(message([&] { TECSEntity::Null().Get<TLabel>(); }),
            "Component uComponents.TLabel not found in Incorrect entity");
  // This handle has a world but the null id, unlike Null(), which has no world; both are described
  // as an incorrect entity.
  EXPECT_EQ(message([&] { w.Unpack(TECSEntity::NullId).Add(TLabel{}); }),
            "Component uComponents.TLabel cannot be added to Incorrect entity");
  EXPECT_EQ(message([&] { w.SingletonEntity<TLabel>(); }), "Singleton component not found");
  // The entity above already holds TPosition, so this second holder makes the singleton lookup
  // ambiguous.
  w.NewEntity().Add(TPosition{});
  EXPECT_EQ(message([&] { w.Singleton<TPosition>(); }),
            "Singleton component present on more than one entity");
  EXPECT_EQ(e.Get<TPosition>(), TPosition{});  // failures changed nothing
}

// A live entity without components prints empty brackets, while both kinds of null handle print
// the same text.
TEST(World, EntityTexts) {
  TECSWorld w;
  for (int i = 0; i < 5; ++i) w.NewEntity();
  EXPECT_EQ(w.NewEntity().ToString(), "Entity(5): []");
  EXPECT_EQ(TECSEntity::Null().ToString(), "Incorrect entity");
  EXPECT_EQ(w.Unpack(TECSEntity::NullId).ToString(), "Incorrect entity");
}

// Reading the world never changes it: no query registers a storage or reorders the registry.
TEST(World, ReadsNeverRegisterAStorage) {
  TECSWorld w;
  TECSEntity e = w.NewEntity();
  e.Add(TVelocity{1});
  e.Add(TPosition{});
  // Comparing this list of pointers at the end catches an added storage as well as a changed
  // order.
  const std::vector<TGenericECSStorage*> before = w.Storages();
  TLabel label;
  // TLabel has no storage yet. Queries answer zero, false or nullptr, while calls that need the
  // component throw.
  EXPECT_EQ(w.Count<TLabel>(), 0);
  EXPECT_FALSE(e.Has<TLabel>());
  EXPECT_FALSE(e.TryGet(label));
  EXPECT_EQ(e.Find<TLabel>(), nullptr);
  EXPECT_THROW(e.Read<TLabel>(), EECSError);
  EXPECT_THROW(e.Get<TLabel>(), EECSError);
  EXPECT_THROW(e.GetPtr<TLabel>(), EECSError);
  EXPECT_THROW(e.Set(TLabel{}), EECSError);
  EXPECT_THROW(e.Remove<TLabel>(), EECSError);
  EXPECT_THROW(w.SingletonEntity<TLabel>(), EECSError);
  EXPECT_EQ(e.ToString(), "Entity(0): [uComponents.TVelocity,uComponents.TPosition]");
  for (auto item : w.Each<TLabel>()) ADD_FAILURE() << item.Entity.Id;
  auto f = w.Filter();
  // Excluding a type without a storage rules nobody out; including one, as the second filter does,
  // matches nobody.
  f->Include<TVelocity>().Exclude<TLabel>();
  EXPECT_TRUE(f->Satisfied(e));
  int matches = 0;
  // Adding 1 makes a visit to entity 0 count: one visit gives 1, none gives 0 and a repeat gives
  // 2.
  for (TECSEntity x : *f) matches += int(x.Id) + 1;
  EXPECT_EQ(matches, 1);
  auto g = w.Filter();
  g->Include<TVelocity>().Include<TLabel>();
  EXPECT_FALSE(g->Satisfied(e));
  EXPECT_EQ(g->begin() != g->end(), false);
  TRemoveAll<TLabel> clear(w);
  clear.Execute();
  EXPECT_EQ(w.Storages(), before);

  // A filter built before the storage existed sees it once it does.
  e.Add(TLabel{"x"});
  EXPECT_TRUE(g->Satisfied(e));
  EXPECT_FALSE(f->Satisfied(e));
  // The new storage goes to the end, so the indices of the two earlier ones stay valid.
  ASSERT_EQ(w.Storages().size(), 3u);
  EXPECT_EQ(w.Storages()[2]->StorageName(), "TECSStorage<uComponents.TLabel>");
}

TEST(World, StatsAndClear) {
  TECSWorld w;
  w.NewEntity().Add(TVelocity{});
  TECSEntity e = w.NewEntity();
  e.Add(TVelocity{});
  e.Add(TLabel{"x"});
  w.NewEntity();  // holds nothing, still counted
  EXPECT_EQ(w.Stats(), (TECSWorld::TStatsArray{{"#Entities", 3},
                                                {"uComponents.TVelocity", 2},
                                                {"uComponents.TLabel", 1}}));
  // Clear drops entities and components and restarts ids at 0, but the two storages stay
  // registered.
  w.Clear();
  EXPECT_EQ(w.CurId, 0u);
  EXPECT_EQ(w.Count<TVelocity>(), 0);
  EXPECT_EQ(w.Storages().size(), 2u);
  EXPECT_EQ(w.NewEntity().Id, 0u);
}

// Entities 1, 3 and 5 are alive but hold nothing, so the walk over ids 0 to 5 yields only 0, 2 and
// 4.
TEST(World, WorldEnumerationSkipsEntitiesWithoutComponents) {
  TECSWorld w;
  for (int i = 0; i < 6; ++i) {
    TECSEntity e = w.NewEntity();
    if (i % 2 == 0) e.Add(TVelocity{i});
  }
  std::vector<uint32_t> ids;
  auto it = w.GetEnumerator();
  while (it.MoveNext()) ids.push_back(it.Current().Id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{0, 2, 4}));
}

}  // namespace
