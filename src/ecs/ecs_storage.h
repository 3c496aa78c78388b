// Component storages: one sparse set per component type, holding the components of that type in a
// packed (dense) array with their owner ids, and an id-indexed array pointing into it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs_entity.h"
#include "ecs/record_layout.h"

class TECSWorld;
class TBinaryWriter;
class TBinaryReader;

namespace ecs_detail {
template <size_t N> constexpr std::array<int32_t, N> FilledPage(int32_t value) {
  std::array<int32_t, N> page{};
  page.fill(value);
  return page;
}
}  // namespace ecs_detail

class TGenericECSStorage {
 public:
  // The id-indexed array is kept in pages of this many entries, allocated when an id of the page
  // first receives a component, so that its memory follows what the storage holds rather than
  // the world's capacity.
  static constexpr uint32_t PageBits = 8;
  static constexpr uint32_t PageSize = 1u << PageBits;

  TGenericECSStorage(TECSWorld& world, int32_t sparseSize);
  virtual ~TGenericECSStorage();
  TGenericECSStorage(const TGenericECSStorage&) = delete;
  TGenericECSStorage& operator=(const TGenericECSStorage&) = delete;

  virtual void RemoveIfPresent(uint32_t id) = 0;
  // The payload of the save file: header and component array (Dense and owners are the world's).
  virtual void DumpStorage(TBinaryWriter& s) const = 0;
  // Reads the payload for the DenseUsed owners already in Dense, binding entities to World.
  virtual void LoadStorage(TBinaryReader& s) = 0;
  virtual const std::string& StorageName() const = 0;    // "TECSStorage<uComponents.TMoney>"
  virtual const std::string& ComponentName() const = 0;  // "uComponents.TMoney"
  virtual const TRecordLayout& Layout() const = 0;
  virtual const void* ComponentAt(int32_t index) const = 0;
  // Sizes Dense and the payload to hold `used` components (at least one slot), emptying the cache.
  virtual void ResetForLoad(int32_t used) = 0;
  // Bytes held by the storage's arrays (reserved, not only used).
  virtual size_t MemoryBytes() const;

  bool Has(uint32_t id) const { return IndexOf(id) >= 0; }
  // Presence without touching the cache, for filters that only test.
  bool Contains(uint32_t id) const { return Find(id) >= 0; }
  // Dense index of id, or -1. The one-entry cache answers for the entity a walk handed out
  // last (or the one that just received a component); any other id is one page read, which is
  // why a lookup does not overwrite the cache.
  int32_t IndexOf(uint32_t id) const;
  int32_t IndexOfOrFail(uint32_t id) const;
  // Dense index of id, or -1, leaving the cache alone.
  int32_t Find(uint32_t id) const;

  // The id index alone, for scans that change nothing between lookups: the compiler can keep
  // it in a register where it must reload the storage's own fields after every store. The index
  // is exact (an id without the component reads -1, see RemoveAt), so a lookup is one page
  // read; valid for ids below the world's capacity, i.e. ids taken from a storage of the same
  // world. A default probe is not usable; callers test for it.
  struct TProbe {
    int32_t* const* Pages = nullptr;
    int32_t Find(uint32_t id) const { return Pages[id >> PageBits][id & (PageSize - 1)]; }
  };
  TProbe Probe() const { return {FPages.data()}; }

  // The id-indexed array: the raw entry of id (-1 where never set) and its capacity.
  int32_t SparseAt(uint32_t id) const { return FPages[id >> PageBits][id & (PageSize - 1)]; }
  void SetSparse(uint32_t id, int32_t index);
  size_t SparseCapacity() const { return FPages.size() << PageBits; }
  size_t SparsePages() const { return FOwnedPages; }
  void GrowSparse(int32_t newSize);
  // Gives back every page; only for a storage that holds nothing.
  void ReleaseSparse();

  void EmptyCache() const {
    CacheIndex = -1;
    CacheID = TECSEntity::NullId;
  }

  int32_t DenseUsed = 0;
  TECSWorld* World;
  std::vector<uint32_t> Dense;
  mutable int32_t CacheIndex = -1;
  mutable uint32_t CacheID = TECSEntity::NullId;

  // Walks the storage in dense order and tolerates removals while walking: when the entity last
  // reported lost its component, the element moved into its slot is reported next.
  class TStorageEntityEnumerator {
   public:
    explicit TStorageEntityEnumerator(const TGenericECSStorage& parent) : Parent(&parent) {}
    explicit TStorageEntityEnumerator(const TGenericECSStorage* parent) : Parent(parent) {}
    bool MoveNext();
    TECSEntity Current() const;

    const TGenericECSStorage* Parent;
    int32_t Index = -1;
    uint32_t LastID = TECSEntity::NullId;
  };
  TStorageEntityEnumerator GetEnumerator() const { return TStorageEntityEnumerator(*this); }

  // Range-for over the entities of this storage, with the enumerator's removal rules.
  class TRange {
   public:
    struct TSentinel {};
    class TIterator {
     public:
      explicit TIterator(const TGenericECSStorage& s) : FEnum(s) { FValid = FEnum.MoveNext(); }
      TECSEntity operator*() const { return FEnum.Current(); }
      TIterator& operator++() {
        FValid = FEnum.MoveNext();
        return *this;
      }
      bool operator!=(TSentinel) const { return FValid; }

     private:
      TStorageEntityEnumerator FEnum;
      bool FValid;
    };
    explicit TRange(const TGenericECSStorage& s) : FStorage(s) {}
    TIterator begin() const { return TIterator(FStorage); }
    TSentinel end() const { return {}; }

   private:
    const TGenericECSStorage& FStorage;
  };
  TRange Entities() const { return TRange(*this); }

  // Bumped by every add to and removal from this storage (and by a reset), so that a typed walk
  // can keep the dense arrays in registers and look again only when something changed.
  uint64_t Revision = 0;

  // The removal-tolerant cursor of the typed walks: the same visiting order as the enumerator,
  // without touching the cache. Index is the slot of the entity handed out last (LastID). It
  // works on a copy of the dense array's address and length, taken afresh after a change.
  struct TWalkCursor {
    const uint32_t* Ids = nullptr;
    size_t Used = 0;
    size_t Index = 0;
    uint32_t LastID = TECSEntity::NullId;

    void Take(const TGenericECSStorage& s) {
      Ids = s.Dense.data();
      Used = size_t(s.DenseUsed > 0 ? s.DenseUsed : 0);
    }
    // Positions on the first slot; false when the storage is empty.
    bool Start(const TGenericECSStorage& s) {
      Take(s);
      Index = 0;
      return Load();
    }
    // After a change to the storage: steps past the entity handed out last unless it lost its
    // component, in which case the element moved into its slot comes next. Components appended
    // meanwhile are reached in the same walk.
    bool NextAfterChange(const TGenericECSStorage& s) {
      Take(s);
      if (Index < Used && Ids[Index] == LastID) ++Index;
      return Load();
    }
    // Nothing changed since the last step: simply the next slot.
    bool Next() {
      ++Index;
      return Load();
    }
    bool Load() {
      if (Index >= Used) return false;
      LastID = Ids[Index];
      return true;
    }
  };

 protected:
  // Bookkeeping shared by every typed append and removal.
  void CountAdded(uint32_t id);
  void CountRemoved(uint32_t id);
  [[noreturn, gnu::cold]] void RaiseNotFound(uint32_t id) const;
  [[noreturn, gnu::cold]] void RaiseAlreadyAdded(uint32_t id) const;
  [[noreturn, gnu::cold]] void RaiseInvalidTarget(uint32_t id) const;

 private:
  // Pages of the id-indexed array; pages that never held an id share this read-only page.
  static constexpr std::array<int32_t, PageSize> FEmptyPage = ecs_detail::FilledPage<PageSize>(-1);
  static int32_t* EmptyPage() { return const_cast<int32_t*>(FEmptyPage.data()); }
  int32_t* NewPage();

  std::vector<int32_t*> FPages;
  // FPages' address and the ids it covers, read by every lookup without the vector's arithmetic.
  int32_t* const* FPageTable = nullptr;
  uint32_t FIdLimit = 0;
  size_t FOwnedPages = 0;
};

inline void TGenericECSStorage::SetSparse(uint32_t id, int32_t index) {
  int32_t*& page = FPages[id >> PageBits];
  if (page == EmptyPage()) [[unlikely]]
    page = NewPage();
  page[id & (PageSize - 1)] = index;
}

// Lookups and enumeration steps are on every rule's path, so they live here to be inlined.
inline int32_t TGenericECSStorage::Find(uint32_t id) const {
  // The index is exact (see RemoveAt), so an entry is the answer; ids at or beyond the capacity,
  // the null id among them, are never present.
  if (id >= FIdLimit) return -1;
  return FPageTable[id >> PageBits][id & (PageSize - 1)];
}

inline int32_t TGenericECSStorage::IndexOf(uint32_t id) const {
  if (id == CacheID) return CacheIndex;
  return Find(id);
}

inline int32_t TGenericECSStorage::IndexOfOrFail(uint32_t id) const {
  const int32_t i = IndexOf(id);
  if (i < 0) [[unlikely]]
    RaiseNotFound(id);
  return i;
}

inline bool TGenericECSStorage::TStorageEntityEnumerator::MoveNext() {
  if (Index < 0) {
    Index = 0;
  } else if (Index < Parent->DenseUsed && Parent->Dense[size_t(Index)] == LastID) {
    ++Index;
  } else if (Index >= Parent->DenseUsed) {
    // The storage shrank below the cursor: nothing is left at or after it.
    return false;
  }
  if (Index < Parent->DenseUsed) {
    LastID = Parent->Dense[size_t(Index)];
    return true;
  }
  return false;
}

inline TECSEntity TGenericECSStorage::TStorageEntityEnumerator::Current() const {
  Parent->CacheIndex = Index;
  Parent->CacheID = LastID;
  return TECSEntity{Parent->World, LastID};
}

// Writes and reads arrays of records by their layout (see persistence/record_stream.h).
void DumpRecordArray(TBinaryWriter& s, const void* first, int32_t count, size_t stride,
                     const void* emptyElement, const TRecordLayout& layout);
void LoadRecordArray(TBinaryReader& s, int32_t used, TECSWorld& world,
                     const TRecordLayout& layout, void (*resize)(void* payload, int32_t count),
                     void* payload, void* (*at)(void* payload, int32_t index));

template <class T> class TECSStorage final : public TGenericECSStorage {
 public:
  TECSStorage(TECSWorld& world, int32_t sparseSize) : TGenericECSStorage(world, sparseSize) {
    Payload.resize(1);
  }

  static const std::string& StaticStorageName() {
    static const std::string name =
        "TECSStorage<uComponents." + std::string(TRecordInfo<T>::Name) + ">";
    return name;
  }
  static const std::string& StaticComponentName() {
    static const std::string name = "uComponents." + std::string(TRecordInfo<T>::Name);
    return name;
  }

  const std::string& StorageName() const override { return StaticStorageName(); }
  const std::string& ComponentName() const override { return StaticComponentName(); }
  const TRecordLayout& Layout() const override { return TRecordInfo<T>::Layout(); }
  const void* ComponentAt(int32_t index) const override { return &Payload[size_t(index)]; }
  size_t MemoryBytes() const override {
    return TGenericECSStorage::MemoryBytes() + Payload.capacity() * sizeof(T);
  }

  void Add(uint32_t id, const T& value) {
    if (IndexOf(id) >= 0) RaiseAlreadyAdded(id);
    Append(id, value);
  }
  T& Ref(uint32_t id) { return Payload[size_t(IndexOfOrFail(id))]; }
  const T& Ref(uint32_t id) const { return Payload[size_t(IndexOfOrFail(id))]; }
  T* TryRef(uint32_t id) {
    const int32_t i = IndexOf(id);
    return i >= 0 ? &Payload[size_t(i)] : nullptr;
  }
  void Set(uint32_t id, const T& value) { Payload[size_t(IndexOfOrFail(id))] = value; }
  void Put(uint32_t id, const T& value) {
    const int32_t i = IndexOf(id);
    if (i >= 0)
      Payload[size_t(i)] = value;
    else
      Append(id, value);
  }
  void Remove(uint32_t id) { RemoveAt(IndexOfOrFail(id), id); }
  void RemoveIfPresent(uint32_t id) override {
    const int32_t i = IndexOf(id);
    if (i >= 0) RemoveAt(i, id);
  }

  void DumpStorage(TBinaryWriter& s) const override {
    static const T empty{};
    DumpRecordArray(s, Payload.data(), DenseUsed, sizeof(T), &empty, Layout());
  }
  void LoadStorage(TBinaryReader& s) override {
    LoadRecordArray(
        s, DenseUsed, *World, Layout(),
        [](void* p, int32_t n) { static_cast<std::vector<T>*>(p)->resize(size_t(n)); }, &Payload,
        [](void* p, int32_t i) -> void* { return &(*static_cast<std::vector<T>*>(p))[size_t(i)]; });
    if (Payload.size() < Dense.size()) Payload.resize(Dense.size());
  }
  void ResetForLoad(int32_t used) override {
    ReleaseSparse();
    DenseUsed = used;
    Dense.assign(size_t(used > 0 ? used : 1), 0);
    Payload.assign(Dense.size(), T{});
    ++Revision;
    EmptyCache();
  }

  // One step of a typed walk: the entity and its component in place. The reference is valid
  // until the next add to or removal from this storage.
  struct TItem {
    TECSEntity Entity;
    T& Component;
  };
  class TWalk;
  // Walks (entity, component) straight from the dense arrays, in the enumerator's order and with
  // its removal rules; it leaves the lookup cache alone.
  TWalk Each();

  std::vector<T> Payload;  // parallel to Dense

 private:
  void Append(uint32_t id, const T& value) {
    if (id >= SparseCapacity()) RaiseInvalidTarget(id);
    if (size_t(DenseUsed) >= Dense.size()) {
      Dense.resize(Dense.size() * 2);
      Payload.resize(Dense.size());
    }
    Payload[size_t(DenseUsed)] = value;
    Dense[size_t(DenseUsed)] = id;
    SetSparse(id, DenseUsed);
    ++Revision;
    CacheIndex = DenseUsed;
    CacheID = id;
    ++DenseUsed;
    CountAdded(id);
  }
  void RemoveAt(int32_t i, uint32_t id) {
    const int32_t last = DenseUsed - 1;
    if (i != last) {
      // The last component moves into the freed slot so the dense array stays packed.
      Payload[size_t(i)] = std::move(Payload[size_t(last)]);
      Dense[size_t(i)] = Dense[size_t(last)];
      SetSparse(Dense[size_t(i)], i);
    }
    // The id index stays exact, which the typed filter walks rely on.
    SetSparse(id, -1);
    --DenseUsed;
    ++Revision;
    EmptyCache();
    CountRemoved(id);
  }
};

template <class T> class TECSStorage<T>::TWalk {
 public:
  struct TSentinel {};
  // Keeps the storage's arrays in its own fields, so a step over an unchanged storage costs one
  // read of the storage (its revision) however much the loop body writes to memory. After a
  // change it resumes by the enumerator's removal rule.
  class TIterator {
   public:
    explicit TIterator(TECSStorage* s) : FStorage(s) { FValid = s != nullptr && Take(0); }
    TItem operator*() const { return {TECSEntity{FWorld, FLastID}, *FItem}; }
    [[gnu::always_inline]] TIterator& operator++() {
      if (FStorage->Revision == FSeen) [[likely]] {
        ++FItem;
        FValid = ++FId != FEnd;
        if (FValid) FLastID = *FId;
      } else {
        FValid = Resume();
      }
      return *this;
    }
    bool operator!=(TSentinel) const { return FValid; }

   private:
    // Takes the storage's arrays afresh and stands on slot `index`; false past the end.
    bool Take(size_t index) {
      const TECSStorage& s = *FStorage;
      FSeen = s.Revision;
      FWorld = s.World;
      FIds = s.Dense.data();
      FEnd = FIds + (s.DenseUsed > 0 ? s.DenseUsed : 0);
      FId = FIds + index;
      FItem = FStorage->Payload.data() + index;
      if (FId >= FEnd) return false;
      FLastID = *FId;
      return true;
    }
    // The storage changed under the walk: the entity handed out last is stepped past unless
    // it lost its component, in which case the element moved into its slot comes next.
    bool Resume() {
      size_t index = size_t(FId - FIds);
      const TECSStorage& s = *FStorage;
      if (index < size_t(s.DenseUsed > 0 ? s.DenseUsed : 0) && s.Dense[index] == FLastID) ++index;
      return Take(index);
    }

    TECSStorage* FStorage;
    TECSWorld* FWorld = nullptr;
    uint64_t FSeen = 0;
    const uint32_t* FIds = nullptr;
    const uint32_t* FId = nullptr;
    const uint32_t* FEnd = nullptr;
    T* FItem = nullptr;
    uint32_t FLastID = TECSEntity::NullId;
    bool FValid;
  };
  // A missing storage (a type never registered) walks nothing.
  explicit TWalk(TECSStorage* s) : FStorage(s) {}
  TIterator begin() const { return TIterator(FStorage); }
  TSentinel end() const { return {}; }

 private:
  TECSStorage* FStorage;
};

template <class T> typename TECSStorage<T>::TWalk TECSStorage<T>::Each() { return TWalk(this); }
