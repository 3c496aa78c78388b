// Reliability bars.
#include "ui/widgets/reliability_bar.h"

#include <algorithm>

namespace {
// Shows a percentage with two flat frames: the bar itself is the green background, and a red child
// on its right covers the share of failure. A new percentage and a new size both end in Place,
// which lays out the child again.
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
  FFailure = new QFrame(this);
  FFailure->setObjectName(failureName);
  // A style sheet without a selector reaches children too, so the red part needs its own.
  Paint(*FFailure, "#ffff0000", "#ff0000");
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
  // Division rounds down: 205 wide at 67 percent gives 205 * 33 / 100 = 67, starting at 138.
  const int failure = width() * (100 - FReliability) / 100;
  FFailure->setGeometry(width() - failure, 0, failure, height());
}
