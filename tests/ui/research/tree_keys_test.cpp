// The arrows on a research page, on a small page laid out as the tree lays its pages: a card on
// top, a row of three, then a row of two cards with a bonus mark between them, lower and smaller.
#include <gtest/gtest.h>

#include "ui/research/tree_keys.h"

namespace {
const std::vector<QRect> Page = {
    {420, 10, 80, 80},                                          // 0: the top card
    {210, 120, 80, 80},  {420, 120, 80, 80}, {610, 120, 80, 80},  // 1 2 3
    {200, 250, 80, 80},  {440, 270, 40, 40}, {610, 250, 80, 80},  // 4, the mark 5, 6
};
}  // namespace

TEST(TreeKeys, EachArrowGoesToTheNearestNeighbourThatWay) {
  using enum TTreeStep;
  const struct {
    int From;
    TTreeStep Step;
    int To;
  } cases[] = {
      {0, Down, 2},   // straight below
      {0, Up, -1},    {0, Left, -1}, {0, Right, -1},  // nothing that way
      {2, Left, 1},   {2, Right, 3}, {1, Left, -1},  {3, Right, -1},
      {2, Up, 0},     {1, Up, 0},    {3, Up, 0},     // the row above has one card
      {2, Down, 5},   // the mark lies straight below the middle card
      {1, Down, 4},   {3, Down, 6},
      {5, Left, 4},   {5, Right, 6},  // a smaller mark inside a row's height is of that row
      {4, Right, 5},  {6, Left, 5},
      {5, Up, 2},     {6, Up, 3},    {4, Up, 1},     {5, Down, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BoxTowards(Page, c.From, c.Step), c.To) << "from " << c.From << " step " << int(c.Step);
}

TEST(TreeKeys, ATieAcrossGoesLeftAndAFarRowIsReachedOverAGap) {
  // Two cards equally far below either side of the top one, and a card far below those.
  const std::vector<QRect> page = {{300, 0, 80, 80}, {400, 200, 80, 80}, {200, 200, 80, 80},
                                   {900, 900, 80, 80}};
  EXPECT_EQ(BoxTowards(page, 0, TTreeStep::Down), 2);
  EXPECT_EQ(BoxTowards(page, 1, TTreeStep::Down), 3);
  EXPECT_EQ(BoxTowards(page, 3, TTreeStep::Up), 1);
  EXPECT_EQ(BoxTowards(page, 7, TTreeStep::Up), -1);  // no such box
}
