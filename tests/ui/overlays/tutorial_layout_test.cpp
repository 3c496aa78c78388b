// The tutorial box's size and place in the window.
#include "ui/overlays/tutorial_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(TutorialLayout, TheBoxGrowsALineForEveryLineOfText) {
  struct Case {
    int width;
    size_t length;
    int chars, lines, height;
  } cases[] = {
      {360, 100, 43, 3, 132},  // the window's own width: 344 wide
      {360, 0, 43, 1, 96},     // one line is below the least height
      {360, 42, 43, 1, 96},    // just under a line
      {360, 43, 43, 2, 110},   // a whole line starts the second
      {1000, 100, 52, 2, 110}, // a wide window stops at 420; 52.5 rounds to even
      {200, 30, 24, 2, 110},   // a narrow one keeps 24 characters a line
  };
  for (const Case& c : cases) {
    const TTutorialLayout layout = TutorialLayout(c.width, 657, c.length, {});
    EXPECT_EQ(layout.CharsPerLine, c.chars) << c.width << " " << c.length;
    EXPECT_EQ(layout.Lines, c.lines) << c.width << " " << c.length;
    EXPECT_EQ(layout.Box.H, c.height) << c.width << " " << c.length;
  }
  EXPECT_EQ(TutorialLayout(1000, 657, 10, {}).Box.W, 420);
  // A text its font wraps into more lines than the count gives keeps every line.
  EXPECT_EQ(TutorialLayout(360, 657, 100, {}, 90).Box.H, 90 + 58 + 6);
  EXPECT_EQ(TutorialLayout(360, 657, 100, {}, 40).Box.H, 132);
}

TEST(TutorialLayout, WithoutTargetsTheBoxIsCentredAndHasNoBorders) {
  const TTutorialLayout layout = TutorialLayout(360, 657, 100, {});
  EXPECT_TRUE(layout.Borders.empty());
  EXPECT_EQ(layout.Box, (TTutorialRect{8, 262, 344, 132}));
  // Text above, "Пропустить" at the left and the next button at the right of the bottom row.
  EXPECT_EQ(layout.Text, (TTutorialRect{12, 10, 320, 74}));
  EXPECT_EQ(layout.Skip, (TTutorialRect{12, 86, 120, 34}));
  EXPECT_EQ(layout.Next, (TTutorialRect{192, 86, 140, 34}));
}

TEST(TutorialLayout, TheBoxGoesBelowItsTargetsOrAboveThemNearTheBottom) {
  // A control at the top: the box 10 below its border, centred under it but inside the window.
  TTutorialLayout below = TutorialLayout(360, 657, 100, {{300, 10, 40, 20}});
  ASSERT_EQ(below.Borders.size(), 1u);
  EXPECT_EQ(below.Borders[0], (TTutorialRect{297, 7, 46, 26}));
  EXPECT_EQ(below.Box.Y, 33 + 10);
  EXPECT_EQ(below.Box.X, 360 - 344 - 8);

  // The next-turn button at the bottom: the box above its border.
  TTutorialLayout above = TutorialLayout(360, 657, 100, {{230, 610, 120, 34}});
  EXPECT_EQ(above.Box.Y, 607 - 132 - 10);
  EXPECT_LT(above.Box.Bottom(), above.Borders[0].Y);

  // Several targets: the box goes under all of them together.
  TTutorialLayout many = TutorialLayout(360, 657, 10, {{10, 5, 50, 30}, {200, 100, 50, 30}});
  EXPECT_EQ(many.Borders.size(), 2u);
  EXPECT_EQ(many.Box.Y, 133 + 10);

  // A target filling the window leaves no room above or below: the box sits at the bottom.
  TTutorialLayout covered = TutorialLayout(360, 657, 100, {{0, 40, 360, 600}});
  EXPECT_EQ(covered.Box.Y, 657 - 132 - 8);
}

}  // namespace
