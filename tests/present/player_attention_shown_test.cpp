// What needs the player, screen by screen, asked of the engine without a window.
#include "present/player_attention_shown.h"

#include <gtest/gtest.h>

#include "common/mission_test_world.h"
#include "mechanics/actions/mission_actions.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/session/game_session.h"
#include "model/components.h"

namespace {

// Checks the flags that tell a player where something waits, by changing components of a world and
// reading PlayerAttentionShown again. The first test reads a real new game; the others share a
// small world holding one offered mission, a rocket design and a payload design. The calls under
// test take just the world, so a changed component shows at once, with no turn run in between.
TEST(PlayerAttentionShown, ANewGameWaitsForResearchDesignsAndItsFirstOffer) {
  TGameSession game = TGameSession::NewGame();
  const TPlayerAttentionShown attention = PlayerAttentionShown(game.World());
  EXPECT_TRUE(attention.NoResearch);
  EXPECT_TRUE(attention.RocketNeeded);
  EXPECT_TRUE(attention.PayloadNeeded);
  EXPECT_TRUE(attention.OfferAcceptable);
  EXPECT_FALSE(attention.MissionWaits);
}

class Attention : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Mission = AddMission("Спутник", {{"Орбита", 0, 100, TMissionStageKind::mskOrbit, 5000}});
    AddRocketDesign("Р-1");
    AddPayloadDesign(Hull);
    Start();
  }
  TECSEntity Mission;
};

TEST_F(Attention, FollowsTheAcceptedMissionsStep) {
  EXPECT_TRUE(PlayerAttentionShown(World).OfferAcceptable);
  EXPECT_FALSE(PlayerAttentionShown(World).RocketNeeded);
  // The cases below write the status straight into this mission, so it must have been accepted
  // first.
  ASSERT_TRUE(AcceptMission(Mission));
  const struct {
    TMissionStatus Status;
    bool Payload, Rocket, Waits;
  } cases[] = {
      {TMissionStatus::SelectingPayload, true, false, true},
      {TMissionStatus::SelectingRocket, false, true, true},
      {TMissionStatus::BuildingRocket, false, false, false},
      {TMissionStatus::Launch, false, false, true},
  };
  for (const auto& c : cases) {
    // Launch needs no design yet still waits for the player, while BuildingRocket raises none of
    // the three flags.
    Mission.Set(c.Status);
    const TPlayerAttentionShown attention = PlayerAttentionShown(World);
    EXPECT_EQ(attention.PayloadNeeded, c.Payload) << int(c.Status);
    EXPECT_EQ(attention.RocketNeeded, c.Rocket) << int(c.Status);
    EXPECT_EQ(attention.MissionWaits, c.Waits) << int(c.Status);
  }
}

TEST_F(Attention, NoOfferGlowsWhenEverySlotIsTaken) {
  // With a limit of 0, no accepted mission is needed to fill the slots.
  World.SingletonEntity<TMaxMissions>().Set(TMaxMissions{0});
  EXPECT_FALSE(PlayerAttentionShown(World).OfferAcceptable);
}

TEST_F(Attention, ABuildingGlowsOnlyWhileItsUpgradeCanStart) {
  // The launch pad stands at level 1 of four free levels; the other buildings are at their last.
  EXPECT_TRUE(PlayerAttentionShown(World).BuildingReady);
  // The component alone marks the upgrade as running, so no price or turn plays a part.
  FindBuilding(World, TBuildingKind::bkLaunchPad).Add(TBuildingUpgrade{2});
  EXPECT_FALSE(PlayerAttentionShown(World).BuildingReady);
}

}  // namespace
