// The research screen's action: choosing what the research pool flows into.
#pragma once

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// Makes the node the current research (progress made on another node is kept). Refused for
// anything that is not a research node, a complete node, and a node whose prerequisite (a
// research node or a bonus node) is not complete; the text names what is missing.
TActionResult StartResearch(TECSEntity node);
TActionResult CanStartResearch(TECSEntity node);
