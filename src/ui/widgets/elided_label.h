// A one-line label whose text, when too long for it, ends in "…" on screen; the label keeps the
// whole text (what scripts and the widget dump read) and shows it as its tooltip.
#pragma once
#include <QLabel>

class TElidedLabel : public QLabel {
 public:
  explicit TElidedLabel(QWidget* parent = nullptr);
  // Sets the text and, when it does not fit, the tooltip.
  void SetText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateTip();
};
