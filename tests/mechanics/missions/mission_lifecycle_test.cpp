// Offers and availability of missions, and the player's preparation actions: accepting, building
// the payload and the rocket, planning the launch; which missions wait for the player.
#include <gtest/gtest.h>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/missions/mission_launch_dates.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "common/mission_test_world.h"

namespace {

// The mission starts without a status, as a plain offer. Tests either walk it forward with the
// player's actions or call Prepare to drop it straight into a later status with its payload and
// rocket chosen, then check what an action changed and, after a refusal, what it left alone.
class MissionActions : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Mission = AddMission("Спутник", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 5000}});
    Payload = AddPayloadDesign(Hull);
    Rocket = AddRocketDesign("Р-1");
    Start();
  }
  // Writes the level alone. The antenna and administration cases call Refresh before asking about
  // its effect.
  void SetLevel(TBuildingKind kind, int32_t level) {
    FindBuilding(World, kind).Set(TBuildingLevel{level});
  }
  // The value is a percentage added to the base: -50 turns a cost of 120 into 60, and 100 doubles
  // it.
  void SetBonus(TGlobalBonus index, int32_t value) {
    World.SingletonRef<TTotalGlobalBonuses>().v[size_t(index)] = value;
  }
  TECSEntity Mission, Payload, Rocket;
};

// Each extra mission breaks a single condition, so a wrong answer points at the rule behind it.
// The conditions are then lifted one at a time.
TEST_F(MissionActions, OfferedWhenRangeCrewAndPrerequisitesAllow) {
  const TECSEntity saturn = AddBody("Сатурн", TSpaceRange::Outer, {15500, 18000, 0}, {10, 2});
  const TECSEntity far = AddMission("Далеко", {});
  far.GetPtr<TMission>().body = saturn;
  const TECSEntity crewed = AddMission("Экипаж", {}, TSCClass::scSatellite, 1);
  const TECSEntity follower = AddMission("Следом", {});
  // The id 99 lies beyond the count of 1. Were it read as well, finishing Mission would not be
  // enough to open the follower.
  follower.Add(TMissionPrereq{{Mission.Get<TMissionId>().v, 99}, 1});
  const TECSEntity done = AddMission("Сделано", {});
  // The presence of the mark is what counts: a finishing date of 0 is still finished.
  done.Add(TPrimaryFinished{0});

  EXPECT_TRUE(MissionOffered(Mission));
  EXPECT_FALSE(MissionOffered(far));       // Outer is beyond the antenna
  EXPECT_FALSE(MissionOffered(crewed));    // no cosmonaut centre
  EXPECT_FALSE(MissionOffered(follower));  // its prerequisite is not finished
  EXPECT_FALSE(MissionOffered(done));

  AddFreeBuilding(TBuildingKind::bkCosmonautCenter, 1);
  EXPECT_TRUE(MissionOffered(crewed));
  Mission.Add(TPrimaryFinished{0});
  EXPECT_TRUE(MissionOffered(follower));  // only the first `count` ids matter
  SetLevel(TBuildingKind::bkAntenna, 4);
  // The antenna's new level is followed by a refresh before the question, whereas the finish mark
  // on Mission counted at once.
  Refresh();
  EXPECT_TRUE(MissionOffered(far));
}

// Availability is a separate question from being offered: it asks whether the player could make a
// suitable payload at all.
TEST_F(MissionActions, AvailableWhenHullAndDevicesAreResearched) {
  // The hull exists but its research is not done, so the capsule mission fails on research and not
  // for want of a hull of its class.
  const TECSEntity lockedHull = AddHull("Капсула-Т", TSCClass::scCapsule, false);
  const TECSEntity capsule = AddMission("Капсула", {}, TSCClass::scCapsule);
  const TECSEntity camera = AddDevice("Камера-Т", false);
  const TECSEntity photo = AddMission("Съёмка", {});
  TPayloadRequirement& req = photo.GetPtr<TPayloadRequirement>();
  // Devices sit in a fixed array read up to deviceCount, so the slot and the count must be set
  // together.
  req.devices[0] = camera;
  req.deviceCount = 1;
  const TECSEntity contract = AddMission("Заказ", {}, TSCClass::scLander);
  contract.Add(TFixedPayload{});

  EXPECT_TRUE(MissionAvailable(Mission));
  EXPECT_FALSE(MissionAvailable(capsule));
  EXPECT_FALSE(MissionAvailable(photo));
  EXPECT_TRUE(MissionAvailable(contract));  // the payload is supplied

  // The completion mark belongs on the node that the hull or device requires, not on the part
  // itself. Availability follows without a refresh.
  lockedHull.Get<TResearchRequired>().e.Add(TResearchComplete{});
  camera.Get<TResearchRequired>().e.Add(TResearchComplete{});
  EXPECT_TRUE(MissionAvailable(capsule));
  EXPECT_TRUE(MissionAvailable(photo));
}

// A refused acceptance must leave no status behind, and a second acceptance is refused because the
// first one gave the mission a status.
TEST_F(MissionActions, AcceptOnlyAnAvailableMissionWithoutStatus) {
  const TECSEntity locked = AddMission("Закрыто", {}, TSCClass::scCapsule);
  EXPECT_FALSE(AcceptMission(locked));
  EXPECT_FALSE(locked.Has<TMissionStatus>());

  Mission.Add(TMissionAwardBonus{5, 0, 0});  // collected earlier: kept
  ASSERT_TRUE(AcceptMission(Mission));
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::SelectingPayload);
  EXPECT_EQ(Mission.Get<TMissionAwardBonus>(), (TMissionAwardBonus{5, 0, 0}));
  EXPECT_FALSE(AcceptMission(Mission));

  const TECSEntity other = AddMission("Другая", {});
  ASSERT_TRUE(AcceptMission(other));
  // With no earlier award record, acceptance creates one filled with zeros.
  EXPECT_EQ(other.Get<TMissionAwardBonus>(), (TMissionAwardBonus{0, 0, 0}));
  // Two accepted missions sit on the boundary: administration level 3 still has room for another,
  // level 2 does not.
  EXPECT_EQ(AcceptedMissionCount(World), 2);
  EXPECT_TRUE(MissionSlotFree(World));  // administration level 3
  SetLevel(TBuildingKind::bkAdministration, 2);
  Refresh();
  EXPECT_FALSE(MissionSlotFree(World));
}

TEST_F(MissionActions, BuildPayloadPaysTheBonusedCostAndSchedulesTheBuild) {
  // A date other than zero proves that the event stores a due date and not a duration: 10 + 6
  // months = 16.
  Date() = 10;
  Money() = 200;
  SetBonus(TGlobalBonus::PayloadCost, -50);
  SetBonus(TGlobalBonus::PayloadTime, 100);
  // This refusal must cost nothing, or the 140 checked after the real build would not come out.
  EXPECT_FALSE(BuildMissionPayload(Mission));  // not accepted yet

  Payload.Set(TPayloadProject{"Фото-1"});  // the hull's part is "Спутник-Т"
  Prepare(Mission, TMissionStatus::SelectingPayload, Payload);
  ASSERT_TRUE(BuildMissionPayload(Mission));
  EXPECT_EQ(Money(), 140);  // 120 − 50 %
  EXPECT_EQ(Mission.Get<TFutureEvent>(), (TFutureEvent{16, "Создание Фото-1 завершено"}));  // 3 × 2
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::BuildingPayload);
}

// A refusal is all or nothing: money, event and status stay as they were. With 119 against a cost
// of 120, the check is one unit short.
TEST_F(MissionActions, BuildPayloadRefusals) {
  Money() = 119;
  ASSERT_TRUE(AcceptMission(Mission));
  EXPECT_FALSE(BuildMissionPayload(Mission));  // the estimate has no hull: nothing chosen yet
  Prepare(Mission, TMissionStatus::SelectingPayload, Payload);
  EXPECT_FALSE(BuildMissionPayload(Mission));  // 120 needed
  EXPECT_EQ(Money(), 119);
  EXPECT_FALSE(Mission.Has<TFutureEvent>());
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::SelectingPayload);
}

// Success here does not mean that a build was started. The mission skips BuildingPayload, pays
// nothing and gets no event to wait for.
TEST_F(MissionActions, SuppliedPayloadNeedsNoBuild) {
  Mission.Add(TFixedPayload{});
  ASSERT_TRUE(AcceptMission(Mission));
  ASSERT_TRUE(BuildMissionPayload(Mission));
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::SelectingRocket);
  EXPECT_EQ(Money(), 200);
  EXPECT_FALSE(Mission.Has<TFutureEvent>());
}

TEST_F(MissionActions, BuildRocketPaysTheBonusedCost) {
  const TStageStats stats = Rocket.Get<TStageStats>();
  // Cost and time are taken from these statistics, so the rocket must have been calculated without
  // an error for the sums below to mean anything.
  ASSERT_TRUE(stats.error.empty());
  Money() = 100000;
  SetBonus(TGlobalBonus::RocketCost, 100);
  Prepare(Mission, TMissionStatus::SelectingRocket, Payload);
  EXPECT_FALSE(BuildMissionRocket(Mission));  // no rocket chosen
  Mission.Put(TSelectedRocket{Rocket});
  ASSERT_TRUE(BuildMissionRocket(Mission));
  EXPECT_EQ(Money(), 100000 - 2 * stats.cost);
  // The date is still 0 and no time bonus is set, so the due date equals the build time.
  EXPECT_EQ(Mission.Get<TFutureEvent>(), (TFutureEvent{stats.time, "Создание Р-1 завершено"}));
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::BuildingRocket);

  Money() = 0;
  // Puts the mission back to choosing with the rocket already selected, leaving the lack of money
  // as the reason for refusal.
  Prepare(Mission, TMissionStatus::SelectingRocket, Payload, Rocket);
  EXPECT_FALSE(BuildMissionRocket(Mission));
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::SelectingRocket);
}

TEST_F(MissionActions, PlanLaunchNeedsABigEnoughPadAndAReachableDate) {
  Prepare(Mission, TMissionStatus::SelectingLaunch, Payload, Rocket);
  // Fixes the premise of the pad check: a rocket needing only a small pad would not be refused at
  // level 1.
  ASSERT_EQ(Rocket.Get<TAddStagesStats>().need_launchpad, TLaunchSize::Medium);
  EXPECT_FALSE(PlanLaunch(Mission, 1));  // pad level 1 takes only small rockets
  SetLevel(TBuildingKind::bkLaunchPad, 2);

  // The date's penalty (100 m/s one month after the window) pushes the need past what the
  // rocket gives by one metre per second.
  const int32_t achieved = MissionAchievedDv(Mission);
  ASSERT_GT(achieved, 1000);
  // If the rocket gives 5000, the stage needs 4901. In month 1 the penalty makes that 5001, one
  // too many; in month 12 the penalty is 0 and 4901 fits. Refresh then carries the stage's need
  // into the mission's requirements.
  Mission.Get<TMissionStages>().stages[0].Set(TNeededDeltaV{achieved - 99});
  Refresh();
  EXPECT_FALSE(PlanLaunch(Mission, 1));
  EXPECT_FALSE(Mission.Has<TPlannedLaunch>());
  ASSERT_TRUE(PlanLaunch(Mission, 12));  // the best month of the next window
  EXPECT_EQ(Mission.Get<TPlannedLaunch>().date, 12);
  EXPECT_EQ(Mission.Get<TFutureEvent>(), (TFutureEvent{12, "Запуск Р-1"}));
  // Planning only schedules the event. The status moves to Launch when that event completes on a
  // turn.
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::SelectingLaunch);
}

// A pending event means that the mission waits for time, not for the player. Money matters while
// choosing a payload, where 99 against 100 is too little, but the rocket and launch choices wait
// for the player even with no money.
TEST_F(MissionActions, WhichMissionsWaitForThePlayer) {
  Money() = 100;  // the estimate payload costs 100
  const struct {
    TMissionStatus status;
    bool planned, event;
    int32_t money;
    bool waits;
  } cases[] = {
      {TMissionStatus::SelectingPayload, false, false, 100, true},
      {TMissionStatus::SelectingPayload, false, false, 99, false},
      {TMissionStatus::BuildingPayload, false, true, 100, false},
      {TMissionStatus::SelectingRocket, false, false, 0, true},
      {TMissionStatus::SelectingLaunch, false, false, 0, true},
      {TMissionStatus::SelectingLaunch, true, true, 0, false},
      {TMissionStatus::Launch, false, false, 0, true},
      {TMissionStatus::Flight, false, false, 0, true},
      {TMissionStatus::Flight, false, true, 0, false},
      {TMissionStatus::Complete, false, false, 0, false},
      {TMissionStatus::Failed, false, false, 0, false},
  };
  // A mission that has not been accepted has no status and asks for nothing.
  EXPECT_FALSE(MissionNeedsAction(Mission));
  for (const auto& c : cases) {
    Mission.Put(c.status);
    Money() = c.money;
    if (c.planned) Mission.Put(TPlannedLaunch{3});
    if (c.event) Mission.Put(TFutureEvent{3, "событие"});
    EXPECT_EQ(MissionNeedsAction(Mission), c.waits) << int(c.status) << " " << c.money;
    // Each row must start with only its status. An event left from the planned launch would make
    // the following Launch row look busy.
    if (Mission.Has<TPlannedLaunch>()) Mission.Remove<TPlannedLaunch>();
    if (Mission.Has<TFutureEvent>()) Mission.Remove<TFutureEvent>();
  }
}

}  // namespace
