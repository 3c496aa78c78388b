// Launch windows, launch-month ratings and the launch pad a lift-off size needs.
#include "mechanics/missions/mission_launch_dates.h"

#include <cmath>
#include <numbers>

int32_t LaunchWindowPenalty(int32_t period, int32_t phase, int32_t month) {
  if (period <= 0) return 0;
  // Widened so that extreme months cannot overflow; the remainder is made non-negative.
  int64_t x = (int64_t(month) + phase) % period;
  if (x < 0) x += period;
  const double penalty =
      (1.0 - std::cos(2.0 * std::numbers::pi * double(x) / period)) * 1500.0 / 2.0;
  return int32_t(std::nearbyint(penalty));  // the default rounding mode rounds half to even
}

int32_t LaunchPenalty(TECSEntity mission, int32_t date) {
  TMission m;
  if (mission.Has<TSuborbital>() || !mission.TryGet(m)) return 0;
  TLaunchWindows windows;
  if (!m.body.TryGet(windows) || windows.period <= 0) return 0;
  return LaunchWindowPenalty(windows.period, windows.phase, date);
}

TLaunchDateRating LaunchDateRating(TECSEntity mission, int32_t date, int32_t achievedDv) {
  const int32_t penalty = LaunchPenalty(mission, date);
  TMissionRequirements req;
  mission.TryGet(req);
  if (achievedDv >= 0 && int64_t(achievedDv) < int64_t(penalty) + req.delta_v)
    return TLaunchDateRating::ldrUnreachable;
  return penalty >= 100 ? TLaunchDateRating::ldrSuboptimal : TLaunchDateRating::ldrOptimal;
}

int32_t PlannedLaunchPenalty(TECSEntity mission) {
  TPlannedLaunch plan;
  return mission.TryGet(plan) ? LaunchPenalty(mission, plan.date) : 0;
}

int32_t LaunchPadLevelFor(TLaunchSize size) {
  switch (size) {
    case TLaunchSize::Small: return 1;
    case TLaunchSize::Medium: return 2;
    case TLaunchSize::Big: return 3;
  }
  return 3;
}
