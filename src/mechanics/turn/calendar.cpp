// The month counter, completion of future events and expiry of timed research bonuses.
#include "mechanics/turn/calendar.h"

#include "model/components.h"

int32_t CurrentDate(TECSWorld& world) { return world.SingletonRef<TGameDate>().v; }

void TIncrementDate::Execute() { FWorld->SingletonRef<TGameDate>().v += 1; }

std::unique_ptr<TECSFilter> TRemoveTimedBonuses::Filter() {
  auto f = FWorld->Filter();
  f->Include<TTimedResearchBonus>();
  return f;
}

int64_t MonthsUntil(TECSWorld& world, int32_t date) { return int64_t(date) - CurrentDate(world); }

void TRemoveTimedBonuses::Process(TECSEntity e) {
  if (CurrentDate(*FWorld) >= e.GetPtr<TTimedResearchBonus>().FinalDate)
    e.Remove<TTimedResearchBonus>();
}

std::unique_ptr<TECSFilter> TCompleteFutureEvents::Filter() {
  auto f = FWorld->Filter();
  f->Include<TFutureEvent>();
  return f;
}

void TCompleteFutureEvents::Process(TECSEntity e) {
  if (CurrentDate(*FWorld) < e.GetPtr<TFutureEvent>().v) return;
  // The tag goes on first so that an entity holding nothing but the event is not released.
  e.Put(TFutureEventComplete{});
  e.Remove<TFutureEvent>();
}
