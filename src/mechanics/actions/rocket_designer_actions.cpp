// The rocket designer's rules: what may be edited, with which engines, and when development
// may start.
#include "mechanics/actions/rocket_designer_actions.h"

#include "mechanics/actions/common_refusals.h"
#include "mechanics/actions/design_actions.h"
#include "mechanics/design/rocket_design.h"
#include "mechanics/research/research.h"

namespace {

using R = TActionResult;

// Edits of the working design share one path: CanEditRocketDesign proves the handle, its world and
// its stage data, the value is checked, a copy of the component is changed and set back, and
// Recalculate leaves a request on the project. A refusal returns before anything is written. Stage
// edits also go through StageOf to turn a stage number into its entity. The presence of
// TIsRBDesign decides which engine rule applies and whether a kick-stage mass can be set.
R BadMass() { return R::Refused(TRefusal::BadMass, "Масса должна быть целым числом больше 0"); }

// The stage entity `stage` (from 1) in use, or a refusal.
R StageOf(TECSEntity project, int32_t stage, TECSEntity& out) {
  // The number is checked against both the count in use and the array, then shifted: stage 1 reads
  // index 0. `out` is written only on success.
  const TStagesData data = project.Get<TStagesData>();
  if (stage < 1 || stage > data.count || stage > int32_t(data.stages.size()))
    return R::Refused(TRefusal::NoSuchStage,
                      "У ракеты ступеней: " + std::to_string(data.count));
  out = TECSEntity{project.World, data.stages[size_t(stage - 1)].Id};
  return R::Done();
}

void Recalculate(TECSEntity project) { project.Put(TRequestCalculateStageStats{}); }

}  // namespace

// Stages1 and RB share the final return, which also covers a value outside the enum. With no
// default case, a compiler that checks enum switches can point out a newly added type.
int32_t StageCountOfType(TRocketType type) {
  switch (type) {
    case TRocketType::Stages2: return 2;
    case TRocketType::Stages3: return 3;
    case TRocketType::Stages4: return 4;
    case TRocketType::Stages1:
    case TRocketType::RB: break;
  }
  return 1;
}

TActionResult NewRocketDesign(TECSWorld& world) {
  NewRocketProject(world);
  return R::Done();
}

TActionResult OpenRocketDesign(TECSEntity design) {
  if (design.IsNull() || design.World == nullptr || !design.Has<TRocketTemplate>() ||
      !design.Has<TStagesData>())
    return R::Refused(TRefusal::WrongTarget, "Это не сохранённый проект ракеты");
  OpenRocketTemplate(design);
  return R::Done();
}

TECSEntity RocketWorkingDesign(TECSWorld& world) {
  // Returns the first tagged entity, so callers depend on at most one design carrying the tag.
  for (auto [e, tag] : world.Each<TSelectedRocketDesign>()) return e;
  return TECSEntity::Null();
}

TActionResult CanEditRocketDesign(TECSEntity project) {
  // The other edits dereference the world and read TStagesData without testing again, so they must
  // call this first.
  if (project.IsNull() || project.World == nullptr || !project.Has<TSelectedRocketDesign>() ||
      !project.Has<TStagesData>())
    return R::Refused(TRefusal::WrongTarget, "Проект ракеты не открыт");
  if (project.Has<TUsedTemplate>())
    return R::Refused(TRefusal::ReadOnlyDesign,
                      "Сохранённый проект открыт только для просмотра");
  return R::Done();
}

TActionResult SetRocketType(TECSEntity project, TRocketType type) {
  R can = CanEditRocketDesign(project);
  if (!can) return can;
  TECSWorld& world = *project.World;
  // The count is tested before the singleton is read; with no such component in the world, every
  // type counts as locked.
  if (world.Count<TUnlockedRocketTypes>() == 0 ||
      !world.Singleton<TUnlockedRocketTypes>().types.Contains(type))
    return R::Refused(TRefusal::RocketTypeLocked, "Тип ракет ещё не разблокирован");
  TStagesData data = project.Get<TStagesData>();
  // Only the count changes. Going from three stages to one leaves the entries for stages 2 and 3
  // in the array, but StageOf then refuses them.
  data.count = StageCountOfType(type);
  project.Set(data);
  project.Put(type);
  // With a payload of 5000 the kick stage starts at a maximum mass of 5000. Choosing RB again
  // resets a mass set by SetKickStageMass to the payload.
  if (type == TRocketType::RB)
    project.Put(TIsRBDesign{data.payload});
  else if (project.Has<TIsRBDesign>())
    project.Remove<TIsRBDesign>();
  Recalculate(project);
  return can;
}

TActionResult SetStageEngine(TECSEntity project, int32_t stage, TECSEntity engine) {
  R can = CanEditRocketDesign(project);
  if (!can) return can;
  TECSEntity stageEntity;
  if (R found = StageOf(project, stage, stageEntity); !found) return found;
  if (engine.IsNull() || !engine.Has<TEngineData>())
    return R::Refused(TRefusal::NoEngine, "Это не двигатель");
  // The engine picker offers only these.
  if (!IsResearched(engine))
    return R::Refused(TRefusal::EngineNotResearched, "Двигатель ещё не исследован");
  if (project.Has<TIsRBDesign>() && !engine.Has<TEngineRestartable>())
    return R::Refused(TRefusal::EngineNotRestartable,
                      "Разгонному блоку нужен двигатель с повторным запуском");
  // Only stage 1 of an ordinary rocket is held to this; an engine for stage 2 needs neither the
  // atmospheric nor the restartable mark.
  if (!project.Has<TIsRBDesign>() && stage == 1 && !engine.Has<TEngineAtmospheric>())
    return R::Refused(TRefusal::EngineNotAtmospheric,
                      "Первой ступени нужен двигатель для работы в атмосфере");
  // Changing a copy of the whole component keeps the stage's engine count.
  TStageData data = stageEntity.Get<TStageData>();
  data.engine = engine;
  stageEntity.Set(data);
  Recalculate(project);
  return can;
}

TActionResult SetStageEngineCount(TECSEntity project, int32_t stage, int32_t count) {
  R can = CanEditRocketDesign(project);
  if (!can) return can;
  TECSEntity stageEntity;
  if (R found = StageOf(project, stage, stageEntity); !found) return found;
  // Only the lower bound is checked here; the figures for a large count are left to the
  // recalculation.
  if (count < 1)
    return R::Refused(TRefusal::BadEngineCount, "На ступени должен быть хотя бы один двигатель");
  TStageData data = stageEntity.Get<TStageData>();
  data.count = count;
  stageEntity.Set(data);
  Recalculate(project);
  return can;
}

TActionResult SetDesignPayload(TECSEntity project, int32_t mass) {
  R can = CanEditRocketDesign(project);
  if (!can) return can;
  if (mass < 1) return BadMass();
  // On a kick stage this leaves the maximum total mass in TIsRBDesign as it was; the two are
  // linked only when the type is set.
  TStagesData data = project.Get<TStagesData>();
  data.payload = mass;
  project.Set(data);
  Recalculate(project);
  return can;
}

TActionResult SetKickStageMass(TECSEntity project, int32_t mass) {
  R can = CanEditRocketDesign(project);
  if (!can) return can;
  if (!project.Has<TIsRBDesign>())
    return R::Refused(TRefusal::NotAKickStage, "Проект не разгонный блок");
  if (mass < 1) return BadMass();
  project.Set(TIsRBDesign{mass});
  Recalculate(project);
  return can;
}

TActionResult CanStartRocketDevelopment(TECSEntity project) {
  // The edit check comes first, so a read-only copy is refused as such before the rules on
  // starting work are asked.
  R can = CanEditRocketDesign(project);
  if (!can) return can;
  return CanStartRocketDesignWork(project);
}

TActionResult StartRocketDevelopment(TECSEntity project, const std::string& name) {
  // The check runs while the arguments are evaluated, so its result is ready before
  // StartNamedDevelopment begins. The work itself is passed as a function.
  return StartNamedDevelopment<TRocketProject>(project, name, CanStartRocketDevelopment(project),
                                               &StartRocketDesignWork);
}
