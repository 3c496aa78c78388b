// Texts that fit themselves into their box: wrapped at words when asked (a word wider than the
// box breaks inside), and ending in "…" where the text does not fit. The label keeps the whole
// text (what scripts and the widget dump read) and gives it as tooltip while it is cut.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <array>

// A widget that fits its text into its box itself, and so knows whether the text is cut; the
// widget dump asks it rather than measuring the text again.
class TSelfFitting {
 public:
  virtual ~TSelfFitting() = default;
  // Whether the text is cut at the widget's present size.
  virtual bool Cut() const = 0;
};

class TElidedLabel : public QLabel, public TSelfFitting {
 public:
  // One line, or with `wrap` as many lines as the box's height holds.
  explicit TElidedLabel(QWidget* parent = nullptr, bool wrap = false);
  // Sets the text and the tooltip it needs at the label's present size.
  void SetText(const QString& text);
  // Sets the text and, as tooltip, the whole text whether or not it is cut.
  void SetFullText(const QString& text);
  // The tooltip is the screen's own from now on (a name with its description).
  void SetOwnToolTip(const QString& tip);
  bool Cut() const override;
  // The lines as shown at the label's present size.
  QStringList ShownLines() const { return Fit(TextArea().size()).lines; }

 protected:
  // Up to `maxLines` lines whatever the box's height (0: as many as the height holds); with
  // `fullTip` the tooltip is the whole text whether or not it is cut.
  TElidedLabel(int maxLines, bool fullTip, QWidget* parent);
  // The lines shown in a box of this size, the last one ending in "…" where the rest does
  // not fit; layouts and paints ask for the same size many times, so the last answer is kept.
  // A word wider than a line first makes the font a step or two smaller; one that still does
  // not fit breaks between syllables with a hyphen.
  struct TFit {
    QStringList lines;
    bool cut = false;
    QFont font;  // the label's font, or the smaller one its longest word needed
  };
  const TFit& Fit(const QSize& room) const;
  // The room the text has: the contents less the margin.
  QRect TextArea() const;
  int LineHeight() const { return fontMetrics().lineSpacing(); }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class TTip { WhenCut, Always, Own };
  void UpdateTip();
  int FMaxLines;
  TTip FTip = TTip::WhenCut;
  // The last few answers: a layout asks for the height at other widths than the one painted.
  struct TCachedFit {
    QString Text;
    QFont Font;
    QSize Room{-1, -1};
    TFit Fit;
  };
  static constexpr int CachedFits = 4;
  mutable std::array<TCachedFit, CachedFits> FCachedFits;
  mutable int FNextCachedFit = 0;
};

// A push button whose caption ends in "…" where it does not fit; it takes any width it is given.
class TElidedButton : public QPushButton, public TSelfFitting {
 public:
  explicit TElidedButton(QWidget* parent = nullptr);
  void SetFullText(const QString& text);
  bool Cut() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString Shown() const;
};
