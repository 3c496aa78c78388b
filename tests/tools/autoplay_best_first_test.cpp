// Taking items best first while working out their scores only when needed: the order is the one
// sorting every exact score would give, and items that cannot come next are never worked out.
#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "tools/autoplay/best_first.h"

namespace {

// An item as a test sees it: the bests it shows on the way, then its exact score (none: it is
// dropped at the last step).
struct TItem {
  std::vector<double> bests;  // the first is the starting one
  std::optional<double> exact;
};

// Every index Next gives, and the indexes refined, in order.
struct TRun {
  std::vector<int64_t> order;
  std::vector<size_t> refined;
};

TRun TakeAll(const std::vector<TItem>& items) {
  std::vector<double> starts;
  for (const TItem& item : items) starts.push_back(item.bests.front());
  std::vector<size_t> steps(items.size(), 0);
  TRun run;
  TBestFirst best(starts);
  auto refine = [&](size_t i, TBestFirst::TRank& rank) {
    run.refined.push_back(i);
    const TItem& item = items[i];
    if (++steps[i] < item.bests.size()) {
      rank.score = item.bests[steps[i]];
      return true;
    }
    if (!item.exact) return false;
    rank.score = *item.exact;
    rank.exact = true;
    return true;
  };
  for (int64_t next = best.Next(refine); next >= 0; next = best.Next(refine))
    run.order.push_back(next);
  return run;
}

// The order of sorting every exact score, best first and equal ones in list order.
std::vector<int64_t> SortedOrder(const std::vector<TItem>& items) {
  std::vector<int64_t> order;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].exact) order.push_back(int64_t(i));
  std::stable_sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
    return *items[size_t(a)].exact > *items[size_t(b)].exact;
  });
  return order;
}

TEST(AutoplayBestFirst, GivesTheOrderOfSortingEveryExactScore) {
  // Scores from a few values, so that equal scores and bests equal to others' scores are common.
  std::mt19937 random(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int trial = 0; trial < 500; ++trial) {
    std::vector<TItem> items(size_t(pick(0, 9)));
    for (TItem& item : items) {
      const double exact = pick(-2, 6);
      if (pick(0, 5) > 0) item.exact = exact;
      // Bests that only come down towards the exact score.
      double bestNow = exact + pick(0, 4);
      item.bests.push_back(bestNow);
      for (int steps = pick(0, 2); steps > 0; --steps) {
        bestNow = std::max(exact, bestNow - pick(0, 2));
        item.bests.push_back(bestNow);
      }
    }
    EXPECT_EQ(TakeAll(items).order, SortedOrder(items)) << "trial " << trial;
  }
}

TEST(AutoplayBestFirst, WorksOutOnlyWhatCouldComeNext) {
  // The first item turns out best of all: the others' bests are below its score, so taking it
  // works out nothing of theirs.
  TBestFirst best({10, 4, 4});
  std::vector<size_t> refined;
  auto refine = [&](size_t i, TBestFirst::TRank& rank) {
    refined.push_back(i);
    rank.score = i == 0 ? 5 : 3;
    rank.exact = true;
    return true;
  };
  EXPECT_EQ(best.Next(refine), 0);
  EXPECT_EQ(refined, std::vector<size_t>({0}));
  // The next one is worked out, and then the last one, whose best equals the second's score
  // and may still tie with it.
  EXPECT_EQ(best.Next(refine), 1);
  EXPECT_EQ(refined, std::vector<size_t>({0, 1, 2}));
  EXPECT_EQ(best.Next(refine), 2);
  EXPECT_EQ(best.Next(refine), -1);
}

TEST(AutoplayBestFirst, EqualScoresKeepListOrderAndDroppedItemsNeverCome) {
  // Item 1's best equals item 0's exact score: it comes after item 0 however it turns out;
  // item 2 drops out when worked out.
  const std::vector<TItem> items = {{{3}, 3}, {{3, 3}, 3}, {{9}, std::nullopt}};
  const TRun run = TakeAll(items);
  EXPECT_EQ(run.order, std::vector<int64_t>({0, 1}));
  EXPECT_EQ(run.refined.front(), 2u);  // the highest best is worked out first
}

}  // namespace
