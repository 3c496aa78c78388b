// TfrMissionRocket: the missions screen's second page, "Ракета носитель": the launchers and kick
// stages the mission may use, the rocket check, the chosen rocket's reliability, cost and build
// time, and building it. "К проектам" opens the rocket designer's tab.
#pragma once
#include <QWidget>
#include <vector>

#include "ecs/ecs.h"
#include "ui/missions/mission_page_parts.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TfmMain;
class TfrKickStageCard;
class TfrRocketCard;
class TReliabilityBar;

class TfrMissionRocket : public QWidget {
 public:
  TfrMissionRocket(TfmMain& main, QWidget* parent);
  void SetMission(TECSEntity mission) { SelectedMission = mission; }
  void UpdateView();
  // false: the rocket list is shown; true: the kick-stage list.
  bool KickstageTab = false;
  void btTabRocketClick();
  void btTabRBClick();
  const std::vector<TfrRocketCard*>& Rockets() const { return RocketCards; }
  const std::vector<TfrKickStageCard*>& KickStages() const { return KickstageCards; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowTab();
  // Scrolls each visible list to its chosen card when that is due.
  void ScrollToChosen();

  TfmMain& FMain;
  TECSEntity SelectedMission;
  std::vector<TfrRocketCard*> RocketCards;
  std::vector<TfrKickStageCard*> KickstageCards;
  QPushButton* FTabRocket;
  QPushButton* FTabRB;
  QScrollArea* FRocketScroll;
  QScrollArea* FKickScroll;
  QVBoxLayout* FRocketColumn;
  QVBoxLayout* FKickColumn;
  QPlainTextEdit* FMemo;
  QLabel* FReliability;
  TReliabilityBar* FBar;
  QLabel* FCost;
  QPushButton* FBuild;
  QProgressBar* FProgress;
  mission_pages::TChosenCardScroll FRocketScrolled;
  mission_pages::TChosenCardScroll FKickScrolled;
};
