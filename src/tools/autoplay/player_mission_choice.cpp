// Which offers the player takes. An offer is worth its rewards (support most of all, since it
// lifts the budget and the buildings; then money; science at half), more for programme missions
// that open the programme further, and more for repairs and resupplies that keep a station
// yielding; it costs the money its payload and rockets still need and the months it holds a
// mission slot. The best worth for cost goes first; what an offer still needs is worked out only
// when it could be the next best.
#include <algorithm>
#include <string>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/contracts/station_missions.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"
#include "tools/autoplay/best_first.h"
#include "tools/autoplay/player_missions.h"
#include "tools/autoplay/player_payloads.h"
#include "tools/autoplay/player_rockets.h"

namespace {

// A station's science is counted for this many months ahead.
constexpr double StationMonths = 120.0;
// Price of holding a mission slot for a month.
constexpr double SlotMonthPrice = 40.0;
// What finishing a programme mission is worth beyond its rewards: the programme is the goal.
constexpr double ProgrammeWorth = 10000.0;
// A mission whose flight lasts this long holds its slot for years; one slot is kept free of
// such missions, for repairs and for the programme's shorter steps.
constexpr int32_t LongFlightMonths = 24;
// A mission given up is not taken again this soon.
constexpr int32_t RetryAfterMonths = 36;
// Keeping a crew supplied, beyond the science it brings.
constexpr double CrewWorth = 4000.0;
// Support points that pay for every building at its last level.
constexpr int32_t SupportForAllBuildings = 140000;

// What a unit of each reward is worth now: money less the more there is, support while
// buildings still wait for it, science while research remains.
struct TWorths {
  double money = 1;
  double support = 4;
  double science = 0.5;
};

TWorths WorthsNow(TPlayer& p) {
  TWorths w;
  w.money = std::clamp(5000.0 / (p.Money() + 1000.0), 0.05, 1.0);
  if (p.W.Singleton<TSupportPoints>().v >= SupportForAllBuildings) w.support = 0.3;
  bool researchLeft = false;
  for (TECSEntity n : p.W.Storage<TResearchNode>().Entities())
    researchLeft = researchLeft || !n.Has<TResearchComplete>();
  if (!researchLeft) w.science = 0.05;
  return w;
}

// An offer as it is weighed: what it still needs is worked out in two steps (its payload, then its
// rockets), each only when the offer could be the next best.
struct TOffer {
  TECSEntity mission;
  double value = 0;
  int64_t cost = 0;
  int32_t months = 0;
  int32_t payloadMass = 0;
  int32_t stepsDone = 0;  // 0: only its stages' months; 1: its payload too; 2: its rockets too
  bool longFlight = false;
};

int32_t StationIncome(TECSWorld& world, TECSEntity station) {
  TIncomeOnComplete income;
  return Bound(world, station).TryGet(income) ? income.science : 0;
}

// A station not repaired in time is lost with its income, and a programme base with its place
// in the programme.
double RepairWorth(TPlayer& p, const TWorths& w, TECSEntity station) {
  const TECSEntity target = Bound(p.W, station);
  return StationIncome(p.W, target) * StationMonths * w.science +
         (target.Has<TIsPrimary>() ? 2 * ProgrammeWorth : 0);
}

// A starved base yields nothing until supplies come (it is not lost), and its crew waits.
double ResupplyWorth(TPlayer& p, const TWorths& w, TECSEntity base) {
  return StationIncome(p.W, Bound(p.W, base)) * SupplyCapacity(Bound(p.W, base)) * w.science +
         CrewWorth;
}

double Worth(TPlayer& p, const TWorths& w, TECSEntity mission) {
  TMissionReward r;
  mission.TryGet(r);
  double value =
      r.support * w.support + double(r.MonthScience) * r.Months * w.science + r.money * w.money;
  // A base to be built yields for years; a crewed one needs supply flights, which take half.
  TIncomeOnComplete income;
  if (mission.TryGet(income))
    value +=
        income.science * StationMonths * w.science * (mission.Get<TMission>().crew > 0 ? 0.5 : 1.0);
  TRepairMission repair;
  if (mission.TryGet(repair)) value += RepairWorth(p, w, repair.target);
  TResupplyMission resupply;
  if (mission.TryGet(resupply)) value += ResupplyWorth(p, w, resupply.target);
  if (mission.Has<TIsPrimary>()) {
    // Each finished programme mission opens contracts modelled on it, and some open the
    // programme itself: the first satellite everything, the first crew every crewed mission.
    value += ProgrammeWorth;
    const int32_t id = mission.Get<TMissionId>().v;
    if (id == 2 || id == 3) value += 5000;
    if (id == 7) value += 2500;
  }
  return value;
}

// Adds what the offer's payload still needs; false when the player cannot have a payload for it
// yet.
bool EstimatePayload(TPlayer& p, TOffer& offer) {
  const TECSEntity mission = offer.mission;
  if (mission.Has<TFixedPayload>()) {
    offer.payloadMass = Bound(p.W, mission.Read<TMission>().payload).Read<TPartData>().weight;
    return true;
  }
  const TECSEntity design = FindPayloadDesign(p, mission, true);
  if (!design.IsNull()) {
    const TPartData& part = design.Read<TPartData>();
    offer.payloadMass = part.weight;
    offer.cost += ApplyGlobalBonus(p.W, part.cost, TGlobalBonus::PayloadCost);
    offer.months += part.time;
    return true;
  }
  const TPayloadPlan plan = PlanPayload(p, mission, WantExtras(p));
  if (!plan.found) return false;
  offer.payloadMass = plan.weight;
  offer.cost += 2 * int64_t(ApplyGlobalBonus(p.W, plan.cost, TGlobalBonus::PayloadCost));
  offer.months += 6;
  return true;
}

// Adds what the offer's rockets still need; false when the player cannot fly it yet.
bool EstimateRockets(TPlayer& p, TOffer& offer) {
  const TRocketNeed need = RocketNeedFor(offer.mission, offer.payloadMass);
  const TRocketPick pick =
      FindRockets(p, need, true, BuildingLevelOf(p.W, TBuildingKind::bkLaunchPad));
  if (!pick.rocket.IsNull()) {
    offer.cost += pick.buildCost;
    offer.months += pick.rocket.Read<TStageStats>().time;
    return true;
  }
  const TRocketDesignPlan plan = PlanRockets(p, need, true);
  if (!plan.feasible || plan.padLevel > ReachablePadLevel(p)) return false;
  offer.cost += plan.designCost + plan.buildCost;
  offer.months +=
      std::min(24, plan.launcher.found ? plan.launcher.engines : 1) + plan.launcher.engines;
  return true;
}

// Worth for cost and months. Each step only adds to cost and months (prices after bonuses and
// build times are never below zero), so before the last step this is the best the offer can
// still score; an offer worth less than nothing scores below zero whatever it costs, so zero is
// its best.
double Score(const TWorths& w, const TOffer& offer) {
  const double score =
      offer.value / (double(offer.cost) * w.money + 200.0 + SlotMonthPrice * offer.months);
  return offer.stepsDone == 2 || offer.value >= 0 ? score : 0.0;
}

// Whether the player keeps a slot free of long flights when it comes to this offer.
bool SkipLongFlight(const TOffer& offer, int32_t slots, int32_t longFlights) {
  return offer.longFlight && slots >= 2 && longFlights + 1 > slots - 1;
}

// The offers in the order they are weighed (the best worth for cost first, equal ones in list
// order), as far as the free slots reach. An offer's payload and rockets are worked out only once
// it could come next; one whose payload or rockets cannot be had drops out.
std::vector<TOffer> OffersInOrder(TPlayer& p, const TWorths& w, std::vector<TOffer> offers,
                                  int32_t slots, int32_t longFlights) {
  std::vector<double> bests;
  for (const TOffer& offer : offers) bests.push_back(Score(w, offer));
  TBestFirst order(bests);
  auto refine = [&](size_t i, TBestFirst::TRank& rank) {
    TOffer& offer = offers[i];
    const bool ok = offer.stepsDone == 0 ? EstimatePayload(p, offer) : EstimateRockets(p, offer);
    ++offer.stepsDone;
    rank.score = Score(w, offer);
    rank.exact = offer.stepsDone == 2;
    return ok;
  };
  std::vector<TOffer> ordered;
  int32_t freeSlots = slots - AcceptedMissionCount(p.W);
  while (freeSlots > 0) {
    const int64_t next = order.Next(refine);
    if (next < 0) break;
    ordered.push_back(offers[size_t(next)]);
    if (SkipLongFlight(ordered.back(), slots, longFlights)) continue;
    --freeSlots;
    if (ordered.back().longFlight) ++longFlights;
  }
  return ordered;
}

}  // namespace

void AcceptMissions(TPlayer& p) {
  if (!MissionSlotFree(p.W)) return;
  const TWorths worths = WorthsNow(p);
  std::vector<TOffer> offers;
  for (TECSEntity m : p.W.Storage<TMission>().Entities()) {
    if (HasStatus(m) || !MissionAvailable(m)) continue;
    const auto gaveUp = p.GaveUpOn.find(m.Id);
    if (gaveUp != p.GaveUpOn.end() && p.Date() - gaveUp->second < RetryAfterMonths) continue;
    TOffer offer;
    offer.mission = m;
    offer.months = LongestStageTime(m);
    offer.value = Worth(p, worths, m);
    offer.longFlight = offer.months >= LongFlightMonths;
    offers.push_back(offer);
  }
  const int32_t slots = p.W.Singleton<TMaxMissions>().v;
  int32_t longFlights = 0;
  for (TECSEntity m : p.W.Storage<TMissionStatus>().Entities())
    if (LongestStageTime(m) >= LongFlightMonths) ++longFlights;
  for (const TOffer& offer : OffersInOrder(p, worths, std::move(offers), slots, longFlights)) {
    if (!MissionSlotFree(p.W)) break;
    if (SkipLongFlight(offer, slots, longFlights)) continue;
    if (!AcceptMission(offer.mission)) continue;
    p.AcceptedOn[offer.mission.Id] = p.Date();
    if (offer.longFlight) ++longFlights;
    p.Note("accept " + MissionName(offer.mission) + " (worth " +
           std::to_string(int64_t(offer.value)) + ", needs " + std::to_string(offer.cost) + "K, " +
           std::to_string(offer.months) + " months)");
    p.Refresh();
  }
}
