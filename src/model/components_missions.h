// Components of programme and contract missions: targets, rewards, stages, selections and flight.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/component_records.h"

// Declares the plain data records that make up a programme or contract mission: its target and
// reward, its stages, the payload and rocket chosen for it, and the marks it gathers in flight.
// The records hold no logic and refer to other entities through TECSEntity values. Each struct is
// followed by a registration that gives its record size, the offsets of its fields and, for some
// numbers, their bounds, so a change to a member has to be carried into the registration below it.
// Empty structs are marks whose presence is the whole information.
struct TMission {
  TECSEntity body;
  std::string name;
  std::string desc;
  TECSEntity payload;
  int32_t crew = 0;
  TMissionKind kind{};
  bool operator==(const TMission&) const = default;
};
// Offsets follow the record layout, not the C++ one: a string takes 4 bytes and a TECSEntity 8, so
// name at 8 is followed by desc at 12 and payload at 16. The one-byte kind at 28 ends at 29, and
// the size is rounded up to 32.
ZV_RECORD(TMission, 32, ZV_FIELD(body, 0), ZV_FIELD(name, 8), ZV_FIELD(desc, 12),
          ZV_FIELD(payload, 16), ZV_RANGE(crew, 24, 0, reach::MaxCount), ZV_FIELD(kind, 28));

struct TMissionReward {
  int32_t support = 0;
  int32_t MonthScience = 0;
  int32_t Months = 0;
  int32_t money = 0;
  bool operator==(const TMissionReward&) const = default;
};
// Support, science and money may go down to -reach::MaxAmount, so a reward can also hold a loss;
// only Months starts at zero.
ZV_RECORD(TMissionReward, 16, ZV_RANGE(support, 0, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(MonthScience, 4, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(Months, 8, 0, reach::MaxMonths),
          ZV_RANGE(money, 12, -reach::MaxAmount, reach::MaxAmount));

// Carries no data: the record size is 0 and the defaulted comparison finds any two equal, so only
// having or lacking the component tells entities apart.
struct TIsPrimary {
  bool operator==(const TIsPrimary&) const = default;
};
ZV_RECORD(TIsPrimary, 0);

struct TMissionId {
  int32_t v = 0;
  bool operator==(const TMissionId&) const = default;
};
ZV_RECORD(TMissionId, 4, ZV_FIELD(v, 0));

// Comparison covers all ten ids, not just the first count, so values left behind past count make
// two otherwise equal lists differ.
struct TMissionPrereq {
  std::array<int32_t, 10> ids{};
  int32_t count = 0;
  bool operator==(const TMissionPrereq&) const = default;
};
// Ten ids of 4 bytes fill 0 to 39, so count sits at 40 and the record ends at 44. Enlarging the
// array moves both numbers.
ZV_RECORD(TMissionPrereq, 44, ZV_FIELD(ids, 0), ZV_COUNT(count, 40, ids));

// Where an accepted mission stands (the enumeration is the component).
ZV_WHOLE_VALUE_RECORD(TMissionStatus);

struct TMissionStages {
  int32_t count = 0;
  TEntitiesArray stages{};
  bool operator==(const TMissionStages&) const = default;
};
// The array begins right after count and ends at 124, which leaves it 120 bytes, fifteen times the
// 8 bytes of one TECSEntity.
ZV_RECORD(TMissionStages, 124, ZV_COUNT(count, 0, stages), ZV_FIELD(stages, 4));

struct TMissionStage {
  std::string name;
  int32_t time = 0;
  int32_t percent = 0;
  TMissionStageKind kind{};
  TECSEntity body;
  bool operator==(const TMissionStage&) const = default;
};
ZV_RECORD(TMissionStage, 24, ZV_FIELD(name, 0), ZV_RANGE(time, 4, 0, reach::MaxMonths),
          ZV_FIELD(percent, 8), ZV_FIELD(kind, 12), ZV_FIELD(body, 16));

struct TNeededDeltaV {
  int32_t dv = 0;
  bool operator==(const TNeededDeltaV&) const = default;
};
ZV_RECORD(TNeededDeltaV, 4, ZV_FIELD(dv, 0));

struct TStageLanding {
  bool operator==(const TStageLanding&) const = default;
};
ZV_RECORD(TStageLanding, 0);

struct TMissionDeltaVOverride {
  int32_t dv = 0;
  bool operator==(const TMissionDeltaVOverride&) const = default;
};
ZV_RECORD(TMissionDeltaVOverride, 4, ZV_FIELD(dv, 0));

struct TSuborbital {
  bool operator==(const TSuborbital&) const = default;
};
ZV_RECORD(TSuborbital, 0);

struct TMissionRequirements {
  int32_t delta_v = 0;
  int32_t payload_mass = 0;
  bool operator==(const TMissionRequirements&) const = default;
};
ZV_RECORD(TMissionRequirements, 8, ZV_FIELD(delta_v, 0),
          ZV_RANGE(payload_mass, 4, 0, reach::MaxMass));

// A default value already names a class: scClass{} is ordinal 0, scTest, so this field alone
// cannot show that a requirement was never filled in.
struct TPayloadRequirement {
  TSCClass scClass{};
  TEntitiesArray devices{};
  int32_t deviceCount = 0;
  bool operator==(const TPayloadRequirement&) const = default;
};
// Here the count follows its array, at 4 + 120 = 124, while TMissionStages puts it first.
ZV_RECORD(TPayloadRequirement, 128, ZV_FIELD(scClass, 0), ZV_FIELD(devices, 4),
          ZV_COUNT(deviceCount, 124, devices));

struct TFixedPayload {
  bool operator==(const TFixedPayload&) const = default;
};
ZV_RECORD(TFixedPayload, 0);

// The payload, rocket and RB selections share one shape but are separate types, so each can be
// present or absent without regard to the others.
struct TSelectedPayload {
  TECSEntity v;
  bool operator==(const TSelectedPayload&) const = default;
};
ZV_RECORD(TSelectedPayload, 8, ZV_FIELD(v, 0));

struct TSelectedRocket {
  TECSEntity v;
  bool operator==(const TSelectedRocket&) const = default;
};
ZV_RECORD(TSelectedRocket, 8, ZV_FIELD(v, 0));

struct TSelectedRB {
  TECSEntity v;
  bool operator==(const TSelectedRB&) const = default;
};
ZV_RECORD(TSelectedRB, 8, ZV_FIELD(v, 0));

struct TPlannedLaunch {
  int32_t date = 0;
  bool operator==(const TPlannedLaunch&) const = default;
};
ZV_RECORD(TPlannedLaunch, 4, ZV_RANGE(date, 0, 0, reach::MaxDate));

struct TCurrentStage {
  int32_t index = 0;
  bool operator==(const TCurrentStage&) const = default;
};
ZV_RECORD(TCurrentStage, 4, ZV_FIELD(index, 0));

// The default result is Fail, ordinal 0 of TStageResult, so any better outcome has to be set
// explicitly.
struct TStageComplete {
  TStageResult result{};
  bool operator==(const TStageComplete&) const = default;
};
ZV_RECORD(TStageComplete, 1, ZV_FIELD(result, 0));

// The order is support, science, money, whereas TMissionReward has Months between science and
// money; copy between the two by name, not by position.
struct TMissionAwardBonus {
  int32_t support = 0;
  int32_t science = 0;
  int32_t money = 0;
  bool operator==(const TMissionAwardBonus&) const = default;
};
ZV_RECORD(TMissionAwardBonus, 12, ZV_RANGE(support, 0, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(science, 4, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(money, 8, -reach::MaxAmount, reach::MaxAmount));

struct TReducedMission {
  TMissionKind originalKind{};
  TMissionKind reducedKind{};
  int32_t originalStageCount = 0;
  bool operator==(const TReducedMission&) const = default;
};
// The two kinds take one byte each, at 0 and 1; the count is aligned to 4, so bytes 2 and 3 are
// padding.
ZV_RECORD(TReducedMission, 8, ZV_FIELD(originalKind, 0), ZV_FIELD(reducedKind, 1),
          ZV_FIELD(originalStageCount, 4));

struct TMissionLinkLost {
  int32_t resolveDate = 0;
  bool operator==(const TMissionLinkLost&) const = default;
};
ZV_RECORD(TMissionLinkLost, 4, ZV_RANGE(resolveDate, 0, 0, reach::MaxDate));

struct TLandingRewardHalf {
  bool operator==(const TLandingRewardHalf&) const = default;
};
ZV_RECORD(TLandingRewardHalf, 0);

struct TPrimaryFinished {
  int32_t when = 0;
  bool operator==(const TPrimaryFinished&) const = default;
};
ZV_RECORD(TPrimaryFinished, 4, ZV_RANGE(when, 0, 0, reach::MaxDate));

struct TDeadline {
  int32_t v = 0;
  bool operator==(const TDeadline&) const = default;
};
ZV_RECORD(TDeadline, 4, ZV_RANGE(v, 0, 0, reach::MaxDate));

struct TRemoveFinishedMission {
  bool operator==(const TRemoveFinishedMission&) const = default;
};
ZV_RECORD(TRemoveFinishedMission, 0);

struct TCancelMission {
  bool operator==(const TCancelMission&) const = default;
};
ZV_RECORD(TCancelMission, 0);

struct TScienceResult {
  TECSEntity body;
  TECSEntity instrument;
  TMissionKind kind{};
  bool operator==(const TScienceResult&) const = default;
};
// Two entities and one byte end at 17. The size is 20 and not 24 because an entity is aligned to 4
// bytes in this layout, not to 8.
ZV_RECORD(TScienceResult, 20, ZV_FIELD(body, 0), ZV_FIELD(instrument, 8), ZV_FIELD(kind, 16));

// The result of a resolved stage itself; a storage no rule fills.
ZV_WHOLE_VALUE_RECORD(TStageResult);
