// Labels and buttons whose text may not fit: it ends in "…" on screen, while the widget keeps its
// whole text (what scripts and the widget dump read); the screen puts the whole text in its
// tooltip.
#pragma once
#include <QLabel>
#include <QPushButton>

class TElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // Sets the text and, as tooltip, the whole text; nothing happens when it is unchanged.
  void SetFullText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A push button whose caption ends in "…" where it does not fit; it takes any width it is given.
class TElidedButton : public QPushButton {
 public:
  explicit TElidedButton(QWidget* parent = nullptr);
  void SetFullText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
