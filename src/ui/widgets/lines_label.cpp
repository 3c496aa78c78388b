// Labels that end a text too long for them in an ellipsis.
#include "ui/widgets/lines_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>

TLinesLabel::TLinesLabel(int maxLines, QWidget* parent)
    : QLabel(parent), FMaxLines(std::max(1, maxLines)) {
  // Wrapping tells the widget dump that the text may take several lines.
  setWordWrap(FMaxLines > 1);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TLinesLabel::SetText(const QString& text) {
  if (text == this->text()) return;
  setText(text);
  if (!FOwnTip) setToolTip(text);
  updateGeometry();
}

void TLinesLabel::SetOwnToolTip(const QString& tip) {
  FOwnTip = true;
  setToolTip(tip);
}

QStringList TLinesLabel::ShownLines(int width) const {
  const QString whole = text();
  if (width == FCachedWidth && whole == FCachedText && font() == FCachedFont) return FCachedLines;
  FCachedWidth = width;
  FCachedText = whole;
  FCachedFont = font();
  FCachedLines.clear();
  QStringList& lines = FCachedLines;
  if (whole.isEmpty() || width <= 0) return lines;
  QTextLayout layout(whole, font());
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (lines.size() + 1 == FMaxLines) {
      // The last line takes the rest of the text, cut with "…" where it does not fit.
      const QString rest = whole.mid(line.textStart()).trimmed();
      lines << fontMetrics().elidedText(rest, Qt::ElideRight, width);
      break;
    }
    lines << whole.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

int TLinesLabel::heightForWidth(int width) const {
  const int lines = std::max<int>(1, int(ShownLines(width - 2 * margin()).size()));
  return lines * fontMetrics().height() + 2 * margin();
}

QSize TLinesLabel::minimumSizeHint() const {
  return QSize(0, fontMetrics().height() + 2 * margin());
}

QSize TLinesLabel::sizeHint() const {
  const int width = fontMetrics().horizontalAdvance(text()) + 2 * margin();
  return QSize(width, FMaxLines > 1 && this->width() > 0 ? heightForWidth(this->width())
                                                         : minimumSizeHint().height());
}

void TLinesLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const QStringList lines = ShownLines(area.width());
  const int lineHeight = fontMetrics().height();
  const int total = int(lines.size()) * lineHeight;
  int y = area.top();
  if (alignment() & Qt::AlignVCenter) y += (area.height() - total) / 2;
  else if (alignment() & Qt::AlignBottom) y += area.height() - total;
  const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
  for (const QString& line : lines) {
    const QRect row(area.left(), y, area.width(), lineHeight);
    style()->drawItemText(&painter, row, horizontal | Qt::AlignVCenter, palette(), isEnabled(),
                          line, foregroundRole());
    y += lineHeight;
  }
}
