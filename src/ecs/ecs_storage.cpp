// Untyped part of the sparse-set storage: the paged id index, count bookkeeping and failures.
#include "ecs/ecs_storage.h"

#include <algorithm>

#include "ecs/ecs_errors.h"
#include "ecs/ecs_world.h"

// Dense starts with one slot because Append grows it by doubling, and doubling zero would never
// make room.
TGenericECSStorage::TGenericECSStorage(TECSWorld& world, int32_t sparseSize)
    : World(&world), Dense(1, 0) {
  GrowSparse(sparseSize);
}

TGenericECSStorage::~TGenericECSStorage() {
  for (int32_t* page : FPages)
    if (page != EmptyPage()) delete[] page;
}

size_t TGenericECSStorage::MemoryBytes() const {
  return Dense.capacity() * sizeof(uint32_t) + FPages.capacity() * sizeof(int32_t*) +
         FOwnedPages * PageSize * sizeof(int32_t);
}

int32_t* TGenericECSStorage::NewPage() {
  auto* page = new int32_t[PageSize];
  std::fill(page, page + PageSize, -1);
  ++FOwnedPages;
  return page;
}

// Only ever grows. New entries point at the shared empty page, so nothing is allocated per page
// until SetSparse writes there; 1024 ids take 4 entries.
void TGenericECSStorage::GrowSparse(int32_t newSize) {
  // Capacities are powers of two of at least 1024, so they always fill whole pages.
  const size_t pages = (size_t(newSize) + PageSize - 1) >> PageBits;
  if (pages > FPages.size()) FPages.resize(pages, EmptyPage());
  // The resize may move the table, so the cached address is taken again.
  FPageTable = FPages.data();
  // The cap keeps the null id out of range and stops 2^32 from wrapping to 0.
  FIdLimit = uint32_t(std::min<size_t>(FPages.size() << PageBits, TECSEntity::NullId));
}

// The table keeps its length, so FPageTable and FIdLimit stay valid.
void TGenericECSStorage::ReleaseSparse() {
  for (int32_t*& page : FPages) {
    if (page == EmptyPage()) continue;
    delete[] page;
    page = EmptyPage();
  }
  FOwnedPages = 0;
}

// Moving the world's revision makes running filter passes take their array addresses afresh, since
// Append may have reallocated them.
void TGenericECSStorage::CountAdded(uint32_t id) {
  ++World->CountComponents[id];
  ++World->Revision;
}

// RemoveAt calls this last, so the storage no longer holds the id when losing its final component
// releases it.
void TGenericECSStorage::CountRemoved(uint32_t id) {
  ++World->Revision;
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
