#include "ui/widgets/text_measure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

#include "ui/widgets/toolkit_caches.h"

namespace {
// A symbol beyond the basic plane, as its surrogate pair and an optional presentation selector.
qsizetype SymbolLength(const QString& text, qsizetype i) {
  if (!text[i].isHighSurrogate() || i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return 0;
  return i + 2 < text.size() && text[i + 2] == QChar(0xFE0F) ? 3 : 2;
}

// Calls `piece(start, length, symbol)` for each run of plain text and each symbol, in order.
template <class TPiece>
void ForEachPiece(const QString& text, const TPiece& piece) {
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = SymbolLength(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    if (i > runStart) piece(runStart, i - runStart, false);
    piece(i, length, true);
    i += length;
    runStart = i;
  }
  if (runStart < text.size()) piece(runStart, text.size() - runStart, false);
}

// One piece of a line laid out alone: its advance, its natural width (the advance and what the
// last glyph reaches past it), and its line's ascent, descent and height.
TTextLine PieceLine(const QFont& font, const QString& piece) {
  QTextLayout layout(piece, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  // The line's own height, unrounded (QTextLine::height() rounds it up; texts are placed by this).
  return {QFontMetricsF(font).horizontalAdvance(piece), line.naturalTextWidth(), line.ascent(),
          line.descent(), line.ascent() + line.descent()};
}

// The same for a symbol, laid out once per font.
QHash<QString, TTextLine>& SymbolLines() {
  static QHash<QString, TTextLine> known;  // font key + symbol
  return known;
}
void ClearSymbolLines() { SymbolLines().clear(); }

const TTextLine& SymbolLine(const QFont& font, const QString& symbol) {
  QHash<QString, TTextLine>& known = SymbolLines();
  const QString key = font.key() + symbol;
  auto found = known.find(key);
  if (found == known.end()) {
    OnToolkitCachesCleared(&ClearSymbolLines);
    found = known.insert(key, PieceLine(font, symbol));
  }
  return *found;
}

// A symbol drawn once onto a clear picture, with its pen at `Pen` (logical pixels).
struct TSymbolPicture {
  QImage Image;
  QPointF Pen;
};

// The smallest whole number of logical pixels that is also a whole number of device pixels at
// this ratio (1 at 1x and 2x, 2 at 1.5x, 4 at 1.25x), 0 when none up to 8 is.
int WholeStep(qreal ratio) {
  for (int step = 1; step <= 8; ++step)
    if (std::abs(step * ratio - std::round(step * ratio)) < 1e-9) return step;
  return 0;
}

// The symbols' pictures by font, ratio, place within the step, pen and symbol.
QHash<QString, TSymbolPicture>& SymbolPictures() {
  static QHash<QString, TSymbolPicture> pictures;
  return pictures;
}
void ClearSymbolPictures() { SymbolPictures().clear(); }

// Rounds up to a multiple of `step`.
qreal UpTo(qreal value, int step) { return std::ceil(value / step) * step; }
}  // namespace

int TextAdvance(const QFont& font, const QString& text) {
  // Qt shapes a text in runs of one font each and adds their advances (in 1/64 pixel, which a
  // double holds exactly): the emoji font's runs measured apart add up to the same sum.
  const QFontMetricsF metrics(font);
  qreal width = 0;
  ForEachPiece(text, [&](qsizetype start, qsizetype length, bool symbol) {
    const QString piece = text.mid(start, length);
    width += symbol ? SymbolLine(font, piece).Width : metrics.horizontalAdvance(piece);
  });
  return qRound(width);
}

TTextLine MeasureLine(const QFont& font, const QString& text) {
  TTextLine line;
  qreal lastOverhang = 0;
  ForEachPiece(text, [&](qsizetype start, qsizetype length, bool symbol) {
    const QString piece = text.mid(start, length);
    const TTextLine alone = symbol ? SymbolLine(font, piece) : PieceLine(font, piece);
    line.Width += alone.Width;
    lastOverhang = alone.Natural - alone.Width;
    line.Ascent = std::max(line.Ascent, alone.Ascent);
    line.Descent = std::max(line.Descent, alone.Descent);
    line.Height = std::max(line.Height, alone.Height);
  });
  line.Natural = line.Width + lastOverhang;
  return line;
}

void DrawLine(QPainter& painter, QPointF origin, const QString& text) {
  // Qt places glyphs at 1/64 logical pixel and rounds there: a symbol's picture is drawn with its
  // pen at the same place within a whole step, and put down a whole number of steps away, which
  // is a whole number of device pixels too, so that its pixels land as the glyph's would.
  QHash<QString, TSymbolPicture>& pictures = SymbolPictures();
  const QFont font = painter.font();
  const QFontMetricsF metrics(font);
  // The device's pixels per logical pixel: the widget's ratio, or the image's it is rendered into.
  const QTransform toDevice = painter.deviceTransform();
  const qreal ratio = toDevice.m11();
  const int step = WholeStep(ratio);
  if (step == 0 || painter.transform().type() > QTransform::TxTranslate ||
      toDevice.type() > QTransform::TxScale || toDevice.m22() != ratio) {
    painter.drawText(origin, text);
    return;
  }
  qreal x = origin.x();
  ForEachPiece(text, [&](qsizetype start, qsizetype length, bool symbol) {
    const QString piece = text.mid(start, length);
    if (!symbol) {
      painter.drawText(QPointF(x, origin.y()), piece);
      x += metrics.horizontalAdvance(piece);
      return;
    }
    const TTextLine& m = SymbolLine(font, piece);
    const QPointF pen = painter.transform().map(QPointF(x, origin.y()));
    const QPointF whole(std::floor(pen.x() / step) * step, std::floor(pen.y() / step) * step);
    const QPointF within(std::round((pen.x() - whole.x()) * 64) / 64,
                         std::round((pen.y() - whole.y()) * 64) / 64);
    const QString key = QString("%1|%2|%3|%4|%5|")
                            .arg(font.key())
                            .arg(ratio)
                            .arg(within.x())
                            .arg(within.y())
                            .arg(painter.pen().color().rgba()) +
                        piece;
    auto found = pictures.find(key);
    if (found == pictures.end()) {
      // Room all round for a glyph that reaches past its advance or its line.
      const qreal pad = UpTo(m.Height, step);
      const QPointF at(pad + within.x(), UpTo(pad + m.Ascent, step) + within.y());
      const QSizeF size(UpTo(m.Natural + 2 * pad + step, step), UpTo(m.Height + 2 * pad + step, step));
      QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      image.setDevicePixelRatio(ratio);
      QPainter onto(&image);
      onto.setFont(font);
      onto.setPen(painter.pen());
      onto.drawText(at, piece);
      onto.end();
      OnToolkitCachesCleared(&ClearSymbolPictures);
      found = pictures.insert(key, {image, at});
    }
    const QPointF corner = whole - (found->Pen - within);
    painter.save();
    painter.resetTransform();
    painter.drawImage(corner, found->Image);
    painter.restore();
    x += m.Width;
  });
}

bool TSymbolLabel::Plain() const {
  return !text().isEmpty() && margin() == 0 && indent() <= 0 && frameWidth() == 0 && !wordWrap() && buddy() == nullptr &&
         (textFormat() == Qt::PlainText ||
          (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text())));
}

const TTextLine& TSymbolLabel::Line() const {
  const QString fontKey = font().key();
  if (text() != FMeasuredText || fontKey != FMeasuredFont || FMeasuredText.isNull()) {
    FMeasuredText = text();
    FMeasuredFont = fontKey;
    FLine = MeasureLine(font(), FMeasuredText);
  }
  return FLine;
}

QSize TSymbolLabel::TextSize() const {
  // QFontMetrics::boundingRect of one line: its advances and its line's height, to whole pixels.
  const TTextLine& line = Line();
  const QMargins margins = contentsMargins();
  return QSize(int(std::ceil(line.Natural)) + margins.left() + margins.right(),
               int(std::ceil(line.Height)) + margins.top() + margins.bottom());
}

QSize TSymbolLabel::sizeHint() const {
  if (!Plain()) return QLabel::sizeHint();
  ensurePolished();
  return TextSize().expandedTo(minimumSize());
}

QSize TSymbolLabel::minimumSizeHint() const {
  if (!Plain()) return QLabel::minimumSizeHint();
  ensurePolished();
  return TextSize().expandedTo(minimumSize());
}

void TSymbolLabel::paintEvent(QPaintEvent* event) {
  if (!Plain()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const QRectF box = contentsRect();
  const TTextLine line = Line();
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  qreal x = box.x();
  if (align & Qt::AlignRight)
    x += box.width() - line.Width;
  else if (align & Qt::AlignHCenter)
    x += (box.width() - line.Width) / 2;
  qreal y = box.y();
  const qreal height = line.Height;
  if (align & Qt::AlignBottom)
    y += box.height() - height;
  else if (align & Qt::AlignVCenter)
    y += (box.height() - height) / 2;
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 foregroundRole()));
  // The line's place in 1/64 pixel, cut towards zero as Qt cuts it (a centred text wider than
  // the label starts left of it), and the glyphs' places from there.
  const auto fixed = [](qreal v) { return std::trunc(v * 64) / 64; };
  DrawLine(painter, QPointF(fixed(x), fixed(y) + line.Ascent), text());
}
