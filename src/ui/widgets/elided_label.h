// A label that fits its text into its box: wrapped at words when asked (a word wider than the
// box breaks inside), and ending in "…" where the text does not fit. The label keeps the whole
// text (what scripts and the widget dump read) and gives it as tooltip while it is cut.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <QStringList>

class TElidedLabel : public QLabel {
 public:
  explicit TElidedLabel(QWidget* parent = nullptr, bool wrap = false);
  // Sets the text and the tooltip it needs at the label's present size.
  void SetText(const QString& text);
  // Sets the text and, as tooltip, the whole text whether or not it is cut.
  void SetFullText(const QString& text);
  // Whether the text is cut at the label's present size.
  bool Cut() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct TFit {
    QStringList lines;
    bool cut = false;
  };
  TFit Fit() const;
  void UpdateTip();
  bool FWrap;
  bool FFullTip = false;  // the tooltip is the whole text even where nothing is cut
};

// A push button whose caption ends in "…" where it does not fit; it takes any width it is given.
class TElidedButton : public QPushButton {
 public:
  explicit TElidedButton(QWidget* parent = nullptr);
  void SetFullText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
