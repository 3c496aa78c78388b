// Stage rewards: support, a timed science bonus and money.
#include "mechanics/flight/stage_reward.h"

#include <algorithm>
#include <cmath>

#include "mechanics/economy/bonuses.h"
#include "mechanics/economy/economy.h"
#include "mechanics/journal/journal.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"

// Works out a percentage of the mission's reward and credits it to the programme. RewardShare
// multiplies before its single division and drops the fraction: 100 at 29 percent with a bonus of
// 10 is 100 × 29 × 110 / 10000 = 31.9, so 31; results beyond 32 bits stop at the limits.
// GrantStageReward runs each part through it, logs the amount, adds it to the world's totals and
// passes the sums to the flight record.
int32_t RewardShare(int32_t value, int32_t percent, int32_t bonus) {
  // In integers as far as they reach, so that shares such as 29 % of 100 are not lost to
  // binary fractions; the final product may exceed 64 bits only for absurd inputs.
  const long double exact =
      static_cast<long double>(int64_t(value) * percent) * (100.0L + bonus) / 10000.0L;
  return int32_t(std::clamp(std::trunc(exact), static_cast<long double>(INT32_MIN),
                            static_cast<long double>(INT32_MAX)));
}

void GrantStageReward(TECSEntity mission, int32_t percent) {
  if (mission.World == nullptr) return;
  TECSWorld& world = *mission.World;
  TMissionReward reward;
  TMissionAwardBonus bonus;
  mission.TryGet(reward);
  mission.TryGet(bonus);

  int32_t support = 0, science = 0, money = 0;
  if (reward.support > 0) {
    const int32_t s = ApplyGlobalBonus(
        world, RewardShare(reward.support, percent, bonus.support), TGlobalBonus::AddSupport);
    AddMissionMessage(mission, "Награда: %d поддержки", s);
    support = s;
    int32_t& points = world.SingletonRef<TSupportPoints>().v;
    points = SaturatingAdd(points, s);
  }
  // The product is taken in 64 bits so that large values cannot overflow; a zero amount or zero
  // months grants no science.
  if (int64_t(reward.MonthScience) * reward.Months > 0) {
    const int32_t m = ApplyGlobalBonus(
        world, RewardShare(reward.MonthScience, percent, bonus.science), TGlobalBonus::AddScience);
    AddMissionMessage(mission, "Награда: %d науки на %d месяцев", m, reward.Months);
    science = m;
    // Science is no lump sum: a separate entity carries the bonus with its end date, so a grant of
    // 6 months at date 40 ends at 46.
    world.NewEntity().Add(TTimedResearchBonus{m, SaturatingAdd(CurrentDate(world), reward.Months)});
  }
  if (reward.money > 0) {
    // Money gets the mission's own bonus but, unlike support and science, no global one.
    const int32_t g = RewardShare(reward.money, percent, bonus.money);
    AddMissionMessage(mission, "Награда: %dК денег", g);
    // The outer money must be set before the next line, where the same name starts to mean the
    // balance.
    money = g;
    int32_t& money = world.SingletonRef<TMoney>().v;
    money = SaturatingAdd(money, g);
  }
  RecordReward(mission, support, science, science > 0 ? reward.Months : 0, money);
}
