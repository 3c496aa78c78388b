// Rockets for missions. A saved design is reused wherever it flies the mission (design work costs
// as much as a build and takes months); a new design gets a margin of delta-V so that it flies
// in more launch months, survives some lost delta-V, and serves later missions too.
#include "tools/autoplay/player_rockets.h"

#include <algorithm>
#include <limits>
#include <string>

#include "mechanics/actions/rocket_designer_actions.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/missions/mission_launch_dates.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/design/rocket_design.h"
#include "model/display_texts.h"
#include "tools/autoplay/player_problems.h"

namespace {

// Money from which new designs carry a larger margin: enough to survive a lost engine chamber.
constexpr int32_t RichMoney = 20000;

int32_t Margin(TPlayer& p, int32_t deltaV) {
  return 200 + deltaV / 25 + (p.Money() >= RichMoney ? 1200 : 0);
}

bool Unlocked(TPlayer& p, TRocketType type) {
  return p.W.Singleton<TUnlockedRocketTypes>().types.Contains(type);
}

int32_t MaxStagesUnlocked(TPlayer& p) {
  for (int32_t n = 4; n >= 1; --n)
    if (Unlocked(p, TRocketType(n - 1))) return n;
  return 0;
}

TLaunchSize SizeForPad(int32_t level) {
  return level >= 3 ? TLaunchSize::Big : level == 2 ? TLaunchSize::Medium : TLaunchSize::Small;
}

int32_t BuildCost(TPlayer& p, TECSEntity rocket) {
  return ApplyGlobalBonus(p.W, rocket.Read<TStageStats>().cost, TGlobalBonus::RocketCost);
}

// A saved launcher the mission's rocket page lists: two stages or more (one stage only for a
// suborbital flight), not a kick stage, not archived, designed without error.
bool UsableLauncher(TPlayer& p, TECSEntity r, const TRocketNeed& need, bool pending,
                    int32_t padLevel) {
  if (r.Has<TIsRBDesign>() || r.Has<TRocketArchived>() || !HasValidRocketStats(r)) return false;
  if (AvoidDesign(p, r)) return false;
  if (!pending && r.Has<TDesigning>()) return false;
  TRocketType type{};
  r.TryGet(type);
  if (type == TRocketType::RB || (type == TRocketType::Stages1 && !need.suborbital)) return false;
  return PadLevelFor(r) <= padLevel;
}

bool UsableKick(TPlayer& p, TECSEntity k, bool pending) {
  if (!k.Has<TIsRBDesign>() || k.Has<TRocketArchived>() || !HasValidRocketStats(k)) return false;
  if (AvoidDesign(p, k)) return false;
  return pending || !k.Has<TDesigning>();
}

int32_t MaxMass(TECSEntity launcher) {
  TAddStagesStats stats;
  launcher.TryGet(stats);
  return stats.maxmass;
}

// The delta-V a launcher and kick stage give the payload by the rules of the mission's rocket
// check, or -1 when the pair is refused.
int32_t PairDeltaV(TECSEntity launcher, TECSEntity kick, const TRocketNeed& need) {
  const int32_t kickMass = kick.Read<TStageStats>().mass;
  const TRBStats rb = kick.Get<TRBStats>();
  const int32_t maxmass = MaxMass(launcher);
  const int32_t m = std::min(kickMass, maxmass);
  const int32_t rocketDv = LauncherDeltaV(launcher, m);
  if (rocketDv <= OrbitDeltaV - 1) return -1;
  if (std::min(rb.max_payload, maxmass - rb.min_mass) < need.payload) return -1;
  const int32_t kickDv = KickStageDeltaVFor(kick, need.payload, m);
  if (kickDv < 0) return -1;
  return std::min(rocketDv, need.orbitDv) + kickDv;
}

// The best saved launcher that carries `payload` to `deltaV` (null when none).
TECSEntity BestLauncher(TPlayer& p, const TRocketNeed& need, int32_t payload, int32_t deltaV,
                        bool pending, int32_t padLevel) {
  TECSEntity best;
  int32_t bestCost = 0;
  for (TECSEntity r : p.W.Storage<TRocketTemplate>().Entities()) {
    if (!UsableLauncher(p, r, need, pending, padLevel)) continue;
    if (!need.suborbital && MaxMass(r) < payload) continue;
    if (LauncherDeltaV(r, payload) < deltaV) continue;
    const int32_t cost = BuildCost(p, r);
    if (best.IsNull() || cost < bestCost) {
      best = r;
      bestCost = cost;
    }
  }
  return best;
}

// Requests are rounded up (the payload to two significant figures, the delta-V to 100 m/s):
// a design then also serves slightly heavier or further missions, and similar contracts share
// one worked-out plan.
int32_t RoundUpPayload(int32_t kg) {
  int64_t step = 10;
  while (step * 100 <= kg) step *= 10;
  return int32_t(
      std::min<int64_t>((kg + step - 1) / step * step, std::numeric_limits<int32_t>::max()));
}

// Rough rounding: payloads to 1, 1.5, 2, 3, 5 or 7 times a power of ten, delta-V to 500 m/s.
TRocketNeed Rough(TRocketNeed need) {
  int64_t decade = 10;
  while (decade * 10 <= need.payload) decade *= 10;
  for (const int64_t k : {10, 15, 20, 30, 50, 70, 100})
    if (decade * k / 10 >= need.payload) {
      need.payload =
          int32_t(std::min<int64_t>(decade * k / 10, std::numeric_limits<int32_t>::max()));
      break;
    }
  need.deltaV = (need.deltaV + 499) / 500 * 500;
  need.orbitDv = (need.orbitDv + 499) / 500 * 500;
  return need;
}

TRocketPlan PlanLauncherFor(TPlayer& p, const std::vector<TEngineOption>& engines,
                            const TRocketNeed& need, int32_t payloadAsked, int32_t deltaVAsked,
                            int32_t padLevel) {
  const int32_t payload = RoundUpPayload(payloadAsked);
  const int32_t deltaV = (deltaVAsked + 99) / 100 * 100;
  TLauncherRequest request;
  request.payload = payload;
  request.deltaV = deltaV;
  request.minStages = need.suborbital ? 1 : 2;
  request.maxStages = MaxStagesUnlocked(p);
  request.maxSize = SizeForPad(padLevel);
  if (request.maxStages < request.minStages) return {};
  // A plan worked out for another pad is the same when that pad never mattered to the search.
  const std::vector<int64_t> key = {payload, deltaV, request.minStages, request.maxStages,
                                    int64_t(engines.size())};
  std::vector<TRocketPlanCache::TLauncherPlan>& known = p.RocketPlans->Launchers[key];
  for (const TRocketPlanCache::TLauncherPlan& k : known)
    if (k.sameFor.Holds(request.maxSize)) return k.plan;
  TRocketPlanCache::TLauncherPlan planned;
  planned.plan = PlanLauncher(engines, request, &planned.sameFor);
  known.push_back(planned);
  return planned.plan;
}

// With `fresh` only, saved designs are not considered: every design is planned anew.
TRocketDesignPlan PlanAtPad(TPlayer& p, const std::vector<TEngineOption>& engines,
                            const TRocketNeed& need, int32_t padLevel, bool freshOnly) {
  TRocketDesignPlan plan;
  plan.padLevel = padLevel;
  auto price = [&](int32_t cost) { return ApplyGlobalBonus(p.W, cost, TGlobalBonus::RocketCost); };

  if (!need.kick) {
    plan.launcher = PlanLauncherFor(p, engines, need, need.payload,
                                    need.deltaV + Margin(p, need.deltaV), padLevel);
    if (!plan.launcher.found) return plan;
    plan.designCost = price(plan.launcher.cost);
    plan.buildCost = plan.designCost;
    plan.feasible = true;
    return plan;
  }
  if (!Unlocked(p, TRocketType::RB)) return plan;

  // Kick stages to choose from: a new one sized for the mission with a margin, and saved ones
  // that are enough as they are.
  struct TKickOption {
    TRocketPlan plan;  // found: new
    TECSEntity saved;
    int32_t mass = 0;
  };
  std::vector<TKickOption> kicks;
  const int32_t kickNeed = need.deltaV - need.orbitDv;
  TKickRequest request{need.payload, kickNeed + Margin(p, need.deltaV)};
  const std::vector<int64_t> kickKey = {request.payload, request.deltaV, int64_t(engines.size())};
  const auto cachedKick = p.RocketPlans->Kicks.find(kickKey);
  const TRocketPlan fresh = cachedKick != p.RocketPlans->Kicks.end()
                                ? cachedKick->second
                                : (p.RocketPlans->Kicks[kickKey] = PlanKickStage(engines, request));
  if (fresh.found) kicks.push_back({fresh, TECSEntity::Null(), fresh.mass});
  for (TECSEntity k : p.W.Storage<TRocketTemplate>().Entities()) {
    if (freshOnly || !UsableKick(p, k, true)) continue;
    const int32_t mass = k.Read<TStageStats>().mass;
    const TRBStats rb = k.Get<TRBStats>();
    if (rb.max_payload < need.payload) continue;
    if (KickStageDeltaVFor(k, need.payload, mass) >= kickNeed) kicks.push_back({{}, k, mass});
  }
  int64_t bestTotal = -1;
  for (const TKickOption& kick : kicks) {
    TRocketDesignPlan option;
    option.padLevel = padLevel;
    option.kick = kick.plan;
    option.existingKick = kick.saved;
    int32_t designCost = kick.plan.found ? price(kick.plan.cost) : 0;
    const int32_t launcherDv = std::max(OrbitDeltaV, need.orbitDv) + 100;
    if (!freshOnly)
      option.existingLauncher = BestLauncher(p, need, kick.mass, launcherDv, true, padLevel);
    if (option.existingLauncher.IsNull()) {
      option.launcher = PlanLauncherFor(p, engines, need, kick.mass, launcherDv, padLevel);
      if (!option.launcher.found) continue;
      designCost += price(option.launcher.cost);
      option.buildCost = price(option.launcher.cost);
    } else {
      option.buildCost = BuildCost(p, option.existingLauncher);
    }
    option.designCost = designCost;
    option.feasible = true;
    const int64_t total = int64_t(option.designCost) + option.buildCost;
    if (bestTotal < 0 || total < bestTotal) {
      bestTotal = total;
      plan = option;
    }
  }
  return plan;
}

TECSEntity DesignRocket(TPlayer& p, const TRocketPlan& plan, bool kick) {
  const int32_t n = int32_t(plan.stages.size());
  const TRocketType type = kick ? TRocketType::RB : TRocketType(n - 1);
  if (n < 1 || n > 4 || StageCountOfType(type) != n || !Unlocked(p, type))
    return TECSEntity::Null();
  // The designer's clicks: a new project, its layout, its payload (and total mass), and each
  // stage's engine and engine count.
  const TECSEntity project = NewRocketProject(p.W);
  if (!SetDesignPayload(project, plan.designPayload) || !SetRocketType(project, type) ||
      (kick && !SetKickStageMass(project, plan.massCap)))
    return TECSEntity::Null();
  for (int32_t i = 0; i < n; ++i)
    if (!SetStageEngine(project, i + 1, plan.stages[size_t(i)].engine) ||
        !SetStageEngineCount(project, i + 1, plan.stages[size_t(i)].calc.count))
      return TECSEntity::Null();
  p.Refresh();
  if (!HasValidRocketStats(project) || p.Money() < RocketDesignCost(project) ||
      !StartRocketDevelopment(project, project.Get<TRocketProject>().name))
    return TECSEntity::Null();
  const TECSEntity saved = Bound(p.W, p.W.Singleton<TUsedTemplate>().v);
  std::string stages;
  for (const TStagePick& s : plan.stages)
    stages +=
        (stages.empty() ? "" : " + ") + std::to_string(s.calc.count) + "x " + s.calc.engine.name;
  const TStageStats stats = saved.Get<TStageStats>();
  p.Note(std::string(kick ? "kick stage" : "rocket") + " design " +
         saved.Get<TRocketProject>().name + " (" + stages + ", " +
         std::to_string(plan.designPayload) + " kg, " + std::to_string(stats.deltav) + " m/s, " +
         std::to_string(stats.reliability) + "%) started");
  p.Refresh();
  return saved;
}

}  // namespace

// The launch pad level the player can count on: the current one, or the next one when an
// upgrade to it is under way or its support is there.
int32_t ReachablePadLevel(TPlayer& p) {
  const TECSEntity pad = FindBuilding(p.W, TBuildingKind::bkLaunchPad);
  if (pad.IsNull()) return 1;
  const int32_t effective = BuildingEffectiveLevel(pad);
  const TBuildingDef& def = pad.Get<TBuildingDef>();
  const int32_t level = pad.Get<TBuildingLevel>().v;
  const TBuildingLevelInfo* now = LevelInfo(def, level);
  const TBuildingLevelInfo* next = LevelInfo(def, level + 1);
  if (effective > level || now == nullptr || next == nullptr) return std::max(1, effective);
  const int64_t extra = int64_t(next->support) - now->support;
  const bool supported = p.W.Singleton<TSupportPoints>().v >= SupportInUse(p.W) + extra;
  return std::max(1, supported ? level + 1 : level);
}

int32_t PadLevelFor(TECSEntity rocket) {
  TAddStagesStats stats;
  if (!rocket.TryGet(stats)) return 0;
  return LaunchPadLevelFor(stats.need_launchpad);
}

TRocketNeed RocketNeedFor(TECSEntity mission, int32_t payloadMass) {
  TRocketNeed need;
  need.payload = payloadMass;
  TMissionRequirements req;
  mission.TryGet(req);
  need.deltaV = req.delta_v;
  need.suborbital = mission.Has<TSuborbital>();
  need.kick = !need.suborbital && LongestStageTime(mission) > 1;
  need.orbitDv = OrbitDeltaV;
  TMissionStages stages;
  if (mission.TryGet(stages) && stages.count > 0) {
    TNeededDeltaV first;
    if (TECSEntity{mission.World, stages.stages[0].Id}.TryGet(first))
      need.orbitDv = std::max(need.orbitDv, first.dv);
  }
  return need;
}

TRocketPick FindRockets(TPlayer& p, const TRocketNeed& need, bool pending, int32_t padLevel) {
  TRocketPick pick;
  if (!need.kick) {
    pick.rocket = BestLauncher(p, need, need.payload, need.deltaV, pending, padLevel);
    if (!pick.rocket.IsNull()) {
      pick.buildCost = BuildCost(p, pick.rocket);
      pick.achieved = LauncherDeltaV(pick.rocket, need.payload);
    }
    return pick;
  }
  // Each saved design is judged once, a launcher with its build cost; then every pair of a kick
  // stage and a launcher.
  std::vector<TECSEntity> kicks;
  std::vector<std::pair<TECSEntity, int32_t>> launchers;
  for (TECSEntity r : p.W.Storage<TRocketTemplate>().Entities()) {
    if (r.Has<TIsRBDesign>()) {
      if (UsableKick(p, r, pending)) kicks.push_back(r);
    } else if (UsableLauncher(p, r, need, pending, padLevel)) {
      launchers.emplace_back(r, BuildCost(p, r));
    }
  }
  for (TECSEntity k : kicks) {
    for (const auto& [r, cost] : launchers) {
      if (!pick.rocket.IsNull() && cost >= pick.buildCost) continue;
      const int32_t achieved = PairDeltaV(r, k, need);
      if (achieved < need.deltaV) continue;
      pick = TRocketPick{r, k, cost, achieved};
    }
  }
  return pick;
}

TRocketDesignPlan PlanRockets(TPlayer& p, const TRocketNeed& asked, bool rough) {
  const TRocketNeed need = rough ? Rough(asked) : asked;
  const int32_t pad = std::max(1, BuildingLevelOf(p.W, TBuildingKind::bkLaunchPad));
  // A rough plan leaves saved designs aside (the caller looks at them first), so it depends on
  // research, layouts and launch pad only; a real one also on the saved designs.
  const std::vector<int64_t> key = {need.payload,
                                    need.deltaV,
                                    need.orbitDv,
                                    need.kick,
                                    need.suborbital,
                                    ResearchedEngineCount(p.W),
                                    p.W.Singleton<TUnlockedRocketTypes>().types.bits,
                                    pad,
                                    rough ? -1 : p.W.Count<TRocketTemplate>(),
                                    rough ? -1 : p.W.Count<TRocketArchived>(),
                                    Margin(p, need.deltaV)};
  const auto cached = p.RocketPlans->Plans.find(key);
  if (cached != p.RocketPlans->Plans.end()) return cached->second;
  const std::vector<TEngineOption> engines = AvailableEngines(p.W);
  TRocketDesignPlan plan;
  for (int32_t level = pad; level <= 3 && !plan.feasible; ++level)
    plan = PlanAtPad(p, engines, need, level, rough);
  p.RocketPlans->Plans[key] = plan;
  return plan;
}

bool DesignRockets(TPlayer& p, const TRocketDesignPlan& plan) {
  if (!plan.feasible || p.Money() < plan.designCost) return false;
  if (plan.kick.found && DesignRocket(p, plan.kick, true).IsNull()) return false;
  if (plan.launcher.found && DesignRocket(p, plan.launcher, false).IsNull()) return false;
  return true;
}
