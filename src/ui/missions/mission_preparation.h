// TfrMissionPreparation: the missions screen's third page, "Подготовка к запуску": the delta-V
// the rocket gives and the mission needs, the next 24 months rated by the launch windows (and
// marked while the payload or the rocket is not built by then), planning a launch month or
// withdrawing the plan, and why a launch cannot be planned (launch pad, cosmonaut centre).
#pragma once
#include <QWidget>

#include "ecs/ecs.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TActionBinding;
class TfmMain;

class TfrMissionPreparation : public QWidget {
 public:
  TfrMissionPreparation(TfmMain& main, QWidget* parent);
  void SetMission(TECSEntity mission) { SelectedMission = mission; }
  void UpdateView();

 private:
  // The month picked in the list, −1 for none.
  int32_t ChosenMonth() const;
  void ShowReliability();

  TfmMain& FMain;
  TECSEntity SelectedMission;
  bool updating_lists = false;
  QLabel* FAvailableDv;
  QLabel* FRequiredDv;
  QLabel* FPayloadReliability;
  QComboBox* FDates;
  QPushButton* FSelectLaunch;
  TActionBinding* FSelectBinding;
  QLabel* FLaunchpad;
  QLabel* FCrewed;
  QLabel* FLaunchMonths;
  QProgressBar* FProgress;
};
