// Drawing the state marks, the status dot and the bands of a bar.
#include "ui/widgets/state_marks.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

namespace {
// The drawn colour of a named dot colour: the game's dark green does not read on a dark card.
QColor Shown(const QColor& named) {
  // Only this exact opaque green is swapped; a green one shade off, or with another alpha, comes
  // back unchanged.
  return named == QColor(0x00, 0x80, 0x00) ? QColor(0x2e, 0xcc, 0x40) : named;
}

// Eight digits with alpha first, so opaque red gives "#ffff0000".
QString Argb(const QColor& colour) {
  return colour.name(QColor::HexArgb);
}
}  // namespace

const char* StateMarkName(TStateMark mark) {
  switch (mark) {
    case TStateMark::None:
      break;
    case TStateMark::Check:
      return "check";
    case TStateMark::Cross:
      return "cross";
    case TStateMark::Warning:
      return "warning";
    case TStateMark::Lock:
      return "lock";
    case TStateMark::Current:
      return "current";
    case TStateMark::Ring:
      return "ring";
  }
  return "";
}

void PaintStateMark(QPainter& painter, const QRectF& box, TStateMark mark, const QColor& ink) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Marks scale with the shorter side, so a wide or tall box does not stretch them.
  const qreal s = std::min(box.width(), box.height());
  const QPointF c = box.center();
  // Lines thicken with the box but stay at least 1.2 wide: a size of 13 gives 2, while 6.5 would
  // give 1 and is raised to 1.2.
  const qreal line = std::max(1.2, s / 6.5);
  QPen pen(ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Turns offsets from the centre, in shares of the size with y downwards, into painter
  // coordinates: in a 10 x 10 box at the origin, at(-0.32, 0.02) is (1.8, 5.2).
  auto at = [&](qreal x, qreal y) { return QPointF(c.x() + x * s, c.y() + y * s); };
  switch (mark) {
    case TStateMark::None:
      break;
    case TStateMark::Check:
      painter.drawPolyline(QPolygonF({at(-0.32, 0.02), at(-0.1, 0.26), at(0.34, -0.26)}));
      break;
    case TStateMark::Cross:
      painter.drawLine(at(-0.26, -0.26), at(0.26, 0.26));
      painter.drawLine(at(-0.26, 0.26), at(0.26, -0.26));
      break;
    case TStateMark::Warning:
      painter.drawLine(at(0, -0.3), at(0, 0.08));
      // The pen's round cap turns this single point into a dot as wide as the line.
      painter.drawPoint(at(0, 0.3));
      break;
    case TStateMark::Lock: {
      // A padlock: a shackle over a filled body.
      painter.drawArc(QRectF(at(-0.2, -0.42), QSizeF(0.4 * s, 0.44 * s)), 0, 180 * 16);
      // The arc's box runs from -0.42 to 0.02, so its half circle ends at -0.2, where the two legs
      // take over; they stop at -0.02, just inside the body's top edge at -0.04.
      painter.drawLine(at(-0.2, -0.2), at(-0.2, -0.02));
      painter.drawLine(at(0.2, -0.2), at(0.2, -0.02));
      painter.setPen(Qt::NoPen);
      painter.setBrush(ink);
      painter.drawRoundedRect(QRectF(at(-0.34, -0.04), QSizeF(0.68 * s, 0.46 * s)), s * 0.06,
                              s * 0.06);
      break;
    }
    case TStateMark::Current:
      // A "now playing" arrow.
      painter.setPen(Qt::NoPen);
      painter.setBrush(ink);
      painter.drawPolygon(QPolygonF({at(-0.26, -0.36), at(0.38, 0), at(-0.26, 0.36)}));
      break;
    case TStateMark::Ring:
      painter.drawEllipse(c, s * 0.3, s * 0.3);
      break;
  }
  painter.restore();
}

TStateDot::TStateDot(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setFixedSize(12, 12);
}

void TStateDot::SetState(const QColor& named, TStateMark mark) {
  // The same pair again costs neither property writes nor a repaint. FNamed starts as an invalid
  // colour, so the first valid one gets through.
  if (named == FNamed && mark == FMark) return;
  FNamed = named;
  FMark = mark;
  // The named colour is stored here, not the one Shown gives for drawing.
  setProperty("fill", Argb(named));
  setProperty("mark", StateMarkName(mark));
  update();
}

void TStateDot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1 pixel outline wholly inside the widget: 12 x 12 leaves a box
  // from 0.5 to 11.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor fill = Shown(FNamed);
  p.setPen(QPen(QColor(0x10, 0x14, 0x1a), 1));
  p.setBrush(fill);
  const QPointF c = box.center();
  const qreal r = box.width() / 2;
  QColor ink(0x10, 0x14, 0x1a);
  switch (FMark) {
    case TStateMark::Warning:
      p.drawPolygon(QPolygonF({QPointF(c.x(), box.top()), box.bottomRight(), box.bottomLeft()}));
      // The triangle is narrow at the top, so the sign gets a lower box: with r = 5.5 the top
      // moves down 2.75, leaving a height of 8.25. The return keeps the shared call at the end
      // from painting a second sign.
      PaintStateMark(p, box.adjusted(0, r * 0.5, 0, 0), FMark, ink);
      return;
    case TStateMark::Cross:
      p.drawPolygon(QPolygonF({QPointF(c.x(), box.top()), QPointF(box.right(), c.y()),
                               QPointF(c.x(), box.bottom()), QPointF(box.left(), c.y())}));
      ink = Qt::white;
      break;
    // None lands here too: it gets the round dot, and PaintStateMark then adds nothing.
    default:
      p.drawEllipse(box);
      break;
  }
  PaintStateMark(p, box.adjusted(1, 1, -1, -1), FMark, ink);
}

TBand::TBand(const QString& name, const QColor& fill, TBandPattern pattern, QWidget* parent)
    : QFrame(parent), FFill(fill), FPattern(pattern) {
  setObjectName(name);
  setProperty("fill", Argb(fill));
  setProperty("mark", pattern == TBandPattern::Hatched  ? "hatched"
                      : pattern == TBandPattern::Dotted ? "dotted"
                                                        : "");
}

void TBand::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FFill);
  if (FPattern == TBandPattern::Plain) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 0, 120), 1.5));
  p.setBrush(QColor(0, 0, 0, 120));
  // Each stripe rises from the bottom edge to the top while moving right by the band's height, so
  // the first starts that far left of the band to cover its upper left corner.
  if (FPattern == TBandPattern::Hatched) {
    // Stripes every 6 pixels, whatever the height.
    for (int x = -height(); x < width(); x += 6)
      p.drawLine(QPointF(x, height()), QPointF(x + height(), 0));
    return;
  }
  p.setPen(Qt::NoPen);
  // Every second row is shifted by half a step: y = 3 starts at x = 3, y = 9 at x = 6, y = 15 at x
  // = 3 again. A band 3 pixels high or less gets no dots.
  for (int y = 3; y < height(); y += 6)
    for (int x = 3 + (y / 6 % 2) * 3; x < width(); x += 6) p.drawEllipse(QPointF(x, y), 1.2, 1.2);
}
