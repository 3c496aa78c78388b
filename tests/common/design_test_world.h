// Builders for design tests on a new game: rockets from real engines, payloads from real hulls
// and devices, and bare missions with the stages and requirements a fit check reads.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/game_fixture.h"
#include "ecs/ecs.h"
#include "model/components.h"

struct TTestRocketStage {
  std::string_view engine;  // empty: no engine chosen
  int32_t count = 1;
};

// Catalogue items by name.
TECSEntity EngineNamed(TECSWorld& world, std::string_view name);
TECSEntity HullNamed(TECSWorld& world, std::string_view name);
TECSEntity DeviceNamed(TECSWorld& world, std::string_view name);
TECSEntity EnergySourceNamed(TECSWorld& world, std::string_view name);
TECSEntity BodyNamed(TECSWorld& world, std::string_view name);

// Completes the research that opens a catalogue item; returns the item.
TECSEntity Researched(TECSEntity item);

// The working copy with these stages (first stage first) and design payload; a kick stage when
// maxMass > 0. Its statistics are computed.
TECSEntity RocketProject(TECSWorld& world, const std::vector<TTestRocketStage>& stages,
                         int32_t payload, int32_t maxMass = 0);
// Runs the rocket statistics on every rocket that asks for them, after asking for this one.
void CalculateRocket(TECSEntity rocket);
// A ready saved design built like RocketProject.
TECSEntity SavedRocket(TECSWorld& world, const std::vector<TTestRocketStage>& stages,
                       int32_t payload, int32_t maxMass = 0);

// The payload working copy with this hull, energy source and devices, its figures computed.
TECSEntity PayloadProject(TECSWorld& world, std::string_view hull, std::string_view energy,
                          const std::vector<std::string_view>& devices);
// A ready saved payload design built like PayloadProject.
TECSEntity SavedPayload(TECSWorld& world, std::string_view hull, std::string_view energy,
                        const std::vector<std::string_view>& devices);

// A mission to `body` whose stages last the given months; the first stage needs firstStageDv,
// and the requirements are set directly (no update is needed to read them).
struct TTestBareMission {
  std::string_view body = "Земля";
  std::vector<int32_t> stageMonths{1};
  int32_t deltaV = 9000;
  int32_t payloadMass = 100;
  int32_t firstStageDv = 0;
  bool suborbital = false;
};
TECSEntity BareMission(TECSWorld& world, const TTestBareMission& spec);
