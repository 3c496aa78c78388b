// The refusals of the mission actions: each leaves the world exactly as it was and gives its
// reason; the limits a screen shows (the mission limit, the 24 launch months, the selection
// lists) hold for every caller.
#include "mechanics/actions/mission_actions.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/mission_test_world.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar.h"

namespace {

// A mission world with one orbital mission, a saved payload and a saved one-stage rocket.
struct TActionWorld : TMissionWorld {
  // Start comes last, so the mission and both designs are already in place when the world starts
  // and each case finds them there.
  TActionWorld() {
    Mission = AddMission("Спутник", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 5000}});
    Payload = AddPayloadDesign(Hull);
    Rocket = AddRocketDesign("Р-1");
    Start();
  }
  TECSEntity Mission, Payload, Rocket;
  TECSEntity Other;  // a second mission a case may add
};

// One row of the refusal table. Setup and action are functions taking the world, not stored
// values, because the loop builds a new world for each row and the row cannot hold entities of a
// world that does not exist yet.
struct TCase {
  const char* name;
  // May be null for a row that tests the starting state as it is. An ASSERT inside such a function
  // leaves only that function, so the loop still goes on to the action.
  std::function<void(TActionWorld&)> setup;
  std::function<TActionResult(TActionWorld&)> action;
  TRefusal expected;
};

TEST(MissionActionRefusals, LeaveTheWorldUnchangedAndSayWhy) {
  const TCase cases[] = {
      {"accepted twice",
       [](TActionWorld& w) { ASSERT_TRUE(AcceptMission(w.Mission)); },
       [](TActionWorld& w) { return AcceptMission(w.Mission); }, TRefusal::AlreadyAccepted},
      {"over the mission limit",
       [](TActionWorld& w) {
         // The second mission stays an offer while the first takes up the limit. The
         // administration level is set after the first acceptance, and the limit follows from it
         // at the refresh before the action.
         w.Other = w.AddMission("Вторая", {});
         ASSERT_TRUE(AcceptMission(w.Mission));
         FindBuilding(w.World, TBuildingKind::bkAdministration).Set(TBuildingLevel{1});
       },
       [](TActionWorld& w) { return AcceptMission(w.Other); },
       TRefusal::MissionLimit},
      {"not offered (crewed, no cosmonaut centre)",
       [](TActionWorld& w) { w.Other = w.AddMission("Экипаж", {}, TSCClass::scSatellite, 1); },
       [](TActionWorld& w) { return AcceptMission(w.Other); },
       TRefusal::NotOffered},
      {"research missing",
       [](TActionWorld& w) {
         // The mission and the hull are both of the capsule class, and the expected reason is the
         // research, not a missing offer as in the case above.
         w.AddHull("Капсула-Т", TSCClass::scCapsule, false);
         w.Other = w.AddMission("Капсула", {}, TSCClass::scCapsule);
       },
       [](TActionWorld& w) { return AcceptMission(w.Other); },
       TRefusal::ResearchNeeded},
      {"payload for a mission not accepted", nullptr,
       [](TActionWorld& w) { return ChooseMissionPayload(w.Mission, w.Payload); },
       TRefusal::NotAccepted},
      {"archived payload",
       [](TActionWorld& w) {
         // Acceptance comes first, because a mission still on offer has a refusal of its own,
         // NotAccepted, as the case above shows.
         ASSERT_TRUE(AcceptMission(w.Mission));
         w.Payload.Add(TPayloadArchived{});
       },
       [](TActionWorld& w) { return ChooseMissionPayload(w.Mission, w.Payload); },
       TRefusal::DesignArchived},
      {"payload in development",
       [](TActionWorld& w) {
         ASSERT_TRUE(AcceptMission(w.Mission));
         w.Payload.Add(TDesigning{});
       },
       [](TActionWorld& w) { return ChooseMissionPayload(w.Mission, w.Payload); },
       TRefusal::DesignInDevelopment},
      {"payload given by a contract",
       [](TActionWorld& w) {
         // The marker is on the mission before it is accepted, so the step that follows is that of
         // a mission whose payload is already given; choosing one's own is then refused even
         // though the design itself is usable.
         w.Mission.Add(TFixedPayload{});
         ASSERT_TRUE(AcceptMission(w.Mission));
       },
       [](TActionWorld& w) { return ChooseMissionPayload(w.Mission, w.Payload); },
       TRefusal::PayloadGiven},
      {"payload build without money",
       [](TActionWorld& w) {
         // The payload is already chosen at this step, so the 10 left in the purse is what stops
         // the build.
         w.Prepare(w.Mission, TMissionStatus::SelectingPayload, w.Payload);
         w.Money() = 10;
       },
       [](TActionWorld& w) { return BuildMissionPayload(w.Mission); }, TRefusal::NotEnoughMoney},
      {"rocket chosen at the payload step",
       [](TActionWorld& w) { ASSERT_TRUE(AcceptMission(w.Mission)); },
       [](TActionWorld& w) { return ChooseMissionRocket(w.Mission, w.Rocket); },
       TRefusal::WrongStep},
      {"one-stage rocket for an orbital mission",
       [](TActionWorld& w) { w.Prepare(w.Mission, TMissionStatus::SelectingRocket, w.Payload); },
       [](TActionWorld& w) { return ChooseMissionRocket(w.Mission, w.Rocket); },
       TRefusal::OneStageSuborbitalOnly},
      {"archived rocket",
       [](TActionWorld& w) {
         // Makes the one-stage rocket acceptable for this mission. Without it the reason could be
         // OneStageSuborbitalOnly, as in the case above, and the archive check would go untested.
         w.Mission.Add(TSuborbital{});
         w.Prepare(w.Mission, TMissionStatus::SelectingRocket, w.Payload);
         w.Rocket.Add(TRocketArchived{});
       },
       [](TActionWorld& w) { return ChooseMissionRocket(w.Mission, w.Rocket); },
       TRefusal::DesignArchived},
      {"rocket in development",
       [](TActionWorld& w) {
         // Suborbital again, so that the one-stage rule does not hide the development check.
         w.Mission.Add(TSuborbital{});
         w.Prepare(w.Mission, TMissionStatus::SelectingRocket, w.Payload);
         w.Rocket.Add(TDesigning{});
       },
       [](TActionWorld& w) { return ChooseMissionRocket(w.Mission, w.Rocket); },
       TRefusal::DesignInDevelopment},
      {"a kick stage chosen as the rocket",
       [](TActionWorld& w) {
         // The mission stays orbital here and the rocket has one stage, so this also pins which
         // reason the player gets: being a kick stage is reported rather than the stage count.
         w.Prepare(w.Mission, TMissionStatus::SelectingRocket, w.Payload);
         w.Rocket.Add(TIsRBDesign{1000});
       },
       [](TActionWorld& w) { return ChooseMissionRocket(w.Mission, w.Rocket); },
       TRefusal::IsAKickStage},
      {"kick stage for a short mission",
       [](TActionWorld& w) { w.Prepare(w.Mission, TMissionStatus::SelectingRocket, w.Payload); },
       [](TActionWorld& w) { return ChooseKickStage(w.Mission, w.Rocket); },
       TRefusal::NoKickStageNeeded},
      {"rocket build without a rocket",
       [](TActionWorld& w) { w.Prepare(w.Mission, TMissionStatus::SelectingRocket, w.Payload); },
       [](TActionWorld& w) { return BuildMissionRocket(w.Mission); }, TRefusal::NoRocketChosen},
      {"launch five months in the past",
       [](TActionWorld& w) {
         // Moves the calendar to 10 so that a past month is still a positive number: 5 is refused
         // for lying before the current date, not for being negative.
         w.Date() = 10;
         w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
       },
       [](TActionWorld& w) { return PlanLaunch(w.Mission, 5); }, TRefusal::LaunchMonthOutOfRange},
      {"launch this month",
       [](TActionWorld& w) {
         // The current month is outside the window, which begins one month ahead.
         w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
       },
       [](TActionWorld& w) { return PlanLaunch(w.Mission, CurrentDate(w.World)); },
       TRefusal::LaunchMonthOutOfRange},
      {"launch 25 months ahead",
       [](TActionWorld& w) {
         // 25 is the first month past the far end; the planning test below accepts 24 from the
         // same step.
         w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
       },
       [](TActionWorld& w) { return PlanLaunch(w.Mission, CurrentDate(w.World) + 25); },
       TRefusal::LaunchMonthOutOfRange},
      {"launch 500 months ahead",
       [](TActionWorld& w) {
         w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
       },
       [](TActionWorld& w) { return PlanLaunch(w.Mission, CurrentDate(w.World) + 500); },
       TRefusal::LaunchMonthOutOfRange},
      {"launch pad too small",
       [](TActionWorld& w) {
         // One month ahead is inside the window, so the request gets past the date check and the
         // pad is what refuses it.
         w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
       },
       [](TActionWorld& w) { return PlanLaunch(w.Mission, CurrentDate(w.World) + 1); },
       TRefusal::LaunchPadTooSmall},
      {"launch planned twice",
       [](TActionWorld& w) {
         w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
         // The state is otherwise that of the case above, where the pad is too small, so an
         // existing plan is reported before the pad's size.
         w.Mission.Add(TPlannedLaunch{3});
       },
       [](TActionWorld& w) { return PlanLaunch(w.Mission, CurrentDate(w.World) + 1); },
       TRefusal::LaunchAlreadyPlanned},
      {"withdrawing a launch never planned",
       [](TActionWorld& w) {
         w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
       },
       [](TActionWorld& w) { return WithdrawLaunch(w.Mission); }, TRefusal::NoLaunchPlanned},
      {"cancelling a mission not accepted", nullptr,
       [](TActionWorld& w) { return CancelMission(w.Mission); }, TRefusal::NotAccepted},
      {"cancelling a mission that is over",
       [](TActionWorld& w) { w.Mission.Add(TMissionStatus::Complete); },
       [](TActionWorld& w) { return CancelMission(w.Mission); }, TRefusal::MissionOver},
      {"removing a mission still under way",
       [](TActionWorld& w) { w.Mission.Add(TMissionStatus::Flight); },
       [](TActionWorld& w) { return RemoveMission(w.Mission); }, TRefusal::MissionNotOver},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each row keeps one setup, such as an archived design or an empty purse,
    // from reaching the next row.
    auto w = std::make_unique<TActionWorld>();
    // Calling an empty std::function would throw, so rows without a setup are skipped here.
    if (c.setup) c.setup(*w);
    // Lets values that follow from the setup, such as the mission limit, settle before the action
    // reads them. It has to come before the dump, or those changes would not be part of the state
    // compared.
    w->Refresh();
    const std::vector<uint8_t> before = CanonicalDump(w->World);
    const TActionResult result = c.action(*w);
    EXPECT_EQ(result.Code, c.expected) << result.Text;
    EXPECT_FALSE(result.Text.empty());
    // No refresh runs between the two dumps, so any difference was written by the action itself.
    // Comparing inside EXPECT_TRUE keeps a failure from printing both byte vectors.
    EXPECT_TRUE(CanonicalDump(w->World) == before);
  }
}

TEST(MissionActionResults, PlanningWithinTheWindowAndWithdrawingIt) {
  TActionWorld w;
  // Clears the obstacle of the table's pad case: at its starting level the pad is too small for
  // this rocket.
  FindBuilding(w.World, TBuildingKind::bkLaunchPad).Set(TBuildingLevel{3});
  w.Prepare(w.Mission, TMissionStatus::SelectingLaunch, w.Payload, w.Rocket);
  // Lowers what the mission's one stage asks for to 100, so the one-stage rocket can be planned
  // for it.
  w.Mission.Get<TMissionStages>().stages[0].Set(TNeededDeltaV{100});
  w.Refresh();
  // The last month of the window. At date 7 this would be 31, and 32 would already be refused.
  const int32_t last = CurrentDate(w.World) + 24;
  // Asking must not plan anything: if it did, the real call on the next line would be refused as
  // already planned.
  ASSERT_TRUE(CanPlanLaunch(w.Mission, last)) << CanPlanLaunch(w.Mission, last).Text;
  ASSERT_TRUE(PlanLaunch(w.Mission, last));
  EXPECT_EQ(w.Mission.Get<TPlannedLaunch>().date, last);
  ASSERT_TRUE(WithdrawLaunch(w.Mission));
  EXPECT_FALSE(w.Mission.Has<TPlannedLaunch>());
  // The scheduled event has to go together with the plan, or it would still come due for a launch
  // that was withdrawn.
  EXPECT_FALSE(w.Mission.Has<TFutureEvent>());
}

// Both actions succeed by leaving a request component on the mission; the work itself happens at
// the next refresh.
TEST(MissionActionResults, CancelAndRemoveGoThroughTheirRequests) {
  TActionWorld w;
  ASSERT_TRUE(AcceptMission(w.Mission));
  ASSERT_TRUE(CancelMission(w.Mission));
  EXPECT_TRUE(w.Mission.Has<TCancelMission>());
  // Carries out the cancellation, which takes the status away. That is what lets the same mission
  // be accepted again below instead of being refused as AlreadyAccepted.
  w.Refresh();
  EXPECT_FALSE(w.Mission.Has<TMissionStatus>());  // an offer again

  ASSERT_TRUE(AcceptMission(w.Mission));
  w.Mission.Set(TMissionStatus::Flight);
  // A mission in flight is normally refused with MissionNotOver, as the last row of the table
  // shows; the lost link is what opens removal.
  w.Mission.Add(TMissionLinkLost{CurrentDate(w.World) + 1});
  ASSERT_TRUE(RemoveMission(w.Mission));  // silent out of contact
  // Checked before any refresh, while the mission still carries the request.
  EXPECT_TRUE(w.Mission.Has<TRemoveFinishedMission>());
}

}  // namespace
