// The problem-rule test world.
#include "common/problem_test_world.h"

#include "content/content_steps.h"
#include "mechanics/problems/problem_generation.h"

// Sets up a tiny ECS world in which problem rules run on hand-made designs. The constructor lays
// down the date, one player and the problem templates, which must be in place before AddProblem
// looks one up by name. The builders hand back entities that later calls extend, and their designs
// share one running number, so names never repeat within a world. Notifications and MissionLog
// read back the texts that the rules left in component storage.
TProblemTestWorld::TProblemTestWorld() {
  World.NewEntity().Add(TGameDate{24});
  Player = World.NewEntity();
  Player.Add(TCurrentPlayer{});
  Player.Add(TMoney{1000});
  Player.Add(TTotalGlobalBonuses{});
  AddProblemTemplates(World);
}

TECSEntity TProblemTestWorld::Template(const std::string& name) {
  auto& storage = World.Storage<TProblemTemplate>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i)
    if (storage.Payload[size_t(i)].name == name) return World.Unpack(storage.Dense[size_t(i)]);
  // ADD_FAILURE is non-fatal: the test is marked failed but runs on with a null entity.
  ADD_FAILURE() << "no problem template " << name;
  return TECSEntity::Null();
}

TECSEntity TProblemTestWorld::AddHull(TSCClass scClass, int32_t energy, int32_t reliability) {
  const TECSEntity hull = World.NewEntity();
  hull.Add(TSCType{"Корпус", scClass, 6, 500, 100, 3, 0, energy, reliability});
  return hull;
}

TECSEntity TProblemTestWorld::AddDevice(const std::string& name, int32_t energy) {
  const TECSEntity device = World.NewEntity();
  device.Add(TDevice{name, 50, 10, 1, energy, 80});
  return device;
}

TECSEntity TProblemTestWorld::AddPayloadDesign(TSCClass scClass, int32_t reliability) {
  const TECSEntity design = World.NewEntity();
  design.Add(TPayloadProject{"ПН-" + std::to_string(NextDesign++)});
  TPayloadConfig config;
  config.scType = AddHull(scClass);
  design.Add(config);
  design.Add(TPartReliability{reliability});
  design.Add(TPayloadTemplate{});
  return design;
}

TECSEntity TProblemTestWorld::AddRocketDesign(int32_t reliability, bool kickStage) {
  const TECSEntity design = World.NewEntity();
  design.Add(TRocketProject{"Р-" + std::to_string(NextDesign++)});
  TStageStats stats;
  stats.reliability = reliability;
  design.Add(stats);
  // The tag is what sets a kick stage apart; a plain launcher goes without it.
  if (kickStage) design.Add(TIsRBDesign{5000});
  design.Add(TRocketTemplate{});
  return design;
}

TECSEntity TProblemTestWorld::AddProblem(TECSEntity design, const std::string& templateName) {
  const TECSEntity problem = CreateProblemInstance(design, Template(templateName));
  // TryGet leaves the fresh list alone when the design has none yet, so the first problem goes
  // into slot 0 and count becomes 1.
  TProblems list;
  design.TryGet(list);
  if (list.count >= int32_t(list.items.size())) {
    ADD_FAILURE() << "problem list full";
    return problem;
  }
  list.items[size_t(list.count++)] = problem;
  design.Put(list);
  return problem;
}

int32_t& TProblemTestWorld::XP(TECSEntity design) {
  // Added on first use, so a test can write XP(design) = 5 without preparing the design.
  if (!design.Has<TDesignXP>()) design.Add(TDesignXP{});
  return design.GetPtr<TDesignXP>().xp;
}

std::vector<std::string> Notifications(TECSWorld& world) {
  std::vector<std::string> texts;
  auto& storage = world.Storage<TShowNotification>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i) texts.push_back(storage.Payload[size_t(i)].msg);
  return texts;
}

std::vector<std::string> MissionLog(TECSEntity mission) {
  std::vector<std::string> lines;
  auto& storage = mission.World->Storage<TMissionNotification>();
  // Dense order is creation order as long as no line was removed in between.
  for (int32_t i = 0; i < storage.DenseUsed; ++i)
    if (storage.Payload[size_t(i)].mission == mission) lines.push_back(storage.Payload[size_t(i)].data);
  return lines;
}
