// Lost ΔV in flight: whether the mission can go on, the reduced mission that still fits, and
// bringing a reduced programme mission back to its full goal.
#include <algorithm>

#include "mechanics/turn/calendar_messages.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/effects/effect_internal.h"
#include "mechanics/flight/launch_script.h"
#include "mechanics/missions/mission_launch_dates.h"
#include "model/display_texts.h"
#include "model/random_source.h"

namespace effect_detail {

namespace {
constexpr int32_t SuborbitalDeltaV = 2000;

// Losses add up over the whole flight: a peDeltaVLoss of 900 and a peAttitude of 500 give 1400. A
// problem absorbed by a reserve is recorded as peReserve and does not count.
int32_t DeltaVLost(TECSEntity mission) {
  int32_t lost = 0;
  for (TECSEntity effect : MissionEffects(mission)) {
    TMissionEffect record;
    if (effect.TryGet(record) && (record.kind == TProblemEffect::peDeltaVLoss ||
                                  record.kind == TProblemEffect::peAttitude))
      lost += record.magnitude;
  }
  return lost;
}

// The launch penalty is added only while the mission carries TPlannedLaunch. After a reduction
// req.delta_v already holds the lesser goal's figure, so a later loss is judged against that goal.
int32_t NeededDeltaV(TECSEntity mission) {
  TMissionRequirements req;
  mission.TryGet(req);
  int32_t needed = req.delta_v;
  if (mission.Has<TPlannedLaunch>()) needed += PlannedLaunchPenalty(mission);
  return needed;
}

// Lesser goals, in the order they are tried.
std::vector<TMissionKind> LesserKinds(TMissionKind kind) {
  switch (kind) {
    case TMissionKind::mkLand: return {TMissionKind::mkOrbit, TMissionKind::mkFlyby};
    case TMissionKind::mkOrbit: return {TMissionKind::mkFlyby};
    case TMissionKind::mkFlyby: break;
  }
  return {};
}

bool HasScienceResult(TECSWorld& world, TECSEntity instrument, TECSEntity body, TMissionKind kind) {
  for (auto [e, r] : world.Each<TScienceResult>())
    if (r.instrument == instrument && r.body == body && r.kind == kind) return true;
  return false;
}

// A lesser goal is worth flying only when a working instrument would still bring new science.
bool NewScienceStillPossible(TECSEntity mission, TECSEntity body, TMissionKind kind) {
  // A payload with no working instrument makes this false for every lesser goal, so such a mission
  // is lost instead of reduced.
  for (TECSEntity device : PayloadDevices(mission)) {
    TScienceInstrument instrument;
    if (!device.TryGet(instrument) || IsAffected(mission, device)) continue;
    if (instrument.orbitOnly && kind == TMissionKind::mkFlyby) continue;
    if (!HasScienceResult(*mission.World, device, body, kind)) return true;
  }
  return false;
}

void SetStageNeeds(TECSEntity mission, const TMissionStages& stages, int32_t deltaV) {
  const int32_t count = std::clamp(stages.count, 0, int32_t(stages.stages.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TECSEntity stage = Bind(mission, stages.stages[size_t(i)]);
    TMissionStage s;
    if (!stage.TryGet(s)) continue;
    // The share is an integer percentage, rounded down: 3333 at 50 percent gives 1666. The shares
    // can therefore add up to slightly less than deltaV.
    stage.Put(TNeededDeltaV{deltaV * s.percent / 100});
  }
}

// Rewrites the mission for the lesser goal: the memory of the full goal, the kind, the stages, the
// stage needs and the requirement. The caller must have checked that TMission, TMissionStages and
// TMissionRequirements are present, since they are read with Get.
void ReduceTo(TECSEntity mission, TMissionKind kind) {
  TMission m = mission.Get<TMission>();
  TMissionStages stages = mission.Get<TMissionStages>();
  const TMissionKind before = m.kind;
  // A mission reduced twice still remembers its first, full goal.
  TReducedMission reduced{before, kind, stages.count};
  // The original stage count is carried over along with the kind. Going from landing to orbit and
  // later to flyby, the record still holds mkLand and the stage count from before the first cut.
  TReducedMission earlier;
  if (mission.TryGet(earlier)) {
    reduced.originalKind = earlier.originalKind;
    reduced.originalStageCount = earlier.originalStageCount;
  }
  mission.Put(reduced);
  m.kind = kind;
  mission.Put(m);
  // Captures stages by reference, so it follows the current count. A count outside the array gives
  // the null handle instead of a read past its end.
  const auto lastStage = [&] {
    return stages.count >= 1 && stages.count <= int32_t(stages.stages.size())
               ? Bind(mission, stages.stages[size_t(stages.count - 1)])
               : TECSEntity::Null();
  };
  // Only the count drops, say from 4 to 3. The landing stage keeps its slot in the array, which
  // lets RestoreFullMission bring it back by raising the count.
  if (before == TMissionKind::mkLand && lastStage().Has<TStageLanding>()) stages.count -= 1;
  if (before == TMissionKind::mkOrbit && kind == TMissionKind::mkFlyby) {
    TMissionStage last;
    const TECSEntity stage = lastStage();
    if (stage.TryGet(last)) {
      last.name = "Облёт";
      stage.Put(last);
    }
  }
  mission.Put(stages);
  const TECSEntity body = Bind(mission, m.body);
  const int32_t bodyDv = BodyDeltaV(body, kind);
  // Runs after the count is final, so the ΔV is shared among the stages that are still flown.
  SetStageNeeds(mission, stages, bodyDv);
  TMissionRequirements req = mission.Get<TMissionRequirements>();
  req.delta_v = bodyDv;
  mission.Put(req);
  AddMissionMessageText(mission, FormatText("ΔV недостаточно для полной миссии. Выполняется "
                                            "сокращённая миссия: %s.",
                                            {MissionKindName(kind)}) +
                                     " Награда за миссию не будет получена.");
}

// Cuts the mission down to the first lesser goal that the remaining ΔV reaches; false when none.
bool TryReduceMission(TECSEntity mission, int32_t achieved, int32_t lost, int32_t needed) {
  // A mission already flying its landing stage is not reduced.
  if (!mission.Has<TMission>() || !mission.Has<TMissionStages>() ||
      !mission.Has<TMissionRequirements>() || CurrentStageIsLanding(mission))
    return false;
  const int32_t remaining = achieved - lost;
  // Reduction is for a real shortfall only. With 9000 achieved, 1400 lost and 8000 needed, 7600
  // remain and the lesser goals are tried.
  if (remaining < 0 || remaining >= needed) return false;
  const TMission m = mission.Get<TMission>();
  const TECSEntity body = Bind(mission, m.body);
  for (TMissionKind kind : LesserKinds(m.kind)) {
    // With 7600 remaining, an orbit at 7900 is passed over and a flyby at 6500 can be taken. The
    // first goal that passes both checks wins.
    if (BodyDeltaV(body, kind) > remaining) continue;
    if (!NewScienceStillPossible(mission, body, kind)) continue;
    ReduceTo(mission, kind);
    return true;
  }
  return false;
}
}  // namespace

void ApplyDeltaVLoss(TECSEntity mission, int32_t magnitude, TProblemEffect kind) {
  // A problem without its own magnitude costs from 900 to 1499, as Random(600) gives 0 to 599.
  if (magnitude <= 0) magnitude = 900 + Random(600);
  const std::string text = EffectText(kind, TECSEntity::Null(), magnitude);
  // The effect must be recorded before DeltaVLost is called below, or this loss would be missing
  // from the sum.
  AddMissionEffect(mission, kind, magnitude, text, TECSEntity::Null());
  AddMissionMessageText(mission, text);
  const int32_t achieved = MissionAchievedDv(mission);
  const int32_t lost = DeltaVLost(mission);
  const int32_t needed = NeededDeltaV(mission);
  // An achieved value of -1 skips the comparison, and the flight goes on whatever was lost.
  // Otherwise an exact match is enough: 8900 − 900 meets a need of 8000.
  if (achieved == -1 || achieved - lost >= needed) {
    AddMissionMessage(mission, "Оставшейся ΔV достаточно для продолжения.");
    return;
  }
  if (TryReduceMission(mission, achieved, lost, needed)) return;
  AddMissionMessage(mission, "Недостаточно ΔV для выполнения миссии.");
  LoseMission(mission);
}

}  // namespace effect_detail

using namespace effect_detail;

void RestoreFullMission(TECSEntity mission) {
  TReducedMission reduced;
  if (!mission.TryGet(reduced)) return;
  TMissionStages stages;
  const bool hasStages = mission.TryGet(stages);
  if (hasStages) {
    // The count is only raised, never lowered, and stays within the array: 3 stages with an
    // original count of 4 become 4.
    stages.count = std::min(std::max(stages.count, reduced.originalStageCount),
                            int32_t(stages.stages.size()));
    mission.Put(stages);
  }
  TMission m;
  int32_t deltaV = 0;
  if (mission.TryGet(m)) {
    // The kind is restored first because the body's ΔV is looked up for it.
    m.kind = reduced.originalKind;
    mission.Put(m);
    deltaV = BodyDeltaV(Bind(mission, m.body), m.kind);
  }
  TMissionDeltaVOverride dvOverride;
  // A suborbital flight takes precedence over an override, and either one replaces the body's
  // figure.
  if (mission.Has<TSuborbital>())
    deltaV = SuborbitalDeltaV;
  else if (mission.TryGet(dvOverride))
    deltaV = dvOverride.dv;
  if (hasStages) SetStageNeeds(mission, stages, deltaV);
  TMissionRequirements previous;
  mission.TryGet(previous);
  // Only the ΔV is recomputed; the payload mass is carried over from the previous requirement.
  mission.Put(TMissionRequirements{deltaV, previous.payload_mass});
  mission.Remove<TReducedMission>();
}
