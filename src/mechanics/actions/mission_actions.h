// The player's actions on a mission, from the space overview's offer to the end of its flight:
// accepting it, the preparation pages (payload, rocket and kick stage, launch month), cancelling
// it and removing it once it is over or out of contact. Each action changes nothing when it is
// refused; each `Can…` check answers what the action would, without changing anything.
#pragma once

#include <cstdint>

#include "ecs/ecs.h"
#include "mechanics/actions/action_result.h"

// An offered mission that is available (research done) and fits under the mission limit:
// status SelectingPayload.
TActionResult CanAcceptMission(TECSEntity mission);
TActionResult AcceptMission(TECSEntity mission);

// The card's button: an offer is accepted (`CanAcceptMission`); an accepted mission that is not
// over is opened on the missions screen; a mission that is over, or finished for good, is not.
TActionResult CanUseMissionCard(TECSEntity mission);
// Accepts an offer; an accepted mission is left as it is (the screen opens it).
TActionResult UseMissionCard(TECSEntity mission);

// In SelectingPayload, a ready, unarchived saved design that fits the mission becomes its
// payload (the mission's own payload is a copy of it). Refused for a contract's given payload.
TActionResult CanChooseMissionPayload(TECSEntity mission, TECSEntity design);
TActionResult ChooseMissionPayload(TECSEntity mission, TECSEntity design);
// In SelectingPayload: a given payload moves on at once; otherwise the chosen payload is paid
// for and built (status BuildingPayload).
TActionResult CanBuildMissionPayload(TECSEntity mission);
TActionResult BuildMissionPayload(TECSEntity mission);

// In SelectingRocket, a ready, unarchived launcher (not a kick stage; a one-stage rocket only for
// a suborbital mission) that fits the mission becomes its rocket.
TActionResult CanChooseMissionRocket(TECSEntity mission, TECSEntity design);
TActionResult ChooseMissionRocket(TECSEntity mission, TECSEntity design);
// In SelectingRocket, for a mission that needs one (a stage longer than a month, not
// suborbital) and once its rocket is chosen, a ready, unarchived kick stage that gives the
// delta-V still needed.
TActionResult CanChooseKickStage(TECSEntity mission, TECSEntity design);
TActionResult ChooseKickStage(TECSEntity mission, TECSEntity design);
// In SelectingRocket: the chosen rocket passes the mission's rocket check, has a reliability of
// at least 1 % and is paid for and built (status BuildingRocket).
TActionResult CanBuildMissionRocket(TECSEntity mission);
TActionResult BuildMissionRocket(TECSEntity mission);

// In SelectingLaunch without a plan: `date` is one of the next 24 months, the launch pad is big
// enough, a crewed mission has its cosmonaut centre, and the month is reachable. The status
// changes when that month comes. While the rocket is still built the refusal names its month.
TActionResult CanPlanLaunch(TECSEntity mission, int32_t date);
TActionResult PlanLaunch(TECSEntity mission, int32_t date);
// The planned launch is withdrawn; another month may be chosen.
TActionResult CanWithdrawLaunch(TECSEntity mission);
TActionResult WithdrawLaunch(TECSEntity mission);

// An accepted mission that is not over is asked to be cancelled (it becomes an offer again at
// the next update; money spent is not returned).
TActionResult CanCancelMission(TECSEntity mission);
TActionResult CancelMission(TECSEntity mission);
// A mission that is over, or silent out of contact, is asked to be removed at the next update (a
// programme mission returns to the offers or is finished for good).
TActionResult CanRemoveMission(TECSEntity mission);
TActionResult RemoveMission(TECSEntity mission);
