// What a mission card on the space overview says about a mission: the payload it needs or has,
// the ΔV it needs, and how far the player is from a payload and a rocket for it.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"

struct TMissionSummaryShown {
  std::string payloadText;   // "ПН: …"
  std::string deltaVText;    // "ΔV: … м/с"
  int32_t payloadState = 0;  // 0 a payload is known, 1 none designed yet, 2 research is missing
  int32_t rocketState = 0;   // 0 a rocket reaches, 1 none yet but possible, 2 out of reach
  bool operator==(const TMissionSummaryShown&) const = default;
};

TMissionSummaryShown MissionSummaryShown(TECSEntity mission);
