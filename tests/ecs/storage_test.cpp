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

}  // namespace
