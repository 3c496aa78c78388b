// Science from instruments: each experiment pays once, and the experiments view lists them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/contract_test_world.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/contracts/science_awards.h"
#include "mechanics/contracts/science_experiments.h"

namespace {

// Missions are put straight into the completed state with chosen instruments aboard, the award
// system is run by hand, and the resulting bonuses, log lines and result records are read back. A
// result record is what ties the two halves together: the award leaves one for each experiment
// paid, and the experiments view reads it to mark a row as completed. The view's tests set up
// researched devices and allowed ranges themselves and fly nothing.
class TScienceTest : public TContractWorldTest {
 protected:
  // The programme mission flown to completion with these devices aboard.
  TECSEntity Flown(int32_t id, const std::vector<std::string>& devices) {
    const TECSEntity mission = Programme(id);
    TPayloadConfig config;
    for (const std::string& name : devices)
      config.devices[size_t(config.deviceCount++)] = Device(name);
    // The devices belong to the payload's entity, not to the mission's, so the configuration is
    // put there.
    mission.Get<TMission>().payload.Put(config);
    mission.Put(TMissionStatus::Complete);
    return mission;
  }

  std::vector<std::string> Log(TECSEntity mission) {
    std::vector<std::string> lines;
    for (TECSEntity e : W().Storage<TMissionNotification>().Entities())
      if (e.Get<TMissionNotification>().mission == mission)
        lines.push_back(e.Get<TMissionNotification>().data);
    return lines;
  }

  std::vector<TTimedResearchBonus> Bonuses() {
    const auto& s = W().Storage<TTimedResearchBonus>();
    // Only the first DenseUsed elements of the payload array are live. They are copied out, so a
    // later run of the system cannot disturb the result.
    return {s.Payload.begin(), s.Payload.begin() + s.DenseUsed};
  }

  void Research(const std::string& device) {
    // What is completed is the research the device requires, not the device itself, which opens it
    // for the experiments view.
    W().Unpack(Device(device).Get<TResearchRequired>().e.Id).Put(TResearchComplete{});
  }

  void Allow(TSpaceRanges ranges) {
    W().SingletonEntity<TCurrentPlayer>().Put(TAllowedRanges{ranges});
  }
};

// A flat copy of a view's row with the body as a name, so that whole lists can be compared with ==
// and written out in the tests.
struct TRow {
  std::string name;
  std::string body;
  TMissionKind kind;
  bool completed;
  bool operator==(const TRow&) const = default;
};

std::vector<TRow> Rows(const std::vector<TExperimentInfo>& list) {
  std::vector<TRow> rows;
  for (const TExperimentInfo& x : list)
    rows.push_back({x.name, x.body.Get<TSpaceBody>().name, x.kind, x.completed});
  return rows;
}

}  // namespace

TEST_F(TScienceTest, EachExperimentPaysOnceWithTheBodysMultiplier) {
  // The second number of a bonus is counted from this date: 1 month for the camera gives 11, 8
  // months for the spectrometer give 18.
  Date() = 10;
  const TECSEntity lunar = Flown(4, {"Камера", "Спектрометр"});  // the Moon counts 1.2
  RunSystem<TAwardScienceDevices>(W());
  EXPECT_EQ(Bonuses(), (std::vector<TTimedResearchBonus>{{120, 11}, {108, 18}}));
  EXPECT_EQ(
      Log(lunar),
      (std::vector<std::string>{
          "Наука: Камера — Луна: +120 🧪/мес на 1 мес.",
          "Наука: Спектрометр — Луна: +108 🧪/мес на 8 мес."}));
  EXPECT_EQ(W().Count<TScienceResult>(), 2);

  RunSystem<TAwardScienceDevices>(W());  // every update looks again; nothing is paid twice
  EXPECT_EQ(Bonuses().size(), 2u);
  EXPECT_EQ(Log(lunar).size(), 2u);
  EXPECT_TRUE(ExperimentRecorded(W(), Body("Луна"), Device("Камера"), TMissionKind::mkOrbit));
  // The kind of mission is part of what makes an experiment, so the orbit result leaves the
  // landing one still to be earned.
  EXPECT_FALSE(ExperimentRecorded(W(), Body("Луна"), Device("Камера"), TMissionKind::mkLand));
}

TEST_F(TScienceTest, MonthlyPointsAreTruncated) {
  Flown(11, {"Сейсмометр"});  // 25 at Venus, which counts 1.5: 37.5
  RunSystem<TAwardScienceDevices>(W());
  ASSERT_EQ(Bonuses().size(), 1u);
  // Rounding to the nearest would give 38.
  EXPECT_EQ(Bonuses()[0].Monthly, 37);
}

TEST_F(TScienceTest, OrbitOnlyInstrumentWaitsForAnOrbitMission) {
  const TECSEntity flyby = Flown(9, {"Магнитометр", "Камера"});  // Mars flyby
  RunSystem<TAwardScienceDevices>(W());
  EXPECT_EQ(Log(flyby),
            std::vector<std::string>{
                "Наука: Камера — Марс: +200 🧪/мес на 1 мес."});

  // Created only after the first run, so the flyby is paid alone. The camera then earns its 200
  // again, because an orbit at Mars is a different experiment from a flyby, while the magnetometer
  // is paid for the first time.
  const TECSEntity orbit = Flown(13, {"Магнитометр", "Камера"});  // Mars orbit
  RunSystem<TAwardScienceDevices>(W());
  EXPECT_EQ(
      Log(orbit),
      (std::vector<std::string>{
          "Наука: Магнитометр — Марс: +100 🧪/мес на 10 мес.",
          "Наука: Камера — Марс: +200 🧪/мес на 1 мес."}));
}

TEST_F(TScienceTest, StruckOrUnfinishedMissionsEarnNothingFromThoseDevices) {
  const TECSEntity lunar = Flown(4, {"Камера", "Спектрометр"});
  const TECSEntity other = Flown(3, {"Спектрометр"});
  // Flown leaves the mission complete, so the status is overwritten before the system runs.
  other.Put(TMissionStatus::Flight);  // not complete yet
  // The loss names one device, so the spectrometer on the same mission is still paid.
  AddMissionEffect(lunar, TProblemEffect::peScienceLoss, 0, "x", Device("Камера"));
  AddMissionEffect(other, TProblemEffect::peScienceLoss, 0, "x", Device("Спектрометр"));
  RunSystem<TAwardScienceDevices>(W());
  EXPECT_EQ(
      Log(lunar),
      std::vector<std::string>{
          "Наука: Спектрометр — Луна: +108 🧪/мес на 8 мес."});
  EXPECT_TRUE(Log(other).empty());
  // The struck camera leaves no record either, so its experiment does not count as done.
  EXPECT_EQ(W().Count<TScienceResult>(), 1);
}

TEST_F(TScienceTest, ExperimentListForOneBody) {
  Research("Камера");
  Research("Магнитометр");
  Allow({TSpaceRange::Suborbital, TSpaceRange::LowOrbit, TSpaceRange::Lunar});
  // The record alone marks the row as completed; no mission has to be flown for it.
  W().NewEntity().Add(TScienceResult{Body("Луна"), Device("Камера"), TMissionKind::mkOrbit});
  // The Moon has orbit and landing missions; an orbit-only instrument also works on the ground.
  EXPECT_EQ(Rows(ExperimentList(W(), Body("Луна"))),
            (std::vector<TRow>{{"Камера", "Луна", TMissionKind::mkOrbit, true},
                               {"Камера", "Луна", TMissionKind::mkLand, false},
                               {"Магнитометр", "Луна", TMissionKind::mkOrbit, false},
                               {"Магнитометр", "Луна", TMissionKind::mkLand, false}}));

  // This replaces the earlier ranges. Without the lunar one even the completed experiment leaves
  // the list.
  Allow({TSpaceRange::Suborbital, TSpaceRange::LowOrbit});
  EXPECT_TRUE(ExperimentList(W(), Body("Луна")).empty()) << "the Moon is out of range";
}

TEST_F(TScienceTest, ExperimentListSkipsFlybysForOrbitOnlyAndRestrictedHulls) {
  Research("Камера");
  Research("Магнитометр");
  Allow({TSpaceRange::LowOrbit, TSpaceRange::Lunar, TSpaceRange::Inner});
  // Mercury is visited by a flyby (satellite), an orbiter (satellite), a lander and a rover.
  EXPECT_EQ(Rows(ExperimentList(W(), Body("Меркурий"))),
            (std::vector<TRow>{{"Камера", "Меркурий", TMissionKind::mkFlyby, false},
                               {"Камера", "Меркурий", TMissionKind::mkOrbit, false},
                               {"Камера", "Меркурий", TMissionKind::mkLand, false},
                               {"Магнитометр", "Меркурий", TMissionKind::mkOrbit, false},
                               {"Магнитометр", "Меркурий", TMissionKind::mkLand, false}}));
  // Limited to satellites, the magnetometer loses its landing row and keeps the orbit one: 5 - 1 =
  // 4. The camera's three rows are untouched.
  Device("Магнитометр").Put(TDeviceRestriction{TSCClasses{TSCClass::scSatellite}});
  EXPECT_EQ(Rows(ExperimentList(W(), Body("Меркурий"))).size(), 4u) << "no magnetometer on landers";
}

TEST_F(TScienceTest, ExperimentListIsSortedByBodyThenNameIgnoringCase) {
  Research("Камера");
  Research("Магнитометр");
  Allow({TSpaceRange::LowOrbit, TSpaceRange::Lunar});
  // By plain character codes a small Cyrillic letter comes after all the capitals, so this name
  // would land behind "Камера" if case counted.
  Device("Магнитометр").GetPtr<TDevice>().name = "альтиметр";  // lower case sorts among capitals
  const std::vector<TExperimentInfo> all = ExperimentList(W(), TECSEntity::Null());
  // An empty list would let the loop below pass without comparing anything.
  ASSERT_FALSE(all.empty());
  // Bodies are ordered by entity id, not by name; equal ids are neighbours, since a body has
  // several rows.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].body.Id, all[i].body.Id);
  const std::vector<TRow> lunar = Rows(ExperimentList(W(), Body("Луна")));
  ASSERT_EQ(lunar.size(), 4u);
  EXPECT_EQ(lunar[0].name, "альтиметр");
  // Each device has an orbit and a landing row at the Moon, so the second name begins at index 2.
  EXPECT_EQ(lunar[2].name, "Камера");
}
