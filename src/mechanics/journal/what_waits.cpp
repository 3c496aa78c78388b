// The list of what waits for the player: idle research, idle slots and built craft, known
// problems about to fly, money running out, and upgrades the programme can afford.
#include "mechanics/journal/what_waits.h"

#include <algorithm>
#include <map>

#include "mechanics/actions/research_actions.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/problems/problem_info.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// The bound is exclusive: money for exactly 12 months raises no warning, 11 does.
constexpr int32_t MoneyHorizonMonths = 12;

// Research points accrue with nothing to spend them on: either nothing is chosen, or nothing can
// be; then the commonest reason names what would open the next node.
void ResearchWaits(TECSWorld& world, std::vector<std::string>& out) {
  // One research under way is enough to silence this part, whatever points are in stock.
  if (world.Count<TCurrentResearch>() > 0) return;
  const TECSEntity player = world.SingletonEntity<TCurrentPlayer>();
  const int32_t points = player.Get<TResearchPoints>().v;
  TTotalResearchIncrease rate;
  player.TryGet(rate);
  // With no stock and no growth nothing is going to waste, so there is nothing to report.
  if (rate.v <= 0 && points <= 0) return;
  int32_t open = 0;
  std::map<std::string, int32_t> reasons;
  for (auto [node, info] : world.Each<TResearchNode>()) {
    if (node.Has<TResearchComplete>()) continue;
    const TActionResult can = CanStartResearch(node);
    if (can)
      ++open;
    else
      ++reasons[can.Text];
  }
  const std::string accrue = "🧪" + std::to_string(points) + " +" + std::to_string(rate.v);
  // A single node that can start settles the message, and the refusals gathered from the others
  // are dropped.
  if (open > 0) {
    out.push_back("Исследование не выбрано, а очки копятся (" + accrue + ")");
    return;
  }
  // Empty here means every node is already complete. The return also guarantees that the search
  // below finds an element to dereference.
  if (reasons.empty()) return;
  // On a tie the first entry wins, and the map is ordered by text: with two reasons at 3 nodes
  // each, the one sorting first is named.
  const auto commonest =
      std::max_element(reasons.begin(), reasons.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  out.push_back("Ни одно исследование нельзя начать, а очки копятся (" + accrue +
                "): " + commonest->first + " (ждут " + std::to_string(commonest->second) + ")");
}

bool HasKnownOpenProblems(TECSEntity design, int32_t& count) {
  TProblems problems;
  // Returns before touching `count`, so callers may read it only after a true result.
  if (design.IsNull() || !design.TryGet(problems)) return false;
  count = 0;
  // The stored count is held within the array's size, so a wrong value cannot run past the end.
  for (int32_t i = 0; i < std::clamp(problems.count, 0, int32_t(problems.items.size())); ++i) {
    TProblemInfo info;
    TProblemState state;
    const TECSEntity p = problems.items[size_t(i)];
    // A problem without a state component counts as unsolved; one without info, or whose `known`
    // is empty, is skipped so the list does not give away what the player has not discovered.
    if (p.TryGet(info) && !info.known.Empty() && !(p.TryGet(state) && state.solved)) ++count;
  }
  return count > 0;
}

void MissionsWait(TECSWorld& world, std::vector<std::string>& out) {
  for (auto [mission, status] : world.Each<TMissionStatus>()) {
    const std::string name = "«" + mission.Get<TMission>().name + "»";
    if (status == TMissionStatus::SelectingRocket)
      out.push_back(name + ": полезная нагрузка готова, ракета не выбрана");
    if (status == TMissionStatus::SelectingLaunch && !mission.Has<TPlannedLaunch>())
      out.push_back(name + ": ракета готова, запуск не запланирован");
    // Known problems are reported only once a launch is planned; until then the mission gets at
    // most the lines above.
    if (!mission.Has<TPlannedLaunch>()) continue;
    TSelectedRocket rocket;
    TSelectedRB kick;
    TSelectedPayload payload;
    // A part that was not selected becomes a null entity, which HasKnownOpenProblems rejects. Each
    // of the three designs can add its own line, so one mission may give several.
    for (const TECSEntity design :
         {mission.TryGet(rocket) ? world.Unpack(rocket.v.Id) : TECSEntity::Null(),
          mission.TryGet(kick) ? world.Unpack(kick.v.Id) : TECSEntity::Null(),
          mission.TryGet(payload) ? world.Unpack(payload.v.Id) : TECSEntity::Null()}) {
      int32_t count = 0;
      if (HasKnownOpenProblems(design, count))
        out.push_back(name + ": у «" + DesignName(design) + "» неустранённые проблемы (" +
                      std::to_string(count) + "), а запуск запланирован");
    }
  }
  // Offers are mentioned only while a slot is free. This return must stay after the loop, or
  // missions under way would lose their lines when the slots are full.
  if (!MissionSlotFree(world)) return;
  int32_t offers = 0;
  // A mission without a status has not been taken on, which is what marks it as an offer here.
  for (auto [mission, m] : world.Each<TMission>())
    if (!mission.Has<TMissionStatus>() && MissionAvailable(mission)) ++offers;
  if (offers > 0)
    out.push_back("Есть свободное место для миссии, открытых предложений: " +
                  std::to_string(offers));
}

void MoneyWaits(TECSWorld& world, std::vector<std::string>& out) {
  const TECSEntity player = world.SingletonEntity<TCurrentPlayer>();
  const int64_t money = player.Get<TMoney>().v;
  TTotalMoneyIncrease income;
  player.TryGet(income);
  // Also protects the division below, which needs a loss of at least 1.
  if (income.v >= 0) return;
  // Whole months, rounded down: 100 in hand at -30 a month gives 3. The income is widened before
  // its sign is turned, so the lowest 32-bit value does not overflow.
  const int64_t months = money / -int64_t(income.v);
  if (months < MoneyHorizonMonths)
    out.push_back("Деньги кончатся через " + std::to_string(months) + " мес. при нынешнем доходе");
}

void UpgradesWait(TECSWorld& world, std::vector<std::string>& out) {
  for (auto [building, def] : world.Each<TBuildingDef>())
    if (CanUpgradeBuilding(world, building))
      out.push_back("Можно улучшить: " + def.name + " до ур." +
                    std::to_string(building.Get<TBuildingLevel>().v + 1));
}

}  // namespace

std::vector<std::string> WhatWaits(TECSWorld& world) {
  std::vector<std::string> out;
  // The helpers fetch the player as a singleton, so they run only when there is exactly one;
  // otherwise the list is empty.
  if (world.Count<TCurrentPlayer>() != 1) return out;
  // The order of these calls is the order of the lines on the page, so money comes first and
  // optional upgrades last.
  MoneyWaits(world, out);
  ResearchWaits(world, out);
  MissionsWait(world, out);
  UpgradesWait(world, out);
  return out;
}
