// Problems striking in flight: the firing check made at every telemetry line or launch
// checkpoint, mission control's chance to fail against a problem, and the revealed outcome.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"

struct TFlightProblemRoll {
  bool fired = false;
  std::string text;  // the line to show when a problem fired
};

// One check: at launch the rocket's then the kick stage's problems, in a stage the payload's,
// each firing with chance / (lineCount × 100); at most one fires, and a fired one is rolled
// against at once and waits for the player as the mission's pending problem. Nothing fires
// while a problem is already pending.
TFlightProblemRoll RollFlightProblems(TECSEntity mission, bool atLaunch, int32_t lineCount);

// Percent chance that mission control fails against the problem on this mission: its fail
// chance lowered by the rocket or payload roll bonus and, on a crewed mission, the crew bonus;
// 100 for a catastrophic problem.
int32_t ProblemFailChance(TECSEntity problem, TECSEntity mission);

// Reveals the roll made for the pending problem and applies its outcome; returns the closing
// line (empty when nothing was pending).
std::string ResolvePendingProblem(TECSEntity mission);
