// Playing a launch and the later mission stages: the telemetry script shown line by line, the
// end of the launch and of each stage with its reward and the move to the next stage, and the
// loss of a mission.
#pragma once

#include <string>

#include "ecs/ecs.h"
#include "model/components.h"

// Clears the log, hands the launch vehicle's instrumented problems to the mission, resets the
// stage's fired problems and puts the launch script on the mission.
void StartLaunchScript(TECSEntity mission);
// Clears the log, resets the fired problems and puts the script of the current stage's kind.
void StartStageScript(TECSEntity mission);
// The next line of the script (advancing it), or an empty text when it is exhausted; the caller
// writes the script back to the mission.
std::string NextScriptLine(TScript& script);
// Ends the running script: the launch ends in flight at the first stage (or completes a mission
// without stages), a stage pays its share and leads to the next stage or completes the mission.
// A lost mission only loses its script.
void FinishScript(TECSEntity mission);
// The player has seen the stage result and moves on.
void ClearStageResult(TECSEntity mission);
// The mission is lost: its flight is stopped and its status becomes Failed.
void LoseMission(TECSEntity mission);
