// What the player learns about problems: information and facts, the problem log, fix chances,
// and the texts of the problem card. The ground work on them is ground_work.h.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "model/components.h"

// Raises the problem's information (difficulty and diminishing returns apply) and may reveal
// facts at every 10-point mark; returns the points actually gained (0 for a solved problem).
int32_t AddProblemInformation(TECSEntity problem, int32_t amount);
// Appends a history line (the oldest of ten is dropped); the template name is appended unless
// the text already ends with it.
void AddProblemLog(TECSEntity problem, const std::string& text, const std::string& dateText);
// The problem's log line dated with the current game month.
void AddProblemLogNow(TECSEntity problem, const std::string& text);

// Percent chance that a fix succeeds; the estimate assumes difficulty 50 until it is known.
int32_t FixChance(TECSEntity problem);
int32_t EstimatedFixChance(TECSEntity problem);

// Problems of the list whose known set is not empty.
int32_t CountDiscovered(const TProblems& problems);

// The name of the problem's template (empty without one).
std::string ProblemName(TECSEntity problem);

// Texts of the problem card: when it occurs, how likely it strikes and fails, and its history.
std::string ProblemConditionText(TECSEntity problem);
std::string ProblemChanceText(TECSEntity problem);
std::string ProblemLogText(TECSEntity problem);
