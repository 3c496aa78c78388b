// The rocket engineer. A stage always carries as much propellant as its engines lift, so the mass
// a stage hands down to the stage below it depends only on its engines: the search goes from the
// top stage down, keeping for every engine choice the few cheapest ways to each delta-V.
#include "tools/autoplay/rocket_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "mechanics/turn/game_settings.h"
#include "mechanics/research/research.h"

namespace {

constexpr double Gravity = 9.81;
constexpr int32_t MaxEnginesPerStage = 8;
constexpr int32_t MaxKickEngines = 4;
// At most this many states go on to the next stage down.
constexpr size_t MaxStatesPerStage = 400;
// Stages tried under a state whatever their size: the smallest that lift it.
constexpr int32_t SmallestStagesTried = 24;
// An engine more is a month more of design and of every build: priced like a month's budget.
constexpr int64_t EngineMonthPrice = 40;
// Final candidates checked against the rules' own calculation, best first.
constexpr size_t CandidatesChecked = 6;

struct TOption {
  int32_t engine = 0;  // index into the engine list
  TCalcStage stage;    // with the engine count
  double lift = 0;     // heaviest total mass the engines lift
  float survival = 1;
};

struct TState {
  int64_t carried = 0;  // everything above the next stage down
  int64_t dv = 0;
  int64_t cost = 0;  // stage costs before the cost percent
  int32_t engines = 0;
  int32_t reliability = 100;
  int32_t parent = -1;  // state of the stage above (index into the previous stage's states)
  int32_t option = -1;
  int64_t price = 0;  // what the search minimises
};

int32_t CostPercent() {
  return GameSettings().RocketCostPercent;
}

// What a rocket's unreliability adds to its price: a share of the cost.
double ReliabilityFactor(int32_t reliability) {
  return 1.0 + 0.3 * (100 - reliability) / 100.0;
}

// The factor of every reliability a rocket can have, worked out once.
const std::array<double, 101> ReliabilityFactors = [] {
  std::array<double, 101> f{};
  for (int32_t r = 0; r <= 100; ++r) f[size_t(r)] = ReliabilityFactor(r);
  return f;
}();

double ReliabilityFactorOf(int32_t reliability) {
  return reliability >= 0 && reliability <= 100 ? ReliabilityFactors[size_t(reliability)]
                                                : ReliabilityFactor(reliability);
}

// `costPercent` is the setting's CostPercent(), read once per search; `factor` the reliability's.
int64_t Price(int64_t cost, int32_t engines, double factor, int32_t costPercent) {
  const double scaled = double(cost * costPercent / 100) * factor;
  return int64_t(scaled) + EngineMonthPrice * engines;
}

std::vector<TOption> LauncherOptions(const std::vector<TEngineOption>& engines) {
  std::vector<TOption> options;
  for (size_t i = 0; i < engines.size(); ++i) {
    const TCalcStage& calc = engines[i].calc;
    if (calc.engine.Thrust <= 0) continue;
    for (int32_t c = 1; c <= MaxEnginesPerStage; ++c) {
      TOption o;
      o.engine = int32_t(i);
      o.stage = calc;
      o.stage.count = c;
      o.lift = StageLiftLimit(o.stage, false);
      o.survival = StageSurvival(o.stage);
      options.push_back(o);
    }
  }
  return options;
}

// An option as the search walks it, in the order of the mass it lifts: the figures every step
// reads, side by side.
struct TWalkOption {
  double lift = 0;
  const TCalcStage* stage = nullptr;
  float survival = 1;
  int32_t index = 0;  // into the option list
  int32_t position = 0;  // in the walk of all options
  bool atmospheric = false;
  int64_t engineMass = 0;  // what the engines weigh
  int32_t engineCost = 0;  // what the engines cost: the least the stage costs
  // Whether the stage's price is at least the price of its engines alone with no loss of
  // reliability: propellant costs nothing below zero and a stage makes a rocket no more reliable.
  bool priceFloor = false;
  // The most delta-V the stage gives whatever it carries (above 2 kg), -1 when unknown: its
  // propellant is less than nineteen times the rest.
  int64_t mostDeltaV = -1;
};

TWalkOption WalkOption(const TOption& o, size_t index, size_t position, int32_t costPercent) {
  const TEngineData& e = o.stage.engine;
  TWalkOption w{o.lift, &o.stage, o.survival, int32_t(index), int32_t(position),
                o.stage.atmospheric};
  w.engineMass = int64_t(o.stage.count) * e.Weight;
  const int64_t engineCost = int64_t(o.stage.count) * e.Cost;
  w.engineCost = int32_t(std::clamp<int64_t>(engineCost, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max()));
  w.priceFloor = costPercent >= 0 && e.FuelCost >= 0 && o.survival >= 0 && o.survival <= 1;
  if (e.Impulse >= 0)
    w.mostDeltaV = int64_t((std::log(20.0) + 1e-9) * e.Impulse * Gravity) + 1;
  return w;
}

// The least price a stage under `from` can have (see TWalkOption::priceFloor), or nothing to
// go by (-1) when the figures do not allow one; `fromFactor` is the reliability factor of
// `from`.
int64_t LeastPrice(const TState& from, double fromFactor, const TWalkOption& o,
                   int32_t costPercent) {
  const int64_t cost = from.cost + o.engineCost;
  if (!o.priceFloor || cost < 0 || from.reliability < 0 || from.reliability > 100) return -1;
  return Price(cost, from.engines + o.stage->count, fromFactor, costPercent);
}

// The next stage down under `from`, as the rocket calculation works it out, except its delta-V:
// false when the engines cannot lift what they carry. Mass, cost and reliability decide most
// steps; the delta-V (a logarithm) is worked out only for the steps that pass them.
bool ExtendMasses(const TState& from, const TWalkOption& o, int32_t costPercent, TState& to,
                  TStageStep& step) {
  step = CalcStageMasses(*o.stage, from.carried, o.lift);
  if (!step.ok) return false;
  to.carried = step.carried;
  to.cost = from.cost + step.cost;
  to.engines = from.engines + o.stage->count;
  to.reliability = ReliabilityWith(from.reliability, o.survival);
  to.price = Price(to.cost, to.engines, ReliabilityFactorOf(to.reliability), costPercent);
  return true;
}

// The bands of delta-V a stage's states are sorted into: the whole eighths of the target a state
// reaches (0 to 7).
class TBands {
 public:
  static constexpr size_t Count = 8;
  explicit TBands(int64_t target) : FStep(std::max<int64_t>(1, target)) {}
  size_t Of(int64_t dv) const {
    const int64_t eighths = dv * int64_t(Count);
    if (eighths < FStep) return 0;
    return size_t(std::min<int64_t>(int64_t(Count) - 1, eighths / FStep));
  }

 private:
  int64_t FStep;  // one band's width, in eighths
};

// The states kept for one engine choice of a stage: the cheapest in each band of delta-V, then
// only those that no state with more delta-V beats on price.
class TFront {
 public:
  void Offer(const TState& state, size_t band) {
    TState& kept = FStates[band];
    if (kept.option >= 0 && state.price >= kept.price) return;
    kept = state;
    for (size_t b = 0; b <= band; ++b) FFloor[b] = std::min(FFloor[b], state.price);
  }
  // A state at least this dear that reaches `band` or a higher one is never collected: one as
  // cheap with at least as much delta-V is already kept.
  int64_t Floor(size_t band) const { return FFloor[band]; }
  void Collect(std::vector<TState>& out) const {
    int64_t cheapestAbove = std::numeric_limits<int64_t>::max();
    for (size_t b = Bands; b-- > 0;) {
      const TState& s = FStates[b];
      if (s.option < 0 || s.price >= cheapestAbove) continue;
      cheapestAbove = s.price;
      out.push_back(s);
    }
  }

 private:
  static constexpr size_t Bands = TBands::Count;
  std::array<TState, Bands> FStates{};
  // The cheapest state kept in each band or above it.
  std::array<int64_t, Bands> FFloor = [] {
    std::array<int64_t, Bands> f{};
    f.fill(std::numeric_limits<int64_t>::max());
    return f;
  }();
};

// At most MaxStatesPerStage states go on: those nearest to the target for their price.
void Cap(std::vector<TState>& states, int64_t target) {
  if (states.size() <= MaxStatesPerStage) return;
  auto rank = [target](const TState& s) {
    return double(s.price) + 0.5 * double(std::max<int64_t>(0, target - s.dv));
  };
  std::nth_element(states.begin(), states.begin() + MaxStatesPerStage, states.end(),
                   [&](const TState& a, const TState& b) { return rank(a) < rank(b); });
  states.resize(MaxStatesPerStage);
}

// Keeps the cheapest few complete rockets, cheapest first.
void KeepCheapest(std::vector<TState>& kept, const TState& state) {
  if (kept.size() >= CandidatesChecked && state.price >= kept.back().price) return;
  auto at = std::upper_bound(kept.begin(), kept.end(), state,
                             [](const TState& a, const TState& b) { return a.price < b.price; });
  kept.insert(at, state);
  if (kept.size() > CandidatesChecked) kept.pop_back();
}

struct TFinal {
  int64_t price = 0;
  std::vector<TStagePick> stages;  // lowest first
};

// The launch pad checks of one search: whether the largest pad allowed takes a lift-off mass, and
// which largest pads would have answered every check the same.
class TPadCheck {
 public:
  explicit TPadCheck(TLaunchSize maxSize) : FMaxSize(maxSize), FHeaviest(HeaviestFor(maxSize)) {}
  bool Allows(int64_t mass) {
    // No pad takes a mass beyond the figures: that answer holds for every pad.
    if (mass > std::numeric_limits<int32_t>::max()) return false;
    if (mass <= FHeaviest) {
      FMostPassed = std::max(FMostPassed, mass);
      return true;
    }
    FLeastFailed = std::min(FLeastFailed, mass);
    return false;
  }
  TLaunchSizeRange Range() const {
    TLaunchSizeRange range;
    if (FMostPassed >= std::numeric_limits<int32_t>::min())
      range.smallest = LaunchSizeForMass(int32_t(FMostPassed));
    if (FLeastFailed <= std::numeric_limits<int32_t>::max()) {
      const TLaunchSize failed = LaunchSizeForMass(int32_t(FLeastFailed));
      // A pad that refused even the smallest size vouches for no other.
      if (failed == TLaunchSize::Small) return {FMaxSize, FMaxSize};
      range.largest = TLaunchSize(int32_t(failed) - 1);
    }
    return range;
  }

 private:
  // The heaviest mass a pad of `maxSize` takes (the pad a mass needs grows with the mass).
  static int64_t HeaviestFor(TLaunchSize maxSize) {
    int64_t lo = std::numeric_limits<int32_t>::min();
    int64_t hi = std::numeric_limits<int32_t>::max();
    if (LaunchSizeForMass(int32_t(lo)) > maxSize) return std::numeric_limits<int64_t>::min();
    if (LaunchSizeForMass(int32_t(hi)) <= maxSize) return hi;
    while (hi - lo > 1) {
      const int64_t mid = lo + (hi - lo) / 2;
      (LaunchSizeForMass(int32_t(mid)) <= maxSize ? lo : hi) = mid;
    }
    return lo;
  }

  TLaunchSize FMaxSize;
  int64_t FHeaviest = 0;
  int64_t FMostPassed = std::numeric_limits<int64_t>::min();
  int64_t FLeastFailed = std::numeric_limits<int64_t>::max();
};

// The cheapest stage any option from a walk position on can make, as far as its engines alone
// tell (see LeastPrice): the fewest engines and the lowest engine cost among the options from
// there to the end. An option with no price floor leaves nothing to go by.
struct TCheapestAfter {
  int64_t engineCost = 0;
  int32_t engines = 0;
  bool known = true;
};

std::vector<TCheapestAfter> CheapestAfter(const std::vector<TWalkOption>& walk) {
  std::vector<TCheapestAfter> after(walk.size() + 1);
  after.back().engineCost = std::numeric_limits<int32_t>::max();
  after.back().engines = std::numeric_limits<int32_t>::max();
  for (size_t i = walk.size(); i-- > 0;) {
    const TWalkOption& o = walk[i];
    const TCheapestAfter& next = after[i + 1];
    after[i].engineCost = std::min<int64_t>(next.engineCost, o.engineCost);
    after[i].engines = std::min(next.engines, o.stage->count);
    after[i].known = next.known && o.priceFloor;
  }
  return after;
}

// Whether no option from `after` on can make a stage under `from` cheaper than `ceiling`.
bool NoneCheaper(const TState& from, double fromFactor, const TCheapestAfter& after,
                 int64_t ceiling, int32_t costPercent) {
  const int64_t cost = from.cost + after.engineCost;
  if (!after.known || cost < 0 || from.reliability < 0 || from.reliability > 100) return false;
  return Price(cost, from.engines + after.engines, fromFactor, costPercent) >= ceiling;
}

// The per-option fronts of one launcher search, made once for all its stage counts: each stage
// empties those it used.
struct TSearchWork {
  explicit TSearchWork(size_t options) : fronts(options), offered(options, 0) {}
  std::vector<TFront> fronts;
  std::vector<uint8_t> offered;  // fronts offered a state at this stage
};

// Every launcher of `n` stages that meets the request, cheapest first (at most a few).
// States already dearer than `bound` are dropped: stages only add to the price.
void SearchStages(const std::vector<TEngineOption>& engines, const std::vector<TOption>& options,
                  const TLauncherRequest& request, int32_t n, int64_t bound, TPadCheck& pad,
                  TSearchWork& work, std::vector<TFinal>& finals) {
  const int32_t costPercent = CostPercent();
  // The most one stage can add: propellant at most nineteen times what it lifts.
  double bestImpulse = 0;
  for (const TEngineOption& e : engines)
    bestImpulse = std::max(bestImpulse, double(e.calc.engine.Impulse));
  const double maxStageDv = std::log(20.0) * bestImpulse * Gravity;

  // Options by the mass they lift, so that each state meets only stages of a sensible size.
  std::vector<size_t> byLift(options.size());
  for (size_t i = 0; i < byLift.size(); ++i) byLift[i] = i;
  std::sort(byLift.begin(), byLift.end(),
            [&](size_t a, size_t b) { return options[a].lift < options[b].lift; });
  std::vector<TWalkOption> walk(byLift.size());
  for (size_t i = 0; i < byLift.size(); ++i)
    walk[i] = WalkOption(options[byLift[i]], byLift[i], i, costPercent);
  // The bottom stage fires in dense air: its walk skips the other engines.
  std::vector<TWalkOption> atmosphericWalk;
  for (const TWalkOption& o : walk)
    if (o.atmospheric) atmosphericWalk.push_back(o);
  const std::vector<TCheapestAfter> walkAfter = CheapestAfter(walk);
  const std::vector<TCheapestAfter> atmosphericAfter = CheapestAfter(atmosphericWalk);

  const TBands bands(request.deltaV);
  std::vector<std::vector<TState>> levels;
  TState start;
  start.carried = request.payload;
  levels.push_back({start});
  std::vector<TFront>& fronts = work.fronts;
  std::vector<uint8_t>& offered = work.offered;
  for (int32_t k = 1; k <= n; ++k) {
    const bool bottom = k == n;
    const double reachable = double(n - k) * maxStageDv;
    const std::vector<TWalkOption>& stageWalk = bottom ? atmosphericWalk : walk;
    const std::vector<TCheapestAfter>& stageAfter = bottom ? atmosphericAfter : walkAfter;
    std::vector<TState> finalists;
    // Stages dearer than the bound, or at the bottom no cheaper than the dearest of a full set
    // of finalists, are not kept.
    int64_t ceiling = bound;
    const std::vector<TState>& above = levels.back();
    for (size_t s = 0; s < above.size(); ++s) {
      const TState& from = above[s];
      const double fromFactor = ReliabilityFactorOf(from.reliability);
      const double carried = double(from.carried);
      // A stage far bigger than what it carries wastes propellant: the smallest dozens of
      // stages that lift it, and any others up to sixteen times its mass (counted among all
      // engines, also where the bottom stage skips some).
      auto below = [](const TWalkOption& o, double m) { return o.lift < m; };
      const int32_t firstPosition =
          int32_t(std::lower_bound(walk.begin(), walk.end(), carried * 1.05, below) - walk.begin());
      auto first = std::lower_bound(stageWalk.begin(), stageWalk.end(), carried * 1.05, below);
      for (auto it = first; it != stageWalk.end(); ++it) {
        const TWalkOption& option = *it;
        const int32_t taken = option.position - firstPosition;
        if (taken >= SmallestStagesTried && option.lift > carried * 16) break;
        if (option.lift < double(from.carried + option.engineMass)) continue;
        const int64_t least = LeastPrice(from, fromFactor, option, costPercent);
        if (least >= ceiling) {
          // When no option further on can be cheaper either, the walk ends here.
          if (NoneCheaper(from, fromFactor, stageAfter[size_t(it - stageWalk.begin())], ceiling,
                          costPercent))
            break;
          continue;
        }
        if (option.mostDeltaV >= 0 && from.carried + option.engineMass >= 2) {
          // With the most delta-V the stage can give: still short of the target, or no cheaper
          // than a state kept with as much, which is never collected.
          const int64_t most = from.dv + option.mostDeltaV;
          if (double(most) + reachable < double(request.deltaV)) continue;
          if (!bottom && least >= 0 && least >= fronts[size_t(option.index)].Floor(bands.Of(most)))
            continue;
        }
        TState state;
        TStageStep step;
        if (!ExtendMasses(from, option, costPercent, state, step)) continue;
        if (state.price >= ceiling || !pad.Allows(state.carried)) continue;
        state.dv = from.dv + StageStepDeltaV(step, option.stage->engine.Impulse);
        if (double(state.dv) + reachable < double(request.deltaV)) continue;
        state.parent = int32_t(s);
        state.option = option.index;
        if (bottom) {
          KeepCheapest(finalists, state);
          if (finalists.size() >= CandidatesChecked)
            ceiling = std::min(bound, finalists.back().price);
        } else {
          fronts[size_t(option.index)].Offer(state, bands.Of(state.dv));
          offered[size_t(option.index)] = 1;
        }
      }
    }
    if (bottom) {
      for (size_t i = 0; i < finalists.size(); ++i) {
        TFinal final;
        final.price = finalists[i].price;
        // Walk up from the bottom stage: the picks come out lowest first.
        int32_t option = finalists[i].option;
        int32_t parent = finalists[i].parent;
        for (int32_t level = int32_t(levels.size()) - 1; option >= 0; --level) {
          const TOption& o = options[size_t(option)];
          final.stages.push_back(TStagePick{engines[size_t(o.engine)].engine, o.stage});
          if (level <= 0 || parent < 0) break;
          const TState& up = levels[size_t(level)][size_t(parent)];
          option = up.option;
          parent = up.parent;
        }
        finals.push_back(final);
      }
      return;
    }
    std::vector<TState> next;
    // Fronts never offered a state hold none; the others are emptied for the next stage.
    for (size_t i = 0; i < fronts.size(); ++i) {
      if (offered[i] == 0) continue;
      fronts[i].Collect(next);
      fronts[i] = TFront{};
      offered[i] = 0;
    }
    if (next.empty()) return;
    Cap(next, request.deltaV);
    levels.push_back(std::move(next));
  }
}

TCalcStages StagesOf(const std::vector<TStagePick>& picks) {
  TCalcStages stages;
  for (const TStagePick& p : picks) stages.Add(p.calc);  // not a component
  return stages;
}

}  // namespace

std::vector<TEngineOption> AvailableEngines(TECSWorld& world) {
  std::vector<TEngineOption> list;
  for (TECSEntity e : world.Storage<TEngineData>().Entities()) {
    if (!IsResearched(e)) continue;
    const TEngineOption option{e, CalcStageOf(e, 1)};
    list.push_back(option);
  }
  return list;
}

int64_t ResearchedEngineCount(TECSWorld& world) {
  int64_t count = 0;
  for (TECSEntity e : world.Storage<TEngineData>().Entities()) count += IsResearched(e) ? 1 : 0;
  return count;
}

TCalcStages CalcStagesOf(const TRocketPlan& plan) {
  return StagesOf(plan.stages);
}

TRocketPlan PlanLauncher(const std::vector<TEngineOption>& engines,
                         const TLauncherRequest& request, TLaunchSizeRange* sameFor) {
  TRocketPlan best;
  TPadCheck pad(request.maxSize);
  // Whatever the pad, a search that is not made finds nothing.
  if (sameFor != nullptr) *sameFor = TLaunchSizeRange{};
  if (request.payload < 0 || engines.empty()) return best;
  const std::vector<TOption> options = LauncherOptions(engines);
  std::vector<TFinal> finals;
  TSearchWork work(options.size());
  int64_t bound = std::numeric_limits<int64_t>::max();
  for (int32_t n = std::max(1, request.minStages); n <= std::min(4, request.maxStages); ++n) {
    SearchStages(engines, options, request, n, bound, pad, work, finals);
    for (const TFinal& f : finals) bound = std::min(bound, f.price);
  }
  std::sort(finals.begin(), finals.end(),
            [](const TFinal& a, const TFinal& b) { return a.price < b.price; });

  // The rules' own figures decide: the first candidate they confirm is taken.
  for (const TFinal& final : finals) {
    const TCalcStages stages = StagesOf(final.stages);
    const TCalcRocketResult r = CalcRocket(stages, request.payload, false, CostPercent(), 0);
    if (!r.ok || !pad.Allows(r.mass)) continue;
    if (StackDeltaV(stages, r.fuel, false, request.payload) < request.deltaV) continue;
    best.found = true;
    best.stages = final.stages;
    best.designPayload = request.payload;
    best.cost = r.cost;
    best.engines = r.time;
    best.deltaV = r.deltav;
    best.reliability = r.reliability;
    best.mass = r.mass;
    break;
  }
  if (sameFor != nullptr) *sameFor = pad.Range();
  return best;
}

TRocketPlan PlanKickStage(const std::vector<TEngineOption>& engines, const TKickRequest& request) {
  TRocketPlan best;
  for (const TEngineOption& engine : engines) {
    if (!engine.calc.restartable || engine.calc.engine.Thrust <= 0) continue;
    for (int32_t c = 1; c <= MaxKickEngines; ++c) {
      TStagePick pick{engine.engine, engine.calc};
      pick.calc.count = c;
      const TCalcStages stages = StagesOf({pick});
      // Delta-V with the payload when the total mass is held to `cap` (-1: it cannot fly).
      auto deltaV = [&](int64_t cap, TCalcRocketResult& r) {
        r = CalcRocket(stages, request.payload, true, CostPercent(), int32_t(cap));
        if (!r.ok) return -1;
        return KickStageDeltaV(stages, r.fuel, r.mass, request.payload);
      };
      const double lift = StageLiftLimit(pick.calc, true);
      int64_t lo = int64_t(request.payload) + int64_t(c) * engine.calc.engine.Weight;
      int64_t hi = int64_t(std::min(lift, double(std::numeric_limits<int32_t>::max() / 2)));
      TCalcRocketResult r;
      if (hi <= lo || deltaV(hi, r) < request.deltaV) continue;
      // Delta-V grows with the mass allowed: the smallest cap that is enough.
      while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (deltaV(mid, r) >= request.deltaV)
          hi = mid;
        else
          lo = mid;
      }
      const int32_t dv = deltaV(hi, r);
      if (dv < request.deltaV) continue;
      const bool better = !best.found || r.mass < best.mass ||
                          (r.mass == best.mass && r.reliability > best.reliability);
      if (!better) continue;
      best.found = true;
      best.stages = {pick};
      best.designPayload = request.payload;
      best.massCap = int32_t(hi);
      best.cost = r.cost;
      best.engines = r.time;
      best.deltaV = dv;
      best.reliability = r.reliability;
      best.mass = r.mass;
    }
  }
  return best;
}
