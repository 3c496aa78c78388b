#include "tools/autoplay/best_first.h"

TBestFirst::TBestFirst(const std::vector<double>& bests) {
  FItems.reserve(bests.size());
  for (size_t i = 0; i < bests.size(); ++i) FItems.push_back(TItem{i, TRank{bests[i], false}});
}

int64_t TBestFirst::Next(const TRefine& refine) {
  while (!FItems.empty()) {
    // The first of the highest: an exact score there beats every other item, since theirs are
    // at most their bests and the equal ones come later in the list.
    size_t top = 0;
    for (size_t i = 1; i < FItems.size(); ++i)
      if (FItems[i].rank.score > FItems[top].rank.score) top = i;
    TItem& item = FItems[top];
    if (item.rank.exact) {
      const size_t index = item.index;
      FItems.erase(FItems.begin() + std::ptrdiff_t(top));
      return int64_t(index);
    }
    if (!refine(item.index, item.rank)) FItems.erase(FItems.begin() + std::ptrdiff_t(top));
  }
  return -1;
}
