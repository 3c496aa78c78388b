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
  // The driver's dense array and each candidate's probes of the other storages are taken
  // afresh only when the world's revision moved (the pass's body may add, remove or register
  // anything), with the enumerator's removal rules; a filter with more terms than the probes
  // hold is tested storage by storage.
  class TFilterEntityEnumerator {
   public:
    [[gnu::always_inline]] explicit TFilterEntityEnumerator(const TECSFilter& filter);
    [[gnu::always_inline]] bool MoveNext() {
      size_t index = FIndex + 1;
      if (*FRevision != FSeen) [[unlikely]] {
        if (!Retake(index)) return false;
      }
      return Scan(index);
    }
    // The entity handed out last, remembered in the driver's lookup cache as the storage's own
    // enumerator does.
    TECSEntity Current() const {
      Driver->CacheIndex = int32_t(FIndex);
      Driver->CacheID = FLastID;
      return TECSEntity{FWorld, FLastID};
    }

    const TECSFilter* Filter;
    const TGenericECSStorage* Driver;  // null when an included type has no storage yet

   private:
    static constexpr size_t MaxProbes = 4;
    static constexpr uint64_t NeverTaken = ~uint64_t(0);
    // How a candidate is tested: the common shapes of the game's filters (the driver plus at
    // most one other inclusion and one exclusion) have a scan of their own.
    enum class TShape : uint8_t { DriverOnly, OneIncluded, OneExcluded, IncludedExcluded, Probes, Storages };
    // The world changed (or the pass starts): takes the driver's array and the probes afresh and
    // moves `index` to the candidate that comes next by the enumerator's removal rules; false
    // when the pass has nothing to walk.
    [[gnu::always_inline]] bool Retake(size_t& index);
    [[gnu::always_inline]] void TakeProbes();
    // What a pass without a driver watches instead of a world: it never moves, so such a pass
    // stays on its empty array.
    static constexpr uint64_t NoDriverRevision = 0;
    static bool ProbesAccept(const std::array<TGenericECSStorage::TProbe, MaxProbes>& probes,
                             size_t included, size_t count, uint32_t id) {
      for (size_t k = 0; k < included; ++k)
        if (probes[k].Find(id) < 0) return false;
      for (size_t k = included; k < count; ++k)
        if (probes[k].Find(id) >= 0) return false;
      return true;
    }
    // From slot `index` on, stops on the first candidate that matches. The loops work on local
    // copies, which the compiler keeps in registers.
    [[gnu::always_inline]] bool Scan(size_t index) {
      const uint32_t* const ids = FIds;
      const size_t used = FUsed;
      const TGenericECSStorage::TProbe p0 = FProbes[0];
      const TGenericECSStorage::TProbe p1 = FProbes[1];
      switch (FShape) {
        case TShape::DriverOnly:
          break;
        case TShape::OneIncluded:
          while (index < used && p0.Find(ids[index]) < 0) ++index;
          break;
        case TShape::OneExcluded:
          while (index < used && p0.Find(ids[index]) >= 0) ++index;
          break;
        case TShape::IncludedExcluded:
          while (index < used && (p0.Find(ids[index]) < 0 || p1.Find(ids[index]) >= 0)) ++index;
          break;
        case TShape::Probes:
          while (index < used && !ProbesAccept(FProbes, FIncludedProbes, FProbeCount, ids[index]))
            ++index;
          break;
        case TShape::Storages:
          while (index < used && !Filter->Accepts(ids[index], Driver)) ++index;
          break;
      }
      FIndex = index;
      if (index >= used) return false;
      FLastID = ids[index];
      return true;
    }

    // The driver's dense array as last taken; FIndex is the slot of the candidate seen last
    // (FLastID), one before the first slot when the pass has not started.
    const uint32_t* FIds = nullptr;
    size_t FUsed = 0;
    size_t FIndex = ~size_t(0);
    uint32_t FLastID = TECSEntity::NullId;
    TECSWorld* FWorld = nullptr;
    const uint64_t* FRevision;  // the world's revision, or a constant one without a driver
    uint64_t FSeen = NeverTaken;
    TShape FShape = TShape::DriverOnly;
    size_t FIncludedProbes = 0;  // the included storages but the driver, then the exclusions
    size_t FProbeCount = 0;
    std::array<TGenericECSStorage::TProbe, MaxProbes> FProbes{};
  };
  TFilterEntityEnumerator GetEnumerator() const { return TFilterEntityEnumerator(*this); }

  class TIterator {
   public:
    struct TSentinel {};
    [[gnu::always_inline]] explicit TIterator(const TECSFilter& f) : FEnum(f) { FValid = FEnum.MoveNext(); }
    TECSEntity operator*() const { return FEnum.Current(); }
    [[gnu::always_inline]] TIterator& operator++() {
      FValid = FEnum.MoveNext();
      return *this;
    }
    bool operator!=(TSentinel) const { return FValid; }

   private:
    TFilterEntityEnumerator FEnum;
    bool FValid;
  };
  [[gnu::always_inline]] TIterator begin() const { return TIterator(*this); }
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

// The pass is inlined where it runs, so that its cursor and lookups can stay in registers.
inline TECSFilter::TFilterEntityEnumerator::TFilterEntityEnumerator(const TECSFilter& filter)
    : Filter(&filter), Driver(filter.DriverForPass()) {
  if (Driver == nullptr) {
    FRevision = &NoDriverRevision;
    FSeen = NoDriverRevision;
    return;
  }
  FWorld = Driver->World;
  FRevision = &FWorld->Revision;
}

inline bool TECSFilter::TFilterEntityEnumerator::Retake(size_t& index) {
  const bool first = FSeen == NeverTaken;
  TakeProbes();
  FIds = Driver->Dense.data();
  FUsed = size_t(Driver->DenseUsed > 0 ? Driver->DenseUsed : 0);
  if (first) {
    index = 0;
  } else {
    // Steps past the entity handed out last unless it lost the driver's component, in which
    // case the element moved into its slot comes next; components appended meanwhile are
    // reached in the same pass.
    index = FIndex;
    if (index < FUsed && FIds[index] == FLastID) ++index;
  }
  return true;
}

inline void TECSFilter::TFilterEntityEnumerator::TakeProbes() {
  Filter->ResolveNewExclusions();
  FSeen = *FRevision;
  FIncludedProbes = 0;
  FProbeCount = 0;
  FShape = TShape::Storages;
  for (const TGenericECSStorage* s : Filter->Included) {
    if (s == Driver) continue;
    if (FProbeCount == MaxProbes) return;
    FProbes[FProbeCount++] = s->Probe();
  }
  FIncludedProbes = FProbeCount;
  for (const TGenericECSStorage* s : Filter->FLiveExcluded) {
    if (FProbeCount == MaxProbes) return;
    FProbes[FProbeCount++] = s->Probe();
  }
  const size_t excluded = FProbeCount - FIncludedProbes;
  if (FIncludedProbes == 0 && excluded == 0)
    FShape = TShape::DriverOnly;
  else if (FIncludedProbes == 1 && excluded == 0)
    FShape = TShape::OneIncluded;
  else if (FIncludedProbes == 0 && excluded == 1)
    FShape = TShape::OneExcluded;
  else if (FIncludedProbes == 1 && excluded == 1)
    FShape = TShape::IncludedExcluded;
  else
    FShape = TShape::Probes;
}

template <class... Ts> class TECSFilter::TWalk {
  static constexpr size_t N = sizeof...(Ts);
  // Game filters exclude at most one type; further exclusions are tested without a probe.
  static constexpr size_t MaxProbedExclusions = 2;
  using TIndexes = std::index_sequence_for<Ts...>;

 public:
  using TItem = std::tuple<TECSEntity, Ts&...>;

  struct TSentinel {};
  // Keeps what its lookups read (the storages' id indexes, dense arrays and payloads) in its own
  // fields and takes them afresh only when the world's revision moved, so a step over an
  // unchanged world touches no storage field at all.
  class TIterator {
   public:
    // Inlined into the loop whatever the compiler's size estimate says: a walk whose iterator
    // lives in memory reloads every lookup after each step of the loop body.
    [[gnu::always_inline]] explicit TIterator(const TWalk& w)
        : FWalk(&w), FDriverSlot(w.FDriverSlot) {
      FValid = w.FDriver != nullptr && Take() && FCursor.Start(*w.FDriver) && Seek();
    }
    TItem operator*() const { return Item(TIndexes{}); }
    [[gnu::always_inline]] TIterator& operator++() {
      if (FWorld->Revision == FSeen) [[likely]]
        FValid = FCursor.Next() && Seek();
      else
        FValid = Take() && FCursor.NextAfterChange(*FWalk->FDriver) && Seek();
      return *this;
    }
    bool operator!=(TSentinel) const { return FValid; }

   private:
    [[gnu::always_inline]] bool Take() {
      const TWalk& w = *FWalk;
      w.FFilter->ResolveNewExclusions();
      FWorld = w.FDriver->World;
      FSeen = FWorld->Revision;
      for (size_t j = 0; j < N; ++j) FIncluded[j] = w.FStorages[j]->Probe();
      const auto& excluded = *w.FExcluded;
      FExclusions = excluded.size();
      if (FExclusions > 0) FExcluded0 = excluded[0]->Probe();
      if (FExclusions > 1) FExcluded1 = excluded[1]->Probe();
      TakePayloads(TIndexes{});
      return true;
    }
    template <size_t... J> void TakePayloads(std::index_sequence<J...>) {
      ((std::get<J>(FPayloads) = static_cast<TECSStorage<Ts>*>(FWalk->FStorages[J])->Payload.data()),
       ...);
    }
    // The scan is compiled once per driver slot, so the driver's own index needs no lookup and
    // no test of which slot it is.
    [[gnu::always_inline]] bool Seek() { return SeekDispatch(TIndexes{}); }
    template <size_t... J> [[gnu::always_inline]] bool SeekDispatch(std::index_sequence<J...>) {
      bool found = false;
      (void)((FDriverSlot == J && (found = SeekWithDriver<J>(), true)) || ...);
      return found;
    }
    // From the cursor's candidate on, finds the next entity that matches, resolving the dense
    // index of each included component on the way. A rejected candidate changes nothing, so
    // the next slot is simply the one after it.
    template <size_t D> [[gnu::always_inline]] bool SeekWithDriver() {
      do {
        const uint32_t id = FCursor.LastID;
        if (Includes<D>(id, TIndexes{}) && !Excluded(id)) return true;
      } while (FCursor.Next());
      return false;
    }
    template <size_t D, size_t... J>
    [[gnu::always_inline]] bool Includes(uint32_t id, std::index_sequence<J...>) {
      return (Resolved<D, J>(id) && ...);
    }
    // The driver's component is the candidate itself; any other is looked up.
    template <size_t D, size_t J> [[gnu::always_inline]] bool Resolved(uint32_t id) {
      if constexpr (J == D) {
        FAt[J] = int32_t(FCursor.Index);
        return true;
      } else {
        FAt[J] = FIncluded[J].Find(id);
        return FAt[J] >= 0;
      }
    }
    [[gnu::always_inline]] bool Excluded(uint32_t id) const {
      if (FExclusions == 0) return false;
      if (FExcluded0.Find(id) >= 0) return true;
      if (FExclusions == 1) return false;
      if (FExcluded1.Find(id) >= 0) return true;
      return FExclusions > MaxProbedExclusions && ExcludedBeyondProbes(id);
    }
    [[gnu::noinline]] bool ExcludedBeyondProbes(uint32_t id) const {
      const auto& excluded = *FWalk->FExcluded;
      for (size_t k = MaxProbedExclusions; k < excluded.size(); ++k)
        if (excluded[k]->Contains(id)) return true;
      return false;
    }
    template <size_t... J> TItem Item(std::index_sequence<J...>) const {
      return TItem{TECSEntity{FWorld, FCursor.LastID}, std::get<J>(FPayloads)[size_t(FAt[J])]...};
    }

    const TWalk* FWalk;
    size_t FDriverSlot;
    TECSWorld* FWorld = nullptr;
    uint64_t FSeen = 0;
    std::array<TGenericECSStorage::TProbe, N> FIncluded{};
    TGenericECSStorage::TProbe FExcluded0{};
    TGenericECSStorage::TProbe FExcluded1{};
    size_t FExclusions = 0;  // exclusions that have a storage
    std::tuple<Ts*...> FPayloads{};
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
