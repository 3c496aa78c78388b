// Untyped part of the sparse-set storage: lookups, enumeration and count bookkeeping.
#include "ecs/ecs_storage.h"

#include "ecs/ecs_errors.h"
#include "ecs/ecs_world.h"

TGenericECSStorage::TGenericECSStorage(TECSWorld& world, int32_t sparseSize)
    : World(&world), Dense(1, 0), Sparse(size_t(sparseSize), 0) {}

int32_t TGenericECSStorage::IndexOf(uint32_t id) const {
  if (id == CacheID) return CacheIndex;
  if (id >= Sparse.size()) return -1;
  const int32_t i = Sparse[id];
  if (i < 0 || i >= DenseUsed || Dense[size_t(i)] != id) return -1;
  CacheIndex = i;
  CacheID = id;
  return i;
}

int32_t TGenericECSStorage::IndexOfOrFail(uint32_t id) const {
  const int32_t i = IndexOf(id);
  if (i < 0) RaiseNotFound(id);
  return i;
}

void TGenericECSStorage::CountAdded(uint32_t id) { ++World->CountComponents[id]; }

void TGenericECSStorage::CountRemoved(uint32_t id) {
  if (--World->CountComponents[id] == 0) World->ReleaseId(id);
}

void TGenericECSStorage::RaiseNotFound(uint32_t id) const {
  throw EECSError("Component " + ComponentName() + " not found in " + World->EntityText(id));
}

void TGenericECSStorage::RaiseAlreadyAdded(uint32_t id) const {
  throw EECSError("Component " + ComponentName() + " already added to " + World->EntityText(id));
}

void TGenericECSStorage::RaiseInvalidTarget(uint32_t id) const {
  throw EECSError("Component " + ComponentName() + " cannot be added to " + World->EntityText(id));
}

bool TGenericECSStorage::TStorageEntityEnumerator::MoveNext() {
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

TECSEntity TGenericECSStorage::TStorageEntityEnumerator::Current() const {
  Parent->CacheIndex = Index;
  Parent->CacheID = LastID;
  return TECSEntity{Parent->World, LastID};
}
