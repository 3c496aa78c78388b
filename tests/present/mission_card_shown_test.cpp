// The mission card's record (what the space overview draws), its button, and the mission a
// station card leads to.
#include <gtest/gtest.h>

#include "common/mission_test_world.h"
#include "mechanics/actions/mission_actions.h"
#include "present/mission_card_shown.h"

namespace {

// Checks the mission card's record, the check and the action behind its button, and the lookup
// from a station to a mission. SetUp builds a one-stage orbital mission and starts the world, so a
// test begins with an offer that has no TMissionStatus. The tests then change components on the
// entities and ask for a new record or lookup after each change.
class MissionCard : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Mission = AddMission("Спутник", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 5000}});
    Start();
  }
  TECSEntity Mission;
};

TEST_F(MissionCard, AnOfferShowsItsRequirementsDotsAndTheAcceptButton) {
  const TMissionCardShown view = MissionCardShown(Mission);
  EXPECT_EQ(view.Name, "ЭТАП: Спутник");
  EXPECT_EQ(view.Body, Earth);
  EXPECT_EQ(view.Reward, "100🧪  100❤");
  EXPECT_TRUE(view.DotsShown);
  // SetUp adds no payload design, so the first line reports that instead of a mass.
  EXPECT_EQ(view.Lines[0], "ПН: не создан дизайн");
  EXPECT_EQ(view.Lines[1], "ΔV: 5000 м/с");
  EXPECT_EQ(view.Dots[0], TDotState::Possible);
  EXPECT_EQ(view.Button, "Принять");
  EXPECT_FALSE(view.Accepted);
  EXPECT_TRUE(CanUseMissionCard(Mission));

  // With every slot taken the card's button is blocked, for the same reason the action gives.
  World.SingletonEntity<TMaxMissions>().Set(TMaxMissions{0});
  EXPECT_EQ(MissionCardShown(Mission).Button, "Заблокировано");
  EXPECT_EQ(CanUseMissionCard(Mission).Code, TRefusal::MissionLimit);
  EXPECT_EQ(UseMissionCard(Mission).Code, TRefusal::MissionLimit);
  // A refused accept must leave no status behind, since the status is what the next test reads as
  // acceptance.
  EXPECT_FALSE(Mission.Has<TMissionStatus>());
}

TEST_F(MissionCard, TheButtonAcceptsAnOfferThenOpensItUntilItIsOver) {
  ASSERT_TRUE(UseMissionCard(Mission));
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::SelectingPayload);
  TMissionCardShown view = MissionCardShown(Mission);
  EXPECT_TRUE(view.Accepted);
  EXPECT_FALSE(view.DotsShown);
  EXPECT_EQ(view.Lines[0], "Выберите нагрузку");
  EXPECT_EQ(view.LineShown[1], false);
  // Opening an accepted mission changes nothing.
  EXPECT_TRUE(UseMissionCard(Mission));
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::SelectingPayload);

  // Setting the status by hand reaches building, and later failure, without running the steps
  // between.
  Mission.Set(TMissionStatus::BuildingPayload);
  Mission.Put(TFutureEvent{Date() + 3, "готово"});
  view = MissionCardShown(Mission);
  // The event is at Date() + 3, so the months left are (Date() + 3) - Date() = 3.
  EXPECT_EQ(view.Lines[1], "осталось 3 мес.");
  EXPECT_EQ(view.Button, "Посмотреть");
  EXPECT_FALSE(view.Highlight);

  Mission.Set(TMissionStatus::Failed);
  view = MissionCardShown(Mission);
  EXPECT_EQ(view.Button, "Завершено");
  EXPECT_EQ(CanUseMissionCard(Mission).Code, TRefusal::MissionOver);
}

TEST_F(MissionCard, AStationLeadsToItsAcceptedMissionElseItsFirstRepairElseItsSupply) {
  const TECSEntity station = World.NewEntity();
  EXPECT_TRUE(StationCardMission(station).IsNull());
  const TECSEntity supply = World.NewEntity();
  supply.Add(TResupplyMission{station});
  EXPECT_EQ(StationCardMission(station), supply);
  const TECSEntity repair = World.NewEntity();
  repair.Add(TRepairMission{station});
  EXPECT_EQ(StationCardMission(station), repair);
  // The repair still stands without a status, so this shows that acceptance outranks the
  // repair-before-supply order.
  supply.Add(TMissionStatus::SelectingPayload);
  EXPECT_EQ(StationCardMission(station), supply);
}

}  // namespace
