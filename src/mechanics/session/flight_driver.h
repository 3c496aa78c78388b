// Playing a launch and a mission stage without a window, the way the launch viewer and the
// mission launch screen do: the launch stops at each checkpoint of the timeline to roll in-flight
// problems, a stage scrolls its telemetry script line by line, and every fired problem is settled
// by the control centre's stored roll.
#pragma once

#include <string>
#include <vector>

#include "ecs/ecs.h"

struct TFlightReport {
  bool Played = false;             // false: nothing happened, `Refusal` says why
  std::string Refusal;             // e.g. what the mission waits for
  std::vector<std::string> Lines;  // telemetry, problem texts, closing texts, mission messages
};

// A mission in status Launch: the whole launch through the timeline's checkpoints, ending with
// FinishScript unless the mission was lost or its link went.
TFlightReport PlayLaunch(TECSEntity mission);
// A mission in flight whose current stage is ready: the stage script to its end (or to the
// mission's loss or a lost link). A stage result already shown is acknowledged first.
TFlightReport FlyStage(TECSEntity mission);
// What the mission waits for, in a short English phrase for the tools' output, or empty when a
// launch or a stage can be played now.
std::string FlightBlocker(TECSEntity mission);
