// What is idle or about to go wrong this month, for the top of the journal page and the count on
// the programme screen's entry. It only reads the world: the month is never held up by it.
#pragma once

#include <string>
#include <vector>

#include "ecs/ecs.h"

// One line per thing waiting, most pressing first.
std::vector<std::string> WhatWaits(TECSWorld& world);
