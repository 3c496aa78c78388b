// Labels that end in "…" where their text does not fit.
#include "ui/widgets/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

TElidedLabel::TElidedLabel(QWidget* parent, bool wrap) : QLabel(parent), FWrap(wrap) {
  // The label never asks for more room than it is given: the text fits itself in.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetText(const QString& text) {
  if (text == this->text()) return;
  setText(text);
  UpdateTip();
}

void TElidedLabel::SetFullText(const QString& text) {
  FFullTip = true;
  if (text == this->text() && toolTip() == text) return;
  setText(text);
  setToolTip(text);
}

bool TElidedLabel::Cut() const { return Fit().cut; }

TElidedLabel::TFit TElidedLabel::Fit() const {
  TFit fit;
  const QRect area = contentsRect();
  const QFontMetrics metrics = fontMetrics();
  const QString all = text();
  if (!FWrap) {
    fit.lines << metrics.elidedText(all, Qt::ElideRight, area.width());
    fit.cut = fit.lines.front() != all;
    return fit;
  }
  const int maxLines = std::max(1, area.height() / std::max(1, metrics.lineSpacing()));
  QTextLayout layout(all, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(area.width());
    if (fit.lines.size() == maxLines) {
      // What is left goes on the last line that fits, cut with an ellipsis.
      const int start = layout.lineAt(maxLines - 1).textStart();
      fit.lines.back() = metrics.elidedText(all.mid(start).simplified(), Qt::ElideRight,
                                            area.width());
      fit.cut = true;
      break;
    }
    fit.lines << all.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return fit;
}

void TElidedLabel::UpdateTip() { setToolTip(FFullTip || Fit().cut ? text() : QString()); }

void TElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateTip();
}

void TElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const TFit fit = Fit();
  const int lineHeight = fontMetrics().lineSpacing();
  const int total = lineHeight * int(fit.lines.size());
  int top = area.top();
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

void TElidedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  option.text = fontMetrics().elidedText(text(), Qt::ElideRight, area.width() - 8);
  painter.drawControl(QStyle::CE_PushButton, option);
}
