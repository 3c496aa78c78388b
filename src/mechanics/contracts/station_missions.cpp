// Missions that stations call for: repair flights to failed installations, supply flights to
// crewed bases, and how much supply a base holds.
#include "mechanics/contracts/station_missions.h"

#include <algorithm>
#include <climits>

#include "mechanics/turn/calendar_messages.h"
#include "mechanics/contracts/contract_parts.h"
#include "mechanics/problems/problem_math.h"
#include "model/components.h"

namespace {

constexpr int32_t NearSupplyMonths = 12;
constexpr int32_t FarSupplyMonths = 36;
// The repair reward before halving: support, and research points paid over a year.
constexpr int32_t RepairSupport = 300;
constexpr int32_t RepairScience = 600;
constexpr int32_t RepairMonths = 12;

// The last device of the catalogue that carries supply (null when none does).
TECSEntity SupplyDevice(TECSWorld& world) {
  const auto& storage = world.Storage<TDeviceSupply>();
  if (storage.DenseUsed == 0) return TECSEntity::Null();
  return world.Unpack(storage.Dense[size_t(storage.DenseUsed - 1)]);
}

// The crewed mission a station calls for: its own empty payload, the station's body, one crew
// member and a capsule.
TECSEntity NewStationMission(TECSWorld& world, const std::string& name, const std::string& desc,
                             TECSEntity body, TMissionKind kind) {
  const TECSEntity payload = NewContractPayload(world);
  const TECSEntity mission = world.NewEntity();
  mission.Add(TMission{body, name, desc, payload, 1, kind});
  return mission;
}

}  // namespace

int32_t SupplyCapacity(TECSEntity base) {
  TECSWorld& world = *base.World;
  TMission station;
  base.TryGet(station);
  TSpaceRange range{};
  const bool nearby = world.Unpack(station.body.Id).TryGet(range) &&
                      (range == TSpaceRange::LowOrbit || range == TSpaceRange::Lunar);
  int64_t months = nearby ? NearSupplyMonths : FarSupplyMonths;
  // Only modules already flown add their stores; an offered one is not part of the station yet.
  for (auto [module, attachment] : world.Each<TStationModule>()) {
    if (attachment.base.Id != base.Id) continue;
    TSupplyStorage storage;
    if (module.Has<TPrimaryFinished>() && module.TryGet(storage)) months += storage.extra;
  }
  return int32_t(std::clamp<int64_t>(months, 0, INT32_MAX));
}

TECSEntity CreateRepairMission(TECSEntity installation, TECSEntity repairTemplate) {
  TECSWorld& world = *installation.World;
  TMission station;
  installation.TryGet(station);
  const TECSEntity body = world.Unpack(station.body.Id);
  const TECSEntity mission = NewStationMission(
      world, "Ремонт: " + station.name,
      "Отправьте пилотируемую экспедицию для ремонта и восстановления работоспособности", body,
      TMissionKind::mkOrbit);
  mission.Add(TPayloadRequirement{TSCClass::scCapsule, {}, 0});
  mission.Add(TRepairMission{installation});
  mission.Add(TContractSource{repairTemplate});
  AddDockingStage(mission, "Стыковка и ремонт", body, BodyDeltaVFor(body, TMissionKind::mkOrbit));

  const double factor = CompletionFactor(CompletionsOf(repairTemplate).science);
  mission.Add(TMissionReward{RoundHalfEven(RepairSupport * factor),
                             RoundHalfEven(RepairScience * factor) / RepairMonths, RepairMonths,
                             0});
  mission.Add(TMissionId{NextMissionId(world)});
  TBaseFailed failure;
  installation.TryGet(failure);
  mission.Add(TDeadline{failure.deadline});
  AddNotificationAbout(world, {TJournalKind::jkStation, mission}, "Авария на %s: требуется ремонт",
                       station.name);
  return mission;
}

TECSEntity CreateResupplyMission(TECSEntity base, TECSEntity resupplyTemplate) {
  TECSWorld& world = *base.World;
  const TECSEntity device = SupplyDevice(world);
  if (device.IsNull()) return TECSEntity::Null();
  TMission station;
  base.TryGet(station);
  const TECSEntity body = world.Unpack(station.body.Id);
  const TECSEntity mission = NewStationMission(
      world, "Снабжение: " + station.name,
      "Доставьте припасы на станцию — экипаж должен продолжать работу", body, station.kind);
  TPayloadRequirement requirement{TSCClass::scCapsule, {}, 1};
  requirement.devices[0] = device;
  mission.Add(requirement);
  mission.Add(TResupplyMission{base});
  mission.Add(TContractSource{resupplyTemplate});
  AddDockingStage(mission, "Стыковка и снабжение", body, BodyDeltaVFor(body, station.kind));
  TMissionReward reward;
  resupplyTemplate.TryGet(reward);
  mission.Add(reward);
  mission.Add(TMissionId{NextMissionId(world)});
  AddNotificationAbout(world, {TJournalKind::jkStation, mission},
                       "Припасы %s заканчиваются: требуется снабжение", station.name);
  return mission;
}
