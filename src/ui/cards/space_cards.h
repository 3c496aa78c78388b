// The cards of the space overview: a mission, a station (or module) and an experiment.
#pragma once
#include <QFrame>
#include <functional>

#include "ecs/ecs.h"
#include "model/components.h"

class QLabel;
class QPushButton;
class TLinesLabel;
class TfmMain;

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
  TfrMissionCard(TfmMain& main, int index, QWidget* parent);
  void ShowData(TECSEntity mission);
  TECSEntity Entity;
  // After the button's action: called with the card's mission, to open it.
  std::function<void(TECSEntity)> OnAction;

 private:
  TLinesLabel* FName;
  QLabel* FReward;
  QFrame* FDots[2];
  TLinesLabel* FLines[2];
  QPushButton* FAction;
  TECSEntity FClicked;
};

class TfrBaseCard : public TCardBase {
 public:
  TfrBaseCard(TfmMain& main, int index, QWidget* parent);
  void ShowData(TECSEntity station);
  TECSEntity Entity;
  // After the button's action: called with the station's mission (StationCardMission).
  std::function<void(TECSEntity)> OnAction;

 private:
  TLinesLabel* FName;
  TLinesLabel* FBody;
  QLabel* FSupply;
  QLabel* FIncome;
  QPushButton* FAction;
  TECSEntity FClicked;
};

class TfrExperimentCard : public TCardBase {
 public:
  TfrExperimentCard(TfmMain& main, int index, QWidget* parent);
  void ShowData(const TExperimentInfo& info);

 private:
  TLinesLabel* FName;
  TLinesLabel* FBody;
  QLabel* FDone;
};
