// A running game: its start, its slots, the refresh after an action and the next-turn button.
#include "mechanics/session/game_session.h"

#include <exception>

#include "content/new_game.h"
#include "ecs/persistence/save_slots.h"
#include "mechanics/journal/journal.h"
#include "model/components.h"
#include "model/save_game.h"

TGameSession::TGameSession(std::unique_ptr<TECSWorld> world)
    : FWorld(std::move(world)), FSystems(StartGameSystems(*FWorld)) {
  // A game saved before the programme kept its memory starts the journal at the loaded month.
  OpenJournal(*FWorld);
}

TGameSession TGameSession::NewGame() {
  auto world = std::make_unique<TECSWorld>();
  CreateNewGame(*world);
  return Start(std::move(world));
}

TGameSession TGameSession::Start(std::unique_ptr<TECSWorld> world) {
  return TGameSession(std::move(world));
}

TGameSession TGameSession::Load(const std::filesystem::path& folder, std::string_view slot) {
  return Start(LoadGame(folder, slot));
}

TECSEntity TGameSession::Player() const { return FWorld->SingletonEntity<TCurrentPlayer>(); }

void TGameSession::LoadFromSlot(const std::filesystem::path& folder, std::string_view slot) {
  // Everything that can fail happens on the side; the running game is swapped out only after.
  *this = Load(folder, slot);
}

void TGameSession::SaveToSlot(const std::filesystem::path& folder, std::string_view slot) const {
  SaveGame(*FWorld, folder, slot);
}

std::vector<std::string> PendingNotifications(TECSWorld& world) {
  std::vector<std::string> texts;
  texts.reserve(size_t(world.Count<TShowNotification>()));
  for (auto [e, notification] : world.Each<TShowNotification>()) texts.push_back(notification.msg);
  return texts;
}

std::vector<std::string> TGameSession::PendingNotices() const {
  return PendingNotifications(*FWorld);
}

void TGameSession::RunUpdate() { FSystems.UpdateSystems->Execute(); }

std::vector<std::string> TGameSession::Refresh() {
  std::vector<std::string> texts = PendingNotices();
  RunUpdate();
  return texts;
}

TECSEntity TGameSession::MissionWaitingForPlayer() const {
  TECSWorld& world = *FWorld;
  for (auto [mission, status] : world.Each<TMissionStatus>()) {
    // A mission out of contact waits for the monthly restoration roll, which only the turn
    // makes; stopping the turn for it would keep it out of contact for ever.
    if (mission.Has<TScript>() || mission.Has<TMissionLinkLost>()) continue;
    if (status == TMissionStatus::Launch) return mission;
    if (status == TMissionStatus::Flight && mission.Has<TCurrentStage>() &&
        !mission.Has<TFutureEvent>())
      return mission;
  }
  return TECSEntity::Null();
}

namespace {
// The error text of a save, empty when it went through: a failed save costs only the save.
template <class TSave>
std::string SaveError(const TSave& save) {
  try {
    save();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}
}  // namespace

std::string TGameSession::Autosave(const std::filesystem::path& folder) const {
  return SaveError([&] { SaveGame(*FWorld, folder, AutosaveSlot); });
}

std::string TGameSession::Autosave(const std::filesystem::path& folder, TSlotWriter& writer) const {
  return SaveError([&] { writer.Write(MakeGameSave(*FWorld, folder, AutosaveSlot)); });
}

void TGameSession::TakeTurn() {
  RecordMonthFigures(*FWorld);
  FSystems.TurnSystems->Execute();
}

template <class TAutosave>
TTurnOutcome TGameSession::PlayMonth(const TAutosave& autosave) {
  TTurnOutcome outcome;
  outcome.WaitingMission = MissionWaitingForPlayer();
  if (!outcome.WaitingMission.IsNull()) return outcome;
  outcome.AutosaveError = autosave();
  TakeTurn();
  outcome.Taken = true;
  outcome.Notices = Refresh();
  return outcome;
}

TTurnOutcome TGameSession::NextTurn(const std::optional<std::filesystem::path>& autosaveFolder) {
  return PlayMonth([&] { return autosaveFolder ? Autosave(*autosaveFolder) : std::string(); });
}

TTurnOutcome TGameSession::NextTurn(const std::filesystem::path& autosaveFolder,
                                    TSlotWriter& writer) {
  return PlayMonth([&] { return Autosave(autosaveFolder, writer); });
}
