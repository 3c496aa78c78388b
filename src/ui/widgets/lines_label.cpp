// Labels of a set number of lines.
#include "ui/widgets/lines_label.h"

#include <algorithm>

// Sizes a label from the lines its base class fits, so the height asked of the layout matches what
// is painted. A line count below one becomes one.
TLinesLabel::TLinesLabel(int maxLines, QWidget* parent)
    : TElidedLabel(std::max(1, maxLines), true, parent), FLines(std::max(1, maxLines)) {
  setWordWrap(FLines > 1);
}

int TLinesLabel::heightForWidth(int width) const {
  // The fixed line count makes Fit ignore the height of 0; empty text still gets one line.
  const int lines = std::max<int>(1, int(Fit(QSize(width - 2 * margin(), 0)).lines.size()));
  return lines * LineHeight() + 2 * margin();
}

QSize TLinesLabel::minimumSizeHint() const { return QSize(0, LineHeight() + 2 * margin()); }

QSize TLinesLabel::sizeHint() const {
  const int width = fontMetrics().horizontalAdvance(text()) + 2 * margin();
  return QSize(width, FLines > 1 && this->width() > 0 ? heightForWidth(this->width())
                                                       : minimumSizeHint().height());
}
