// The hardware catalogue of a new game: hulls, devices, energy sources, engines, buildings, and
// the soundness of every reference the built catalogue holds.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/new_game_fixture.h"
#include "content/content_lookup.h"
#include "model/components.h"

namespace {

// Checks the built hardware catalogue against figures written out by hand. The fixture builds a
// complete new game for each test, finds items by their in-game names and compares whole
// components, so one changed figure fails the row that names it. Counts and storage positions
// guard what the sampled rows leave out, such as an item added, dropped or moved. The derived
// fixture at the end reuses the same world to follow entity references and to check the lists that
// hold them.
class HardwareCatalogue : public ::testing::Test {
 protected:
  // GoogleTest constructs a new fixture object for each test, so no test sees another's changes to
  // the world.
  std::unique_ptr<TECSWorld> World = MakeNewGame();
  TECSWorld& W() { return *World; }

  TECSEntity Hull(const std::string& name) {
    return FindByName<TSCType>(W(), &TSCType::name, name);
  }
  TECSEntity Device(const std::string& name) {
    return FindByName<TDevice>(W(), &TDevice::name, name);
  }
  TECSEntity Engine(const std::string& name) {
    return FindByName<TEngineData>(W(), &TEngineData::name, name);
  }
  TECSEntity Energy(const std::string& name) {
    return FindByName<TEnergySource>(W(), &TEnergySource::name, name);
  }
  // Follows the item's requirement to its research node. The item must have a requirement that is
  // a plain node: the chemical batteries have none, and a multi-requirement entity is a different
  // component.
  static std::string NodeName(TECSEntity item) {
    return item.Get<TResearchRequired>().e.Get<TResearchNode>().Name;
  }
  // The member pointer picks the name field, so one helper serves hulls, devices and engines. The
  // tests index the result to pin an item's position in the catalogue.
  template <class T>
  std::vector<std::string> NamesInStorageOrder(std::string T::*field) {
    std::vector<std::string> names;
    for (TECSEntity e : W().Storage<T>().Entities()) names.push_back(e.Get<T>().*field);
    return names;
  }
};

using enum TSCClass;

TEST_F(HardwareCatalogue, CountsOfEveryKind) {
  EXPECT_EQ(W().Count<TSCType>(), 21);
  EXPECT_EQ(W().Count<TPayloadModel>(), 5);
  // Made up of 3 life support systems, 8 instruments, 1 cargo bay and 9 backup devices.
  EXPECT_EQ(W().Count<TDevice>(), 21);
  EXPECT_EQ(W().Count<TScienceInstrument>(), 8);
  // Three life support systems plus six backups. There are nine backups, but the antenna, the
  // power system and the computer fit any hull and carry no restriction.
  EXPECT_EQ(W().Count<TDeviceRestriction>(), 3 + 6);
  // One counter and one reliability bonus for each of the nine backup devices, so this number and
  // the next move together.
  EXPECT_EQ(W().Count<TEffectCounter>(), 9);
  EXPECT_EQ(W().Count<TReliabilityBonus>(), 9);
  EXPECT_EQ(W().Count<TStackableDevice>(), 1);
  EXPECT_EQ(W().Count<TDeviceSupply>(), 1);
  EXPECT_EQ(W().Count<TEnergySource>(), 7);
  EXPECT_EQ(W().Count<TEngineData>(), 48);
  EXPECT_EQ(W().Count<TEngineAtmospheric>(), 21);
  EXPECT_EQ(W().Count<TEngineRestartable>(), 22);
  EXPECT_EQ(W().Count<TBuildingDef>(), 8);
  EXPECT_EQ(W().Count<TBuildingLevel>(), 8);
}

// Samples seven of the 21 hulls in full. The last two figures of a row are energy and reliability,
// so ПС-1 must have 10 and 55. The model column is read only when hasModel is true, which is why
// rows without a model leave it empty.
TEST_F(HardwareCatalogue, HullsInTableOrderWithTheirFigures) {
  struct TCase {
    TSCType type;
    const char* node;
    bool hasModel;
    TPayloadModelKind model;
  };
  // clang-format off
  const TCase cases[] = {
      {{"Исследовательская ракета", scTest, 1, 30, 80, 2, 0, 5, 55}, "Исследовательская ракета", false, {}},
      {{"ПС-1", scSatellite, 2, 80, 100, 2, 0, 10, 55}, "ПС-1", true, TPayloadModelKind::pmSputnik1},
      {{"Восход", scCapsule, 2, 1800, 500, 3, 2, 20, 60}, "Восход", true, TPayloadModelKind::pmVostok},
      {{"ЛК", scMannedLander, 3, 9000, 2200, 8, 3, 60, 55}, "ЛК", true, TPayloadModelKind::pmLK},
      {{"ФГБ", scStationModule, 3, 2500, 700, 4, 0, 40, 65}, "Модули станции", false, {}},
      {{"Лунный обитаемый модуль", scLunarHabitat, 4, 7000, 1800, 8, 4, 80, 60}, "Лунная база", false, {}},
      {{"Дальнопуть", scInterplanetary, 3, 6000, 1500, 8, 0, 50, 60}, "Дальнопуть", false, {}},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.type.name);
    TECSEntity e = Hull(c.type.name);
    EXPECT_EQ(e.Get<TSCType>(), c.type);
    EXPECT_EQ(NodeName(e), c.node);
    // Fatal on a mismatch, so the model is not read from a hull that lacks one.
    ASSERT_EQ(e.Has<TPayloadModel>(), c.hasModel);
    if (c.hasModel) {
      EXPECT_EQ(e.Get<TPayloadModel>().kind, c.model);
    }
  }
  const auto names = NamesInStorageOrder<TSCType>(&TSCType::name);
  EXPECT_EQ(names.front(), "Исследовательская ракета");
  // A position in the middle catches a hull inserted or removed in the first part of the table,
  // which the first and last names alone would miss.
  EXPECT_EQ(names[12], "ФГБ");
  EXPECT_EQ(names.back(), "Дальнопуть");
}

TEST_F(HardwareCatalogue, DevicesByKind) {
  // Life support: restricted to its hull classes.
  EXPECT_EQ(Device("СЖО").Get<TDevice>(), (TDevice{"СЖО", 150, 120, 2, 10, 50}));
  // The whole set is compared, so a class added to the restriction fails just as a missing one
  // does.
  EXPECT_EQ(Device("СЖО").Get<TDeviceRestriction>().classes, TSCClasses{scCapsule});
  // The bases' and habitats' classes are added to the two later systems, which the programme's
  // bases and habitat modules require.
  EXPECT_EQ(Device("Улучшенная СЖО").Get<TDeviceRestriction>().classes,
            (TSCClasses{scMannedLander, scOrbital, scStationModule, scMoonStation, scLunarHabitat}));
  EXPECT_EQ(Device("Регенеративная СЖО").Get<TDeviceRestriction>().classes,
            (TSCClasses{scMannedLander, scInterplanetary, scAerostat, scMarsHabitat,
                        scStationModule, scMoonStation, scLunarHabitat}));

  // Science instruments.
  struct TInstrument {
    const char* name;
    TScienceInstrument science;
  };
  // clang-format off
  const TInstrument instruments[] = {
      {"Камера", {false, 100, 1}},
      {"Магнитометр", {true, 50, 10}},
      {"Детектор частиц", {false, 25, 24}},
      {"УФ-спектрометр", {true, 50, 12}},
  };
  // clang-format on
  for (const TInstrument& i : instruments) {
    SCOPED_TRACE(i.name);
    EXPECT_EQ(Device(i.name).Get<TScienceInstrument>(), i.science);
    // An instrument is opened by a node of its own name, unlike the cargo bay below, which hangs
    // on a node named otherwise.
    EXPECT_EQ(NodeName(Device(i.name)), i.name);
  }

  // The cargo bay: the only stackable device and the only one that carries supply.
  TECSEntity cargo = Device("Грузовой отсек");
  EXPECT_EQ(cargo.Get<TDevice>(), (TDevice{"Грузовой отсек", 300, 150, 2, 5, 85}));
  EXPECT_EQ(NodeName(cargo), "ДОС");
  EXPECT_TRUE(cargo.Has<TStackableDevice>());
  EXPECT_EQ(cargo.Get<TDeviceSupply>().months, 6);

  // Backup devices: all opened by "Надежность".
  TECSEntity computer = Device("Резервный компьютер");
  // The computer counters two effects, while the thermal backup below counters one; the exact sets
  // are compared, so a widened counter is noticed.
  EXPECT_EQ(computer.Get<TEffectCounter>().effects,
            (TProblemEffects{TProblemEffect::peDeviceFailure, TProblemEffect::peAttitude}));
  EXPECT_EQ(computer.Get<TReliabilityBonus>().bonus, 8);
  for (const char* anyHull :
       {"Резервная антенна", "Резервная энергосистема", "Резервный компьютер"})
    EXPECT_FALSE(Device(anyHull).Has<TDeviceRestriction>()) << anyHull;
  EXPECT_EQ(Device("Резервный посадочный двигатель").Get<TDeviceRestriction>().classes,
            (TSCClasses{scLander, scMannedLander, scRover}));
  TECSEntity thermal = Device("Резервная система терморегулирования");
  EXPECT_EQ(thermal.Get<TDevice>(),
            (TDevice{"Резервная система терморегулирования", 80, 220, 3, 5, 90}));
  EXPECT_EQ(thermal.Get<TEffectCounter>().effects, TProblemEffects{TProblemEffect::peThermal});
  EXPECT_EQ(thermal.Get<TReliabilityBonus>().bonus, 6);
  EXPECT_EQ(NodeName(thermal), "Надежность");

  // Creation order: life support, instruments, cargo bay, backups.
  const auto names = NamesInStorageOrder<TDevice>(&TDevice::name);
  // The indices follow from the group sizes: life support takes 0 to 2, the eight instruments 3 to
  // 10, the cargo bay 11 and the nine backups 12 to 20. Adding a device to one group shifts the
  // groups after it.
  EXPECT_EQ(names[0], "СЖО");
  EXPECT_EQ(names[3], "Камера");
  EXPECT_EQ(names[11], "Грузовой отсек");
  EXPECT_EQ(names[12], "Резервная антенна");
  EXPECT_EQ(names[20], "Резервная система терморегулирования");
}

TEST_F(HardwareCatalogue, EnergySources) {
  TECSEntity chemical = Energy("Химические батареи");
  EXPECT_EQ(chemical.Get<TEnergySource>(),
            (TEnergySource{"Химические батареи", TEnergyKind::ekChemical, 10, 5, 10, 2}));
  // No requirement at all, rather than a completed one, so this source does not depend on the
  // research tree.
  EXPECT_FALSE(chemical.Has<TResearchRequired>());
  TECSEntity reactor = Energy("Ядерный реактор");
  EXPECT_EQ(reactor.Get<TEnergySource>(),
            (TEnergySource{"Ядерный реактор", TEnergyKind::ekReactor, 100, 2, 600, 15}));
  EXPECT_EQ(NodeName(reactor), "Ядерный реактор");
  EXPECT_EQ(Energy("Современные солнечные панели").Get<TEnergySource>(),
            (TEnergySource{"Современные солнечные панели", TEnergyKind::ekSolar, 8, 2, 60, 2}));
  // Every source but the chemical batteries needs research: of 7 sources, 6 must carry a
  // requirement. The lambda adds up the results of Has as 0 or 1.
  EXPECT_EQ(W().Count<TEnergySource>() - 1, [&] {
    int32_t n = 0;
    for (TECSEntity e : W().Storage<TEnergySource>().Entities()) n += e.Has<TResearchRequired>();
    return n;
  }());
}

// The rows cover all four tag combinations: ОРМ-65 has both tags, РД-270М only the atmospheric
// one, S5.98M only the restartable one and РД-219 neither. Reliability is a separate component, so
// it has its own column outside TEngineData.
TEST_F(HardwareCatalogue, EnginesWithTagsAndTheirOwnNode) {
  struct TCase {
    TEngineData data;
    int32_t reliability;
    bool atmospheric, restartable;
  };
  // clang-format off
  const TCase cases[] = {
      {{"ОРМ-65", 2, 14, 215, 15, 1, 90}, 70, true, true},
      {{"РД-219", 883, 760, 293, 350, 1, 90}, 70, false, false},
      {{"РД-270М", 7159, 4470, 365, 4500, 2, 90}, 70, true, false},
      {{"РД-858", 20, 50, 315, 800, 1, 90}, 70, true, true},
      {{"РД-0410", 35, 1997, 910, 434, 1, 90}, 70, true, true},
      {{"S5.98M", 20, 95, 328, 500, 1, 90}, 85, false, true},
      {{"РД-0124", 294, 480, 359, 500, 1, 90}, 90, false, false},
      {{"РД-0146", 98, 242, 463, 1500, 1, 90}, 90, false, true},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.data.name);
    TECSEntity e = Engine(c.data.name);
    EXPECT_EQ(e.Get<TEngineData>(), c.data);
    EXPECT_EQ(e.Get<TPartReliability>().v, c.reliability);
    EXPECT_EQ(e.Has<TEngineAtmospheric>(), c.atmospheric);
    EXPECT_EQ(e.Has<TEngineRestartable>(), c.restartable);
  }
  // Engines with neither tag are listed by name because the totals alone would not show a tag
  // moved from one engine to another.
  for (const char* neither :
       {"РД-219", "РД-0205", "РД-0107", "РД-109", "РД-0208", "РД-0206", "РД-254", "РД-0124"}) {
    EXPECT_FALSE(Engine(neither).Has<TEngineAtmospheric>()) << neither;
    EXPECT_FALSE(Engine(neither).Has<TEngineRestartable>()) << neither;
  }
  // Holds for all engines, not just the sampled rows: each is opened by a node bearing its own
  // name on the engines page, and each has the same MaxTime. Renaming an engine therefore means
  // renaming its node too.
  for (TECSEntity e : W().Storage<TEngineData>().Entities()) {
    const TECSEntity node = e.Get<TResearchRequired>().e;
    EXPECT_EQ(node.Get<TResearchNode>().Name, e.Get<TEngineData>().name);
    EXPECT_EQ(node.Get<TResearchPage>(), TResearchPage::Engines);
    EXPECT_EQ(e.Get<TEngineData>().MaxTime, 90);
  }
  const auto names = NamesInStorageOrder<TEngineData>(&TEngineData::name);
  EXPECT_EQ(names.front(), "ОРМ-65");
  // Index 24 opens the second half of the 48 engines, so it reveals a shift that leaves both ends
  // in place.
  EXPECT_EQ(names[24], "РД-270М");
  EXPECT_EQ(names.back(), "РД-0146");
}

// The levels column counts the unbuilt level 0 as well, so a building with 4 entries can be raised
// to level 3. A start level of 0 means that the building does not stand yet, as with the cosmonaut
// centre.
TEST_F(HardwareCatalogue, BuildingsAndTheirLevels) {
  using enum TBuildingKind;
  struct TCase {
    TBuildingKind kind;
    const char* name;
    int32_t startLevel;
    size_t levels;
  };
  // clang-format off
  const TCase cases[] = {
      {bkLaunchPad, "Стартовая площадка", 1, 4},
      {bkControlCenter, "Центр управления", 1, 4},
      {bkAdministration, "Администрация", 1, 5},
      {bkAntenna, "Антенна дальней связи", 1, 5},
      {bkCosmonautCenter, "Центр подготовки космонавтов", 0, 4},
      {bkRange, "Испытательный полигон", 1, 4},
      {bkPR, "Управление по связям с общественностью", 0, 4},
      {bkLab, "Исследовательская лаборатория", 1, 4},
  };
  // clang-format on
  std::vector<TECSEntity> buildings;
  for (TECSEntity e : W().Storage<TBuildingDef>().Entities()) buildings.push_back(e);
  // Fatal on a mismatch, because the loop uses the same index for the buildings and the table and
  // would run past the shorter one.
  ASSERT_EQ(buildings.size(), std::size(cases));
  for (size_t i = 0; i < buildings.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const TBuildingDef def = buildings[i].Get<TBuildingDef>();
    EXPECT_EQ(def.kind, cases[i].kind);
    EXPECT_EQ(def.name, cases[i].name);
    EXPECT_EQ(def.startLevel, cases[i].startLevel);
    EXPECT_EQ(def.levels.size(), cases[i].levels);
    // The live level is a component apart from the definition, and a new game must start it at the
    // definition's start level.
    EXPECT_EQ(buildings[i].Get<TBuildingLevel>().v, cases[i].startLevel);
  }
  using L = TBuildingLevelInfo;
  const TBuildingDef pad = buildings[0].Get<TBuildingDef>();
  // Level 0 is free and takes no time, since it describes the state before building.
  EXPECT_EQ(pad.levels[0], (L{"не построено", 0, 0, 0}));
  EXPECT_EQ(pad.levels[3], (L{"макс. масса 2000т", 1000, 10000, 12}));
  EXPECT_EQ(buildings[2].Get<TBuildingDef>().levels[4], (L{"4 слота миссий", 2000, 50000, 12}));
  EXPECT_EQ(buildings[4].Get<TBuildingDef>().levels[1],
            (L{"пилотируемые миссии доступны", 250, 2000, 4}));
  EXPECT_EQ(buildings[5].Get<TBuildingDef>().levels[1],
            (L{"испытания блока: один объект — 1🔧/мес, 10% обнаружения проблем", 0, 0, 0}));
  EXPECT_EQ(buildings[7].Get<TBuildingDef>().levels[3],
            (L{"+50% к научным наградам, требуется для вторых больших плюсов", 500, 1500, 9}));
}

TEST_F(HardwareCatalogue, OnlyTheResearchRocketAndChemicalBatteriesAreAvailableAtStart) {
  std::vector<std::string> available;
  auto check = [&](TECSEntity e, const std::string& name) {
    TResearchRequired required;
    // An item is available when it has no requirement or its node is already complete. The
    // chemical batteries pass by the first rule and the research rocket by the second. The order
    // of the two conditions matters: required is filled only when TryGet succeeds.
    if (!e.TryGet(required) || required.e.Has<TResearchComplete>()) available.push_back(name);
  };
  for (TECSEntity e : W().Storage<TSCType>().Entities()) check(e, e.Get<TSCType>().name);
  for (TECSEntity e : W().Storage<TDevice>().Entities()) check(e, e.Get<TDevice>().name);
  for (TECSEntity e : W().Storage<TEnergySource>().Entities())
    check(e, e.Get<TEnergySource>().name);
  for (TECSEntity e : W().Storage<TEngineData>().Entities()) check(e, e.Get<TEngineData>().name);
  // The list follows the order of the loops above, hulls before energy sources, so the rocket
  // comes first.
  EXPECT_EQ(available,
            (std::vector<std::string>{"Исследовательская ракета", "Химические батареи"}));
}

TEST_F(HardwareCatalogue, CreatedInStepOrder) {
  // Hulls, devices and energy sources follow one another, and the engines come after the
  // buildings, so their ids rise in that order.
  auto firstId = [](const auto& storage) { return storage.Dense[0]; };
  auto lastId = [](const auto& storage) { return storage.Dense[size_t(storage.DenseUsed - 1)]; };
  EXPECT_LT(lastId(W().Storage<TSCType>()), firstId(W().Storage<TDevice>()));
  EXPECT_LT(lastId(W().Storage<TDevice>()), firstId(W().Storage<TEnergySource>()));
  EXPECT_LT(lastId(W().Storage<TEnergySource>()), firstId(W().Storage<TMission>()));
  EXPECT_LT(lastId(W().Storage<TContractTemplate>()), firstId(W().Storage<TBuildingDef>()));
  EXPECT_LT(lastId(W().Storage<TBuildingDef>()), firstId(W().Storage<TEngineData>()));
  // Both ends are counted, hence the + 1: ids 100 to 148 would give 49, which is 21 hulls, 21
  // devices and 7 sources. One extra entity created among them breaks the equality even though the
  // order still holds.
  EXPECT_EQ(lastId(W().Storage<TEnergySource>()) + 1 - firstId(W().Storage<TSCType>()),
            uint32_t(21 + 21 + 7));
}

// Every entity reference held by the built content points at an entity of the expected kind,
// and every list count stays within its array.
class CatalogueReferences : public HardwareCatalogue {
 protected:
  // Checks that a fixed array is filled from the front: the first count slots must pass valid and
  // the rest must be null. With a count of 2, slots 0 and 1 are checked as items and slot 2
  // onwards as unused. The loop runs to N and not to count, so a bad count cannot read past the
  // array.
  template <size_t N>
  void ExpectList(const std::array<TECSEntity, N>& items, int32_t count, int32_t limit,
                  bool (*valid)(TECSEntity), const std::string& owner) {
    EXPECT_GE(count, 0) << owner;
    EXPECT_LE(count, limit) << owner;
    for (int32_t i = 0; i < int32_t(N); ++i) {
      if (i < count)
        EXPECT_TRUE(valid(items[size_t(i)])) << owner << " item " << i;
      else
        EXPECT_TRUE(items[size_t(i)].IsNull()) << owner << " unused slot " << i;
    }
  }
  static bool IsDevice(TECSEntity e) { return !e.IsNull() && e.Has<TDevice>(); }
  // A requirement may point at a single node or at an entity that combines several, and both are
  // accepted. The null test comes first, so that Has is not asked of a null entity.
  static bool IsNode(TECSEntity e) {
    return !e.IsNull() && (e.Has<TResearchNode>() || e.Has<TResearchMultiRequire>());
  }
  // A stage is an entity of its own that must carry its needed delta-v and name a real space body.
  static bool IsStage(TECSEntity e) {
    return !e.IsNull() && e.Has<TMissionStage>() && e.Has<TNeededDeltaV>() &&
           e.Get<TMissionStage>().body.Has<TSpaceBody>();
  }
};

TEST_F(CatalogueReferences, EveryReferenceResolves) {
  for (TECSEntity e : W().Storage<TResearchRequired>().Entities())
    EXPECT_TRUE(IsNode(e.Get<TResearchRequired>().e)) << e.ToString();
  for (TECSEntity e : W().Storage<TResearchMultiRequire>().Entities()) {
    const TResearchMultiRequire r = e.Get<TResearchMultiRequire>();
    // Asking for more nodes than the list holds would make the requirement impossible to meet.
    EXPECT_LE(r.needed, r.count);
    ExpectList(r.requires_, r.count, 15, &IsNode, e.ToString());
  }
  for (TECSEntity e : W().Storage<TDeviceRestriction>().Entities())
    EXPECT_FALSE(e.Get<TDeviceRestriction>().classes.Empty());
  for (TECSEntity e : W().Storage<TBuildingDef>().Entities()) {
    const TBuildingDef def = e.Get<TBuildingDef>();
    // The cast turns a negative start level into a huge number, so this one comparison rejects
    // both ends of the range.
    EXPECT_LT(size_t(def.startLevel), def.levels.size());
  }

  // Collected before the main loop, because a mission may require one that comes later in storage.
  std::vector<int32_t> missionIds;
  for (TECSEntity e : W().Storage<TMission>().Entities())
    missionIds.push_back(e.Get<TMissionId>().v);
  for (TECSEntity e : W().Storage<TMission>().Entities()) {
    const TMission m = e.Get<TMission>();
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(m.body.Has<TSpaceBody>());
    EXPECT_TRUE(m.payload.Has<TPartData>());
    EXPECT_TRUE(m.payload.Has<TPayloadPart>());
    const TPayloadRequirement req = e.Get<TPayloadRequirement>();
    ExpectList(req.devices, req.deviceCount, 15, &IsDevice, m.name);
    const TMissionStages stages = e.Get<TMissionStages>();
    EXPECT_GE(stages.count, 1);
    ExpectList(stages.stages, stages.count, 10, &IsStage, m.name);
    // The stage shares must add up to exactly 100 in whole numbers: 60 and 40 pass, while three
    // stages of 33 give 99 and fail.
    int32_t percent = 0;
    for (int32_t i = 0; i < stages.count; ++i)
      percent += stages.stages[size_t(i)].Get<TMissionStage>().percent;
    EXPECT_EQ(percent, 100);
    TMissionPrereq prereq;
    // Prerequisites are optional and stored as mission numbers, not entities, so they are looked
    // up among the collected ids.
    if (e.TryGet(prereq)) {
      EXPECT_LE(prereq.count, 10);
      for (int32_t i = 0; i < prereq.count; ++i)
        EXPECT_NE(std::find(missionIds.begin(), missionIds.end(), prereq.ids[size_t(i)]),
                  missionIds.end());
    }
  }
  for (TECSEntity e : W().Storage<TContractTemplate>().Entities()) {
    const TContractTemplate t = e.Get<TContractTemplate>();
    SCOPED_TRACE(t.name);
    // A contract builds on a programme mission, so its base must be both primary and a mission.
    EXPECT_TRUE(t.mission.Has<TIsPrimary>());
    EXPECT_TRUE(t.mission.Has<TMission>());
    // Equal bounds are allowed and give a single fixed value.
    EXPECT_LE(t.MinDV, t.MaxDV);
    TCivilianContract civilian;
    if (e.TryGet(civilian)) {
      // A civilian contract must ask for at least one device; ExpectList alone would accept an
      // empty list.
      EXPECT_GE(civilian.deviceCount, 1);
      ExpectList(civilian.devices, civilian.deviceCount, 15, &IsDevice, t.name);
    }
    // The rule runs one way: a module contract must also be a base contract, but a base contract
    // need not be a module one.
    if (e.Has<TModuleContract>()) {
      EXPECT_TRUE(e.Has<TBaseContract>());
    }
  }
}

}  // namespace
