// Components of the solar system and of the hardware catalogue (hulls, devices, energy sources,
// engines).
#pragma once

#include <cstdint>
#include <string>

#include "model/component_records.h"
#include "model/enums.h"

// Celestial bodies and catalogue parts are described here as data that designs and missions refer
// to by entity handle. A part is put together from several components: a main record with its name
// and figures, plus optional ones for restrictions, bonuses, supplies or abilities, where absence
// means the part lacks that trait. The byte images align four-byte numbers, so a one-byte
// enumeration or bool before a number is followed by a gap. The only logic is the choice of a
// body's delta-V by mission kind.
struct TSpaceBody {
  std::string name;
  float scienceMult = 0;
  bool operator==(const TSpaceBody&) const = default;
};
ZV_RECORD(TSpaceBody, 8, ZV_FIELD(name, 0), ZV_FIELD(scienceMult, 4));

// The range a body belongs to (the enumeration is the component).
ZV_WHOLE_VALUE_RECORD(TSpaceRange);

struct TBodyDeltaV {
  int32_t flyby = 0;
  int32_t orbit = 0;
  int32_t land = 0;
  bool operator==(const TBodyDeltaV&) const = default;
  // What a mission of this kind needs at the body: the one place a kind picks its figure.
  int32_t For(TMissionKind kind) const {
    // With flyby 3000, orbit 4000 and land 6000, a mkOrbit mission gets 4000.
    switch (kind) {
      case TMissionKind::mkFlyby: return flyby;
      case TMissionKind::mkOrbit: return orbit;
      case TMissionKind::mkLand: return land;
    }
    // A kind without a case above gets 0, which a caller reads as needing no delta-V at all.
    return 0;
  }
};
// The limit is in metres per second, and no order between the three figures is enforced.
ZV_RECORD(TBodyDeltaV, 12, ZV_RANGE(flyby, 0, 0, reach::MaxCount),
          ZV_RANGE(orbit, 4, 0, reach::MaxCount), ZV_RANGE(land, 8, 0, reach::MaxCount));

struct TLaunchWindows {
  int32_t period = 0;
  int32_t phase = 0;
  bool operator==(const TLaunchWindows&) const = default;
};
// A period of 0 is a valid stored value, so code that divides by it or takes a remainder has to
// handle 0 first. The phase may be negative.
ZV_RECORD(TLaunchWindows, 8, ZV_RANGE(period, 0, 0, reach::MaxMonths),
          ZV_RANGE(phase, 4, -reach::MaxMonths, reach::MaxMonths));

// The set of ranges itself; a storage no rule fills.
ZV_WHOLE_VALUE_RECORD(TSpaceRanges);

// Hardware catalogue.

struct TSCType {
  // Also a lookup key: the tutorial finds its hull by this exact text, so renaming it in the
  // content breaks that step.
  std::string name;
  TSCClass scClass{};
  int32_t slots = 0;
  int32_t mass = 0;
  int32_t cost = 0;
  int32_t time = 0;
  int32_t crew = 0;
  int32_t energy = 0;
  int32_t reliability = 0;
  bool operator==(const TSCType&) const = default;
};
// The class takes one byte at 4 and slots starts at 8, leaving bytes 5 to 7 unused. Seven more
// numbers of 4 bytes bring the record to 36.
ZV_RECORD(TSCType, 36, ZV_FIELD(name, 0), ZV_FIELD(scClass, 4),
          ZV_RANGE(slots, 8, 0, reach::MaxCount), ZV_RANGE(mass, 12, 0, reach::MaxMass),
          ZV_RANGE(cost, 16, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(time, 20, 0, reach::MaxMonths), ZV_RANGE(crew, 24, 0, reach::MaxCount),
          ZV_FIELD(energy, 28), ZV_FIELD(reliability, 32));

struct TPayloadModel {
  TPayloadModelKind kind{};
  bool operator==(const TPayloadModel&) const = default;
};
ZV_RECORD(TPayloadModel, 1, ZV_FIELD(kind, 0));

struct TDevice {
  std::string name;
  int32_t mass = 0;
  int32_t cost = 0;
  int32_t time = 0;
  int32_t energy = 0;
  int32_t reliability = 0;
  bool operator==(const TDevice&) const = default;
};
// Energy and reliability are stored without limits, so rules that sum them over devices get no
// protection from the record.
ZV_RECORD(TDevice, 24, ZV_FIELD(name, 0), ZV_RANGE(mass, 4, 0, reach::MaxMass),
          ZV_RANGE(cost, 8, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(time, 12, 0, reach::MaxMonths), ZV_FIELD(energy, 16), ZV_FIELD(reliability, 20));

struct TDeviceRestriction {
  TSCClasses classes;
  bool operator==(const TDeviceRestriction&) const = default;
};
// The whole set is stored in 2 bytes, which leaves room for at most 16 classes if each takes one
// bit.
ZV_RECORD(TDeviceRestriction, 2, ZV_FIELD(classes, 0));

struct TStackableDevice {
  bool operator==(const TStackableDevice&) const = default;
};
ZV_RECORD(TStackableDevice, 0);

struct TReliabilityBonus {
  int32_t bonus = 0;
  bool operator==(const TReliabilityBonus&) const = default;
};
ZV_RECORD(TReliabilityBonus, 4, ZV_FIELD(bonus, 0));

struct TEffectCounter {
  TProblemEffects effects;
  bool operator==(const TEffectCounter&) const = default;
};
// Stored like the class set above, in 2 bytes.
ZV_RECORD(TEffectCounter, 2, ZV_FIELD(effects, 0));

struct TScienceInstrument {
  bool orbitOnly = false;
  int32_t value = 0;
  int32_t duration = 0;
  bool operator==(const TScienceInstrument&) const = default;
};
// The bool takes byte 0 and value starts at 4. Value may be negative, duration may not.
ZV_RECORD(TScienceInstrument, 12, ZV_FIELD(orbitOnly, 0),
          ZV_RANGE(value, 4, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(duration, 8, 0, reach::MaxMonths));

struct TDeviceSupply {
  int32_t months = 0;
  bool operator==(const TDeviceSupply&) const = default;
};
// A supply is measured in months, the same unit as TSupplyStorage and TResupply.
ZV_RECORD(TDeviceSupply, 4, ZV_RANGE(months, 0, 0, reach::MaxMonths));

struct TEnergySource {
  std::string name;
  TEnergyKind kind{};
  int32_t baseMass = 0;
  int32_t massPerEnergy = 0;
  int32_t baseCost = 0;
  int32_t costPerEnergy = 0;
  bool operator==(const TEnergySource&) const = default;
};
// The one-byte gap rule applies again: kind is at 4, the first mass at 8. Masses cannot be
// negative, but both cost figures can.
ZV_RECORD(TEnergySource, 24, ZV_FIELD(name, 0), ZV_FIELD(kind, 4),
          ZV_RANGE(baseMass, 8, 0, reach::MaxMass), ZV_RANGE(massPerEnergy, 12, 0, reach::MaxMass),
          ZV_RANGE(baseCost, 16, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(costPerEnergy, 20, -reach::MaxAmount, reach::MaxAmount));

struct TEngineData {
  // The tutorial finds the first engine by this name, and its research node by the same text, so
  // the two have to stay equal.
  std::string name;
  int32_t Thrust = 0;
  int32_t Weight = 0;
  int32_t Impulse = 0;
  int32_t Cost = 0;
  int32_t FuelCost = 0;
  int32_t MaxTime = 0;
  bool operator==(const TEngineData&) const = default;
};
// MaxTime is bounded by MaxAmount and not by MaxMonths, so it should not be taken for a duration
// in months.
ZV_RECORD(TEngineData, 28, ZV_FIELD(name, 0), ZV_RANGE(Thrust, 4, 0, reach::MaxAmount),
          ZV_RANGE(Weight, 8, 0, reach::MaxMass), ZV_RANGE(Impulse, 12, 0, reach::MaxCount),
          ZV_RANGE(Cost, 16, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(FuelCost, 20, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(MaxTime, 24, 0, reach::MaxAmount));

// This marker and the next are independent: an engine may carry both, either or neither.
struct TEngineAtmospheric {
  bool operator==(const TEngineAtmospheric&) const = default;
};
ZV_RECORD(TEngineAtmospheric, 0);

struct TEngineRestartable {
  bool operator==(const TEngineRestartable&) const = default;
};
ZV_RECORD(TEngineRestartable, 0);

struct TPartReliability {
  int32_t v = 0;
  bool operator==(const TPartReliability&) const = default;
};
// No range is declared, so any int32_t loads.
ZV_RECORD(TPartReliability, 4, ZV_FIELD(v, 0));

struct TRocketPart {
  int32_t max_payload = 0;
  bool operator==(const TRocketPart&) const = default;
};
// Never negative once loaded, unlike max_payload in TRBStats, which may be.
ZV_RECORD(TRocketPart, 4, ZV_RANGE(max_payload, 0, 0, reach::MaxMass));
