// Every enumeration of the game with its member names, and the sets built over them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ecs/enum_set.h"

// Declares the member names of enumeration `Type`, in ordinal order.
#define ZV_ENUM_NAMES(Type, ...)                                                          \
  template <> struct TEnumInfo<Type> {                                                    \
    static constexpr auto Names = std::to_array<std::string_view>({__VA_ARGS__});         \
  }

// Stored directly as a component, with no struct around it, so the enumeration itself is the
// record's type.
enum class TResearchPage : uint8_t { Missions, Buildings, Rockets, Engines };
// The macro takes the array length from the names given and compares nothing with the enumeration,
// so a name left out shifts the text of each later ordinal.
ZV_ENUM_NAMES(TResearchPage, "Missions", "Buildings", "Rockets", "Engines");

// bkLaunchPad is 0, so the kind{} defaults in TBuildingDef and TResearchBuildingReq mean a launch
// pad, not an unset kind.
enum class TBuildingKind : uint8_t {
  bkLaunchPad, bkControlCenter, bkAdministration, bkAntenna, bkCosmonautCenter, bkRange, bkPR, bkLab
};
ZV_ENUM_NAMES(TBuildingKind, "bkLaunchPad", "bkControlCenter", "bkAdministration", "bkAntenna",
              "bkCosmonautCenter", "bkRange", "bkPR", "bkLab");

// SpaceRangeNames follows this order. A default TUnlockRange holds Suborbital, since there is no
// value for "none".
enum class TSpaceRange : uint8_t { Suborbital, LowOrbit, Lunar, Inner, Outer };
ZV_ENUM_NAMES(TSpaceRange, "Suborbital", "LowOrbit", "Lunar", "Inner", "Outer");

// MissionKindNames is indexed by these ordinals, so both lists must change together.
enum class TMissionKind : uint8_t { mkFlyby, mkOrbit, mkLand };
ZV_ENUM_NAMES(TMissionKind, "mkFlyby", "mkOrbit", "mkLand");

// The two end states, Failed and Complete, come after the working steps; a value-initialised
// status is SelectingPayload.
enum class TMissionStatus : uint8_t {
  SelectingPayload, BuildingPayload, SelectingRocket, BuildingRocket, SelectingLaunch, Launch,
  Flight, Failed, Complete
};
ZV_ENUM_NAMES(TMissionStatus, "SelectingPayload", "BuildingPayload", "SelectingRocket",
              "BuildingRocket", "SelectingLaunch", "Launch", "Flight", "Failed", "Complete");

// LaunchSizeNames has exactly one text for each of these sizes; a size added without a text would
// display as empty.
enum class TLaunchSize : uint8_t { Small, Medium, Big };
ZV_ENUM_NAMES(TLaunchSize, "Small", "Medium", "Big");

// Two display tables read this order, one for mission stages and one for the launch, so reordering
// it changes the wording of both.
enum class TStageResult : uint8_t { Fail, PartialFail, Success, Ideal };
ZV_ENUM_NAMES(TStageResult, "Fail", "PartialFail", "Success", "Ideal");

// mskAscent is 0 and thus what a value-initialised stage kind holds.
enum class TMissionStageKind : uint8_t {
  mskAscent, mskOrbit, mskInjection, mskCorrection, mskRendezvous, mskFlyby, mskReentry,
  mskDescent, mskLanding, mskSurfaceOps
};
ZV_ENUM_NAMES(TMissionStageKind, "mskAscent", "mskOrbit", "mskInjection", "mskCorrection",
              "mskRendezvous", "mskFlyby", "mskReentry", "mskDescent", "mskLanding",
              "mskSurfaceOps");

// Sixteen classes, as many as uint16_t has bits, the type TSCClasses is declared with. The order
// also decides how DeviceRestrictionText lists them and which entry of SpacecraftClassNames each
// one gets.
enum class TSCClass : uint8_t {
  scTest, scSatellite, scCapsule, scLander, scMannedLander, scOrbital, scInterplanetary, scRover,
  scTelescope, scStationModule, scAerostat, scMoonTelescope, scMarsHabitat, scRefinery,
  scMoonStation, scLunarHabitat
};
ZV_ENUM_NAMES(TSCClass, "scTest", "scSatellite", "scCapsule", "scLander", "scMannedLander",
              "scOrbital", "scInterplanetary", "scRover", "scTelescope", "scStationModule",
              "scAerostat", "scMoonTelescope", "scMarsHabitat", "scRefinery", "scMoonStation",
              "scLunarHabitat");

// EnergyKindNames is read by ordinal, so ekRTG, 2, must stay matched with "РИТЭГ".
enum class TEnergyKind : uint8_t { ekChemical, ekSolar, ekRTG, ekReactor };
ZV_ENUM_NAMES(TEnergyKind, "ekChemical", "ekSolar", "ekRTG", "ekReactor");

// Twelve effects are more than eight bits can mark, and TProblemEffects is accordingly declared
// over uint16_t.
enum class TProblemEffect : uint8_t {
  peRollPenalty, peEnergyLoss, peDeltaVLoss, peDeviceFailure, peLinkLoss, peFire, peScienceLoss,
  peThermal, peAttitude, peRadiation, peRandom, peReserve
};
ZV_ENUM_NAMES(TProblemEffect, "peRollPenalty", "peEnergyLoss", "peDeltaVLoss", "peDeviceFailure",
              "peLinkLoss", "peFire", "peScienceLoss", "peThermal", "peAttitude", "peRadiation",
              "peRandom", "peReserve");

// Shares the pd prefix with TProblemDanger; both are scoped enumerations, so their members cannot
// clash.
enum class TProblemDomain : uint8_t { pdRocket, pdPayload };
ZV_ENUM_NAMES(TProblemDomain, "pdRocket", "pdPayload");

// Runs from mildest to gravest, the order in which ProblemDangerNames holds its words.
enum class TProblemDanger : uint8_t { pdMinor, pdMajor, pdCatastrophic };
ZV_ENUM_NAMES(TProblemDanger, "pdMinor", "pdMajor", "pdCatastrophic");

// Seven facts against the uint8_t of TProblemKnown leave one bit to spare.
enum class TProblemFact : uint8_t {
  pfName, pfDesc, pfDanger, pfCondition, pfChance, pfFailChance, pfDifficulty
};
ZV_ENUM_NAMES(TProblemFact, "pfName", "pfDesc", "pfDanger", "pfCondition", "pfChance",
              "pfFailChance", "pfDifficulty");

// paNone is 0, so a value-initialised action means that nothing is done.
enum class TProblemAction : uint8_t { paNone, paGroundTest, paFix };
ZV_ENUM_NAMES(TProblemAction, "paNone", "paGroundTest", "paFix");

// ldrOptimal is 0, so a rating left value-initialised reads as the best one and not as unrated.
enum class TLaunchDateRating : uint8_t { ldrOptimal, ldrSuboptimal, ldrUnreachable };
ZV_ENUM_NAMES(TLaunchDateRating, "ldrOptimal", "ldrSuboptimal", "ldrUnreachable");

// Members carry no prefix here, so code outside the enumeration tells them apart by the qualified
// TGlobalBonus name.
enum class TGlobalBonus : uint8_t {
  RocketCost, RocketTime, RocketRollBonus, PayloadCost, PayloadTime, PayloadRollBonus, AddScience,
  AddSupport, MannedRollBonus
};
ZV_ENUM_NAMES(TGlobalBonus, "RocketCost", "RocketTime", "RocketRollBonus", "PayloadCost",
              "PayloadTime", "PayloadRollBonus", "AddScience", "AddSupport", "MannedRollBonus");

// The ordinal is one less than the stage count only for the first four: Stages3 is 2. RB is 4
// although its display name gives it one stage, so stages must not be computed from the ordinal.
enum class TRocketType : uint8_t { Stages1, Stages2, Stages3, Stages4, RB };
ZV_ENUM_NAMES(TRocketType, "Stages1", "Stages2", "Stages3", "Stages4", "RB");

// The 3D model family of a spacecraft hull type.
enum class TPayloadModelKind : uint8_t { pmNone, pmSputnik1, pmSputnik2, pmVostok, pmSoyuz, pmLK };
// pmNone is 0, the value-initialised kind, and stands for no model.
ZV_ENUM_NAMES(TPayloadModelKind, "pmNone", "pmSputnik1", "pmSputnik2", "pmVostok", "pmSoyuz",
              "pmLK");

// What a journal entry is about, for the journal's filter.
enum class TJournalKind : uint8_t {
  // jkMission is 0, so an entry whose kind is left value-initialised counts as a mission entry;
  // jkOther has to be set explicitly.
  jkMission, jkResearch, jkBuilding, jkBudget, jkDesign, jkProblem, jkContract, jkStation,
  jkHistory, jkOther
};
ZV_ENUM_NAMES(TJournalKind, "jkMission", "jkResearch", "jkBuilding", "jkBudget", "jkDesign",
              "jkProblem", "jkContract", "jkStation", "jkHistory", "jkOther");

// How a flight the programme undertook ended (moUnderway while it still goes on).
enum class TFlightOutcome : uint8_t { moUnderway, moComplete, moFailed, moCancelled };
// These texts must stay in the enumeration's order; moUnderway, 0, is the value-initialised
// outcome.
ZV_ENUM_NAMES(TFlightOutcome, "moUnderway", "moComplete", "moFailed", "moCancelled");

using TSpaceRanges = TEnumSet<TSpaceRange, uint8_t>;
using TSCClasses = TEnumSet<TSCClass, uint16_t>;
using TProblemEffects = TEnumSet<TProblemEffect, uint16_t>;
using TProblemKnown = TEnumSet<TProblemFact, uint8_t>;  // the facts the player knows of a problem
using TRocketTypes = TEnumSet<TRocketType, uint8_t>;
