// What the player learns about problems and does about them on the ground: information and
// facts, the problem log, fix chances, ground tests, fixes and instrumentation, and the texts of
// the problem card.
#pragma once

#include <cstdint>
#include <memory>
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

// What ground work on a problem costs in design experience.
inline constexpr int32_t GroundTestXPCost = 2;
inline constexpr int32_t FixXPCost = 4;
inline constexpr int32_t InstrumentXPCost = 1;

// Ground work on a problem of the design, paid with design experience (the costs above);
// false changes nothing.
[[nodiscard]] bool StartGroundTest(TECSEntity design, TECSEntity problem);
[[nodiscard]] bool StartFix(TECSEntity design, TECSEntity problem);
[[nodiscard]] bool InstrumentProblem(TECSEntity design, TECSEntity problem);

// Turn: ground tests and fixes whose event completed report their outcome.
class TFinishProblemActions : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};

// The name of the problem's template (empty without one).
std::string ProblemName(TECSEntity problem);

// Texts of the problem card: when it occurs, how likely it strikes and fails, and its history.
std::string ProblemConditionText(TECSEntity problem);
std::string ProblemChanceText(TECSEntity problem);
std::string ProblemLogText(TECSEntity problem);
