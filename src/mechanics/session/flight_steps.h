// Playing a launch and a mission stage one step per call, as the screens show them: the launch
// viewer owns the launch's timeline and, at each checkpoint, asks for the problems rolled there,
// then for the launch's end; the mission launch page scrolls a stage's script one line per call.
// A fired problem waits as the mission's pending problem, with mission control's roll already
// made, until the screen reveals it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ecs/ecs.h"
#include "mechanics/flight/launch_problems.h"

// The launch (a mission in status Launch) begins: the log is cleared and the launch script put.
void BeginLaunch(TECSEntity mission);
// One checkpoint of the viewer's timeline of `checkpointCount` checkpoints: the launch vehicle's
// problems may fire, each with chance / (checkpointCount × 100).
TFlightProblemRoll RollLaunchCheckpoint(TECSEntity mission, int32_t checkpointCount);
// The viewer reached the end of its timeline: the launch ends in flight at the first stage (or
// completes a mission without stages). Nothing happens, and false is returned, when the mission
// was lost or its link went (the launch is played again once contact returns).
bool FinishLaunch(TECSEntity mission);

// A stage (a mission in flight whose current stage is ready) begins or resumes: a stage result
// already shown is acknowledged and the stage's script put, unless a script is running already
// (a game saved in the middle of a stage goes on where it stopped).
void BeginStage(TECSEntity mission);

struct TStageLine {
  std::string Line;           // the telemetry line shown; empty when the script had run out
  bool Finished = false;      // the script ran out and the stage ended (reward, next stage)
  TFlightProblemRoll Problem; // a problem fired at this line and waits to be revealed
};
// The next line of the running stage script; at its end the stage is finished.
TStageLine NextStageLine(TECSEntity mission);

// Mission control's roll against the problem that fired, made when it fired and shown by the
// screen before it is applied.
struct TPendingProblemRoll {
  TECSEntity Problem;        // the problem that fired
  int32_t FailChance = 0;    // percent chance that mission control fails against it
  int32_t Roll = 0;          // the roll already made
  bool Success = false;      // mission control localised the problem
};
// The roll waiting to be revealed, if any.
std::optional<TPendingProblemRoll> PendingProblemRoll(TECSEntity mission);
// Reveals the pending roll and applies its outcome; returns the closing line (empty when nothing
// was pending).
std::string RevealProblemRoll(TECSEntity mission);

// The flight cannot go on now: the mission is lost, or its link with the craft is.
bool FlightInterrupted(TECSEntity mission);
