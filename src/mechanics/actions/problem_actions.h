// The problems panel's ground work on a discovered problem of a saved design, paid with the
// design's experience: a ground test, a fix, instrumentation. The rules themselves answer with
// the reason of a refusal and are the player's actions as they stand (ground_work.h).
#pragma once

#include "mechanics/problems/ground_work.h"
