// The tutorial overlay: stepping, the dim layer's clicks and the box's layout.
#include "ui/overlays/tutorial.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "ui/automation/ui_script.h"
#include "ui/overlays/tutorial_layout.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/window_cover.h"

namespace {
const QColor DimColour(0, 0, 0, 0x99);
const QColor BoxFill(0x0A, 0x0A, 0x0A, 0xF8);
const QColor BoxStroke(0xC8, 0xA4, 0x00);
const QColor HighlightFill(0xFF, 0xEB, 0x3B, 0x40);
const QColor HighlightStroke(0xFF, 0xEB, 0x3B);

// A rounded rectangle filled and stroked inside the widget's bounds.
void PaintRounded(QWidget& widget, const QColor& fill, const QColor& stroke, qreal width,
                  qreal radius) {
  QPainter painter(&widget);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(widget.rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
  painter.setPen(QPen(stroke, width));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
}

// One frame around a control the step is about; clicks pass through it to the dim layer.
class THighlight : public QWidget {
 public:
  explicit THighlight(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    PaintRounded(*this, HighlightFill, HighlightStroke, 3, 4);
  }
};

class TTextBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { PaintRounded(*this, BoxFill, BoxStroke, 2, 8); }
};

QRect ToRect(const TTutorialRect& r) { return QRect(r.X, r.Y, r.W, r.H); }

// The tab widget whose page this is, with the page's index; null for any other widget.
QTabWidget* TabOfPage(QWidget& widget, int* index) {
  auto* stack = qobject_cast<QStackedWidget*>(widget.parentWidget());
  auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  if (tabs == nullptr) return nullptr;
  *index = tabs->indexOf(&widget);
  return *index >= 0 ? tabs : nullptr;
}
}  // namespace

// The dim layer over the window: it swallows every click and reports where the button went up.
class TTutorialDim : public QWidget {
 public:
  explicit TTutorialDim(TfrTutorial& owner) : QWidget(&owner), FOwner(owner) {
    setObjectName("rectDim");
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), DimColour); }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = mapTo(&FOwner, event->position().toPoint());
    dialogs::Guarded([this, at] { FOwner.rectDimMouseUp(at); });
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

 private:
  TfrTutorial& FOwner;
};

TfrTutorial::TfrTutorial(QWidget& window) : QWidget(&window) {
  setObjectName("frTutorial1");
  rectDim = new TTutorialDim(*this);
  rectText = new TTextBox(this);
  rectText->setObjectName("rectText");
  lbText = new QLabel("Обучение", rectText);
  lbText->setObjectName("lbText");
  lbText->setFont(theme::FontOfSize(14));
  lbText->setWordWrap(true);
  lbText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  theme::SetTextColour(*lbText, theme::White);
  btNext = new QPushButton("Далее", rectText);
  btNext->setObjectName("btNext");
  btSkip = new QPushButton("Пропустить", rectText);
  btSkip->setObjectName("btSkip");
  connect(btNext, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { btNextClick(); }); });
  connect(btSkip, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { btSkipClick(); }); });
  window.installEventFilter(this);
  // Keys go to the box only: a control under the dim layer that kept the focus cannot be pressed
  // with the keyboard either.
  TakeWindowKeyboard(*this);
  setGeometry(window.rect());
  hide();
}

bool TfrTutorial::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void TfrTutorial::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rectDim->setGeometry(rect());
  // FrameResized: the step shown is laid out again for the new size.
  LayoutStep();
}

bool TfrTutorial::IsRunning() const { return isVisible() && FStep >= 0 && FStep < StepCount(); }

void TfrTutorial::StartTutorial(std::vector<TTutorialStep> steps) {
  FSteps = std::move(steps);
  setGeometry(parentWidget()->rect());
  show();
  raise();
  GoToStep(0);
}

void TfrTutorial::Stop() {
  FStep = -1;
  hide();
}

void TfrTutorial::GoToStep(int n) {
  for (FStep = n; FStep >= 0 && FStep < StepCount(); ++FStep) {
    const TTutorialStep& step = Current();
    // A step whose condition already holds was done by the player before it came up.
    if (IsRunning() && step.Wait && step.Wait()) continue;
    if (step.Enter) step.Enter();
    LayoutStep();
    return;
  }
  Stop();
}

void TfrTutorial::AdvanceStep() {
  if (!IsRunning()) return;
  if (Current().Action) Current().Action();
  // The action may have stopped the tutorial (or moved it on through a refresh's poll).
  if (IsRunning()) GoToStep(FStep + 1);
}

void TfrTutorial::ActAndPoll() {
  if (!IsRunning()) return;
  if (Current().Action) Current().Action();
  Poll();
}

void TfrTutorial::Poll() {
  if (FPolling || !IsRunning()) return;
  const QScopedValueRollback<bool> polling(FPolling, true);
  if (Current().Wait && Current().Wait()) {
    GoToStep(FStep + 1);
    return;
  }
  // The control to press is not on screen (its page opens only once the game has moved on, as
  // a mission's rocket page does): the step brings its screen up again. The player cannot have
  // gone elsewhere meanwhile: the dim layer takes every click.
  if (Current().ClickIndex >= 0 && TargetRect(Current().ClickIndex).isEmpty() && Current().Enter)
    Current().Enter();
  LayoutStep();
}

void TfrTutorial::ActOnStep() {
  // A step that waits on the game stays until its condition holds; any other goes on.
  if (Current().Wait)
    ActAndPoll();
  else
    AdvanceStep();
}

void TfrTutorial::btNextClick() {
  if (IsRunning()) ActOnStep();
}

void TfrTutorial::rectDimMouseUp(QPoint at) {
  if (!IsRunning() || Current().ClickIndex < 0) return;
  if (TargetRect(Current().ClickIndex).contains(at)) ActOnStep();
}

QRect TfrTutorial::TargetRect(int i) const {
  if (FStep < 0 || FStep >= StepCount() || i < 0 || i >= Current().Targets.size()) return {};
  QWidget* window = parentWidget();
  QWidget* target = FindScriptWidget(*window, Current().Targets[i]);
  if (target == nullptr) return {};
  int tab = -1;
  if (QTabWidget* tabs = TabOfPage(*target, &tab)) {
    // A screen is reached through its tab: the tab is what the player sees and presses.
    auto* bar = tabs->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (bar == nullptr || !bar->isVisible()) return {};
    const QRect inBar = bar->tabRect(tab);
    return QRect(bar->mapTo(window, inBar.topLeft()) - pos(), inBar.size());
  }
  if (!target->isVisible()) return {};
  return QRect(target->mapTo(window, QPoint(0, 0)) - pos(), target->size());
}

void TfrTutorial::LayoutStep() {
  if (!IsRunning()) return;
  // Screens a step's entry opened lay their controls out first, so the frames land on them.
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const TTutorialStep& step = Current();
  std::vector<TTutorialRect> targets;
  for (int i = 0; i < step.Targets.size(); ++i)
    if (const QRect r = TargetRect(i); !r.isEmpty())
      targets.push_back({r.x(), r.y(), r.width(), r.height()});
  lbText->setText(step.Text);
  const int textHeight = lbText->heightForWidth(TutorialTextWidth(width()));
  const TTutorialLayout layout =
      TutorialLayout(width(), height(), size_t(step.Text.size()), targets, textHeight);

  while (Borders.size() > layout.Borders.size()) {
    delete Borders.back();
    Borders.pop_back();
  }
  while (Borders.size() < layout.Borders.size()) {
    Borders.push_back(new THighlight(this));
    Borders.back()->setObjectName(QString("Highlight_%1").arg(Borders.size() - 1));
  }
  for (size_t i = 0; i < Borders.size(); ++i) {
    // A control at the window's edge keeps its whole frame in sight.
    Borders[i]->setGeometry(ToRect(layout.Borders[i]).intersected(rect()));
    Borders[i]->show();
    Borders[i]->raise();
  }

  rectText->setGeometry(ToRect(layout.Box));
  rectText->raise();
  lbText->setGeometry(ToRect(layout.Text));
  btNext->setText(step.Wait ? "След. ход" : "Далее");
  btNext->setVisible(step.Wait || step.ClickIndex < 0);
  btNext->setGeometry(ToRect(layout.Next));
  btNext->raise();
  btSkip->setGeometry(ToRect(layout.Skip));
  raise();
  QPushButton* focus = btNext->isVisible() ? btNext : btSkip;
  if (!focus->hasFocus()) focus->setFocus();
}
