// What the computer player keeps while it plays, shared by its parts: the game, its log, the
// counters of the summary, and the few things it remembers between months.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"
#include "tools/autoplay/autoplay.h"
#include "mechanics/session/game_session.h"

struct TRocketPlanCache;

class TPlayer {
 public:
  TPlayer(TGameSession& game, const TAutoplayOptions& options, TAutoplaySummary& summary);
  ~TPlayer();

  TGameSession& Game;
  TECSWorld& W;
  const TAutoplayOptions& Options;
  TAutoplaySummary& Summary;

  // Month the player accepted each mission it is preparing (by entity id); missions found
  // accepted in a loaded game count from the month the player first saw them.
  std::map<uint32_t, int32_t> AcceptedOn;
  // Month each saved design was last in use (by entity id).
  std::map<uint32_t, int32_t> LastUsed;
  // Month the player last gave up a mission (by entity id).
  std::map<uint32_t, int32_t> GaveUpOn;
  // Money held back this month for the missions under way; buildings spend only above it.
  int32_t Reserve = 0;
  // What the missions ask of the buildings this month.
  int32_t LaunchPadWanted = 0;
  int32_t LabWanted = 0;
  // The research goals' nodes, found once.
  std::vector<TECSEntity> ResearchGoals;
  // Missions whose end (failed or complete) has been counted, until they are cleaned up.
  std::set<uint32_t> Settled;
  // The known risk of designs, worked out once in the month `RiskMonth`.
  std::map<uint32_t, double> Risks;
  int32_t RiskMonth = -1;
  // Rocket plans worked out so far.
  std::unique_ptr<TRocketPlanCache> RocketPlans;

  int32_t Date();
  int32_t Money();
  // Money left after the reserve.
  int32_t FreeMoney() { return Money() - Reserve; }
  // One line of the player's log, dated.
  void Note(const std::string& text);
  // The refresh after an action: notifications are logged, then the update group runs.
  void Refresh();
  // Logs notices the game showed.
  void NoteAll(const std::vector<std::string>& notices, const std::string& prefix);
};

// Small readings of the world shared by the player's parts.
TMissionStatus StatusOf(TECSEntity mission);
bool HasStatus(TECSEntity mission);
// A saved design that is neither archived nor under development.
bool ReadyDesign(TECSEntity design);
std::string MissionName(TECSEntity mission);
// A handle read from a component, bound to the world.
inline TECSEntity Bound(TECSWorld& world, TECSEntity ref) {
  return ref.IsNull() ? TECSEntity::Null() : TECSEntity{&world, ref.Id};
}
