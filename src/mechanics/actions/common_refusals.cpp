// The refusals shared by several themes.
#include "mechanics/actions/common_refusals.h"

#include <string>

#include "model/components.h"

// Compares the money held with the cost and spends nothing; exactly enough passes, so with a cost
// of 50, 50 is accepted and 49 refused.
TActionResult CheckMoney(TECSWorld& world, int32_t cost) {
  const int32_t money = world.Singleton<TMoney>().v;
  if (money >= cost) return TActionResult::Done();
  return TActionResult::Refused(TRefusal::NotEnoughMoney, "Не хватает денег: нужно " +
                                                              std::to_string(cost) + "K, есть " +
                                                              std::to_string(money) + "K");
}
