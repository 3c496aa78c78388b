// Which payload designs suit which missions: allowed energy kinds, the fit test, the lightest fit.
#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/design_test_world.h"
#include "mechanics/design/design_work.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/design/payload_fit.h"
#include "model/components.h"

namespace {
// Checks which energy sources a mission allows, whether a payload design fits it, and which saved
// design is picked for it. Tables of cases build a bare mission or a project per row and compare
// the answer with the expected one. The fit tests share a capsule mission whose crew size is the
// parameter, and the last test changes the state of saved designs between picks.
class PayloadFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No body of the campaign lies in the suborbital range; the rule still needs one.
    const TECSEntity body = W().NewEntity();
    // The name has to match the first row of the energy table, which finds its body by it.
    body.Add(TSpaceBody{"Высокая атмосфера", 1.0f});
    body.Add(TSpaceRange::Suborbital);
  }
  TECSWorld& W() { return game.W(); }

  // A crewed capsule mission around the Earth that needs life support.
  TECSEntity CapsuleMission(int32_t crew) {
    const TECSEntity mission = BareMission(W(), TTestBareMission{"Земля", {1, 2}});
    // The crew is compared with the hull's seats, so tests choose it to let a hull in or keep it
    // out.
    mission.GetPtr<TMission>().crew = crew;
    TPayloadRequirement req;
    req.scClass = TSCClass::scCapsule;
    req.devices[0] = DeviceNamed(W(), "СЖО");
    // The count goes with the array: one required device, held in entry 0.
    req.deviceCount = 1;
    mission.Add(req);
    return mission;
  }

  // Members are initialised before SetUp runs, so the world already exists when the body is added.
  TTestGame game = NewTestGame();
};
}  // namespace

TEST_F(PayloadFitTest, AllowedEnergyDependsOnRangeAndStageLength) {
  struct Case {
    const char* body;
    std::vector<int32_t> months;
    const char* text;
  };
  // The Moon rows mark the boundary: with a second stage of 3 months batteries are allowed, with 4
  // they give way to the reactor. Around Jupiter and in the suborbital range the longer stage
  // changes nothing.
  const Case cases[] = {
      {"Высокая атмосфера", {1, 12}, "Химические батареи"},
      {"Юпитер", {1}, "РИТЭГ или Ядерный реактор"},
      {"Юпитер", {1, 40}, "РИТЭГ или Ядерный реактор"},
      {"Луна", {1, 4}, "Солнечные панели или Ядерный реактор"},
      {"Луна", {1, 3}, "Химические батареи или Солнечные панели"},
      {"Земля", {}, "Химические батареи или Солнечные панели"},
  };
  for (const Case& c : cases) {
    const TECSEntity mission = BareMission(W(), TTestBareMission{c.body, c.months});
    EXPECT_EQ(AllowedEnergyText(mission), c.text) << c.body;
  }
  const TECSEntity outer = BareMission(W(), TTestBareMission{"Юпитер", {1}});
  EXPECT_TRUE(EnergySourceAllowed(outer, EnergySourceNamed(W(), "РИТЭГ")));
  EXPECT_FALSE(EnergySourceAllowed(outer, EnergySourceNamed(W(), "Химические батареи")));
  // A null source is refused, not treated as unrestricted.
  EXPECT_FALSE(EnergySourceAllowed(outer, TECSEntity::Null()));
}

TEST_F(PayloadFitTest, FitNeedsClassSeatsEnergyAndDevices) {
  const TECSEntity mission = CapsuleMission(2);
  struct Case {
    const char* hull;
    const char* energy;
    std::vector<std::string_view> devices;
    bool fits;
  };
  // The second row shows that extra devices do no harm and that the required one may sit in any
  // slot. The satellite row fails on the device as well as on the class.
  const Case cases[] = {
      {"Восход", "Химические батареи", {"СЖО"}, true},
      {"Восход", "Химические батареи", {"Камера", "СЖО"}, true},
      {"Восток", "Химические батареи", {"СЖО"}, false},  // one seat for two
      {"Союз", "Химические батареи", {"СЖО"}, true},
      {"Восход", "Химические батареи", {"Камера"}, false},
      {"Восход", "РИТЭГ", {"СЖО"}, false},
      {"Восход", "", {"СЖО"}, false},
      {"ПС-1", "Химические батареи", {"Камера"}, false},  // not a capsule
  };
  for (const Case& c : cases) {
    const TECSEntity design = PayloadProject(W(), c.hull, c.energy, c.devices);
    EXPECT_EQ(PayloadFitsMission(design, mission), c.fits) << c.hull << " " << c.energy;
  }
  // Without a hull, or for a mission without payload requirements, nothing fits.
  EXPECT_FALSE(PayloadFitsMission(NewPayloadProject(W()), mission));
  // The same build passed in the first row, so the refusal below comes from the mission.
  const TECSEntity design = PayloadProject(W(), "Восход", "Химические батареи", {"СЖО"});
  EXPECT_FALSE(PayloadFitsMission(design, BareMission(W(), TTestBareMission{})));
  // An uncrewed mission takes any number of seats.
  EXPECT_TRUE(PayloadFitsMission(PayloadProject(W(), "Восток", "Химические батареи", {"СЖО"}),
                                 CapsuleMission(0)));
}

TEST_F(PayloadFitTest, LightestReadyDesignIsChosen) {
  // A crew of one lets the single-seat hull compete.
  const TECSEntity mission = CapsuleMission(1);
  EXPECT_TRUE(LightestPayloadForMission(mission).IsNull());

  // Saved before the lighter ones, so picking the first design found would give the wrong answer.
  const TECSEntity heavy = SavedPayload(W(), "Восход", "Химические батареи", {"СЖО", "Камера"});
  const TECSEntity light = SavedPayload(W(), "Восток", "Химические батареи", {"СЖО"});
  const TECSEntity twin = SavedPayload(W(), "Восток", "Химические батареи", {"СЖО"});
  SavedPayload(W(), "ПС-1", "Химические батареи", {});  // lighter, but no capsule
  EXPECT_EQ(LightestPayloadForMission(mission), light) << "the first of equal weights";

  light.Add(TPayloadArchived{});
  EXPECT_EQ(LightestPayloadForMission(mission), twin);
  // Back in development, the twin no longer counts as ready, which leaves the heavier design.
  StartDesignWork(twin, 2);
  EXPECT_EQ(LightestPayloadForMission(mission), heavy);
}
