// A label whose text may not fit: it ends in "…" on screen, while the label keeps its whole text
// (what scripts and the widget dump read); the screen puts the whole text in its tooltip.
#pragma once
#include <QLabel>

class TElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
