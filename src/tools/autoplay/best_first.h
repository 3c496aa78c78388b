// Items taken best first (the highest score first, equal scores in list order) when working out
// an item's score is dear. Each item starts with a cheap best score it could have; it is worked
// out further (a tighter best, at last its exact score, or dropped) only once that best could
// put it next, so items that can never come next are never worked out at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TBestFirst {
 public:
  struct TRank {
    double score = 0;  // exact, or the best the item could still score
    bool exact = false;
  };
  // Tightens item `index`'s rank: a score no higher than before and no lower than the exact one,
  // marked exact when it is. False drops the item.
  using TRefine = std::function<bool(size_t index, TRank& rank)>;

  // The items' best scores, in list order; none of them exact yet.
  explicit TBestFirst(const std::vector<double>& bests);
  // The next item's index, or -1 when none is left.
  int64_t Next(const TRefine& refine);

 private:
  struct TItem {
    size_t index = 0;
    TRank rank;
  };
  std::vector<TItem> FItems;  // those not yet taken, in list order
};
