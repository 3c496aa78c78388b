// The sparse-set storage: packing on removal and the enumeration rules while it changes.
#include <gtest/gtest.h>

#include <functional>

#include "ecs/ecs.h"
#include "test_components.h"

namespace {

// Five entities 0..4 holding TVelocity in id order.
struct TFive {
  TECSWorld w;
  std::vector<TECSEntity> e;
  TECSStorage<TVelocity>& s = w.Storage<TVelocity>();

  TFive() {
    for (int i = 0; i < 5; ++i) {
      e.push_back(w.NewEntity());
      e.back().Add(TVelocity{i});
    }
  }
  std::vector<uint32_t> DenseIds() const {
    return {s.Dense.begin(), s.Dense.begin() + s.DenseUsed};
  }
  // Walks the storage, calling `step` at every visited entity; returns the visiting order.
  std::vector<uint32_t> Walk(const std::function<void(TECSEntity)>& step) {
    std::vector<uint32_t> seen;
    for (TECSEntity x : s.Entities()) {
      seen.push_back(x.Id);
      step(x);
    }
    return seen;
  }
  // The same walk through the typed walk; every step must hand out the entity's own component.
  std::vector<uint32_t> TypedWalk(const std::function<void(TECSEntity)>& step) {
    std::vector<uint32_t> seen;
    for (auto [x, velocity] : w.Each<TVelocity>()) {
      seen.push_back(x.Id);
      EXPECT_EQ(&velocity, &x.GetPtr<TVelocity>());
      step(x);
    }
    return seen;
  }
};

struct StorageTest : ::testing::Test, TFive {};

TEST_F(StorageTest, RemovalMovesTheLastComponentIntoTheGap) {
  e[0].Remove<TVelocity>();
  EXPECT_EQ(DenseIds(), (std::vector<uint32_t>{4, 1, 2, 3}));
  EXPECT_EQ(s.Payload[0].v, 4);
  e[3].Remove<TVelocity>();  // the last slot: nothing moves
  EXPECT_EQ(DenseIds(), (std::vector<uint32_t>{4, 1, 2}));
  EXPECT_EQ(s.Dense.size(), 8u);  // arrays never shrink
}

TEST_F(StorageTest, EnumerationRulesWhileChanging) {
  struct Case {
    const char* what;
    std::function<void(TFive&, TECSEntity)> step;
    std::vector<uint32_t> visited;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](TFive&, TECSEntity) {}, {0, 1, 2, 3, 4}},
      {"removing the current one visits the moved element next",
       [](TFive& t, TECSEntity x) { if (x.Id == 1) t.e[1].Remove<TVelocity>(); },
       {0, 1, 4, 2, 3}},
      {"removing every current one empties the storage",
       [](TFive&, TECSEntity x) { x.Remove<TVelocity>(); }, {0, 4, 3, 2, 1}},
      {"removing an earlier one skips the moved last element",
       [](TFive& t, TECSEntity x) { if (x.Id == 2) t.e[0].Remove<TVelocity>(); },
       {0, 1, 2, 3}},
      {"removing a later one loses nothing else",
       [](TFive& t, TECSEntity x) { if (x.Id == 1) t.e[3].Remove<TVelocity>(); },
       {0, 1, 2, 4}},
      {"components appended during the walk are visited",
       [](TFive& t, TECSEntity x) {
         if (x.Id == 4) {
           TECSEntity n = t.w.NewEntity();
           n.Add(TVelocity{});
         }
       },
       {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    TFive t;
    EXPECT_EQ(t.Walk([&](TECSEntity x) { c.step(t, x); }), c.visited) << c.what;
    TFive typed;
    EXPECT_EQ(typed.TypedWalk([&](TECSEntity x) { c.step(typed, x); }), c.visited)
        << "typed walk: " << c.what;
  }
}

TEST_F(StorageTest, EnumeratorLeavesTheCurrentEntityInTheCache) {
  auto it = s.GetEnumerator();
  ASSERT_TRUE(it.MoveNext());
  ASSERT_TRUE(it.MoveNext());
  it.Current();
  EXPECT_EQ(s.CacheID, 1u);
  EXPECT_EQ(s.CacheIndex, 1);
}

TEST_F(StorageTest, TypedWalkChangesComponentsInPlaceAndLeavesTheCacheAlone) {
  // Entity 2 in the cache, as the storage's enumerator leaves it.
  auto it = s.GetEnumerator();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(it.MoveNext());
  it.Current();
  for (auto [x, velocity] : s.Each()) velocity.v += 10 * int32_t(x.Id);
  EXPECT_EQ(s.CacheID, 2u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e[size_t(i)].Get<TVelocity>().v, 11 * i);
}

// The id index is paged: a page is allocated when one of its ids first gets the component.
TEST(StoragePaging, IdsAtPageEdges) {
  constexpr uint32_t page = TGenericECSStorage::PageSize;
  TECSWorld w;
  while (w.CurId <= 2 * 1024) w.NewEntity();  // capacity doubled twice: 4096
  auto& s = w.Storage<TVelocity>();
  EXPECT_EQ(s.SparsePages(), 0u);
  const std::vector<uint32_t> edges = {0, page - 1, page, 2 * page - 1, 1023, 1024, 2048};
  for (uint32_t id : edges) w.Unpack(id).Add(TVelocity{int32_t(id)});
  EXPECT_EQ(s.SparsePages(), 5u);  // pages 0, 1, 3, 4 and 8 of 16
  for (uint32_t id : edges) EXPECT_EQ(w.Unpack(id).Get<TVelocity>().v, int32_t(id)) << id;
  for (uint32_t id : {1u, page + 1, 2 * page, 1022u, 1025u, 2047u, 2049u, 4095u})
    EXPECT_FALSE(w.Unpack(id).Has<TVelocity>()) << id;
  // Removals move components across pages and keep every index right.
  w.Unpack(0).Remove<TVelocity>();
  w.Unpack(page).Remove<TVelocity>();
  std::vector<uint32_t> left;
  for (auto [x, velocity] : s.Each()) {
    EXPECT_EQ(velocity.v, int32_t(x.Id));
    EXPECT_EQ(s.Find(x.Id), int32_t(left.size()));
    left.push_back(x.Id);
  }
  EXPECT_EQ(left, (std::vector<uint32_t>{2048, page - 1, 1024, 2 * page - 1, 1023}));
  // A storage registered after the growth covers the whole capacity, and Clear gives pages back.
  auto& late = w.Storage<TPosition>();
  EXPECT_EQ(late.SparseCapacity(), 4096u);
  w.Unpack(4095).Add(TPosition{1, 1});
  EXPECT_TRUE(w.Unpack(4095).Has<TPosition>());
  EXPECT_EQ(w.Unpack(4096).Has<TPosition>(), false);  // beyond the capacity
  w.Clear();
  EXPECT_EQ(s.SparsePages() + late.SparsePages(), 0u);
}

}  // namespace
