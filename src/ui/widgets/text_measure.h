// Text widths for fitting the window's texts, with the colour symbols measured once, and one-line
// texts drawn with their symbols from pictures kept per font.
#pragma once
#include <QFont>
#include <QLabel>
#include <QPointF>
#include <QString>

class QPainter;

// The width QFontMetrics(font).horizontalAdvance(text) gives, the same to the pixel. Qt reads a
// colour emoji's picture again (a PNG decoded) every time a text holding it is measured; here each
// symbol beyond the basic plane (🪙 🧪 🔧 …, drawn by the emoji font) is measured once per font
// and kept, and only the rest of the text is measured each time.
int TextAdvance(const QFont& font, const QString& text);

// A one-line text as Qt lays it out: its width (the glyphs' advances, unrounded), its natural
// width (with what the last glyph reaches past its advance), and the line's ascent, descent and
// height (the highest of the fonts that draw it, the emoji font's included).
struct TTextLine {
  qreal Width = 0;
  qreal Natural = 0;
  qreal Ascent = 0;
  qreal Descent = 0;
  qreal Height = 0;
};
TTextLine MeasureLine(const QFont& font, const QString& text);

// Draws a one-line text with the painter's font and pen, its baseline starting at `origin`, as
// QPainter::drawText(origin, text) would; each symbol is drawn from its picture, made once per
// font, pixel ratio and sub-pixel place, so that no paint decodes the emoji font's PNG.
void DrawLine(QPainter& painter, QPointF origin, const QString& text);

// A plain one-line label whose text holds colour symbols: it measures and paints as a QLabel
// does, to the pixel, but through MeasureLine and DrawLine. A label set up otherwise (a margin,
// an indent, a frame, wrapping, rich text) is left to QLabel.
class TSymbolLabel : public QLabel {
 public:
  explicit TSymbolLabel(QWidget* parent = nullptr) : QLabel(parent) {}
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool Plain() const;
  QSize TextSize() const;
  // The text's line, measured again only for a new text or font.
  const TTextLine& Line() const;

  mutable QString FMeasuredText;
  mutable QString FMeasuredFont;
  mutable TTextLine FLine;
};
