// Components of rocket and payload designs, their templates, and design work and testing.
#pragma once

#include <cstdint>
#include <string>

#include "model/component_records.h"

// Rocket and payload designs follow the same pattern here: a working project holds the name and
// configuration, a marker shows which project is open in the designer, and a handle links it to
// its saved template. The tutorial's design lookup follows that chain from the selected project
// through TUsedTemplate or TUsedPayloadTemplate to the template marker. Calculated figures sit in
// components separate from the choices they describe. Development and testing are read from the
// presence of TDesigning and TDesignTesting, so adding or removing these components changes a
// design's state.
struct TRocketProject {
  std::string name;
  bool operator==(const TRocketProject&) const = default;
};
ZV_RECORD(TRocketProject, 4, ZV_FIELD(name, 0));

// The layout of a rocket design (the enumeration is the component).
ZV_WHOLE_VALUE_RECORD(TRocketType);

// Only the first count entries of stages are meaningful; the slots after them must not be read as
// stages.
struct TStagesData {
  int32_t payload = 0;
  int32_t count = 0;
  TEntitiesArray stages{};
  bool operator==(const TStagesData&) const = default;
};
// The count comes before the array here: 4 bytes of payload, 4 of count, then 15 handles of 8
// bytes, 128 in all.
ZV_RECORD(TStagesData, 128, ZV_FIELD(payload, 0), ZV_COUNT(count, 4, stages), ZV_FIELD(stages, 8));

struct TStageData {
  TECSEntity engine;
  int32_t count = 0;
  bool operator==(const TStageData&) const = default;
};
ZV_RECORD(TStageData, 12, ZV_FIELD(engine, 0), ZV_RANGE(count, 8, 0, reach::MaxCount));

struct TStageStats {
  std::string error;
  int32_t mass = 0;
  int32_t cost = 0;
  int32_t time = 0;
  int32_t deltav = 0;
  int32_t reliability = 0;
  bool operator==(const TStageStats&) const = default;
};
// The error text takes 4 bytes and the five numbers 20. Delta-V and reliability carry no range,
// unlike mass, cost and time.
ZV_RECORD(TStageStats, 24, ZV_FIELD(error, 0), ZV_RANGE(mass, 4, 0, reach::MaxMass),
          ZV_RANGE(cost, 8, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(time, 12, 0, reach::MaxMonths), ZV_FIELD(deltav, 16), ZV_FIELD(reliability, 20));

struct TAddStagesStats {
  int32_t maxmass = 0;
  TLaunchSize need_launchpad{};
  bool operator==(const TAddStagesStats&) const = default;
};
ZV_RECORD(TAddStagesStats, 8, ZV_RANGE(maxmass, 0, -reach::MaxMass, reach::MaxMass),
          ZV_FIELD(need_launchpad, 4));

struct TIsRBDesign {
  int32_t max_mass = 0;
  bool operator==(const TIsRBDesign&) const = default;
};
// A negative mass limit is accepted on loading, so readers must not assume the value is at least
// zero.
ZV_RECORD(TIsRBDesign, 4, ZV_RANGE(max_mass, 0, -reach::MaxMass, reach::MaxMass));

struct TRBStats {
  int32_t max_payload = 0;
  int32_t normal_deltav = 0;
  int32_t max_deltav = 0;
  int32_t min_mass = 0;
  bool operator==(const TRBStats&) const = default;
};
// The payload limit may be negative but min_mass may not; the two delta-V figures have no declared
// bounds.
ZV_RECORD(TRBStats, 16, ZV_RANGE(max_payload, 0, -reach::MaxMass, reach::MaxMass),
          ZV_FIELD(normal_deltav, 4), ZV_FIELD(max_deltav, 8),
          ZV_RANGE(min_mass, 12, 0, reach::MaxMass));

struct TRequestCalculateStageStats {
  bool operator==(const TRequestCalculateStageStats&) const = default;
};
ZV_RECORD(TRequestCalculateStageStats, 0);

struct TRocketTemplate {
  bool operator==(const TRocketTemplate&) const = default;
};
ZV_RECORD(TRocketTemplate, 0);

struct TRocketArchived {
  bool operator==(const TRocketArchived&) const = default;
};
ZV_RECORD(TRocketArchived, 0);

// Links a working project to its saved design. The target may no longer be a template, so the
// tutorial checks it for TRocketTemplate before using it.
struct TUsedTemplate {
  TECSEntity v;
  bool operator==(const TUsedTemplate&) const = default;
};
ZV_RECORD(TUsedTemplate, 8, ZV_FIELD(v, 0));

struct TCompareTemplate {
  bool Changed = false;
  bool operator==(const TCompareTemplate&) const = default;
};
ZV_RECORD(TCompareTemplate, 1, ZV_FIELD(Changed, 0));

// Marks the open rocket project and is read as a singleton, so at most one entity should carry it.
struct TSelectedRocketDesign {
  bool operator==(const TSelectedRocketDesign&) const = default;
};
ZV_RECORD(TSelectedRocketDesign, 0);

// Payload designs.

struct TPayloadProject {
  std::string name;
  bool operator==(const TPayloadProject&) const = default;
};
ZV_RECORD(TPayloadProject, 4, ZV_FIELD(name, 0));

struct TPayloadConfig {
  TECSEntity scType;
  TECSEntity energySource;
  TEntitiesArray devices{};
  int32_t deviceCount = 0;
  bool operator==(const TPayloadConfig&) const = default;
};
// Two handles take 16 bytes and the 15 device slots 120, which puts deviceCount at 136 and the end
// at 140. Here the count follows its array, unlike in TStagesData.
ZV_RECORD(TPayloadConfig, 140, ZV_FIELD(scType, 0), ZV_FIELD(energySource, 8),
          ZV_FIELD(devices, 16), ZV_COUNT(deviceCount, 136, devices));

struct TPartData {
  std::string name;
  int32_t weight = 0;
  int32_t cost = 0;
  int32_t time = 0;
  bool operator==(const TPartData&) const = default;
};
// Weight and time cannot be negative, but cost can.
ZV_RECORD(TPartData, 16, ZV_FIELD(name, 0), ZV_RANGE(weight, 4, 0, reach::MaxMass),
          ZV_RANGE(cost, 8, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(time, 12, 0, reach::MaxMonths));

struct TPayloadPart {
  bool operator==(const TPayloadPart&) const = default;
};
ZV_RECORD(TPayloadPart, 0);

struct TRequestCalculatePayloadStats {
  bool operator==(const TRequestCalculatePayloadStats&) const = default;
};
ZV_RECORD(TRequestCalculatePayloadStats, 0);

struct TPayloadTemplate {
  bool operator==(const TPayloadTemplate&) const = default;
};
ZV_RECORD(TPayloadTemplate, 0);

struct TPayloadArchived {
  bool operator==(const TPayloadArchived&) const = default;
};
ZV_RECORD(TPayloadArchived, 0);

// The payload counterpart of TUsedTemplate, checked for TPayloadTemplate before it is followed.
struct TUsedPayloadTemplate {
  TECSEntity v;
  bool operator==(const TUsedPayloadTemplate&) const = default;
};
ZV_RECORD(TUsedPayloadTemplate, 8, ZV_FIELD(v, 0));

// The tutorial fetches the project through this singleton marker right after NewPayloadDesign
// succeeds, so that action must leave exactly one marked entity.
struct TSelectedPayloadDesign {
  bool operator==(const TSelectedPayloadDesign&) const = default;
};
ZV_RECORD(TSelectedPayloadDesign, 0);

// Design work and testing.

struct TDesigning {
  int32_t total = 0;
  bool operator==(const TDesigning&) const = default;
};
ZV_RECORD(TDesigning, 4, ZV_RANGE(total, 0, 0, reach::MaxMonths));

// Present while the design is being tested; the tutorial's test step completes on it.
struct TDesignTesting {
  bool operator==(const TDesignTesting&) const = default;
};
ZV_RECORD(TDesignTesting, 0);

struct TDesignXP {
  int32_t xp = 0;
  bool operator==(const TDesignXP&) const = default;
};
// The limit leaves room for a sum: two values of 1,000,000,000 make 2,000,000,000, still below the
// int32_t maximum of 2,147,483,647.
ZV_RECORD(TDesignXP, 4, ZV_RANGE(xp, 0, 0, reach::MaxAmount));
