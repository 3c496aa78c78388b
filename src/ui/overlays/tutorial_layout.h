// Where the tutorial's text box goes: sized by the length of its text, placed below the controls
// the step frames (above them when there is no room below, centred when it frames nothing), with
// its two buttons along its bottom edge. Plain numbers in the overlay's pixels, so the rule is
// tested without a window.
#pragma once

#include <cstddef>
#include <vector>

struct TTutorialRect {
  int X = 0, Y = 0, W = 0, H = 0;
  int Right() const { return X + W; }
  int Bottom() const { return Y + H; }
  bool operator==(const TTutorialRect&) const = default;
};

struct TTutorialLayout {
  std::vector<TTutorialRect> Borders;  // one per target, 3 px around it
  TTutorialRect Box;                   // the text box, in the overlay
  int CharsPerLine = 0;
  int Lines = 0;
  // Inside the box:
  TTutorialRect Text;
  TTutorialRect Next;
  TTutorialRect Skip;
};

// The box's width in a frame this wide, and the width its text wraps in.
int TutorialBoxWidth(int frameWidth);
int TutorialTextWidth(int frameWidth);

// `textLength` counts the text's characters as the window stores them (UTF-16 units). The box
// grows by its text's length; `textHeight` is what the text wrapped in its font needs, so a font
// wider than the count allows for still shows every line (0: trust the count).
TTutorialLayout TutorialLayout(int frameWidth, int frameHeight, size_t textLength,
                               const std::vector<TTutorialRect>& targets, int textHeight = 0);
