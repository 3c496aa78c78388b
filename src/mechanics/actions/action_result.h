// What a player's action answers: done, or refused with a code a caller can test and the Russian
// text a screen can show (or ignore, where the screen refuses silently).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

enum class TRefusal : uint8_t {
  None,
  // Any action
  WrongTarget,          // the entity is not what the action works on
  NotEnoughMoney,
  NotEnoughSupport,
  // Research
  AlreadyResearched,
  PrerequisiteMissing,
  // Buildings
  UpgradeUnderWay,
  LastLevel,
  // Designs and the designers
  ReadOnlyDesign,       // a saved design opened in the designer
  DesignArchived,
  DesignInDevelopment,
  DesignIncomplete,
  EmptyName,
  RocketTypeLocked,
  NoSuchStage,
  EngineNotResearched,
  EngineNotRestartable,
  EngineNotAtmospheric,
  NoEngine,
  BadEngineCount,
  BadMass,
  NotAKickStage,
  PartNotResearched,
  SlotUnavailable,
  // Missions
  AlreadyAccepted,
  MissionLimit,
  NotOffered,
  ResearchNeeded,
  NotAccepted,
  WrongStep,            // the mission's status is not the one the action belongs to
  PayloadGiven,         // a contract gives the payload
  PayloadDoesNotFit,
  NoPayloadChosen,
  IsAKickStage,
  OneStageSuborbitalOnly,
  RocketDoesNotFit,
  NoKickStageNeeded,
  NoRocketChosen,
  KickStageDoesNotFit,
  LaunchAlreadyPlanned,
  NoLaunchPlanned,
  LaunchMonthOutOfRange,
  LaunchPadTooSmall,
  CosmonautCentreNeeded,
  LaunchMonthUnreachable,
  MissionOver,
  MissionNotOver,
  // Problems
  ProblemUnknown,       // not discovered yet
  ProblemSolved,
  ProblemWorkUnderWay,
  AlreadyInstrumented,
  NotEnoughExperience,
  // Developer tools
  AlreadyAdded,         // a component the tool would add is there already
};

struct [[nodiscard]] TActionResult {
  TRefusal Code = TRefusal::None;
  std::string Text;  // empty when done

  static TActionResult Done() { return {}; }
  static TActionResult Refused(TRefusal code, std::string text) {
    return {code, std::move(text)};
  }
  bool Ok() const { return Code == TRefusal::None; }
  explicit operator bool() const { return Ok(); }
};
