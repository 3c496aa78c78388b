// Component storages: one sparse set per component type, holding the components of that type in a
// packed (dense) array with their owner ids, and an id-indexed array pointing into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs_entity.h"
#include "ecs/record_layout.h"

class TECSWorld;
class TBinaryWriter;
class TBinaryReader;

class TGenericECSStorage {
 public:
  TGenericECSStorage(TECSWorld& world, int32_t sparseSize);
  virtual ~TGenericECSStorage() = default;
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

  bool Has(uint32_t id) const { return IndexOf(id) >= 0; }
  // Dense index of id, or -1; a hit is remembered in the one-entry cache.
  int32_t IndexOf(uint32_t id) const;
  int32_t IndexOfOrFail(uint32_t id) const;
  void GrowSparse(int32_t newSize) { Sparse.resize(size_t(newSize), 0); }
  void EmptyCache() const {
    CacheIndex = -1;
    CacheID = TECSEntity::NullId;
  }

  int32_t DenseUsed = 0;
  TECSWorld* World;
  std::vector<uint32_t> Dense;
  std::vector<int32_t> Sparse;
  mutable int32_t CacheIndex = -1;
  mutable uint32_t CacheID = TECSEntity::NullId;

  // Walks the storage in dense order and tolerates removals while walking: when the entity last
  // reported lost its component, the element moved into its slot is reported next.
  class TStorageEntityEnumerator {
   public:
    explicit TStorageEntityEnumerator(const TGenericECSStorage& parent) : Parent(&parent) {}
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

 protected:
  // Bookkeeping shared by every typed append and removal.
  void CountAdded(uint32_t id);
  void CountRemoved(uint32_t id);
  [[noreturn]] void RaiseNotFound(uint32_t id) const;
  [[noreturn]] void RaiseAlreadyAdded(uint32_t id) const;
  [[noreturn]] void RaiseInvalidTarget(uint32_t id) const;
};

// Lookups and enumeration steps are on every rule's path, so they live here to be inlined.
inline int32_t TGenericECSStorage::IndexOf(uint32_t id) const {
  if (id == CacheID) return CacheIndex;
  if (id >= Sparse.size()) return -1;
  const int32_t i = Sparse[id];
  if (i < 0 || i >= DenseUsed || Dense[size_t(i)] != id) return -1;
  CacheIndex = i;
  CacheID = id;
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
    DenseUsed = used;
    Dense.assign(size_t(used > 0 ? used : 1), 0);
    Payload.assign(Dense.size(), T{});
    EmptyCache();
  }

  std::vector<T> Payload;  // parallel to Dense

 private:
  void Append(uint32_t id, const T& value) {
    if (id >= Sparse.size()) RaiseInvalidTarget(id);
    if (size_t(DenseUsed) >= Dense.size()) {
      Dense.resize(Dense.size() * 2);
      Payload.resize(Dense.size());
    }
    Payload[size_t(DenseUsed)] = value;
    Dense[size_t(DenseUsed)] = id;
    Sparse[id] = DenseUsed;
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
      Sparse[Dense[size_t(i)]] = i;
    }
    --DenseUsed;
    EmptyCache();
    CountRemoved(id);
  }
};
