// Monthly money and research income, recomputed by every update.
#include "mechanics/economy/economy_income.h"

#include "mechanics/economy/economy.h"
#include "model/components.h"

namespace {
constexpr int32_t BaseResearchPerMonth = 100;

// A station with supply bookkeeping whose supply has run out.
bool IsStarved(TECSEntity e) {
  // An entity without TResupply is not starved. With it, a supply of 1 is still enough, while 0 or
  // less counts as run out.
  TResupply supply;
  return e.TryGet(supply) && supply.supply < 1;
}

bool HasFailedModule(TECSWorld& world, uint32_t baseId) {
  for (auto [e, module] : world.Each<TStationModule>())
    if (module.base.Id == baseId && e.Has<TBaseFailed>()) return true;
  return false;
}

// A module earns all or nothing: its own failure or a starved base gives 0. Anything else is
// checked for supply first, so a starved and broken station gives 0 rather than half. The half is
// integer division: 25 points become 12.
int64_t IncomeOf(TECSWorld& world, TECSEntity e, int32_t science) {
  TStationModule module;
  if (e.TryGet(module)) {
    const TECSEntity base = world.Unpack(module.base.Id);
    if ((base.Has<TIncomeOnComplete>() && IsStarved(base)) || e.Has<TBaseFailed>()) return 0;
    return science;
  }
  if (IsStarved(e)) return 0;
  if (e.Has<TBaseFailed>() || HasFailedModule(world, e.Id)) return science / 2;
  return science;
}
}  // namespace

int32_t MissionScienceIncome(TECSWorld& world) {
  int64_t sum = 0;
  for (auto [e, income] : world.Each<TIncomeOnComplete>())
    if (e.Has<TPrimaryFinished>()) sum += IncomeOf(world, e, income.science);
  // The sum is kept in 64 bits and limited once here, so many large incomes cannot wrap on the
  // way.
  return SaturatingAdd(0, sum);
}

std::unique_ptr<TECSFilter> TCalculateMoneyIncrease::Filter() {
  auto f = FWorld->Filter();
  f->Include<TCurrentPlayer>();
  return f;
}

void TCalculateMoneyIncrease::Process(TECSEntity e) {
  e.Put(TTotalMoneyIncrease{MonthlyMoneyForLevel(e.Get<TSupportLevel>().v)});
}

std::unique_ptr<TECSFilter> TCalculateResearchIncrease::Filter() {
  auto f = FWorld->Filter();
  f->Include<TCurrentPlayer>();
  return f;
}

void TCalculateResearchIncrease::Process(TECSEntity e) {
  int64_t total = int64_t(BaseResearchPerMonth) + MissionScienceIncome(*FWorld);
  // Bonuses count whoever holds them. With 250 points of mission income and one bonus of 30, the
  // total is 100 + 250 + 30 = 380.
  for (auto [holder, bonus] : FWorld->Each<TTimedResearchBonus>()) total += bonus.Monthly;
  e.Put(TTotalResearchIncrease{SaturatingAdd(0, total)});
}
