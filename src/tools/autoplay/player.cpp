// The computer player's shared state and log.
#include "tools/autoplay/player.h"

#include "mechanics/turn/calendar.h"
#include "model/display_texts.h"
#include "tools/autoplay/player_rockets.h"

// The game, options and summary are held by reference, so they must outlive the player.
TPlayer::TPlayer(TGameSession& game, const TAutoplayOptions& options, TAutoplaySummary& summary)
    : Game(game),
      W(game.World()),
      Options(options),
      Summary(summary),
      RocketPlans(std::make_unique<TRocketPlanCache>()) {}

// Defined here rather than in the header, because destroying the unique_ptr needs TRocketPlanCache
// complete and the header only declares it.
TPlayer::~TPlayer() = default;

int32_t TPlayer::Date() {
  return CurrentDate(W);
}

int32_t TPlayer::Money() {
  return W.Singleton<TMoney>().v;
}

void TPlayer::Note(const std::string& text) {
  if (Options.Log != nullptr) *Options.Log << FormatGameDate(Date()) << ": " << text << "\n";
}

void TPlayer::NoteAll(const std::vector<std::string>& notices, const std::string& prefix) {
  if (Options.Log == nullptr) return;
  for (const std::string& n : notices) Note(prefix + n);
}

// The session's refresh runs even without a log; only its notices are then dropped.
void TPlayer::Refresh() {
  NoteAll(Game.Refresh(), "notice: ");
}

// The status starts at the enum's zero value, so a caller that must tell a missing status apart
// asks HasStatus.
TMissionStatus StatusOf(TECSEntity mission) {
  TMissionStatus status{};
  mission.TryGet(status);
  return status;
}

bool HasStatus(TECSEntity mission) {
  return mission.Has<TMissionStatus>();
}

bool ReadyDesign(TECSEntity design) {
  return !design.IsNull() && !design.Has<TDesigning>() && !design.Has<TRocketArchived>() &&
         !design.Has<TPayloadArchived>();
}

std::string MissionName(TECSEntity mission) {
  TMission m;
  mission.TryGet(m);
  return m.name;
}
