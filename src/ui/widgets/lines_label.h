// A label for texts that may not fit: it keeps its whole text (what scripts and the widget dump
// read), shows it over up to `maxLines` lines and ends the last shown line in "…" when the rest
// does not fit; the whole text is its tooltip unless the screen gives another.
#pragma once
#include <QLabel>

class TLinesLabel : public QLabel {
 public:
  explicit TLinesLabel(int maxLines = 1, QWidget* parent = nullptr);
  void SetText(const QString& text);
  // The tooltip is the screen's own from now on (a name with its description).
  void SetOwnToolTip(const QString& tip);
  bool hasHeightForWidth() const override { return FMaxLines > 1; }
  int heightForWidth(int width) const override;
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The lines shown at this width, the last one elided where needed.
  QStringList ShownLines(int width) const;
  int FMaxLines;
  bool FOwnTip = false;
  // The last lines laid out: layouts and paints ask for the same width many times.
  mutable QString FCachedText;
  mutable QFont FCachedFont;
  mutable int FCachedWidth = -1;
  mutable QStringList FCachedLines;
};
