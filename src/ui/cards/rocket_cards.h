// The cards of saved rocket designs: TfrRocketCard for launchers and TfrKickStageCard for kick
// stages. Without a mission (the rocket fleet) a card shows the design's development, cost,
// experience, ground test and problems, with "Открыть"; with a mission (its rocket page) it
// shows whether the design fits, with "Выбрать".
#pragma once
#include <QFrame>
#include <functional>

#include "ecs/ecs.h"
#include "present/rocket_card_shown.h"

class QLabel;
class QPushButton;
class TElidedLabel;
class TWindowRefresh;

class TRocketCardFrame : public QFrame {
 public:
  // Shows the design; `mission` is null in the fleet.
  virtual void ShowData(TECSEntity design, TECSEntity mission) = 0;
  TECSEntity Entity;
  // The card's action button ("Открыть", "Выбрать"), with the card's design.
  std::function<void(TECSEntity)> OnActionClick;

 protected:
  TRocketCardFrame(TWindowRefresh& window, const QString& name, QWidget* parent);
  void Show(const TRocketCardShown& view, TECSEntity design);

 private:
  TElidedLabel* FName;
  QLabel* FType;
  TElidedLabel* FStats;
  QLabel* FFit;
  QLabel* FProblems;
  QLabel* FXP;
  QPushButton* FTest;
  QPushButton* FAction;
};

class TfrRocketCard : public TRocketCardFrame {
 public:
  TfrRocketCard(TWindowRefresh& window, const QString& name, QWidget* parent);
  void ShowData(TECSEntity design, TECSEntity mission) override;
};

class TfrKickStageCard : public TRocketCardFrame {
 public:
  TfrKickStageCard(TWindowRefresh& window, const QString& name, QWidget* parent);
  void ShowData(TECSEntity design, TECSEntity mission) override;
};
