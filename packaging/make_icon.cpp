// Draws the game's icon, a white rocket climbing on its orange flame over a dark sky tile with
// the Earth's limb below, at every size the icon theme asks for and as a scalable picture.
// Below 48 px the stars and the limb's glow are left out: at those sizes they only blur the
// rocket.
// Usage: zelvora-make-icon OUTPUT_FOLDER NAME   (writes <size>/NAME.png and scalable/NAME.svg)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <array>
#include <cstdio>

namespace {

constexpr double Canvas = 256.0;  // the drawing's own units; every size scales them
constexpr std::array<int, 7> Sizes = {16, 32, 48, 64, 128, 256, 512};

QPainterPath Tile() {
  QPainterPath tile;
  tile.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
  return tile;
}

// Shapes are cut to the tile as paths rather than by clipping, which the SVG writer drops.
QPainterPath InTile(const QPointF& centre, double radius) {
  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  return disc.intersected(Tile());
}

void DrawSky(QPainter& p) {
  QLinearGradient sky(0, 0, 0, Canvas);
  sky.setColorAt(0.0, QColor(0x1d, 0x2c, 0x52));
  sky.setColorAt(1.0, QColor(0x0b, 0x10, 0x1e));
  p.setBrush(sky);
  p.drawPath(Tile());
}

void DrawEarth(QPainter& p, bool detailed) {
  const QPointF centre(30, 330);
  if (detailed) {  // the thin blue air over the limb
    QRadialGradient air(centre, 178);
    air.setColorAt(0.82, QColor(0x5c, 0xb8, 0xff, 200));
    air.setColorAt(1.0, QColor(0x5c, 0xb8, 0xff, 0));
    p.setBrush(air);
    p.drawPath(InTile(centre, 178));
  }
  QRadialGradient sea(QPointF(70, 220), 200);
  sea.setColorAt(0.0, QColor(0x3f, 0x9b, 0xf0));
  sea.setColorAt(1.0, QColor(0x17, 0x4f, 0x9e));
  p.setBrush(sea);
  p.drawPath(InTile(centre, 150));
}

void DrawStars(QPainter& p) {
  p.setBrush(QColor(0xf4, 0xf6, 0xff));
  const std::array<QPointF, 5> stars = {QPointF(52, 52), QPointF(204, 196), QPointF(92, 34),
                                        QPointF(222, 120), QPointF(40, 120)};
  for (const QPointF& s : stars) p.drawEllipse(s, 4.5, 4.5);
}

// The rocket is drawn pointing straight up about its own origin, then turned 45 degrees so it
// climbs to the upper right across the tile.
void DrawRocket(QPainter& p) {
  p.save();
  p.translate(136, 124);
  p.rotate(45);

  // The flame: a yellow core inside an orange tongue, longest straight behind the nozzle.
  QPainterPath flame;
  flame.moveTo(-20, 58);
  flame.cubicTo(-24, 92, -8, 112, 0, 136);
  flame.cubicTo(8, 112, 24, 92, 20, 58);
  flame.closeSubpath();
  p.setBrush(QColor(0xff, 0x8c, 0x00));
  p.drawPath(flame);
  QPainterPath core;
  core.moveTo(-10, 58);
  core.cubicTo(-12, 80, -4, 94, 0, 108);
  core.cubicTo(4, 94, 12, 80, 10, 58);
  core.closeSubpath();
  p.setBrush(QColor(0xff, 0xe0, 0x5a));
  p.drawPath(core);

  // Fins behind the body.
  QPainterPath fins;
  fins.moveTo(-22, 14);
  fins.lineTo(-44, 52);
  fins.lineTo(-44, 66);
  fins.lineTo(-20, 54);
  fins.closeSubpath();
  fins.moveTo(22, 14);
  fins.lineTo(44, 52);
  fins.lineTo(44, 66);
  fins.lineTo(20, 54);
  fins.closeSubpath();
  p.setBrush(QColor(0xe0, 0x4a, 0x1c));
  p.drawPath(fins);

  // The body with its pointed nose and the nozzle skirt.
  QPainterPath body;
  body.moveTo(0, -104);
  body.cubicTo(22, -78, 26, -40, 24, 0);
  body.lineTo(22, 56);
  body.lineTo(-22, 56);
  body.lineTo(-24, 0);
  body.cubicTo(-26, -40, -22, -78, 0, -104);
  body.closeSubpath();
  QLinearGradient metal(-24, 0, 24, 0);
  metal.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
  metal.setColorAt(1.0, QColor(0xc4, 0xcc, 0xd8));
  p.setBrush(metal);
  p.drawPath(body);
  QPainterPath nose;
  nose.moveTo(0, -104);
  nose.cubicTo(14, -88, 19, -72, 20.5, -60);
  nose.lineTo(-20.5, -60);
  nose.cubicTo(-19, -72, -14, -88, 0, -104);
  nose.closeSubpath();
  p.setBrush(QColor(0xff, 0x8c, 0x00));
  p.drawPath(nose);
  p.setBrush(QColor(0x4a, 0x52, 0x60));
  p.drawRect(QRectF(-16, 56, 32, 8));

  // The porthole.
  p.setBrush(QColor(0x17, 0x4f, 0x9e));
  p.setPen(QPen(QColor(0x4a, 0x52, 0x60), 5));
  p.drawEllipse(QPointF(0, -22), 12, 12);
  p.restore();
}

void DrawIcon(QPainter& p, double size) {
  const bool detailed = size >= 48;
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / Canvas, size / Canvas);
  p.setPen(Qt::NoPen);
  DrawSky(p);
  DrawEarth(p, detailed);
  if (detailed) DrawStars(p);
  DrawRocket(p);
}

bool WritePng(const QString& file, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    DrawIcon(p, size);
  }
  return image.save(file, "PNG");
}

bool WriteSvg(const QString& file) {
  QSvgGenerator svg;
  svg.setFileName(file);
  svg.setSize(QSize(int(Canvas), int(Canvas)));
  svg.setViewBox(QRectF(0, 0, Canvas, Canvas));
  svg.setResolution(96);
  svg.setTitle("Zelvora");
  svg.setDescription("The icon of the game Zelvora");
  QPainter p;
  if (!p.begin(&svg)) return false;
  DrawIcon(p, Canvas);
  return p.end();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zelvora-make-icon OUTPUT_FOLDER NAME\n", stderr);
    return 2;
  }
  // The painter's font, which the SVG writer records, needs the toolkit; no display is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  bool ok = true;
  for (const int size : Sizes) {
    const QString sub = folder + "/" + QString::number(size);
    ok = QDir().mkpath(sub) && WritePng(sub + "/" + name + ".png", size) && ok;
  }
  ok = QDir().mkpath(folder + "/scalable") && WriteSvg(folder + "/scalable/" + name + ".svg") && ok;
  if (!ok) {
    std::fprintf(stderr, "zelvora-make-icon: cannot write the icons into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
