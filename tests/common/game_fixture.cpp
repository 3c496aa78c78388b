// A started game for tests and its main-loop helpers.
#include "common/game_fixture.h"

#include <stdexcept>

#include "ecs/persistence/world_file.h"
#include "model/component_list.h"
#include "model/components.h"

// Plays turns on a game session and converts worlds to save bytes and back. NextTurn refreshes
// after the turn, so the texts it returns include what the turn has just reported.
std::vector<std::string> TTestGame::NextTurn() {
  Session.TakeTurn();
  return Session.Refresh();
}

TTestGame NewTestGame() { return TTestGame{TGameSession::NewGame()}; }

// The session takes over the world, and the caller's pointer is empty afterwards.
TTestGame StartTestGame(std::unique_ptr<TECSWorld> world) {
  return TTestGame{TGameSession::Start(std::move(world))};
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
  // Dumps, loads into a temporary world and dumps that one, so the world passed in is left as it
  // was.
  return DumpBytes(*LoadBytes(DumpBytes(world)));
}

TECSEntity ResearchNodeNamed(TECSWorld& world, std::string_view name) {
  auto& storage = world.Storage<TResearchNode>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i)
    if (storage.Payload[size_t(i)].Name == name) return world.Unpack(storage.Dense[size_t(i)]);
  throw std::logic_error("No research node " + std::string(name));
}
