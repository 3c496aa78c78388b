// TfrMissionPayload: the missions screen's first page, "Полезная нагрузка": the payload designs
// that fit the mission, the chosen payload's reliability and cost, building it, and what the
// mission asks of the payload and of the rocket.
#pragma once
#include <QWidget>
#include <vector>

#include "ecs/ecs.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class TfmMain;
class TfrPayloadCard;
class TReliabilityBar;

class TfrMissionPayload : public QWidget {
 public:
  TfrMissionPayload(TfmMain& main, QWidget* parent);
  void SetMission(TECSEntity mission) { SelectedMission = mission; }
  void UpdateView();
  const std::vector<TfrPayloadCard*>& Cards() const { return PayloadCards; }

 private:
  TfmMain& FMain;
  TECSEntity SelectedMission;
  std::vector<TfrPayloadCard*> PayloadCards;
  QLabel* FHint;
  QVBoxLayout* FColumn;
  QLabel* FReliability;
  TReliabilityBar* FBar;
  QLabel* FCost;
  QPushButton* FBuild;
  QProgressBar* FProgress;
  QPlainTextEdit* FPayloadNeeds;
  QPlainTextEdit* FRocketNeeds;
};
