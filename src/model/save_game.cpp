// Game-level save and load: the world dump plus the date line of the slot.
#include "model/save_game.h"

#include "ecs/ecs_errors.h"
#include "model/component_list.h"
#include "model/display_texts.h"
#include "model/playable_game.h"

namespace {

// The current date, read without registering anything in the (const) world.
int32_t CurrentGameDate(const TECSWorld& world) {
  // The cast is unchecked and relies on the storage under this name being the one for TGameDate.
  const auto* storage = static_cast<const TECSStorage<TGameDate>*>(
      world.FindStorage(TECSStorage<TGameDate>::StaticStorageName()));
  // A storage that is absent and one that is empty count alike as no date; this test must precede
  // the read of Payload[0].
  if (storage == nullptr || storage->DenseUsed == 0)
    throw EECSError("Singleton component not found");
  if (storage->DenseUsed > 1)
    throw EECSError("Singleton component present on more than one entity");
  return storage->Payload[0].v;
}

}  // namespace

const TECSWorld& ComponentCatalogueWorld() {
  // Built on the first call and shared by later ones; the language makes initialising a local
  // static thread-safe.
  static const std::unique_ptr<TECSWorld> catalogue = [] {
    auto world = std::make_unique<TECSWorld>();
    RegisterAllComponentStorages(*world);
    return world;
  }();
  return *catalogue;
}

void SaveGame(const TECSWorld& world, const std::filesystem::path& folder, std::string_view slot) {
  WriteSlotSave(MakeGameSave(world, folder, slot));
}

TSlotSave MakeGameSave(const TECSWorld& world, const std::filesystem::path& folder,
                       std::string_view slot) {
  // The date is read while the arguments are evaluated, so a world without one throws before
  // MakeSlotSave starts.
  return MakeSlotSave(world, folder, slot, FormatGameDate(CurrentGameDate(world)),
                      &ComponentCatalogueWorld());
}

bool SaveSlotFilled(const std::filesystem::path& folder, std::string_view slot) {
  std::error_code ec;
  // The error_code overload does not throw on a file system error but yields false, so such a slot
  // counts as empty.
  return std::filesystem::exists(SlotFile(folder, slot, ".sav"), ec);
}

std::unique_ptr<TECSWorld> LoadGame(const std::filesystem::path& folder, std::string_view slot) {
  // "Слот 2 пуст", "Автосохранение пусто".
  if (!SaveSlotFilled(folder, slot))
    throw ESaveError(std::string(slot) + (slot == AutosaveSlot ? " пусто" : " пуст"));
  std::unique_ptr<TECSWorld> world = LoadWorldFromSlot(folder, slot, &RegisterAllComponentStorages);
  // The new world is still owned locally, so a throw from either check destroys it and the caller
  // receives nothing.
  const std::string why = CheckPlayableGame(*world);
  if (!why.empty()) throw ESaveError("Not a saved game: " + why);
  const std::string breach = CheckReachableState(*world);
  if (!breach.empty()) throw ESaveError(breach);
  return world;
}
