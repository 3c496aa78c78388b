// Launch windows: the penalty of a launch month, its rating, and the penalty of the planned month.
#include "mechanics/missions/mission_launch_dates.h"

#include <gtest/gtest.h>

#include "common/mission_test_world.h"
#include "mechanics/missions/mission_lifecycle.h"

namespace {

class LaunchDates : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Mission = AddMission("Спутник", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 5000}});
    Payload = AddPayloadDesign(Hull);
    Rocket = AddRocketDesign("Р-1");
    Start();
    Prepare(Mission, TMissionStatus::SelectingLaunch, Payload, Rocket);
  }
  TECSEntity Mission, Payload, Rocket;
};

TEST_F(LaunchDates, PenaltyFollowsTheWindowCycle) {
  // Period 12, phase 0: best in months 0, 12, 24; 1500 × (1 − cos(π/6)) / 2 ≈ 100 a month later.
  const struct {
    int32_t date, penalty;
  } cases[] = {{0, 0}, {1, 100}, {3, 750}, {6, 1500}, {11, 100}, {12, 0}, {13, 100}, {24, 0}};
  for (const auto& c : cases) EXPECT_EQ(LaunchPenalty(Mission, c.date), c.penalty) << c.date;

  Earth.Set(TLaunchWindows{7, 3});  // "Земля" of the campaign: best where (m + 3) mod 7 = 0
  EXPECT_EQ(LaunchPenalty(Mission, 4), 0);
  EXPECT_EQ(LaunchPenalty(Mission, 5), 282);
  EXPECT_EQ(LaunchPenalty(Mission, 7), 1426);
}

TEST_F(LaunchDates, NoPenaltyWithoutWindows) {
  Mission.Add(TSuborbital{});
  EXPECT_EQ(LaunchPenalty(Mission, 6), 0);
  Mission.Remove<TSuborbital>();
  Earth.Set(TLaunchWindows{0, 3});
  EXPECT_EQ(LaunchPenalty(Mission, 6), 0);
  Earth.Remove<TLaunchWindows>();
  EXPECT_EQ(LaunchPenalty(Mission, 6), 0);
  EXPECT_EQ(LaunchPenalty(Payload, 6), 0);  // not a mission
}

TEST_F(LaunchDates, RatingOfALaunchMonth) {
  const int32_t required = Mission.Get<TMissionRequirements>().delta_v;
  ASSERT_EQ(required, 5000);
  const struct {
    int32_t date, achieved;
    TLaunchDateRating rating;
  } cases[] = {
      {0, 5000, TLaunchDateRating::ldrOptimal},      // exactly enough
      {0, 4999, TLaunchDateRating::ldrUnreachable},  // one short
      {1, 5100, TLaunchDateRating::ldrSuboptimal},   // a penalty of 100 counts as suboptimal
      {1, 5099, TLaunchDateRating::ldrUnreachable},
      {6, -1, TLaunchDateRating::ldrSuboptimal},     // unknown ΔV is never unreachable
      {0, -1, TLaunchDateRating::ldrOptimal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LaunchDateRating(Mission, c.date, c.achieved), c.rating) << c.date << " " << c.achieved;
}

TEST_F(LaunchDates, PlannedPenaltyIsThePenaltyOfThePlannedMonth) {
  EXPECT_EQ(PlannedLaunchPenalty(Mission), 0);
  Mission.Add(TPlannedLaunch{1});
  EXPECT_EQ(PlannedLaunchPenalty(Mission), 100);
}

TEST(LaunchWindowPenalty, SpansZeroToFifteenHundredOverACycle) {
  EXPECT_EQ(LaunchWindowPenalty(4, 0, 0), 0);
  EXPECT_EQ(LaunchWindowPenalty(4, 0, 1), 750);
  EXPECT_EQ(LaunchWindowPenalty(4, 0, 2), 1500);
  EXPECT_EQ(LaunchWindowPenalty(12, 0, 4), 1125);
  // Months before the cycle's origin wrap round to the same place in the cycle.
  EXPECT_EQ(LaunchWindowPenalty(7, 3, -3), 0);
  EXPECT_EQ(LaunchWindowPenalty(7, 3, -2), LaunchWindowPenalty(7, 3, 5));
  EXPECT_EQ(LaunchWindowPenalty(21, 8, 2147483647), LaunchWindowPenalty(21, 8, 2147483647 % 21));
  EXPECT_EQ(LaunchWindowPenalty(0, 3, 5), 0);
}

}  // namespace
