// TfrRocketFleet: the rocket designs the player owns, as cards, with "Создать ракету" and the
// "Архив" toggle between the designs in use and the archived ones.
#pragma once
#include <QWidget>
#include <functional>
#include <vector>

#include "ecs/ecs.h"
#include "ui/designers/design_tab.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class TfmMain;
class TfrRocketCard;

class TfrRocketFleet : public TDesignFleet {
 public:
  TfrRocketFleet(TfmMain& main, QWidget* parent);

  // A new game: the list shows the designs in use.
  void Init(TECSWorld& world) override;
  // Refills the list from the world.
  void Update(TECSWorld& world) override;

  bool ShowArchived() const { return FShowArchived; }
  const std::vector<TfrRocketCard*>& Cards() const { return FCards; }

  // OnNew: "Создать ракету"; OnCardAction: the cards' "Открыть" (with the card's design).

 private:
  TfmMain& FMain;
  bool FShowArchived = false;
  QPushButton* FNew;
  QPushButton* FArchive;
  QVBoxLayout* FCardLayout;
  QLabel* FEmpty;
  std::vector<TfrRocketCard*> FCards;
};
