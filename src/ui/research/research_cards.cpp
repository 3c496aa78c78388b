// The research tree's cards, marks and lines, the pop-up's frame, and panning by dragging.
#include "ui/research/research_cards.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/components.h"
#include "present/research_shown.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/theme.h"

namespace {
// FillResearch reserves 80 by 80 for a card and 40 by 40 for a mark with its own literals, and
// CentreOn adds 40 to reach a card's middle. A change of size here has to be made there as well,
// or the page extent and the centring no longer match the widgets.
constexpr int CardSize = 80;
constexpr int MarkSize = 40;
constexpr int QueueMarkSize = 18;
// The name starts below the state mark in the card's corner.
constexpr int TextTop = 16;

// Available leaves the switch by break and shares the return below, so a value outside the four
// cases still gets a result. TextOn recognises a complete node by comparing its fill with
// theme::Green, so no other state may be given that colour here.
QColor StateColour(TResearchNodeState state) {
  switch (state) {
    case TResearchNodeState::Complete: return theme::Green;
    case TResearchNodeState::Locked: return theme::DarkGrey;
    case TResearchNodeState::Current: return theme::Yellow;
    case TResearchNodeState::Available: break;
  }
  return theme::White;
}

// The mark that tells the state without its colour, and the state in words for a screen reader.
TStateMark StateMark(TResearchNodeState state) {
  switch (state) {
    case TResearchNodeState::Complete: return TStateMark::Check;
    case TResearchNodeState::Locked: return TStateMark::Lock;
    case TResearchNodeState::Current: return TStateMark::Current;
    case TResearchNodeState::Available: break;
  }
  return TStateMark::Ring;
}

QString StateWords(TResearchNodeState state) {
  switch (state) {
    case TResearchNodeState::Complete: return "изучено";
    case TResearchNodeState::Locked: return "закрыто: сначала нужно изучить предыдущее";
    case TResearchNodeState::Current: return "исследуется сейчас";
    case TResearchNodeState::Available: break;
  }
  return "доступно для исследования";
}

// Dark text reads on every fill but the green of a complete node.
QColor TextOn(const QColor& fill) {
  return fill == theme::Green ? theme::White : QColor(0x11, 0x15, 0x1c);
}

// Every refresh runs this for each card and mark. Returning when the colour already matches spares
// them the palette change event and repaint that setPalette would cause.
void SetForeground(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  if (palette.color(QPalette::WindowText) == colour) return;
  palette.setColor(QPalette::WindowText, colour);
  widget.setPalette(palette);
}
}  // namespace

// The mark's text: as large as the game's 24 allow while it fits inside the circle.
class TMarkLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // The text is drawn directly, centred in the whole label whatever its alignment, in the font
  // chosen by SetMarkText and the colour left in the palette by SetForeground.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, text());
  }
};

// A mark's text in the largest size up to 24 that fits its circle ("0/3" shrinks), so what the
// label's own font says is what the player sees.
static void SetMarkText(QLabel& label, const QString& text) {
  // The same text keeps its font, so the size is not worked out again on each refresh. The label
  // must therefore have its final width before its first text, as the TfrResearchPlus constructor
  // ensures by setting the geometry.
  if (label.text() == text) return;
  label.setText(text);
  QFont shown = theme::FontOfSize(24, true);
  // A 40 pixel label leaves 34 for the text. The size drops from 24 one pixel at a time until the
  // text fits or reaches 9, where it stays even if still too wide. The loop needs a font sized in
  // pixels: pixelSize() is -1 for one sized in points, and nothing would shrink.
  const int room = label.width() - 6;
  while (shown.pixelSize() > 9 && QFontMetrics(shown).horizontalAdvance(text) > room)
    shown.setPixelSize(shown.pixelSize() - 1);
  label.setFont(shown);
}

TFillShape::TFillShape(const char* name, bool round, QWidget* parent)
    : QWidget(parent), FRound(round) {
  setObjectName(name);
}

void TFillShape::SetFill(const QColor& colour) {
  // FFill starts as an invalid colour, so the first real colour gets past this test and sets the
  // property too.
  if (colour == FFill) return;
  FFill = colour;
  setProperty("fill", colour.name(QColor::HexArgb));
  update();
}

void TFillShape::SetMark(TStateMark mark, const QColor& ink) {
  // Both values are compared, because the same mark may need repainting in another ink. A shape
  // that never gets a mark, such as QueueMark, stays at None and is drawn without the dashed ring.
  if (mark == FMark && ink == FInk) return;
  FMark = mark;
  FInk = ink;
  setProperty("mark", StateMarkName(mark));
  update();
}

// On an 80 pixel card this starts at x = 63 and covers columns 63 to 76, leaving 3 pixels free on
// the right as there are above.
QRect TFillShape::MarkRect() const { return QRect(width() - 17, 3, 14, 14); }

void TFillShape::Press() {
  if (OnClick) OnClick();
}

void TFillShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x10, 0x14, 0x1a), 1));
  painter.setBrush(FFill);
  // A one pixel pen is centred on its path, so the half pixel inset puts the outline exactly on
  // the outermost pixels: 0.5 to 79.5 on an 80 pixel card.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (!FRound) {
    painter.drawRoundedRect(box, 6, 6);
    if (FMark != TStateMark::None) PaintStateMark(painter, MarkRect(), FMark, FInk);
    if (hasFocus()) PaintFocusRing(painter);
    return;
  }
  painter.drawEllipse(box);
  // A bonus mark's text tells its count; a mark none of whose prerequisites is met yet gets a
  // dashed ring inside its edge, since "+" alone does not tell it from one partly met.
  if (FMark == TStateMark::Lock) {
    painter.setPen(QPen(FInk, 1.2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(2, 2, -2, -2));
  }
  if (hasFocus()) PaintFocusRing(painter);
}

void TFillShape::PaintFocusRing(QPainter& painter) const {
  painter.setPen(QPen(QColor(0x4f, 0xc3, 0xf7), 3));
  painter.setBrush(Qt::NoBrush);
  // Half the width of the 3 pixel pen, so the whole ring lies inside the widget and is not clipped
  // at its edge.
  const QRectF ring = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  if (FRound)
    painter.drawEllipse(ring);
  else
    painter.drawRoundedRect(ring, 6, 6);
}

void TFillShape::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Without a handler the key goes on to QWidget, which ignores it and so lets the parent widgets
  // have it. The same happens to keys not handled here.
  if (OnClick && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
    OnClick();
    return;
  }
  static const std::pair<int, TTreeStep> Arrows[] = {{Qt::Key_Left, TTreeStep::Left},
                                                     {Qt::Key_Right, TTreeStep::Right},
                                                     {Qt::Key_Up, TTreeStep::Up},
                                                     {Qt::Key_Down, TTreeStep::Down}};
  // Arrows on the numeric pad carry KeypadModifier, so that one is masked out. With any other
  // modifier, such as Ctrl+Left, the key is left to the parents.
  for (const auto& [arrow, step] : Arrows)
    if (OnArrow && key == arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      OnArrow(step);
      return;
    }
  QWidget::keyPressEvent(event);
}

void TFillShape::mousePressEvent(QMouseEvent* event) {
  // Taken, so the release comes back here.
  event->accept();
}

void TFillShape::mouseReleaseEvent(QMouseEvent* event) {
  // The widget pressed keeps the mouse until the release, which can therefore arrive with a
  // position outside it; that cancels the click. A release that ends a pan is swallowed by
  // TDragPan's filter and does not get here.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      OnClick)
    OnClick();
}

TfrOneResearch::TfrOneResearch(int index, QWidget* parent) : QWidget(parent) {
  setObjectName(QString("ResearchNode_%1").arg(index));
  setFixedSize(CardSize, CardSize);
  Rectangle1 = new TFillShape("Rectangle1", false, this);
  Rectangle1->setGeometry(0, 0, CardSize, CardSize);
  Rectangle1->setCursor(Qt::PointingHandCursor);
  Text1 = new TElidedLabel(this, true);
  Text1->setObjectName("Text1");
  QFont font = theme::FontOfSize(11);
  // The condensed face fits more of the long names into the narrow card.
  font.setStretch(QFont::Condensed);
  Text1->setFont(font);
  Text1->setAlignment(Qt::AlignCenter);
  // The label covers most of Rectangle1, which is the one that handles clicks; without this the
  // presses would land on the label.
  Text1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Text1->setGeometry(4, TextTop, CardSize - 8, CardSize - 4 - TextTop);
  // The queue place sits in the top left corner, across from the state mark.
  QueueMark = new TFillShape("QueueMark", true, this);
  QueueMark->setGeometry(2, 2, QueueMarkSize, QueueMarkSize);
  QueueMark->SetFill(theme::Cyan);
  QueueMark->setAttribute(Qt::WA_TransparentForMouseEvents);
  lbQueue = new QLabel(QueueMark);
  lbQueue->setObjectName("lbQueue");
  lbQueue->setFont(theme::FontOfSize(10, true));
  lbQueue->setAlignment(Qt::AlignCenter);
  lbQueue->setGeometry(0, 0, QueueMarkSize, QueueMarkSize);
  SetForeground(*lbQueue, QColor(0x11, 0x15, 0x1c));
  QueueMark->hide();
}

void TfrOneResearch::ShowData(TECSEntity ent) {
  // UpdateData reads the entity from e, so it must be set first. The visible name and the tooltip
  // are set only here, while later refreshes call UpdateData alone.
  e = ent;
  TResearchNode node;
  ent.TryGet(node);
  const QString name = QString::fromStdString(node.Name);
  Text1->SetText(name);
  Rectangle1->setToolTip(name);
  UpdateData();
}

void TfrOneResearch::UpdateData() {
  const TResearchNodeState state = ResearchNodeState(e);
  const QColor fill = StateColour(state);
  Rectangle1->SetFill(fill);
  Rectangle1->SetMark(StateMark(state), TextOn(fill));
  SetForeground(*Text1, TextOn(fill));
  TResearchProgress progress;
  const bool started = e.TryGet(progress);
  TResearchNode node;
  e.TryGet(node);
  // What a screen reader says of the node: its name, its state and what it costs.
  const QString name = QString::fromStdString(node.Name);
  const QString cost = started
                           ? QString("вложено %1 из %2 очков").arg(progress.v).arg(node.Cost)
                           : QString("стоимость %1 очков").arg(node.Cost);
  SetSpokenName(*Rectangle1, name + ": " + StateWords(state));
  SetSpokenDescription(*Rectangle1, cost);
  // The bar is made once and then kept; setVisible below hides it if the node no longer has
  // progress. A child made this late also starts hidden if the card is already on screen, so that
  // call is what shows it.
  if (started && ProgressBar1 == nullptr) {
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAttribute(Qt::WA_TransparentForMouseEvents);
    ProgressBar1->setGeometry(5, CardSize - 5 - 20, 70, 20);
    // The name keeps the room above the bar.
  }
  // Without a bar the name gets 80 - 4 - 16 = 60 pixels of height. With one it gets 38 and ends at
  // y = 54, just above the bar's top at 80 - 5 - 20 = 55.
  Text1->setGeometry(4, TextTop, CardSize - 8,
                     CardSize - 4 - TextTop - (started ? 22 : 0));
  const TResearchQueueShown queued = ResearchQueueShown(e);
  lbQueue->setText(QString::fromStdString(queued.mark));
  QueueMark->setToolTip(QString::fromStdString(queued.text));
  QueueMark->setVisible(!queued.mark.empty());
  // A bar made after the queue mark is stacked above it, so the mark is brought back to the front.
  QueueMark->raise();
  if (ProgressBar1 == nullptr) return;
  ProgressBar1->setVisible(started);
  if (!started) return;
  SetSpokenName(*ProgressBar1, name + ": " + cost);
  // A maximum of 0 would turn the bar into Qt's busy indicator, so a node costing nothing gets 1.
  // The value is clamped because QProgressBar ignores one out of range: 120 points paid of 100
  // fill the bar, while the tooltip still reads 120/100.
  ProgressBar1->setMaximum(std::max(1, node.Cost));
  ProgressBar1->setValue(std::clamp(progress.v, 0, std::max(1, node.Cost)));
  ProgressBar1->setToolTip(QString("%1/%2").arg(progress.v).arg(node.Cost));
}

TfrResearchPlus::TfrResearchPlus(int index, QWidget* parent) : QWidget(parent) {
  setObjectName(QString("ResearchPlus_%1").arg(index));
  setFixedSize(MarkSize, MarkSize);
  Circle1 = new TFillShape("Circle1", true, this);
  Circle1->setGeometry(0, 0, MarkSize, MarkSize);
  Circle1->setCursor(Qt::PointingHandCursor);
  lbText = new TMarkLabel(this);
  lbText->setObjectName("lbText");
  lbText->setFont(theme::FontOfSize(24, true));
  lbText->setWordWrap(false);
  lbText->setAttribute(Qt::WA_TransparentForMouseEvents);
  lbText->setGeometry(0, 0, MarkSize, MarkSize);
}

void TfrResearchPlus::ShowData(TECSEntity ent) {
  e = ent;
  TResearchMultiRequire multi;
  ent.TryGet(multi);
  // Needing all prerequisites gives "+", needing two of three gives "0/2". Only this starting text
  // is set here; the fill, the mark and the real count come with the first UpdateData.
  SetMarkText(*lbText, multi.needed == multi.count ? "+" : QString("0/%1").arg(multi.needed));
}

void TfrResearchPlus::UpdateData() {
  const TBonusMarkShown view = BonusMarkShown(e);
  const QColor fill = StateColour(view.state);
  Circle1->SetFill(fill);
  Circle1->SetMark(StateMark(view.state), TextOn(fill));
  SetForeground(*lbText, TextOn(fill));
  const QString text = QString::fromStdString(view.text);
  SetMarkText(*lbText, text);
  Circle1->setToolTip("Бонус: " + text);
  // Complete is tested first, so a finished bonus is announced as received whatever its text says.
  SetSpokenName(*Circle1, view.state == TResearchNodeState::Complete
                              ? QString("Бонус: получен")
                          : text == "+" ? QString("Бонус: нужны все связанные исследования")
                                        : "Бонус: выполнено требований " + text);
}

TResearchLineShape::TResearchLineShape(int index, int x1, int y1, int x2, int y2, QWidget* parent)
    : QWidget(parent), FMirrored(x1 > x2) {
  setObjectName(QString("Line_%1").arg(index));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setProperty("mirrored", FMirrored);
  const int width = std::max(2, std::abs(x2 - x1));
  const int height = std::max(0, y2 - y1);
  // Mirrored about its left edge, the box lies left of X1.
  setGeometry(FMirrored ? x1 - width : x1, y1, width, height);
}

void TResearchLineShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme::Cyan, 2));
  const qreal w = width(), h = height();
  // A vertical line has the minimum width of 2; drawn down the middle, the 2 pixel pen fills the
  // box instead of slanting across it.
  if (w <= 2)
    painter.drawLine(QPointF(w / 2, 0), QPointF(w / 2, h));
  else if (FMirrored)
    painter.drawLine(QPointF(w, 0), QPointF(0, h));
  else
    painter.drawLine(QPointF(0, 0), QPointF(w, h));
}

TfrResearchInfo::TfrResearchInfo(QWidget* parent) : QWidget(parent) {
  setObjectName("frResearchInfo1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 0, 8, 8);
  layout->setSpacing(4);
  auto* title = new QWidget(this);
  title->setFixedHeight(50);
  auto* row = new QHBoxLayout(title);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  Label1 = new TElidedLabel(title, true);
  Label1->setObjectName("Label1");
  Label1->setFont(theme::FontOfSize(15, true));
  Label1->setAlignment(Qt::AlignCenter);
  Label2 = new QLabel(title);
  Label2->setObjectName("Label2");
  Label2->setFont(theme::FontOfSize(14));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setFixedWidth(120);
  theme::SetTextColour(*Label2, theme::DarkOrange);
  row->addWidget(Label1, 1);
  row->addWidget(Label2);
  layout->addWidget(title);
  lbRefusal = new QLabel(this);
  lbRefusal->setObjectName("lbRefusal");
  lbRefusal->setWordWrap(true);
  lbRefusal->setFont(theme::FontOfSize(11));
  theme::SetTextColour(*lbRefusal, theme::Orange);
  lbRefusal->hide();
  layout->addWidget(lbRefusal);
  btnQueue = new TElidedButton(this);
  btnQueue->setObjectName("btnQueue");
  btnQueue->hide();
  layout->addWidget(btnQueue);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setFont(theme::FontOfSize(12));
  // Escape reaches the pop-up, which closes on it.
  Memo1->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(Memo1, 1);
}

void TfrResearchInfo::Show(const TResearchInfoShown& info, const QString& refusal) {
  Label1->SetText(QString::fromStdString(info.title));
  Label2->setText(QString::fromStdString(info.right));
  lbRefusal->setText(refusal);
  lbRefusal->setVisible(!refusal.isEmpty());
  // The game's line breaks are "\r\n"; the memo shows one break for each.
  QString text = QString::fromStdString(info.text);
  text.replace("\r\n", "\n");
  // UpdateResearch calls this again while the pop-up is open, and setPlainText would throw the
  // reader back to the top. The line breaks are converted first because toPlainText returns "\n",
  // so unconverted text would never compare equal.
  if (Memo1->toPlainText() != text) Memo1->setPlainText(text);
}

TDragPan::TDragPan(QScrollArea& area) : QObject(&area), FArea(area) {}

// One object serves all the watched widgets of a page. Qt drops the filter when a widget is
// destroyed, so FillResearch can delete the old cards and watch new ones without unregistering
// anything.
void TDragPan::Watch(QWidget& widget) { widget.installEventFilter(this); }

bool TDragPan::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      FPressed = true;
      FDragging = false;
      // Global coordinates are needed because scrolling moves the watched card under the pointer,
      // which would shift positions measured inside it.
      FStart = mouse->globalPosition().toPoint();
      FStartScroll = {FArea.horizontalScrollBar()->value(), FArea.verticalScrollBar()->value()};
      return false;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!FPressed || !(mouse->buttons() & Qt::LeftButton)) return false;
      const QPoint delta = mouse->globalPosition().toPoint() - FStart;
      // Below the platform's drag distance the press is still a click. With a distance of 10,
      // moving 6 across and 3 down does nothing, and 6 and 4 starts the pan.
      if (!FDragging && delta.manhattanLength() < QApplication::startDragDistance()) return false;
      if (!FDragging) FArea.viewport()->setCursor(Qt::ClosedHandCursor);
      FDragging = true;
      // Measured from the scroll at the press, not from the last move: pulling 30 pixels right
      // from 200 gives 170. The scroll bar itself limits the value to its range.
      FArea.horizontalScrollBar()->setValue(FStartScroll.x() - delta.x());
      FArea.verticalScrollBar()->setValue(FStartScroll.y() - delta.y());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      // Saved before the flags are cleared, since both the cursor and the result depend on it.
      const bool dragged = FDragging;
      FPressed = FDragging = false;
      if (dragged) FArea.viewport()->unsetCursor();
      // A drag is not a click of the card it ends on.
      return dragged;
    }
    default:
      return false;
  }
}
