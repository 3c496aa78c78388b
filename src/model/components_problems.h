// Components of design problems, their templates and instances, and their effects in flight.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/component_records.h"

// Holds the data of design problems. A template gives the text, domain, danger, effect and
// strength, while TProblemTemplateRef and TProblemOwner link to a template and an owner by entity.
// Chances, difficulty, known facts, state and log are separate records, so they can change without
// touching the template. Lists such as TProblems pair a count with a fixed array. For flight,
// TMissionEffect has its own kind, magnitude and text, so it can be read without looking up a
// template.
struct TProblemTemplate {
  std::string name;
  std::string desc;
  TProblemDomain domain{};
  TProblemDanger danger{};
  TSCClasses payloadClasses;
  TProblemEffect effect{};
  int32_t magnitude = 0;
  bool operator==(const TProblemTemplate&) const = default;
};
// The one-byte domain and danger sit at 8 and 9, and the two-byte class set fits exactly at 10, so
// effect lands on 12. Widening TSCClasses to 4 bytes would push the set itself to 12 and move the
// fields after it.
ZV_RECORD(TProblemTemplate, 20, ZV_FIELD(name, 0), ZV_FIELD(desc, 4), ZV_FIELD(domain, 8),
          ZV_FIELD(danger, 9), ZV_FIELD(payloadClasses, 10), ZV_FIELD(effect, 12),
          ZV_FIELD(magnitude, 16));

// `template` is a keyword of the language, so the member carries a trailing underscore.
struct TProblemTemplateRef {
  TECSEntity template_;
  bool operator==(const TProblemTemplateRef&) const = default;
};
// Spelled with FieldOf instead of ZV_FIELD so that the record's field is called "template",
// without the underscore of the C++ member.
ZV_RECORD(TProblemTemplateRef, 8, FieldOf<&Self::template_>(0, "template"));

struct TProblemOwner {
  TECSEntity owner;
  bool operator==(const TProblemOwner&) const = default;
};
ZV_RECORD(TProblemOwner, 8, ZV_FIELD(owner, 0));

struct TProblems {
  int32_t count = 0;
  TEntitiesArray items{};
  bool operator==(const TProblems&) const = default;
};
ZV_RECORD(TProblems, 124, ZV_COUNT(count, 0, items), ZV_FIELD(items, 4));

struct TProblemChances {
  int32_t chance = 0;
  int32_t failChance = 0;
  bool operator==(const TProblemChances&) const = default;
};
ZV_RECORD(TProblemChances, 8, ZV_FIELD(chance, 0), ZV_FIELD(failChance, 4));

struct TProblemDifficulty {
  int32_t difficulty = 0;
  bool operator==(const TProblemDifficulty&) const = default;
};
ZV_RECORD(TProblemDifficulty, 4, ZV_FIELD(difficulty, 0));

struct TProblemRocketPayloadCondition {
  TSCClass scClass{};
  bool operator==(const TProblemRocketPayloadCondition&) const = default;
};
ZV_RECORD(TProblemRocketPayloadCondition, 1, ZV_FIELD(scClass, 0));

struct TConditionSpecificPayload {
  TECSEntity payload;
  bool operator==(const TConditionSpecificPayload&) const = default;
};
ZV_RECORD(TConditionSpecificPayload, 8, ZV_FIELD(payload, 0));

struct TConditionSpecificRocket {
  TECSEntity rocket;
  bool operator==(const TConditionSpecificRocket&) const = default;
};
ZV_RECORD(TConditionSpecificRocket, 8, ZV_FIELD(rocket, 0));

struct TProblemInfo {
  int32_t info = 0;
  TProblemKnown known;
  bool operator==(const TProblemInfo&) const = default;
};
// The set of known facts is one byte at 4, so the data ends at 5 and the record is padded to 8.
ZV_RECORD(TProblemInfo, 8, ZV_FIELD(info, 0), ZV_FIELD(known, 4));

// The two flags are independent, so all four combinations can be stored; being instrumented does
// not imply being solved.
struct TProblemState {
  bool solved = false;
  bool instrumented = false;
  bool operator==(const TProblemState&) const = default;
};
ZV_RECORD(TProblemState, 2, ZV_FIELD(solved, 0), ZV_FIELD(instrumented, 1));

// Ten entries are a hard limit, since a std::array cannot grow: code that adds an entry has to
// deal with logCount already at 10.
struct TProblemLog {
  int32_t logCount = 0;
  std::array<TProblemLogEntry, 10> log{};
  bool operator==(const TProblemLog&) const = default;
};
// After the 4 bytes of logCount, 80 bytes remain for ten entries, which makes 8 bytes for each
// TProblemLogEntry.
ZV_RECORD(TProblemLog, 84, ZV_COUNT(logCount, 0, log), ZV_FIELD(log, 4));

// The default action is paNone, ordinal 0, so a fresh record means that no work is chosen.
struct TProblemActivity {
  TProblemAction action{};
  bool operator==(const TProblemActivity&) const = default;
};
ZV_RECORD(TProblemActivity, 1, ZV_FIELD(action, 0));

struct TProblemFound {
  bool operator==(const TProblemFound&) const = default;
};
ZV_RECORD(TProblemFound, 0);

// Has the same shape as TProblems and TMissionInstrumented but is a type of its own, so the three
// lists cannot be mistaken for one another.
struct TStageFiredProblems {
  int32_t count = 0;
  TEntitiesArray items{};
  bool operator==(const TStageFiredProblems&) const = default;
};
ZV_RECORD(TStageFiredProblems, 124, ZV_COUNT(count, 0, items), ZV_FIELD(items, 4));

struct TMissionPendingProblem {
  TECSEntity prob;
  bool operator==(const TMissionPendingProblem&) const = default;
};
ZV_RECORD(TMissionPendingProblem, 8, ZV_FIELD(prob, 0));

// The outcome is stored beside the roll because the record holds no threshold: success cannot be
// worked out again from roll alone.
struct TProblemRollResult {
  bool success = false;
  int32_t roll = 0;
  bool operator==(const TProblemRollResult&) const = default;
};
ZV_RECORD(TProblemRollResult, 8, ZV_FIELD(success, 0), ZV_FIELD(roll, 4));

struct TMissionInstrumented {
  int32_t count = 0;
  TEntitiesArray items{};
  bool operator==(const TMissionInstrumented&) const = default;
};
ZV_RECORD(TMissionInstrumented, 124, ZV_COUNT(count, 0, items), ZV_FIELD(items, 4));

// TProblemEffect has no empty member, so kind{} is peRollPenalty and a default record names a real
// effect with magnitude 0. Set kind explicitly.
struct TMissionEffect {
  TProblemEffect kind{};
  int32_t magnitude = 0;
  std::string text;
  bool operator==(const TMissionEffect&) const = default;
};
ZV_RECORD(TMissionEffect, 12, ZV_FIELD(kind, 0), ZV_FIELD(magnitude, 4), ZV_FIELD(text, 8));

struct TMissionEffectOwner {
  TECSEntity mission;
  bool operator==(const TMissionEffectOwner&) const = default;
};
ZV_RECORD(TMissionEffectOwner, 8, ZV_FIELD(mission, 0));

struct TMissionEffectDevice {
  TECSEntity device;
  bool operator==(const TMissionEffectDevice&) const = default;
};
ZV_RECORD(TMissionEffectDevice, 8, ZV_FIELD(device, 0));

struct TCounteredEffect {
  TProblemEffect effect{};
  bool operator==(const TCounteredEffect&) const = default;
};
ZV_RECORD(TCounteredEffect, 1, ZV_FIELD(effect, 0));
