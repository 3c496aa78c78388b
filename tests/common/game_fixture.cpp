// A started game for tests and its main-loop helpers.
#include "common/game_fixture.h"

#include <stdexcept>

#include "content/new_game.h"
#include "ecs/persistence/world_file.h"
#include "model/component_list.h"
#include "model/components.h"

TECSEntity TTestGame::Player() { return W().SingletonEntity<TCurrentPlayer>(); }

std::vector<std::string> TTestGame::Refresh() {
  std::vector<std::string> shown = PendingNotifications(W());
  Systems.UpdateSystems->Execute();
  return shown;
}

std::vector<std::string> TTestGame::NextTurn() {
  Systems.TurnSystems->Execute();
  return Refresh();
}

TTestGame NewTestGame() {
  auto world = std::make_unique<TECSWorld>();
  CreateNewGame(*world);
  return StartTestGame(std::move(world));
}

TTestGame StartTestGame(std::unique_ptr<TECSWorld> world) {
  TTestGame game;
  game.World = std::move(world);
  game.Systems = StartGameSystems(*game.World);
  return game;
}

std::vector<std::string> PendingNotifications(TECSWorld& world) {
  std::vector<std::string> texts;
  const auto& storage = world.Storage<TShowNotification>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i) texts.push_back(storage.Payload[size_t(i)].msg);
  return texts;
}

std::vector<uint8_t> DumpBytes(const TECSWorld& world) {
  TBinaryWriter writer;
  DumpWorld(world, writer);
  return writer.Data();
}

std::unique_ptr<TECSWorld> LoadBytes(const std::vector<uint8_t>& bytes) {
  TBinaryReader reader(bytes);
  return LoadWorld(reader, &RegisterAllComponentStorages);
}

std::vector<uint8_t> CanonicalDump(const TECSWorld& world) {
  return DumpBytes(*LoadBytes(DumpBytes(world)));
}

TECSEntity ResearchNodeNamed(TECSWorld& world, std::string_view name) {
  auto& storage = world.Storage<TResearchNode>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i)
    if (storage.Payload[size_t(i)].Name == name) return world.Unpack(storage.Dense[size_t(i)]);
  throw std::logic_error("No research node " + std::string(name));
}
