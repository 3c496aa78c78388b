// Reliability bars.
#include "ui/widgets/reliability_bar.h"

#include <QPainter>
#include <algorithm>

namespace {
// The failure share: red, crossed by dark stripes so it reads apart from the green without its
// colour.
class THatchedPart : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(QColor(0x10, 0x14, 0x1a), Qt::BDiagPattern));
    painter.fillRect(QRect(0, 0, 1, height()), QColor(0x10, 0x14, 0x1a));
  }
};

void Paint(QFrame& frame, const char* argb, const char* rgb) {
  frame.setProperty("fill", argb);
  frame.setAttribute(Qt::WA_StyledBackground);
  frame.setStyleSheet(QString("background: %1; border: none;").arg(rgb));
}
}  // namespace

TReliabilityBar::TReliabilityBar(const QString& name, const QString& failureName,
                                 QWidget* parent)
    : QFrame(parent) {
  setObjectName(name);
  setFixedHeight(10);
  Paint(*this, "#ff0ee816", "#0ee816");
  setAccessibleName("Надёжность 0 %");
  FFailure = new THatchedPart(this);
  FFailure->setProperty("hatched", true);
  FFailure->setObjectName(failureName);
  Paint(*FFailure, "#ffff0000", "#ff0000");
  Place();
}

void TReliabilityBar::SetReliability(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == FReliability) return;
  FReliability = percent;
  setAccessibleName(QString("Надёжность %1 %").arg(percent));
  Place();
}

void TReliabilityBar::resizeEvent(QResizeEvent*) { Place(); }

void TReliabilityBar::Place() {
  const int failure = width() * (100 - FReliability) / 100;
  FFailure->setGeometry(width() - failure, 0, failure, height());
}
