// The research screen: the tree is built once per game from the world's research entities and
// recoloured on every refresh; picking a node goes through the research action.
#include "ui/research/research_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "mechanics/actions/research_actions.h"
#include "mechanics/research/research.h"
#include "model/components.h"
#include "present/research_shown.h"
#include "ui/app/main_window.h"
#include "ui/research/research_cards.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/window_cover.h"

namespace {
// The pop-up keeps this fixed size; PlacePopup centres it with the same two numbers, so a change
// here moves and resizes it together.
constexpr int PopupWidth = 344;
constexpr int PopupHeight = 281;
// Added to the right and bottom of each page's content, so the outermost card does not touch the
// edge when scrolled fully.
constexpr int PageMargin = 20;
// Where the pages open in a game without a current research.
constexpr QPoint MissionsStart{150, 0};
constexpr QPoint EnginesStart{240, 0};

// Darkens the screen behind the pop-up; a press on it closes the pop-up.
class TShade : public QWidget {
 public:
  explicit TShade(QWidget* parent) : QWidget(parent) { setObjectName("PopupShade"); }
  std::function<void()> OnPress;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 110));
  }
  void mousePressEvent(QMouseEvent*) override {
    if (OnPress) OnPress();
  }
};

// Asks for the singleton only when one exists; a world without a current research gives the null
// entity, which Shown treats as nothing to centre on.
TECSEntity CurrentResearch(TECSWorld& world) {
  return world.Count<TCurrentResearch>() > 0 ? world.SingletonEntity<TCurrentResearch>()
                                             : TECSEntity::Null();
}
}  // namespace

TfrResearch::TfrResearch(TfmMain& main) : TScreen(main, "frResearch") {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  TabControl3 = new QTabWidget(this);
  TabControl3->setObjectName("TabControl3");
  TabControl3->setDocumentMode(true);
  const char* names[] = {"scrollResearchMissions", "scrollResearchEngines"};
  const char* captions[] = {"Миссии", "Двигатели"};
  for (int i = 0; i < 2; ++i) {
    auto* area = new QScrollArea;
    area->setObjectName(names[i]);
    area->setWidgetResizable(false);
    // The cards and marks take the keys (the arrows walk them, the window's Page Up/Down scroll
    // the page): the area itself is no stop of Tab's, where it would show no mark.
    area->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName(QString(names[i]) + "Content");
    area->setWidget(content);
    area->installEventFilter(this);
    auto* pan = new TDragPan(*area);
    pan->Watch(*area->viewport());
    pan->Watch(*content);
    FPans[size_t(i)] = pan;
    FAreas[size_t(i)] = area;
    FContents[size_t(i)] = content;
    TabControl3->addTab(area, captions[i]);
  }
  TabControl3->setCurrentIndex(pgEngines);
  layout->addWidget(TabControl3);

  FShade = new TShade(this);
  static_cast<TShade*>(FShade)->OnPress = [this] { ClosePopup(); };
  FShade->hide();
  Popup1 = new QFrame(this);
  Popup1->setObjectName("Popup1");
  Popup1->setFixedSize(PopupWidth, PopupHeight);
  Popup1->setFocusPolicy(Qt::StrongFocus);
  // The pop-up has the keyboard while it is open: Tab goes round its own controls.
  TakeWindowKeyboard(*Popup1);
  auto* popupLayout = new QVBoxLayout(Popup1);
  popupLayout->setContentsMargins(0, 0, 0, 0);
  frResearchInfo1 = new TfrResearchInfo(Popup1);
  popupLayout->addWidget(frResearchInfo1);
  // A tap that made a node current in place of another offers to put it behind that one.
  BindAction(main, frResearchInfo1->btnQueue,
             {[this] { return CanQueueShown(); }, [this] { return QueueShown(); }, {}});
  Popup1->hide();
}

// An entity without a TResearchPage counts as Buildings, which has no page here: the result is
// null and *page is left as it was.
QWidget* TfrResearch::PageContent(TECSEntity e, TPageIndex* page) const {
  TResearchPage where = TResearchPage::Buildings;
  e.TryGet(where);
  if (where == TResearchPage::Missions) *page = pgMissions;
  else if (where == TResearchPage::Engines) *page = pgEngines;
  else return nullptr;
  return FContents[size_t(*page)];
}

void TfrResearch::FillResearch() {
  ClosePopup();
  FInfo = TECSEntity::Null();
  FSeenCurrent = FPicked = FDisplaced = TECSEntity::Null();
  for (QWidget* w : frames) delete w;
  for (QWidget* w : pluses) delete w;
  for (QWidget* w : lines) delete w;
  frames.clear();
  pluses.clear();
  lines.clear();

  TECSWorld& world = World();
  std::array<QSize, 2> extent{};
  // Puts a widget on its page at its position; one of another page is made but placed nowhere.
  TDragPan* pan = nullptr;
  auto parentFor = [&](TECSEntity e, QRect box) -> QWidget* {
    TPageIndex page = pgMissions;
    QWidget* content = PageContent(e, &page);
    if (content == nullptr) {
      pan = nullptr;
      return this;
    }
    extent[size_t(page)] = extent[size_t(page)].expandedTo({box.right() + 1, box.bottom() + 1});
    pan = FPans[size_t(page)];
    return content;
  };
  // A press on a card or mark may start a drag that pans the page.
  auto place = [&](QWidget* w, TFillShape* shape, QPoint at) {
    w->move(at);
    w->setVisible(pan != nullptr);
    if (pan != nullptr) pan->Watch(*shape);
  };

  frames.reserve(size_t(world.Count<TResearchNode>()));
  for (auto [e, node] : world.Each<TResearchNode>()) {
    TResearchPos pos;
    e.TryGet(pos);
    QWidget* parent = parentFor(e, QRect(pos.X, pos.Y, 80, 80));
    auto* card = new TfrOneResearch(int(frames.size()), parent);
    card->ShowData(e);
    place(card, card->Rectangle1, {pos.X, pos.Y});
    card->Rectangle1->OnClick = [this, card] {
      dialogs::Guarded([this, card] { Rectangle1Click(*card); });
    };
    card->Rectangle1->setFocusPolicy(Qt::StrongFocus);
    card->Rectangle1->OnArrow = [this, card](TTreeStep step) { StepFrom(*card->Rectangle1, step); };
    frames.push_back(card);
  }
  for (auto [e, multi] : world.Each<TResearchMultiRequire>()) {
    TResearchPos pos;
    e.TryGet(pos);
    QWidget* parent = parentFor(e, QRect(pos.X, pos.Y, 40, 40));
    auto* mark = new TfrResearchPlus(int(pluses.size()), parent);
    mark->ShowData(e);
    place(mark, mark->Circle1, {pos.X, pos.Y});
    mark->Circle1->OnClick = [this, mark] {
      dialogs::Guarded([this, mark] { Circle1Click(*mark); });
    };
    mark->Circle1->setFocusPolicy(Qt::StrongFocus);
    mark->Circle1->OnArrow = [this, mark](TTreeStep step) { StepFrom(*mark->Circle1, step); };
    pluses.push_back(mark);
  }
  // Lines come last, so they are drawn over the cards and marks.
  for (auto [e, line] : world.Each<TResearchLine>()) {
    QWidget* parent = parentFor(e, QRect(QPoint(std::min(line.X1, line.X2), line.Y1),
                                         QPoint(std::max(line.X1, line.X2), line.Y2)));
    auto* shape =
        new TResearchLineShape(int(lines.size()), line.X1, line.Y1, line.X2, line.Y2, parent);
    shape->setVisible(parent != this);
    lines.push_back(shape);
  }
  for (size_t i = 0; i < 2; ++i)
    FContents[i]->setFixedSize(extent[i] + QSize(PageMargin, PageMargin));
  OrderForKeyboard();
  TabControl3->setCurrentIndex(pgEngines);
  ScrollPage(pgMissions, MissionsStart);
  ScrollPage(pgEngines, EnginesStart);
}

void TfrResearch::OrderForKeyboard() {
  // Tab walks each page's cards and marks as they are read: row by row from the top, each row
  // from the left.
  std::vector<TFillShape*> shapes;
  for (TfrOneResearch* card : frames)
    if (card->parentWidget() != this) shapes.push_back(card->Rectangle1);
  for (TfrResearchPlus* mark : pluses)
    if (mark->parentWidget() != this) shapes.push_back(mark->Circle1);
  auto key = [this](const TFillShape* shape) {
    const QWidget* holder = shape->parentWidget();
    return std::tuple(holder->parentWidget() == FContents[0] ? 0 : 1, holder->y(), holder->x());
  };
  std::stable_sort(shapes.begin(), shapes.end(),
                   [&](const TFillShape* a, const TFillShape* b) { return key(a) < key(b); });
  for (size_t i = 1; i < shapes.size(); ++i) QWidget::setTabOrder(shapes[i - 1], shapes[i]);
}

// Makes and deletes no widgets. An open pop-up is filled again because an action may have changed
// whether its node can be picked.
void TfrResearch::UpdateResearch() {
  for (TfrOneResearch* card : frames) card->UpdateData();
  for (TfrResearchPlus* mark : pluses) mark->UpdateData();
  if (PopupOpen()) ShowInfo();
}

// When there is no current research, or it is the one already seen, the page stays where the
// player left it.
void TfrResearch::Shown() {
  const TECSEntity current = CurrentResearch(World());
  if (current.IsNull() || current == FSeenCurrent) return;
  FSeenCurrent = current;
  CentreOn(current);
}

void TfrResearch::Rectangle1Click(TfrOneResearch& card) {
  const TECSEntity node = card.e;
  const TECSEntity previous = CurrentResearch(World());
  FInfo = node;
  FInfoIsBonus = false;
  // A complete or locked node only shows what it is; the pop-up says why it cannot be picked.
  if (!CanStartResearch(node)) {
    OpenPopup();
    return;
  }
  if (previous != node) {
    FPicked = node;
    FDisplaced = previous;
  }
  OpenPopup();
  RunAction(Main(), *this, [this, node] {
    TActionResult started = StartResearch(node);
    // The page stays where the player clicked: it scrolls only to a current research it has
    // not shown yet.
    if (started) FSeenCurrent = node;
    return started;
  });
}

TActionResult TfrResearch::CanQueueShown() const {
  if (FInfo.IsNull() || FInfo != FPicked || !FInfo.Has<TCurrentResearch>() || FDisplaced.IsNull())
    return TActionResult::Refused(TRefusal::WrongTarget, "Исследование не сменилось");
  return CanStartResearch(FDisplaced);
}

TActionResult TfrResearch::QueueShown() {
  TActionResult can = CanQueueShown();
  if (!can) return can;
  const TECSEntity node = FInfo;
  TActionResult resumed = StartResearch(FDisplaced);
  if (!resumed) return resumed;
  FSeenCurrent = FDisplaced;
  FPicked = FDisplaced = TECSEntity::Null();
  return QueueResearch(node);
}

void TfrResearch::Circle1Click(TfrResearchPlus& mark) {
  if (mark.e.IsNull()) return;
  FInfo = mark.e;
  FInfoIsBonus = true;
  OpenPopup();
}

void TfrResearch::ShowInfo() {
  if (FInfo.IsNull()) return;
  if (FInfoIsBonus) {
    frResearchInfo1->Show(BonusNodeInfo(FInfo), QString());
    return;
  }
  const TActionResult can = CanStartResearch(FInfo);
  const std::string line = can ? ResearchQueueShown(FInfo).text : can.Text;
  frResearchInfo1->Show(ResearchNodeInfo(FInfo), QString::fromStdString(line));
  const bool offered = bool(CanQueueShown());
  frResearchInfo1->btnQueue->SetFullText(
      offered ? QString::fromStdString(QueueAfterCaption(FDisplaced)) : QString());
  frResearchInfo1->btnQueue->setVisible(offered);
}

void TfrResearch::OpenPopup() {
  ShowInfo();
  FShade->setGeometry(rect());
  PlacePopup();
  FPopupFocus.Opening(*Popup1);
  FShade->show();
  FShade->raise();
  Popup1->show();
  Popup1->raise();
  Popup1->setFocus();
}

void TfrResearch::WorldReleased() {
  ClosePopup();
  FInfo = FSeenCurrent = TECSEntity::Null();
}

void TfrResearch::ClosePopup() {
  FPopupFocus.Closing(*Popup1);
  Popup1->hide();
  FShade->hide();
}

// Tests visibility relative to the screen, so the answer does not depend on whether the screen
// itself is on display.
bool TfrResearch::PopupOpen() const { return Popup1->isVisibleTo(this); }

void TfrResearch::PlacePopup() {
  // A screen 1000 wide puts the pop-up at x = 328; one 300 wide would give -22, which becomes 0 so
  // the left edge stays in view.
  Popup1->move(std::max(0, (width() - PopupWidth) / 2), std::max(0, (height() - PopupHeight) / 2));
}

void TfrResearch::resizeEvent(QResizeEvent* event) {
  TScreen::resizeEvent(event);
  FShade->setGeometry(rect());
  PlacePopup();
}

void TfrResearch::hideEvent(QHideEvent* event) {
  ClosePopup();
  TScreen::hideEvent(event);
}

// A newer position replaces a pending one. The scroll bars clamp the values to their range, so
// callers may pass negative or too large coordinates.
void TfrResearch::ScrollPage(TPageIndex page, QPoint to) {
  QScrollArea* area = FAreas[size_t(page)];
  if (!area->isVisible()) {
    FPendingScroll[size_t(page)] = to;
    return;
  }
  FPendingScroll[size_t(page)].reset();
  area->horizontalScrollBar()->setValue(to.x());
  area->verticalScrollBar()->setValue(to.y());
}

void TfrResearch::CentreOn(TECSEntity node) {
  TPageIndex page = pgMissions;
  if (PageContent(node, &page) == nullptr) return;
  TResearchPos pos;
  node.TryGet(pos);
  TabControl3->setCurrentIndex(page);
  // While the page is hidden its viewport has no size yet; the screen's size stands in for it.
  QScrollArea* area = FAreas[size_t(page)];
  if (area->isVisible()) {
    // A tree built just before its page opened: its scroll bars are placed by a queued call.
    QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(area, QEvent::LayoutRequest);
  }
  const QSize view = area->isVisible() ? area->viewport()->size() : size();
  ScrollPage(page, {pos.X + 40 - view.width() / 2, pos.Y + 40 - view.height() / 2});
}

bool TfrResearch::GoBack() {
  if (!PopupOpen()) return false;
  ClosePopup();
  return true;
}

void TfrResearch::StepFrom(TFillShape& shape, TTreeStep step) {
  // The cards and marks of the shape's page, by their boxes there.
  QWidget* page = shape.parentWidget()->parentWidget();
  std::vector<TFillShape*> shapes;
  std::vector<QRect> boxes;
  auto add = [&](QWidget& holder, TFillShape* piece) {
    if (holder.parentWidget() != page || holder.isHidden()) return;
    shapes.push_back(piece);
    boxes.push_back(holder.geometry());
  };
  for (TfrOneResearch* card : frames) add(*card, card->Rectangle1);
  for (TfrResearchPlus* mark : pluses) add(*mark, mark->Circle1);
  const int from = int(std::find(shapes.begin(), shapes.end(), &shape) - shapes.begin());
  const int to = BoxTowards(boxes, from, step);
  if (to < 0) return;
  TFillShape* next = shapes[size_t(to)];
  next->setFocus(Qt::OtherFocusReason);
  for (QScrollArea* area : FAreas)
    if (area->widget() == page) area->ensureWidgetVisible(next->parentWidget(), 20, 20);
}

bool TfrResearch::eventFilter(QObject* watched, QEvent* event) {
  for (size_t i = 0; i < 2; ++i) {
    if (watched != FAreas[i] || event->type() != QEvent::Show || !FPendingScroll[i]) continue;
    // Shown for the first time since the tree was built: its scroll bars know their range now.
    const QPoint to = *FPendingScroll[i];
    FPendingScroll[i].reset();
    FAreas[i]->horizontalScrollBar()->setValue(to.x());
    FAreas[i]->verticalScrollBar()->setValue(to.y());
  }
  return TScreen::eventFilter(watched, event);
}
