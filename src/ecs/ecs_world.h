// The world: entity bookkeeping (ids, component counts, the free-id stack) and the registry of
// component storages, plus the typed entity operations built on them.
#pragma once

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
int NextTypeIndex();
// A small dense number per component type, handed out on first use; it indexes the world's
// storage table so that finding a storage costs one array read.
template <class T> int TypeIndexOf() {
  static const int index = NextTypeIndex();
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

  void Clear();
  TECSEntity NewEntity();
  TECSEntity Unpack(uint32_t id) { return TECSEntity{this, id}; }
  int32_t EntitiesCount() const { return int32_t(CurId) - NFreeItems; }

  template <class T> TECSStorage<T>& Storage() {
    const auto index = size_t(ecs_detail::TypeIndexOf<T>());
    if (index < FByType.size() && FByType[index] != nullptr)
      return *static_cast<TECSStorage<T>*>(FByType[index]);
    return static_cast<TECSStorage<T>&>(
        Register(index, std::make_unique<TECSStorage<T>>(*this, SparseSize)));
  }
  // Number of components of T; does not register the storage.
  template <class T> int32_t Count() const {
    const auto index = size_t(ecs_detail::TypeIndexOf<T>());
    return index < FByType.size() && FByType[index] != nullptr ? FByType[index]->DenseUsed : 0;
  }
  template <class T> TECSEntity SingletonEntity() { return SingletonOf(Storage<T>()); }
  template <class T> T Singleton() { return Storage<T>().Ref(SingletonEntity<T>().Id); }
  template <class T> T& SingletonRef() { return Storage<T>().Ref(SingletonEntity<T>().Id); }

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
  TECSEntity SingletonOf(const TGenericECSStorage& storage);

  std::vector<TGenericECSStorage*> FByType;  // by type index; null where not registered
  std::vector<TGenericECSStorage*> FOrder;   // registration order
  std::vector<std::unique_ptr<TGenericECSStorage>> FOwned;
};

namespace ecs_detail {
// Operations on a handle without a world (the null handle) fail like those on a missing component.
template <class T> [[noreturn]] void RaiseNoWorld() {
  throw EECSError("Component " + TECSStorage<T>::StaticComponentName() + " not found in Incorrect entity");
}
template <class T> TECSStorage<T>& StorageFor(const TECSEntity& e) {
  if (e.World == nullptr) RaiseNoWorld<T>();
  return e.World->Storage<T>();
}
}  // namespace ecs_detail

// Typed entity operations: each goes through the storage of T on the handle's world.
template <class T> void TECSEntity::Add(const T& value) const { ecs_detail::StorageFor<T>(*this).Add(Id, value); }
template <class T> T TECSEntity::Get() const { return ecs_detail::StorageFor<T>(*this).Ref(Id); }
template <class T> T& TECSEntity::GetPtr() const { return ecs_detail::StorageFor<T>(*this).Ref(Id); }
template <class T> bool TECSEntity::TryGet(T& value) const {
  const T* found = World != nullptr ? World->Storage<T>().TryRef(Id) : nullptr;
  value = found != nullptr ? *found : T{};
  return found != nullptr;
}
template <class T> bool TECSEntity::Has() const { return World != nullptr && World->Storage<T>().Has(Id); }
template <class T> void TECSEntity::Set(const T& value) const { ecs_detail::StorageFor<T>(*this).Set(Id, value); }
template <class T> void TECSEntity::Put(const T& value) const { ecs_detail::StorageFor<T>(*this).Put(Id, value); }
template <class T> void TECSEntity::Remove() const { ecs_detail::StorageFor<T>(*this).Remove(Id); }
