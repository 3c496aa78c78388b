// Reliability bars.
#include "ui/widgets/reliability_bar.h"

#include <algorithm>

#include "ui/widgets/accessible.h"
#include "ui/widgets/state_marks.h"

// Shows reliability as a green strip, coloured by its own style sheet, with a hatched red child
// laid over its right end. SetReliability and resizeEvent both end in Place, which sizes that
// child from the current percent and width.
TReliabilityBar::TReliabilityBar(const QString& name, const QString& failureName,
                                 QWidget* parent)
    : QFrame(parent) {
  setObjectName(name);
  setFixedHeight(10);
  setProperty("fill", "#ff0ee816");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet("background: #0ee816; border: none;");
  // Hatched, so the failing share reads apart from the rest without its colour.
  FFailure = new TBand(failureName, QColor(0xff, 0x00, 0x00), TBandPattern::Hatched, this);
  Place();
}

void TReliabilityBar::SetReliability(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == FReliability) return;
  FReliability = percent;
  Place();
}

void TReliabilityBar::resizeEvent(QResizeEvent*) { Place(); }

void TReliabilityBar::Place() {
  // Whole-number division rounds the red part down: a width of 55 at 75 percent gives 55 * 25 /
  // 100 = 13.
  const int failure = width() * (100 - FReliability) / 100;
  FFailure->setGeometry(width() - failure, 0, failure, height());
  SetSpokenName(*this, QString("Надежность: %1%").arg(FReliability));
}
