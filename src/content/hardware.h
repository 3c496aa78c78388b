// Builder routines of the hardware catalogue: spacecraft hulls, devices, energy sources,
// buildings and engines. Each creates one entity and attaches its components.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

// The research node with this name; the null handle for an empty name (always available).
TECSEntity OpeningResearchNode(TECSWorld& world, std::string_view name);

// A hull: `TSCType` and `TResearchRequired`; the caller attaches `TPayloadModel` where needed.
TECSEntity AddSpacecraftType(TECSWorld& world, const std::string& name, TSCClass scClass,
                             int32_t slots, TECSEntity required, int32_t reliability,
                             int32_t energy, int32_t crew, int32_t time, int32_t cost,
                             int32_t mass);

// A device: `TDevice` and `TResearchRequired`.
TECSEntity AddDevice(TECSWorld& world, const std::string& name, int32_t mass, int32_t cost,
                     TECSEntity required, int32_t reliability, int32_t energy, int32_t time);
// A science instrument: a device with `TScienceInstrument`.
TECSEntity AddScienceDevice(TECSWorld& world, const std::string& name, int32_t mass, int32_t cost,
                            TECSEntity required, int32_t reliability, int32_t energy, int32_t time,
                            bool orbitOnly, int32_t value, int32_t duration);
// A backup device: a device with `TReliabilityBonus` (bonus > 0), `TDeviceRestriction`
// (non-empty set) and `TEffectCounter` (non-empty set), in that order.
TECSEntity AddBackupDevice(TECSWorld& world, const std::string& name, int32_t mass, int32_t cost,
                           TECSEntity required, int32_t reliability, int32_t energy, int32_t time,
                           int32_t bonus, TSCClasses restriction, TProblemEffects effects);

// An energy source: `TEnergySource`, and `TResearchRequired` unless required is null.
TECSEntity AddEnergySource(TECSWorld& world, const std::string& name, TEnergyKind kind,
                           int32_t baseMass, TECSEntity required, int32_t costPerEnergy,
                           int32_t baseCost, int32_t massPerEnergy);

// A ground building: `TBuildingDef` (with its own copy of the levels) and `TBuildingLevel`.
TECSEntity AddBuilding(TECSWorld& world, TBuildingKind kind, const std::string& name,
                       int32_t startLevel, const std::vector<TBuildingLevelInfo>& levels);

// An engine: `TEngineData`, `TResearchRequired`, the two optional tags, `TPartReliability`.
TECSEntity AddEngine(TECSWorld& world, const std::string& name, TECSEntity required, int32_t Thrust,
                     int32_t reliability, bool restartable, bool atmospheric, int32_t MaxTime,
                     int32_t FuelCost, int32_t Cost, int32_t Impulse, int32_t Weight);
