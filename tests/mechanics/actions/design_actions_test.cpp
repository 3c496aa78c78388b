// The archive and the ground-test button of saved designs.
#include "mechanics/actions/design_actions.h"

#include <gtest/gtest.h>

#include "common/mission_test_world.h"

namespace {

// Runs the archive and test toggles on one payload design and one rocket design, through the same
// calls for both kinds. The toggles leave marker components on the design itself, so the tests
// read those back after each call.
class DesignActions : public ::testing::Test, public TMissionWorld {
 protected:
  void SetUp() override {
    Payload = AddPayloadDesign(Hull);
    Rocket = AddRocketDesign("Р-1");
    Start();
  }
  TECSEntity Payload, Rocket;
};

TEST_F(DesignActions, ArchivingAndTakingOutOfTheArchive) {
  for (const TECSEntity design : {Rocket, Payload}) {
    EXPECT_EQ(UnarchiveDesign(design).Code, TRefusal::WrongTarget);
    // The round trip depends on its order: taking out is refused before this call, and archiving
    // again is refused after it.
    ASSERT_TRUE(ArchiveDesign(design));
    EXPECT_TRUE(IsDesignArchived(design));
    EXPECT_EQ(ArchiveDesign(design).Code, TRefusal::DesignArchived);
    ASSERT_TRUE(UnarchiveDesign(design));
    EXPECT_FALSE(IsDesignArchived(design));
  }
  // Each kind has its own archive marker, so the rocket must not carry the payload's.
  EXPECT_TRUE(Rocket.Has<TRocketTemplate>() && !Rocket.Has<TPayloadArchived>());
  EXPECT_EQ(ArchiveDesign(Player).Code, TRefusal::WrongTarget);
}

TEST_F(DesignActions, ADesignInDevelopmentCannotBeTested) {
  Rocket.Add(TDesigning{});
  EXPECT_EQ(CanToggleDesignTest(Rocket).Code, TRefusal::DesignInDevelopment);
  EXPECT_EQ(ToggleDesignTest(Rocket).Code, TRefusal::DesignInDevelopment);
  EXPECT_EQ(CanToggleDesignTest(Player).Code, TRefusal::WrongTarget);
  EXPECT_TRUE(CanToggleDesignTest(Payload));
  EXPECT_FALSE(Rocket.Has<TDesignTesting>());
  ASSERT_TRUE(ToggleDesignTest(Payload));
  EXPECT_TRUE(Payload.Has<TDesignTesting>());
  // The same call switches the test off again.
  ASSERT_TRUE(ToggleDesignTest(Payload));
  EXPECT_FALSE(Payload.Has<TDesignTesting>());
}

}  // namespace
