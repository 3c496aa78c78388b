// The programme's monthly figures as a CSV table for a spreadsheet: one row per month recorded,
// then the month under way as it stands.
#pragma once

#include <string>

#include "ecs/ecs.h"

// UTF-8, the header line first, every line ended by "\n".
std::string MonthlyFiguresCsv(TECSWorld& world);
