// The mission systems: requirements, status steps at completed events, monthly marking and
// clean-up of finished missions, cancellation and the withdrawal of expired offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "common/mission_test_world.h"

namespace {

// Compares whole texts, so a message must match to the last character, unlike a search for a
// fragment.
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The tests put a mission into some state by hand, then run the systems through NextTurn, which
// also moves the date and returns the month's messages, or through Refresh, which updates without
// passing a month. Two stages with different needs let sums and stage changes show.
class MissionSystems : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Mission = AddMission("Спутник", {{"Переход", 0, 25, TMissionStageKind::mskInjection, 1000},
                                     {"Орбита", 0, 75, TMissionStageKind::mskOrbit, 3000}});
    Payload = AddPayloadDesign(Hull);
    Rocket = AddRocketDesign("Р-1");
    Start();
  }
  // A design without an experience record gives the default record's value instead of failing on a
  // direct Get.
  int32_t XP(TECSEntity design) {
    TDesignXP xp;
    design.TryGet(xp);
    return xp.xp;
  }
  // A contract made like the generated ones: its own payload and stage entities.
  TECSEntity AddContract() {
    const TECSEntity contract = AddMission("Заказ", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 900}});
    // Without this mark the mission is outside the programme, so clean-up destroys it instead of
    // finishing it or offering it again.
    contract.Remove<TIsPrimary>();
    const TECSEntity source = World.NewEntity();
    // The template lives on an entity of its own and points at Mission; the contract only refers
    // to that source.
    source.Add(TContractTemplate{Mission, 1.0f, 1.0f, "", ""});
    contract.Add(TContractSource{source});
    return contract;
  }
  TECSEntity Mission, Payload, Rocket;
};

TEST_F(MissionSystems, RequirementsSumTheStagesAndReadThePayloadMass) {
  // 1000 + 3000 from the two stages, and 500 from the mission's own payload.
  EXPECT_EQ(Mission.Get<TMissionRequirements>(), (TMissionRequirements{4000, 500}));
  // A stage with no stated need adds nothing to the sum, leaving 1000.
  Mission.Get<TMissionStages>().stages[1].Remove<TNeededDeltaV>();
  // The mass comes from the payload belonging to the mission, not from the design the player
  // selects.
  Mission.Get<TMission>().payload.GetPtr<TPartData>().weight = 750;
  Refresh();
  EXPECT_EQ(Mission.Get<TMissionRequirements>(), (TMissionRequirements{1000, 750}));
}

// Follows one mission from payload choice to flight. Every step needs an event that is due, and
// one turn moves the mission by a single step even when the next status could follow.
TEST_F(MissionSystems, EachCompletedEventMovesAMissionOneStep) {
  Money() = 100000;
  // Ample money and a level 3 pad keep the build and launch actions from refusing, so only the
  // events decide the pace.
  FindBuilding(World, TBuildingKind::bkLaunchPad).Set(TBuildingLevel{3});
  // The player's name for the design, not its hull's, names what was built.
  Payload.Set(TPayloadProject{"Фото-1"});
  Prepare(Mission, TMissionStatus::SelectingPayload, Payload);
  ASSERT_TRUE(BuildMissionPayload(Mission));  // 3 months
  NextTurn();
  NextTurn();
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::BuildingPayload);
  EXPECT_TRUE(Contains(NextTurn(), "Создание Фото-1 завершено"));
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::SelectingRocket);

  Mission.Put(TSelectedRocket{Rocket});
  ASSERT_TRUE(BuildMissionRocket(Mission));
  // Replaces the real build time to save turns. The message expected next is worded differently
  // from this event's text, so it is composed at the status step and not copied from the event.
  Mission.Set(TFutureEvent{Date(), "Создание Р-1 завершено"});  // due at once
  EXPECT_TRUE(Contains(NextTurn(), "Создание ракеты Р-1 завершено"));
  // Not on to Launch in the same turn.
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::SelectingLaunch);

  ASSERT_TRUE(PlanLaunch(Mission, Date() + 1));
  EXPECT_TRUE(Contains(NextTurn(), "Миссия Спутник готова к запуску"));
  EXPECT_EQ(Mission.Get<TMissionStatus>(), TMissionStatus::Launch);
  EXPECT_TRUE(MissionNeedsAction(Mission));

  // The launch itself is bypassed: status, stage and a due event are set by hand so that only the
  // step from stage 1 to stage 2 is tested.
  Mission.Set(TMissionStatus::Flight);
  Mission.Add(TCurrentStage{1});
  Mission.Add(TFutureEvent{Date(), "Следующий этап Спутник"});
  EXPECT_TRUE(Contains(NextTurn(), "Следующий этап миссии Спутник готов к исполнению"));
  EXPECT_EQ(Mission.Get<TCurrentStage>().index, 2);
}

TEST_F(MissionSystems, MissionLogsLastOneMonth) {
  Prepare(Mission, TMissionStatus::Flight, Payload, Rocket);
  AddMissionMessage(Mission, "строка");
  NextTurn();
  // Counts over the whole world, so a message moved to another entity would also be noticed.
  EXPECT_EQ(World.Count<TMissionNotification>(), 0);
}

TEST_F(MissionSystems, CompletedProgrammeMissionIsFinishedForGood) {
  Date() = 7;
  // A separate design for TSelectedRB, so that its experience can be told apart from that of the
  // main rocket.
  const TECSEntity kick = AddRocketDesign("РБ-1");
  Prepare(Mission, TMissionStatus::Complete, Payload, Rocket);
  Mission.Add(TSelectedRB{kick});
  Mission.Add(TCurrentStage{2});
  Mission.Add(TStageComplete{TStageResult::Success});
  Mission.Add(TPlannedLaunch{5});
  Mission.Add(TLandingRewardHalf{});
  NextTurn();
  EXPECT_EQ(Mission.Get<TPrimaryFinished>().when, 7);  // before the date moves on
  // The test never adds TRemoveFinishedMission: the turn marks the finished mission itself and
  // must also clear the mark before it ends.
  for (bool left : {Mission.Has<TMissionStatus>(), Mission.Has<TCurrentStage>(),
                    Mission.Has<TStageComplete>(), Mission.Has<TPlannedLaunch>(),
                    Mission.Has<TRemoveFinishedMission>()})
    EXPECT_FALSE(left);
  // The finish mark alone keeps it out of the offers, as its status is already gone.
  EXPECT_FALSE(MissionOffered(Mission));
  // Each design flown gains 2 experience.
  EXPECT_EQ(XP(Rocket), 2);
  EXPECT_EQ(XP(kick), 2);
  EXPECT_EQ(XP(Payload), 2);
}

// Failure wipes the progress but leaves no finish mark, so the mission can be accepted again. The
// selected designs survive, unlike after a cancellation.
TEST_F(MissionSystems, FailedProgrammeMissionReturnsToTheOffers) {
  Prepare(Mission, TMissionStatus::Failed, Payload, Rocket);
  Mission.Add(TCurrentStage{1});
  Mission.Add(TMissionLinkLost{3});
  NextTurn();
  EXPECT_FALSE(Mission.Has<TMissionStatus>());
  EXPECT_FALSE(Mission.Has<TMissionAwardBonus>());
  EXPECT_FALSE(Mission.Has<TMissionLinkLost>());
  EXPECT_FALSE(Mission.Has<TPrimaryFinished>());
  EXPECT_EQ(Mission.Get<TSelectedRocket>().v, Rocket);  // choices stay
  EXPECT_TRUE(MissionOffered(Mission));
  EXPECT_TRUE(AcceptMission(Mission));
}

TEST_F(MissionSystems, ReducedProgrammeMissionIsOfferedAgainInFull) {
  // The stage needs are shares of these figures. For the landing, 25 % of 13500 is 3375 and 75 %
  // is 10125; for the orbit, 25 % of 13000 is 3250.
  const TECSEntity moon = AddBody("Луна", TSpaceRange::Lunar, {12500, 13000, 13500}, {7, 1});
  const TECSEntity landing =
      AddMission("Посадка", {{"Переход", 0, 25, TMissionStageKind::mskInjection, 3375},
                             {"Посадка", 2, 75, TMissionStageKind::mskLanding, 10125, true}},
                 TSCClass::scSatellite, 0, TMissionKind::mkLand);
  landing.GetPtr<TMission>().body = moon;
  Prepare(landing, TMissionStatus::Complete, Payload, Rocket);
  // Cut down to an orbit in flight: the landing stage left the list, the ΔV needs followed.
  landing.GetPtr<TMission>().kind = TMissionKind::mkOrbit;
  // Only the count shrinks. The landing stage keeps its slot in the array, so restoring the count
  // to 2 brings it back.
  landing.GetPtr<TMissionStages>().count = 1;
  landing.Get<TMissionStages>().stages[0].Set(TNeededDeltaV{3250});
  // Holds what clean-up needs to undo the cut: the full kind and the full number of stages.
  landing.Add(TReducedMission{TMissionKind::mkLand, TMissionKind::mkOrbit, 2});
  NextTurn();
  EXPECT_FALSE(landing.Has<TReducedMission>());
  // Completing the smaller goal does not finish the programme mission.
  EXPECT_FALSE(landing.Has<TPrimaryFinished>());
  EXPECT_FALSE(landing.Has<TMissionStatus>());
  EXPECT_EQ(landing.Get<TMission>().kind, TMissionKind::mkLand);
  EXPECT_EQ(landing.Get<TMissionStages>().count, 2);
  // Restoring the count is not enough: the first stage must also go from 3250 back to 3375 for
  // this sum to hold.
  EXPECT_EQ(landing.Get<TMissionRequirements>().delta_v, 3375 + 10125);
  EXPECT_TRUE(MissionOffered(landing));
}

TEST_F(MissionSystems, FinishedContractIsDestroyedWithWhatItOwns) {
  const TECSEntity contract = AddContract();
  // Both handles are taken beforehand, because once the contract is destroyed they can no longer
  // be reached through it.
  const TECSEntity payload = contract.Get<TMission>().payload;
  const TECSEntity stage = contract.Get<TMissionStages>().stages[0];
  Prepare(contract, TMissionStatus::Failed, Payload, Rocket);
  AddMissionMessage(contract, "строка");
  // The remove button: cleared by the update at once.
  contract.Add(TRemoveFinishedMission{});
  Refresh();
  EXPECT_FALSE(contract.Has<TMission>());
  EXPECT_FALSE(payload.Has<TPartData>());
  EXPECT_FALSE(stage.Has<TMissionStage>());
  EXPECT_EQ(World.Count<TMissionNotification>(), 0);
  EXPECT_TRUE(Payload.Has<TPayloadTemplate>());  // the design flown stays
}

// Cancelling clears the player's choices along with the progress, so nothing carries over into the
// next acceptance.
TEST_F(MissionSystems, CancellingMakesAPlainOfferAgain) {
  Money() = 1000;
  Prepare(Mission, TMissionStatus::SelectingPayload, Payload, Rocket);
  Mission.Put(TSelectedRB{Rocket});
  ASSERT_TRUE(BuildMissionPayload(Mission));
  // Added by hand to show that cancelling undoes a reduction too, not only the monthly clean-up.
  Mission.Add(TReducedMission{TMissionKind::mkLand, TMissionKind::mkOrbit, 2});
  Mission.GetPtr<TMission>().kind = TMissionKind::mkOrbit;
  AddMissionMessage(Mission, "строка");
  // A request that the update carries out: nothing changes until Refresh, and no month has to
  // pass.
  Mission.Add(TCancelMission{});
  Refresh();
  for (bool left : {Mission.Has<TMissionStatus>(), Mission.Has<TFutureEvent>(),
                    Mission.Has<TCancelMission>(), Mission.Has<TMissionAwardBonus>(),
                    Mission.Has<TSelectedPayload>(), Mission.Has<TSelectedRocket>(),
                    Mission.Has<TSelectedRB>(), Mission.Has<TReducedMission>()})
    EXPECT_FALSE(left);
  EXPECT_EQ(Mission.Get<TMission>().kind, TMissionKind::mkLand);  // the full goal is back
  EXPECT_EQ(World.Count<TMissionNotification>(), 0);
  EXPECT_EQ(Money(), 880);  // the payload's 120 is not returned
  EXPECT_TRUE(AcceptMission(Mission));
}

// An offer lives while the date is below its deadline. From date 0, the first turn gives 1 and the
// offer due at 2 remains; the second reaches 2 and removes it.
TEST_F(MissionSystems, OffersAreWithdrawnAtTheirDeadline) {
  const TECSEntity offer = AddContract();
  const TECSEntity accepted = AddContract();
  const TECSEntity later = AddContract();
  offer.Add(TDeadline{2});
  accepted.Add(TDeadline{2});
  later.Add(TDeadline{3});
  // Acceptance takes the mission out of the deadline's reach: it shares the date 2 with the
  // withdrawn offer and is still there at 3.
  ASSERT_TRUE(AcceptMission(accepted));
  NextTurn();
  EXPECT_TRUE(offer.Has<TMission>());
  NextTurn();  // the date reaches 2
  EXPECT_FALSE(offer.Has<TMission>());
  EXPECT_TRUE(accepted.Has<TMission>());
  EXPECT_TRUE(later.Has<TMission>());
  NextTurn();
  EXPECT_FALSE(later.Has<TMission>());
  EXPECT_TRUE(accepted.Has<TMission>());
}

}  // namespace
