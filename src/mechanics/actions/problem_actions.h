// The problems panel's ground work on a discovered problem of a saved design, paid with the
// design's experience: a ground test, a fix, instrumentation.
#pragma once

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// Each is refused for a problem not yet discovered, a solved one, a ground test or fix while
// work on the problem is under way, instrumentation of an instrumented problem, and when the
// design's experience does not cover the price. The `Can…` checks answer the same and change
// nothing; the problem card's buttons are enabled by them.
TActionResult GroundTestProblem(TECSEntity design, TECSEntity problem);
TActionResult FixProblem(TECSEntity design, TECSEntity problem);
TActionResult InstrumentDesignProblem(TECSEntity design, TECSEntity problem);
TActionResult CanGroundTestProblem(TECSEntity design, TECSEntity problem);
TActionResult CanFixProblem(TECSEntity design, TECSEntity problem);
TActionResult CanInstrumentProblem(TECSEntity design, TECSEntity problem);
