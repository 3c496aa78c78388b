// Builders for design tests.
#include "common/design_test_world.h"

#include <stdexcept>
#include <string>

#include "content/content_lookup.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/design/rocket_design.h"

// Turns short descriptions, such as stage lists and catalogue names, into design and mission
// entities in a test world. Rockets and payloads start from the game's own working copies and get
// their figures from its calculators; SavedRocket and SavedPayload then hand the finished project
// to the save functions. RocketProject asks for statistics last, once stages, type and mass limit
// are in place. BareMission skips all that and puts its components together by hand.
TECSEntity EngineNamed(TECSWorld& world, std::string_view name) {
  return FindByName<TEngineData>(world, &TEngineData::name, name);
}
TECSEntity HullNamed(TECSWorld& world, std::string_view name) {
  return FindByName<TSCType>(world, &TSCType::name, name);
}
TECSEntity DeviceNamed(TECSWorld& world, std::string_view name) {
  return FindByName<TDevice>(world, &TDevice::name, name);
}
TECSEntity EnergySourceNamed(TECSWorld& world, std::string_view name) {
  return FindByName<TEnergySource>(world, &TEnergySource::name, name);
}
TECSEntity BodyNamed(TECSWorld& world, std::string_view name) {
  return FindByName<TSpaceBody>(world, &TSpaceBody::name, name);
}

TECSEntity Researched(TECSEntity item) {
  TResearchRequired required;
  // An item with no research requirement is returned unchanged. The node's handle is rebuilt from
  // the item's own world and the stored id.
  if (item.TryGet(required)) TECSEntity{item.World, required.e.Id}.Put(TResearchComplete{});
  return item;
}

void CalculateRocket(TECSEntity rocket) {
  // Put also works when a request is already there. Process runs for each rocket the filter
  // yields, so other rockets with a pending request are computed too.
  rocket.Put(TRequestCalculateStageStats{});
  TCalculateRocketStats system(*rocket.World);
  const auto filter = system.Filter();
  for (TECSEntity e : *filter) system.Process(e);
}

TECSEntity RocketProject(TECSWorld& world, const std::vector<TTestRocketStage>& stages,
                         int32_t payload, int32_t maxMass) {
  const TECSEntity rocket = NewRocketProject(world);
  TStagesData& data = rocket.GetPtr<TStagesData>();
  data.payload = payload;
  data.count = int32_t(stages.size());
  for (size_t i = 0; i < stages.size(); ++i) {
    // The working copy may already hold stage entities; these are reused, and a new one is made
    // just for an empty slot. The Put below then overwrites their engine and count.
    if (data.stages[i].IsNull()) data.stages[i] = world.NewEntity();
    const TECSEntity engine =
        stages[i].engine.empty() ? TECSEntity::Null() : EngineNamed(world, stages[i].engine);
    data.stages[i].Put(TStageData{engine, stages[i].count});
  }
  // Indexed by the number of stages: 0 and 1 both give Stages1, 3 gives Stages3, and larger lists
  // are clamped to index 4, Stages4. A positive maxMass overrides the table, so a one-stage
  // project with maxMass 500 becomes RB.
  const TRocketType types[] = {TRocketType::Stages1, TRocketType::Stages1, TRocketType::Stages2,
                               TRocketType::Stages3, TRocketType::Stages4};
  rocket.Put(maxMass > 0 ? TRocketType::RB : types[stages.size() < 5 ? stages.size() : 4]);
  if (maxMass > 0) rocket.Put(TIsRBDesign{maxMass});
  CalculateRocket(rocket);
  return rocket;
}

TECSEntity SavedRocket(TECSWorld& world, const std::vector<TTestRocketStage>& stages,
                       int32_t payload, int32_t maxMass) {
  return SaveRocketDesign(RocketProject(world, stages, payload, maxMass));
}

TECSEntity PayloadProject(TECSWorld& world, std::string_view hull, std::string_view energy,
                          const std::vector<std::string_view>& devices) {
  const TECSEntity project = NewPayloadProject(world);
  SetHullType(project, HullNamed(world, hull));
  SetEnergySource(project, energy.empty() ? TECSEntity::Null() : EnergySourceNamed(world, energy));
  // SetDeviceAt counts positions from 1, so devices[0] goes to position 1. A refused device
  // throws, which keeps a test from going on with a payload that lacks part of its equipment.
  for (size_t i = 0; i < devices.size(); ++i)
    if (!SetDeviceAt(project, int32_t(i) + 1, DeviceNamed(world, devices[i])))
      throw std::logic_error("device refused: " + std::string(devices[i]));
  // Computed after the last device is placed, since the figures come from the whole configuration.
  const TPayloadStats stats = CalcPayload(project.Get<TPayloadConfig>());
  project.Put(stats.data);
  project.Put(TPartReliability{stats.reliability});
  return project;
}

TECSEntity SavedPayload(TECSWorld& world, std::string_view hull, std::string_view energy,
                        const std::vector<std::string_view>& devices) {
  return SavePayloadDesign(PayloadProject(world, hull, energy, devices));
}

TECSEntity BareMission(TECSWorld& world, const TTestBareMission& spec) {
  const TECSEntity mission = world.NewEntity();
  mission.Add(TMission{BodyNamed(world, spec.body), "Тестовая миссия", "", TECSEntity::Null(), 0,
                       TMissionKind::mkOrbit});
  TMissionStages stages;
  for (const int32_t months : spec.stageMonths) {
    const TECSEntity stage = world.NewEntity();
    stage.Add(TMissionStage{"Этап", months, 100, TMissionStageKind::mskOrbit, TECSEntity::Null()});
    // Count is still 0 while the first stage is built and grows on the next line, so that stage
    // alone gets firstStageDv. Months {2, 3} with firstStageDv 500 give needs of 500 and 0.
    stage.Add(TNeededDeltaV{stages.count == 0 ? spec.firstStageDv : 0});
    stages.stages[size_t(stages.count++)] = stage;
  }
  mission.Add(stages);
  // These totals are not summed from the stages: the default spec requires 9000 while its one
  // stage needs 0.
  mission.Add(TMissionRequirements{spec.deltaV, spec.payloadMass});
  if (spec.suborbital) mission.Add(TSuborbital{});
  return mission;
}
