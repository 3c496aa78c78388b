// Building levels, support bookkeeping, upgrades and the limits derived from buildings.
#include "mechanics/buildings/buildings.h"

#include "mechanics/economy/economy.h"
#include "mechanics/journal/journal.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"

namespace {
// A building's level is an index into its definition's level table, and a running upgrade is a
// separate component holding the target level. StartBuildingUpgrade checks, pays and schedules a
// future event; once that event is complete, TFinishBuildingUpgrades turns the target into the
// current level. Support is counted at the target level from the moment the upgrade starts, while
// the mission limit and space ranges follow the current level until it ends.
constexpr const char* UpgradeText = "%s улучшена до ур.%d";

int32_t LevelCount(const TBuildingDef& def) { return int32_t(def.levels.size()); }
}  // namespace

TECSEntity FindBuilding(TECSWorld& world, TBuildingKind kind) {
  for (auto [building, def] : world.Each<TBuildingDef>())
    if (def.kind == kind) return building;
  return TECSEntity::Null();
}

int32_t BuildingLevelOf(TECSWorld& world, TBuildingKind kind) {
  // A running upgrade is ignored: while level 2 is being raised to 3, this gives 2 and
  // BuildingEffectiveLevel gives 3.
  const TECSEntity building = FindBuilding(world, kind);
  if (building.IsNull()) return 0;
  TBuildingLevel level;
  building.TryGet(level);
  return level.v;
}

int32_t BuildingEffectiveLevel(TECSEntity building) {
  TBuildingUpgrade upgrade;
  if (building.TryGet(upgrade)) return upgrade.target;
  TBuildingLevel level;
  building.TryGet(level);
  return level.v;
}

const TBuildingLevelInfo* LevelInfo(const TBuildingDef& def, int32_t level) {
  // A table of 4 rows accepts levels 0 to 3. The pointer leads into `def`, so it must not outlive
  // that definition.
  return level >= 0 && level < LevelCount(def) ? &def.levels[size_t(level)] : nullptr;
}

int32_t SupportInUse(TECSWorld& world) {
  int32_t sum = 0;
  for (auto [building, def] : world.Each<TBuildingDef>())
    if (const TBuildingLevelInfo* info = LevelInfo(def, BuildingEffectiveLevel(building)))
      sum += info->support;
  return sum;
}

TUpgradeCheck CheckBuildingUpgrade(TECSEntity building) {
  TUpgradeCheck check;
  TBuildingDef def;
  TBuildingLevel level;
  if (building.IsNull() || building.World == nullptr || !building.TryGet(def) ||
      !building.TryGet(level)) {
    check.Block = TUpgradeBlock::NotABuilding;
    return check;
  }
  if (building.Has<TBuildingUpgrade>()) {
    check.Block = TUpgradeBlock::UnderWay;
    return check;
  }
  // A negative level is refused here too, which keeps both table lookups below in range.
  if (level.v < 0 || level.v + 1 >= LevelCount(def)) {
    check.Block = TUpgradeBlock::LastLevel;
    return check;
  }
  TECSWorld& world = *building.World;
  const TBuildingLevelInfo& now = def.levels[size_t(level.v)];
  const TBuildingLevelInfo& next = def.levels[size_t(level.v + 1)];
  // The sum already holds this building's current row, so that share is swapped for the next one:
  // 10 in use, 2 now and 5 next need 13. The 64-bit type keeps the addition from overflowing.
  check.SupportNeeded = int64_t(SupportInUse(world)) + next.support - now.support;
  // Cost and support are filled in before the last two tests, so a refusal for support or money
  // still carries both figures; the earlier refusals leave them at 0.
  check.Cost = next.money;
  if (world.Singleton<TSupportPoints>().v < check.SupportNeeded)
    check.Block = TUpgradeBlock::Support;
  else if (world.Singleton<TMoney>().v < next.money)
    check.Block = TUpgradeBlock::Money;
  return check;
}

bool CanUpgradeBuilding(TECSWorld&, TECSEntity building) {
  return CheckBuildingUpgrade(building).Block == TUpgradeBlock::None;
}

bool StartBuildingUpgrade(TECSWorld& world, TBuildingKind kind) {
  const TECSEntity building = FindBuilding(world, kind);
  // A kind with no building gives a null handle, which the check refuses as NotABuilding.
  if (!CanUpgradeBuilding(world, building)) return false;
  const int32_t target = building.Get<TBuildingLevel>().v + 1;
  // Copied: the definition's storage may move while components are added below.
  const TBuildingDef def = building.Get<TBuildingDef>();
  const TBuildingLevelInfo& next = def.levels[size_t(target)];
  // Payment is the last step that can fail, so it comes before the upgrade is recorded.
  if (!TrySpendMoney(world, next.money)) return false;
  // Both components are needed: the event sets the date, and the upgrade tells
  // TFinishBuildingUpgrades which level to grant.
  building.Put(TBuildingUpgrade{target});
  building.Put(TFutureEvent{CurrentDate(world) + next.time, FormatText(UpgradeText, {def.name, target})});
  AddJournalEntry(world, TJournalKind::jkBuilding, building,
                  FormatText("Начато улучшение: %s до ур.%d", {def.name, target}));
  return true;
}

TSpaceRanges RangesForAntennaLevel(int32_t level) {
  TSpaceRanges ranges;
  // The steps add up: level 3 opens suborbital, low orbit, lunar and inner. Levels above 4 give
  // the same as 4.
  if (level >= 1) ranges = TSpaceRanges{TSpaceRange::Suborbital, TSpaceRange::LowOrbit};
  if (level >= 2) ranges.Include(TSpaceRange::Lunar);
  if (level >= 3) ranges.Include(TSpaceRange::Inner);
  if (level >= 4) ranges.Include(TSpaceRange::Outer);
  return ranges;
}

std::unique_ptr<TECSFilter> TFinishBuildingUpgrades::Filter() {
  auto f = FWorld->Filter();
  // Completed events can belong to other things, so the upgrade component picks out the buildings.
  f->Include<TFutureEventComplete>().Include<TBuildingUpgrade>();
  return f;
}

void TFinishBuildingUpgrades::Process(TECSEntity e) {
  // The target is read out before its component is removed.
  const int32_t target = e.Get<TBuildingUpgrade>().target;
  e.Put(TBuildingLevel{target});
  e.Remove<TBuildingUpgrade>();
  AddNotificationAbout(*FWorld, {TJournalKind::jkBuilding, e}, UpgradeText,
                       e.Get<TBuildingDef>().name, target);
}

std::unique_ptr<TECSFilter> TCalculateBaseStats::Filter() {
  auto f = FWorld->Filter();
  f->Include<TCurrentPlayer>();
  return f;
}

void TCalculateBaseStats::Process(TECSEntity e) {
  // The level is itself the limit: level 3 allows 3 missions, and no building allows 0. The limit
  // goes to a world singleton, the ranges to the player entity.
  FWorld->SingletonRef<TMaxMissions>().v = BuildingLevelOf(*FWorld, TBuildingKind::bkAdministration);
  e.Put(TAllowedRanges{RangesForAntennaLevel(BuildingLevelOf(*FWorld, TBuildingKind::bkAntenna))});
}
