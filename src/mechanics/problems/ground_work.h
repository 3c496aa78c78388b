// Ground work on a discovered problem of a saved design, paid with the design's experience: a
// ground test, a fix and instrumentation, and the monthly results of tests and fixes.
#pragma once

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// What ground work on a problem costs in design experience.
inline constexpr int32_t GroundTestXPCost = 2;
inline constexpr int32_t FixXPCost = 4;
inline constexpr int32_t InstrumentXPCost = 1;

// Each check says why the work cannot start: the design has no problem list or no problem is
// given, the problem is not discovered yet or already solved, a ground test or fix is under way
// on it (tests and fixes), it is instrumented already (instrumentation), or the design's
// experience does not cover the price. Each action is its check and then the work; a refusal
// changes nothing.
TActionResult CanStartGroundTest(TECSEntity design, TECSEntity problem);
TActionResult StartGroundTest(TECSEntity design, TECSEntity problem);
TActionResult CanStartFix(TECSEntity design, TECSEntity problem);
TActionResult StartFix(TECSEntity design, TECSEntity problem);
TActionResult CanInstrumentProblem(TECSEntity design, TECSEntity problem);
TActionResult InstrumentProblem(TECSEntity design, TECSEntity problem);

// Turn: ground tests and fixes whose event completed report their outcome.
class TFinishProblemActions : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
