// A self-fitting label of a set number of lines: it shows its text over up to `maxLines` lines,
// ends the last shown line in "…" when the rest does not fit, and asks the layout for the height
// of the lines it shows. The whole text is its tooltip unless the screen gives another
// (SetOwnToolTip).
#pragma once
#include "ui/widgets/elided_label.h"

class TLinesLabel : public TElidedLabel {
 public:
  explicit TLinesLabel(int maxLines = 1, QWidget* parent = nullptr);
  bool hasHeightForWidth() const override { return FLines > 1; }
  int heightForWidth(int width) const override;
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 private:
  int FLines;
};
