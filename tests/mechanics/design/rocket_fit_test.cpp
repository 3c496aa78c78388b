// Mission checks of rockets and kick stages with the player's texts, and the ΔV a mission's
// rocket gives.
#include "mechanics/design/rocket_fit.h"

#include <gtest/gtest.h>

#include "common/design_test_world.h"
#include "common/game_fixture.h"
#include "common/mission_test_world.h"
#include "mechanics/design/design_work.h"
#include "mechanics/design/rocket_calc.h"
#include "mechanics/turn/game_settings.h"
#include "model/components.h"

namespace {
// Four "РД-108" under one "РД-0105": 12132 m/s with 1000 kg, orbit with up to 3302 kg.
const std::vector<TTestRocketStage> Launcher = {{"РД-108", 4}, {"РД-0105", 1}};

class RocketFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSettings() = TGameSettings{};
    launcher = SavedRocket(W(), Launcher, 1000);
    // One "РД-0105" as a kick stage of at most 10 t: 9999 kg loaded, 518 kg dry.
    kick = SavedRocket(W(), {{"РД-0105", 1}}, 2000, 10000);
    broken = SavedRocket(W(), {{"", 1}}, 1000);
  }
  TECSWorld& W() { return game.W(); }
  TECSEntity Mission(const TTestBareMission& spec, TECSEntity rocket,
                     TECSEntity rb = TECSEntity::Null()) {
    const TECSEntity mission = BareMission(W(), spec);
    if (!rocket.IsNull()) mission.Add(TSelectedRocket{rocket});
    if (!rb.IsNull()) mission.Add(TSelectedRB{rb});
    return mission;
  }

  TTestGame game = NewTestGame();
  TECSEntity launcher, kick, broken;
};

TTestBareMission Short(int32_t deltaV, int32_t payload, bool suborbital = false) {
  return TTestBareMission{"Земля", {1}, deltaV, payload, 0, suborbital};
}
TTestBareMission Long(int32_t deltaV, int32_t payload, int32_t firstStageDv = 0) {
  return TTestBareMission{"Луна", {1, 6}, deltaV, payload, firstStageDv, false};
}
}  // namespace

TEST_F(RocketFitTest, CheckMissionRocketWithoutKickStage) {
  struct Case {
    TTestBareMission spec;
    TECSEntity rocket;
    std::string error;
  };
  const Case cases[] = {
      {Short(9000, 100), TECSEntity::Null(), "Ракета для миссии не выбрана"},
      {Short(9000, 100), broken, "Проектирование ракеты не завершено"},
      {Short(9000, 5000), launcher, "Превышена допустимая нагрузка: 5000 кг > 3302 кг"},
      // A suborbital flight is judged on delta-V alone.
      {Short(2000, 4000, true), launcher, ""},
      {Short(9000, 4000, true), launcher, "Недостаточная ΔV: 8453 м/с < 9000 м/с"},
      {Short(13000, 1000), launcher, "Недостаточная ΔV: 12132 м/с < 13000 м/с"},
      {Short(12132, 1000), launcher, ""},
      {Long(12000, 1000), launcher, "Не выбран разгонный блок"},
  };
  for (const Case& c : cases) {
    const TMissionRocketCheck check = CheckMissionRocket(Mission(c.spec, c.rocket));
    EXPECT_EQ(check.error, c.error);
  }
  const TMissionRocketCheck fits = CheckMissionRocket(Mission(Short(12000, 1000), launcher));
  EXPECT_EQ(fits.payload, 1000);
  EXPECT_EQ(fits.limit, 3302);
  EXPECT_EQ(fits.achieved, 12132);
  EXPECT_EQ(fits.required, 12000);
}

TEST_F(RocketFitTest, CheckMissionRocketWithKickStage) {
  // A launcher that claims 5 t to orbit but reaches only 6703 m/s with it.
  const TECSEntity weak = SavedRocket(W(), {{"РД-108", 1}}, 1000);
  weak.GetPtr<TAddStagesStats>().maxmass = 5000;
  struct Case {
    TTestBareMission spec;
    TECSEntity rocket, rb;
    std::string error;
  };
  // With the loaded kick stage the launcher carries 3302 kg; the kick stage may then carry
  // min(9481, 3302 - 518) = 2784 kg.
  const Case cases[] = {
      {Short(9000, 500), launcher, kick, "Разгонный блок не используется в этой миссии"},
      {Long(12000, 500), launcher, broken, "Проектирование разгонного блока не завершено"},
      {Long(12000, 3000), launcher, kick, "Превышена допустимая нагрузка: 3000 кг > 2784 кг"},
      {Long(12000, 500), weak, kick, "Недостаточная ΔV ракеты носителя: 6703 м/с < 9000 м/с"},
      {Long(20000, 500), launcher, kick, "Недостаточная ΔV: 12645 м/с < 20000 м/с"},
      {Long(12000, 500), launcher, kick, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckMissionRocket(Mission(c.spec, c.rocket, c.rb)).error, c.error);
}

TEST_F(RocketFitTest, KickStagePlanSplitsTheDeltaV) {
  const TKickStagePlan plan =
      KickStagePlan(Mission(Long(12000, 500, 9500), launcher), launcher, kick);
  EXPECT_TRUE(plan.used && plan.rocketChosen && plan.kickChosen && plan.rocketReady &&
              plan.kickReady);
  EXPECT_EQ(plan.totalDv, 12000);
  EXPECT_EQ(plan.orbitDv, 9500);
  EXPECT_EQ(plan.rocketDv, 9000);  // carrying the kick stage, capped at the launcher's 3302 kg
  EXPECT_EQ(plan.rocketPart, 9000);
  EXPECT_EQ(plan.kickNeeded, 3000);
  EXPECT_EQ(plan.kickDv, 3645);
  EXPECT_TRUE(plan.kickEnough);

  // Without a kick stage the figures stay 0; a suborbital flight never uses one.
  const TKickStagePlan none =
      KickStagePlan(Mission(Long(12000, 500), launcher), launcher, TECSEntity::Null());
  EXPECT_TRUE(none.used);
  EXPECT_FALSE(none.kickChosen);
  EXPECT_EQ(none.orbitDv, 9000);
  EXPECT_EQ(none.rocketDv, 0);
  const TKickStagePlan suborbital = KickStagePlan(
      Mission(TTestBareMission{"Земля", {1, 6}, 2000, 100, 0, true}, launcher), launcher, kick);
  EXPECT_FALSE(suborbital.used);
  EXPECT_EQ(suborbital.totalDv, 0);
}

TEST_F(RocketFitTest, RocketFitsMissionReasons) {
  const TECSEntity roomy = SavedRocket(W(), Launcher, 1000);
  roomy.GetPtr<TAddStagesStats>().maxmass = 10000;
  struct Case {
    TECSEntity rocket;
    TTestBareMission spec;
    TRocketFit expected;
  };
  const Case cases[] = {
      {kick, Short(9000, 100), {false, "Разгонный блок выбирается отдельно"}},
      {broken, Short(9000, 100), {false, "Проектирование не завершено"}},
      {launcher, Short(9000, 5000), {false, "Превышена нагрузка: 5000 кг > 3302 кг"}},
      {launcher, Short(2000, 4000, true), {true, ""}},
      {launcher, Short(13000, 1000), {false, "Недостаточно ΔV: 12132 м/с < 13000 м/с"}},
      {launcher, Short(12132, 1000), {true, ""}},
      // A kick stage will do the rest; the launcher has to reach orbit only.
      {launcher, Long(30000, 1000), {true, ""}},
      {roomy, Long(30000, 3303), {false, "ΔV до НОО: 8999 м/с < 9000 м/с"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RocketFitsMission(c.rocket, Mission(c.spec, TECSEntity::Null())), c.expected)
        << c.expected.reason;
}

TEST_F(RocketFitTest, OnlyReadyLaunchersCount) {
  EXPECT_TRUE(AnyRocketCanLift(W(), 3302));
  EXPECT_FALSE(AnyRocketCanLift(W(), 3303));
  EXPECT_TRUE(AnyRocketReaches(W(), 1000, 12132));
  EXPECT_FALSE(AnyRocketReaches(W(), 1000, 12133));

  launcher.Add(TRocketArchived{});
  const TECSEntity designing = SavedRocket(W(), Launcher, 1000);
  StartDesignWork(designing, 3);
  EXPECT_FALSE(AnyRocketCanLift(W(), 100));
  EXPECT_FALSE(AnyRocketReaches(W(), 100, 1000));

  designing.Remove<TDesigning>();
  EXPECT_TRUE(AnyRocketCanLift(W(), 100));
  EXPECT_TRUE(AnyRocketReaches(W(), 100, 1000));
}

namespace {
// A one-stage orbital mission needing 5000 m/s, with a 500 kg payload and a launcher chosen.
class MissionDeltaVTest : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Mission = AddMission("Спутник", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 5000}});
    Rocket = AddRocketDesign("Р-1");
    Start();
    Prepare(Mission, TMissionStatus::SelectingLaunch, AddPayloadDesign(Hull), Rocket);
  }
  TECSEntity Mission, Rocket;
};
}  // namespace

TEST_F(MissionDeltaVTest, AchievedDeltaVOfTheChosenRocket) {
  EXPECT_EQ(MissionAchievedDv(Mission), LauncherDeltaV(Rocket, 500));
  EXPECT_GT(MissionAchievedDv(Mission), 9000);

  const TECSEntity unfinished = AddRocketDesign("Р-2");  // not yet computed
  Mission.Set(TSelectedRocket{unfinished});
  EXPECT_EQ(MissionAchievedDv(Mission), -1);
  Mission.Set(TSelectedRocket{TECSEntity::Null()});
  EXPECT_EQ(MissionAchievedDv(Mission), -1);
  Mission.Set(TSelectedRocket{Rocket});
  // A kick stage on a mission too short to use one gives no figure.
  Mission.Add(TSelectedRB{AddRocketDesign("РБ-1")});
  EXPECT_EQ(MissionAchievedDv(Mission), -1);
  Mission.Remove<TSelectedRB>();
  Mission.Remove<TMissionRequirements>();
  EXPECT_EQ(MissionAchievedDv(Mission), -1);
}

TEST_F(MissionDeltaVTest, ShortfallCountsThePlannedMonthsPenalty) {
  // A month after the best one "Земля"'s windows cost 100 m/s.
  Mission.Add(TPlannedLaunch{1});
  // Achieved less the lost ΔV must still cover the requirement plus the planned penalty.
  const int32_t spare = MissionAchievedDv(Mission) - 5000 - 100;
  ASSERT_GT(spare, 0);
  EXPECT_FALSE(MissionDvShortfall(Mission, spare));
  EXPECT_TRUE(MissionDvShortfall(Mission, spare + 1));
  // When the rocket check itself fails there is no shortfall to report.
  Mission.Remove<TSelectedRocket>();
  EXPECT_FALSE(MissionDvShortfall(Mission, spare + 1));
}
