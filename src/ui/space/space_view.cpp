// The space overview: what it shows is read from the world on every refresh; its only change to
// the world is the month's turn and accepting a mission, both through the engine's routines.
#include "ui/space/space_view.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "ui/widgets/dialogs.h"
#include "ui/app/main_window.h"
#include "ui/widgets/planet_pictures.h"
#include "ui/widgets/theme.h"

namespace {
constexpr int StripHeight = 85;
constexpr int TileWidth = 64;
constexpr int EventItemHeight = 24;

template <class T, class F> void ForEach(TECSWorld& world, F&& visit) {
  auto& storage = world.Storage<T>();
  for (int32_t i = 0; i < storage.DenseUsed; ++i)
    visit(world.Unpack(storage.Dense[size_t(i)]), storage.Payload[size_t(i)]);
}

bool RangeAllowed(TECSEntity body) {
  TSpaceRange range;
  return body.TryGet(range) && body.World->Singleton<TAllowedRanges>().v.Contains(range);
}

// An offer the player could take up now: not accepted, not finished, and open.
bool OpenOffer(TECSEntity mission) {
  return !mission.Has<TMissionStatus>() && !mission.Has<TPrimaryFinished>() &&
         MissionOffered(mission);
}

// Grows a card list to `count` cards; surplus cards are hidden, never destroyed.
template <class Card>
void Provide(std::vector<Card*>& cards, size_t count, QWidget* parent, QVBoxLayout* layout) {
  while (cards.size() < count) {
    auto* card = new Card(int(cards.size()), parent);
    layout->insertWidget(layout->count() - 1, card);
    cards.push_back(card);
  }
  for (size_t i = count; i < cards.size(); ++i) cards[i]->hide();
}

std::vector<TExperimentInfo> ExperimentRows(TECSWorld& world, uint32_t bodyFilter) {
  std::vector<TExperimentInfo> rows;
  ForEach<TScienceInstrument>(world, [&](TECSEntity instrument, const TScienceInstrument& info) {
    TResearchRequired required;
    if (instrument.TryGet(required) && !required.e.Has<TResearchComplete>()) return;
    TDeviceRestriction restriction;
    const bool restricted = instrument.TryGet(restriction);
    ForEach<TIsPrimary>(world, [&](TECSEntity mission, const TIsPrimary&) {
      TMission m;
      TPayloadRequirement requirement;
      if (!mission.TryGet(m) || !mission.TryGet(requirement)) return;
      if (!RangeAllowed(m.body)) return;
      if (bodyFilter != TECSEntity::NullId && m.body.Id != bodyFilter) return;
      if (info.orbitOnly && m.kind == TMissionKind::mkFlyby) return;
      if (restricted && !restriction.classes.Contains(requirement.scClass)) return;
      for (const TExperimentInfo& row : rows)
        if (row.instrument == instrument && row.body == m.body && row.kind == m.kind) return;
      TExperimentInfo row{instrument, m.body, m.kind, instrument.Get<TDevice>().name, false};
      ForEach<TScienceResult>(world, [&](TECSEntity, const TScienceResult& result) {
        row.completed = row.completed || (result.instrument == instrument &&
                                          result.body == m.body && result.kind == m.kind);
      });
      rows.push_back(row);
    });
  });
  std::stable_sort(rows.begin(), rows.end(), [](const TExperimentInfo& a, const TExperimentInfo& b) {
    if (a.body.Id != b.body.Id) return a.body.Id < b.body.Id;
    const int byName = QString::fromStdString(a.name).compare(QString::fromStdString(b.name),
                                                             Qt::CaseInsensitive);
    if (byName != 0) return byName < 0;
    return a.kind < b.kind;
  });
  return rows;
}
}  // namespace

TPlanetTile::TPlanetTile(int index, QWidget* parent) : QWidget(parent) {
  setObjectName(QString("PlanetButton_%1").arg(index));
  setCursor(Qt::PointingHandCursor);
  FDot = new QWidget(this);
  FDot->setObjectName("RedDot");
  FDot->setGeometry(50, 4, 10, 10);
  FDot->setProperty("fill", theme::Red.name(QColor::HexArgb));
  FDot->setStyleSheet("background: #ff0000; border-radius: 5px;");
  FDot->setAttribute(Qt::WA_StyledBackground);
  FCount = new QLabel(this);
  FCount->setObjectName("lbCount");
  FCount->setFont(theme::FontOfSize(10, true));
  FCount->setAlignment(Qt::AlignCenter);
  theme::SetTextColour(*FCount, theme::White);
  auto* effect = new QGraphicsOpacityEffect(this);
  effect->setOpacity(FOpacity);
  setGraphicsEffect(effect);
}

void TPlanetTile::Show(uint32_t bodyId, bool offer, int underWay) {
  Tag = bodyId;
  setProperty("tag", bodyId);
  FDot->setVisible(offer);
  FCount->setVisible(underWay > 0);
  FCount->setText(underWay > 0 ? QString::number(underWay) : QString());
  FCount->setGeometry(0, height() - 18, width(), 18);
  update();
}

void TPlanetTile::SetOpacity(qreal opacity) {
  FOpacity = opacity;
  setProperty("opacity", opacity);
  static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->setOpacity(opacity);
}

void TPlanetTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPixmap picture = PlanetPicture(int(Tag), 48, devicePixelRatioF());
  p.drawPixmap((width() - 48) / 2, (height() - 48) / 2, picture);
}

void TPlanetTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
    OnClick(Tag);
}

TfrSpace::TfrSpace(TfmMain& main) : TScreen(main, "frSpace") {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  FStrip = new QScrollArea;
  FStrip->setObjectName("sbPlanets");
  FStrip->setFixedHeight(StripHeight);
  FStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FStripContent = new QWidget;
  FStripContent->setObjectName("PlanetStrip");
  FStripContent->setFixedHeight(StripHeight - 6);
  FStrip->setWidget(FStripContent);
  root->addWidget(FStrip);

  auto* filters = new QWidget;
  filters->setObjectName("FilterBar");
  filters->setFixedHeight(40);
  auto* filterLayout = new QHBoxLayout(filters);
  filterLayout->setContentsMargins(8, 4, 8, 4);
  filterLayout->setSpacing(4);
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
  FCardLayout->addStretch(1);
  cards->setWidget(cardContent);
  root->addWidget(cards, 1);
  // The first mission card belongs to the layout from the start.
  Provide(FMissionCards, 1, cardContent, FCardLayout);
  FMissionCards[0]->hide();

  FEventsArea = new QWidget;
  FEventsArea->setObjectName("EventsArea");
  auto* eventsLayout = new QVBoxLayout(FEventsArea);
  eventsLayout->setContentsMargins(8, 2, 8, 2);
  eventsLayout->setSpacing(0);
  FEventLine = new QLabel;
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
  connect(FNextTurn, &QPushButton::clicked, this,
          [this] { dialogs::Guarded([this] { btNextTurnClick(); }); });
  UpdateFilterButtons();
}

bool TfrSpace::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FEventLine && event->type() == QEvent::MouseButtonRelease) {
    dialogs::Guarded([this] { lbEventOneLineClick(); });
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TfrSpace::btNextTurnClick() {
  if (!Main().Running()) return;
  TGameSession& game = Main().Game();
  const TECSEntity waiting = game.MissionWaitingForPlayer();
  if (!waiting.IsNull()) {
    // The missions screen selects the mission once it has landed.
    SelectedMission = waiting;
    Main().SelectTab(TGameTab::Missions);
    return;
  }
  if (!Attention) {
    // A failed automatic save costs the player the save only: the month is still played, and
    // the player is told why the slot was not written.
    const std::string saveError = game.Autosave(Main().SaveFolder());
    game.TakeTurn();
    if (!saveError.empty()) dialogs::ShowMessage(&Main(), QString::fromStdString(saveError));
  }
  Main().UpdateAllViews();
}

void TfrSpace::SetView(TSpaceView view) {
  View = view;
  UpdateFilterButtons();
  if (Main().Running()) RebuildCards();
}

void TfrSpace::PlanetClick(uint32_t bodyId) {
  ActivePlanet = ActivePlanet == bodyId ? TECSEntity::NullId : bodyId;
  UpdateTileOpacity();
  if (Main().Running()) RebuildCards();
}

void TfrSpace::lbEventOneLineClick() {
  EventsExpanded = !EventsExpanded;
  Refresh();
}

void TfrSpace::Refresh() {
  if (!Main().Running()) return;
  TECSWorld& world = Main().World();
  SelectedMission = TECSEntity::Null();
  FDate->setText(QString::fromStdString(FormatGameDate(world.Singleton<TGameDate>().v)));

  bool bases = false;
  ForEach<TBaseModule>(world, [&](TECSEntity item, const TBaseModule&) {
    bases = bases || item.Has<TResearchComplete>();
  });
  FFilters[int(TSpaceView::svBases)]->setVisible(bases);
  if (!bases && View == TSpaceView::svBases) View = TSpaceView::svActive;

  UpdateEvents();
  UpdateFilterButtons();
  RebuildBodyStrip();
  RebuildCards();

  Attention = !Main().Game().MissionWaitingForPlayer().IsNull();
  FNextTurn->setText(Attention ? "К запускам" : "След. ход");
}

void TfrSpace::UpdateFilterButtons() {
  for (int i = 0; i < 4; ++i) FFilters[i]->setChecked(int(View) == i);
}

void TfrSpace::UpdateEvents() {
  TECSWorld& world = Main().World();
  std::vector<std::pair<int32_t, std::string>> lines;
  ForEach<TFutureEvent>(world, [&](TECSEntity, const TFutureEvent& event) {
    lines.emplace_back(event.v, FormatGameDate(event.v) + " " + event.message);
  });
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  FEvents->clear();
  if (lines.empty()) {
    FEventLine->hide();
    FEvents->hide();
    FEventsArea->setFixedHeight(0);
    return;
  }
  FEventLine->show();
  FEventLine->setText(QString::fromStdString((EventsExpanded ? "▼ " : "▶ ") + lines[0].second));
  if (!EventsExpanded) {
    FEvents->hide();
    FEventsArea->setFixedHeight(28);
    return;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(lines[i].second));
    item->setSizeHint(QSize(0, EventItemHeight));
    FEvents->addItem(item);
  }
  const int rows = std::min<int>(int(lines.size()), 5);
  FEvents->setFixedHeight(rows * EventItemHeight + 10);
  FEvents->show();
  FEventsArea->setFixedHeight(rows * EventItemHeight + 34);
}

void TfrSpace::RebuildBodyStrip() {
  TECSWorld& world = Main().World();
  std::vector<TECSEntity> bodies;
  ForEach<TSpaceBody>(world, [&](TECSEntity body, const TSpaceBody&) {
    if (RangeAllowed(body)) bodies.push_back(body);
  });
  while (FTiles.size() > bodies.size()) {
    delete FTiles.back();
    FTiles.pop_back();
  }
  while (FTiles.size() < bodies.size()) {
    auto* tile = new TPlanetTile(int(FTiles.size()), FStripContent);
    tile->OnClick = [this](uint32_t id) { dialogs::Guarded([this, id] { PlanetClick(id); }); };
    tile->show();
    FTiles.push_back(tile);
  }
  FStripContent->setFixedWidth(std::max<int>(int(bodies.size()) * TileWidth, 1));
  bool activeShown = false;
  for (size_t i = 0; i < bodies.size(); ++i) {
    const TECSEntity body = bodies[i];
    bool offer = false;
    int underWay = 0;
    ForEach<TMission>(world, [&](TECSEntity mission, const TMission& m) {
      if (m.body != body) return;
      TMissionStatus status;
      if (mission.TryGet(status)) {
        underWay += status != TMissionStatus::Complete ? 1 : 0;
      } else {
        offer = offer || OpenOffer(mission);
      }
    });
    FTiles[i]->setGeometry(int(i) * TileWidth, 0, TileWidth, FStripContent->height());
    FTiles[i]->Show(body.Id, offer, underWay);
    activeShown = activeShown || body.Id == ActivePlanet;
  }
  // A body that is no longer shown (another game was started) filters nothing.
  if (!activeShown) ActivePlanet = TECSEntity::NullId;
  UpdateTileOpacity();
}

void TfrSpace::UpdateTileOpacity() {
  for (TPlanetTile* tile : FTiles) tile->SetOpacity(tile->Tag == ActivePlanet ? 1.0 : 0.5);
}

bool TfrSpace::PassesFilter(TECSEntity mission) const {
  if (ActivePlanet == TECSEntity::NullId) return true;
  TMission m;
  return mission.TryGet(m) && m.body.Id == ActivePlanet;
}

void TfrSpace::RebuildCards() {
  TECSWorld& world = Main().World();
  QWidget* parent = FCardLayout->parentWidget();
  std::vector<TECSEntity> missions;
  std::vector<std::pair<TECSEntity, bool>> stations;  // (station or module, is a module)
  std::vector<TExperimentInfo> experiments;
  switch (View) {
    case TSpaceView::svActive:
      ForEach<TMission>(world, [&](TECSEntity mission, const TMission&) {
        TMissionStatus status;
        if (mission.TryGet(status) && status != TMissionStatus::Complete && PassesFilter(mission))
          missions.push_back(mission);
      });
      break;
    case TSpaceView::svMissions:
      for (const bool primary : {true, false})
        ForEach<TMission>(world, [&](TECSEntity mission, const TMission&) {
          if (mission.Has<TIsPrimary>() == primary && OpenOffer(mission) && PassesFilter(mission))
            missions.push_back(mission);
        });
      break;
    case TSpaceView::svBases:
      ForEach<TIsBase>(world, [&](TECSEntity station, const TIsBase&) {
        if (!station.Has<TPrimaryFinished>()) return;
        if (PassesFilter(station)) stations.emplace_back(station, false);
        ForEach<TStationModule>(world, [&](TECSEntity module, const TStationModule& link) {
          if (link.base == station && module.Has<TPrimaryFinished>() && PassesFilter(module))
            stations.emplace_back(module, true);
        });
      });
      break;
    case TSpaceView::svExperiments:
      experiments = ExperimentRows(world, ActivePlanet);
      break;
  }

  Provide(FMissionCards, missions.size(), parent, FCardLayout);
  for (size_t i = 0; i < missions.size(); ++i) {
    TfrMissionCard* card = FMissionCards[i];
    card->OnAction = [this](TECSEntity m) { dialogs::Guarded([this, m] { CardAction(m); }); };
    card->ShowData(missions[i]);
    card->show();
  }
  Provide(FBaseCards, stations.size(), parent, FCardLayout);
  for (size_t i = 0; i < stations.size(); ++i) {
    TfrBaseCard* card = FBaseCards[i];
    card->OnAction = [this](TECSEntity station) {
      dialogs::Guarded([this, station] {
        const TECSEntity mission = StationMission(station);
        if (!mission.IsNull()) CardAction(mission);
      });
    };
    card->ShowData(stations[i].first);
    // Modules stand indented under their station.
    if (card->property("indent").toInt() != (stations[i].second ? 24 : 8)) {
      card->setProperty("indent", stations[i].second ? 24 : 8);
      card->setStyleSheet(stations[i].second
                            ? QString("#%1 { margin-left: 16px; }").arg(card->objectName())
                              : QString());
    }
    card->show();
  }
  Provide(FExperimentCards, experiments.size(), parent, FCardLayout);
  for (size_t i = 0; i < experiments.size(); ++i) {
    FExperimentCards[i]->ShowData(experiments[i]);
    FExperimentCards[i]->show();
  }
}

void TfrSpace::CardAction(TECSEntity mission) {
  TECSWorld& world = Main().World();
  if (!mission.Has<TMissionStatus>()) {
    if (!MissionSlotFree(world)) return;
    // An unavailable mission is refused by the engine and stays an offer.
    (void)AcceptMission(mission);
  }
  Main().SelectTab(TGameTab::Missions);
  Main().UpdateAllViews();
  SelectedMission = mission;
}
