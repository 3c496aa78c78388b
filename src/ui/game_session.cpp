// The window's game: new game, load and save through the engine's routines, and both groups.
#include "ui/game_session.h"

#include "model/components.h"
#include "model/save_game.h"

void TGameSession::NewGame() { FGame = NewSimGame(); }

void TGameSession::Load(const std::filesystem::path& folder, std::string_view slot) {
  // Read and start the new game completely before the running one is dropped.
  TSimGame loaded = StartSimGame(LoadGame(folder, slot));
  FGame = std::move(loaded);
}

void TGameSession::Save(const std::filesystem::path& folder, std::string_view slot) {
  SaveGame(*FGame->World, folder, slot);
}

std::vector<std::string> TGameSession::PendingNotifications() {
  std::vector<std::string> texts;
  const auto& storage = FGame->World->Storage<TShowNotification>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i) texts.push_back(storage.Payload[size_t(i)].msg);
  return texts;
}

void TGameSession::RunUpdate() { FGame->Systems.UpdateSystems->Execute(); }

void TGameSession::RunTurn() { FGame->Systems.TurnSystems->Execute(); }

TECSEntity TGameSession::MissionWaitingForPlayer() {
  return ::MissionWaitingForPlayer(*FGame->World);
}
