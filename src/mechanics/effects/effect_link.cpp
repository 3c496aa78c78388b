// The lost radio link: losing it in flight, and the monthly roll that restores it or loses the
// mission.
#include <algorithm>

#include "mechanics/effects/effect_apply.h"
#include "mechanics/effects/effect_internal.h"
#include "mechanics/journal/journal.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/random_source.h"

namespace effect_detail {

void ApplyLinkLoss(TECSEntity mission) {
  // During a landing the descent goes on by itself; only the stage reward suffers.
  if (CurrentStageIsLanding(mission)) {
    mission.Put(TLandingRewardHalf{});
    AddMissionMessage(mission, "Связь потеряна при посадке. Награда за этап снижена вдвое.");
    return;
  }
  mission.Put(TMissionLinkLost{CurrentDate(*mission.World) + 1});
  if (mission.Has<TScript>()) mission.Remove<TScript>();
  AddMissionMessage(mission, "Связь с аппаратом потеряна. Ожидание восстановления связи.");
}

}  // namespace effect_detail

using namespace effect_detail;

namespace {
constexpr int32_t UnknownReliabilityChance = 50;

// The more reliable the payload, the likelier the link comes back.
int32_t RestoreChance(TECSEntity mission) {
  TMission m;
  TPartReliability reliability;
  if (mission.TryGet(m) && Bind(mission, m.payload).TryGet(reliability))
    return std::clamp(reliability.v, 5, 95);
  return UnknownReliabilityChance;
}
}  // namespace

std::unique_ptr<TECSFilter> TResolveLinkLoss::Filter() {
  auto f = FWorld->Filter();
  f->Include<TMissionLinkLost>().Include<TMissionStatus>();
  return f;
}

void TResolveLinkLoss::Process(TECSEntity e) {
  const TMissionStatus status = e.Get<TMissionStatus>();
  if (status != TMissionStatus::Launch && status != TMissionStatus::Flight) return;
  if (CurrentDate(*FWorld) < e.Get<TMissionLinkLost>().resolveDate) return;
  if (Random(100) < RestoreChance(e)) {
    AddMissionMessage(e, "Связь с аппаратом восстановлена. Миссия продолжается.");
    e.Remove<TMissionLinkLost>();
  } else {
    AddMissionMessage(e, "Восстановить связь не удалось. Миссия потеряна.");
    e.Remove<TMissionLinkLost>();
    e.Put(TMissionStatus::Failed);
    RecordMissionEnded(e, TFlightOutcome::moFailed, "связь не восстановлена");
  }
}
