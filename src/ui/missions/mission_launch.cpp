#include "ui/missions/mission_launch.h"

#include "ui/app/main_window.h"

TfrMissionLaunch::TfrMissionLaunch(TfmMain& main, QWidget* parent) : QWidget(parent), FMain(main) {
  setObjectName("frMissionLaunch");
}

void TfrMissionLaunch::UpdateView() {}
