// Labels and buttons that end in an ellipsis when their text does not fit.
#include "ui/widgets/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

void TElidedLabel::SetFullText(const QString& text) {
  if (text == this->text()) return;
  setText(text);
  setToolTip(text);
}

void TElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown,
                        foregroundRole());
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
