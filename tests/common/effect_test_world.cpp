// The damage-rule test world.
#include "common/effect_test_world.h"

#include "mechanics/missions/mission_launch_dates.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/problems/problem_generation.h"
#include "mechanics/design/rocket_design.h"

// Builds one mission in flight on top of the problem test world, with its body, hull and payload
// as separate entities that the other methods extend. Fit changes the payload's configuration and
// Require the mission's requirement, so a device can be carried without being needed, or needed
// without being carried. Problem attaches a fault to the payload, while SetStages and GiveRocket
// replace the stage list and the selected rocket. Effects and StageList read the results back.
TEffectTestWorld::TEffectTestWorld() {
  Body = World.NewEntity();
  Body.Add(TSpaceBody{"Венера", 1.0f});
  Body.Add(TSpaceRange::Inner);
  Body.Add(TBodyDeltaV{3000, 4000, 6000});
  Hull = AddHull(TSCClass::scSatellite, 10);
  Payload = World.NewEntity();
  TPayloadConfig config;
  config.scType = Hull;
  Payload.Add(config);
  Payload.Add(TPartData{"Зонд", 800, 100, 2});
  Payload.Add(TPartReliability{80});
  Mission = World.NewEntity();
  Mission.Add(TMission{Body, "Венера-1", "", Payload, 0, TMissionKind::mkOrbit});
  TPayloadRequirement req;
  req.scClass = TSCClass::scSatellite;
  Mission.Add(req);
  Mission.Add(TMissionStatus::Flight);
}

TECSEntity TEffectTestWorld::Fit(TECSEntity device) {
  // Edits the stored configuration through a reference, so slot and count change together: the
  // third device goes into slot 2 and the count becomes 3.
  TPayloadConfig& config = Payload.GetPtr<TPayloadConfig>();
  config.devices[size_t(config.deviceCount++)] = device;
  return device;
}

void TEffectTestWorld::Require(TECSEntity device) {
  TPayloadRequirement& req = Mission.GetPtr<TPayloadRequirement>();
  req.devices[size_t(req.deviceCount++)] = device;
}

TECSEntity TEffectTestWorld::Instrument(const std::string& name, int32_t energy, bool orbitOnly) {
  const TECSEntity device = AddDevice(name, energy);
  // The device is just created and tagged here; it joins the payload when the test passes it to
  // Fit.
  device.Add(TScienceInstrument{orbitOnly, 10, 12});
  return device;
}

TECSEntity TEffectTestWorld::Reserve(const std::string& name, TProblemEffects effects,
                                     int32_t energy) {
  const TECSEntity device = AddDevice(name, energy);
  device.Add(TEffectCounter{effects});
  return device;
}

TECSEntity TEffectTestWorld::Problem(TProblemEffect effect, int32_t magnitude,
                                     const std::string& name) {
  // Each call makes its own template, so two problems with the same name can still differ in
  // effect and magnitude.
  const TECSEntity tmpl = World.NewEntity();
  tmpl.Add(TProblemTemplate{name, "", TProblemDomain::pdPayload, TProblemDanger::pdMajor, {},
                            effect, magnitude});
  const TECSEntity problem = CreateProblemInstance(Payload, tmpl);
  problem.Remove<TProblemDifficulty>();
  return problem;
}

void TEffectTestWorld::SetStages(TMissionKind kind, const std::vector<int32_t>& percents,
                                 bool landingLast) {
  // The kind is changed on a copy that is put back, so body, name and payload stay as they were.
  TMission m = Mission.Get<TMission>();
  m.kind = kind;
  Mission.Put(m);
  TMissionStages list;
  // Percents {30, 70} with landingLast give "Этап 1" with time 0 and share 30, then "Этап 2" with
  // time 1, share 70 and the landing tag. The shares are stored as given and need not add up to
  // 100.
  for (size_t i = 0; i < percents.size(); ++i) {
    const TECSEntity stage = World.NewEntity();
    stage.Add(TMissionStage{"Этап " + std::to_string(i + 1), int32_t(i), percents[i],
                            TMissionStageKind::mskOrbit, Body});
    stage.Add(TNeededDeltaV{0});
    if (landingLast && i + 1 == percents.size()) stage.Add(TStageLanding{});
    list.stages[i] = stage;
    list.count += 1;
  }
  // Put replaces the list from an earlier call, so SetStages can be used more than once in a test.
  Mission.Put(list);
}

int32_t TEffectTestWorld::GiveRocket(int32_t neededDv) {
  const TECSEntity engine = World.NewEntity();
  engine.Add(TEngineData{"Тест-1", 1000, 500, 450, 100, 1, 90});
  engine.Add(TEngineAtmospheric{});
  engine.Add(TEngineRestartable{});
  engine.Add(TPartReliability{90});
  const TECSEntity stage = World.NewEntity();
  stage.Add(TStageData{engine, 1});
  const TECSEntity rocket = World.NewEntity();
  rocket.Add(TRocketProject{"Р-Тест"});
  rocket.Add(TRocketType::Stages1);
  TStagesData data;
  // The same 800 appears in the mission's requirements below, so the rocket is computed for
  // exactly the mass the mission asks for.
  data.payload = 800;
  data.count = 1;
  data.stages[0] = stage;
  rocket.Add(data);
  rocket.Add(TRocketTemplate{});
  rocket.Add(TRequestCalculateStageStats{});
  TCalculateRocketStats calculate(World);
  // Process is called on this rocket directly rather than through the filter, so requests pending
  // on other rockets stay untouched. It has to run before MissionAchievedDv, which needs the
  // computed figures.
  calculate.Process(rocket);
  Mission.Put(TSelectedRocket{rocket});
  Mission.Put(TMissionRequirements{neededDv, 800});
  return MissionAchievedDv(Mission);
}

void TEffectTestWorld::SetBodyDeltaV(int32_t flyby, int32_t orbit, int32_t land) {
  Body.Put(TBodyDeltaV{flyby, orbit, land});
}

std::vector<TECSEntity> TEffectTestWorld::Effects() {
  std::vector<TECSEntity> list;
  // Payload and Dense are parallel arrays: the entry at index i in one belongs to the entity at
  // index i in the other. Entries from DenseUsed on are not in use.
  auto& owners = World.Storage<TMissionEffectOwner>();
  for (int32_t i = 0; i < owners.DenseUsed; ++i)
    if (owners.Payload[size_t(i)].mission == Mission) list.push_back(World.Unpack(owners.Dense[size_t(i)]));
  return list;
}

std::vector<TECSEntity> TEffectTestWorld::StageList() {
  const TMissionStages list = Mission.Get<TMissionStages>();
  return {list.stages.begin(), list.stages.begin() + list.count};
}
