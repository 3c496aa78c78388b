// Records used inside components or passed between rules and screens, and the fixed arrays the
// components share.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ecs/ecs_entity.h"
#include "ecs/record_layout.h"
#include "model/enums.h"

// A list of entities kept with a separate count; only the first count slots are meaningful.
using TEntitiesArray = std::array<TECSEntity, 15>;
// Bonus percentages indexed by TGlobalBonus.
using TGlobalBonuses = std::array<int32_t, 9>;

// One upgrade level of a building: description, money price, support needed, months.
struct TBuildingLevelInfo {
  std::string desc;
  int32_t money = 0;
  int32_t support = 0;
  int32_t time = 0;
  bool operator==(const TBuildingLevelInfo&) const = default;
};
ZV_RECORD(TBuildingLevelInfo, 16, ZV_FIELD(desc, 0), ZV_FIELD(money, 4), ZV_FIELD(support, 8),
          ZV_FIELD(time, 12));

// One history line of a problem: the formatted game date and the text.
struct TProblemLogEntry {
  std::string date;
  std::string text;
  bool operator==(const TProblemLogEntry&) const = default;
};
ZV_RECORD(TProblemLogEntry, 8, ZV_FIELD(date, 0), ZV_FIELD(text, 4));

// One row of the experiments view; never stored in the world.
struct TExperimentInfo {
  TECSEntity instrument;
  TECSEntity body;
  TMissionKind kind{};
  std::string name;
  bool completed = false;
  bool operator==(const TExperimentInfo&) const = default;
};
ZV_RECORD(TExperimentInfo, 28, ZV_FIELD(instrument, 0), ZV_FIELD(body, 8), ZV_FIELD(kind, 16),
          ZV_FIELD(name, 20), ZV_FIELD(completed, 24));

// Result of a fit check: whether it fits, and the reason when it does not; never stored.
struct TRocketFit {
  bool fit = false;
  std::string reason;
  bool operator==(const TRocketFit&) const = default;
};
ZV_RECORD(TRocketFit, 8, ZV_FIELD(fit, 0), ZV_FIELD(reason, 4));
