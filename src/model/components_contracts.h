// Components of contract templates, contract missions and the stations they found.
#pragma once

#include <cstdint>
#include <string>

#include "model/component_records.h"

// These are plain value components that tie contract templates, the missions made from them and
// the stations involved together through entity handles. Each ZV_RECORD states the size of the
// component's byte image and the offset of each field in it, which is separate from the C++
// layout: a std::string takes 4 bytes there and a handle 8. ZV_RANGE adds the limits a stored
// value must keep. Structs without fields have size 0 and say something only by being present on
// an entity. A new component also has to join TAllComponents to get its storage registered.
struct TContractTemplate {
  TECSEntity mission;
  float MinDV = 0;
  float MaxDV = 0;
  std::string name;
  std::string desc;
  bool operator==(const TContractTemplate&) const = default;
};
// The handle fills bytes 0 to 7, the two floats start at 8 and 12, and the strings at 16 and 20,
// which gives 24.
ZV_RECORD(TContractTemplate, 24, ZV_FIELD(mission, 0), ZV_FIELD(MinDV, 8), ZV_FIELD(MaxDV, 12),
          ZV_FIELD(name, 16), ZV_FIELD(desc, 20));

struct TMilitaryContract {
  int32_t MinMass = 0;
  int32_t MaxMass = 0;
  float RewardMult = 0;
  bool operator==(const TMilitaryContract&) const = default;
};
// Each mass is limited on its own; the record does not check that MinMass is at most MaxMass.
ZV_RECORD(TMilitaryContract, 12, ZV_RANGE(MinMass, 0, 0, reach::MaxMass),
          ZV_RANGE(MaxMass, 4, 0, reach::MaxMass), ZV_FIELD(RewardMult, 8));

struct TCivilianContract {
  TEntitiesArray devices{};
  int32_t deviceCount = 0;
  bool operator==(const TCivilianContract&) const = default;
};
// Fifteen handles of 8 bytes take 120, so the count sits at 120 and the record ends at 124.
// Resizing TEntitiesArray would move both numbers. Only the first deviceCount slots mean anything.
ZV_RECORD(TCivilianContract, 124, ZV_FIELD(devices, 0), ZV_COUNT(deviceCount, 120, devices));

struct TContractPayloadClass {
  TSCClass scClass{};
  bool operator==(const TContractPayloadClass&) const = default;
};
ZV_RECORD(TContractPayloadClass, 1, ZV_FIELD(scClass, 0));

struct TBaseContract {
  int32_t science = 0;
  int32_t money = 0;
  bool operator==(const TBaseContract&) const = default;
};
// Both amounts may be negative, down to the same limit as upwards.
ZV_RECORD(TBaseContract, 8, ZV_RANGE(science, 0, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(money, 4, -reach::MaxAmount, reach::MaxAmount));

struct TModuleContract {
  bool operator==(const TModuleContract&) const = default;
};
ZV_RECORD(TModuleContract, 0);

struct TSupplyStorage {
  int32_t extra = 0;
  bool operator==(const TSupplyStorage&) const = default;
};
ZV_RECORD(TSupplyStorage, 4, ZV_RANGE(extra, 0, 0, reach::MaxMonths));

struct TContractCompletions {
  int32_t science = 0;
  int32_t support = 0;
  bool operator==(const TContractCompletions&) const = default;
};
ZV_RECORD(TContractCompletions, 8, ZV_RANGE(science, 0, 0, reach::MaxCount),
          ZV_RANGE(support, 4, 0, reach::MaxCount));

// `template` is a keyword of the language, so the member carries a trailing underscore.
struct TContractSource {
  TECSEntity template_;
  bool operator==(const TContractSource&) const = default;
};
// Written out with FieldOf so that the stored field is called "template", without the member's
// underscore.
ZV_RECORD(TContractSource, 8, FieldOf<&Self::template_>(0, "template"));

struct TIsBase {
  bool operator==(const TIsBase&) const = default;
};
ZV_RECORD(TIsBase, 0);

struct TIncomeOnComplete {
  int32_t science = 0;
  bool operator==(const TIncomeOnComplete&) const = default;
};
ZV_RECORD(TIncomeOnComplete, 4, ZV_FIELD(science, 0));

struct TStationModule {
  TECSEntity base;
  bool operator==(const TStationModule&) const = default;
};
ZV_RECORD(TStationModule, 8, ZV_FIELD(base, 0));

struct TBaseModule {
  bool operator==(const TBaseModule&) const = default;
};
ZV_RECORD(TBaseModule, 0);

struct TBaseFailed {
  int32_t date = 0;
  int32_t deadline = 0;
  bool operator==(const TBaseFailed&) const = default;
};
// Both are game dates in months counted from January 1955, not durations, hence MaxDate instead of
// MaxMonths.
ZV_RECORD(TBaseFailed, 8, ZV_RANGE(date, 0, 0, reach::MaxDate),
          ZV_RANGE(deadline, 4, 0, reach::MaxDate));

struct TRepairMission {
  TECSEntity target;
  bool operator==(const TRepairMission&) const = default;
};
// The mission carries a handle to its target, while TRepairTemplate below is a bare marker; the
// resupply pair is split the same way.
ZV_RECORD(TRepairMission, 8, ZV_FIELD(target, 0));

struct TRepairTemplate {
  bool operator==(const TRepairTemplate&) const = default;
};
ZV_RECORD(TRepairTemplate, 0);

struct TResupply {
  int32_t supply = 0;
  bool operator==(const TResupply&) const = default;
};
// Limited as a number of months, from 0 to 120,000.
ZV_RECORD(TResupply, 4, ZV_RANGE(supply, 0, 0, reach::MaxMonths));

struct TResupplyMission {
  TECSEntity target;
  bool operator==(const TResupplyMission&) const = default;
};
ZV_RECORD(TResupplyMission, 8, ZV_FIELD(target, 0));

struct TResupplyTemplate {
  bool operator==(const TResupplyTemplate&) const = default;
};
ZV_RECORD(TResupplyTemplate, 0);
