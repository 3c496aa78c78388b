// The contract test world: a new game and short-cuts through a mission's end.
#include "common/contract_test_world.h"

#include <stdexcept>

#include "common/game_fixture.h"
#include "common/new_game_fixture.h"
#include "content/missions.h"
#include "mechanics/contracts/contract_completion.h"
#include "mechanics/contracts/contract_offers.h"
#include "mechanics/turn/game_settings.h"

namespace {

// Wraps a newly made game world and looks up its content by name or number, so that contract tests
// can adjust templates and drive missions to their end. The name lookups scan one component
// storage, return the first match and throw std::logic_error when nothing matches. Install makes
// an offer from a template and sends it through EndMission, which marks the mission and runs the
// completion steps. Notifications gather in the world until TakeNotifications reads and drops
// them.
template <class T>
TECSEntity Named(TECSWorld& world, std::string T::*field, const std::string& name) {
  for (TECSEntity e : world.Storage<T>().Entities())
    if (e.Get<T>().*field == name) return e;
  throw std::logic_error("no content named " + name);
}

}  // namespace

// Resets on construction as well as on destruction, so a test starts from defaults whatever ran
// before it.
TDefaultSettingsAfter::TDefaultSettingsAfter() {
  GameSettings() = {};
}
TDefaultSettingsAfter::~TDefaultSettingsAfter() {
  GameSettings() = {};
}

// Settings is declared before World, so the settings are already back to defaults when MakeNewGame
// runs.
TContractTestWorld::TContractTestWorld() : World(MakeNewGame()) {}

TECSEntity TContractTestWorld::Programme(int32_t id) {
  return ProgrammeMission(W(), id);
}

TECSEntity TContractTestWorld::Template(const std::string& name, int32_t missionId) {
  for (TECSEntity e : W().Storage<TContractTemplate>().Entities()) {
    const TContractTemplate t = e.Get<TContractTemplate>();
    // With missionId 0 the name alone decides and Programme is not called.
    if (t.name == name && (missionId == 0 || t.mission == Programme(missionId))) return e;
  }
  throw std::logic_error("no contract template named " + name);
}

TECSEntity TContractTestWorld::RepairTemplate() {
  return W().Unpack(W().Storage<TRepairTemplate>().Dense[0]);
}

TECSEntity TContractTestWorld::ResupplyTemplate() {
  return W().Unpack(W().Storage<TResupplyTemplate>().Dense[0]);
}

TECSEntity TContractTestWorld::Body(const std::string& name) {
  return Named(W(), &TSpaceBody::name, name);
}

TECSEntity TContractTestWorld::Device(const std::string& name) {
  return Named(W(), &TDevice::name, name);
}

void TContractTestWorld::Finish(int32_t id) {
  Programme(id).Put(TPrimaryFinished{Date()});
}

void TContractTestWorld::FixFactor(TECSEntity contractTemplate, float factor) {
  // The reference reaches the stored template, so offers made later use the new range. Equal
  // bounds leave one value: a factor of 1.5 gives 1.5 to 1.5.
  TContractTemplate& t = contractTemplate.GetPtr<TContractTemplate>();
  t.MinDV = factor;
  t.MaxDV = factor;
}

bool TContractTestWorld::EndMission(TECSEntity mission, TMissionStatus status) {
  // The status and the removal mark both go on before the completion steps, which read the mission
  // as it stands.
  mission.Put(status);
  mission.Put(TRemoveFinishedMission{});
  return ContractCompletionSteps(mission);
}

TECSEntity TContractTestWorld::Install(TECSEntity contractTemplate) {
  const TECSEntity contract = CreateContractOffer(contractTemplate, 50);
  // EXPECT_TRUE records a failure but does not stop the test, so the entity is returned either
  // way.
  EXPECT_TRUE(EndMission(contract));
  return contract;
}

TECSEntity TContractTestWorld::PayloadDesign(const std::vector<TECSEntity>& devices) {
  TPayloadConfig config;
  config.scType = Named(W(), &TSCType::name, "Восток");
  for (TECSEntity d : devices) config.devices[size_t(config.deviceCount++)] = d;
  const TECSEntity design = W().NewEntity();
  design.Add(TPayloadProject{"Тестовый аппарат"});
  design.Add(config);
  design.Add(TPayloadTemplate{});
  return design;
}

std::vector<std::string> TContractTestWorld::TakeNotifications() {
  // The texts are copied out first, because the next step removes the components they come from.
  std::vector<std::string> texts = PendingNotifications(W());
  RunSystem<TRemoveAll<TShowNotification>>(W());
  return texts;
}

bool MissionExists(TECSWorld& world, int32_t missionId) {
  for (TECSEntity e : world.Storage<TMissionId>().Entities())
    if (e.Get<TMissionId>().v == missionId) return true;
  return false;
}

std::vector<TECSEntity> StagesOf(TECSEntity mission) {
  const TMissionStages stages = mission.Get<TMissionStages>();
  // The stage array can be longer than the mission's list; just the first count entries belong to
  // it.
  return {stages.stages.begin(), stages.stages.begin() + stages.count};
}
