// Untyped part of the sparse-set storage: lookups, enumeration and count bookkeeping.
#include "ecs/ecs_storage.h"

#include "ecs/ecs_errors.h"
#include "ecs/ecs_world.h"

TGenericECSStorage::TGenericECSStorage(TECSWorld& world, int32_t sparseSize)
    : World(&world), Dense(1, 0), Sparse(size_t(sparseSize), 0) {}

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

