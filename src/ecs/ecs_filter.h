// Filters: the entities that hold every included component type and none of the excluded ones.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ecs/ecs_world.h"

class TECSFilter {
 public:
  explicit TECSFilter(TECSWorld& world) : World(&world) {}

  // Building a filter registers nothing: a type that was never stored matches no entity when
  // included and excludes none when excluded, until its storage appears.
  template <class T> TECSFilter& Include() {
    return AddTerm(ecs_detail::TypeIndexOf<T>(), TECSStorage<T>::StaticComponentName(), true);
  }
  template <class T> TECSFilter& Exclude() {
    return AddTerm(ecs_detail::TypeIndexOf<T>(), TECSStorage<T>::StaticComponentName(), false);
  }

  bool Satisfied(TECSEntity e) const;

  // One pass, driven by the included storage with the fewest components (the first included one
  // on ties), visiting matches in that storage's dense order.
  class TFilterEntityEnumerator {
   public:
    explicit TFilterEntityEnumerator(const TECSFilter& filter);
    bool MoveNext();
    TECSEntity Current() const { return Inner.Current(); }

    const TECSFilter* Filter;
    const TGenericECSStorage* Driver;  // null when an included type has no storage yet
    TGenericECSStorage::TStorageEntityEnumerator Inner;
  };
  TFilterEntityEnumerator GetEnumerator() const { return TFilterEntityEnumerator(*this); }

  class TIterator {
   public:
    struct TSentinel {};
    explicit TIterator(const TECSFilter& f) : FEnum(f) { FValid = FEnum.MoveNext(); }
    TECSEntity operator*() const { return FEnum.Current(); }
    TIterator& operator++() {
      FValid = FEnum.MoveNext();
      return *this;
    }
    bool operator!=(TSentinel) const { return FValid; }

   private:
    TFilterEntityEnumerator FEnum;
    bool FValid;
  };
  TIterator begin() const { return TIterator(*this); }
  TIterator::TSentinel end() const { return {}; }

  template <class... Ts> class TWalk;
  // A pass that hands out (entity, included components&...) from the dense indexes it has just
  // resolved. Ts are the included types in inclusion order; same driver, order and removal
  // rules as the entity pass, and the lookup caches are left alone.
  template <class... Ts> TWalk<Ts...> Each() const;

  // Storages in inclusion and exclusion order; an entry stays null until its type is stored.
  mutable std::vector<TGenericECSStorage*> Included;
  mutable std::vector<TGenericECSStorage*> Excluded;
  TECSWorld* World;

 private:
  TECSFilter& AddTerm(int typeIndex, const std::string& componentName, bool include);
  // Picks up storages registered since the last pass; true when every included type has one.
  bool Resolve() const;
  // An excluded type stored for the first time during a pass excludes from then on.
  void ResolveNewExclusions() const {
    if (FLiveExcluded.size() != Excluded.size()) Resolve();
  }
  const TGenericECSStorage* ChooseDriver() const;
  // Raises on an empty include list; null when some included type has no storage yet.
  const TGenericECSStorage* DriverForPass() const;
  // Checks b and c of a pass (every included storage but `skip`, then the exclusions).
  bool Accepts(uint32_t id, const TGenericECSStorage* skip) const;

  std::vector<int> FIncludedTypes;
  std::vector<int> FExcludedTypes;
  // The exclusions that have a storage, the only ones a pass needs to test.
  mutable std::vector<const TGenericECSStorage*> FLiveExcluded;
};

template <class... Ts> class TECSFilter::TWalk {
  static constexpr size_t N = sizeof...(Ts);
  // Game filters exclude at most one type; further exclusions are tested without a probe.
  static constexpr size_t MaxProbedExclusions = 2;
  using TIndexes = std::index_sequence_for<Ts...>;

 public:
  using TItem = std::tuple<TECSEntity, Ts&...>;

  struct TSentinel {};
  class TIterator {
   public:
    explicit TIterator(const TWalk& w) : FWalk(&w) {
      FValid = w.FDriver != nullptr && FCursor.Start(*w.FDriver) && Seek();
    }
    TItem operator*() const { return Item(TIndexes{}); }
    TIterator& operator++() {
      FValid = FCursor.Next(*FWalk->FDriver) && Seek();
      return *this;
    }
    bool operator!=(TSentinel) const { return FValid; }

   private:
    // From the cursor's candidate on, finds the next entity that matches, resolving the dense
    // index of each included component on the way. Nothing changes the world during the scan,
    // so the storages' lookup state is copied once per call.
    bool Seek() {
      const TWalk& w = *FWalk;
      w.FFilter->ResolveNewExclusions();
      const TGenericECSStorage& driver = *w.FDriver;
      std::array<TGenericECSStorage::TProbe, N> included;
      for (size_t j = 0; j < N; ++j) included[j] = w.FStorages[j]->Probe();
      std::array<TGenericECSStorage::TProbe, MaxProbedExclusions> excluded;
      const size_t probed = std::min(w.FExcluded->size(), MaxProbedExclusions);
      for (size_t k = 0; k < probed; ++k) excluded[k] = (*w.FExcluded)[k]->Probe();
      const uint32_t* ids = driver.Dense.data();
      const int32_t used = driver.DenseUsed;
      for (;;) {
        const uint32_t id = FCursor.LastID;
        if (Includes(id, included, TIndexes{})) {
          bool hit = false;
          for (size_t k = 0; k < probed && !hit; ++k) hit = excluded[k].Find(id) >= 0;
          for (size_t k = probed; k < w.FExcluded->size() && !hit; ++k)
            hit = (*w.FExcluded)[k]->Contains(id);
          if (!hit) return true;
        }
        // A rejected candidate changed nothing, so the next slot is simply the one after it.
        if (++FCursor.Index >= used) return false;
        FCursor.LastID = ids[size_t(FCursor.Index)];
      }
    }
    template <size_t... J>
    bool Includes(uint32_t id, const std::array<TGenericECSStorage::TProbe, N>& probes,
                  std::index_sequence<J...>) {
      return ((FAt[J] = J == FWalk->FDriverSlot ? FCursor.Index : probes[J].Find(id),
               FAt[J] >= 0) &&
              ...);
    }
    template <size_t... J> TItem Item(std::index_sequence<J...>) const {
      return TItem{TECSEntity{FWalk->FDriver->World, FCursor.LastID},
                   static_cast<TECSStorage<Ts>*>(FWalk->FStorages[J])->Payload[size_t(FAt[J])]...};
    }

    const TWalk* FWalk;
    TGenericECSStorage::TWalkCursor FCursor;
    std::array<int32_t, N> FAt{};
    bool FValid;
  };

  TIterator begin() const { return TIterator(*this); }
  TSentinel end() const { return {}; }

 private:
  friend class TECSFilter;
  const TECSFilter* FFilter = nullptr;
  std::array<TGenericECSStorage*, N> FStorages{};
  const std::vector<const TGenericECSStorage*>* FExcluded = nullptr;
  const TGenericECSStorage* FDriver = nullptr;  // null: nothing matches
  size_t FDriverSlot = 0;
};

template <class... Ts> TECSFilter::TWalk<Ts...> TECSFilter::Each() const {
  static_assert(sizeof...(Ts) > 0, "a filter walk yields at least one included component");
  TWalk<Ts...> walk;
  const bool complete = Resolve();
  const std::array<int, sizeof...(Ts)> types{ecs_detail::TypeIndexOf<Ts>()...};
  if (FIncludedTypes.size() != types.size() ||
      !std::equal(types.begin(), types.end(), FIncludedTypes.begin()))
    throw EECSError("Filter walk types differ from the included components");
  walk.FFilter = this;
  walk.FExcluded = &FLiveExcluded;
  if (!complete) return walk;
  for (size_t j = 0; j < types.size(); ++j) walk.FStorages[j] = Included[j];
  walk.FDriver = ChooseDriver();
  walk.FDriverSlot = size_t(std::find(Included.begin(), Included.end(), walk.FDriver) - Included.begin());
  return walk;
}
