// Writing and reading world dumps, with every count and id of a loaded file checked.
#include "ecs/persistence/world_file.h"

#include <algorithm>
#include <string>
#include <vector>

void DumpWorld(const TECSWorld& world, TBinaryWriter& s) {
  s.WriteU32(world.CurId);
  s.WriteI32(world.SparseSize);
  s.WriteI32(world.NFreeItems);
  s.Reserve(size_t(world.SparseSize) * 4);
  for (int32_t c : world.CountComponents) s.WriteI32(c);
  for (int32_t i = 0; i < world.NFreeItems; ++i) s.WriteU32(world.FreeItems[size_t(i)]);
  s.WriteI32(int32_t(world.Storages().size()));
  for (const TGenericECSStorage* storage : world.Storages()) {
    s.WriteText(storage->StorageName());
    s.WriteI32(storage->DenseUsed);
    for (int32_t i = 0; i < storage->DenseUsed; ++i) s.WriteU32(storage->Dense[size_t(i)]);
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
  if (nFree < 0 || uint32_t(nFree) > curId) Corrupt("free id count is out of range");
  if (s.Remaining() / 4 < size_t(capacity)) throw ESaveError("Stream read error");

  world.SetCapacity(capacity);
  world.CurId = curId;
  for (int32_t i = 0; i < capacity; ++i) {
    const int32_t c = s.ReadI32();
    if (c < 0 || (c > 0 && uint32_t(i) >= curId)) Corrupt("component count of an unused id");
    world.CountComponents[size_t(i)] = c;
  }
  world.NFreeItems = nFree;
  for (int32_t i = 0; i < nFree; ++i) {
    const uint32_t id = s.ReadU32();
    if (id >= curId) Corrupt("free id beyond the next id");
    world.FreeItems[size_t(i)] = id;
  }
}

void ReadSection(TBinaryReader& s, TECSWorld& world, std::vector<bool>& seen) {
  const std::string name = s.ReadText();
  TGenericECSStorage* storage = world.FindStorage(name);
  if (storage == nullptr) throw ESaveError("not found: " + name);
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
  registerAll(*world);
  ReadBookkeeping(s, *world);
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
