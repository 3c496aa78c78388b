// The research screen's action: choosing what the research pool flows into.
#pragma once

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// Makes the node the current research (progress made on another node is kept). Refused for
// anything that is not a research node, a complete node, and a node whose prerequisite (a
// research node or a bonus node) is not complete; the text names what is missing.
TActionResult StartResearch(TECSEntity node);
TActionResult CanStartResearch(TECSEntity node);

// Puts an available node at the end of the research queue, to become current when the research
// before it completes. Refused for what cannot be picked, the current research and a node
// already queued.
TActionResult QueueResearch(TECSEntity node);
TActionResult CanQueueResearch(TECSEntity node);
// Takes a queued node out of the queue; refused for a node that is not queued.
TActionResult UnqueueResearch(TECSEntity node);
