// Spending, the budget tables, the monthly payout and the budget revision.
#include "mechanics/economy/economy.h"

#include <algorithm>
#include <array>

#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"

namespace {
// Thresholds for levels 1 to 22; beyond the table each level costs 25000 more.
constexpr std::array<int32_t, 22> SupportTable = {
    150,   400,   800,   1500,  3000,  5000,  8000,   12000,  17000,  22500,  28500,
    36000, 44000, 52000, 60000, 72500, 90000, 110000, 135000, 160000, 185000, 210000};

int64_t SupportThreshold(int64_t level) {
  if (level >= 1 && level <= int64_t(SupportTable.size())) return SupportTable[size_t(level - 1)];
  // The formula continues from the last table entry: level 23 gives 235000 and level 24 gives
  // 260000. The 64-bit type matters because a high int32 level times 25000 would not fit 32 bits.
  return 210000 + (level - 22) * 25000;
}

int32_t ClampToInt32(int64_t v) {
  // The limits are applied while the value is still 64-bit; narrowing first would already have
  // lost the high bits.
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

constexpr const char* BudgetEventText = "Пересмотр бюджета";
constexpr int32_t BudgetPeriod = 15;
}  // namespace

int32_t SaturatingAdd(int32_t a, int64_t b) { return ClampToInt32(int64_t(a) + b); }

bool TrySpendMoney(TECSWorld& world, int32_t amount) {
  int32_t& money = world.SingletonRef<TMoney>().v;
  // Spending the exact balance is allowed and leaves 0.
  if (money < amount) return false;
  money = SaturatingAdd(money, -int64_t(amount));
  return true;
}

int32_t MonthlyMoneyForLevel(int32_t level) {
  const int64_t l = level;
  // The two lines meet between levels 5 and 6: level 5 pays 206 and level 6 pays 276.
  return ClampToInt32(l <= 5 ? 34 * l + 36 : 70 * l - 144);
}

int32_t SupportForNextLevel(int32_t level) { return ClampToInt32(SupportThreshold(level)); }

// One revision can climb several levels. From level 3 with 3200 points, the thresholds 800, 1500
// and 3000 are met and 5000 is not, so the result is 6. Points are compared, not used up.
int32_t RevisedSupportLevel(int32_t level, int32_t support) {
  // Thresholds rise with the level, so the loop ends; the wide count keeps the top level exact.
  int64_t l = level;
  while (l < INT32_MAX && support >= SupportThreshold(l)) ++l;
  return int32_t(l);
}

std::unique_ptr<TECSFilter> TIncrementResources::Filter() {
  auto f = FWorld->Filter();
  f->Include<TCurrentPlayer>();
  return f;
}

void TIncrementResources::Process(TECSEntity e) {
  TTotalMoneyIncrease money;
  TTotalResearchIncrease research;
  e.TryGet(money);
  e.TryGet(research);
  int32_t& cash = e.GetPtr<TMoney>().v;
  cash = SaturatingAdd(cash, money.v);
  int32_t& points = e.GetPtr<TResearchPoints>().v;
  points = SaturatingAdd(points, research.v);
}

std::unique_ptr<TECSFilter> TDoRecalcBudget::Filter() {
  auto f = FWorld->Filter();
  // Both components are required, so the revision entity is processed only once its scheduled
  // event has completed.
  f->Include<TFutureEventComplete>().Include<TRecalcBudget>();
  return f;
}

void TDoRecalcBudget::Process(TECSEntity e) {
  const TECSEntity player = FWorld->SingletonEntity<TCurrentPlayer>();
  // The old level is kept in a local because the report below needs it after the player's level
  // has been overwritten.
  const int32_t old = player.Get<TSupportLevel>().v;
  const int32_t support = player.Get<TSupportPoints>().v;
  const int32_t level = RevisedSupportLevel(old, support);
  player.Set(TSupportLevel{level});
  AddNotificationAbout(*FWorld, {TJournalKind::jkBudget, {}},
                       "Пересмотр бюджета: старый уровень %d, поддержка %d, новый уровень: %d. "
                       "Следующий уровень потребует %d поддержки",
                       old, support, level, SupportForNextLevel(level));
  // The next revision is put on this same entity and counted from the current date, so the cycle
  // continues without a new entity.
  e.Put(TFutureEvent{CurrentDate(*FWorld) + BudgetPeriod, BudgetEventText});
}
