// Whether a rocket (and a kick stage) can fly a mission, with the texts shown to the player, and
// whether any saved launcher could carry a payload at all; the ΔV the chosen rocket gives a
// mission.
#pragma once

#include <cstdint>
#include <string>

#include "ecs/ecs.h"
#include "mechanics/design/rocket_calc.h"
#include "model/components.h"

// How a launcher and a kick stage share a mission's delta-V. Figures stay 0 while the mission
// needs no kick stage, and the delta-V figures while either design is missing or unfinished.
struct TKickStagePlan {
  bool used = false;  // the mission has a stage longer than a month and is not suborbital
  bool rocketChosen = false;
  bool kickChosen = false;
  bool rocketReady = false;
  bool kickReady = false;
  int32_t totalDv = 0;     // the mission's whole delta-V
  int32_t orbitDv = 0;     // what the launcher must give: orbit, or more for the first stage
  int32_t rocketDv = 0;    // the launcher's delta-V carrying the loaded kick stage
  int32_t rocketPart = 0;  // the part of orbitDv the launcher covers
  int32_t kickNeeded = 0;
  int32_t kickDv = 0;  // the kick stage's delta-V carrying the mission's payload
  bool kickEnough = false;
};
TKickStagePlan KickStagePlan(TECSEntity mission, TECSEntity rocket, TECSEntity kickStage);

// The check of the mission's rocket screen: an error text (empty when the rocket fits) and the
// figures it compared.
struct TMissionRocketCheck {
  std::string error;
  int32_t payload = 0;
  int32_t limit = 0;
  int32_t achieved = 0;
  int32_t required = 0;
};
TMissionRocketCheck CheckMissionRocket(TECSEntity mission);

// Whether the saved rocket may be chosen for the mission, with the reason when not.
TRocketFit RocketFitsMission(TECSEntity rocket, TECSEntity mission);

// Some saved, finished, unarchived launcher puts `mass` into low orbit; reaches `dv` with it.
bool AnyRocketCanLift(TECSWorld& world, int32_t mass);
bool AnyRocketReaches(TECSWorld& world, int32_t mass, int32_t dv);

// ΔV the selected rocket, with the selected kick stage when there is one, gives the mission's
// payload; −1 when it cannot be told (nothing chosen, designs unfinished, no requirements).
int32_t MissionAchievedDv(TECSEntity mission);
// True when the rocket check passes but the achieved ΔV less `extra` falls short of the
// required ΔV plus the planned launch penalty; false when the check reports a problem.
bool MissionDvShortfall(TECSEntity mission, int32_t extra);
