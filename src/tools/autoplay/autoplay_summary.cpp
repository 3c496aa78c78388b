// Where the programme stands: read from the world, written for people and for programs.
#include <sstream>
#include <string>

#include "ecs/enum_set.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "tools/autoplay/autoplay.h"

namespace {

// Condenses a world into a TAutoplaySummary and renders that summary as text or JSON.
// SummarizeGame fills only what the world itself can tell; launches, failures and the other
// counters of a run keep their zero defaults, and whoever played the months supplies them.
// SummaryText and SummaryJson need no world, just the finished summary. Entity references stored
// in components are tied to the given world before they are read, with null references staying
// null.
TECSEntity Bound(TECSWorld& world, TECSEntity ref) {
  return ref.IsNull() ? TECSEntity::Null() : TECSEntity{&world, ref.Id};
}

// The result of TryGet is not examined: if it writes nothing, the name returned is that of the
// zero value of TSpaceRange.
std::string RangeOf(TECSWorld& world, TECSEntity mission) {
  TSpaceRange range{};
  Bound(world, mission.Get<TMission>().body).TryGet(range);
  return std::string(EnumName(range));
}

// Entries follow the map's own order and zero counts are kept, so counts of 2 and 0 read "A 2, B
// 0".
template <class Map>
std::string Listed(const Map& counts) {
  std::string text;
  for (const auto& [name, count] : counts)
    text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
  return text;
}

std::string Joined(const std::vector<std::string>& names, const std::string& separator) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : separator) + n;
  return text;
}

}  // namespace

TAutoplaySummary SummarizeGame(TECSWorld& world) {
  TAutoplaySummary s;
  // Both dates start equal; Autoplay copies only finalDate from here and keeps the start date it
  // noted before playing.
  s.startDate = s.finalDate = CurrentDate(world);
  for (TECSEntity m : world.Storage<TIsPrimary>().Entities()) {
    // Primary entities that are not missions are left out of the total as well as the completed
    // count.
    if (!m.Has<TMission>()) continue;
    ++s.programmeTotal;
    // Done before the finished test so that a range with nothing completed still shows as 0.
    // emplace leaves an existing entry alone, so counts already gathered for the range survive.
    s.programmeByRange.emplace(RangeOf(world, m), 0);
    if (!m.Has<TPrimaryFinished>()) continue;
    ++s.programmeCompleted;
    ++s.programmeByRange[RangeOf(world, m)];
    s.programmeCompletedNames.push_back(m.Get<TMission>().name);
  }
  for (TECSEntity n : world.Storage<TResearchNode>().Entities()) {
    ++s.researchTotal;
    if (n.Has<TResearchComplete>()) ++s.researchComplete;
  }
  // Bonus nodes come from their own storage, separate from the ordinary node totals above.
  for (TECSEntity n : world.Storage<TResearchMultiRequire>().Entities()) {
    ++s.bonusNodesTotal;
    if (n.Has<TResearchComplete>()) ++s.bonusNodesComplete;
  }
  // The last value is a count of levels, not the highest level; both writers subtract one from it.
  for (auto [b, def] : world.Each<TBuildingDef>())
    s.buildings.push_back({def.name, b.Get<TBuildingLevel>().v, int32_t(def.levels.size())});
  // These four singletons are among those CheckPlayableGame demands, so a world that passed it has
  // exactly one of each.
  s.money = world.Singleton<TMoney>().v;
  s.researchPoints = world.Singleton<TResearchPoints>().v;
  s.supportPoints = world.Singleton<TSupportPoints>().v;
  s.supportLevel = world.Singleton<TSupportLevel>().v;
  s.designsSaved = world.Count<TRocketTemplate>() + world.Count<TPayloadTemplate>();
  for (auto [problem, state] : world.Each<TProblemState>())
    if (state.solved) ++s.problemsFixed;
  for (TECSEntity e : world.Storage<TPrimaryFinished>().Entities()) {
    // TMission is required because its name is what gets listed. A failed base is still listed,
    // marked as broken down.
    if (!(e.Has<TIsBase>() || e.Has<TStationModule>()) || !e.Has<TMission>()) continue;
    s.stationsStanding.push_back(e.Get<TMission>().name +
                                 (e.Has<TBaseFailed>() ? " (broken down)" : ""));
  }
  return s;
}

std::string SummaryText(const TAutoplaySummary& s) {
  std::ostringstream out;
  out << "Date: " << FormatGameDate(s.finalDate) << " (month " << s.finalDate << "), "
      << s.monthsPlayed << " months played\n";
  // Optional parts such as this one are left out when empty, so the number of lines varies between
  // summaries.
  if (!s.stoppedBecause.empty()) out << "Stopped early: " << s.stoppedBecause << "\n";
  out << "Programme missions completed: " << s.programmeCompleted << " of " << s.programmeTotal;
  if (!s.programmeByRange.empty()) out << " (" << Listed(s.programmeByRange) << ")";
  out << "\n";
  if (!s.programmeCompletedNames.empty())
    out << "  " << Joined(s.programmeCompletedNames, "; ") << "\n";
  out << "Launches: " << s.launches << "; contracts completed: " << s.contractsCompleted
      << "; repairs: " << s.repairsCompleted << "; resupplies: " << s.resuppliesCompleted << "\n";
  out << "Missions failed: " << s.missionsFailed;
  if (!s.failureReasons.empty()) out << " (" << Listed(s.failureReasons) << ")";
  out << "; cancelled: " << s.missionsCancelled << "\n";
  out << "Research: " << s.researchComplete << " of " << s.researchTotal << " nodes, "
      << s.bonusNodesComplete << " of " << s.bonusNodesTotal << " bonus nodes\n";
  out << "Buildings:";
  // The address comparison spots the first building, which gets a space instead of a comma;
  // front() is reached only inside the loop, so never on an empty list. Level 2 of a building with
  // four levels, 0 to 3, prints as "2/3".
  for (const TAutoplayBuilding& b : s.buildings)
    out << (&b == &s.buildings.front() ? " " : ", ") << b.name << " " << b.level << "/"
        << b.levels - 1;
  out << "\n";
  out << "Money: " << s.money << "K; research points: " << s.researchPoints
      << "; support: " << s.supportPoints << " (budget level " << s.supportLevel << ")\n";
  out << "Designs saved: " << s.designsSaved << "; problems fixed: " << s.problemsFixed << "\n";
  out << "Stations standing: " << s.stationsStanding.size();
  if (!s.stationsStanding.empty()) out << " (" << Joined(s.stationsStanding, "; ") << ")";
  out << "\n";
  // A missing section means no month was checked, whereas a clean check still prints "0 breaches".
  if (s.monthsChecked > 0) {
    out << "Invariant check: " << s.monthsChecked << " months, " << s.invariantBreaches
        << " breaches\n";
    // Can be fewer lines than the count above: Autoplay keeps at most ten texts, so 25 breaches
    // give the number 25 and ten lines.
    for (const std::string& b : s.firstBreaches) out << "  " << b << "\n";
  }
  return out.str();
}

// Unlike the text, this writes every key whatever the values, so a reading program need not test
// for missing fields. The ordered type keeps the keys in the order they are assigned here.
nlohmann::ordered_json SummaryJson(const TAutoplaySummary& s) {
  nlohmann::ordered_json j;
  j["startDate"] = s.startDate;
  j["finalDate"] = {{"month", s.finalDate}, {"text", FormatGameDate(s.finalDate)}};
  j["monthsPlayed"] = s.monthsPlayed;
  // A default-constructed value is JSON null, which marks a run that was not cut short; otherwise
  // the field holds the reason as a string.
  j["stoppedBecause"] = s.stoppedBecause.empty() ? nlohmann::ordered_json()
                                                 : nlohmann::ordered_json(s.stoppedBecause);
  // Braced pairs that start with a string become an object, and the range map becomes a nested
  // object keyed by range name.
  j["programme"] = {{"completed", s.programmeCompleted},
                    {"total", s.programmeTotal},
                    {"byRange", s.programmeByRange},
                    {"missions", s.programmeCompletedNames}};
  j["launches"] = s.launches;
  j["contracts"] = {{"completed", s.contractsCompleted},
                    {"repairs", s.repairsCompleted},
                    {"resupplies", s.resuppliesCompleted}};
  j["failures"] = {{"count", s.missionsFailed}, {"reasons", s.failureReasons}};
  j["cancelled"] = s.missionsCancelled;
  j["research"] = {{"complete", s.researchComplete},
                   {"total", s.researchTotal},
                   {"bonusComplete", s.bonusNodesComplete},
                   {"bonusTotal", s.bonusNodesTotal}};
  // Made an array explicitly so that a world without buildings gives [] rather than null.
  nlohmann::ordered_json buildings = nlohmann::ordered_json::array();
  for (const TAutoplayBuilding& b : s.buildings)
    buildings.push_back({{"name", b.name}, {"level", b.level}, {"maxLevel", b.levels - 1}});
  j["buildings"] = buildings;
  j["money"] = s.money;
  j["researchPoints"] = s.researchPoints;
  j["support"] = {{"points", s.supportPoints}, {"level", s.supportLevel}};
  j["designsSaved"] = s.designsSaved;
  j["problemsFixed"] = s.problemsFixed;
  j["stations"] = s.stationsStanding;
  // Present even when no check ran; months is then 0, which tells that case from a check that
  // found nothing.
  j["check"] = {
      {"months", s.monthsChecked}, {"breaches", s.invariantBreaches}, {"first", s.firstBreaches}};
  return j;
}
