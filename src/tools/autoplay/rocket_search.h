// The computer player's rocket engineer: the cheapest launcher (stages of engines) that gives a
// payload a delta-V, and the lightest kick stage that adds a delta-V to a payload. Pure
// calculation over the rocket rules; nothing in the world changes.
#pragma once

#include <cstdint>
#include <vector>

#include "ecs/ecs.h"
#include "mechanics/design/rocket_calc.h"
#include "model/components.h"

// An engine the designer offers, as the rocket calculation sees one of it.
struct TEngineOption {
  TECSEntity engine;
  TCalcStage calc;  // calc.count is 1
};
// Every researched engine, in catalogue order.
std::vector<TEngineOption> AvailableEngines(TECSWorld& world);
// How many engines AvailableEngines lists, without looking at their figures.
int64_t ResearchedEngineCount(TECSWorld& world);

struct TStagePick {
  TECSEntity engine;
  TCalcStage calc;  // with the engine count
};

// A design to be drawn up in the rocket designer.
struct TRocketPlan {
  bool found = false;
  std::vector<TStagePick> stages;  // the first (lowest) stage first
  int32_t designPayload = 0;
  int32_t massCap = 0;  // kick stages: the total mass limit (`TIsRBDesign.max_mass`)
  int32_t cost = 0;     // build cost before global bonuses
  int32_t engines = 0;  // build time in months before global bonuses
  int32_t deltaV = 0;   // launchers: with the design payload; kick stages: with the payload asked
  int32_t reliability = 0;
  int32_t mass = 0;  // lift-off mass (launchers), total mass (kick stages)
};

struct TLauncherRequest {
  int32_t payload = 0;
  int32_t deltaV = 0;
  int32_t minStages = 1;
  int32_t maxStages = 1;
  TLaunchSize maxSize = TLaunchSize::Small;  // the largest launch pad the rocket may need
};
// The largest launch pads for which a launcher search answers the same.
struct TLaunchSizeRange {
  TLaunchSize smallest = TLaunchSize::Small;
  TLaunchSize largest = TLaunchSize::Big;
  bool Holds(TLaunchSize size) const { return smallest <= size && size <= largest; }
};
// The launcher that best combines low cost, few engines and reliability among those that give
// the payload at least the delta-V; not found when the engines cannot. `sameFor` receives the
// largest pads (`maxSize`) the same request would get this very answer for.
TRocketPlan PlanLauncher(const std::vector<TEngineOption>& engines,
                         const TLauncherRequest& request, TLaunchSizeRange* sameFor = nullptr);

struct TKickRequest {
  int32_t payload = 0;
  int32_t deltaV = 0;
};
// The kick stage of the smallest total mass that gives the payload at least the delta-V (its
// launcher then carries the least); not found when no restartable engine can.
TRocketPlan PlanKickStage(const std::vector<TEngineOption>& engines, const TKickRequest& request);

// The calculation's view of a plan's stages.
TCalcStages CalcStagesOf(const TRocketPlan& plan);
