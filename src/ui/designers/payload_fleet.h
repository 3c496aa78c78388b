// TfrPayloadFleet: the payload designs the player owns, as cards, with the archive view and the
// button that starts a new design.
#pragma once
#include <QWidget>
#include <functional>
#include <vector>

#include "ecs/ecs.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TfmMain;
class TfrPayloadCard;

class TfrPayloadFleet : public QWidget {
 public:
  TfrPayloadFleet(TfmMain& main, QWidget* parent);

  // The archive view off, then the list refilled.
  void Init(TECSWorld& world);
  // Refills the list: the saved payload designs in or out of the archive, as the view asks.
  void Update(TECSWorld& world);
  // The "Архив" toggle.
  void btFleetArchiveClick();
  bool ShowArchived() const { return FShowArchived; }

  // "Создать ПН" and the cards' "Открыть" (with the card's design).
  std::function<void()> OnNew;
  std::function<void(TECSEntity)> OnCardAction;

  const std::vector<TfrPayloadCard*>& Cards() const { return FCards; }
  QPushButton* NewButton() const { return FNew; }

 private:
  TfmMain& FMain;
  bool FShowArchived = false;
  QPushButton* FNew;
  QPushButton* FArchive;
  QLabel* FEmpty;
  QScrollArea* FScroll;
  QVBoxLayout* FList;
  std::vector<TfrPayloadCard*> FCards;
};
