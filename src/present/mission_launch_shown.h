// What the mission launch page shows for one mission, read from its flight state: the stage
// caption, mission control's chances against a problem that fired, which of the page's controls
// are up (launch, fix, next stage, the wait for the next stage, remove), whether the stage's
// script ticks, and the mission's log and damage list. The page only draws the answer; the one
// thing it adds is whether its roll animation is running.
//
// The page's buttons run the flight's steps (mechanics/actions/mission_flight_actions.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"

struct TMissionLaunchShown {
  // The mission has reached its launch (status Launch or later); before that the page shows
  // nothing of it and every field below keeps its default.
  bool Shown = false;
  bool OpensViewer = false;  // status Launch: the launch button opens the 3D show

  std::string Caption;        // "День пуска" or "Этап %d: %s"
  std::string LaunchCaption;  // "Запуск", or "Автовыбор" once the mission is in its stages

  // The flight's state as the mission holds it.
  bool Script = false, Pending = false, Rolled = false, LinkLost = false, StageDone = false,
       Waiting = false, Over = false;

  bool ChancesVisible = false;
  int32_t FailChance = 0;  // 0..100, mission control's chance to fail against the problem
  bool RollVisible = false;
  int32_t Roll = 0;        // the roll already made (1..100) while one waits

  bool LaunchVisible = false;
  bool FixVisible = false;
  std::string FixCaption;  // "Действовать", "Провал" (certain failure), "Проблема решена"
  bool FixCertain = false;  // the outcome is certain: resolved at once, without the roll shown
  bool NextStageVisible = false;
  bool WaitVisible = false;
  int32_t WaitMaximum = 1, WaitValue = 0;
  std::string WaitText;  // "%d месяцев до следующего этапа"
  bool RemoveVisible = false;

  bool ScriptTicks = false;  // the stage's script goes on (its timer runs)
  bool MemoVisible = false;
  bool MemoRebuilt = false;  // the memo lists the log anew (no script is adding to it)
  std::vector<std::string> Log;  // the mission's log, when the memo is rebuilt
  // While a script runs: its lines shown so far, then the log (for a memo that comes back to
  // a script running without it, after a load or another mission).
  std::vector<std::string> ScriptSoFar;
  bool EffectsVisible = false;
  std::vector<std::string> Effects;  // "Активные повреждения:" and the damage lines
};

// `animating`: the page's roll animation is running.
TMissionLaunchShown MissionLaunchShown(TECSEntity mission, bool animating);
