// Entity bookkeeping, the storage registry, statistics and entity texts.
#include "ecs/ecs_world.h"

#include <atomic>

#include "ecs/ecs_filter.h"

namespace ecs_detail {
int NumberType(std::atomic<int>& slot) {
  static std::atomic<int> next{0};
  // A failed exchange overwrites `expected` with the number already in the slot, so the losing
  // thread can return it directly.
  int expected = -1;
  const int number = next++;
  // A thread that numbered the type meanwhile wins; the number taken here stays unused.
  if (!slot.compare_exchange_strong(expected, number)) return expected;
  return number;
}
}  // namespace ecs_detail

TECSWorld::TECSWorld()
    : CountComponents(size_t(InitialSparseSize), 0), FreeItems(size_t(InitialSparseSize), 0) {}

TECSWorld::~TECSWorld() = default;

// Storages stay registered and SparseSize keeps its value; only their contents go. Numbering
// restarts at 0, so a handle kept from before the call may name a new entity afterwards.
void TECSWorld::Clear() {
  for (TGenericECSStorage* s : FOrder) {
    s->DenseUsed = 0;
    ++s->Revision;
    s->EmptyCache();
    s->ReleaseSparse();
  }
  std::fill(CountComponents.begin(), CountComponents.end(), 0);
  NFreeItems = 0;
  CurId = 0;
  ++Revision;
}

// The most recently released id is reused first; only an empty stack takes a fresh one.
TECSEntity TECSWorld::NewEntity() {
  if (NFreeItems > 0) return TECSEntity{this, FreeItems[size_t(--NFreeItems)]};
  const uint32_t id = CurId++;
  // Growing as soon as CurId reaches the size keeps a slot ready for the next id: handing out 1023
  // makes CurId 1024 and doubles 1024 to 2048.
  if (CurId >= uint32_t(SparseSize)) SetCapacity(SparseSize * 2);
  return TECSEntity{this, id};
}

void TECSWorld::SetCapacity(int32_t sparseSize) {
  SparseSize = sparseSize;
  ++Revision;
  CountComponents.resize(size_t(sparseSize), 0);
  FreeItems.resize(size_t(sparseSize), 0);
  for (TGenericECSStorage* s : FOrder) s->GrowSparse(sparseSize);
}

// An id must not be released twice before reuse, or two entities would share it.
void TECSWorld::ReleaseId(uint32_t id) { FreeItems[size_t(NFreeItems++)] = id; }

void TECSWorld::RemoveAllOf(uint32_t id) {
  for (TGenericECSStorage* s : FOrder) {
    // Testing the count before each storage ends the walk once the last component is gone, and
    // also ignores ids outside the array.
    if (id >= CountComponents.size() || CountComponents[id] == 0) return;
    s->RemoveIfPresent(id);
  }
}

TGenericECSStorage& TECSWorld::Register(size_t index, std::unique_ptr<TGenericECSStorage> storage) {
  // Type numbers are shared by all worlds, so gaps are normal: index 5 in an empty table makes six
  // slots, with 0 to 4 null.
  if (FByType.size() <= index) FByType.resize(index + 1, nullptr);
  TGenericECSStorage& s = *storage;
  FByType[index] = &s;
  // The resize may have moved the array, so the cached address and length must be refreshed before
  // the next lookup.
  FByTypeTable = FByType.data();
  FByTypeCount = FByType.size();
  FOrder.push_back(&s);
  ++Revision;
  FOwned.push_back(std::move(storage));
  return s;
}

TGenericECSStorage* TECSWorld::FindStorage(std::string_view storageName) const {
  for (TGenericECSStorage* s : FOrder)
    if (s->StorageName() == storageName) return s;
  return nullptr;
}

TECSEntity TECSWorld::SingletonOf(const TGenericECSStorage* storage) {
  if (storage == nullptr) throw EECSError("Singleton component not found");
  auto it = storage->GetEnumerator();
  // The first step must succeed and the second must fail, which proves exactly one holder without
  // counting.
  if (!it.MoveNext()) throw EECSError("Singleton component not found");
  const TECSEntity found = it.Current();
  if (it.MoveNext()) throw EECSError("Singleton component present on more than one entity");
  return found;
}

std::unique_ptr<TECSFilter> TECSWorld::Filter() { return std::make_unique<TECSFilter>(*this); }

TECSWorld::TStatsArray TECSWorld::Stats() const {
  TStatsArray stats;
  stats.reserve(FOrder.size() + 1);
  stats.push_back({"#Entities", EntitiesCount()});
  for (const TGenericECSStorage* s : FOrder) stats.push_back({s->ComponentName(), s->DenseUsed});
  return stats;
}

size_t TECSWorld::MemoryBytes() const {
  size_t bytes = CountComponents.capacity() * sizeof(int32_t) + FreeItems.capacity() * sizeof(uint32_t);
  for (const TGenericECSStorage* s : FOrder) bytes += s->MemoryBytes();
  return bytes;
}

size_t TECSWorld::IdIndexBytes() const {
  size_t bytes = 0;
  for (const TGenericECSStorage* s : FOrder)
    bytes += s->SparsePages() * TGenericECSStorage::PageSize * sizeof(int32_t) +
             (s->SparseCapacity() >> TGenericECSStorage::PageBits) * sizeof(int32_t*);
  return bytes;
}

bool TECSWorld::TWorldEntityEnumerator::MoveNext() {
  // CurId is read again on each step, so entities created ahead of the cursor during a walk are
  // still visited.
  while (NextItem <= World->CurId) {
    const uint32_t id = NextItem++;
    if (id < World->CountComponents.size() && World->CountComponents[id] > 0) {
      FCurrent = id;
      return true;
    }
  }
  return false;
}

std::string TECSWorld::EntityText(uint32_t id) const {
  if (id == TECSEntity::NullId) return "Incorrect entity";
  std::string text = "Entity(" + std::to_string(id) + "): [";
  bool any = false;
  for (const TGenericECSStorage* s : FOrder) {
    if (!s->Contains(id)) continue;
    text += s->ComponentName();
    text += ',';
    any = true;
  }
  // The last separator becomes the bracket: "[A,B," turns into "[A,B]", while an entity without
  // components gives "[]".
  if (any)
    text.back() = ']';
  else
    text += ']';
  return text;
}

std::string TECSEntity::ToString() const {
  if (World == nullptr || IsNull()) return "Incorrect entity";
  return World->EntityText(Id);
}

void TECSEntity::RemoveAll() const {
  if (World != nullptr) World->RemoveAllOf(Id);
}
