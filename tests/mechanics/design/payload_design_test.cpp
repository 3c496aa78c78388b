// Payload statistics, the payload designer's operations, projects and design work.
#include "mechanics/design/payload_design.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/design_test_world.h"
#include "model/components.h"

namespace {
// Checks how a payload's mass, cost, time and reliability follow from its hull, energy source and
// devices, and how a project is edited, saved, developed and given to a mission. The arithmetic
// tests assemble configurations from bare entities with chosen numbers; the others take catalogue
// parts by name and go through the designer's operations. There is one working copy at a time,
// marked by TSelectedPayloadDesign: making a new project or saving one replaces it, so anything
// needed from the old copy is read first. Saved designs are separate entities marked by
// TPayloadTemplate.
class PayloadDesignTest : public ::testing::Test {
 protected:
  TECSWorld& W() { return game.W(); }

  TECSEntity Hull(int32_t reliability, int32_t mass, int32_t energy = 0) {
    const TECSEntity e = W().NewEntity();
    e.Add(TSCType{"Корпус", TSCClass::scSatellite, 4, mass, 100, 3, 0, energy, reliability});
    return e;
  }
  // A bonus of 0 leaves the component off altogether, so the tests without a bonus cover devices
  // that have no TReliabilityBonus.
  TECSEntity Device(int32_t reliability, int32_t mass, int32_t bonus = 0, int32_t time = 1) {
    const TECSEntity e = W().NewEntity();
    e.Add(TDevice{"Прибор", mass, 10, time, 0, reliability});
    if (bonus > 0) e.Add(TReliabilityBonus{bonus});
    return e;
  }
  // The mass is baseMass plus massPerEnergy for each unit of energy the payload needs; the source
  // has no reliability of its own to give.
  TECSEntity Source(int32_t baseMass, int32_t massPerEnergy) {
    const TECSEntity e = W().NewEntity();
    e.Add(TEnergySource{"Источник", TEnergyKind::ekChemical, baseMass, massPerEnergy, 5, 1});
    return e;
  }
  // Fills the slots directly from index 0 and skips the designer's checks, so slot limits and
  // device classes play no part in the arithmetic tests.
  static TPayloadConfig Config(TECSEntity hull, TECSEntity source,
                               std::vector<TECSEntity> devices) {
    TPayloadConfig c;
    c.scType = hull;
    c.energySource = source;
    for (const TECSEntity d : devices) c.devices[size_t(c.deviceCount++)] = d;
    return c;
  }
  std::vector<std::string> DeviceNames(TECSEntity project) {
    const TPayloadConfig c = project.Get<TPayloadConfig>();
    std::vector<std::string> names;
    for (int32_t i = 0; i < c.deviceCount; ++i)
      names.push_back(c.devices[size_t(i)].Get<TDevice>().name);
    // Slots after the last device must be null, so a removal that shortened the count but left an
    // old handle behind would fail here.
    for (int32_t i = c.deviceCount; i < 15; ++i) EXPECT_TRUE(c.devices[size_t(i)].IsNull()) << i;
    return names;
  }

  TTestGame game = NewTestGame();
};
using Names = std::vector<std::string>;
}  // namespace

TEST_F(PayloadDesignTest, ReliabilityIsTheMassWeightedMean) {
  // The energy source adds mass but no reliability: (90 x 1000 + 60 x 500) / 2000.
  const TPayloadStats stats =
      CalcPayload(Config(Hull(90, 1000), Source(500, 0), {Device(60, 500, 0, 4)}));
  EXPECT_EQ(stats.reliability, 60);
  // Nothing here needs energy, so the source adds its base mass of 500 and a cost of 5. The time
  // is the device's 4 months, not a sum over the parts.
  EXPECT_EQ(stats.data, (TPartData{"Корпус", 2000, 100 + 10 + 5, 4}));

  // Halves round up: 75.5 gives 76.
  EXPECT_EQ(CalcPayload(Config(Hull(90, 1), TECSEntity::Null(), {Device(61, 1)})).reliability, 76);
  EXPECT_EQ(CalcPayload(Config(Hull(90, 1), TECSEntity::Null(), {Device(60, 1)})).reliability, 75);
}

TEST_F(PayloadDesignTest, ReliabilityBonusesStopAt95) {
  struct Case {
    int32_t bonus, expected;
  };
  // Hull and device weigh the same and both have 90, so the mean is 90 before the bonus: 5 reaches
  // 95 exactly, and 6 would give 96 but is held.
  for (const Case c : {Case{0, 90}, Case{5, 95}, Case{6, 95}, Case{20, 95}}) {
    const TPayloadStats stats =
        CalcPayload(Config(Hull(90, 100), TECSEntity::Null(), {Device(90, 100, c.bonus)}));
    EXPECT_EQ(stats.reliability, c.expected) << c.bonus;
  }
  // Nothing weighs anything: full reliability, still held to 95.
  EXPECT_EQ(CalcPayload(Config(Hull(50, 0), TECSEntity::Null(), {})).reliability, 95);
}

TEST_F(PayloadDesignTest, CatalogueSatelliteWithCamera) {
  // "ПС-1" (80 kg) with "Камера" (20 kg) needs 13 energy: batteries of 10 + 5 x 13 kg.
  const TECSEntity project = PayloadProject(W(), "ПС-1", "Химические батареи", {"Камера"});
  const TPayloadConfig config = project.Get<TPayloadConfig>();
  EXPECT_EQ(PayloadEnergyNeed(config), 13);
  EXPECT_EQ(EnergySourceMass(config.energySource, 13), 75);
  EXPECT_EQ(EnergySourceCost(config.energySource, 13), 36);
  const TPayloadStats stats = CalcPayload(config);
  // The mass is 80 + 20 + 75 = 175. Of the cost of 166, the batteries make up 36 and the hull and
  // camera the remaining 130.
  EXPECT_EQ(stats.data, (TPartData{"ПС-1", 175, 166, 2}));
  // Adding half the divisor rounds to the nearest whole: (4400 + 1500 + 87) / 175 gives 34, where
  // plain integer division of 5900 would give 33.
  EXPECT_EQ(stats.reliability, (55 * 80 + 75 * 20 + 175 / 2) / 175);
}

TEST_F(PayloadDesignTest, ChangingTheHullDropsDevicesFromTheEndThenThoseItMayNotCarry) {
  const std::vector<std::string_view> soyuz = {"СЖО", "Камера", "Резервная антенна",
                                               "Система пожаротушения", "Радиационная защита"};
  struct Case {
    const char* hull;
    Names expected;
  };
  // For "ПС-1" the five devices are first cut to two, "СЖО" and "Камера", and then "СЖО" is
  // dropped as unfit; the slot it frees is not refilled from those already cut. "ТКС" has room for
  // all five and loses just "СЖО", the rest moving up to close the gap.
  const Case cases[] = {
      {"ПС-1", {"Камера"}},
      {"Восток", {"СЖО", "Камера"}},
      {"ТКС", {"Камера", "Резервная антенна", "Система пожаротушения", "Радиационная защита"}},
  };
  for (const Case& c : cases) {
    // Changing the hull discards devices for good, so each case starts from a newly fitted
    // project.
    const TECSEntity project = PayloadProject(W(), "Союз", "Химические батареи", soyuz);
    SetHullType(project, HullNamed(W(), c.hull));
    EXPECT_EQ(project.Get<TPayloadConfig>().scType, HullNamed(W(), c.hull));
    EXPECT_EQ(DeviceNames(project), c.expected) << c.hull;
  }
}

TEST_F(PayloadDesignTest, SetDeviceAtFillsReplacesAndRemoves) {
  const TECSEntity project = PayloadProject(W(), "Союз", "Химические батареи", {});
  const TECSEntity camera = DeviceNamed(W(), "Камера");
  const TECSEntity radar = DeviceNamed(W(), "Радар");
  const TECSEntity cargo = DeviceNamed(W(), "Грузовой отсек");
  struct Step {
    int32_t index;
    TECSEntity device;
    bool changed;
    Names after;
  };
  // The steps run in order on one project, each starting from the list the previous one left.
  // Slots count from 1, and a device may go into a filled slot or the first free one. Removing
  // from slot 1 moves the later devices down, so the last step's slot 2 holds what was the third
  // device.
  const Step steps[] = {
      {2, camera, false, {}},  // past the first free slot
      {0, camera, false, {}},
      {1, camera, true, {"Камера"}},
      {2, camera, false, {"Камера"}},  // not stackable, fitted elsewhere
      {1, camera, true, {"Камера"}},   // its own slot
      {2, cargo, true, {"Камера", "Грузовой отсек"}},
      {3, cargo, true, {"Камера", "Грузовой отсек", "Грузовой отсек"}},  // stackable
      {1, radar, true, {"Радар", "Грузовой отсек", "Грузовой отсек"}},
      {4, TECSEntity::Null(), false, {"Радар", "Грузовой отсек", "Грузовой отсек"}},
      {1, TECSEntity::Null(), true, {"Грузовой отсек", "Грузовой отсек"}},
      {2, TECSEntity::Null(), true, {"Грузовой отсек"}},
  };
  for (const Step& s : steps) {
    // A refused step must leave the list as it was, so the names are compared after refusals as
    // well as after changes.
    EXPECT_EQ(SetDeviceAt(project, s.index, s.device).Ok(), s.changed) << s.index;
    EXPECT_EQ(DeviceNames(project), s.after) << s.index;
  }
}

TEST_F(PayloadDesignTest, SetDeviceAtKeepsToTheHullsSlotsAndTheClassesADeviceIsMadeFor) {
  // "ПС-1" is a satellite with two slots; "СЖО" goes only on capsules.
  const TECSEntity camera = DeviceNamed(W(), "Камера");
  const TECSEntity lifeSupport = DeviceNamed(W(), "СЖО");
  const TECSEntity cargo = DeviceNamed(W(), "Грузовой отсек");
  // A project without a hull has an energy source but no slots, so even the first slot is refused.
  const TECSEntity bare = NewPayloadProject(W());
  EXPECT_FALSE(SetDeviceAt(bare, 1, camera)) << "no hull, no slots";
  EXPECT_EQ(bare.Get<TPayloadConfig>().deviceCount, 0);

  const TECSEntity project = PayloadProject(W(), "ПС-1", "Химические батареи", {});
  EXPECT_FALSE(SetDeviceAt(project, 1, lifeSupport));
  ASSERT_TRUE(SetDeviceAt(project, 1, cargo));
  ASSERT_TRUE(SetDeviceAt(project, 2, cargo));
  EXPECT_FALSE(SetDeviceAt(project, 3, cargo)) << "past the hull's two slots";
  EXPECT_FALSE(SetDeviceAt(project, 2, lifeSupport)) << "nor in place of a device";
  EXPECT_EQ(DeviceNames(project), (Names{"Грузовой отсек", "Грузовой отсек"}));
  // With both slots full, a device that suits the hull still replaces the one in slot 2, leaving
  // slot 1 and the count alone.
  EXPECT_TRUE(SetDeviceAt(project, 2, camera));
  EXPECT_EQ(DeviceNames(project), (Names{"Грузовой отсек", "Камера"}));
}

TEST_F(PayloadDesignTest, CanFitDeviceSaysWhyADeviceMayNotGoIntoASlot) {
  const TECSEntity cargo = DeviceNamed(W(), "Грузовой отсек");
  // Without a hull there is neither a slot count nor a class to check against, so the refusal asks
  // for the hull instead of naming the slot or the device.
  EXPECT_EQ(CanFitDevice(NewPayloadProject(W()), 1, cargo).Text, "Выберите тип аппарата");
  // "ПС-1" is a satellite with two slots, here holding a camera; "СЖО" goes only on capsules.
  const TECSEntity project = PayloadProject(W(), "ПС-1", "Химические батареи", {"Камера"});
  const TECSEntity camera = DeviceNamed(W(), "Камера");
  struct Case {
    const char* what;
    int32_t slot;
    TECSEntity device;
    const char* refusal;  // empty: it fits
  };
  // The camera is refused in slot 2 but accepted in slot 1, because the search for a duplicate
  // passes over the slot being filled. Null is accepted as a request to empty a slot, even for
  // slot 2, which holds nothing.
  const Case cases[] = {
      {"slot 0", 0, cargo, "Нет такого слота"},
      {"past the hull's slots", 3, cargo, "Нет такого слота"},
      {"not a device", 2, HullNamed(W(), "ПС-1"), "Это не прибор"},
      {"a class it is not made for", 2, DeviceNamed(W(), "СЖО"),
       "Прибор не подходит для этого аппарата"},
      {"a second camera", 2, camera, "Этот прибор нельзя поставить дважды"},
      {"the camera in its own slot", 1, camera, ""},
      {"a stacking device", 2, cargo, ""},
      {"emptying a slot", 2, TECSEntity::Null(), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanFitDevice(project, c.slot, c.device).Text, c.refusal) << c.what;
  // Where it lands is the setter's own rule: the slots fill from the first.
  EXPECT_EQ(SetDeviceAt(project, 2, TECSEntity::Null()).Text, "Слот пуст");
  // Slot 2 exists and the cargo bay suits the hull, but with no devices the first free slot is 0 +
  // 1 = 1, and the message names it.
  const TECSEntity empty = PayloadProject(W(), "ПС-1", "Химические батареи", {});
  EXPECT_EQ(SetDeviceAt(empty, 2, cargo).Text, "Сначала заполните слот 1");
}

TEST_F(PayloadDesignTest, BestEnergySourceIsTheLightestResearchedOfItsKind) {
  EXPECT_EQ(BestEnergySource(W(), TEnergyKind::ekChemical),
            EnergySourceNamed(W(), "Химические батареи"));
  // Null is the answer when no source of the kind has been researched.
  EXPECT_TRUE(BestEnergySource(W(), TEnergyKind::ekSolar).IsNull());
  ResearchNodeNamed(W(), "Солнечные панели").Add(TResearchComplete{});
  EXPECT_EQ(BestEnergySource(W(), TEnergyKind::ekSolar),
            EnergySourceNamed(W(), "Солнечные панели"));
  // The older panels stay researched, so the newer ones have to win the comparison rather than be
  // the sole candidate.
  ResearchNodeNamed(W(), "Современные солнечные панели").Add(TResearchComplete{});
  EXPECT_EQ(BestEnergySource(W(), TEnergyKind::ekSolar),
            EnergySourceNamed(W(), "Современные солнечные панели"));
}

TEST_F(PayloadDesignTest, NewProjectStartsEmptyWithBatteries) {
  // Leaves a working copy for the next call to replace; without it the second project would add to
  // the entity count.
  NewPayloadProject(W());
  const int32_t entities = W().EntitiesCount();
  const TECSEntity project = NewPayloadProject(W());
  EXPECT_EQ(W().EntitiesCount(), entities) << "the previous working copy is destroyed";
  EXPECT_EQ(W().SingletonEntity<TSelectedPayloadDesign>(), project);
  // Comparing whole configurations also proves that the hull is null and that no device is fitted.
  TPayloadConfig expected;
  expected.energySource = EnergySourceNamed(W(), "Химические батареи");
  EXPECT_EQ(project.Get<TPayloadConfig>(), expected);
  EXPECT_EQ(project.Get<TPartData>(), TPartData{});
  EXPECT_EQ(project.Get<TPartReliability>(), TPartReliability{0});
  EXPECT_FALSE(project.Get<TPayloadProject>().name.empty());
}

TEST_F(PayloadDesignTest, StatsAreRecomputedOnRequestOnlyWithAHull) {
  const TECSEntity project = NewPayloadProject(W());
  // The component is a request that Refresh handles and removes. Without a hull it is still used
  // up, but the figures stay at their defaults.
  project.Add(TRequestCalculatePayloadStats{});
  game.Refresh();
  EXPECT_FALSE(project.Has<TRequestCalculatePayloadStats>());
  EXPECT_EQ(project.Get<TPartData>(), TPartData{});

  SetHullType(project, HullNamed(W(), "ПС-1"));
  ASSERT_TRUE(SetDeviceAt(project, 1, DeviceNamed(W(), "Камера")));
  project.Add(TRequestCalculatePayloadStats{});
  game.Refresh();
  EXPECT_EQ(project.Get<TPartData>(), (TPartData{"ПС-1", 175, 166, 2}));
  EXPECT_EQ(project.Get<TPartReliability>(), TPartReliability{34});
}

TEST_F(PayloadDesignTest, DesignTimeIsHeldToOneToTwentyFourMonths) {
  const TECSEntity project = PayloadProject(W(), "ПС-1", "Химические батареи", {"Камера"});
  struct Case {
    int32_t time, expected;
  };
  for (const Case c : {Case{0, 1}, Case{2, 2}, Case{24, 24}, Case{30, 24}}) {
    // Changed in the stored figures, not in the parts: the design time is read from TPartData and
    // then held to its range.
    project.GetPtr<TPartData>().time = c.time;
    EXPECT_EQ(PayloadDesignTime(project), c.expected) << c.time;
  }
  EXPECT_EQ(PayloadDesignCost(project), 166);
  game.Player().GetPtr<TPermanentGlobalBonuses>().v[size_t(TGlobalBonus::PayloadCost)] = 50;
  game.Refresh();
  // The bonus is a percentage on top of the stored cost: 166 x 150 / 100 = 249.
  EXPECT_EQ(PayloadDesignCost(project), 249);
}

TEST_F(PayloadDesignTest, SavingCopiesTheDesignAndOpensTheCopy) {
  const TECSEntity project = PayloadProject(W(), "ПС-1", "Химические батареи", {"Камера"});
  // Read before saving, because the save replaces the working copy that project refers to.
  const std::string name = project.Get<TPayloadProject>().name;
  const TECSEntity saved = SavePayloadDesign(project);
  EXPECT_EQ(W().Count<TSelectedPayloadDesign>(), 1) << "the working copy is replaced";
  EXPECT_EQ(W().Count<TPayloadTemplate>(), 1);
  EXPECT_TRUE(saved.Has<TPayloadTemplate>());
  EXPECT_EQ(saved.Get<TPayloadProject>().name, name);
  EXPECT_EQ(saved.Get<TPartData>(), (TPartData{"ПС-1", 175, 166, 2}));
  EXPECT_EQ(saved.Get<TPartReliability>(), TPartReliability{34});

  const TECSEntity copy = W().SingletonEntity<TSelectedPayloadDesign>();
  // The new working copy remembers which saved design it came from, while its name and
  // configuration are its own copies.
  EXPECT_EQ(copy.Get<TUsedPayloadTemplate>().v, saved);
  EXPECT_EQ(copy.Get<TPayloadProject>().name, name);
  EXPECT_EQ(copy.Get<TPayloadConfig>(), saved.Get<TPayloadConfig>());
  // The first save took the plain name, so saving the copy under the same name adds a suffix
  // instead of overwriting that design.
  EXPECT_EQ(SavePayloadDesign(copy).Get<TPayloadProject>().name, name + "-2");

  const TECSEntity other = PayloadProject(W(), "ПС-1", "Химические батареи", {});
  // Forces a clash from an unrelated project. The plain name and "-2" are both taken by now, so
  // the numbering goes on to "-3".
  other.GetPtr<TPayloadProject>().name = name;
  EXPECT_EQ(SavePayloadDesign(other).Get<TPayloadProject>().name, name + "-3");
}

TEST_F(PayloadDesignTest, StartDesignWorkNeedsAHullAndTheMoney) {
  // One less than the design's cost of 166, the closest amount that must still be refused.
  game.Player().GetPtr<TMoney>().v = 165;
  const TECSEntity empty = NewPayloadProject(W());
  EXPECT_FALSE(StartPayloadDesignWork(empty));
  const TECSEntity project = PayloadProject(W(), "ПС-1", "Химические батареи", {"Камера"});
  // Counted after the project is made, so an equal count later shows that the refused start left
  // no half-made design behind.
  const int32_t entities = W().EntitiesCount();
  EXPECT_FALSE(StartPayloadDesignWork(project));
  EXPECT_EQ(W().EntitiesCount(), entities);
  EXPECT_EQ(W().Count<TPayloadTemplate>(), 0);

  game.Player().GetPtr<TMoney>().v = 200;
  const std::string name = project.Get<TPayloadProject>().name;
  ASSERT_TRUE(StartPayloadDesignWork(project));
  // 200 - 166 = 34: the cost is taken at once, when the work starts.
  EXPECT_EQ(game.Player().Get<TMoney>().v, 34);
  // Starting the work saved the project by itself. The refused attempts left no template, so this
  // is the single one.
  const TECSEntity saved = W().SingletonEntity<TPayloadTemplate>();
  EXPECT_EQ(saved.Get<TDesigning>(), TDesigning{2});
  // The work takes the design's 2 months and begins at date 0, so its event falls on date 2.
  EXPECT_EQ(saved.Get<TFutureEvent>(), (TFutureEvent{2, "Разработка " + name + " завершена"}));
}

TEST_F(PayloadDesignTest, SelectingForAMissionCopiesIntoTheMissionsPayload) {
  const TECSEntity design = SavedPayload(W(), "ПС-1", "Химические батареи", {"Камера"});
  const TECSEntity payload = W().NewEntity();
  // These figures differ from the design's, so the comparison below shows they were overwritten.
  // The entity has no configuration or reliability yet; selecting the design has to add both.
  payload.Add(TPartData{"Спутник", 300, 1, 1});
  const TECSEntity mission = W().NewEntity();
  mission.Add(TMission{BodyNamed(W(), "Земля"), "М", "", payload, 0, TMissionKind::mkOrbit});
  SelectPayloadForMission(mission, design);
  EXPECT_EQ(mission.Get<TSelectedPayload>().v, design);
  EXPECT_EQ(payload.Get<TPartData>(), design.Get<TPartData>());
  EXPECT_EQ(payload.Get<TPayloadConfig>(), design.Get<TPayloadConfig>());
  EXPECT_EQ(payload.Get<TPartReliability>(), design.Get<TPartReliability>());
}
