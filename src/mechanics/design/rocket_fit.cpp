// Mission checks of rockets and kick stages. They only read the world.
#include "mechanics/design/rocket_fit.h"

#include <algorithm>

#include "mechanics/turn/calendar_messages.h"
#include "mechanics/missions/mission_launch_dates.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/design/rocket_design.h"
#include "model/display_texts.h"

namespace {
// A design handle read from a mission component; the null handle when none is set.
template <class T>
TECSEntity SelectedDesign(TECSEntity mission) {
  T selected;
  if (!mission.TryGet(selected) || selected.v.IsNull()) return TECSEntity::Null();
  // The stored handle contributes only its id. The world comes from the mission, so the result can
  // be used for component reads straight away.
  return TECSEntity{mission.World, selected.v.Id};
}

// A mission without requirements yields a default-built record, indistinguishable here from real
// figures. `MissionAchievedDv` reads the component itself because it must answer −1 in that case.
TMissionRequirements RequirementsOf(TECSEntity mission) {
  TMissionRequirements req;
  mission.TryGet(req);
  return req;
}

int32_t FirstStageDeltaV(TECSEntity mission) {
  TMissionStages stages;
  TNeededDeltaV needed;
  // The count is tested first because slot 0 holds a stage only when the mission has one.
  if (mission.TryGet(stages) && stages.count > 0)
    TECSEntity{mission.World, stages.stages[0].Id}.TryGet(needed);
  return needed.dv;
}

template <class T>
T StatsOf(TECSEntity design) {
  T stats;
  design.TryGet(stats);
  return stats;
}

// `format` must hold two `%s`, payload first, since both masses arrive already turned into text.
std::string MassExceeded(const char* format, int32_t payload, int32_t limit) {
  return FormatText(format, {FormatMass(payload), FormatMass(limit)});
}

std::string DeltaVShort(const char* format, int32_t achieved, int32_t required) {
  return FormatText(format, {achieved, required});
}

// A mission that lasts longer than a month beyond orbit needs a kick stage.
bool NeedsNoKickStage(TECSEntity mission) {
  // For whole-number times this is the opposite of the `> 1` test in `KickStagePlan`: 1 needs no
  // kick stage, 2 does. Change both together.
  return LongestStageTime(mission) < 2;
}

// Saved launchers a mission may choose: finished, not archived, not under design work.
template <class F>
bool AnyLauncher(TECSWorld& world, F&& accepts) {
  for (TECSEntity e : world.Storage<TRocketTemplate>().Entities()) {
    if (e.Has<TRocketArchived>() || e.Has<TIsRBDesign>() || e.Has<TDesigning>()) continue;
    // `accepts` runs only on designs with valid figures, so the callbacks need not check that
    // again. The first match ends the search.
    if (HasValidRocketStats(e) && accepts(e)) return true;
  }
  return false;
}
}  // namespace

TKickStagePlan KickStagePlan(TECSEntity mission, TECSEntity rocket, TECSEntity kickStage) {
  TKickStagePlan plan;
  plan.rocketChosen = !rocket.IsNull();
  plan.kickChosen = !kickStage.IsNull();
  plan.rocketReady = plan.rocketChosen && HasValidRocketStats(rocket);
  plan.kickReady = plan.kickChosen && HasValidRocketStats(kickStage);
  plan.used = !mission.Has<TSuborbital>() && LongestStageTime(mission) > 1;
  // Leaving here keeps all figures at 0, while the chosen and ready flags above are already set
  // for the caller.
  if (!plan.used) return plan;

  const TMissionRequirements req = RequirementsOf(mission);
  plan.totalDv = req.delta_v;
  plan.orbitDv = std::max(OrbitDeltaV, FirstStageDeltaV(mission));
  // The calls below read figures from both designs, so neither may be null or unfinished.
  // `totalDv` and `orbitDv` depend on the mission alone and are already filled in.
  if (!(plan.rocketChosen && plan.kickChosen && plan.rocketReady && plan.kickReady)) return plan;

  // The launcher carries the loaded kick stage, which it can take only up to its orbit limit.
  const int32_t carried =
      std::min(StatsOf<TStageStats>(kickStage).mass, StatsOf<TAddStagesStats>(rocket).maxmass);
  // `carried` also goes into the kick stage's figure below, so both results describe the same
  // load. With a kick stage of mass 20 and an orbit limit of 15, both are worked out for 15.
  plan.rocketDv = LauncherDeltaV(rocket, carried);
  // Launcher surplus above `orbitDv` is not credited to the mission. With `rocketDv` 9500,
  // `orbitDv` 9400 and `totalDv` 12000, the part is 9400 and the kick stage must give 2600, not
  // 2500.
  plan.rocketPart = std::min(plan.rocketDv, plan.orbitDv);
  plan.kickNeeded = std::max(0, plan.totalDv - plan.rocketPart);
  plan.kickDv = KickStageDeltaVFor(kickStage, req.payload_mass, carried);
  plan.kickEnough = plan.kickDv >= plan.kickNeeded;
  return plan;
}

// The checks run in a fixed order and the first failure supplies the text. Figures not reached by
// then stay 0, so a caller should read them with the error in mind.
TMissionRocketCheck CheckMissionRocket(TECSEntity mission) {
  TMissionRocketCheck check;
  const TECSEntity rocket = SelectedDesign<TSelectedRocket>(mission);
  if (rocket.IsNull()) {
    check.error = "Ракета для миссии не выбрана";
    return check;
  }
  if (!HasValidRocketStats(rocket)) {
    check.error = "Проектирование ракеты не завершено";
    return check;
  }
  const TMissionRequirements req = RequirementsOf(mission);
  check.payload = req.payload_mass;

  if (const TECSEntity kick = SelectedDesign<TSelectedRB>(mission); !kick.IsNull()) {
    const TKickStagePlan plan = KickStagePlan(mission, rocket, kick);
    if (!plan.used) {
      check.error = "Разгонный блок не используется в этой миссии";
    } else if (!plan.kickReady) {
      // The launcher was found ready above, so only the kick stage can be unfinished here. Past
      // this branch the plan's delta-V figures are filled in.
      check.error = "Проектирование разгонного блока не завершено";
    } else {
      const TRBStats rb = StatsOf<TRBStats>(kick);
      // The payload must suit the kick stage itself and also fit beside its minimum mass on the
      // launcher. With `max_payload` 8, `maxmass` 12 and `min_mass` 5 the limit is 7, so a payload
      // of 7 passes and 8 fails.
      check.limit =
          std::min(rb.max_payload, StatsOf<TAddStagesStats>(rocket).maxmass - rb.min_mass);
      if (check.limit < check.payload) {
        check.error =
            MassExceeded("Превышена допустимая нагрузка: %s > %s", check.payload, check.limit);
      } else if (plan.rocketDv <= OrbitDeltaV - 1) {
        // This failure concerns the launcher alone, so the figures compare its own delta-V with
        // orbit instead of the mission total.
        check.achieved = plan.rocketDv;
        check.required = OrbitDeltaV;
        check.error = DeltaVShort("Недостаточная ΔV ракеты носителя: %d м/с < %d м/с",
                                  check.achieved, check.required);
      } else {
        // A launcher that reaches orbit but falls short of a larger `orbitDv` can still pass,
        // provided the kick stage makes up the difference.
        check.achieved = plan.rocketPart + plan.kickDv;
        check.required = plan.totalDv;
        if (check.achieved < check.required)
          check.error =
              DeltaVShort("Недостаточная ΔV: %d м/с < %d м/с", check.achieved, check.required);
      }
    }
    return check;
  }

  if (!NeedsNoKickStage(mission)) {
    check.error = "Не выбран разгонный блок";
    return check;
  }
  check.limit = StatsOf<TAddStagesStats>(rocket).maxmass;
  // `maxmass` is a limit for orbit, so a suborbital mission skips it and is judged by delta-V
  // alone.
  if (check.limit < check.payload && !mission.Has<TSuborbital>()) {
    check.error =
        MassExceeded("Превышена допустимая нагрузка: %s > %s", check.payload, check.limit);
    return check;
  }
  check.achieved = LauncherDeltaV(rocket, check.payload);
  check.required = req.delta_v;
  if (check.achieved < check.required)
    check.error = DeltaVShort("Недостаточная ΔV: %d м/с < %d м/с", check.achieved, check.required);
  return check;
}

TRocketFit RocketFitsMission(TECSEntity rocket, TECSEntity mission) {
  if (rocket.Has<TIsRBDesign>()) return {false, "Разгонный блок выбирается отдельно"};
  if (!HasValidRocketStats(rocket)) return {false, "Проектирование не завершено"};
  const TMissionRequirements req = RequirementsOf(mission);
  const bool suborbital = mission.Has<TSuborbital>();
  TAddStagesStats add;
  // A rocket without `TAddStagesStats` is not refused on mass; the delta-V test below then
  // decides.
  if (!suborbital && rocket.TryGet(add) && add.maxmass < req.payload_mass)
    return {false, MassExceeded("Превышена нагрузка: %s > %s", req.payload_mass, add.maxmass)};

  // Only the payload is loaded, because no kick stage is known at this point. A rocket accepted
  // here can therefore still fail `CheckMissionRocket` once one is selected.
  const int32_t achieved = LauncherDeltaV(rocket, req.payload_mass);
  if (suborbital || NeedsNoKickStage(mission)) {
    if (achieved >= req.delta_v) return {true, ""};
    return {false, DeltaVShort("Недостаточно ΔV: %d м/с < %d м/с", achieved, req.delta_v)};
  }
  // A kick stage will do the rest: the launcher only has to reach orbit.
  if (achieved > OrbitDeltaV - 1) return {true, ""};
  return {false, DeltaVShort("ΔV до НОО: %d м/с < %d м/с", achieved, OrbitDeltaV)};
}

bool AnyRocketCanLift(TECSWorld& world, int32_t mass) {
  return AnyLauncher(world, [mass](TECSEntity e) {
    TAddStagesStats add;
    return e.TryGet(add) && add.maxmass >= mass;
  });
}

// Only delta-V with `mass` aboard is compared; the orbit mass limit is the business of
// `AnyRocketCanLift`.
bool AnyRocketReaches(TECSWorld& world, int32_t mass, int32_t dv) {
  return AnyLauncher(world, [mass, dv](TECSEntity e) { return LauncherDeltaV(e, mass) >= dv; });
}

int32_t MissionAchievedDv(TECSEntity mission) {
  TSelectedRocket rocket;
  TMissionRequirements req;
  if (!mission.TryGet(rocket) || rocket.v.IsNull() || !mission.TryGet(req)) return -1;
  TStageStats stats;
  if (!rocket.v.TryGet(stats) || !stats.error.empty()) return -1;
  TSelectedRB kick;
  // Mass limits are not consulted, so a figure can come back even where `CheckMissionRocket`
  // reports an overload.
  if (!mission.TryGet(kick) || kick.v.IsNull()) return LauncherDeltaV(rocket.v, req.payload_mass);
  const TKickStagePlan plan = KickStagePlan(mission, rocket.v, kick.v);
  // A selected kick stage that the mission does not use gives −1, not the launcher's own figure.
  if (!plan.used || !plan.rocketReady || !plan.kickReady) return -1;
  return plan.rocketPart + plan.kickDv;
}

bool MissionDvShortfall(TECSEntity mission, int32_t extra) {
  const TMissionRocketCheck check = CheckMissionRocket(mission);
  if (!check.error.empty()) return false;
  // Both sides are widened so that large values cannot overflow. With 9600 achieved, 100 extra,
  // 9400 required and a penalty of 150, 9500 < 9550 is a shortfall; equality is not.
  return int64_t(check.achieved) - extra <
         int64_t(PlannedLaunchPenalty(mission)) + check.required;
}
