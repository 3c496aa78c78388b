// The computer player's rockets: which saved launcher (and kick stage) a mission takes, and the
// designs it draws up in the rocket designer when none will do.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "tools/autoplay/player.h"
#include "tools/autoplay/rocket_search.h"

// What a mission asks of its rocket.
struct TRocketNeed {
  int32_t payload = 0;  // kg
  int32_t deltaV = 0;   // the mission's whole delta-V, m/s
  int32_t orbitDv = 0;  // the launcher's part when a kick stage flies the rest
  bool kick = false;    // the mission needs a kick stage
  bool suborbital = false;
};
TRocketNeed RocketNeedFor(TECSEntity mission, int32_t payloadMass);

// Saved designs that fly the need, the launcher cheapest to build.
struct TRocketPick {
  TECSEntity rocket;
  TECSEntity kick;
  int32_t buildCost = 0;  // after global bonuses
  int32_t achieved = 0;   // delta-V they give the payload
};
// Among ready designs (and, with `pending`, designs still under development); launchers that
// need a bigger launch pad than `padLevel` are left out. No rocket found: a null launcher.
TRocketPick FindRockets(TPlayer& player, const TRocketNeed& need, bool pending, int32_t padLevel);

// New designs that would fly the need, reusing a saved kick stage or launcher where one fits.
struct TRocketDesignPlan {
  bool feasible = false;
  TRocketPlan launcher;  // not found: the saved `existingLauncher` is used
  TRocketPlan kick;      // not found: the saved `existingKick` is used (or none is needed)
  TECSEntity existingLauncher;
  TECSEntity existingKick;
  int32_t designCost = 0;  // of the new designs, after global bonuses
  int32_t buildCost = 0;   // of the launcher, after global bonuses
  int32_t padLevel = 0;    // launch pad level the launcher needs
};
// With `rough`, the need is rounded up more coarsely: an estimate for choosing offers, which many
// offers share.
TRocketDesignPlan PlanRockets(TPlayer& player, const TRocketNeed& need, bool rough = false);

// Plans already worked out this game, by what they were asked for (content never changes, and
// the key holds what the answer depends on: research, layouts, launch pad and saved designs).
struct TRocketPlanCache {
  std::map<std::vector<int64_t>, TRocketDesignPlan> Plans;
  // Launchers by request without its launch pad, each with the pads it holds for.
  struct TLauncherPlan {
    TRocketPlan plan;
    TLaunchSizeRange sameFor;
  };
  std::map<std::vector<int64_t>, std::vector<TLauncherPlan>> Launchers;
  std::map<std::vector<int64_t>, TRocketPlan> Kicks;
};

// Draws up and starts developing the plan's new designs; false when the designer refused one.
bool DesignRockets(TPlayer& player, const TRocketDesignPlan& plan);

// The launch pad level the player can count on: the current one, or the next one when its
// upgrade is under way or the support for it is there.
int32_t ReachablePadLevel(TPlayer& player);

// The launch pad level a launcher design needs (Small 1, Medium 2, Big 3).
int32_t PadLevelFor(TECSEntity rocket);
