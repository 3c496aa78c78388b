// No dead content: every programme mission and every contract can be flown with some payload the
// designer can build once the whole research tree is done.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/new_game_fixture.h"
#include "mechanics/contracts/contract_offers.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/design/payload_fit.h"
#include "model/components.h"

namespace {

// A design the designer builds for the mission: the required devices in slot order, one allowed
// energy source and one hull of the required class; true when some combination fits.
bool SomePayloadFits(TECSWorld& world, TECSEntity mission) {
  TPayloadRequirement need;
  if (!mission.TryGet(need)) return true;  // the mission brings its own payload
  const auto& hulls = world.Storage<TSCType>();
  const auto& sources = world.Storage<TEnergySource>();
  for (int32_t h = 0; h < hulls.DenseUsed; ++h) {
    if (hulls.Payload[size_t(h)].scClass != need.scClass) continue;
    for (int32_t s = 0; s < sources.DenseUsed; ++s) {
      const TECSEntity source = world.Unpack(sources.Dense[size_t(s)]);
      if (!EnergySourceAllowed(mission, source)) continue;
      const TECSEntity project = NewPayloadProject(world);
      SetEnergySource(project, source);
      // The hull first, as in the designer: only its slots take devices, and only devices its
      // class may carry.
      SetHullType(project, world.Unpack(hulls.Dense[size_t(h)]));
      // A device asked twice (by a contract and by its base mission) is carried once.
      std::vector<uint32_t> devices;
      for (int32_t d = 0; d < need.deviceCount; ++d)
        if (std::find(devices.begin(), devices.end(), need.devices[size_t(d)].Id) == devices.end())
          devices.push_back(need.devices[size_t(d)].Id);
      bool placed = true;
      for (size_t d = 0; d < devices.size() && placed; ++d)
        placed = SetDeviceAt(project, int32_t(d) + 1, world.Unpack(devices[d])).Ok();
      if (placed && PayloadFitsMission(project, mission)) return true;
    }
  }
  return false;
}

TEST(FittableMissions, EveryProgrammeMissionAndContractCanBeFitted) {
  auto world = MakeNewGame();
  TECSWorld& w = *world;
  // Every node researched: the designer offers every hull, device and energy source.
  for (TECSEntity node : w.Storage<TResearchNode>().Entities())
    if (!node.Has<TResearchComplete>()) node.Add(TResearchComplete{});

  std::vector<std::string> dead;
  std::vector<TECSEntity> programme;
  for (TECSEntity m : w.Storage<TMission>().Entities()) programme.push_back(m);
  ASSERT_EQ(programme.size(), 46u);
  for (TECSEntity m : programme)
    if (!SomePayloadFits(w, m)) dead.push_back("mission " + m.Get<TMission>().name);

  std::vector<TECSEntity> templates;
  for (TECSEntity t : w.Storage<TContractTemplate>().Entities()) templates.push_back(t);
  for (TECSEntity t : templates) {
    const TECSEntity contract = CreateContractOffer(t, 12);
    if (!SomePayloadFits(w, contract)) dead.push_back("contract " + t.Get<TContractTemplate>().name);
  }
  EXPECT_EQ(dead, std::vector<std::string>{});
}

}  // namespace
