// The six save slots: each is a world dump (".sav") and a one-line date text (".meta") in the save
// folder. Both files are written in full before either replaces the slot's old one, and the slot
// list never names a month the slot does not hold, even after a save killed half-way.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ecs/persistence/world_file.h"

inline constexpr std::array<std::string_view, 6> SaveSlotNames = {
    "Автосохранение", "Слот 1", "Слот 2", "Слот 3", "Слот 4", "Слот 5"};
inline constexpr std::string_view AutosaveSlot = SaveSlotNames[0];

// The slot's file with the given extension; a slot name with a path separator is refused.
std::filesystem::path SlotFile(const std::filesystem::path& folder, std::string_view slot,
                               std::string_view extension);

// A slot's save made in memory, ready for the disk: the world dump and the date line.
struct TSlotSave {
  std::filesystem::path Folder;
  std::string Slot;
  TBinaryWriter Game;
  std::string DateText;
};

// Writes the world dump and the date line; a save that throws ESaveError leaves the slot's old
// files as they were, one that returns holds the new game. `catalogue` fixes the storage order
// (see DumpWorld). The same as WriteSlotSave(MakeSlotSave(...)).
void SaveWorldToSlot(const TECSWorld& world, const std::filesystem::path& folder,
                     std::string_view slot, std::string_view dateText,
                     const TECSWorld* catalogue = nullptr);
// The world written to memory for the slot; throws ESaveError for a slot name that is refused.
TSlotSave MakeSlotSave(const TECSWorld& world, const std::filesystem::path& folder,
                       std::string_view slot, std::string_view dateText,
                       const TECSWorld* catalogue = nullptr);
// The disk's part of a save: both files written, synced and swapped in as SaveWorldToSlot says.
// Touches nothing but the files, so it may run on a thread of its own.
void WriteSlotSave(const TSlotSave& save);
std::unique_ptr<TECSWorld> LoadWorldFromSlot(const std::filesystem::path& folder,
                                             std::string_view slot, TRegisterAllStorages registerAll);
void DeleteSave(const std::filesystem::path& folder, std::string_view slot);
// "Слот 1 - Март 1957", "Слот 1 - (нет даты)" or "Слот 1 - пусто".
std::string SlotListLine(const std::filesystem::path& folder, std::string_view slot);
// The list line of a slot whose date file holds `dateLine` (a leading byte-order mark and spaces
// dropped).
std::string SlotLineOfDate(std::string_view slot, std::string dateLine);

// Whole-file helpers used by the slots and the developer tools.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);
void WriteFileAtomically(const std::filesystem::path& path, const void* data, size_t size);
