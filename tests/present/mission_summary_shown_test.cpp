// The mission card summary: what is known about the payload and the rocket a mission needs.
#include <gtest/gtest.h>

#include "common/mission_test_world.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "present/mission_summary_shown.h"

namespace {

class Summary : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Mission = AddMission("Спутник", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 5000}});
    Rocket = AddRocketDesign("Р-1");
    Start();
  }
  void NeedDeltaV(TECSEntity mission, int32_t dv, int32_t time = 0) {
    const TECSEntity stage = mission.Get<TMissionStages>().stages[0];
    stage.Set(TNeededDeltaV{dv});
    stage.GetPtr<TMissionStage>().time = time;
    Refresh();
  }
  TECSEntity Mission, Rocket;
};

TEST_F(Summary, PayloadKnownAndRocketReaches) {
  AddPayloadDesign(Hull, {}, {"Спутник-Т", 12500, 100, 2});
  AddPayloadDesign(Hull, {}, {"Спутник-Л", 500, 100, 2});  // the lightest fitting design counts
  EXPECT_EQ(MissionSummaryShown(Mission),
            (TMissionSummaryShown{"ПН: 500 кг", "ΔV: 5000 м/с", 0, 0}));
}

TEST_F(Summary, RocketStateWhenNoRocketReaches) {
  const TECSEntity design = AddPayloadDesign(Hull);
  NeedDeltaV(Mission, 30000);
  EXPECT_EQ(MissionSummaryShown(Mission).rocketState, 2);  // short flight: no kick stage can help
  NeedDeltaV(Mission, 30000, 3);
  EXPECT_EQ(MissionSummaryShown(Mission).rocketState, 1);  // a kick stage may do the rest
  design.GetPtr<TPartData>().weight = 900000;
  EXPECT_EQ(MissionSummaryShown(Mission).rocketState, 2);  // nothing lifts it at all
}

TEST_F(Summary, NoDesignYet) {
  EXPECT_EQ(MissionSummaryShown(Mission),
            (TMissionSummaryShown{"ПН: не создан дизайн", "ΔV: 5000 м/с", 1, 1}));
}

TEST_F(Summary, SuppliedPayload) {
  Mission.Add(TFixedPayload{});
  const TMissionSummaryShown summary = MissionSummaryShown(Mission);
  EXPECT_EQ(summary.payloadText, "ПН: 500 кг (контракт)");
  EXPECT_EQ(summary.payloadState, 0);
  EXPECT_EQ(summary.rocketState, 0);
}

TEST_F(Summary, MissingResearchIsNamed) {
  AddHull("Капсула-Т", TSCClass::scCapsule, false);
  const TECSEntity capsule = AddMission("Капсула", {}, TSCClass::scCapsule);
  TPayloadRequirement& req = capsule.GetPtr<TPayloadRequirement>();
  req.devices[0] = AddDevice("Камера-Т", false);
  req.devices[1] = AddDevice("Радар-Т", true);
  req.deviceCount = 2;
  const TMissionSummaryShown summary = MissionSummaryShown(capsule);
  EXPECT_EQ(summary.payloadText, "ПН: Капсула, Камера-Т");
  EXPECT_EQ(summary.payloadState, 2);
  EXPECT_EQ(summary.rocketState, 1);

  // Not offered, with nothing left to research: the class name alone.
  const TECSEntity later = AddMission("Потом", {});
  later.Add(TMissionPrereq{{99}, 1});
  EXPECT_EQ(MissionSummaryShown(later).payloadText, "ПН: Спутник");
}

}  // namespace
