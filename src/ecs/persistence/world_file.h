// Whole-world dumps: entity bookkeeping followed by every registered storage's section.
#pragma once

#include <memory>

#include "ecs/ecs_world.h"
#include "ecs/persistence/binary_stream.h"

// Registers a storage for every component type the program knows, so any name in a file matches.
using TRegisterAllStorages = void (*)(TECSWorld& world);

// Largest capacity a file may declare: far beyond any campaign, and it bounds what a hostile file
// can make the loader allocate (every storage keeps an id-indexed array of this length).
constexpr int32_t MaxLoadedCapacity = 1 << 18;

// Writes the world; with a `catalogue` (an empty world holding every storage the program knows),
// its storages are written in the catalogue's order, the empty ones included, so that equal games
// give equal files whatever order their storages were first used in.
void DumpWorld(const TECSWorld& world, TBinaryWriter& s, const TECSWorld* catalogue = nullptr);
// Builds a new world from a dump; throws ESaveError on any fault, leaving nothing half-built.
std::unique_ptr<TECSWorld> LoadWorld(TBinaryReader& s, TRegisterAllStorages registerAll);

// Checks the core's invariants; empty when they all hold, else the first breach found.
std::string CheckWorldInvariants(const TECSWorld& world);
