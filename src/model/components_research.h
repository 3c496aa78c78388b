// Components of the research tree and of the ground buildings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/component_records.h"

// Describes the research tree and the ground buildings as plain records. A node carries its text
// and cost; what it depends on is kept in separate records, as one entity, as a list, or as a
// building kind with a level. Progress, the current choice and completion are also held apart from
// the node, so research can advance without altering its definition. Buildings follow the same
// split: TBuildingDef is the definition, while TBuildingLevel and TBuildingUpgrade hold what
// changes.
struct TResearchNode {
  std::string Name;
  std::string Desc;
  int32_t Cost = 0;
  bool operator==(const TResearchNode&) const = default;
};
ZV_RECORD(TResearchNode, 12, ZV_FIELD(Name, 0), ZV_FIELD(Desc, 4),
          ZV_RANGE(Cost, 8, 0, reach::MaxAmount));

// The page of the research screen that shows the node (the enumeration is the component).
ZV_WHOLE_VALUE_RECORD(TResearchPage);

struct TResearchPos {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TResearchPos&) const = default;
};
ZV_RECORD(TResearchPos, 8, ZV_FIELD(X, 0), ZV_FIELD(Y, 4));

struct TResearchLine {
  TECSEntity Source;
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  bool operator==(const TResearchLine&) const = default;
};
// One 8-byte entity and four 4-byte coordinates give 24 bytes, with no padding.
ZV_RECORD(TResearchLine, 24, ZV_FIELD(Source, 0), ZV_FIELD(X1, 8), ZV_FIELD(Y1, 12),
          ZV_FIELD(X2, 16), ZV_FIELD(Y2, 20));

struct TResearchRequired {
  TECSEntity e;
  bool operator==(const TResearchRequired&) const = default;
};
ZV_RECORD(TResearchRequired, 8, ZV_FIELD(e, 0));

// The number needed is stored apart from count, so the record can ask for part of its list, for
// example needed 2 with count 3.
struct TResearchMultiRequire {
  int32_t count = 0;
  int32_t needed = 0;
  TEntitiesArray requires_{};
  bool operator==(const TResearchMultiRequire&) const = default;
};
// `requires` is a keyword of the language, so the member carries a trailing underscore.
ZV_RECORD(TResearchMultiRequire, 128, ZV_COUNT(count, 0, requires_), ZV_FIELD(needed, 4),
          FieldOf<&Self::requires_>(8, "requires"));

// The default kind is bkLaunchPad, so an unfilled requirement reads as a launch pad at level 0,
// not as no requirement. Leave the component off when there is none.
struct TResearchBuildingReq {
  TBuildingKind kind{};
  int32_t level = 0;
  bool operator==(const TResearchBuildingReq&) const = default;
};
ZV_RECORD(TResearchBuildingReq, 8, ZV_FIELD(kind, 0), ZV_RANGE(level, 4, 0, reach::MaxLevel));

struct TResearchComplete {
  bool operator==(const TResearchComplete&) const = default;
};
ZV_RECORD(TResearchComplete, 0);

struct TCurrentResearch {
  bool operator==(const TCurrentResearch&) const = default;
};
ZV_RECORD(TCurrentResearch, 0);

// A node the player queued to research after the current one: queued nodes are taken in
// ascending place. Never on a complete or the current node.
struct TResearchQueued {
  int32_t place = 0;
  bool operator==(const TResearchQueued&) const = default;
};
ZV_RECORD(TResearchQueued, 4, ZV_RANGE(place, 0, 0, reach::MaxAmount));

struct TResearchProgress {
  int32_t v = 0;
  bool operator==(const TResearchProgress&) const = default;
};
// Has the same upper bound as the Cost of TResearchNode, so progress can reach any cost that is
// within range.
ZV_RECORD(TResearchProgress, 4, ZV_RANGE(v, 0, 0, reach::MaxAmount));

// Holds a single range, while TUnlockRocketType holds a set: one record opens one range but may
// open several rocket types.
struct TUnlockRange {
  TSpaceRange range{};
  bool operator==(const TUnlockRange&) const = default;
};
ZV_RECORD(TUnlockRange, 1, ZV_FIELD(range, 0));

struct TUnlockRocketType {
  TRocketTypes types;
  bool operator==(const TUnlockRocketType&) const = default;
};
ZV_RECORD(TUnlockRocketType, 1, ZV_FIELD(types, 0));

// Storages no rule fills; registered so that every known storage name loads.
struct TResearchTimedIncrease {
  int32_t v = 0;
  int32_t time = 0;
  bool operator==(const TResearchTimedIncrease&) const = default;
};
ZV_RECORD(TResearchTimedIncrease, 8, ZV_FIELD(v, 0), ZV_RANGE(time, 4, 0, reach::MaxMonths));

struct TResearchCheckMultiRequire {
  bool operator==(const TResearchCheckMultiRequire&) const = default;
};
ZV_RECORD(TResearchCheckMultiRequire, 0);

// Buildings.

struct TBuildingDef {
  TBuildingKind kind{};
  std::string name;
  int32_t startLevel = 0;
  // The number of levels varies, hence a vector and not a fixed array with a count. The record
  // gives it 4 bytes at 12, as it does a string, so the 16 bytes do not include the level data.
  std::vector<TBuildingLevelInfo> levels;
  bool operator==(const TBuildingDef&) const = default;
};
ZV_RECORD(TBuildingDef, 16, ZV_FIELD(kind, 0), ZV_FIELD(name, 4),
          ZV_RANGE(startLevel, 8, 0, reach::MaxLevel), ZV_FIELD(levels, 12));

struct TBuildingLevel {
  int32_t v = 0;
  bool operator==(const TBuildingLevel&) const = default;
};
ZV_RECORD(TBuildingLevel, 4, ZV_RANGE(v, 0, 0, reach::MaxLevel));

struct TBuildingUpgrade {
  int32_t target = 0;
  bool operator==(const TBuildingUpgrade&) const = default;
};
ZV_RECORD(TBuildingUpgrade, 4, ZV_RANGE(target, 0, 0, reach::MaxLevel));
