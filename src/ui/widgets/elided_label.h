// Labels and buttons for texts that may not fit: what does not fit ends in "…" on screen, while
// the widget keeps its whole text (what scripts and the widget dump read).
#pragma once
#include <QLabel>
#include <QPushButton>

// A one-line label; its tooltip is the whole text.
class TElidedLabel : public QLabel {
 public:
  explicit TElidedLabel(QWidget* parent = nullptr);
  // Sets the text and the tooltip (the whole text); nothing happens when it is unchanged.
  void SetFullText(const QString& text);
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};


// A push button whose caption ends in "…" where it does not fit.
class TElidedButton : public QPushButton {
 public:
  explicit TElidedButton(QWidget* parent = nullptr);
  void SetFullText(const QString& text);
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
