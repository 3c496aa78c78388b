// Labels that end in "…" where their text does not fit.
#include "ui/widgets/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <algorithm>

// Draws label and button text that is shortened with an ellipsis when it doesn't fit, while text()
// keeps the whole string. Fit does the label's line breaking and caches the result, which
// painting, Cut and the tool tip share. A line limit of 0, chosen here by wrap, means as many
// lines as the height holds. Setting text or resizing updates the tip where it depends on the cut;
// the button works out its shortened text on each call.
TElidedLabel::TElidedLabel(QWidget* parent, bool wrap)
    : TElidedLabel(wrap ? 0 : 1, false, parent) {}

TElidedLabel::TElidedLabel(int maxLines, bool fullTip, QWidget* parent)
    : QLabel(parent), FMaxLines(std::max(0, maxLines)), FTip(fullTip ? TTip::Always : TTip::WhenCut) {
  // The label never asks for more room than it is given: the text fits itself in.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetText(const QString& text) {
  if (text == this->text()) return;
  setText(text);
  UpdateTip();
  if (hasHeightForWidth()) updateGeometry();
}

void TElidedLabel::SetFullText(const QString& text) {
  FTip = TTip::Always;
  // The tip is compared too, because the label may already hold this text with a blank or
  // different tip from another mode.
  if (text == this->text() && toolTip() == text) return;
  setText(text);
  setToolTip(text);
  if (hasHeightForWidth()) updateGeometry();
}

void TElidedLabel::SetOwnToolTip(const QString& tip) {
  FTip = TTip::Own;
  setToolTip(tip);
}

QRect TElidedLabel::TextArea() const {
  return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool TElidedLabel::Cut() const { return Fit(TextArea().size()).cut; }

// Returns a reference into the cache, which a later call for other room, text or font overwrites.
const TElidedLabel::TFit& TElidedLabel::Fit(const QSize& room) const {
  const QString all = text();
  // The height matters only to a label that takes as many lines as it holds.
  const QSize key(room.width(), FMaxLines == 0 ? room.height() : 0);
  if (key == FCachedRoom && all == FCachedText && font() == FCachedFont) return FCachedFit;
  FCachedRoom = key;
  FCachedText = all;
  FCachedFont = font();
  TFit& fit = FCachedFit;
  fit = {};
  const QFontMetrics metrics = fontMetrics();
  const int width = room.width();
  if (FMaxLines == 1) {
    fit.lines << metrics.elidedText(all, Qt::ElideRight, width);
    fit.cut = fit.lines.front() != all;
    return fit;
  }
  if (all.isEmpty()) return fit;
  // At a line height of 16, a room 50 high gives 3 lines, and one 10 high still gives 1.
  const int maxLines =
      FMaxLines > 0 ? FMaxLines : std::max(1, room.height() / std::max(1, LineHeight()));
  QTextLayout layout(all, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width must be set before the line's text range is read, since it decides where the line
    // breaks.
    line.setLineWidth(std::max(0, width));
    // Reached only when text remains for one more line: with a limit of 2, creating the third
    // rewrites the second.
    if (fit.lines.size() == maxLines) {
      // What is left goes on the last line that fits, cut with an ellipsis.
      const int start = layout.lineAt(maxLines - 1).textStart();
      fit.lines.back() = metrics.elidedText(all.mid(start).simplified(), Qt::ElideRight, width);
      fit.cut = true;
      break;
    }
    fit.lines << all.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return fit;
}

void TElidedLabel::UpdateTip() {
  if (FTip == TTip::Own) return;
  // Unless the full tip is always wanted, a label whose text fits gets an empty string, which
  // removes its tip.
  setToolTip(FTip == TTip::Always || Cut() ? text() : QString());
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  if (FTip == TTip::WhenCut) UpdateTip();
}

void TElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = TextArea();
  const TFit fit = Fit(area.size());
  const int lineHeight = LineHeight();
  const int total = lineHeight * int(fit.lines.size());
  int top = area.top();
  // Text taller than the area starts at its top instead of above it; 32 pixels of lines in 60
  // start 14 down.
  if (alignment() & Qt::AlignVCenter) top += std::max(0, (area.height() - total) / 2);
  else if (alignment() & Qt::AlignBottom) top += std::max(0, area.height() - total);
  const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
  for (const QString& line : fit.lines) {
    const QRect row(area.left(), top, area.width(), lineHeight);
    style()->drawItemText(&painter, row, horizontal | Qt::AlignVCenter, palette(), isEnabled(),
                          line, foregroundRole());
    top += lineHeight;
  }
}

TElidedButton::TElidedButton(QWidget* parent) : QPushButton(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TElidedButton::SetFullText(const QString& text) {
  if (text != this->text()) setText(text);
}

QString TElidedButton::Shown() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  return fontMetrics().elidedText(text(), Qt::ElideRight, area.width() - 8);
}

bool TElidedButton::Cut() const { return Shown() != text(); }

void TElidedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Changing the option rather than calling setText avoids a repaint request from inside painting
  // and keeps the comparison in Cut meaningful.
  option.text = Shown();
  painter.drawControl(QStyle::CE_PushButton, option);
}
