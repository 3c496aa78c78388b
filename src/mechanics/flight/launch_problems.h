// Problems striking in flight: the firing check made at every telemetry line or launch
// checkpoint, mission control's chance to fail against a problem, and the revealed outcome.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The risks of a mission's flight: the unsolved problems of the chosen rocket, kick stage and
// payload that can occur on it, each with how often it may strike on this flight (the rocket's
// and kick stage's at launch, the payload's in each stage after the launch), mission control's
// chance to fail against it, and whether the player has discovered it.
struct TFlightRisk {
  TECSEntity problem;
  TECSEntity owner;     // the design it belongs to
  int32_t strikes = 0;  // flight phases it is checked in
  int32_t chance = 0;   // percent per phase
  int32_t fail = 0;     // ProblemFailChance
  bool known = false;
};
std::vector<TFlightRisk> FlightRisks(TECSEntity mission);
// The percent chance that none of those problems strikes and defeats mission control, by the
// flight's own rules (a problem strikes in a phase with its chance; mission control fails with
// its fail chance), rounded down; undiscovered problems count as much as known ones.
int32_t EstimatedFlightSuccess(TECSEntity mission);

// Reveals the roll made for the pending problem and applies its outcome; returns the closing
// line (empty when nothing was pending).
std::string ResolvePendingProblem(TECSEntity mission);
