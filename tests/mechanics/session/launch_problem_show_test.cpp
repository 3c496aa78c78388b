// The launch's problem flow without a window: a debug launch with forced problems stops at every
// checkpoint, fails only on a roll of 1, and never draws from the game's random source.
#include "mechanics/session/launch_problem_show.h"

#include <gtest/gtest.h>

#include "model/random_source.h"

namespace {

std::vector<int32_t> GameSequence(int n) {
  std::vector<int32_t> draws;
  for (int i = 0; i < n; ++i) draws.push_back(Random(1000000));
  return draws;
}

TEST(LaunchProblemShow, ADebugLaunchLeavesTheGamesRandomSequenceAlone) {
  SeedRandom(77);
  const std::vector<int32_t> undisturbed = GameSequence(8);
  SeedRandom(77);
  TLaunchProblemShow show = TLaunchProblemShow::ForDebug(true, 5);
  for (int checkpoint = 0; checkpoint < 20; ++checkpoint) {
    ASSERT_TRUE(show.Checkpoint(5));
    (void)show.RollToShow();
    (void)show.Resolve();
  }
  EXPECT_EQ(GameSequence(8), undisturbed);
}

TEST(LaunchProblemShow, AForcedDebugProblemRollsAndFailsOnlyOnOne) {
  TLaunchProblemShow quiet = TLaunchProblemShow::ForDebug(false, 1);
  EXPECT_FALSE(quiet.Checkpoint(5));
  EXPECT_EQ(quiet.FailChance(), 0);

  TLaunchProblemShow show = TLaunchProblemShow::ForDebug(true, 9);
  int ended = 0, shown = 0;
  for (int i = 0; i < 2000; ++i) {
    const auto text = show.Checkpoint(5);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Отладка: проблема на этапе");
    EXPECT_EQ(show.FailChance(), 1);
    EXPECT_EQ(show.FixCaption(), "Устранить");
    const std::optional<int32_t> roll = show.RollToShow();
    ASSERT_TRUE(roll);
    ASSERT_GE(*roll, 1);
    ASSERT_LE(*roll, 100);
    ++shown;
    const bool ends = show.Resolve().ShowEnds;
    EXPECT_EQ(ends, *roll == 1);
    ended += ends ? 1 : 0;
    EXPECT_EQ(show.FailChance(), 0);  // resolved: nothing waits
  }
  // About one in a hundred rolls is a 1.
  EXPECT_GT(ended, 2);
  EXPECT_LT(ended, 60);
  EXPECT_EQ(shown, 2000);
}

}  // namespace
