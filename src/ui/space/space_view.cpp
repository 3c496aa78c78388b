// The space overview draws what the engine says it shows (SpaceOverviewShown); its only change to
// the world is the month's turn and accepting a mission, both through the engine's routines.
#include "ui/space/space_view.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "model/display_texts.h"
#include "ui/widgets/dialogs.h"
#include "ui/app/main_window.h"
#include "ui/missions/missions_screen.h"
#include "ui/widgets/lines_label.h"
#include "ui/widgets/planet_pictures.h"
#include "ui/widgets/theme.h"

namespace {
constexpr int StripHeight = 85;
constexpr int TileWidth = 64;
constexpr int EventItemHeight = 24;

// Grows a card list to `count` cards; surplus cards are hidden, never destroyed.
template <class Card>
void Provide(TfmMain& main, std::vector<Card*>& cards, size_t count, QWidget* parent,
             QVBoxLayout* layout) {
  // A new card's index is the list's size before it is added, so indices run from 0 without gaps
  // and stay fixed, as cards are never removed.
  while (cards.size() < count) {
    auto* card = new Card(main, int(cards.size()), parent);
    // The layout's last item is the stretch added in the constructor; inserting just before it
    // keeps the cards packed at the top.
    layout->insertWidget(layout->count() - 1, card);
    cards.push_back(card);
  }
  // Only the surplus is hidden here. The first `count` cards may still be hidden from an earlier
  // call, so the caller fills and shows them.
  for (size_t i = count; i < cards.size(); ++i) cards[i]->hide();
}

}  // namespace

TPlanetTile::TPlanetTile(int index, QWidget* parent) : QWidget(parent) {
  setObjectName(QString("PlanetButton_%1").arg(index));
  setCursor(Qt::PointingHandCursor);
  FDot = new QWidget(this);
  FDot->setObjectName("RedDot");
  FDot->setGeometry(50, 4, 10, 10);
  FDot->setProperty("fill", theme::Red.name(QColor::HexArgb));
  FDot->setAttribute(Qt::WA_StyledBackground);
  FCount = new QLabel(this);
  FCount->setObjectName("lbCount");
  FCount->setFont(theme::FontOfSize(10, true));
  FCount->setAlignment(Qt::AlignCenter);
  theme::SetTextColour(*FCount, theme::White);
  // The effect installed here must stay the tile's only one: SetOpacity casts graphicsEffect() to
  // this type without checking.
  auto* effect = new QGraphicsOpacityEffect(this);
  effect->setOpacity(FOpacity);
  setGraphicsEffect(effect);
}

// Points the tile at a body and updates its marks. The world is compared along with the id,
// because after a load the same id can belong to another body.
void TPlanetTile::Show(TECSEntity body, bool offer, int underWay) {
  const bool same = Tag == body.Id && FBody.World == body.World;
  Tag = body.Id;
  FBody = body;
  setProperty("tag", body.Id);
  setToolTip(BodyName(body));
  FDot->setVisible(offer);
  FCount->setVisible(underWay > 0);
  FCount->setText(underWay > 0 ? QString::number(underWay) : QString());
  // Placed from the current height, so the tile needs its geometry before Show: at 85 pixels high
  // the count starts at y = 67.
  FCount->setGeometry(0, height() - 18, width(), 18);
  // The opacity effect draws the whole tile again on every repaint: only a new body asks for one
  // (the dot and the count repaint themselves when they change).
  if (!same) {
    // An empty picture makes the next paintEvent fetch the new body's one.
    FPicture = QPixmap();
    update();
  }
}

void TPlanetTile::SetOpacity(qreal opacity) {
  FOpacity = opacity;
  setProperty("opacity", opacity);
  static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->setOpacity(opacity);
}

void TPlanetTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The picture is kept between repaints and fetched again only for a new body or when the pixel
  // ratio changes, as when the window moves to a screen with other scaling.
  if (FPicture.isNull() || FPicture.devicePixelRatio() != devicePixelRatioF())
    FPicture = BodyPicture(FBody, 48, devicePixelRatioF());
  // Centred in the tile: at 64 by 85 the 48 pixel picture starts at (8, 18).
  p.drawPixmap((width() - 48) / 2, (height() - 48) / 2, FPicture);
}

void TPlanetTile::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing the button outside the tile cancels the click, and a tile without a handler ignores
  // it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
    OnClick(Tag);
}

// Stacks the screen from top to bottom: body strip, filters, cards, events, bottom bar. Nothing
// here reads the world, so the screen can be built before a game runs; Refresh fills it.
TfrSpace::TfrSpace(TfmMain& main) : TScreen(main, "frSpace") {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  FStrip = new QScrollArea;
  FStrip->setObjectName("sbPlanets");
  FStrip->setFixedHeight(StripHeight);
  // The tiles take the strip's whole height: no scroll bar, the wheel scrolls sideways.
  FStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Wheel events over a scroll area arrive at its viewport, so the filter sits there and not on
  // FStrip itself.
  FStrip->viewport()->installEventFilter(this);
  FStripContent = new QWidget;
  FStripContent->setObjectName("PlanetStrip");
  FStripContent->setFixedHeight(StripHeight);
  FStrip->setWidget(FStripContent);
  root->addWidget(FStrip);

  auto* filters = new QWidget;
  filters->setObjectName("FilterBar");
  filters->setFixedHeight(40);
  auto* filterLayout = new QHBoxLayout(filters);
  filterLayout->setContentsMargins(8, 4, 8, 4);
  filterLayout->setSpacing(4);
  // The entries must stand in the numeric order of TSpaceView: the loop below turns index i into a
  // view, and UpdateFilterButtons compares the same index with View. The order on screen is set
  // separately by the addWidget calls.
  const struct {
    const char* Name;
    const char* Caption;
  } filterInfo[] = {{"btnActive", "Активные"},
                    {"btnBases", "Базы"},
                    {"btnMissions", "Миссии"},
                    {"btnExperiments", "Эксперименты"}};
  for (int i = 0; i < 4; ++i) {
    FFilters[i] = new QPushButton(filterInfo[i].Caption);
    FFilters[i]->setObjectName(filterInfo[i].Name);
    FFilters[i]->setCheckable(true);
    FFilters[i]->setFont(theme::FontOfSize(12));
    // A checkable button toggles itself on a click, so clicking the filter already in force would
    // uncheck it; SetView sets all the checks again. setChecked does not emit `clicked`, so this
    // does not loop.
    connect(FFilters[i], &QPushButton::clicked, this,
            [this, i] { dialogs::Guarded([this, i] { SetView(TSpaceView(i)); }); });
  }
  filterLayout->addWidget(FFilters[int(TSpaceView::svActive)]);
  filterLayout->addWidget(FFilters[int(TSpaceView::svMissions)]);
  filterLayout->addStretch(1);
  filterLayout->addWidget(FFilters[int(TSpaceView::svExperiments)]);
  filterLayout->addWidget(FFilters[int(TSpaceView::svBases)]);
  root->addWidget(filters);

  auto* cards = new QScrollArea;
  cards->setObjectName("sbCards");
  cards->setWidgetResizable(true);
  cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* cardContent = new QWidget;
  cardContent->setObjectName("CardList");
  FCardLayout = new QVBoxLayout(cardContent);
  FCardLayout->setContentsMargins(8, 4, 8, 4);
  FCardLayout->setSpacing(4);
  // This stretch must remain the last item, since Provide inserts cards directly before it.
  FCardLayout->addStretch(1);
  cards->setWidget(cardContent);
  root->addWidget(cards, 1);
  FHint = new QLabel(cardContent);
  FHint->setObjectName("lbHint");
  FHint->setWordWrap(true);
  FHint->setAlignment(Qt::AlignCenter);
  FHint->setFont(theme::FontOfSize(13));
  theme::SetTextColour(*FHint, QColor(0xb8, 0xc0, 0xd0));
  FHint->hide();
  // At index 0 the hint stays above every card, as Provide adds cards further down.
  FCardLayout->insertWidget(0, FHint);
  // The first mission card belongs to the layout from the start.
  Provide(main, FMissionCards, 1, cardContent, FCardLayout);
  FMissionCards[0]->hide();

  FEventsArea = new QWidget;
  FEventsArea->setObjectName("EventsArea");
  auto* eventsLayout = new QVBoxLayout(FEventsArea);
  eventsLayout->setContentsMargins(8, 2, 8, 2);
  eventsLayout->setSpacing(0);
  FEventLine = new TLinesLabel(1);
  FEventLine->setObjectName("lbEventOneLine");
  FEventLine->setFont(theme::FontOfSize(11));
  FEventLine->setFixedHeight(24);
  FEventLine->setCursor(Qt::PointingHandCursor);
  FEventLine->installEventFilter(this);
  theme::SetTextColour(*FEventLine, QColor(0xb8, 0xc0, 0xd0));
  FEvents = new QListWidget;
  FEvents->setObjectName("lbxEvents");
  FEvents->setFont(theme::FontOfSize(11));
  FEvents->setSelectionMode(QAbstractItemView::NoSelection);
  FEvents->setFocusPolicy(Qt::NoFocus);
  eventsLayout->addWidget(FEventLine);
  eventsLayout->addWidget(FEvents);
  root->addWidget(FEventsArea);

  auto* bottom = new QWidget;
  bottom->setObjectName("BottomBar");
  bottom->setFixedHeight(43);
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(0, 2, 8, 4);
  FDate = new QLabel;
  FDate->setObjectName("lbDate");
  FDate->setFixedWidth(240);
  FDate->setAlignment(Qt::AlignCenter);
  FDate->setFont(theme::FontOfSize(16, true));
  theme::SetTextColour(*FDate, theme::DarkOrange);
  FNextTurn = new QPushButton("След. ход");
  FNextTurn->setObjectName("btNextTurn");
  FNextTurn->setFixedWidth(120);
  FNextTurn->setMinimumHeight(34);
  FNextTurn->setFont(theme::FontOfSize(13, true));
  bottomLayout->addWidget(FDate);
  bottomLayout->addStretch(1);
  bottomLayout->addWidget(FNextTurn);
  root->addWidget(bottom);
  // The handler is the same whichever caption Refresh gives the button; what the press leads to is
  // decided in NextTurn.
  connect(FNextTurn, &QPushButton::clicked, this,
          [this] { dialogs::Guarded([this] { Main().NextTurn(); }); });
  UpdateFilterButtons();
}

// Turns a click on the event line into opening or closing the list, and the wheel over the strip
// into sideways scrolling. Both events are consumed; the rest go on to the base class.
bool TfrSpace::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FEventLine && event->type() == QEvent::MouseButtonRelease) {
    dialogs::Guarded([this] { lbEventOneLineClick(); });
    return true;
  }
  if (watched == FStrip->viewport() && event->type() == QEvent::Wheel) {
    const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
    QScrollBar* bar = FStrip->horizontalScrollBar();
    // A vertical turn wins and a horizontal one counts only without it. A usual notch of 120 moves
    // 60 pixels, just under one tile; turning up scrolls left, and the bar clamps the value at its
    // ends.
    bar->setValue(bar->value() - (delta.y() != 0 ? delta.y() : delta.x()) / 2);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The choice is kept even without a game, but the cards are read from the world and so wait until
// one runs.
void TfrSpace::SetView(TSpaceView view) {
  View = view;
  UpdateFilterButtons();
  if (Main().Running()) RebuildCards();
}

void TfrSpace::PlanetClick(uint32_t bodyId) {
  // A second click on the chosen body clears the choice: with 7 active, clicking 7 gives NullId
  // and clicking 9 gives 9.
  ActivePlanet = ActivePlanet == bodyId ? TECSEntity::NullId : bodyId;
  UpdateTileOpacity();
  if (Main().Running()) RebuildCards();
}

void TfrSpace::lbEventOneLineClick() {
  EventsExpanded = !EventsExpanded;
  // A full refresh, because UpdateEvents needs the lines again and the screen does not store them.
  Refresh();
}

// Reads everything shown in one query and hands its parts to the helpers. The selected mission is
// dropped each time; OpenMission sets it again when needed.
void TfrSpace::Refresh() {
  if (!Main().Running()) return;
  SelectedMission = TECSEntity::Null();
  const TSpaceOverviewShown shown = SpaceOverviewShown(Main().World(), View, ActivePlanet);
  FDate->setText(QString::fromStdString(shown.Date));
  FFilters[int(TSpaceView::svBases)]->setVisible(shown.BasesShown);
  // The answer may name another view or body than was asked for. Both are taken over before the
  // filter buttons and tiles are drawn, since those read View and ActivePlanet.
  View = shown.View;
  ActivePlanet = shown.Body;

  UpdateEvents(shown.Events);
  UpdateFilterButtons();
  RebuildBodyStrip(shown.Tiles);
  ShowCards(shown.Cards);

  Attention = !Main().Game().MissionWaitingForPlayer().IsNull();
  FNextTurn->setText(Attention ? "К запускам" : "След. ход");
}

void TfrSpace::UpdateFilterButtons() {
  for (int i = 0; i < 4; ++i) FFilters[i]->setChecked(int(View) == i);
}

// Puts the first event in the one-line label and the others in the list, which is shown only when
// expanded and there are at least two events. The area's height is fixed for each case, so the
// cards above get the remaining space.
void TfrSpace::UpdateEvents(const std::vector<std::string>& lines) {
  FEvents->clear();
  if (lines.empty()) {
    FEventLine->hide();
    FEvents->hide();
    FEventsArea->setFixedHeight(0);
    return;
  }
  FEventLine->show();
  // With a single event there is nothing further to open.
  const bool single = lines.size() == 1;
  FEventLine->SetText(QString::fromStdString((single ? "" : EventsExpanded ? "▼ " : "▶ ") +
                                             lines[0]));
  FEventLine->setCursor(single ? Qt::ArrowCursor : Qt::PointingHandCursor);
  if (!EventsExpanded || single) {
    FEvents->hide();
    // One 24 pixel line plus the layout's margins of 2 above and below.
    FEventsArea->setFixedHeight(28);
    return;
  }
  // Starts at 1 because the label already shows lines[0].
  for (size_t i = 1; i < lines.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(lines[i]));
    item->setSizeHint(QSize(0, EventItemHeight));
    FEvents->addItem(item);
  }
  // Rows are counted from all lines, the label's included: 3 lines give a list of 82 pixels in an
  // area of 106. From 5 lines on the heights stay at 130 and 154, and the list scrolls if its
  // items need more.
  const int rows = std::min<int>(int(lines.size()), 5);
  FEvents->setFixedHeight(rows * EventItemHeight + 10);
  FEvents->show();
  FEventsArea->setFixedHeight(rows * EventItemHeight + 34);
}

// Fits the number of tiles to the bodies, reusing those that exist. Surplus tiles are deleted at
// once, so this must not run from a tile's own OnClick; PlanetClick therefore redraws only the
// opacity and the cards.
void TfrSpace::RebuildBodyStrip(const std::vector<TBodyTileShown>& tiles) {
  while (FTiles.size() > tiles.size()) {
    delete FTiles.back();
    FTiles.pop_back();
  }
  while (FTiles.size() < tiles.size()) {
    auto* tile = new TPlanetTile(int(FTiles.size()), FStripContent);
    tile->OnClick = [this](uint32_t id) { dialogs::Guarded([this, id] { PlanetClick(id); }); };
    // A child added to a parent that is already visible stays hidden until shown explicitly.
    tile->show();
    FTiles.push_back(tile);
  }
  // The strip does not size its content itself, so the width is set here for the scroll range: 12
  // tiles give 768 pixels, none gives 1.
  FStripContent->setFixedWidth(std::max<int>(int(tiles.size()) * TileWidth, 1));
  for (size_t i = 0; i < tiles.size(); ++i) {
    // The geometry comes before Show, which places the count by the tile's height.
    FTiles[i]->setGeometry(int(i) * TileWidth, 0, TileWidth, FStripContent->height());
    FTiles[i]->Show(tiles[i].Body, tiles[i].Offer, tiles[i].UnderWay);
  }
  UpdateTileOpacity();
}

void TfrSpace::UpdateTileOpacity() {
  // With no body chosen ActivePlanet is NullId, so the tiles of real bodies are all drawn at half
  // opacity.
  for (TPlanetTile* tile : FTiles) tile->SetOpacity(tile->Tag == ActivePlanet ? 1.0 : 0.5);
}

// Redraws the cards alone, for a changed filter or body; date, events and strip keep their state.
// It reads the world, so callers check Running first.
void TfrSpace::RebuildCards() {
  ShowCards(SpaceCardsShown(Main().World(), View, ActivePlanet));
}

// Fills the three card lists from one answer. An empty list needs no case of its own: Provide with
// a count of 0 hides all its cards.
void TfrSpace::ShowCards(const TSpaceCardsShown& cards) {
  QWidget* parent = FCardLayout->parentWidget();
  FHint->setVisible(!cards.Hint.empty());
  if (!cards.Hint.empty()) FHint->setText(QString::fromStdString(cards.Hint));

  const std::vector<TECSEntity>& missions = cards.Missions;
  Provide(Main(), FMissionCards, missions.size(), parent, FCardLayout);
  for (size_t i = 0; i < missions.size(); ++i) {
    TfrMissionCard* card = FMissionCards[i];
    card->OnAction = [this](TECSEntity m) { OpenMission(m); };
    card->ShowData(missions[i]);
    card->show();
  }
  Provide(Main(), FBaseCards, cards.Bases.size(), parent, FCardLayout);
  for (size_t i = 0; i < cards.Bases.size(); ++i) {
    TfrBaseCard* card = FBaseCards[i];
    card->OnAction = [this](TECSEntity m) { OpenMission(m); };
    card->ShowData(cards.Bases[i].Station);
    // Modules stand indented under their station.
    theme::SetStyleProperty(*card, "indent", cards.Bases[i].Module ? 24 : 8);
    card->show();
  }
  Provide(Main(), FExperimentCards, cards.Experiments.size(), parent, FCardLayout);
  for (size_t i = 0; i < cards.Experiments.size(); ++i) {
    FExperimentCards[i]->ShowData(cards.Experiments[i]);
    FExperimentCards[i]->show();
  }
}

void TfrSpace::OpenMission(TECSEntity mission) {
  // The refresh after the action has run; the missions screen shows this mission.
  SelectedMission = mission;
  // The mission is selected before the tab is switched, so the missions screen already has it when
  // it opens. Without that screen only the tab changes.
  if (TfrMissions* missions = Main().Missions()) missions->SelectMission(mission);
  Main().SelectTab(TGameTab::Missions);
}
