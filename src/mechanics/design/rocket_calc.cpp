// The rocket calculation. Masses are whole kilograms; lift limits, propellant shares and delta-V
// are computed in double and truncated toward zero where the design rules say "integer part".
#include "mechanics/design/rocket_calc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using rocket_calc_detail::Clamp32;
using rocket_calc_detail::FuelShare;
using rocket_calc_detail::Gravity;
using rocket_calc_detail::LogRatio;
using rocket_calc_detail::TankShare;
using rocket_calc_detail::Trunc32;
using rocket_calc_detail::Trunc64;

// A kick stage needs only a tenth of a launcher's thrust per kilogram.
double LiftFactor(bool isKickStage) {
  // StageLiftLimit divides by this factor, so 0.1 makes a kick stage's limit ten times a
  // launcher's.
  return isKickStage ? 0.1 : 1.0;
}


// An index outside the list reads as no propellant, so a fuel list shorter than the stage list is
// harmless to the callers.
int64_t FuelAt(const TStageValues& fuel, int32_t i) {
  return i >= 0 && size_t(i) < fuel.size() ? fuel[size_t(i)] : 0;
}
}  // namespace

// The engines' total thrust in newtons is an int32 product and wraps like one.
double StageLiftLimit(const TCalcStage& s, bool isKickStage) {
  // Multiplied as unsigned numbers because signed overflow would be undefined. The low 32 bits are
  // then read as int32: 3 engines of thrust 1000000 give 3000000000, which becomes -1294967296,
  // and the negative limit makes the stage fail.
  const uint64_t product =
      uint64_t(uint32_t(s.count)) * uint64_t(uint32_t(s.engine.Thrust)) * 1000u;
  const int32_t newtons = int32_t(uint32_t(product));
  // Newtons to kilograms: one engine of thrust 981 gives 981000 N, so about 100000 kg for a
  // launcher and about 1000000 kg for a kick stage.
  return double(newtons) / Gravity / LiftFactor(isKickStage);
}

// Held in single precision, as the reliability figures are.
float StageSurvival(const TCalcStage& s) {
  const double w = s.rel / 100.0;
  const int c = s.count;
  if (c <= 3) return float(std::pow(w, c));
  // All engines work, or exactly one of them fails. With 90% engines, four give 0.6561 + 4 * 0.729
  // * 0.1 = 0.9477, while three, which must all work, give only 0.729.
  return float(std::pow(w, c) + c * std::pow(w, c - 1) * (1 - w));
}


// The logarithm is taken only for a step that succeeded. A failed step still carries `lifted`,
// from which CalcRocket works out the thrust percentage.
TStageStep CalcStageStep(const TCalcStage& s, int64_t carried, double limit) {
  TStageStep step = CalcStageMasses(s, carried, limit);
  if (step.ok) step.deltav = StageStepDeltaV(step, s.engine.Impulse);
  return step;
}

// Works from the top stage down, because a stage's load is the finished mass of everything above
// it. On failure the per-stage figures above `fail_stage` are already filled in, while `mass` is
// still the bare payload and `cost` still 0, so callers must check `ok` before using the totals.
TCalcRocketResult CalcRocket(const TCalcStages& stages, int32_t payload, bool isKickStage,
                             int32_t costPercent, int32_t massCap) {
  TCalcRocketResult r;
  const int32_t n = stages.count;
  r.mass = payload;
  // One element more than there are stages, so that stage i sits at index i; index 0 stays 0.
  for (TStageValues* v : {&r.fuel, &r.stage_cost, &r.stage_time, &r.stage_deltav, &r.stage_rel})
    v->assign(size_t(n) + 1, 0);

  int64_t carried = payload;  // everything above the stage being computed
  int64_t cost = 0;
  for (int32_t i = n; i >= 1; --i) {
    const TCalcStage& s = stages[i];
    double limit = StageLiftLimit(s, isKickStage);
    // A kick stage is filled up to the smaller of its thrust limit and its mass cap, so the cap
    // can also be what makes it fail.
    if (isKickStage) limit = std::min(limit, double(massCap));
    const TStageStep step = CalcStageStep(s, carried, limit);
    if (!step.ok) {
      r.ok = false;
      r.fail_stage = i;
      // How much of the load can be lifted: a limit of 5000 kg under 8000 kg gives 62.5, truncated
      // to 62.
      r.thrust_pct = Trunc32(limit / double(step.lifted) * 100);
      return r;
    }
    const float survival = StageSurvival(s);

    r.fuel[size_t(i)] = Clamp32(step.fuel);
    r.stage_deltav[size_t(i)] = step.deltav;
    r.stage_cost[size_t(i)] = step.cost;
    r.stage_time[size_t(i)] = s.count;
    // Truncated for display only; the running reliability below takes the untruncated share.
    r.stage_rel[size_t(i)] = Trunc32(double(survival) * 100);

    // Includes this stage's own propellant and tanks, since the stage below lifts it fully
    // fuelled.
    carried = step.carried;
    cost += r.stage_cost[size_t(i)];
    r.time = Clamp32(int64_t(r.time) + s.count);
    r.deltav = Clamp32(int64_t(r.deltav) + r.stage_deltav[size_t(i)]);
    // Truncated to whole percent after each stage: two stages with a share of 0.9477 give 94, then
    // 89.
    r.reliability = ReliabilityWith(r.reliability, survival);
  }
  r.mass = Clamp32(carried);
  // The percentage is applied once to the 64-bit sum, so stage costs stay at full price: 1255 at
  // 50 percent gives 627.
  r.cost = Clamp32(cost * costPercent / 100);
  return r;
}

// The same top-down walk as CalcRocket, but the propellant is given and not derived from the
// limit. This answers how an already designed stack flies with another payload.
int32_t StackDeltaV(const TCalcStages& stages, const TStageValues& fuel, bool isKickStage,
                    int32_t payload) {
  double mass = payload;
  int64_t sum = 0;
  for (int32_t i = stages.count; i >= 1; --i) {
    const TCalcStage& s = stages[i];
    mass += double(int64_t(s.count) * s.engine.Weight);
    const double limit = StageLiftLimit(s, isKickStage);
    if (limit < mass) return -1;
    const int64_t designed = FuelAt(fuel, i);
    // Tanks are sized for the designed propellant even if less is loaded: 9500 kg of propellant
    // means about 500 kg of tanks.
    mass += double(Trunc64(double(designed) / FuelShare * TankShare));
    // What the thrust limit leaves for propellant. With a limit of 10000 and a dry load of 3000,
    // only 7000 of 9500 designed kilograms are loaded.
    const int64_t room = Trunc64(limit - mass);
    const int64_t used = designed < room ? designed : room;
    // The engines could lift the load above them, but the tanks pushed it past the limit.
    if (used < 0) return -1;
    sum += Trunc64(LogRatio(mass + double(used), mass) * s.engine.Impulse * Gravity);
    mass += double(used);
  }
  return Clamp32(sum);
}

int32_t MaxPayloadToOrbit(const TCalcStages& stages, const TStageValues& fuel,
                          int32_t designPayload) {
  // Keeps `m += 100` from overflowing. The search climbs in steps of 100 while above the
  // threshold, then steps back by 1: with a true limit of 1234 and a start at 80 it climbs to 1280
  // and returns to 1234. The -1 of a stack that cannot lift counts as below the threshold.
  constexpr int32_t top = std::numeric_limits<int32_t>::max() - 100;
  int32_t m = designPayload;
  while (m <= top && StackDeltaV(stages, fuel, false, m) > OrbitDeltaV) m += 100;
  while (m > 0 && StackDeltaV(stages, fuel, false, m) < OrbitDeltaV) m -= 1;
  return m;
}

int32_t KickStageDryMass(const TCalcStages& stages, const TStageValues& fuel) {
  if (stages.count < 1) return 0;
  const TCalcStage& s = stages[1];
  return Clamp32(int64_t(s.count) * s.engine.Weight +
                 Trunc64(double(FuelAt(fuel, 1)) / FuelShare * TankShare));
}

int32_t KickStageDeltaV(const TCalcStages& stages, const TStageValues& fuel, int32_t massCap,
                        int32_t payload) {
  if (stages.count < 1) return -1;
  const TCalcStage& s = stages[1];
  const double designed = double(FuelAt(fuel, 1));
  // Kept in double without truncating the tank mass, unlike StackDeltaV, so the two can differ
  // slightly for the same stage.
  const double dry =
      double(int64_t(s.count) * s.engine.Weight) + payload + designed / FuelShare * TankShare;
  const double limit = std::min(StageLiftLimit(s, true), double(massCap));
  // A heavier payload displaces propellant. Below zero, even the dry stage with its payload
  // exceeds the limit.
  const double usable = std::min(designed, limit - dry);
  if (usable < 0) return -1;
  return Trunc32(LogRatio(dry + usable, dry) * s.engine.Impulse * Gravity);
}

// Each bound belongs to the larger size: 99999 is Small, 100000 is Medium, 500000 is Big.
TLaunchSize LaunchSizeForMass(int32_t mass) {
  if (mass < 100000) return TLaunchSize::Small;
  if (mass < 500000) return TLaunchSize::Medium;
  return TLaunchSize::Big;
}

namespace {
// A handle read from a component, on the world of the entity holding it.
TECSEntity Ref(TECSEntity holder, TECSEntity ref) {
  return TECSEntity{holder.World, ref.Id};
}

int32_t StageCountOf(const TStagesData& data) {
  return std::clamp<int32_t>(data.count, 0, int32_t(data.stages.size()));
}
}  // namespace

// For an entity without TEngineData the count is kept while the reliability stays 0 and both flags
// stay false.
TCalcStage CalcStageOf(TECSEntity engine, int32_t count) {
  TCalcStage calc;
  calc.count = count;
  if (!engine.IsNull() && engine.TryGet(calc.engine)) {
    TPartReliability rel;
    engine.TryGet(rel);
    calc.rel = rel.v;
    calc.atmospheric = engine.Has<TEngineAtmospheric>();
    calc.restartable = engine.Has<TEngineRestartable>();
  }
  return calc;
}

TCalcStages CalcStagesOf(TECSEntity rocket) {
  TCalcStages result;
  TStagesData data;
  if (!rocket.TryGet(data)) return result;
  for (int32_t i = 0; i < StageCountOf(data); ++i) {
    const TECSEntity stage = Ref(rocket, data.stages[size_t(i)]);
    TStageData stageData;
    if (!stage.IsNull()) stage.TryGet(stageData);
    // Added even when the stage or its engine is missing, so that the numbering keeps matching
    // StageFuelOf.
    result.Add(CalcStageOf(Ref(rocket, stageData.engine), stageData.count));
  }
  return result;
}

TStageValues StageFuelOf(TECSEntity rocket) {
  // The leading 0 fills the unused index 0, which puts the first stage's propellant at 1.
  TStageValues fuel(1, 0);
  TStagesData data;
  if (!rocket.TryGet(data)) return fuel;
  for (int32_t i = 0; i < StageCountOf(data); ++i) {
    const TECSEntity stage = Ref(rocket, data.stages[size_t(i)]);
    TStageStats stats;
    if (!stage.IsNull()) stage.TryGet(stats);
    // On a stage entity this field holds propellant only; on the rocket entity the same field
    // holds the total mass.
    fuel.push_back(stats.mass);
  }
  return fuel;
}

// Relies on the propellant stored by the last successful TCalculateRocketStats run, so the
// statistics must be up to date before this is called.
int32_t LauncherDeltaV(TECSEntity rocket, int32_t payload) {
  return StackDeltaV(CalcStagesOf(rocket), StageFuelOf(rocket), false, payload);
}

int32_t KickStageDeltaVFor(TECSEntity kickStage, int32_t payload, int32_t massCap) {
  return KickStageDeltaV(CalcStagesOf(kickStage), StageFuelOf(kickStage), massCap, payload);
}
