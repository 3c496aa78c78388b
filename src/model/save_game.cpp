// Game-level save and load: the world dump plus the date line of the slot.
#include "model/save_game.h"

#include "ecs/ecs_errors.h"
#include "model/component_list.h"
#include "model/display_texts.h"

namespace {

// The current date, read without registering anything in the (const) world.
int32_t CurrentGameDate(const TECSWorld& world) {
  const auto* storage = static_cast<const TECSStorage<TGameDate>*>(
      world.FindStorage(TECSStorage<TGameDate>::StaticStorageName()));
  if (storage == nullptr || storage->DenseUsed == 0)
    throw EECSError("Singleton component not found");
  if (storage->DenseUsed > 1)
    throw EECSError("Singleton component present on more than one entity");
  return storage->Payload[0].v;
}

}  // namespace

void SaveGame(const TECSWorld& world, const std::filesystem::path& folder, std::string_view slot) {
  SaveWorldToSlot(world, folder, slot, FormatGameDate(CurrentGameDate(world)));
}

std::unique_ptr<TECSWorld> LoadGame(const std::filesystem::path& folder, std::string_view slot) {
  return LoadWorldFromSlot(folder, slot, &RegisterAllComponentStorages);
}
