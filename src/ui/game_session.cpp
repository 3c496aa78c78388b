// The window's game: new game, load and save through the engine's game session.
#include "ui/game_session.h"

void TWindowSession::NewGame() { FGame = TGameSession::NewGame(); }

void TWindowSession::Load(const std::filesystem::path& folder, std::string_view slot) {
  // Read and start the new game completely before the running one is dropped.
  TGameSession loaded = TGameSession::Load(folder, slot);
  FGame = std::move(loaded);
}

void TWindowSession::Save(const std::filesystem::path& folder, std::string_view slot) {
  FGame->SaveToSlot(folder, slot);
}

std::vector<std::string> TWindowSession::PendingNotifications() { return FGame->PendingNotices(); }

void TWindowSession::RunUpdate() { FGame->RunUpdate(); }

void TWindowSession::RunTurn() { FGame->TakeTurn(); }

TECSEntity TWindowSession::MissionWaitingForPlayer() { return FGame->MissionWaitingForPlayer(); }
