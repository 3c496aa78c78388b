// Writing and reading world dumps, with every count and id of a loaded file checked.
#include "ecs/persistence/world_file.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

void DumpWorld(const TECSWorld& world, TBinaryWriter& s, const TECSWorld* catalogue) {
  // The catalogue's storages come first, in its order, each the world's own or the catalogue's
  // empty one; then any storage of the world the catalogue lacks, in registration order.
  std::vector<const TGenericECSStorage*> sections;
  if (catalogue != nullptr) {
    std::unordered_map<std::string_view, const TGenericECSStorage*> own;
    for (const TGenericECSStorage* storage : world.Storages()) own.emplace(storage->StorageName(), storage);
    for (const TGenericECSStorage* storage : catalogue->Storages()) {
      const auto found = own.find(storage->StorageName());
      sections.push_back(found != own.end() ? found->second : storage);
      if (found != own.end()) own.erase(found);
    }
    for (const TGenericECSStorage* storage : world.Storages())
      if (own.contains(storage->StorageName())) sections.push_back(storage);
  } else {
    sections.assign(world.Storages().begin(), world.Storages().end());
  }

  s.WriteU32(world.CurId);
  s.WriteI32(world.SparseSize);
  s.WriteI32(world.NFreeItems);
  s.WriteI32s(world.CountComponents.data(), world.CountComponents.size());
  s.WriteU32s(world.FreeItems.data(), size_t(world.NFreeItems));
  s.WriteI32(int32_t(sections.size()));
  for (const TGenericECSStorage* storage : sections) {
    s.WriteText(storage->StorageName());
    s.WriteI32(storage->DenseUsed);
    s.WriteU32s(storage->Dense.data(), size_t(storage->DenseUsed));
    storage->DumpStorage(s);
  }
}

namespace {

[[noreturn]] void Corrupt(const std::string& what) { throw ESaveError("Corrupted save file: " + what); }

void ReadBookkeeping(TBinaryReader& s, TECSWorld& world) {
  const uint32_t curId = s.ReadU32();
  const int32_t capacity = s.ReadI32();
  const int32_t nFree = s.ReadI32();
  if (capacity < TECSWorld::InitialSparseSize || (capacity & (capacity - 1)) != 0)
    Corrupt("capacity is not a power of two of at least 1024");
  if (capacity > MaxLoadedCapacity) Corrupt("capacity is too large");
  if (curId >= uint32_t(capacity)) Corrupt("next id is beyond the capacity");
  // A world doubles its tables only when its next id reaches them, so a larger table than the
  // next id needs never comes from a game: refusing it keeps what the id tables of every storage
  // cost in step with the entities the file holds.
  if (capacity > TECSWorld::InitialSparseSize && curId < uint32_t(capacity / 2))
    Corrupt("capacity is larger than its entities need");
  if (nFree < 0 || uint32_t(nFree) > curId) Corrupt("free id count is out of range");
  if (s.Remaining() / 4 < size_t(capacity) + size_t(nFree)) throw ESaveError("Stream read error");

  // Read before anything the size of the capacity is allocated for every storage.
  std::vector<int32_t> counts(size_t(curId), 0);
  int64_t owners = 0;
  for (int32_t i = 0; i < capacity; ++i) {
    const int32_t c = s.ReadI32();
    if (c < 0 || (c > 0 && uint32_t(i) >= curId)) Corrupt("component count of an unused id");
    if (uint32_t(i) < curId) counts[size_t(i)] = c;
    owners += c;
  }
  std::vector<uint32_t> freeIds(static_cast<size_t>(nFree));
  for (uint32_t& id : freeIds) {
    id = s.ReadU32();
    if (id >= curId) Corrupt("free id beyond the next id");
  }
  // Every component counted needs its owner's id in a storage section further on.
  if (uint64_t(owners) > s.Remaining() / 4) throw ESaveError("Stream read error");
  // Ids neither in use nor free come from entities created and never given a component; a game
  // leaves few. Bounding them ties the next id, and so the capacity, to the file's content.
  int64_t live = 0;
  for (int32_t c : counts) live += c > 0 ? 1 : 0;
  if (int64_t(curId) - live - nFree > live + nFree + TECSWorld::InitialSparseSize)
    Corrupt("more ids in use than entities");

  world.SetCapacity(capacity);
  world.CurId = curId;
  std::copy(counts.begin(), counts.end(), world.CountComponents.begin());
  world.NFreeItems = nFree;
  std::copy(freeIds.begin(), freeIds.end(), world.FreeItems.begin());
}

void ReadSection(TBinaryReader& s, TECSWorld& world, std::vector<bool>& seen) {
  const std::string name = s.ReadText();
  TGenericECSStorage* storage = world.FindStorage(name);
  if (storage == nullptr) throw ESaveError("not found: " + PrintableFileText(name));
  size_t index = 0;
  while (world.Storages()[index] != storage) ++index;
  if (seen[index]) Corrupt("storage " + name + " appears twice");
  seen[index] = true;

  const int32_t used = s.ReadCount(4, "owner count");
  if (uint32_t(used) > world.CurId) Corrupt("more owners than entities in " + name);
  storage->ResetForLoad(used);
  for (int32_t i = 0; i < used; ++i) {
    const uint32_t id = s.ReadU32();
    if (id >= world.CurId) Corrupt("owner id beyond the next id in " + name);
    const int32_t earlier = storage->SparseAt(id);
    if (earlier >= 0 && earlier < i && storage->Dense[size_t(earlier)] == id)
      Corrupt("owner listed twice in " + name);
    storage->Dense[size_t(i)] = id;
    storage->SetSparse(id, i);
  }
  storage->LoadStorage(s);
}

}  // namespace

std::unique_ptr<TECSWorld> LoadWorld(TBinaryReader& s, TRegisterAllStorages registerAll) {
  auto world = std::make_unique<TECSWorld>();
  // Storages are registered once the header passed its checks, already at the file's capacity.
  ReadBookkeeping(s, *world);
  registerAll(*world);
  const int32_t sections = s.ReadCount(8, "storage count");
  std::vector<bool> seen(world->Storages().size(), false);
  for (int32_t i = 0; i < sections; ++i) ReadSection(s, *world, seen);
  const std::string breach = CheckWorldInvariants(*world);
  if (!breach.empty()) Corrupt(breach);
  return world;
}

std::string CheckWorldInvariants(const TECSWorld& world) {
  const auto capacity = size_t(world.SparseSize);
  if (world.CountComponents.size() != capacity || world.FreeItems.size() != capacity)
    return "bookkeeping arrays do not match the capacity";
  if (world.CurId >= capacity) return "next id is beyond the capacity";
  std::vector<int32_t> counted(capacity, 0);
  for (const TGenericECSStorage* storage : world.Storages()) {
    if (storage->SparseCapacity() != capacity) return storage->StorageName() + " has a short id index";
    if (storage->Dense.size() < size_t(std::max(storage->DenseUsed, 1)))
      return storage->StorageName() + " has a short dense array";
    for (int32_t i = 0; i < storage->DenseUsed; ++i) {
      const uint32_t id = storage->Dense[size_t(i)];
      if (id >= world.CurId || storage->SparseAt(id) != i)
        return storage->StorageName() + " lists an owner inconsistently";
      ++counted[id];
    }
  }
  for (size_t id = 0; id < capacity; ++id)
    if (counted[id] != world.CountComponents[id])
      return "component count of entity " + std::to_string(id) + " does not match its storages";
  std::vector<bool> free(capacity, false);
  for (int32_t i = 0; i < world.NFreeItems; ++i) {
    const uint32_t id = world.FreeItems[size_t(i)];
    if (id >= world.CurId || world.CountComponents[id] != 0 || free[id])
      return "free id " + std::to_string(id) + " is in use or listed twice";
    free[id] = true;
  }
  return {};
}
