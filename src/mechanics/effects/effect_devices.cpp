// Power and device damage in flight: lost energy and the devices switched off to save it, failed
// devices and damaged science instruments.
#include <algorithm>

#include "mechanics/turn/calendar_messages.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/effects/effect_internal.h"
#include "mechanics/flight/launch_script.h"
#include "model/random_source.h"

namespace effect_detail {

namespace {
constexpr int32_t DefaultEnergyLoss = 12;

int32_t DeviceEnergy(TECSEntity device) {
  TDevice d;
  device.TryGet(d);
  return d.energy;
}

int32_t HullEnergy(TECSEntity mission) {
  TSCType hull;
  PayloadHull(mission).TryGet(hull);
  return hull.energy;
}

// Hull plus every fitted device; 0 without a payload configuration.
int32_t TotalEnergy(TECSEntity mission) {
  int32_t total = HullEnergy(mission);
  for (TECSEntity device : PayloadDevices(mission)) total += DeviceEnergy(device);
  return total;
}

// Hull plus the devices the mission cannot do without.
int32_t RequiredEnergy(TECSEntity mission) {
  int32_t total = HullEnergy(mission);
  TPayloadRequirement req;
  if (mission.TryGet(req)) {
    const int32_t count = std::clamp(req.deviceCount, 0, int32_t(req.devices.size()));
    for (int32_t i = 0; i < count; ++i)
      if (!req.devices[size_t(i)].IsNull()) total += DeviceEnergy(Bind(mission, req.devices[size_t(i)]));
  }
  return total;
}

int32_t EnergyLost(TECSEntity mission) {
  int32_t lost = 0;
  for (TECSEntity effect : MissionEffects(mission)) {
    TMissionEffect record;
    if (effect.TryGet(record) && record.kind == TProblemEffect::peEnergyLoss) lost += record.magnitude;
  }
  return lost;
}

// Picks one of the candidates with the shared random source (none when the list is empty).
TECSEntity PickOne(const std::vector<TECSEntity>& candidates) {
  if (candidates.empty()) return TECSEntity::Null();
  return candidates[size_t(Random(int32_t(candidates.size())))];
}
}  // namespace

void DisableDevice(TECSEntity mission, TECSEntity device, TProblemEffect kind) {
  if (device.IsNull() || !device.Has<TDevice>() || IsAffected(mission, device)) return;
  const std::string text = EffectText(kind, device);
  AddMissionEffect(mission, kind, 0, text, device);
  AddMissionMessageText(mission, text);
}

void ApplyEnergyLoss(TECSEntity mission, int32_t magnitude) {
  if (magnitude <= 0) magnitude = DefaultEnergyLoss;
  AddMissionEffect(mission, TProblemEffect::peEnergyLoss, magnitude,
                   EffectText(TProblemEffect::peEnergyLoss, TECSEntity::Null()), TECSEntity::Null());
  const int32_t available = std::max(0, TotalEnergy(mission) - EnergyLost(mission));
  if (available < RequiredEnergy(mission)) {
    AddMissionMessage(mission, "Недостаточно энергии для обязательных систем. Миссия потеряна.");
    LoseMission(mission);
    return;
  }
  // Science instruments go dark first, then the other spare devices; required ones stay on.
  int32_t load = TotalEnergy(mission);
  for (const bool instrumentsPass : {true, false}) {
    for (TECSEntity device : PayloadDevices(mission)) {
      if (load <= available) break;
      if (IsScienceInstrument(device) != instrumentsPass) continue;
      if (IsAffected(mission, device) || IsRequiredDevice(mission, device)) continue;
      DisableDevice(mission, device, TProblemEffect::peEnergyLoss);
      load -= DeviceEnergy(device);
    }
  }
  if (load > available)
    AddMissionMessage(mission, "Энергии всё ещё не хватает, но обязательные системы работают.");
  else
    AddMissionMessage(mission, "Часть приборов обесточена для экономии энергии.");
}

void ApplyDeviceFailure(TECSEntity mission, TProblemEffect kind) {
  std::vector<TECSEntity> candidates;
  for (TECSEntity device : PayloadDevices(mission))
    if (!IsAffected(mission, device)) candidates.push_back(device);
  if (candidates.empty()) {
    AddMissionMessage(mission, "Отказ прибора: на борту нет активных приборов.");
    return;
  }
  const TECSEntity device = PickOne(candidates);
  if (IsRequiredDevice(mission, device)) {
    TDevice d;
    device.TryGet(d);
    AddMissionMessage(mission, "Отказ прибора %s, необходимого для миссии. Миссия потеряна.", d.name);
    LoseMission(mission);
    return;
  }
  DisableDevice(mission, device, kind);
}

void ApplyInstrumentDamage(TECSEntity mission) {
  std::vector<TECSEntity> candidates;
  for (TECSEntity device : PayloadDevices(mission))
    if (IsScienceInstrument(device) && !IsAffected(mission, device)) candidates.push_back(device);
  if (candidates.empty()) {
    AddMissionMessage(mission, "Сбой научной аппаратуры: приборов на борту нет.");
    return;
  }
  // Even a required instrument only stops giving data; the mission goes on.
  DisableDevice(mission, PickOne(candidates), TProblemEffect::peScienceLoss);
}

}  // namespace effect_detail
