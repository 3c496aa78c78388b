// TfrPayloadFleet: the payload designs the player owns, as cards, with the archive view and the
// button that starts a new design.
#pragma once
#include <QWidget>
#include <functional>
#include <vector>

#include "ecs/ecs.h"
#include "ui/designers/design_tab.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TfmMain;
class TfrPayloadCard;

class TfrPayloadFleet : public TDesignFleet {
 public:
  TfrPayloadFleet(TfmMain& main, QWidget* parent);

  // The archive view off, then the list refilled.
  void Init(TECSWorld& world) override;
  // Refills the list: the saved payload designs in or out of the archive, as the view asks.
  void Update(TECSWorld& world) override;
  // The "Архив" toggle.
  void btFleetArchiveClick();
  bool ShowArchived() const { return FShowArchived; }

  // OnNew: "Создать ПН"; OnCardAction: the cards' "Открыть" (with the card's design).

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
