// The world: entity bookkeeping (ids, component counts, the free-id stack) and the registry of
// component storages, plus the typed entity operations built on them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ecs/ecs_entity.h"
#include "ecs/ecs_errors.h"
#include "ecs/ecs_storage.h"

class TECSFilter;

namespace ecs_detail {
// The number of a type, -1 until its first use. A plain constant-initialised slot rather than a
// function's static, so that every typed operation reads it with one load and no guard.
template <class T> inline std::atomic<int> TypeSlot{-1};
// Hands the slot the next free number unless another thread did first; the slot's number.
[[gnu::cold, gnu::noinline]] int NumberType(std::atomic<int>& slot);
// A small dense number per component type, handed out on first use; it indexes the world's
// storage table so that finding a storage costs one array read.
template <class T> [[gnu::always_inline]] inline int TypeIndexOf() {
  const int index = TypeSlot<T>.load(std::memory_order_relaxed);
  if (index < 0) [[unlikely]]
    return NumberType(TypeSlot<T>);
  return index;
}
}  // namespace ecs_detail

class TECSWorld {
 public:
  static constexpr int32_t InitialSparseSize = 1024;

  TECSWorld();
  ~TECSWorld();
  TECSWorld(const TECSWorld&) = delete;
  TECSWorld& operator=(const TECSWorld&) = delete;

  uint32_t CurId = 0;                    // next never-used id
  std::vector<int32_t> CountComponents;  // per id: storages holding it
  std::vector<uint32_t> FreeItems;       // stack of released ids
  int32_t NFreeItems = 0;
  int32_t SparseSize = InitialSparseSize;
  // Bumped by every add, removal, new storage and change of capacity anywhere in the world: a
  // filter walk keeps its lookups in registers until it moves.
  uint64_t Revision = 0;

  void Clear();
  TECSEntity NewEntity();
  TECSEntity Unpack(uint32_t id) { return TECSEntity{this, id}; }
  int32_t EntitiesCount() const { return int32_t(CurId) - NFreeItems; }

  template <class T> TECSStorage<T>& Storage() {
    const auto index = size_t(ecs_detail::TypeIndexOf<T>());
    if (TGenericECSStorage* s = StorageAt(index)) [[likely]]
      return *static_cast<TECSStorage<T>*>(s);
    return static_cast<TECSStorage<T>&>(
        Register(index, std::make_unique<TECSStorage<T>>(*this, SparseSize)));
  }
  // The storage of T when it exists, else null; reading the world never registers a storage.
  template <class T> TECSStorage<T>* TryStorage() const {
    return static_cast<TECSStorage<T>*>(StorageAt(size_t(ecs_detail::TypeIndexOf<T>())));
  }
  TGenericECSStorage* StorageAt(size_t typeIndex) const {
    return typeIndex < FByTypeCount ? FByTypeTable[typeIndex] : nullptr;
  }
  // Number of components of T.
  template <class T> int32_t Count() const {
    const TECSStorage<T>* s = TryStorage<T>();
    return s != nullptr ? s->DenseUsed : 0;
  }
  // Walks (entity, component&) of every holder of T: see TECSStorage<T>::Each.
  template <class T> typename TECSStorage<T>::TWalk Each() const {
    return typename TECSStorage<T>::TWalk(TryStorage<T>());
  }
  template <class T> TECSEntity SingletonEntity() { return SingletonOf(TryStorage<T>()); }
  template <class T> T Singleton() { return SingletonRef<T>(); }
  template <class T> T& SingletonRef() {
    const uint32_t id = SingletonEntity<T>().Id;
    return TryStorage<T>()->Ref(id);
  }

  std::unique_ptr<TECSFilter> Filter();

  // Registered storages in registration order (the order of `Stats`, `ToString` and saves).
  const std::vector<TGenericECSStorage*>& Storages() const { return FOrder; }
  TGenericECSStorage* FindStorage(std::string_view storageName) const;

  struct TStatsPair {
    std::string key;
    int32_t value;
    friend bool operator==(const TStatsPair&, const TStatsPair&) = default;
  };
  using TStatsArray = std::vector<TStatsPair>;
  TStatsArray Stats() const;
  // Bytes held by the bookkeeping arrays and every storage; the id-indexed arrays alone.
  size_t MemoryBytes() const;
  size_t IdIndexBytes() const;

  // Ascending ids of every entity that holds at least one component.
  class TWorldEntityEnumerator {
   public:
    explicit TWorldEntityEnumerator(TECSWorld& world) : World(&world) {}
    bool MoveNext();
    TECSEntity Current() const { return TECSEntity{World, FCurrent}; }
    TECSWorld* World;
    uint32_t NextItem = 0;

   private:
    uint32_t FCurrent = TECSEntity::NullId;
  };
  TWorldEntityEnumerator GetEnumerator() { return TWorldEntityEnumerator(*this); }

  std::string EntityText(uint32_t id) const;
  void ReleaseId(uint32_t id);
  void RemoveAllOf(uint32_t id);

  // Loading: installs bookkeeping read from a file after its checks passed.
  void SetCapacity(int32_t sparseSize);

 private:
  TGenericECSStorage& Register(size_t index, std::unique_ptr<TGenericECSStorage> storage);
  TECSEntity SingletonOf(const TGenericECSStorage* storage);

  std::vector<TGenericECSStorage*> FByType;  // by type index; null where not registered
  // FByType's address and length, read by every typed operation without the vector's arithmetic.
  TGenericECSStorage* const* FByTypeTable = nullptr;
  size_t FByTypeCount = 0;
  std::vector<TGenericECSStorage*> FOrder;   // registration order
  std::vector<std::unique_ptr<TGenericECSStorage>> FOwned;
};

namespace ecs_detail {
// "Component <T> not found in <entity>", for a handle without a world or a type never stored.
// Takes the handle's parts by value so that callers need not keep the handle in memory.
template <class T> [[noreturn, gnu::cold, gnu::noinline]] void RaiseMissing(TECSWorld* world, uint32_t id) {
  throw EECSError("Component " + TECSStorage<T>::StaticComponentName() + " not found in " +
                  TECSEntity{world, id}.ToString());
}
// The storage of T for an operation that writes: created on first use.
template <class T> TECSStorage<T>& StorageToWrite(const TECSEntity& e) {
  if (e.World == nullptr) RaiseMissing<T>(e.World, e.Id);
  return e.World->Storage<T>();
}
// The storage of T for an operation that needs T present: a missing storage means T is absent.
template <class T> TECSStorage<T>& StorageHolding(const TECSEntity& e) {
  TECSStorage<T>* s = e.World != nullptr ? e.World->TryStorage<T>() : nullptr;
  if (s == nullptr) RaiseMissing<T>(e.World, e.Id);
  return *s;
}
template <class T> T* Find(const TECSEntity& e) {
  TECSStorage<T>* s = e.World != nullptr ? e.World->TryStorage<T>() : nullptr;
  return s != nullptr ? s->TryRef(e.Id) : nullptr;
}
}  // namespace ecs_detail

// Typed entity operations. Only Add and Put create the storage of T; reads and the operations
// that require T present leave the world's registry as it is.
template <class T> void TECSEntity::Add(const T& value) const { ecs_detail::StorageToWrite<T>(*this).Add(Id, value); }
template <class T> T TECSEntity::Get() const { return ecs_detail::StorageHolding<T>(*this).Ref(Id); }
template <class T> T& TECSEntity::GetPtr() const { return ecs_detail::StorageHolding<T>(*this).Ref(Id); }
template <class T> bool TECSEntity::TryGet(T& value) const {
  const T* found = ecs_detail::Find<T>(*this);
  value = found != nullptr ? *found : T{};
  return found != nullptr;
}
template <class T> const T& TECSEntity::Read() const { return ecs_detail::StorageHolding<T>(*this).Ref(Id); }
template <class T> const T* TECSEntity::Find() const { return ecs_detail::Find<T>(*this); }
template <class T> bool TECSEntity::Has() const {
  const TECSStorage<T>* s = World != nullptr ? World->TryStorage<T>() : nullptr;
  return s != nullptr && s->Has(Id);
}
template <class T> void TECSEntity::Set(const T& value) const { ecs_detail::StorageHolding<T>(*this).Set(Id, value); }
template <class T> void TECSEntity::Put(const T& value) const { ecs_detail::StorageToWrite<T>(*this).Put(Id, value); }
template <class T> void TECSEntity::Remove() const { ecs_detail::StorageHolding<T>(*this).Remove(Id); }
