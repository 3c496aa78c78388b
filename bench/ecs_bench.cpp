// Speed of the entity-component core: entity creation, component add/get/remove, walks of one
// storage against a plain array walk, and filter passes against a hand-written sparse-set walk.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/ecs.h"

namespace {

struct TBenchA {
  int32_t v = 0;
};
struct TBenchB {
  int32_t v = 0;
};
struct TBenchC {};

}  // namespace
ZV_RECORD(TBenchA, 4, ZV_FIELD(v, 0));
ZV_RECORD(TBenchB, 4, ZV_FIELD(v, 0));
ZV_RECORD(TBenchC, 0);
namespace {

void PerItem(benchmark::State& state) {
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void CreateEntities(benchmark::State& state) {
  for (auto _ : state) {
    TECSWorld w;
    for (int64_t i = 0; i < state.range(0); ++i) benchmark::DoNotOptimize(w.NewEntity());
  }
  PerItem(state);
}

void AddComponent(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<TECSWorld>();
    std::vector<TECSEntity> e;
    for (int64_t i = 0; i < state.range(0); ++i) e.push_back(w->NewEntity());
    w->Storage<TBenchA>();
    state.ResumeTiming();
    for (TECSEntity x : e) x.Add(TBenchA{1});
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  PerItem(state);
}

// A world where every entity holds A, every second one B and every third one C.
struct TFilled {
  TECSWorld w;
  std::vector<TECSEntity> e;
  explicit TFilled(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      e.push_back(w.NewEntity());
      e.back().Add(TBenchA{int32_t(i)});
      if (i % 2 == 0) e.back().Add(TBenchB{1});
      if (i % 3 == 0) e.back().Add(TBenchC{});
    }
  }
};

void GetComponent(benchmark::State& state) {
  TFilled f(state.range(0));
  for (auto _ : state) {
    int64_t sum = 0;
    for (TECSEntity x : f.e) sum += x.GetPtr<TBenchA>().v;
    benchmark::DoNotOptimize(sum);
  }
  PerItem(state);
}

void RemoveComponent(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<TFilled>(state.range(0));
    state.ResumeTiming();
    for (TECSEntity x : f->e) x.Remove<TBenchA>();
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
  PerItem(state);
}

// The entity walk with a lookup per step, as systems' Process sees it.
void IterateStorage(benchmark::State& state) {
  TFilled f(state.range(0));
  auto& storage = f.w.Storage<TBenchA>();
  for (auto _ : state) {
    int64_t sum = 0;
    for (TECSEntity x : storage.Entities()) sum += storage.Ref(x.Id).v;
    benchmark::DoNotOptimize(sum);
  }
  PerItem(state);
}

// The typed walk: (entity, component&) straight from the dense arrays.
void WalkStorage(benchmark::State& state) {
  TFilled f(state.range(0));
  auto& storage = f.w.Storage<TBenchA>();
  for (auto _ : state) {
    int64_t sum = 0;
    for (auto [x, a] : storage.Each()) {
      benchmark::DoNotOptimize(a);
      sum += a.v;
    }
    benchmark::DoNotOptimize(sum);
  }
  PerItem(state);
}

// Baseline of the storage walks: the same payloads in a plain array.
void PlainArrayWalk(benchmark::State& state) {
  std::vector<TBenchA> plain(size_t(state.range(0)));
  std::iota(reinterpret_cast<int32_t*>(plain.data()),
            reinterpret_cast<int32_t*>(plain.data() + plain.size()), 0);
  for (auto _ : state) {
    int64_t sum = 0;
    for (const TBenchA& a : plain) {
      benchmark::DoNotOptimize(a);
      sum += a.v;
    }
    benchmark::DoNotOptimize(sum);
  }
  PerItem(state);
}

void FilterPass(benchmark::State& state) {
  TFilled f(state.range(0));
  auto filter = f.w.Filter();
  filter->Include<TBenchA>().Include<TBenchB>().Exclude<TBenchC>();
  for (auto _ : state) {
    int64_t matches = 0;
    for (TECSEntity x : *filter) matches += x.Id;
    benchmark::DoNotOptimize(matches);
  }
  PerItem(state);
}

// The typed filter walk, handing out both included components. With an opaque body the compiler
// cannot see through the loop body, as with any rule that calls a function.
template <bool OpaqueBody> void FilterWalk(benchmark::State& state) {
  TFilled f(state.range(0));
  auto filter = f.w.Filter();
  filter->Include<TBenchA>().Include<TBenchB>().Exclude<TBenchC>();
  for (auto _ : state) {
    int64_t sum = 0;
    for (auto [x, a, b] : filter->Each<TBenchA, TBenchB>()) {
      sum += x.Id + a.v + b.v;
      if constexpr (OpaqueBody) benchmark::DoNotOptimize(sum);
    }
    benchmark::DoNotOptimize(sum);
  }
  PerItem(state);
}

// Baseline of the filter passes: three bare sparse sets with flat id indexes and the pass
// written out by hand for this one query, driven by the smaller inclusion as the core's is.
struct THandSparseSet {
  std::vector<uint32_t> dense;
  std::vector<int32_t> payload;
  std::vector<int32_t> sparse;
  explicit THandSparseSet(size_t capacity) : sparse(capacity, -1) {}
  void Add(uint32_t id, int32_t v) {
    sparse[id] = int32_t(dense.size());
    dense.push_back(id);
    payload.push_back(v);
  }
  int32_t Find(uint32_t id) const {
    const int32_t i = sparse[id];
    return uint32_t(i) < dense.size() && dense[size_t(i)] == id ? i : -1;
  }
};

// With the body in view the compiler turns the accept-or-skip test into a conditional add, which
// no walk that hands matches to a separate body can do; the opaque body keeps the branch.
template <bool OpaqueBody> void HandWrittenSparseSetWalk(benchmark::State& state) {
  const auto n = size_t(state.range(0));
  THandSparseSet a(n), b(n), c(n);
  for (size_t i = 0; i < n; ++i) {
    a.Add(uint32_t(i), int32_t(i));
    if (i % 2 == 0) b.Add(uint32_t(i), 1);
    if (i % 3 == 0) c.Add(uint32_t(i), 0);
  }
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t k = 0; k < b.dense.size(); ++k) {
      const uint32_t id = b.dense[k];
      const int32_t ia = a.Find(id);
      if (ia < 0 || c.Find(id) >= 0) continue;
      sum += id + a.payload[size_t(ia)] + b.payload[k];
      if constexpr (OpaqueBody) benchmark::DoNotOptimize(sum);
    }
    benchmark::DoNotOptimize(sum);
  }
  PerItem(state);
}

// Baselines of the walks and lookups that hand out entity handles: a small registry written out
// by hand, a handle being the registry and an id. Its sparse sets sit in a table indexed by a
// per-type number fixed at compile time; like the core's storages they exist once a component of
// their type was stored, so a get finds out whether the set exists, and it fails on an absent
// component as the core's does.
struct THandRegistry {
  static constexpr size_t A = 0, B = 1, C = 2;
  std::vector<std::unique_ptr<THandSparseSet>> sets;
  explicit THandRegistry(size_t n) {
    for (int k = 0; k < 3; ++k) sets.push_back(std::make_unique<THandSparseSet>(n));
    for (size_t i = 0; i < n; ++i) {
      sets[A]->Add(uint32_t(i), int32_t(i));
      if (i % 2 == 0) sets[B]->Add(uint32_t(i), 1);
      if (i % 3 == 0) sets[C]->Add(uint32_t(i), 0);
    }
  }
};
struct THandHandle {
  THandRegistry* registry;
  uint32_t id;
};
[[noreturn, gnu::noinline, gnu::cold]] void HandMissing(uint32_t id) {
  throw std::out_of_range("no component on " + std::to_string(id));
}
template <size_t Set> int32_t& HandGet(THandHandle h) {
  const auto& sets = h.registry->sets;
  THandSparseSet* set = Set < sets.size() ? sets[Set].get() : nullptr;
  const int32_t i = set != nullptr ? set->Find(h.id) : -1;
  if (i < 0) [[unlikely]]
    HandMissing(h.id);
  return set->payload[size_t(i)];
}

// GetComponent's counterpart: one get through each handle of a list.
void HandWrittenGet(benchmark::State& state) {
  const auto n = size_t(state.range(0));
  THandRegistry r(n);
  std::vector<THandHandle> handles;
  for (size_t i = 0; i < n; ++i) handles.push_back({&r, uint32_t(i)});
  for (auto _ : state) {
    int64_t sum = 0;
    for (THandHandle h : handles) sum += HandGet<THandRegistry::A>(h);
    benchmark::DoNotOptimize(sum);
  }
  PerItem(state);
}

// IterateStorage's counterpart: the handles of one set in dense order, each one's component
// looked up in that set.
void HandWrittenStorageEntities(benchmark::State& state) {
  THandRegistry r(size_t(state.range(0)));
  const THandSparseSet& a = *r.sets[THandRegistry::A];
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t k = 0; k < a.dense.size(); ++k) {
      const THandHandle h{&r, a.dense[k]};
      const int32_t i = a.Find(h.id);
      if (i < 0) [[unlikely]]
        HandMissing(h.id);
      sum += a.payload[size_t(i)];
    }
    benchmark::DoNotOptimize(sum);
  }
  PerItem(state);
}

// FilterPass's counterpart: the 2+1 query handing out handles, with FilterPass's loop body.
void HandWrittenFilterPass(benchmark::State& state) {
  THandRegistry r(size_t(state.range(0)));
  const THandSparseSet& a = *r.sets[THandRegistry::A];
  const THandSparseSet& b = *r.sets[THandRegistry::B];
  const THandSparseSet& c = *r.sets[THandRegistry::C];
  for (auto _ : state) {
    int64_t matches = 0;
    for (size_t k = 0; k < b.dense.size(); ++k) {
      const uint32_t id = b.dense[k];
      if (a.Find(id) < 0 || c.Find(id) >= 0) continue;
      const THandHandle h{&r, id};
      matches += h.id;
    }
    benchmark::DoNotOptimize(matches);
  }
  PerItem(state);
}

BENCHMARK(CreateEntities)->Arg(10000)->Arg(100000);
BENCHMARK(AddComponent)->Arg(10000)->Arg(100000);
BENCHMARK(GetComponent)->Arg(10000)->Arg(100000);
BENCHMARK(HandWrittenGet)->Arg(10000)->Arg(100000);
BENCHMARK(RemoveComponent)->Arg(10000)->Arg(100000);
BENCHMARK(IterateStorage)->Arg(10000)->Arg(100000);
BENCHMARK(HandWrittenStorageEntities)->Arg(10000)->Arg(100000);
BENCHMARK(WalkStorage)->Arg(10000)->Arg(100000);
BENCHMARK(PlainArrayWalk)->Arg(10000)->Arg(100000);
BENCHMARK(FilterPass)->Arg(10000)->Arg(100000);
BENCHMARK(HandWrittenFilterPass)->Arg(10000)->Arg(100000);
BENCHMARK(FilterWalk<false>)->Name("FilterWalk")->Arg(10000)->Arg(100000);
BENCHMARK(HandWrittenSparseSetWalk<false>)->Name("HandWrittenSparseSetWalk")->Arg(10000)->Arg(100000);
BENCHMARK(FilterWalk<true>)->Name("FilterWalkOpaqueBody")->Arg(10000)->Arg(100000);
BENCHMARK(HandWrittenSparseSetWalk<true>)
    ->Name("HandWrittenSparseSetWalkOpaqueBody")
    ->Arg(10000)
    ->Arg(100000);

}  // namespace
