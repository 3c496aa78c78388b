// The cards of the space overview: a mission, a station (or module) and an experiment.
#pragma once
#include <QFrame>
#include <functional>

#include "ecs/ecs.h"
#include "model/components.h"

class QGridLayout;
class QLabel;
class QPushButton;
class TLinesLabel;
class TWindowRefresh;

// A picture of the body on the left of every card, 48 wide.
class TCardBase : public QFrame {
 public:
  TCardBase(const QString& name, QWidget* parent);

 protected:
  void ShowBody(TECSEntity body);
  QLabel* FPicture;

 private:
  std::string FShownBody;  // the name of the body whose picture is shown
  qreal FShownRatio = 0;   // and the pixel ratio it was drawn at (none yet)
};

// A card whose button acts on a mission (accepts an offer, opens a mission under way): the
// mission card and the station card. Both lay out the picture, the name over two lines and the
// button on one grid.
class TMissionActionCard : public TCardBase {
 public:
  TECSEntity Entity;
  // After the button's action: called with the mission it acted on, to open it.
  std::function<void(TECSEntity)> OnAction;

 protected:
  // `target` answers the mission the button acts on for the card's entity.
  TMissionActionCard(TWindowRefresh& window, const QString& name, QWidget* parent,
                     std::function<TECSEntity(TECSEntity)> target);
  QGridLayout* FGrid;
  TLinesLabel* FName;
  QPushButton* FAction;

 private:
  TECSEntity FClicked;
};

class TfrMissionCard : public TMissionActionCard {
 public:
  TfrMissionCard(TWindowRefresh& window, int index, QWidget* parent);
  void ShowData(TECSEntity mission);

 private:
  QLabel* FReward;
  QFrame* FDots[2];
  TLinesLabel* FLines[2];
};

// A station or a module; its button acts on the station's mission (StationCardMission).
class TfrBaseCard : public TMissionActionCard {
 public:
  TfrBaseCard(TWindowRefresh& window, int index, QWidget* parent);
  void ShowData(TECSEntity station);

 private:
  TLinesLabel* FBody;
  QLabel* FSupply;
  QLabel* FIncome;
};

class TfrExperimentCard : public TCardBase {
 public:
  TfrExperimentCard(TWindowRefresh& window, int index, QWidget* parent);
  void ShowData(const TExperimentInfo& info);

 private:
  TLinesLabel* FName;
  TLinesLabel* FBody;
  QLabel* FDone;
};
