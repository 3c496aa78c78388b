// TfrMissionLaunch: the missions screen's fourth page, "Ход миссии". It launches a mission that
// is ready (in the launch viewer), plays each later stage as a telemetry script one line every
// 900 ms, shows mission control's chances and roll against a problem that fired, moves on to the
// next stage and closes a finished, failed or silent mission. Every decision is the engine's; the
// page decides what is visible, drives its timer and shows texts.
#pragma once
#include <QWidget>

#include "ecs/ecs.h"

class TfmMain;

class TfrMissionLaunch : public QWidget {
 public:
  TfrMissionLaunch(TfmMain& main, QWidget* parent = nullptr);

  // The mission shown (the null handle for none); the missions screen sets it before UpdateView.
  void SetMission(TECSEntity mission) { SelectedMission = mission; }
  TECSEntity Mission() const { return SelectedMission; }
  // Redraws everything from the world; called by the missions screen on every refresh.
  void UpdateView();

 private:
  TfmMain& FMain;
  TECSEntity SelectedMission;
};
