// Painting the planets: a disc of base colour, the body's own features (bands, seas, craters,
// caps, rings), then one light from the upper left so each reads as a sphere even at 48 pixels.
#include "ui/widgets/planet_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QLinearGradient>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

#include "model/components.h"
#include "ui/widgets/toolkit_caches.h"

namespace {
// Every picture is painted in a 100 × 100 box and scaled to the size asked for.
constexpr qreal Box = 100;
const QRectF Disc(10, 10, 80, 80);

void Crater(QPainter& p, qreal x, qreal y, qreal r, const QColor& floor) {
  p.setPen(Qt::NoPen);
  p.setBrush(floor.lighter(135));
  p.drawEllipse(QPointF(x + r * 0.12, y + r * 0.12), r, r);
  p.setBrush(floor);
  p.drawEllipse(QPointF(x, y), r, r);
}

void Blob(QPainter& p, const QColor& colour, std::initializer_list<QPointF> points) {
  QPainterPath path;
  const std::vector<QPointF> pts(points);
  path.moveTo(pts[0]);
  for (size_t i = 0; i < pts.size(); ++i) {
    const QPointF a = pts[i], b = pts[(i + 1) % pts.size()];
    path.quadTo(a, (a + b) / 2);
  }
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(path);
}

void Bands(QPainter& p, std::initializer_list<std::pair<qreal, QColor>> bands, qreal height) {
  p.setPen(Qt::NoPen);
  for (const auto& [y, colour] : bands) {
    p.setBrush(colour);
    p.drawRect(QRectF(0, y, Box, height));
  }
}

void Shade(QPainter& p) {
  QRadialGradient light(QPointF(36, 34), 62, QPointF(32, 30));
  light.setColorAt(0, QColor(255, 255, 255, 70));
  light.setColorAt(0.45, QColor(255, 255, 255, 0));
  light.setColorAt(0.8, QColor(0, 0, 0, 90));
  light.setColorAt(1, QColor(0, 0, 0, 200));
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  p.drawEllipse(Disc);
}

void Surface(QPainter& p, int index) {
  p.setPen(Qt::NoPen);
  switch (index) {
    case 0: {  // Mercury: grey, pocked with craters
      p.setBrush(QColor(0x8c, 0x80, 0x74));
      p.drawEllipse(Disc);
      const QColor floor(0x66, 0x5c, 0x52);
      Crater(p, 35, 35, 7, floor);
      Crater(p, 60, 30, 4, floor);
      Crater(p, 55, 58, 9, floor);
      Crater(p, 30, 62, 5, floor);
      Crater(p, 72, 48, 4, floor);
      Crater(p, 45, 78, 4, floor);
      break;
    }
    case 1:  // Venus: pale yellow cloud deck with soft swirls
      p.setBrush(QColor(0xe8, 0xcf, 0x8f));
      p.drawEllipse(Disc);
      Bands(p, {{28, QColor(0xf3, 0xe0, 0xaa)}, {46, QColor(0xd9, 0xb8, 0x72)},
                {64, QColor(0xf3, 0xe0, 0xaa)}}, 9);
      Blob(p, QColor(0xd0, 0xa8, 0x62, 160), {{30, 52}, {50, 44}, {72, 52}, {50, 58}});
      break;
    case 2:  // Earth: blue oceans, green and brown land, white clouds and a polar cap
      p.setBrush(QColor(0x1f, 0x5f, 0xc8));
      p.drawEllipse(Disc);
      Blob(p, QColor(0x3c, 0x9a, 0x3c), {{16, 28}, {44, 18}, {52, 40}, {40, 62}, {20, 54}});
      Blob(p, QColor(0x7a, 0x9a, 0x3a), {{56, 46}, {74, 40}, {80, 58}, {66, 76}, {54, 64}});
      Blob(p, QColor(0xa8, 0x8a, 0x4a), {{60, 52}, {70, 50}, {68, 62}});
      p.setBrush(QColor(255, 255, 255, 235));
      p.drawEllipse(QRectF(34, 8, 32, 10));
      // Cloud bands curve with the globe.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(255, 255, 255, 210), 4.5, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(14, 30, 44, 30), 200 * 16, 110 * 16);
      p.drawArc(QRectF(46, 18, 40, 26), 20 * 16, 120 * 16);
      p.drawArc(QRectF(26, 58, 50, 26), 210 * 16, 100 * 16);
      p.setPen(Qt::NoPen);
      break;
    case 3: {  // Moon: light grey with dark seas and bright craters
      p.setBrush(QColor(0xc8, 0xc8, 0xc4));
      p.drawEllipse(Disc);
      Blob(p, QColor(0x8e, 0x8e, 0x8a), {{30, 30}, {48, 26}, {52, 42}, {36, 46}});
      Blob(p, QColor(0x96, 0x96, 0x92), {{52, 50}, {68, 46}, {72, 62}, {56, 66}});
      const QColor floor(0xa6, 0xa6, 0xa2);
      Crater(p, 40, 68, 6, floor);
      Crater(p, 70, 32, 4, floor);
      Crater(p, 26, 52, 3.5, floor);
      Crater(p, 62, 78, 3, floor);
      break;
    }
    case 4:  // Mars: rusty red with dark lowlands and a white polar cap
      p.setBrush(QColor(0xc1, 0x44, 0x0e));
      p.drawEllipse(Disc);
      Blob(p, QColor(0x8a, 0x2c, 0x0c), {{24, 48}, {44, 40}, {58, 50}, {40, 58}});
      Blob(p, QColor(0x9a, 0x34, 0x10), {{56, 62}, {74, 58}, {70, 74}});
      Blob(p, QColor(0xe0, 0x70, 0x30), {{36, 24}, {60, 22}, {64, 34}, {40, 34}});
      p.setBrush(QColor(0xf4, 0xf4, 0xf4));
      p.drawEllipse(QRectF(38, 9, 24, 8));
      break;
    case 5:  // Jupiter: cream and brown belts with the great red spot
      p.setBrush(QColor(0xe3, 0xc9, 0xa0));
      p.drawEllipse(Disc);
      Bands(p, {{22, QColor(0xb0, 0x84, 0x5c)}, {36, QColor(0xc8, 0x9a, 0x6a)},
                {52, QColor(0xa5, 0x74, 0x4c)}, {68, QColor(0xc0, 0x94, 0x68)},
                {80, QColor(0xb0, 0x84, 0x5c)}}, 7);
      p.setBrush(QColor(0xc0, 0x4a, 0x2a));
      p.drawEllipse(QRectF(54, 58, 16, 9));
      break;
    case 6:  // Saturn: pale gold with faint bands (the rings come after the shading)
      p.setBrush(QColor(0xe6, 0xcf, 0x8c));
      p.drawEllipse(Disc);
      Bands(p, {{30, QColor(0xd2, 0xb4, 0x70)}, {48, QColor(0xc8, 0xa8, 0x62)},
                {66, QColor(0xd8, 0xbc, 0x7a)}}, 7);
      break;
    case 7:  // Uranus: smooth cyan
      p.setBrush(QColor(0x9f, 0xe3, 0xe6));
      p.drawEllipse(Disc);
      Bands(p, {{60, QColor(0x8a, 0xd3, 0xd8)}}, 12);
      break;
    case 8:  // Neptune: deep blue with a dark spot and white streaks
      p.setBrush(QColor(0x2a, 0x4f, 0xd8));
      p.drawEllipse(Disc);
      Bands(p, {{40, QColor(0x22, 0x44, 0xc0)}, {62, QColor(0x35, 0x5e, 0xe6)}}, 8);
      p.setBrush(QColor(0x14, 0x26, 0x80));
      p.drawEllipse(QRectF(36, 50, 14, 8));
      p.setBrush(QColor(255, 255, 255, 210));
      p.drawRoundedRect(QRectF(52, 34, 18, 3), 1.5, 1.5);
      p.drawRoundedRect(QRectF(30, 64, 14, 3), 1.5, 1.5);
      break;
    case 9:  // Pluto: beige-brown with its pale heart
      p.setBrush(QColor(0xa8, 0x86, 0x66));
      p.drawEllipse(Disc);
      Blob(p, QColor(0x6e, 0x4c, 0x36), {{14, 40}, {36, 34}, {30, 60}, {16, 58}});
      {
        QPainterPath heart;
        heart.moveTo(58, 78);
        heart.cubicTo(38, 64, 40, 44, 52, 46);
        heart.cubicTo(56, 46, 58, 50, 58, 52);
        heart.cubicTo(58, 50, 62, 44, 68, 46);
        heart.cubicTo(80, 48, 76, 66, 58, 78);
        p.setBrush(QColor(0xf0, 0xe4, 0xd0));
        p.drawPath(heart);
      }
      break;
    default:
      p.setBrush(QColor(0x80, 0x80, 0x80));
      p.drawEllipse(Disc);
      break;
  }
}

void Ring(QPainter& p, const QColor& colour, qreal width, qreal height, qreal angle, bool front) {
  p.save();
  p.translate(50, 50);
  p.rotate(angle);
  // The half of the ring behind the planet is hidden by the disc, the front half covers it.
  p.setClipRect(front ? QRectF(-60, 0, 120, 60) : QRectF(-60, -60, 120, 60));
  p.setBrush(Qt::NoBrush);
  QPen pen(colour, 4.5);
  p.setPen(pen);
  p.drawEllipse(QRectF(-width / 2, -height / 2, width, height));
  pen.setColor(colour.darker(130));
  pen.setWidthF(2);
  p.setPen(pen);
  p.drawEllipse(QRectF(-width / 2 + 6, -height / 2 + 2.5, width - 12, height - 5));
  p.restore();
}

QPixmap Paint(int index, int size, qreal dpr) {
  const int pixels = int(std::lround(size * dpr));
  QPixmap pixmap(pixels, pixels);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(pixels / Box, pixels / Box);
  const bool ringed = index == 6 || index == 7;
  // Ringed planets are a little smaller so the ring fits the square.
  if (ringed) {
    p.translate(50, 50);
    p.scale(0.78, 0.78);
    p.translate(-50, -50);
  }
  if (index == 6) Ring(p, QColor(0xd8, 0xc0, 0x88), 118, 34, -18, false);
  if (index == 7) Ring(p, QColor(0xb0, 0xd8, 0xe0, 170), 40, 118, -12, false);
  p.save();
  QPainterPath clip;
  clip.addEllipse(Disc);
  p.setClipPath(clip);
  Surface(p, index);
  p.restore();
  Shade(p);
  if (index == 2) {  // Earth's thin blue air
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x7f, 0xbf, 0xff, 150), 2.5));
    p.drawEllipse(Disc.adjusted(-1, -1, 1, 1));
  }
  if (index == 6) Ring(p, QColor(0xe8, 0xd4, 0xa0), 118, 34, -18, true);
  if (index == 7) Ring(p, QColor(0xc0, 0xe8, 0xf0, 170), 40, 118, -12, true);
  p.end();
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

// Cards and tiles ask for their picture on every refresh: the key is three numbers.
struct TPictureKey {
  int Index;
  int Size;
  qreal Ratio;
  bool operator<(const TPictureKey& o) const {
    return std::tie(Index, Size, Ratio) < std::tie(o.Index, o.Size, o.Ratio);
  }
};
std::map<TPictureKey, QPixmap>& Pictures() {
  static std::map<TPictureKey, QPixmap> cache;
  return cache;
}
void ClearPictures() { Pictures().clear(); }
}  // namespace

QPixmap PlanetPicture(int index, int size, qreal devicePixelRatio) {
  std::map<TPictureKey, QPixmap>& cache = Pictures();
  const TPictureKey key{index, size, devicePixelRatio};
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  const QPixmap pixmap = Paint(index, size, devicePixelRatio);
  OnToolkitCachesCleared(&ClearPictures);
  cache.emplace(key, pixmap);
  return pixmap;
}

QString BodyName(TECSEntity body) {
  TSpaceBody data;
  if (body.IsNull() || body.World == nullptr || !body.TryGet(data)) return {};
  return QString::fromStdString(data.name);
}

QPixmap BodyPicture(TECSEntity body, int size, qreal devicePixelRatio) {
  // The bodies' names, in the order of the pictures.
  static constexpr std::array<std::string_view, 10> Names = {
      "Меркурий", "Венера", "Земля", "Луна", "Марс", "Юпитер", "Сатурн", "Уран", "Нептун", "Плутон"};
  TSpaceBody data;
  int index = -1;
  if (!body.IsNull() && body.World != nullptr && body.TryGet(data))
    for (size_t i = 0; i < Names.size(); ++i)
      if (data.name == Names[i]) index = int(i);
  return PlanetPicture(index, size, devicePixelRatio);
}
