// The rocket calculation: fills every stage with as much propellant as its engines can lift and
// derives masses, costs, delta-V, reliability and the carrying limits of launchers and kick stages.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

// One stage as the calculation sees it.
struct TCalcStage {
  TEngineData engine;
  int32_t count = 0;  // engines
  int32_t rel = 0;    // engine reliability, percent
  bool atmospheric = false;
  bool restartable = false;
};

// Stages indexed 1 .. count (index 0 is not used), first (lowest) stage at 1.
struct TCalcStages {
  std::vector<TCalcStage> stages{TCalcStage{}};
  int32_t count = 0;

  void Add(const TCalcStage& stage) {
    stages.push_back(stage);
    ++count;
  }
  const TCalcStage& operator[](int32_t i) const { return stages[size_t(i)]; }
};

// Per-stage figures indexed like the stages (1 .. count).
using TStageValues = std::vector<int32_t>;

struct TCalcRocketResult {
  bool ok = true;
  int32_t fail_stage = 0;
  int32_t thrust_pct = 0;
  int32_t cost = 0;
  int32_t time = 0;
  int32_t reliability = 100;
  int32_t deltav = 0;
  int32_t mass = 0;
  TStageValues fuel, stage_cost, stage_time, stage_deltav, stage_rel;
};

// Payload limits and delta-V are judged against this orbit threshold.
inline constexpr int32_t OrbitDeltaV = 9000;

// The whole design with the design payload; massCap limits a kick stage's total mass.
TCalcRocketResult CalcRocket(const TCalcStages& stages, int32_t payload, bool isKickStage,
                             int32_t costPercent, int32_t massCap);

// Delta-V of the stack carrying `payload` with the designed propellant (reduced where the heavier
// payload leaves less room under the thrust limit); -1 when a stage cannot lift what it carries.
int32_t StackDeltaV(const TCalcStages& stages, const TStageValues& fuel, bool isKickStage,
                    int32_t payload);
// The heaviest payload the launcher takes to at least the orbit threshold (0 when none).
int32_t MaxPayloadToOrbit(const TCalcStages& stages, const TStageValues& fuel,
                          int32_t designPayload);

// A kick stage's mass without propellant: engines and tanks.
int32_t KickStageDryMass(const TCalcStages& stages, const TStageValues& fuel);
// Delta-V of a kick stage carrying `payload`, its total mass held to massCap; -1 when it cannot.
int32_t KickStageDeltaV(const TCalcStages& stages, const TStageValues& fuel, int32_t massCap,
                        int32_t payload);

// The heaviest total mass a stage's engines lift; a kick stage needs only a tenth of a
// launcher's thrust per kilogram.
double StageLiftLimit(const TCalcStage& stage, bool isKickStage);
// Share of a stage that survives: all engines for up to three, one engine out allowed from four.
float StageSurvival(const TCalcStage& stage);
// A rocket's reliability (percent) with one more stage of this survival share.
inline int32_t ReliabilityWith(int32_t reliability, float survival);

// One stage filled with as much propellant as `limit` leaves room for under `carried` (all that
// sits above it). Not ok when the limit is below the engines and what they carry.
struct TStageStep {
  bool ok = false;
  int64_t lifted = 0;   // the engines and everything above them
  int64_t fuel = 0;
  int64_t carried = 0;  // the stage's total mass with everything above: what the next stage lifts
  int32_t deltav = 0;
  int32_t cost = 0;  // before the cost percent
};
TStageStep CalcStageStep(const TCalcStage& stage, int64_t carried, double limit);
// The same step without its delta-V (deltav stays 0): what a search needs to sort out steps by
// mass and cost before paying for the logarithm (inline below: searches take millions of them).
// StageStepDeltaV gives the rest.
inline TStageStep CalcStageMasses(const TCalcStage& stage, int64_t carried, double limit);
// The delta-V of an ok step whose engines have this specific impulse.
inline int32_t StageStepDeltaV(const TStageStep& step, int32_t impulse);

// The launch pad size a lift-off mass needs.
TLaunchSize LaunchSizeForMass(int32_t mass);

// An engine entity as the calculation sees a stage of `count` of it (no engine figures for an
// entity that is no engine).
TCalcStage CalcStageOf(TECSEntity engine, int32_t count);

// The same calculations on a computed design entity: engines from its stage entities, each
// stage's propellant from that stage's `TStageStats.mass`.
TCalcStages CalcStagesOf(TECSEntity rocket);
TStageValues StageFuelOf(TECSEntity rocket);
int32_t LauncherDeltaV(TECSEntity rocket, int32_t payload);
int32_t KickStageDeltaVFor(TECSEntity kickStage, int32_t payload, int32_t massCap);

namespace rocket_calc_detail {
inline constexpr double Gravity = 9.81;
inline constexpr double FuelShare = 0.95;
inline constexpr double TankShare = 0.05;

// Integer part, kept inside half the int64 range so that absurd designs give absurd numbers,
// never undefined ones. The conversion truncates toward zero by itself inside the range; NaN
// fails both comparisons and gives 0.
inline int64_t Trunc64(double x) {
  constexpr double lo = double(std::numeric_limits<int64_t>::min() / 2);
  constexpr double hi = double(std::numeric_limits<int64_t>::max() / 2);
  if (x >= lo && x <= hi) return int64_t(x);
  if (std::isnan(x)) return 0;
  return int64_t(x < lo ? lo : hi);
}
inline int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}
inline int32_t Trunc32(double x) {
  return Clamp32(Trunc64(x));
}
// ln(a / b); a stage carrying nothing gains nothing.
inline double LogRatio(double a, double b) {
  return a > 0 && b > 0 ? std::log(a / b) : 0.0;
}
}  // namespace rocket_calc_detail

inline int32_t ReliabilityWith(int32_t reliability, float survival) {
  return rocket_calc_detail::Trunc32(double(reliability) * double(survival));
}

inline int32_t StageStepDeltaV(const TStageStep& step, int32_t impulse) {
  using namespace rocket_calc_detail;
  const int64_t dry = step.carried - step.fuel;
  return Trunc32(LogRatio(double(step.carried), double(dry)) * impulse * Gravity);
}

inline TStageStep CalcStageMasses(const TCalcStage& s, int64_t carried, double limit) {
  using namespace rocket_calc_detail;
  TStageStep step;
  const TEngineData& e = s.engine;
  step.lifted = carried + int64_t(s.count) * e.Weight;
  if (limit < double(step.lifted)) return step;
  step.ok = true;
  const double headroom = limit - double(step.lifted);
  step.fuel = Trunc64(FuelShare * headroom);
  // This stage's dry mass and all above it.
  const int64_t dry = step.lifted + Trunc64(TankShare * headroom);
  step.carried = step.fuel + dry;
  // Propellant is priced on the untruncated share.
  step.cost =
      Clamp32(Trunc64(e.FuelCost * FuelShare * headroom / 1000) + int64_t(s.count) * e.Cost);
  return step;
}
