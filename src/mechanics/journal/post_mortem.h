// Why a mission failed or was damaged, told from its flight record: every problem that fired,
// where, how likely it was there, mission control's chances and roll, what it did, what the
// programme knew of it at launch, and one sentence of advice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

struct TPostMortem {
  std::string Title;               // the mission, its dates and outcome
  std::vector<std::string> Lines;  // the story, one fact a line
  std::string Advice;              // one sentence; empty when nothing went wrong
};

// True when the flight failed or a problem fired on it that mission control did not contain.
bool FlightHasPostMortem(const TFlightRecord& record);
// The post-mortem of the world's flight record `flight`; empty lines for an unknown index.
TPostMortem PostMortem(TECSWorld& world, int32_t flight);
// The same as one text, lines joined with "\n".
std::string PostMortemText(const TPostMortem& postMortem);
