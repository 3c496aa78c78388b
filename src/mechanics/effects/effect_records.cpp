// The record of damage a mission took in flight: effect entities, their texts, the damage lines
// shown to the player, and the lookups the effect rules share.
#include <algorithm>

#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/effects/effect_internal.h"
#include "model/display_texts.h"

namespace effect_detail {

// Scans every owned effect in the world on each call, with nothing cached, so an effect just added
// is seen by the next lookup. The result is a separate list, which lets a caller remove effects
// while looping over it.
std::vector<TECSEntity> MissionEffects(TECSEntity mission) {
  std::vector<TECSEntity> effects;
  for (auto [effect, owner] : mission.World->Each<TMissionEffectOwner>())
    if (owner.mission == mission) effects.push_back(effect);
  return effects;
}

// The kind of effect does not matter, so a device spent as a reserve counts just like a failed
// one. Effects without a device, such as lost ΔV, are passed over.
bool IsAffected(TECSEntity mission, TECSEntity device) {
  for (TECSEntity effect : MissionEffects(mission)) {
    TMissionEffectDevice named;
    if (effect.TryGet(named) && !named.device.IsNull() && named.device == device) return true;
  }
  return false;
}

std::vector<TECSEntity> PayloadDevices(TECSEntity mission) {
  std::vector<TECSEntity> devices;
  TMission m;
  TPayloadConfig config;
  if (!mission.TryGet(m) || !Bind(mission, m.payload).TryGet(config)) return devices;
  // The stored count is clamped to the array, so a negative or too large value cannot cause a read
  // outside it.
  const int32_t count = std::clamp(config.deviceCount, 0, int32_t(config.devices.size()));
  // Empty slots are left out, so a position in the result need not match the slot number in the
  // configuration.
  for (int32_t i = 0; i < count; ++i)
    if (!config.devices[size_t(i)].IsNull()) devices.push_back(Bind(mission, config.devices[size_t(i)]));
  return devices;
}

TECSEntity PayloadHull(TECSEntity mission) {
  TMission m;
  TPayloadConfig config;
  if (!mission.TryGet(m) || !Bind(mission, m.payload).TryGet(config)) return TECSEntity::Null();
  return Bind(mission, config.scType);
}

bool IsRequiredDevice(TECSEntity mission, TECSEntity device) {
  TPayloadRequirement req;
  if (!mission.TryGet(req)) return false;
  const int32_t count = std::clamp(req.deviceCount, 0, int32_t(req.devices.size()));
  for (int32_t i = 0; i < count; ++i)
    if (!req.devices[size_t(i)].IsNull() && req.devices[size_t(i)] == device) return true;
  return false;
}

bool IsScienceInstrument(TECSEntity device) { return device.Has<TScienceInstrument>(); }

bool CurrentStageIsLanding(TECSEntity mission) {
  TCurrentStage current;
  TMissionStages stages;
  if (!mission.TryGet(current) || !mission.TryGet(stages)) return false;
  // The stage index starts at 1: index 3 reads stages[2], and 0 means no stage. The count is the
  // upper limit, so a landing stage cut off by a reduction no longer qualifies even though it is
  // still in the array.
  if (current.index < 1 || current.index > std::min(stages.count, int32_t(stages.stages.size())))
    return false;
  return Bind(mission, stages.stages[size_t(current.index - 1)]).Has<TStageLanding>();
}

int32_t BodyDeltaV(TECSEntity body, TMissionKind kind) {
  TBodyDeltaV dv;
  body.TryGet(dv);
  return dv.For(kind);
}

}  // namespace effect_detail

using namespace effect_detail;

// Each effect is an entity of its own that points back to the mission, which is how MissionEffects
// finds it. The text is stored as given, so the damage lines later repeat the wording from the
// moment of the damage.
TECSEntity AddMissionEffect(TECSEntity mission, TProblemEffect kind, int32_t magnitude,
                            const std::string& text, TECSEntity device) {
  const TECSEntity effect = mission.World->NewEntity();
  effect.Add(TMissionEffect{kind, magnitude, text});
  effect.Add(TMissionEffectOwner{mission});
  // Leaving the component out marks damage that struck no particular device, and IsAffected then
  // skips the effect.
  if (!device.IsNull()) effect.Add(TMissionEffectDevice{device});
  return effect;
}

std::string EffectText(TProblemEffect kind, TECSEntity device, int32_t magnitude) {
  TDevice d;
  const bool hasDevice = !device.IsNull() && device.TryGet(d);
  const std::string& name = d.name;
  switch (kind) {
    case TProblemEffect::peRollPenalty: return "Снижение надёжности носителя.";
    case TProblemEffect::peEnergyLoss:
      // ApplyEnergyLoss first records the loss itself without a device and gets this general line.
      // Each device it then switches off gets one of the lines below.
      if (!hasDevice) return "Нехватка энергии: часть систем обесточена.";
      // The instrument check comes first, so an instrument that also serves as a reserve is
      // described by its lost data.
      if (IsScienceInstrument(device))
        return FormatText("%s обесточен — научные данные с него получены не будут.", {name});
      if (device.Has<TEffectCounter>() || device.Has<TReliabilityBonus>())
        return FormatText("%s обесточен — резерв недоступен.", {name});
      return FormatText("%s обесточен.", {name});
    case TProblemEffect::peDeltaVLoss:
      return FormatText("Потеря запаса ΔV: %d м/с — возможна сокращённая миссия.", {magnitude});
    case TProblemEffect::peDeviceFailure:
    case TProblemEffect::peThermal:
      if (hasDevice && IsScienceInstrument(device))
        return FormatText("Отказ %s — научные данные не будут получены.", {name});
      return FormatText("Отказ %s — часть систем недоступна.", {name});
    case TProblemEffect::peScienceLoss:
      return FormatText("Сбой научной аппаратуры: %s повреждён — новые данные не будут получены.",
                        {name});
    case TProblemEffect::peAttitude:
      return FormatText("Сбой ориентации: управление затруднено, израсходовано %d м/с.",
                        {magnitude});
    case TProblemEffect::peRadiation: return "Повышенный радиационный фон.";
    case TProblemEffect::peReserve:
      return FormatText("Задействована резервная система: %s.", {name});
    default: return "Повреждение на борту.";
  }
}

std::vector<std::string> ActiveDamageLines(TECSEntity mission) {
  std::vector<TECSEntity> effects = MissionEffects(mission);
  // Sorting by descending Id gives the lines a fixed order that does not depend on how the world
  // stores the effects.
  std::sort(effects.begin(), effects.end(),
            [](TECSEntity a, TECSEntity b) { return a.Id > b.Id; });
  std::vector<std::string> lines;
  for (TECSEntity effect : effects) {
    TMissionEffect record;
    if (effect.TryGet(record)) lines.push_back("• " + record.text);
  }
  TMission m;
  // The mission's kind is already the lesser one here, because ReduceTo stored it; the full goal
  // is kept in TReducedMission.
  if (mission.Has<TReducedMission>() && mission.TryGet(m))
    lines.push_back("• Сокращённая миссия: " + MissionKindName(m.kind) +
                    ". Награда не будет получена.");
  TMissionLinkLost lost;
  if (mission.TryGet(lost)) {
    // A resolve date that has already passed shows as 0 months, not as a negative number.
    const int64_t months = std::max<int64_t>(0, MonthsUntil(*mission.World, lost.resolveDate));
    lines.push_back("• Связь потеряна, восстановление через " + std::to_string(months) + " мес.");
  }
  return lines;
}

void DestroyMissionEffects(TECSEntity mission) {
  // Removing all components takes the owner link too, so the mission's devices no longer count as
  // affected. A reduced goal or a lost link is stored on the mission itself and is not undone
  // here.
  for (TECSEntity effect : MissionEffects(mission)) effect.RemoveAll();
}
