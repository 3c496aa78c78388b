// TfrSpace: the space overview — the bodies within reach, the mission, station and experiment
// cards, the coming events, the date and the next-turn button.
#pragma once
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "ecs/ecs.h"
#include "present/space_overview_shown.h"
#include "ui/cards/space_cards.h"
#include "ui/screen/screen.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TfmMain;
class TPlanetTile;
class TLinesLabel;

class TfrSpace : public TScreen {
 public:
  explicit TfrSpace(TfmMain& main);

  void Refresh() override;

  TSpaceView View = TSpaceView::svActive;
  // The body filtering the cards, by entity id (ids outlive a world that is replaced).
  uint32_t ActivePlanet = TECSEntity::NullId;
  bool EventsExpanded = false;
  TECSEntity SelectedMission;
  bool Attention = false;

  void SetView(TSpaceView view);
  void PlanetClick(uint32_t bodyId);
  void lbEventOneLineClick();

  const std::vector<TfrMissionCard*>& MissionCards() const { return FMissionCards; }
  const std::vector<TfrBaseCard*>& BaseCards() const { return FBaseCards; }
  const std::vector<TfrExperimentCard*>& ExperimentCards() const { return FExperimentCards; }
  const std::vector<TPlanetTile*>& PlanetButtons() const { return FTiles; }
  QWidget* EventsArea() const { return FEventsArea; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateFilterButtons();
  void UpdateEvents(const std::vector<std::string>& lines);
  void RebuildBodyStrip(const std::vector<TBodyTileShown>& tiles);
  void UpdateTileOpacity();
  void RebuildCards();
  void ShowCards(const TSpaceCardsShown& cards);
  void OpenMission(TECSEntity mission);

  QScrollArea* FStrip;
  QWidget* FStripContent;
  QPushButton* FFilters[4];  // in TSpaceView order
  QVBoxLayout* FCardLayout;
  QWidget* FEventsArea;
  TLinesLabel* FEventLine;
  QLabel* FHint;
  QListWidget* FEvents;
  QLabel* FDate;
  QPushButton* FNextTurn;
  std::vector<TfrMissionCard*> FMissionCards;
  std::vector<TfrBaseCard*> FBaseCards;
  std::vector<TfrExperimentCard*> FExperimentCards;
  std::vector<TPlanetTile*> FTiles;
};

// A clickable body tile of the strip: its picture, a red dot for open offers, the number of
// missions under way, and the opacity that marks the selected body.
class TPlanetTile : public QWidget {
 public:
  TPlanetTile(int index, QWidget* parent);
  void Show(TECSEntity body, bool offer, int underWay);
  void SetOpacity(qreal opacity);
  qreal Opacity() const { return FOpacity; }
  uint32_t Tag = 0;
  std::function<void(uint32_t)> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  qreal FOpacity = 0.5;
  TECSEntity FBody;
  QPixmap FPicture;
  QWidget* FDot = nullptr;
  QLabel* FCount = nullptr;
};
