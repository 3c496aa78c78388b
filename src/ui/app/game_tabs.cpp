// Tabs painted by hand: the look of each tab is a property, which a style sheet cannot key on
// per tab, and the attention look must read at a glance on the dark bar.
#include "ui/app/game_tabs.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionTab>

#include "ui/widgets/state_marks.h"
#include "ui/widgets/theme.h"

namespace {
constexpr int TabHeight = 49;
const char* const LookProperty = "look";
}  // namespace

TGameTabBar::TGameTabBar(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(true);
  setIconSize(QSize(28, 28));
  setUsesScrollButtons(false);
}

void TGameTabBar::SetTabLook(int index, const char* look) {
  // The icon says nothing to a screen reader: the tab's name is its tip, the glow in words,
  // and whether it opens (the toolkit's tab does not report that).
  QString spoken = tabToolTip(index);
  if (!isTabEnabled(index))
    spoken += ", откроется с началом игры";
  else if (QString(look) == TabLookAttention)
    spoken += ", требует внимания";
  if (accessibleTabName(index) != spoken) setAccessibleTabName(index, spoken);
  QVariantMap looks = property(LookProperty).toMap();
  if (looks.value(QString::number(index)).toString() == look) return;
  looks[QString::number(index)] = look;
  setProperty(LookProperty, looks);
  update();
}

QString TGameTabBar::TabLook(int index) const {
  const QString look = property(LookProperty).toMap().value(QString::number(index)).toString();
  return look.isEmpty() ? QString(TabLookNormal) : look;
}

QSize TGameTabBar::tabSizeHint(int) const {
  const int n = std::max(1, count());
  const int width = parentWidget() != nullptr ? parentWidget()->width() : 360;
  return QSize(std::max(36, width / n), TabHeight);
}

QSize TGameTabBar::minimumTabSizeHint(int) const { return QSize(36, TabHeight); }

void TGameTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(0x11, 0x15, 0x1c));
  p.setPen(QColor(0x2c, 0x34, 0x42));
  p.drawLine(rect().topLeft(), rect().topRight());
  for (int i = 0; i < count(); ++i) {
    const QRect r = tabRect(i);
    const bool attention = TabLook(i) == TabLookAttention && isTabEnabled(i);
    const bool current = i == currentIndex();
    if (current) {
      p.fillRect(r.adjusted(1, 1, -1, 0), QColor(0x25, 0x2d, 0x3b));
      p.fillRect(QRect(r.left() + 6, r.top() + 1, r.width() - 12, 3), theme::DarkOrange);
    }
    if (attention) {
      // A warm glow behind the icon and a badge with "!" in the corner: "something waits for
      // you here", told by the sign as well as by the colour.
      QRadialGradient glow(QPointF(r.center()), r.height() * 0.55);
      glow.setColorAt(0, QColor(0xff, 0x8c, 0x00, 110));
      glow.setColorAt(1, QColor(0xff, 0x8c, 0x00, 0));
      p.fillRect(r, glow);
      p.setPen(QPen(QColor(0x11, 0x15, 0x1c), 1));
      p.setBrush(theme::DarkOrange);
      const QRectF badge(r.right() - 16, r.top() + 3, 13, 13);
      p.drawEllipse(badge);
      PaintStateMark(p, badge.adjusted(1, 1, -1, -1), TStateMark::Warning,
                     QColor(0x11, 0x15, 0x1c));
    }
    const QIcon::Mode mode = isTabEnabled(i) ? QIcon::Normal : QIcon::Disabled;
    const QPixmap icon = tabIcon(i).pixmap(iconSize(), devicePixelRatioF(), mode);
    if (!isTabEnabled(i)) p.setOpacity(0.35);
    const QSize logical = icon.deviceIndependentSize().toSize();
    p.drawPixmap(QPoint(r.center().x() - logical.width() / 2 + 1,
                        r.center().y() - logical.height() / 2 + 1),
                 icon);
    p.setOpacity(1);
  }
}

TGameTabs::TGameTabs(QWidget* parent) : QTabWidget(parent), FBar(new TGameTabBar(this)) {
  // Connected before the tab widget's own handler, which shows the page.
  QObject::connect(FBar, &QTabBar::currentChanged, this, [this](int index) {
    if (BeforePageShown) BeforePageShown(index);
  });
  setTabBar(FBar);
  setTabPosition(QTabWidget::South);
  setDocumentMode(true);
}

bool TGameTabs::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    const TLaidOut now{size(), FBar->sizeHint(), FBar->minimumSizeHint(), minimumSizeHint()};
    if (now == FLaidOut) return true;
    FLaidOut = now;
  }
  return QTabWidget::event(event);
}

QIcon TabIcon(const QString& glyph) {
  QIcon icon;
  // Painted at the screen's pixel ratio only: colour emoji are costly to scale at start-up.
  const qreal screenRatio = qApp->devicePixelRatio();
  for (const qreal dpr : {screenRatio}) {
    const int pixels = int(28 * dpr);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
      QPainter p(&pixmap);
      p.setRenderHint(QPainter::TextAntialiasing);
      QFont font = theme::FontOfSize(int(22 * dpr));
      font.setFamilies({"Noto Color Emoji", "DejaVu Sans"});
      p.setFont(font);
      p.drawText(QRect(0, 0, pixels, pixels), Qt::AlignCenter, glyph);
    }
    pixmap.setDevicePixelRatio(dpr);
    icon.addPixmap(pixmap);
  }
  return icon;
}
