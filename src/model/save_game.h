// Saving and loading whole games in the named save slots.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "ecs/ecs_world.h"
#include "ecs/persistence/save_slots.h"

// Writes the world to the slot's ".sav" file and the current game date to its ".meta" file.
// Throws ESaveError on a file fault (the slot's previous files stay), EECSError without a date.
void SaveGame(const TECSWorld& world, const std::filesystem::path& folder, std::string_view slot);
// What SaveGame writes, made in memory for a writer to put on the disk (WriteSlotSave,
// TSlotWriter); throws as SaveGame does before it writes.
TSlotSave MakeGameSave(const TECSWorld& world, const std::filesystem::path& folder,
                       std::string_view slot);
// A new world read from the slot's ".sav" file, with every component storage registered. A file
// that decodes but is not a game (CheckPlayableGame) throws ESaveError like a broken one, so the
// running game is only ever replaced by a playable one.
// An empty slot throws ESaveError "<slot> пуст".
std::unique_ptr<TECSWorld> LoadGame(const std::filesystem::path& folder, std::string_view slot);
// The slot holds a saved game (its ".sav" file exists): saving there would replace it.
bool SaveSlotFilled(const std::filesystem::path& folder, std::string_view slot);

// An empty world holding every component storage, in the catalogue's order: saves write their
// storages in this order so that equal games give equal files.
const TECSWorld& ComponentCatalogueWorld();

// DeleteSave (both files of a slot) and SlotListLine (the slot list text) come with
// ecs/persistence/save_slots.h, included above.
