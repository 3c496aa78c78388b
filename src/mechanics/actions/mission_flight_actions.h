// The steps of a mission's flight the player takes on the mission launch page: flying the
// launch or a stage, letting mission control act against a problem that fired, and moving on
// after a stage. Each step changes nothing when its check refuses. The flight state they read is
// what the page shows, too.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"
#include "model/components.h"

// The flight state a mission holds, read once.
struct TMissionFlightState {
  bool Accepted = false;
  TMissionStatus Status{};
  bool HasStage = false;
  int32_t StageIndex = 0;  // 1-based, as the mission keeps it
  bool Script = false, Pending = false, Rolled = false, LinkLost = false, StageDone = false,
       Waiting = false;

  bool Launched() const { return Accepted && Status >= TMissionStatus::Launch; }
  bool Over() const {
    return Status == TMissionStatus::Failed || Status == TMissionStatus::Complete;
  }
  // A launch to show, or a stage whose month has come.
  bool Ready() const {
    return Accepted && (Status == TMissionStatus::Launch ||
                        (Status == TMissionStatus::Flight && HasStage && !Waiting));
  }
  bool CanFly() const {
    return Ready() && !StageDone && !Script && !Pending && !Rolled && !LinkLost;
  }
  bool CanResolve() const { return Rolled && Pending; }
  bool CanMoveOn() const {
    return StageDone && Status == TMissionStatus::Flight && HasStage && !Waiting && !Pending &&
           !Rolled && !Script;
  }
};
TMissionFlightState MissionFlightState(TECSEntity mission);

// The launch button: a launch ready to be shown, or a stage ready to be flown.
TActionResult CanFlyMissionStep(TECSEntity mission);
// A stage ready to be flown begins (its script is put); a launch is begun by the 3D show.
TActionResult StartMissionStage(TECSEntity mission);
// Mission control's roll against the problem that fired is revealed and applied; `closing`
// receives the closing line (may be empty).
TActionResult CanResolveMissionProblem(TECSEntity mission);
TActionResult ResolveMissionProblem(TECSEntity mission, std::string& closing);
// The player has seen the stage's result and moves on.
TActionResult CanGoToNextStage(TECSEntity mission);
TActionResult GoToNextStage(TECSEntity mission);
