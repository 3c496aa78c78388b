// The mission test world and its builders.
#include "common/mission_test_world.h"

#include <algorithm>

// Sets up, over the mini world, the buildings, Earth, a hull, batteries and an engine that mission
// tests build on. AddMission makes a mission with an estimated payload, the design builders make
// saved payloads and rockets, and Prepare joins them by copying the payload design into the
// mission and selecting the rocket. Batteries and Engine are shared by the designs made here, so
// changing either affects all of those designs. The builders start no session and run no
// calculation.
TMissionWorld::TMissionWorld() {
  AddFreeBuilding(TBuildingKind::bkAntenna, 3);
  AddFreeBuilding(TBuildingKind::bkAdministration, 3);
  AddFreeBuilding(TBuildingKind::bkLaunchPad, 1);
  Earth = AddBody("Земля", TSpaceRange::LowOrbit, {0, 9000, 0}, {12, 0});
  Hull = AddHull("Тест-спутник", TSCClass::scSatellite);
  Batteries = World.NewEntity();
  Batteries.Add(TEnergySource{"Батареи", TEnergyKind::ekChemical, 10, 5, 10, 2});
  Engine = World.NewEntity();
  Engine.Add(TEngineData{"Тест-1", 1000, 500, 450, 100, 1, 90});
  Engine.Add(TEngineAtmospheric{});
  Engine.Add(TEngineRestartable{});
  Engine.Add(TPartReliability{90});
}

TECSEntity TMissionWorld::AddBody(const std::string& name, TSpaceRange range, TBodyDeltaV dv,
                                  TLaunchWindows windows) {
  const TECSEntity body = World.NewEntity();
  body.Add(TSpaceBody{name, 1.0f});
  body.Add(range);
  body.Add(dv);
  body.Add(windows);
  return body;
}

TECSEntity TMissionWorld::AddHull(const std::string& name, TSCClass scClass, bool researched,
                                  int32_t crew) {
  const TECSEntity hull = World.NewEntity();
  hull.Add(TSCType{name, scClass, 3, 400, 100, 2, crew, 10, 80});
  // A locked hull gets a node of its own costing 100, which nothing here completes. A researched
  // hull carries no requirement at all, so there is no node to look for.
  if (!researched) hull.Add(TResearchRequired{AddNode("Узел " + name, 100)});
  return hull;
}

TECSEntity TMissionWorld::AddDevice(const std::string& name, bool researched) {
  const TECSEntity device = World.NewEntity();
  device.Add(TDevice{name, 50, 20, 1, 2, 90});
  // Each locked device has its own node, so completing one leaves the others locked.
  if (!researched) device.Add(TResearchRequired{AddNode("Узел " + name, 100)});
  return device;
}

TECSEntity TMissionWorld::AddMission(const std::string& name, std::vector<TTestMissionStage> stages,
                                     TSCClass scClass, int32_t crew, TMissionKind kind) {
  // Every mission gets its own payload entity with placeholder figures and an empty configuration.
  // Prepare later overwrites it, which would spill into other missions if they shared one.
  const TECSEntity estimate = World.NewEntity();
  estimate.Add(TPartData{"Оценка", 500, 100, 2});
  estimate.Add(TPayloadPart{});
  estimate.Add(TPartReliability{80});
  estimate.Add(TPayloadConfig{});

  const TECSEntity mission = World.NewEntity();
  // The mission and its stages point at Earth; a test that needs another body has to change them
  // afterwards.
  mission.Add(TMission{Earth, name, "Описание", estimate, crew, kind});
  TPayloadRequirement req;
  req.scClass = scClass;
  mission.Add(req);
  mission.Add(TMissionReward{100, 50, 2, 0});
  mission.Add(TIsPrimary{});
  // Numbers follow the order of the calls, so no two missions made by one test world share one.
  mission.Add(TMissionId{NextMissionId++});
  TMissionStages list;
  for (const TTestMissionStage& spec : stages) {
    const TECSEntity stage = World.NewEntity();
    stage.Add(TMissionStage{spec.name, spec.time, spec.percent, spec.kind, Earth});
    stage.Add(TNeededDeltaV{spec.dv});
    if (spec.landing) stage.Add(TStageLanding{});
    list.stages[size_t(list.count++)] = stage;
  }
  mission.Add(list);
  return mission;
}

TECSEntity TMissionWorld::AddPayloadDesign(TECSEntity hull, std::vector<TECSEntity> devices,
                                           TPartData part, int32_t reliability) {
  const TECSEntity design = World.NewEntity();
  TPayloadConfig config;
  config.scType = hull;
  config.energySource = Batteries;
  for (TECSEntity d : devices) config.devices[size_t(config.deviceCount++)] = d;
  // The project takes its name from the part data, so the two agree.
  design.Add(TPayloadProject{part.name});
  design.Add(config);
  // The figures are stored as passed in, not worked out from hull and devices: adding a device to
  // the list does not change mass or reliability.
  design.Add(part);
  design.Add(TPartReliability{reliability});
  design.Add(TPayloadTemplate{});
  return design;
}

TECSEntity TMissionWorld::AddRocketDesign(const std::string& name, int32_t engines, int32_t payload) {
  const TECSEntity stage = World.NewEntity();
  stage.Add(TStageData{Engine, engines});
  const TECSEntity rocket = World.NewEntity();
  rocket.Add(TRocketProject{name});
  rocket.Add(TRocketType::Stages1);
  TStagesData data;
  data.payload = payload;
  data.count = 1;
  data.stages[0] = stage;
  rocket.Add(data);
  rocket.Add(TRocketTemplate{});
  // This just asks for the statistics. The rocket has no computed figures until the statistics
  // system has processed it.
  rocket.Add(TRequestCalculateStageStats{});
  return rocket;
}

TECSEntity TMissionWorld::AddProblem(TECSEntity design, int32_t chance, int32_t failChance,
                                     TProblemDanger danger, TProblemEffect effect,
                                     const std::string& name) {
  const TECSEntity tmpl = World.NewEntity();
  // The design's own tag picks the domain: one with TRocketTemplate gets pdRocket, anything else
  // pdPayload.
  const TProblemDomain domain = design.Has<TRocketTemplate>() ? TProblemDomain::pdRocket
                                                               : TProblemDomain::pdPayload;
  tmpl.Add(TProblemTemplate{name, "Описание проблемы", domain, danger, {}, effect, 0});
  const TECSEntity problem = World.NewEntity();
  problem.Add(TProblemTemplateRef{tmpl});
  // The problem is put together by hand, so both chances are exactly the numbers the test gave.
  problem.Add(TProblemChances{chance, failChance});
  problem.Add(TProblemInfo{});
  problem.Add(TProblemState{});
  problem.Add(TProblemLog{});
  // The link runs both ways: the problem names its design here, and the design lists the problem
  // below. Keep the two in step.
  problem.Add(TProblemOwner{design});
  TProblems list;
  // A design without problems starts from an empty list; otherwise the new one is appended. With
  // two already listed, it takes slot 2 and the count becomes 3.
  design.TryGet(list);
  list.items[size_t(list.count++)] = problem;
  design.Put(list);
  return problem;
}

void TMissionWorld::Prepare(TECSEntity mission, TMissionStatus status, TECSEntity payloadDesign,
                            TECSEntity rocket) {
  const TECSEntity payload = mission.Get<TMission>().payload;
  // Configuration, figures and reliability are copied, so later changes to the design do not reach
  // this mission. The rocket is only referenced, so changes to it do.
  payload.Put(payloadDesign.Get<TPayloadConfig>());
  payload.Put(payloadDesign.Get<TPartData>());
  payload.Put(payloadDesign.Get<TPartReliability>());
  mission.Put(TSelectedPayload{payloadDesign});
  // A null rocket leaves an earlier selection in place instead of clearing it.
  if (!rocket.IsNull()) mission.Put(TSelectedRocket{rocket});
  mission.Put(status);
  // Added only when absent, so preparing a mission again, for example with another status, keeps
  // the bonus it has already collected.
  if (!mission.Has<TMissionAwardBonus>()) mission.Add(TMissionAwardBonus{});
}
