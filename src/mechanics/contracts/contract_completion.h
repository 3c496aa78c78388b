// What a finished contract, repair or resupply mission leaves behind when it is cleaned up.
#pragma once

#include "ecs/ecs.h"

// The clean-up of a finished mission that is not a programme mission (the caller has cleared
// its log). A completed contract that was not reduced is counted on its template, then a repair
// mission repairs its station, a resupply mission resupplies its base and a base or module
// contract stays as a finished installation; every other such mission is destroyed. Returns
// whether the mission stays in the world; when false the handle must not be used again.
bool ContractCompletionSteps(TECSEntity mission);
