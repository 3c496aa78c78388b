// The builder routines of programme missions and their stage lists.
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "content/missions.h"
#include "model/display_texts.h"

namespace {

// The cheapest payload that meets a requirement, over every hull of the class (researched or
// not); each extreme is taken on its own, so the figures may come from different hulls.
TECSEntity AddPayloadEstimate(TECSWorld& world, TSCClass scClass,
                              std::span<const TECSEntity> devices) {
  bool anyHull = false;
  // The minima start at INT32_MAX so that the first matching hull replaces them, while time starts
  // at 0 because it is a maximum. Hulls with mass 300 and 200 and cost 40 and 60 give weight 200
  // and cost 40.
  int32_t weight = INT32_MAX, cost = INT32_MAX, time = 0, reliability = INT32_MAX;
  const auto& hulls = world.Storage<TSCType>();
  for (int32_t i = 0; i < hulls.DenseUsed; ++i) {
    const TSCType& hull = hulls.Payload[size_t(i)];
    if (hull.scClass != scClass) continue;
    anyHull = true;
    weight = std::min(weight, hull.mass);
    cost = std::min(cost, hull.cost);
    time = std::max(time, hull.time);
    reliability = std::min(reliability, hull.reliability);
  }
  // Without this reset a class with no hull would keep INT32_MAX, and adding a device's mass or
  // cost would overflow. Time is already 0.
  if (!anyHull) {
    weight = 0;
    cost = 0;
    reliability = 100;
  }
  // Mass and cost add up over the devices, but time stays the longest single one and reliability
  // is left to the hulls.
  for (TECSEntity device : devices) {
    const TDevice d = device.Get<TDevice>();
    weight += d.mass;
    cost += d.cost;
    time = std::max(time, d.time);
  }
  TECSEntity e = world.NewEntity();
  e.Add(TPartData{SpacecraftClassName(scClass), weight, cost, time});
  e.Add(TPayloadPart{});
  e.Add(TPartReliability{reliability});
  e.Add(TPayloadConfig{});
  return e;
}

}  // namespace

TECSEntity AddMission(TECSWorld& world, TECSEntity body, const std::string& name,
                      const std::string& desc, TMissionKind kind, int32_t crew, int32_t months,
                      int32_t science, int32_t support, std::span<const TECSEntity> devices,
                      TSCClass scClass) {
  // Checked before any entity is created, and it keeps the std::copy below inside the fixed array.
  if (devices.size() > TEntitiesArray{}.size())
    throw std::logic_error("Too many required devices: " + name);
  TECSEntity payload = AddPayloadEstimate(world, scClass, devices);

  TPayloadRequirement requirement;
  requirement.scClass = scClass;
  std::copy(devices.begin(), devices.end(), requirement.devices.begin());
  requirement.deviceCount = int32_t(devices.size());

  TECSEntity e = world.NewEntity();
  e.Add(TMission{body, name, desc, payload, crew, kind});
  e.Add(requirement);
  // Integer division drops the remainder: mission 8 has 2550 over 9 months, so 283 a month. Zero
  // months gives 0 instead of a division by zero.
  e.Add(TMissionReward{support, months > 0 ? science / months : 0, months, 0});
  e.Add(TIsPrimary{});
  // Raised before it is read, so the mission gets the previous value plus one.
  const int32_t id = ++world.SingletonRef<TGlobalMissionId>().v;
  e.Add(TMissionId{id});
  return e;
}

void SetMissionStages(TECSEntity mission, std::span<const TMissionStage> stages) {
  EcsAssert(stages.size() <= size_t(MaxMissionStages));
  TMissionStages list;
  for (const TMissionStage& stage : stages) {
    TECSEntity e = mission.World->NewEntity();
    e.Add(stage);
    // The old count is the slot index, which keeps list order equal to the order of the records.
    list.stages[size_t(list.count++)] = e;
  }
  mission.Add(list);
}

TECSEntity ProgrammeMission(TECSWorld& world, int32_t id) {
  for (TECSEntity e : world.Storage<TIsPrimary>().Entities())
    if (e.Get<TMissionId>().v == id) return e;
  throw std::logic_error("Programme mission not found: " + std::to_string(id));
}
