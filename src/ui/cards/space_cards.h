// The cards of the space overview: a mission, a station (or module) and an experiment.
#pragma once
#include <QFrame>
#include <functional>

#include "ecs/ecs.h"
#include "model/components.h"

class QLabel;
class QPushButton;


// A picture of the body on the left of every card, 48 wide.
class TCardBase : public QFrame {
 public:
  TCardBase(const QString& name, QWidget* parent);

 protected:
  void ShowBody(TECSEntity body);
  QLabel* FPicture;
};

class TfrMissionCard : public TCardBase {
 public:
  TfrMissionCard(int index, QWidget* parent);
  void ShowData(TECSEntity mission);
  TECSEntity Entity;
  // Called with the card's mission when its button is clicked.
  std::function<void(TECSEntity)> OnAction;

 private:
  QLabel* FName;
  QLabel* FReward;
  QFrame* FDots[2];
  QLabel* FLines[2];
  QPushButton* FAction;
};

class TfrBaseCard : public TCardBase {
 public:
  TfrBaseCard(int index, QWidget* parent);
  void ShowData(TECSEntity station);
  TECSEntity Entity;
  std::function<void(TECSEntity)> OnAction;

 private:
  QLabel* FName;
  QLabel* FBody;
  QLabel* FSupply;
  QLabel* FIncome;
  QPushButton* FAction;
};

class TfrExperimentCard : public TCardBase {
 public:
  TfrExperimentCard(int index, QWidget* parent);
  void ShowData(const TExperimentInfo& info);

 private:
  QLabel* FName;
  QLabel* FBody;
  QLabel* FDone;
};

// The mission a station's button takes up: its first repair mission, else its first supply
// mission; null when none targets it.
TECSEntity StationMission(TECSEntity station);
