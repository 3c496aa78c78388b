// Moving between the research tree's cards and marks with the arrow keys.
#include "ui/research/tree_keys.h"

#include <cstdlib>
#include <limits>
#include <tuple>

namespace {
bool SameRow(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

// The box of `boxes` (only those `fits` accepts) nearest to `from` across, ties to the nearest
// up or down, then to the left.
template <class TFits>
int Nearest(const std::vector<QRect>& boxes, const QRect& from, TFits fits) {
  int best = -1;
  std::tuple<int, int, int> bestKey{std::numeric_limits<int>::max(), 0, 0};
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!fits(boxes[i])) continue;
    const QPoint d = boxes[i].center() - from.center();
    const std::tuple<int, int, int> key{std::abs(d.x()), std::abs(d.y()), boxes[i].center().x()};
    if (best < 0 || key < bestKey) {
      best = int(i);
      bestKey = key;
    }
  }
  return best;
}
}  // namespace

int BoxTowards(const std::vector<QRect>& boxes, int from, TTreeStep step) {
  if (from < 0 || size_t(from) >= boxes.size()) return -1;
  const QRect at = boxes[size_t(from)];
  const auto other = [&](const QRect& box) { return &box != &boxes[size_t(from)]; };
  switch (step) {
    case TTreeStep::Left:
      return Nearest(boxes, at, [&](const QRect& box) {
        return other(box) && SameRow(box, at) && box.center().x() < at.center().x();
      });
    case TTreeStep::Right:
      return Nearest(boxes, at, [&](const QRect& box) {
        return other(box) && SameRow(box, at) && box.center().x() > at.center().x();
      });
    case TTreeStep::Up:
    case TTreeStep::Down: {
      const bool up = step == TTreeStep::Up;
      const auto beyond = [&](const QRect& box) {
        return other(box) && !SameRow(box, at) &&
               (up ? box.center().y() < at.center().y() : box.center().y() > at.center().y());
      };
      // The row next that way is the one of the box beyond whose edge lies nearest.
      int edge = -1;
      for (size_t i = 0; i < boxes.size(); ++i)
        if (beyond(boxes[i]) &&
            (edge < 0 || (up ? boxes[i].bottom() > boxes[size_t(edge)].bottom()
                             : boxes[i].top() < boxes[size_t(edge)].top())))
          edge = int(i);
      if (edge < 0) return -1;
      const QRect row = boxes[size_t(edge)];
      return Nearest(boxes, at,
                     [&](const QRect& box) { return beyond(box) && SameRow(box, row); });
    }
  }
  return -1;
}
