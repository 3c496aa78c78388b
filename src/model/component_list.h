// The one list of every component type of the game, and the storage registration built from it.
#pragma once

#include <utility>
#include <vector>

#include "ecs/ecs_world.h"
#include "model/components.h"

template <class... T> struct TTypeList {
  static constexpr int Count = int(sizeof...(T));
  // Calls `f.template operator()<X>()` for every type X of the list, in order.
  template <class F> static void ForEach(F&& f) { (f.template operator()<T>(), ...); }
};

using TAllComponents = TTypeList<
    // Player and economy
    TCurrentPlayer, TMoney, TTotalMoneyIncrease, TResearchPoints, TTotalResearchIncrease,
    TSupportLevel, TSupportPoints, TAllowedRanges, TUnlockedRocketTypes, TMaxAstronautLevel,
    TPermanentGlobalBonuses, TTotalGlobalBonuses, TMaxMissions, TGlobalMissionId, TGameDate,
    TTimedResearchBonus, TRecalcBudget,
    // Calendar and notices
    TFutureEvent, TFutureEventComplete, TShowNotification, TMissionNotification, TScript,
    // Research
    TResearchNode, TResearchPage, TResearchPos, TResearchLine, TResearchRequired,
    TResearchMultiRequire, TResearchBuildingReq, TResearchComplete, TCurrentResearch,
    TResearchProgress, TUnlockRange, TUnlockRocketType,
    // Buildings
    TBuildingDef, TBuildingLevel, TBuildingUpgrade,
    // Solar system
    TSpaceBody, TSpaceRange, TBodyDeltaV, TLaunchWindows,
    // Hardware catalogue
    TSCType, TPayloadModel, TDevice, TDeviceRestriction, TStackableDevice, TReliabilityBonus,
    TEffectCounter, TScienceInstrument, TDeviceSupply, TEnergySource, TEngineData,
    TEngineAtmospheric, TEngineRestartable, TPartReliability, TRocketPart,
    // Rocket designs
    TRocketProject, TRocketType, TStagesData, TStageData, TStageStats, TAddStagesStats,
    TIsRBDesign, TRBStats, TRequestCalculateStageStats, TRocketTemplate, TRocketArchived,
    TUsedTemplate, TCompareTemplate, TSelectedRocketDesign,
    // Payload designs
    TPayloadProject, TPayloadConfig, TPartData, TPayloadPart, TRequestCalculatePayloadStats,
    TPayloadTemplate, TPayloadArchived, TUsedPayloadTemplate, TSelectedPayloadDesign,
    // Design work and testing
    TDesigning, TDesignTesting, TDesignXP,
    // Missions
    TMission, TMissionReward, TIsPrimary, TMissionId, TMissionPrereq, TMissionStatus,
    TMissionStages, TMissionStage, TNeededDeltaV, TStageLanding, TMissionDeltaVOverride,
    TSuborbital, TMissionRequirements, TPayloadRequirement, TFixedPayload, TSelectedPayload,
    TSelectedRocket, TSelectedRB, TPlannedLaunch, TCurrentStage, TStageComplete,
    TMissionAwardBonus, TReducedMission, TMissionLinkLost, TLandingRewardHalf, TPrimaryFinished,
    TDeadline, TRemoveFinishedMission, TCancelMission, TScienceResult,
    // Problems
    TProblemTemplate, TProblemTemplateRef, TProblemOwner, TProblems, TProblemChances,
    TProblemDifficulty, TProblemRocketPayloadCondition, TConditionSpecificPayload,
    TConditionSpecificRocket, TProblemInfo, TProblemState, TProblemLog, TProblemActivity,
    TProblemFound, TStageFiredProblems, TMissionPendingProblem, TProblemRollResult,
    TMissionInstrumented, TMissionEffect, TMissionEffectOwner, TMissionEffectDevice,
    TCounteredEffect,
    // Contracts and stations
    TContractTemplate, TMilitaryContract, TCivilianContract, TContractPayloadClass, TBaseContract,
    TModuleContract, TSupplyStorage, TContractCompletions, TContractSource, TIsBase,
    TIncomeOnComplete, TStationModule, TBaseModule, TBaseFailed, TRepairMission, TRepairTemplate,
    TResupply, TResupplyMission, TResupplyTemplate,
    // The programme's memory
    TJournal, TProgrammeFigures, TFlightRecords, TTestMonths,
    // Registered although no rule fills them, so that every known storage name loads
    TResearchTimedIncrease, TResearchCheckMultiRequire, TSpaceRanges, TStageResult>;

// Registers a storage for every component type, in list order; a loader passes it to the core.
void RegisterAllComponentStorages(TECSWorld& world);

// The byte-image description of every component type, in list order.
const std::vector<const TRecordLayout*>& AllComponentLayouts();
