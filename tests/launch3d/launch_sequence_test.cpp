// The launch timeline: checkpoints per rocket, the update rules and the phase sequence.
#include <gtest/gtest.h>

#include "launch3d/launch_sequence.h"

namespace {

using K = TLaunchCheckpointKind;

// Reduces a configured schedule to time and kind pairs in the sequence's own order, so one
// assertion can compare a whole timeline. Configure alone fills the checkpoints; no Start is
// needed.
std::vector<std::pair<float, K>> Timeline(int32_t stages, bool fairing) {
  TLaunchSequence s;
  s.Configure(stages, fairing, 90);
  std::vector<std::pair<float, K>> out;
  for (const TLaunchCheckpoint& c : s.Checkpoints()) out.emplace_back(c.Time, c.Kind);
  return out;
}

TEST(LaunchSequence, CheckpointsPerRocket) {
  // The pairs compare with plain ==, so times must match exactly and order counts. A fairing is
  // requested, yet a lone stage gets no lcFairing entry. The middle lies halfway from lift-off to
  // the end: (3 + 22) / 2 = 12.5.
  EXPECT_EQ(Timeline(1, true), (std::vector<std::pair<float, K>>{
                                   {0, K::lcPreLaunch}, {2.1f, K::lcIgnition}, {3, K::lcAscent},
                                   {12.5f, K::lcMidStage}, {22, K::lcFinal}}));
  EXPECT_EQ(Timeline(2, true), (std::vector<std::pair<float, K>>{
                                   {0, K::lcPreLaunch}, {2.1f, K::lcIgnition}, {3, K::lcAscent},
                                   {24, K::lcMidStage}, {45, K::lcStageSep}, {62.5f, K::lcFairing},
                                   {67.5f, K::lcMidStage}, {90, K::lcFinal}}));
  // Three stages: the fairing drops at the middle of the second stage and comes first.
  TLaunchSequence s;
  s.Configure(3, true, 60);
  const auto& c = s.Checkpoints();
  const auto fairing = std::find_if(c.begin(), c.end(), [](auto& x) { return x.Kind == K::lcFairing; });
  ASSERT_NE(fairing, c.end());
  EXPECT_FLOAT_EQ(fairing->Time, 45);
  // Both entries fall at 45, so time alone cannot order them; the fairing has to be listed first.
  EXPECT_EQ((fairing + 1)->Kind, K::lcMidStage);
  EXPECT_EQ((fairing + 1)->Stage, 2);
  EXPECT_FLOAT_EQ((fairing + 1)->Time, 45);
}

TEST(LaunchSequence, ConfigureClampsItsInputs) {
  TLaunchSequence s;
  s.Configure(0, true, 120);
  EXPECT_EQ(s.StageCount(), 1);
  EXPECT_FALSE(s.HasFairing());
  EXPECT_FLOAT_EQ(s.FinalPitch(), 90);
  EXPECT_FLOAT_EQ(s.MaxTime(), 22);
  s.Start();
  // 1000 steps of 0.016 make 16 seconds, past lift-off at 3 and short of the end at 22, so the
  // rocket is climbing when pitch and sideways travel are checked.
  for (int i = 0; i < 1000; ++i) s.Update(0.016f);
  EXPECT_FLOAT_EQ(s.Pitch(), 0);  // a single stage climbs vertically
  EXPECT_FLOAT_EQ(s.RocketX(), 0);
  EXPECT_GT(s.RocketY(), 0);
}

TEST(LaunchSequence, ALargeStepPerformsSeveralSeparations) {
  TLaunchSequence s;
  s.Configure(4, false, 90);
  s.Start();
  s.Update(40);
  EXPECT_EQ(s.Separations(), 1);
  // This one step runs from 40 to 70 and has to carry out two separations, not just the next one.
  s.Update(30);
  EXPECT_EQ(s.Separations(), 3);
  EXPECT_FLOAT_EQ(s.LastSeparationTime(), 70);
  EXPECT_EQ(s.Phase(), TLaunchPhase::lpStaging);
}

TEST(LaunchSequence, NothingMovesBeforeStartLiftoffOrAfterTheEnd) {
  TLaunchSequence s;
  s.Configure(2, true, 45);
  s.Update(5);
  EXPECT_EQ(s.Time(), 0);
  EXPECT_EQ(s.Phase(), TLaunchPhase::lpIdle);
  s.Start();
  // 2.5 lies between ignition at 2.1 and lift-off at 3: the flame burns and the arms move while
  // the rocket still stands.
  s.Update(2.5f);
  EXPECT_GT(s.Flame(), 0);
  EXPECT_GT(s.ArmOpen(), 0);
  EXPECT_EQ(s.RocketY(), 0);
  EXPECT_EQ(s.Velocity(), 0);
  EXPECT_EQ(s.Phase(), TLaunchPhase::lpIgnition);
  s.Update(1);
  EXPECT_EQ(s.Phase(), TLaunchPhase::lpLiftoff);
  EXPECT_FLOAT_EQ(s.ArmOpen(), 1);
  s.Update(100);
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(s.Phase(), TLaunchPhase::lpComplete);
  EXPECT_FLOAT_EQ(s.Flame(), 0);
  const float y = s.RocketY(), time = s.Time();
  s.Update(1);
  EXPECT_EQ(s.RocketY(), y);
  EXPECT_EQ(s.Time(), time);
}

TEST(LaunchSequence, PhasesFollowTheTimeline) {
  TLaunchSequence s;
  s.Configure(2, true, 90);
  s.Start();
  std::vector<TLaunchPhase> phases;
  // About 900 steps reach the end at 90; the cap of 2000 stops the loop if the sequence never
  // finishes. Only changes of phase are recorded.
  for (int frame = 0; frame < 2000 && !s.Finished(); ++frame) {
    s.Update(0.1f);
    if (phases.empty() || phases.back() != s.Phase()) phases.push_back(s.Phase());
  }
  using P = TLaunchPhase;
  EXPECT_EQ(phases, (std::vector<P>{P::lpIgnition, P::lpLiftoff, P::lpAscent, P::lpStaging,
                                    P::lpAscent, P::lpFairing, P::lpAscent, P::lpComplete}));
  EXPECT_NEAR(s.Pitch(), 90, 1e-3);
}

}  // namespace
