// Components of the player's economy, the game date, timed events and notices.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/component_records.h"

// Declares the records for the player's funds, research points, support, unlocks and bonuses, for
// the game date, and for timed events and notices. Several quantities come in pairs, a stock such
// as TMoney and an increase such as TTotalMoneyIncrease, held in separate components so that
// either can be rewritten without the other. Nothing here applies an increase to its stock; the
// records only store both. Marks such as TRecalcBudget hold no data and speak by being present.
struct TCurrentPlayer {
  bool operator==(const TCurrentPlayer&) const = default;
};
ZV_RECORD(TCurrentPlayer, 0);

struct TMoney {
  int32_t v = 0;
  bool operator==(const TMoney&) const = default;
};
// The lower bound is negative, so a balance below zero is within the registered range and readers
// must be ready for it.
ZV_RECORD(TMoney, 4, ZV_RANGE(v, 0, -reach::MaxAmount, reach::MaxAmount));

struct TTotalMoneyIncrease {
  int32_t v = 0;
  bool operator==(const TTotalMoneyIncrease&) const = default;
};
ZV_RECORD(TTotalMoneyIncrease, 4, ZV_RANGE(v, 0, -reach::MaxAmount, reach::MaxAmount));

struct TResearchPoints {
  int32_t v = 0;
  bool operator==(const TResearchPoints&) const = default;
};
ZV_RECORD(TResearchPoints, 4, ZV_RANGE(v, 0, -reach::MaxAmount, reach::MaxAmount));

struct TTotalResearchIncrease {
  int32_t v = 0;
  bool operator==(const TTotalResearchIncrease&) const = default;
};
ZV_RECORD(TTotalResearchIncrease, 4, ZV_RANGE(v, 0, -reach::MaxAmount, reach::MaxAmount));

struct TSupportLevel {
  int32_t v = 0;
  bool operator==(const TSupportLevel&) const = default;
};
ZV_RECORD(TSupportLevel, 4, ZV_RANGE(v, 0, -reach::MaxAmount, reach::MaxAmount));

struct TSupportPoints {
  int32_t v = 0;
  bool operator==(const TSupportPoints&) const = default;
};
ZV_RECORD(TSupportPoints, 4, ZV_RANGE(v, 0, -reach::MaxAmount, reach::MaxAmount));

struct TAllowedRanges {
  TSpaceRanges v;
  bool operator==(const TAllowedRanges&) const = default;
};
// The set takes a single byte, the uint8_t behind TSpaceRanges, which has eight bits for the five
// members of TSpaceRange.
ZV_RECORD(TAllowedRanges, 1, ZV_FIELD(v, 0));

struct TUnlockedRocketTypes {
  TRocketTypes types;
  bool operator==(const TUnlockedRocketTypes&) const = default;
};
ZV_RECORD(TUnlockedRocketTypes, 1, ZV_FIELD(types, 0));

struct TMaxAstronautLevel {
  int32_t v = 0;
  bool operator==(const TMaxAstronautLevel&) const = default;
};
ZV_RECORD(TMaxAstronautLevel, 4, ZV_FIELD(v, 0));

struct TPermanentGlobalBonuses {
  TGlobalBonuses v{};
  bool operator==(const TPermanentGlobalBonuses&) const = default;
};
// The 36 bytes equal nine four-byte values, the number of members in TGlobalBonus.
// TTotalGlobalBonuses has the same size, so a change to the bonus type touches both registrations.
ZV_RECORD(TPermanentGlobalBonuses, 36, ZV_FIELD(v, 0));

struct TTotalGlobalBonuses {
  TGlobalBonuses v{};
  bool operator==(const TTotalGlobalBonuses&) const = default;
};
ZV_RECORD(TTotalGlobalBonuses, 36, ZV_FIELD(v, 0));

struct TMaxMissions {
  int32_t v = 0;
  bool operator==(const TMaxMissions&) const = default;
};
ZV_RECORD(TMaxMissions, 4, ZV_RANGE(v, 0, 0, reach::MaxCount));

struct TGlobalMissionId {
  int32_t v = 0;
  bool operator==(const TGlobalMissionId&) const = default;
};
// Bounded from 0 to reach::MaxCount, unlike TMissionId, which is registered without bounds.
ZV_RECORD(TGlobalMissionId, 4, ZV_RANGE(v, 0, 0, reach::MaxCount));

struct TGameDate {
  int32_t v = 0;
  bool operator==(const TGameDate&) const = default;
};
ZV_RECORD(TGameDate, 4, ZV_RANGE(v, 0, 0, reach::MaxDate));

struct TTimedResearchBonus {
  int32_t Monthly = 0;
  int32_t FinalDate = 0;
  bool operator==(const TTimedResearchBonus&) const = default;
};
// Monthly may be negative, so the record can hold a monthly loss as well as a gain; FinalDate
// cannot go below zero.
ZV_RECORD(TTimedResearchBonus, 8, ZV_RANGE(Monthly, 0, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(FinalDate, 4, 0, reach::MaxDate));

struct TRecalcBudget {
  bool operator==(const TRecalcBudget&) const = default;
};
ZV_RECORD(TRecalcBudget, 0);

// Calendar and notices.

struct TFutureEvent {
  int32_t v = 0;
  std::string message;
  bool operator==(const TFutureEvent&) const = default;
};
ZV_RECORD(TFutureEvent, 8, ZV_RANGE(v, 0, 0, reach::MaxDate), ZV_FIELD(message, 4));

// Kept apart from TFutureEvent, so marking an event leaves its own record untouched.
struct TFutureEventComplete {
  bool operator==(const TFutureEventComplete&) const = default;
};
ZV_RECORD(TFutureEventComplete, 0);

struct TShowNotification {
  std::string msg;
  bool operator==(const TShowNotification&) const = default;
};
ZV_RECORD(TShowNotification, 4, ZV_FIELD(msg, 0));

struct TMissionNotification {
  TECSEntity mission;
  std::string data;
  bool operator==(const TMissionNotification&) const = default;
};
ZV_RECORD(TMissionNotification, 12, ZV_FIELD(mission, 0), ZV_FIELD(data, 8));

// Comparison covers all 24 lines and next as well, so two scripts with the same text but a
// different next are unequal.
struct TScript {
  std::array<std::string, 24> lines{};
  int32_t count = 0;
  int32_t next = 0;
  bool atLaunch = false;
  bool operator==(const TScript&) const = default;
};
// The 24 strings of 4 bytes fill 0 to 95, which puts count at 96 and next at 100. The one-byte
// atLaunch at 104 ends at 105, and the size is rounded up to 108.
ZV_RECORD(TScript, 108, ZV_FIELD(lines, 0), ZV_COUNT(count, 96, lines), ZV_FIELD(next, 100),
          ZV_FIELD(atLaunch, 104));
