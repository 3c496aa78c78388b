// Records used inside components or passed between rules and screens, and the fixed arrays the
// components share.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ecs/ecs_entity.h"
#include "ecs/record_layout.h"
#include "model/enums.h"

// The values a game can reach. A save holding another is damaged and refused, so rules may add
// and multiply stored values without overflowing.
namespace reach {
constexpr int32_t MaxDate = 12 * 20000;       // months from January 1955: the year 21 000 or so
constexpr int32_t MaxMonths = 12 * 10000;     // durations
constexpr int32_t MaxMass = 1'000'000'000;    // kilograms
constexpr int32_t MaxAmount = 1'000'000'000;  // money (thousands), research and support points
constexpr int32_t MaxLevel = 64;              // building levels (each building's table is shorter)
constexpr int32_t MaxCount = 1'000'000;       // engines, crew, slots, missions, delta-V in m/s
}  // namespace reach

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
ZV_RECORD(TBuildingLevelInfo, 16, ZV_FIELD(desc, 0),
          ZV_RANGE(money, 4, -reach::MaxAmount, reach::MaxAmount),
          ZV_RANGE(support, 8, -reach::MaxAmount, reach::MaxAmount), ZV_RANGE(time, 12, 0, reach::MaxMonths));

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
