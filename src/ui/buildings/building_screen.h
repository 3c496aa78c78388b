// TfrBuilding: the support the buildings occupy, and one card per building with its level, what
// the level gives, what the next would give, and the button that starts the upgrade.
#pragma once
#include <QFrame>
#include <vector>

#include "ecs/ecs.h"
#include "ui/screen/screen.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class TElidedLabel;

class TfrBuildingCard : public QFrame {
 public:
  TfrBuildingCard(TfmMain& main, int index, QWidget* parent);
  void ShowData(TECSEntity ent);
  TECSEntity Entity;

 private:
  TElidedLabel* lbName;
  QLabel* lbLevel;
  TElidedLabel* lbDesc;
  TElidedLabel* lbNewDesc;
  QPushButton* btUpgrade;
};

class TfrBuilding : public TScreen {
 public:
  explicit TfrBuilding(TfmMain& main);
  void Refresh() override { UpdateView(); }
  void UpdateView();
  const std::vector<TfrBuildingCard*>& BuildingCards() const { return FCards; }

 private:
  QLabel* lbSupportHeader;
  QVBoxLayout* FCardLayout;
  std::vector<TfrBuildingCard*> FCards;
};
