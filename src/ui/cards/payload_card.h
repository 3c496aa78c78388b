// TfrPayloadCard: a saved payload design on a card, in the payload fleet (experience and its
// ground-test button, cost, build time and reliability, "Открыть") and on the mission's payload
// page (does it fit the mission, "Выбрать").
#pragma once
#include <QFrame>
#include <functional>

#include "ecs/ecs.h"

class QLabel;
class QPushButton;
class TElidedLabel;
class TWindowRefresh;

class TfrPayloadCard : public QFrame {
 public:
  // `name` is the card's object name ("PayloadFleetCard_0", "MissionPayload_0").
  TfrPayloadCard(TWindowRefresh& window, const QString& name, QWidget* parent);
  // Shows the design; the fleet's form with a null mission, else the mission page's form.
  void ShowData(TECSEntity design, TECSEntity mission);
  TECSEntity Entity;
  // Fired by the action button with the card's design.
  std::function<void(TECSEntity)> OnActionClick;

 private:
  TECSEntity FMission;
  TElidedLabel* FName;
  QLabel* FProblems;
  TElidedLabel* FType;
  TElidedLabel* FStats;
  TElidedLabel* FFit;
  QLabel* FXP;
  QPushButton* FTest;
  QPushButton* FAction;
};
