// The programme missions of a new game: numbers, requirements, rewards, payload estimates,
// prerequisites, stage lists and the stage delta-V pass.
#include "content/missions.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/new_game_fixture.h"
#include "content/content_lookup.h"
#include "model/components.h"

namespace {

// Each TEST_F gets a new game of its own, because gtest builds one fixture object per test. The
// helpers turn components that keep an array beside a count into plain vectors, so one expectation
// compares a list's length, content and order together. Missions are looked up by programme
// number, not by entity id.
class ProgrammeMissions : public ::testing::Test {
 protected:
  // Built by the member initializer, so the game exists before a test body runs. The pointer owns
  // the world and frees it together with the fixture.
  std::unique_ptr<TECSWorld> World = MakeNewGame();
  TECSWorld& W() { return *World; }

  TECSEntity Mission(int32_t id) { return ProgrammeMission(W(), id); }
  // Only the first count slots belong to the mission, so the rest of the array is cut off. The
  // returned handles keep the order of the list.
  static std::vector<TECSEntity> Stages(TECSEntity mission) {
    const TMissionStages s = mission.Get<TMissionStages>();
    return {s.stages.begin(), s.stages.begin() + s.count};
  }
  // Collects the values in list order; each stage must already hold a TNeededDeltaV when this is
  // called.
  static std::vector<int32_t> StageDeltaV(TECSEntity mission) {
    std::vector<int32_t> dv;
    for (TECSEntity s : Stages(mission)) dv.push_back(s.Get<TNeededDeltaV>().dv);
    return dv;
  }
  // A mission without the component reads as an empty list. A component with a count of zero would
  // look the same here, so the Prerequisites test also counts the components themselves.
  static std::vector<int32_t> Prereqs(TECSEntity mission) {
    TMissionPrereq p;
    if (!mission.TryGet(p)) return {};
    return {p.ids.begin(), p.ids.begin() + p.count};
  }
  static std::string BodyName(TECSEntity body) { return body.Get<TSpaceBody>().name; }
  // Devices are compared by name and in their stored order, up to deviceCount; an empty
  // requirement gives an empty vector.
  static std::vector<std::string> DeviceNames(const TPayloadRequirement& r) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < r.deviceCount; ++i)
      names.push_back(r.devices[size_t(i)].Get<TDevice>().name);
    return names;
  }
};

using enum TMissionKind;
using enum TSCClass;

TEST_F(ProgrammeMissions, NumberedTwoToFortySevenInCreationOrder) {
  EXPECT_EQ(W().Count<TIsPrimary>(), 46);
  EXPECT_EQ(W().Count<TMission>(), 46);
  std::vector<int32_t> ids;
  // The ids are taken in storage order and not sorted, so the comparison below fails on a swapped
  // pair as well as on a gap or a duplicate.
  for (TECSEntity e : W().Storage<TMission>().Entities()) ids.push_back(e.Get<TMissionId>().v);
  std::vector<int32_t> expected;
  for (int32_t id = 2; id <= 47; ++id) expected.push_back(id);
  EXPECT_EQ(ids, expected);
  // The counter holds the last number given out, not the next free one: 46 missions numbered from
  // 2 end at 47.
  EXPECT_EQ(W().Singleton<TGlobalMissionId>().v, 47);
}

// A sample of missions across different bodies, kinds and craft classes. The trace carries the
// mission name, so a failed expectation in the loop shows which row it belongs to.
TEST_F(ProgrammeMissions, TableValues) {
  struct TCase {
    int32_t id;
    const char* name;
    const char* body;
    TMissionKind kind;
    int32_t crew;
    TSCClass scClass;
    std::vector<std::string> devices;
    // A mission can pay in money alone: number 15 has zero support and science and 4500 money.
    TMissionReward reward;  // support, MonthScience, Months, money
  };
  // clang-format off
  const TCase cases[] = {
      {2, "Испытательный запуск", "Земля", mkOrbit, 0, scTest, {}, {100, 250, 1, 0}},
      {5, "Животное в космосе", "Земля", mkOrbit, 0, scCapsule, {"СЖО"}, {250, 300, 2, 0}},
      {8, "КА для спуска на Венеру", "Венера", mkLand, 0, scLander, {}, {500, 283, 9, 0}},
      {15, "Коммерческий спутник", "Земля", mkOrbit, 0, scSatellite, {}, {0, 0, 1, 4500}},
      {16, "Пилотируемая высадка на Луне", "Луна", mkLand, 3, scMannedLander, {"Улучшенная СЖО"}, {2000, 550, 6, 0}},
      {23, "Обитаемый аэростат «Венера»", "Венера", mkOrbit, 3, scAerostat, {"Регенеративная СЖО"}, {2200, 266, 30, 0}},
      {25, "Гелиевый завод — Юпитер", "Юпитер", mkOrbit, 0, scRefinery, {}, {2600, 183, 60, 0}},
      {32, "Большое путешествие", "Юпитер", mkFlyby, 0, scInterplanetary, {}, {2700, 52, 158, 0}},
      {36, "Исследование Марса", "Марс", mkLand, 0, scLander, {"Радар", "Камера"}, {1750, 165, 43, 0}},
      {47, "Орбита вокруг Плутона", "Плутон", mkOrbit, 0, scInterplanetary, {}, {2200, 47, 180, 0}},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TECSEntity e = Mission(c.id);
    const TMission m = e.Get<TMission>();
    EXPECT_EQ(m.name, c.name);
    EXPECT_EQ(BodyName(m.body), c.body);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.crew, c.crew);
    EXPECT_EQ(e.Get<TPayloadRequirement>().scClass, c.scClass);
    EXPECT_EQ(DeviceNames(e.Get<TPayloadRequirement>()), c.devices);
    EXPECT_EQ(e.Get<TMissionReward>(), c.reward);
    // A mission that has not been started is recognised by the absence of TMissionStatus, not by a
    // status value.
    EXPECT_FALSE(e.Has<TMissionStatus>());
  }
}

// Texts are compared exactly. The trailing space in the texts of missions 15 and 16 is part of the
// expected value, and mission 5 has an empty description rather than a missing one.
TEST_F(ProgrammeMissions, Descriptions) {
  EXPECT_EQ(Mission(2).Get<TMission>().desc,
            "Исследуйте возможности реактивного движения запустив тестовую ракету на "
            "суборбитальную траекторию");
  EXPECT_EQ(Mission(3).Get<TMission>().desc, "Отправьте простой аппарат на околоземную орбиту");
  EXPECT_EQ(Mission(4).Get<TMission>().desc, "Исследуйте Луну с помощью аппарата на ее орбите");
  EXPECT_EQ(Mission(7).Get<TMission>().desc,
            "Отправьте на орбиту и верните назад капсулу с человеком на борту");
  EXPECT_EQ(Mission(15).Get<TMission>().desc,
            "Выведите телекоммуникационный спутник на высокую орбиту ");
  EXPECT_EQ(Mission(16).Get<TMission>().desc, "Высадите человека на Луну ");
  EXPECT_EQ(Mission(5).Get<TMission>().desc, "");
}

TEST_F(ProgrammeMissions, BasesCarryTheirIncome) {
  const std::vector<std::pair<int32_t, int32_t>> bases = {{21, 100}, {22, 50},  {23, 60}, {24, 60},
                                                          {25, 120}, {26, 140}, {27, 80}, {28, 85},
                                                          {31, 50},  {38, 90}};
  // Both counts equal the length of the list below. Since its ten ids are distinct, a base or an
  // income on some other mission would make a count too high.
  EXPECT_EQ(W().Count<TIsBase>(), 10);
  EXPECT_EQ(W().Count<TIncomeOnComplete>(), 10);
  for (auto [id, income] : bases) {
    EXPECT_TRUE(Mission(id).Has<TIsBase>()) << id;
    EXPECT_EQ(Mission(id).Get<TIncomeOnComplete>().science, income) << id;
  }
}

// The estimate is an entity of its own that the mission points to through payload. Its TPartData
// reads name, mass, cost, time, and the figures may come from different craft: the capsule takes
// 1650 and 520 from one and 4 from another.
TEST_F(ProgrammeMissions, PayloadEstimatePrecedesItsMission) {
  struct TCase {
    int32_t id;
    TPartData part;
    int32_t reliability;
  };
  // clang-format off
  const TCase cases[] = {
      // Mass and cost from "Восток", time from "Союз".
      {5, {"Капсула", 1650, 520, 4}, 55},
      {2, {"Исследовательская ракета", 30, 80, 2}, 55},
      // Mass, cost and reliability from "Е-6", time from "4МВ".
      {36, {"Посадочный модуль", 2080, 720, 5}, 60},
      {35, {"Межпланетный корабль", 6040, 1560, 8}, 60},
      {16, {"Пилотируемый посадочный модуль", 9450, 2600, 8}, 55},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.id);
    TECSEntity mission = Mission(c.id);
    TECSEntity estimate = mission.Get<TMission>().payload;
    // The estimate is created immediately before its mission, so the two ids are neighbours.
    // Creating another entity between them would break this.
    EXPECT_EQ(estimate.Id + 1, mission.Id);
    EXPECT_EQ(estimate.Get<TPartData>(), c.part);
    EXPECT_EQ(estimate.Get<TPartReliability>().v, c.reliability);
    EXPECT_TRUE(estimate.Has<TPayloadPart>());
    const TPayloadConfig config = estimate.Get<TPayloadConfig>();
    // An estimate carries a general name such as "Капсула" and no chosen craft: type and energy
    // source stay null and the device count is zero, even where the mission itself requires
    // devices.
    EXPECT_TRUE(config.scType.IsNull());
    EXPECT_TRUE(config.energySource.IsNull());
    EXPECT_EQ(config.deviceCount, 0);
  }
}

// A bare world with no craft types at all, so nothing but the required device can add to the
// estimate. Its mass 20, cost 30 and time 1 come through unchanged, the name still follows the
// class scRover, and the reliability is 100.
TEST_F(ProgrammeMissions, EstimateWithoutAnyHullOfTheClass) {
  TECSWorld world;
  // AddMission numbers the mission from this singleton, so it has to exist first. Starting at 1
  // makes the first mission number 2, as in a real new game.
  world.NewEntity().Add(TGlobalMissionId{1});
  TECSEntity body = world.NewEntity();
  TECSEntity device = world.NewEntity();
  device.Add(TDevice{"Камера", 20, 30, 1, 3, 75});
  const TECSEntity devices[] = {device};
  TECSEntity mission =
      AddMission(world, body, "Проба", "", mkOrbit, 0, 3, 100, 10, devices, scRover);
  EXPECT_EQ(mission.Get<TMission>().payload.Get<TPartData>(), (TPartData{"Планетоход", 20, 30, 1}));
  EXPECT_EQ(mission.Get<TMission>().payload.Get<TPartReliability>().v, 100);
  EXPECT_EQ(mission.Get<TMissionId>().v, 2);
  // The science total is spread over the duration in whole points: 100 over 3 months is stored as
  // 33 a month. Support stays 10 and money 0.
  EXPECT_EQ(mission.Get<TMissionReward>(), (TMissionReward{10, 33, 3, 0}));
}

TEST_F(ProgrammeMissions, Prerequisites) {
  EXPECT_EQ(Prereqs(Mission(2)), std::vector<int32_t>{});
  EXPECT_EQ(Prereqs(Mission(3)), std::vector<int32_t>{2});
  EXPECT_EQ(Prereqs(Mission(4)), std::vector<int32_t>{3});
  EXPECT_EQ(Prereqs(Mission(7)), std::vector<int32_t>{3});
  EXPECT_EQ(Prereqs(Mission(10)), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(Prereqs(Mission(16)), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(Prereqs(Mission(21)), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(Prereqs(Mission(24)), std::vector<int32_t>{3});
  EXPECT_EQ(Prereqs(Mission(47)), std::vector<int32_t>{3});
  // All 46 missions except number 2 hold the component, which makes mission 2 the single starting
  // point of the programme.
  EXPECT_EQ(W().Count<TMissionPrereq>(), 45);
}

// A TMissionStage reads name, time, percentage of the mission's delta-V, kind, body. The two Moon
// stages hold 25 and 75, which add up to 100.
TEST_F(ProgrammeMissions, StageLists) {
  EXPECT_EQ(W().Count<TMissionStages>(), 46);
  EXPECT_EQ(W().Count<TMissionStage>(), 115);

  const auto moon = Stages(Mission(4));
  ASSERT_EQ(moon.size(), 2u);
  // The body is taken from the mission itself, so the stages must point to the same entity and not
  // merely to one with an equal name.
  const TECSEntity luna = Mission(4).Get<TMission>().body;
  EXPECT_EQ(moon[0].Get<TMissionStage>(),
            (TMissionStage{"Переход к Луне", 0, 25, TMissionStageKind::mskInjection, luna}));
  EXPECT_EQ(moon[1].Get<TMissionStage>(),
            (TMissionStage{"Орбита Луны", 0, 75, TMissionStageKind::mskOrbit, luna}));

  const auto crewedLanding = Stages(Mission(16));
  ASSERT_EQ(crewedLanding.size(), 4u);
  EXPECT_EQ(crewedLanding[2].Get<TMissionStage>().kind, TMissionStageKind::mskSurfaceOps);
  EXPECT_EQ(BodyName(crewedLanding[2].Get<TMissionStage>().body), "Луна");
  // A stage has its own body, which may differ from the mission's: the crewed Moon landing ends
  // with a stage at the Earth.
  EXPECT_EQ(BodyName(crewedLanding[3].Get<TMissionStage>().body), "Земля");

  const auto grandTour = Stages(Mission(32));
  ASSERT_EQ(grandTour.size(), 6u);
  std::vector<std::string> bodies;
  std::vector<int32_t> times;
  for (TECSEntity s : grandTour) {
    bodies.push_back(BodyName(s.Get<TMissionStage>().body));
    times.push_back(s.Get<TMissionStage>().time);
  }
  EXPECT_EQ(bodies,
            (std::vector<std::string>{"Юпитер", "Юпитер", "Сатурн", "Уран", "Нептун", "Плутон"}));
  // Times rise along the list and the last, 152, still lies inside the mission's 158 months.
  EXPECT_EQ(times, (std::vector<int32_t>{0, 20, 44, 92, 128, 152}));
  EXPECT_EQ(grandTour[5].Get<TMissionStage>().name, "Пролет Плутона");

  const auto pluto = Stages(Mission(47));
  ASSERT_EQ(pluto.size(), 3u);
  EXPECT_EQ(pluto[2].Get<TMissionStage>(),
            (TMissionStage{"Выход на орбиту", 176, 70, TMissionStageKind::mskInjection,
                           Mission(47).Get<TMission>().body}));

  // Stage entities follow their mission's list, in mission order.
  EXPECT_LT(Stages(Mission(2))[0].Id, Stages(Mission(3))[0].Id);
  // Stages of one mission are created back to back, so their ids are consecutive.
  EXPECT_EQ(Stages(Mission(4))[0].Id + 1, Stages(Mission(4))[1].Id);
}

// The pass splits the mission's total by the stage percentages. For mission 4 the total is 13000,
// and 25 and 75 percent give 3250 and 9750. Mission 32 splits 14000 into 10, four times 15 and 30
// percent, so the parts add up to the total again.
TEST_F(ProgrammeMissions, StageDeltaVPass) {
  struct TCase {
    int32_t id;
    std::vector<int32_t> dv;
  };
  // clang-format off
  const TCase cases[] = {
      {2, {2000}},             // suborbital, whatever the body
      {4, {3250, 9750}},       // Moon orbit 13000
      {6, {9500}},             // override
      {15, {12000}},           // override
      {8, {2875, 8625}},       // Venus landing 11500
      {13, {2100, 2100, 9800}},
      {32, {1400, 2100, 2100, 2100, 2100, 4200}},  // Jupiter flyby 14000
      {35, {1150, 3450, 1150, 5750}},
  };
  // clang-format on
  for (const TCase& c : cases) EXPECT_EQ(StageDeltaV(Mission(c.id)), c.dv) << c.id;
  EXPECT_EQ(Mission(2).Get<TMission>().kind, mkOrbit);
  // The kind of mission 2 is mkOrbit, so the kind alone cannot tell it from a real orbit flight.
  // The TSuborbital marker does, and its single stage gets 2000.
  EXPECT_TRUE(Mission(2).Has<TSuborbital>());
  EXPECT_EQ(W().Count<TSuborbital>(), 1);
  EXPECT_EQ(Mission(6).Get<TMissionDeltaVOverride>().dv, 9500);
  // An override replaces the value of the body: an Earth orbit is 9000 in the body table, but this
  // mission's stage gets 12000.
  EXPECT_EQ(Mission(15).Get<TMissionDeltaVOverride>().dv, 12000);
  EXPECT_EQ(W().Count<TMissionDeltaVOverride>(), 2);
}

TEST_F(ProgrammeMissions, LandingMissionsMarkTheirLastStage) {
  EXPECT_TRUE(Stages(Mission(8))[1].Has<TStageLanding>());
  EXPECT_FALSE(Stages(Mission(8))[0].Has<TStageLanding>());
  EXPECT_TRUE(Stages(Mission(35))[3].Has<TStageLanding>());
  EXPECT_EQ(Stages(Mission(35))[3].Get<TMissionStage>().name, "Сближение с кометой");
  int32_t landings = 0;
  for (TECSEntity e : W().Storage<TMission>().Entities()) {
    const bool land = e.Get<TMission>().kind == mkLand;
    landings += land;
    const auto stages = Stages(e);
    // back() needs a non-empty list, so each mission must have at least one stage. The marker has
    // to be there for mkLand and absent for the other kinds.
    EXPECT_EQ(stages.back().Has<TStageLanding>(), land) << e.Get<TMission>().name;
  }
  // The loop looks at last stages only. An equal total shows that no earlier stage carries the
  // marker either.
  EXPECT_EQ(W().Count<TStageLanding>(), landings);
  EXPECT_EQ(landings, 13);
}

// Ten is the largest list accepted and eleven the first refused. The mission here is a bare
// entity, so the builder needs no TMission on it.
TEST(MissionStagesBuilder, MoreThanTenStagesIsAnAssertionFailure) {
  TECSWorld world;
  TECSEntity mission = world.NewEntity();
  const std::vector<TMissionStage> eleven(11, TMissionStage{"Этап", 0, 10, {}, TECSEntity::Null()});
  EXPECT_THROW(SetMissionStages(mission, eleven), EAssertionFailed);
  const std::vector<TMissionStage> ten(10, TMissionStage{"Этап", 0, 10, {}, TECSEntity::Null()});
  // The same entity is used again after the refusal, so a rejected list must not stop a later
  // valid one from being stored.
  SetMissionStages(mission, ten);
  EXPECT_EQ(mission.Get<TMissionStages>().count, 10);
}

}  // namespace
