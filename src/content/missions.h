// Builder routines of the programme missions: a mission with its payload estimate, and its
// list of flight stages.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ecs/ecs.h"
#include "model/components.h"

// The largest number of stages a mission list may hold.
constexpr int32_t MaxMissionStages = 10;

// Creates the payload estimate entity (the cheapest payload of the class carrying the devices),
// then the mission entity with `TMission`, `TPayloadRequirement`, `TMissionReward`, `TIsPrimary`
// and the next `TMissionId`. MonthScience is science div months.
TECSEntity AddMission(TECSWorld& world, TECSEntity body, const std::string& name,
                      const std::string& desc, TMissionKind kind, int32_t crew, int32_t months,
                      int32_t science, int32_t support, std::span<const TECSEntity> devices,
                      TSCClass scClass);

// One entity per stage record, in list order, then `TMissionStages` on the mission. More than
// MaxMissionStages stages is an "Assertion failure".
void SetMissionStages(TECSEntity mission, std::span<const TMissionStage> stages);

// The programme mission (`TIsPrimary`) carrying this number; a missing one is a content mistake.
TECSEntity ProgrammeMission(TECSWorld& world, int32_t id);
