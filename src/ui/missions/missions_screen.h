// TfrMissions: the missions tab. A drop-down of the accepted missions and, below it, four pages
// that follow the selected mission through its life — payload, carrier rocket, launch
// preparation and flight — with a row to step back to finished pages and forward up to where the
// mission stands, and "ОТМЕНА" to cancel the mission after a confirmation.
#pragma once
#include <vector>

#include "ecs/ecs.h"
#include "ui/screen/screen.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TfrMissionLaunch;
class TfrMissionPayload;
class TfrMissionPreparation;
class TfrMissionRocket;

class TfrMissions : public TScreen {
 public:
  explicit TfrMissions(TfmMain& main);

  void GameStarted() override;
  void WorldReleased() override;
  void Refresh() override;

  // Shows this mission (when accepted) on the page its status opens.
  void SelectMission(TECSEntity mission);
  // The mission shown, kept by entity across refreshes; the null handle when none is accepted.
  TECSEntity SelectedMission;

  int Page() const;
  // Shows page `page` (0 payload, 1 rocket, 2 preparation, 3 flight) when the mission shown has
  // reached it.
  void ShowPage(int page);
  void btPrevClick();
  void btNextClick();
  // Escape: "Прошлое" to the page before, the focus on that page's first control; on the first
  // page the focus goes up to the missions list.
  bool GoBack() override;

  TfrMissionPayload* PayloadPage() const { return FPayload; }
  TfrMissionRocket* RocketPage() const { return FRocket; }
  TfrMissionPreparation* PreparationPage() const { return FPreparation; }
  TfrMissionLaunch* LaunchPage() const { return FLaunch; }

 private:
  void cbMissionsChange();
  void ShowMission();
  void SetPage(int page);
  void TabControl1Change();
  int FurthestPage() const;

  bool FFilling = false;
  std::vector<TECSEntity> FListed;
  QLabel* FTitle;
  QComboBox* FMissions;
  QWidget* FStages;
  QPushButton* FPrev;
  QLabel* FCurStage;
  QPushButton* FNext;
  QStackedWidget* FPages;
  QPushButton* FCancel;
  TfrMissionPayload* FPayload;
  TfrMissionRocket* FRocket;
  TfrMissionPreparation* FPreparation;
  TfrMissionLaunch* FLaunch;
};
