// The launch show's drawing size above the normal scale: full while a second of frames keeps
// within 10 ms of processor time a frame, coarser a step a second while it misses, finer again
// where the finer size would keep within nine tenths of the budget, or on trial after calm
// seconds.
#include "launch3d/frame_budget.h"

#include <vector>

#include <gtest/gtest.h>

namespace {
constexpr double Frame60 = 1000.0 / 60;

// Plays seconds of 60 frames, each second at one cost a frame; the step after each second.
std::vector<int> StepsAfter(TFrameBudget& budget, const std::vector<double>& msPerFrame) {
  std::vector<int> steps;
  for (double ms : msPerFrame) {
    int changes = 0;
    for (int i = 0; i < TFrameBudget::Window; ++i) changes += budget.Frame(ms, Frame60) ? 1 : 0;
    EXPECT_LE(changes, 1) << "one step a second at most";
    steps.push_back(budget.Step());
  }
  return steps;
}

TEST(TFrameBudget, StepsCoarserWhileFramesMissTheBudgetAndFinerWhereTheFinerSizeWouldKeepIt) {
  struct TCase {
    const char* Why;
    std::vector<double> MsPerFrame;
    std::vector<int> Steps;
  } cases[] = {
      {"within the budget, to the last hundredth", {9, 9.9, 10}, {0, 0, 0}},
      {"missing it: a step a second, down to the coarsest", {12, 12, 12, 12}, {1, 2, 2, 2}},
      // At 75 % a side, 5 ms would be 5 / 0.75² = 8.9 ms at full size: within 9.
      {"room to spare: back to full size", {12, 5, 5}, {1, 0, 0}},
      // 7 ms would be 12.4 ms at full size: too much to go back at once, so it waits two calm
      // seconds, then tries; the try holds.
      {"little room: a try after two calm seconds", {12, 7, 7, 7}, {1, 1, 0, 0}},
      {"a try that misses waits twice as long for the next",
       {12, 7, 7, 12, 7, 7, 7, 7, 7},
       {1, 1, 0, 1, 1, 1, 1, 0, 0}},
      // From 60 % to 75 % a side: 5 ms would be 5 × 1.25² = 7.8 ms; then 8.9 ms at full size.
      {"a step finer at a time", {12, 12, 5, 5}, {1, 2, 1, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TFrameBudget budget;
    EXPECT_EQ(StepsAfter(budget, c.MsPerFrame), c.Steps);
  }
  TFrameBudget coarsest;
  StepsAfter(coarsest, {45, 45, 45});
  EXPECT_FLOAT_EQ(coarsest.Scale(), 0.6f);
}

TEST(TFrameBudget, APauseOrAOneOffStallIsNoSlowFrame) {
  TFrameBudget budget;
  for (int i = 0; i + 1 < TFrameBudget::Window; ++i) EXPECT_FALSE(budget.Frame(11, Frame60));
  // The show stood still on a problem for two seconds, then a frame built a shader: neither
  // is one of the second's frames.
  EXPECT_FALSE(budget.Frame(2000, 2000));
  EXPECT_FALSE(budget.Frame(80, Frame60));
  EXPECT_EQ(budget.Step(), 0);
  EXPECT_TRUE(budget.Frame(11, Frame60)) << "the second's last frame";
  EXPECT_EQ(budget.Step(), 1);
  EXPECT_FLOAT_EQ(budget.Scale(), 0.75f);
}
}  // namespace
