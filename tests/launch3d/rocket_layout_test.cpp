// Stage proportions, fairing sizes, the default rocket and the description read from a mission.
#include "launch3d/rocket_layout.h"

#include <gtest/gtest.h>

#include "launch3d/rocket_mission_spec.h"
#include "model/components.h"

namespace {

TEST(RocketLayout, StageProportionsAndFairingFromEngineCounts) {
  struct Case {
    std::vector<int32_t> counts;
    std::vector<float> radii, heights;
    float fairingRadius, fairingHeight;
  };
  const Case cases[] = {
      {{4, 2, 1}, {0.94f, 0.72f, 0.61f}, {5.64f, 3.672f, 2.562f}, 0.5795f, 1.4f},
      {{1}, {0.61f}, {3.66f}, 0, 0},
      {{9, 9}, {1.49f, 1.341f}, {8.94f, 6.8391f}, 0.9f, 2.16f},
      {{0, -3}, {0.61f, 0.549f}, {3.66f, 2.7999f}, 0.52155f, 1.4f},  // counts below 1 count as 1
      {{20, 1, 1, 1}, {1.5f, 0.61f, 0.549f, 0.4941f}, {9, 3.111f, 2.3058f, 2.2f}, 0.469395f, 1.4f},
      {{}, {0.61f}, {3.66f}, 0, 0},  // an empty list gives one stage
  };
  for (const Case& c : cases) {
    const TRocketVisualSpec s = TRocketVisualSpec::FromEngines(c.counts);
    ASSERT_EQ(s.Stages.size(), c.radii.size());
    for (size_t i = 0; i < c.radii.size(); ++i) {
      EXPECT_NEAR(s.Stages[i].Radius, c.radii[i], 1e-4f) << "stage " << i;
      EXPECT_NEAR(s.Stages[i].Height, c.heights[i], 1e-4f) << "stage " << i;
      EXPECT_NEAR(s.Stages[i].EngineSpread, c.radii[i] * 0.45f, 1e-4f);
      EXPECT_GE(s.Stages[i].Engines, 1);
    }
    EXPECT_NEAR(s.FairingRadius, c.fairingRadius, 1e-4f);
    EXPECT_NEAR(s.FairingHeight, c.fairingHeight, 1e-4f);
    EXPECT_EQ(s.FairingColor, c.radii.size() > 1 ? 0xFFC0392Bu : 0u);
    EXPECT_EQ(s.FinCount, 4);
    EXPECT_NEAR(s.FinHeight, c.radii[0] * 1.9f, 1e-4f);
    EXPECT_NEAR(s.FinLength, c.radii[0] * 1.1f, 1e-4f);
  }
  const TRocketVisualSpec five = TRocketVisualSpec::FromEngines({1, 1, 1, 1, 1});
  EXPECT_EQ(five.Stages[4].Color, five.Stages[0].Color);  // four colours in turn
  EXPECT_EQ(five.Stages[3].Color, 0xFFBEC4CCu);
}

TEST(RocketLayout, LayoutKeepsTheCountsItIsGiven) {
  EXPECT_TRUE(LayoutStages({}).empty());
  const std::vector<TStageLayout> l = LayoutStages({0, 6, 3});
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].Engines, 1);
  EXPECT_EQ(l[1].Engines, 6);
  // The six-engine stage would be wider (1.16) than the one below: held to 0.9 of it.
  EXPECT_NEAR(l[1].Radius, 0.549f, 1e-5f);
  EXPECT_NEAR(l[2].Radius, 0.4941f, 1e-5f);
}

TEST(RocketLayout, TestRocketIsTheDefault) {
  const TRocketVisualSpec s = TRocketVisualSpec::TestRocket();
  ASSERT_EQ(s.Stages.size(), 3u);
  EXPECT_EQ(s.Stages[0].Engines, 4);
  EXPECT_FLOAT_EQ(s.Stages[1].Height, 4.8f);
  EXPECT_EQ(s.Stages[2].Color, 0xFFC6CBD2u);
  EXPECT_FLOAT_EQ(s.FairingRadius, 0.68f);
  EXPECT_FLOAT_EQ(s.FinLength, 1.3f);
}

TEST(RocketLayout, MissionSpecReadsTheSelectedDesignsEngineCounts) {
  TECSWorld world;
  const TECSEntity mission = world.NewEntity();
  EXPECT_EQ(VisualSpecForMission(mission).Stages.size(), 3u);  // no rocket: the test rocket

  const TECSEntity design = world.NewEntity();
  TStagesData data;
  data.count = 3;
  const int32_t engines[] = {3, 0, 2};
  for (size_t i = 0; i < 3; ++i) {
    const TECSEntity stage = world.NewEntity();
    stage.Add(TStageData{TECSEntity::Null(), engines[i]});
    data.stages[i] = stage;
  }
  design.Add(data);
  // A handle as a loaded save holds it: the id alone, without its world.
  mission.Add(TSelectedRocket{TECSEntity{nullptr, design.Id}});
  const TRocketVisualSpec s = VisualSpecForMission(mission);
  ASSERT_EQ(s.Stages.size(), 3u);
  EXPECT_EQ(s.Stages[0].Engines, 3);
  EXPECT_EQ(s.Stages[1].Engines, 1);  // a stage without engines is drawn with one
  EXPECT_EQ(s.Stages[2].Engines, 2);

  data.count = 0;  // at least one stage
  design.Set(data);
  EXPECT_EQ(VisualSpecForMission(mission).Stages.size(), 1u);
}

}  // namespace
