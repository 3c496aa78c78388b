// Rocket design statistics on request, design work prices, and the rocket designer's projects.
#include "mechanics/design/rocket_design.h"

#include <algorithm>
#include <string>

#include "mechanics/actions/common_refusals.h"
#include "mechanics/design/design_saving.h"
#include "mechanics/design/design_work.h"
#include "mechanics/design/rocket_calc.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/turn/game_settings.h"
#include "model/project_names.h"

namespace {
constexpr int32_t NewProjectPayload = 80;
// A new project starts with four stage entities but a stage count of 1, so the other three wait in
// their slots unused.
constexpr int32_t NewProjectStages = 4;

template <class T>
void RemoveIfHas(TECSEntity e) {
  if (e.Has<T>()) e.Remove<T>();
}
template <class T>
void CopyIfHas(TECSEntity from, TECSEntity to) {
  // A component missing on `from` leaves `to` as it is; a value `to` already had is not removed.
  T value;
  if (from.TryGet(value)) to.Put(value);
}

TECSEntity Ref(TECSEntity holder, TECSEntity ref) {
  // Only the id of the stored handle is kept; the world comes from the holder, so a reference read
  // out of a component can be used for lookups.
  return TECSEntity{holder.World, ref.Id};
}

int32_t StageCountOf(const TStagesData& data) {
  // A negative count reads as 0 and one beyond the array as the number of slots, so loops bounded
  // by it stay inside `stages`.
  return std::clamp<int32_t>(data.count, 0, int32_t(data.stages.size()));
}

// Destroys a design and the stage entities it owns (every filled slot, in use or not).
void DestroyRocket(TECSEntity rocket) {
  TStagesData data;
  rocket.TryGet(data);
  // The stage list is read into `data` before this call, because clearing the rocket also takes
  // away the component that names its stages.
  rocket.RemoveAll();
  for (const TECSEntity slot : data.stages) {
    const TECSEntity stage = Ref(rocket, slot);
    // Only entities that still carry TStageData are cleared. A stage named by two slots is
    // therefore cleared once, and a slot pointing back at the rocket is passed over.
    if (!stage.IsNull() && stage.Id != rocket.Id && stage.Has<TStageData>()) stage.RemoveAll();
  }
}

void DestroyRocketWorkingCopies(TECSWorld& world) {
  // Whatever carries TSelectedRocketDesign goes, so callers run this before they tag their own new
  // entity.
  for (TECSEntity e : world.Storage<TSelectedRocketDesign>().Entities()) DestroyRocket(e);
}

// `to` gets its own stage entities copied from `from`'s, and the design's figures.
void CopyRocketDesign(TECSEntity from, TECSEntity to) {
  TStagesData data;
  if (from.TryGet(data)) {
    // The loop covers all slots rather than the first `count`, so prepared but unused stages are
    // duplicated too.
    for (TECSEntity& slot : data.stages) {
      const TECSEntity stage = Ref(from, slot);
      if (stage.IsNull()) continue;
      const TECSEntity copy = to.World->NewEntity();
      TStageData stageData;
      stage.TryGet(stageData);
      copy.Add(stageData);
      CopyIfHas<TStageStats>(stage, copy);
      // The slot is redirected in the local `data`, which is then put on `to`. The two designs
      // share no stage entity, and DestroyRocket on one leaves the other's stages alone.
      slot = copy;
    }
    to.Put(data);
  }
  if (from.Has<TRocketType>()) to.Put(from.Get<TRocketType>());
  CopyIfHas<TStageStats>(from, to);
  // TCalculateRocketStats treats a design with this component as a kick stage; a copy without it
  // would be calculated as a launcher.
  CopyIfHas<TIsRBDesign>(from, to);
  CopyIfHas<TRBStats>(from, to);
  CopyIfHas<TAddStagesStats>(from, to);
}

void PutStageStats(TECSEntity stage, const TCalcRocketResult& r, int32_t i) {
  // `i` is the one-based stage number and the result arrays are read at that same number, whereas
  // the design keeps stage i in slot i - 1.
  const auto at = size_t(i);
  stage.Put(TStageStats{"", r.fuel[at], r.stage_cost[at], r.stage_time[at], r.stage_deltav[at],
                        r.stage_rel[at]});
}
}  // namespace

bool HasValidRocketStats(TECSEntity design) {
  // Missing statistics count as invalid. A failed calculation writes its error on the stage and
  // leaves the design itself without TStageStats, so both halves of this test matter.
  const TStageStats* stats = design.Find<TStageStats>();
  return stats != nullptr && stats->error.empty();
}

int32_t RocketDesignCost(TECSEntity design) {
  TStageStats stats;
  design.TryGet(stats);
  // With a bonus of -10 a stored cost of 200 becomes 180. The stored figure stays unscaled, so a
  // changed bonus shows in the price without a recalculation.
  return ApplyGlobalBonus(*design.World, stats.cost, TGlobalBonus::RocketCost);
}

int32_t RocketDesignTime(TECSEntity design) {
  TStageStats stats;
  design.TryGet(stats);
  // The bonus comes first and the limits last: 30 with a bonus of -10 gives 27, which is then held
  // to 24.
  return std::clamp(ApplyGlobalBonus(*design.World, stats.time, TGlobalBonus::RocketTime), 1, 24);
}

TECSEntity NewRocketProject(TECSWorld& world) {
  DestroyRocketWorkingCopies(world);
  const std::string name = NewRocketProjectName(world);
  const TECSEntity project = world.NewEntity();
  TStagesData data{NewProjectPayload, 1, {}};
  for (int32_t i = 0; i < NewProjectStages; ++i) {
    const TECSEntity stage = world.NewEntity();
    // With a null engine the calculation stops at stage 1 with the missing engine error, so a new
    // project cannot start design work until an engine is chosen.
    stage.Add(TStageData{TECSEntity::Null(), 1});
    data.stages[size_t(i)] = stage;
  }
  project.Add(data);
  project.Add(TSelectedRocketDesign{});
  project.Add(TRocketType::Stages1);
  project.Add(TRocketProject{name});
  return project;
}

TECSEntity OpenRocketTemplate(TECSEntity design) {
  TECSWorld& world = *design.World;
  // `design` is read after this sweep, so it must be a saved design; a working copy passed here
  // would already have been emptied.
  DestroyRocketWorkingCopies(world);
  const TECSEntity copy = world.NewEntity();
  copy.Add(TRocketProject{design.Get<TRocketProject>().name});
  // This link brings the copy into the filter of TCompareRocketProjects, which later sets
  // TCompareTemplate to true.
  copy.Add(TUsedTemplate{design});
  copy.Add(TCompareTemplate{false});
  copy.Add(TSelectedRocketDesign{});
  CopyRocketDesign(design, copy);
  return copy;
}

TECSEntity SaveRocketDesign(TECSEntity project) {
  if (project.Has<TCompareTemplate>()) project.GetPtr<TCompareTemplate>().Changed = false;
  // CopyRocketDesign gives its target separate stage entities, so the project and its stages can
  // be destroyed below without touching those of the saved design.
  const TECSEntity saved = SaveAsNewDesign<TRocketTemplate, TRocketProject, TUsedTemplate>(
      project, &NextRocketVersionName, &CopyRocketDesign, true);
  // The working copy is replaced by a read-only copy of what was just saved.
  DestroyRocket(project);
  OpenRocketTemplate(saved);
  return saved;
}

TActionResult CanStartRocketDesignWork(TECSEntity project) {
  // Validity is tested before money, since the cost means something only once the statistics
  // exist.
  if (!HasValidRocketStats(project))
    return TActionResult::Refused(TRefusal::DesignIncomplete, "Проект ракеты не завершён");
  return CheckMoney(*project.World, RocketDesignCost(project));
}

TActionResult StartRocketDesignWork(TECSEntity project) {
  // The check, price and length are arguments, so they are worked out before
  // SaveAndStartDesignWork runs and can call SaveRocketDesign, which destroys the project they are
  // read from.
  return SaveAndStartDesignWork(project, CanStartRocketDesignWork(project),
                                RocketDesignCost(project), RocketDesignTime(project),
                                &SaveRocketDesign);
}

std::unique_ptr<TECSFilter> TCalculateRocketStats::Filter() {
  auto f = FWorld->Filter();
  f->Include<TRequestCalculateStageStats>();
  return f;
}

void TCalculateRocketStats::Process(TECSEntity rocket) {
  const bool isKickStage = rocket.Has<TIsRBDesign>();
  // The request is dropped before anything can return early, so one request leads to one
  // calculation even when the design is incomplete.
  rocket.Remove<TRequestCalculateStageStats>();
  // With the old result gone, each early return below leaves the design invalid for
  // HasValidRocketStats.
  RemoveIfHas<TStageStats>(rocket);

  TStagesData data;
  if (!rocket.TryGet(data)) return;
  const int32_t count = StageCountOf(data);
  auto stageAt = [&](int32_t i) { return Ref(rocket, data.stages[size_t(i) - 1]); };

  TCalcStages stages;
  for (int32_t i = 1; i <= count; ++i) {
    const TECSEntity stage = stageAt(i);
    // An empty slot within the count ends the calculation without an error text, as there is no
    // stage entity to carry one.
    if (stage.IsNull()) return;
    TStageData stageData;
    stage.TryGet(stageData);
    const TECSEntity engine = Ref(rocket, stageData.engine);
    const char* error = nullptr;
    // Stage 1 of a launcher needs an atmospheric engine, while for a kick stage the last stage
    // needs a restartable one. The first stage that fails stops the calculation, so one error is
    // reported at a time.
    if (engine.IsNull() || !engine.Has<TEngineData>())
      error = "Двигатель не выбран";
    else if (i == 1 && !isKickStage && !engine.Has<TEngineAtmospheric>())
      error = "Двигатель не подходит для плотных слоев";
    else if (i == count && isKickStage && !engine.Has<TEngineRestartable>())
      error = "Двигатель разгонного блока должен иметь повторный запуск";
    if (error != nullptr) {
      stage.Put(TStageStats{error, 0, 0, 0, 0, 0});
      return;
    }
    stages.Add(CalcStageOf(engine, stageData.count));
  }

  TIsRBDesign kick;
  rocket.TryGet(kick);
  const TCalcRocketResult r =
      CalcRocket(stages, data.payload, isKickStage, GameSettings().RocketCostPercent,
                 isKickStage ? kick.max_mass : 0);
  if (!r.ok) {
    // Stages above the failing one have usable figures and get them. With three stages and a
    // failure at stage 1, stages 3 and 2 receive figures and stage 1 receives the thrust error.
    for (int32_t i = count; i > r.fail_stage; --i) PutStageStats(stageAt(i), r, i);
    stageAt(r.fail_stage)
        .Put(TStageStats{FormatText("Недостаточная тяга (%d%%)", {r.thrust_pct}), 0, 0, 0, 0, 0});
    return;
  }

  for (int32_t i = 1; i <= count; ++i) PutStageStats(stageAt(i), r, i);
  // The design's own statistics are written only when the whole stack passed; the empty error is
  // what makes HasValidRocketStats true.
  rocket.Put(TStageStats{"", r.mass, r.cost, r.time, r.deltav, r.reliability});
  if (isKickStage) {
    TRBStats rb;
    rb.min_mass = KickStageDryMass(stages, r.fuel);
    // What is left of the full mass after the dry mass: 900 with a dry mass of 300 gives 600.
    rb.max_payload = r.mass - rb.min_mass;
    // The normal figure carries the design's payload; the maximum below is the same stack with a
    // payload of 0.
    rb.normal_deltav = StackDeltaV(stages, r.fuel, true, data.payload);
    rb.max_deltav = StackDeltaV(stages, r.fuel, true, 0);
    rocket.Put(rb);
    // A launcher and a kick stage carry different extra figures, so the set belonging to the other
    // kind is removed.
    RemoveIfHas<TAddStagesStats>(rocket);
  } else {
    rocket.Put(TAddStagesStats{MaxPayloadToOrbit(stages, r.fuel, data.payload),
                               LaunchSizeForMass(r.mass)});
    RemoveIfHas<TRBStats>(rocket);
  }
}

std::unique_ptr<TECSFilter> TCompareRocketProjects::Filter() {
  auto f = FWorld->Filter();
  f->Include<TUsedTemplate>();
  return f;
}

void TCompareRocketProjects::Process(TECSEntity e) {
  // The flag is raised on each pass without looking at the design, replacing the false that
  // OpenRocketTemplate puts on a fresh copy.
  e.Put(TCompareTemplate{true});
}
