// TfrRocketFleet: the rocket designs the player owns, as cards, with "Создать ракету" and the
// "Архив" toggle between the designs in use and the archived ones.
#pragma once
#include <QWidget>
#include <functional>
#include <vector>

#include "ecs/ecs.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class TfmMain;
class TfrRocketCard;

class TfrRocketFleet : public QWidget {
 public:
  TfrRocketFleet(TfmMain& main, QWidget* parent);

  // A new game: the list shows the designs in use.
  void Init(TECSWorld& world);
  // Refills the list from the world.
  void Update(TECSWorld& world);

  bool ShowArchived() const { return FShowArchived; }
  const std::vector<TfrRocketCard*>& Cards() const { return FCards; }

  std::function<void()> OnNew;
  std::function<void(TECSEntity)> OnCardAction;

 private:
  TfmMain& FMain;
  bool FShowArchived = false;
  QPushButton* FNew;
  QPushButton* FArchive;
  QVBoxLayout* FCardLayout;
  QLabel* FEmpty;
  std::vector<TfrRocketCard*> FCards;
};
