// The tutorial box's size and place.
#include "ui/overlays/tutorial_layout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int Margin = 8;
constexpr int MaxBoxWidth = 420;
constexpr int CharWidth = 8;
constexpr int MinCharsPerLine = 24;
constexpr int LineHeight = 22;
constexpr int BoxChrome = 66;  // the text's top margin and the buttons' row
constexpr int MinBoxHeight = 96;
constexpr int TextChrome = 58;  // the box around its text: the margin above, the buttons below
constexpr int TextGap = 6;      // between a text measured in its font and the buttons
constexpr int BorderInset = 3;
constexpr int TextInset = 12;
constexpr int TargetGap = 10;
}  // namespace

int TutorialBoxWidth(int frameWidth) { return std::min(frameWidth - 2 * Margin, MaxBoxWidth); }

int TutorialTextWidth(int frameWidth) { return TutorialBoxWidth(frameWidth) - 2 * TextInset; }

TTutorialLayout TutorialLayout(int frameWidth, int frameHeight, size_t textLength,
                               const std::vector<TTutorialRect>& targets, int textHeight) {
  TTutorialLayout out;
  int left = 0, top = 0, right = 0, bottom = 0;
  for (const TTutorialRect& target : targets) {
    const TTutorialRect border{target.X - BorderInset, target.Y - BorderInset,
                               target.W + 2 * BorderInset, target.H + 2 * BorderInset};
    if (out.Borders.empty()) {
      left = border.X, top = border.Y, right = border.Right(), bottom = border.Bottom();
    } else {
      left = std::min(left, border.X), top = std::min(top, border.Y);
      right = std::max(right, border.Right()), bottom = std::max(bottom, border.Bottom());
    }
    out.Borders.push_back(border);
  }

  const int w = TutorialBoxWidth(frameWidth);
  // Halves round to even, as the layout was first tuned with.
  out.CharsPerLine = std::max(MinCharsPerLine, int(std::nearbyint(w / double(CharWidth))));
  out.Lines = int(textLength / size_t(out.CharsPerLine)) + 1;
  const int h = std::max({out.Lines * LineHeight + BoxChrome, MinBoxHeight,
                          textHeight > 0 ? textHeight + TextChrome + TextGap : 0});

  int x = (frameWidth - w) / 2, y = (frameHeight - h) / 2;
  if (!targets.empty()) {
    x = std::max(Margin, std::min((left + right) / 2 - w / 2, frameWidth - w - Margin));
    y = bottom + TargetGap;
    if (y + h > frameHeight - Margin) y = top - h - TargetGap;
    if (y < Margin) y = std::max(frameHeight - h - Margin, Margin);
  }
  out.Box = {x, y, w, h};
  out.Text = {TextInset, 10, TutorialTextWidth(frameWidth), h - TextChrome};
  out.Next = {w - 152, h - 46, 140, 34};
  out.Skip = {12, h - 46, 120, 34};
  return out;
}
