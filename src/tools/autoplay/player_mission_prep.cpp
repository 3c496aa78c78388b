// Accepted missions on their way to the launch pad. Each step uses the screens' actions: the
// payload card's "Выбрать" and "Собрать", the rocket cards, "Одобрить план полета"; designs the
// mission needs are drawn up as soon as its payload is known, so that design work runs while the
// payload is being built.
#include <algorithm>
#include <string>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/missions/mission_launch_dates.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/design/rocket_fit.h"
#include "model/display_texts.h"
#include "tools/autoplay/player_missions.h"
#include "tools/autoplay/player_payloads.h"
#include "tools/autoplay/player_rockets.h"

namespace {

// A mission still without its payload or rocket this long after acceptance is given up.
constexpr int32_t GiveUpMonths = 48;

int32_t PadLevel(TPlayer& p) {
  return std::max(1, BuildingLevelOf(p.W, TBuildingKind::bkLaunchPad));
}

void Cancel(TPlayer& p, TECSEntity mission, const std::string& why) {
  p.Note("cancel " + MissionName(mission) + ": " + why);
  p.GaveUpOn[mission.Id] = p.Date();
  if (!CancelMission(mission)) return;
  p.AcceptedOn.erase(mission.Id);
  ++p.Summary.missionsCancelled;
  p.Refresh();
}

// Makes sure rockets for the payload exist or are being designed; returns the money still
// needed to start their design (0 when nothing waits for money).
int32_t EnsureRockets(TPlayer& p, TECSEntity mission, int32_t payloadMass) {
  const TRocketNeed need = RocketNeedFor(mission, payloadMass);
  const TRocketPick pick = FindRockets(p, need, true, ReachablePadLevel(p));
  if (!pick.rocket.IsNull()) {
    p.LaunchPadWanted = std::max(p.LaunchPadWanted, PadLevelFor(pick.rocket));
    return 0;
  }
  const TRocketDesignPlan plan = PlanRockets(p, need);
  if (!plan.feasible || plan.padLevel > ReachablePadLevel(p)) return 0;
  p.LaunchPadWanted = std::max(p.LaunchPadWanted, plan.padLevel);
  if (p.Money() < plan.designCost) return plan.designCost;
  DesignRockets(p, plan);
  return 0;
}

int32_t AdvancePayload(TPlayer& p, TECSEntity mission) {
  if (mission.Has<TFixedPayload>()) {
    if (BuildMissionPayload(mission)) {
      p.Note(MissionName(mission) + ": the customer's payload taken");
      p.Refresh();
    }
    return 0;
  }
  // A saved design as well protected as a new one would be; else a new one.
  const TPayloadPlan plan = PlanPayload(p, mission, WantExtras(p));
  const int32_t protection = plan.found ? Protection(plan) : 0;
  TECSEntity design = FindPayloadDesign(p, mission, false, protection);
  if (design.IsNull()) {
    if (!FindPayloadDesign(p, mission, true, protection).IsNull()) return 0;  // under development
    if (!plan.found) {
      design = FindPayloadDesign(p, mission, false);
      if (design.IsNull()) return 0;
    } else {
      const int32_t cost = ApplyGlobalBonus(p.W, plan.cost, TGlobalBonus::PayloadCost);
      if (p.Money() < cost) return cost;
      DesignPayload(p, plan);
      return 0;
    }
  }
  TSelectedPayload selected;
  if (!mission.TryGet(selected) || !(selected.v == design)) {
    if (!ChooseMissionPayload(mission, design)) return 0;
    p.Note(MissionName(mission) + ": payload " + design.Get<TPayloadProject>().name + " chosen");
    p.Refresh();
  }
  const int32_t rocketMoney = EnsureRockets(p, mission, design.Read<TPartData>().weight);
  const int32_t cost =
      ApplyGlobalBonus(p.W, design.Read<TPartData>().cost, TGlobalBonus::PayloadCost);
  if (p.Money() < cost) return cost + rocketMoney;
  if (BuildMissionPayload(mission)) {
    p.Note(MissionName(mission) + ": payload being built");
    p.Refresh();
  }
  return rocketMoney;
}

int32_t AdvanceRocket(TPlayer& p, TECSEntity mission) {
  const int32_t payload = mission.Get<TMissionRequirements>().payload_mass;
  const TRocketNeed need = RocketNeedFor(mission, payload);
  TRocketPick pick = FindRockets(p, need, false, PadLevel(p));
  if (pick.rocket.IsNull()) pick = FindRockets(p, need, false, ReachablePadLevel(p));
  if (pick.rocket.IsNull()) return EnsureRockets(p, mission, payload);
  p.LaunchPadWanted = std::max(p.LaunchPadWanted, PadLevelFor(pick.rocket));
  TSelectedRocket rocket;
  TSelectedRB kick;
  const bool sameRocket = mission.TryGet(rocket) && rocket.v == pick.rocket;
  const bool sameKick = pick.kick.IsNull() || (mission.TryGet(kick) && kick.v == pick.kick);
  if (!sameRocket || !sameKick) {
    // The rocket card's and the kick-stage card's "Выбрать".
    if (!ChooseMissionRocket(mission, pick.rocket)) return 0;
    if (!pick.kick.IsNull() && !ChooseKickStage(mission, pick.kick)) return 0;
    p.Note(MissionName(mission) + ": rocket " + pick.rocket.Get<TRocketProject>().name +
           (pick.kick.IsNull() ? "" : " with kick stage " + pick.kick.Get<TRocketProject>().name) +
           " chosen");
    p.Refresh();
  }
  const std::string error = CheckMissionRocket(mission).error;
  if (!error.empty()) {
    p.Note(MissionName(mission) + ": rocket refused: " + error);
    return 0;
  }
  if (p.Money() < pick.buildCost) return pick.buildCost;
  if (BuildMissionRocket(mission)) {
    p.Note(MissionName(mission) + ": rocket being built");
    p.Refresh();
  }
  return 0;
}

// The earliest month in the next two years that leaves some delta-V to spare (up to 400 m/s, or
// half of what the rocket has over the need); failing that the month that leaves the most.
void PlanLaunchMonth(TPlayer& p, TECSEntity mission) {
  if (mission.Has<TPlannedLaunch>()) return;
  TSelectedRocket rocket;
  if (!mission.TryGet(rocket)) return;
  const int32_t padNeeded = PadLevelFor(Bound(p.W, rocket.v));
  if (padNeeded > BuildingLevelOf(p.W, TBuildingKind::bkLaunchPad)) {
    p.LaunchPadWanted = std::max(p.LaunchPadWanted, padNeeded);
    return;
  }
  const int32_t achieved = MissionAchievedDv(mission);
  const int32_t required = mission.Get<TMissionRequirements>().delta_v;
  const int32_t wanted = std::clamp((achieved - required) / 2, 0, 400);
  int32_t best = -1;
  int32_t bestSpare = -1;
  for (int32_t date = p.Date() + 1; date <= p.Date() + 24; ++date) {
    if (LaunchDateRating(mission, date, achieved) == TLaunchDateRating::ldrUnreachable) continue;
    const int32_t spare = achieved < 0 ? 0 : achieved - required - LaunchPenalty(mission, date);
    if (spare >= wanted) {
      best = date;
      break;
    }
    if (spare > bestSpare) {
      best = date;
      bestSpare = spare;
    }
  }
  if (best >= 0 && PlanLaunch(mission, best)) {
    p.Note(MissionName(mission) + ": launch planned for " + FormatGameDate(best));
    p.Refresh();
  }
}

}  // namespace

void AdvanceMissions(TPlayer& p) {
  p.Reserve = 0;
  p.LaunchPadWanted = 0;
  std::vector<TECSEntity> accepted;
  for (TECSEntity m : p.W.Storage<TMissionStatus>().Entities()) accepted.push_back(m);
  for (TECSEntity m : accepted) {
    if (!HasStatus(m)) continue;
    const int32_t since = p.AcceptedOn.emplace(m.Id, p.Date()).first->second;
    const TMissionStatus status = StatusOf(m);
    const bool stuck = p.Date() - since > GiveUpMonths;
    switch (status) {
      case TMissionStatus::SelectingPayload:
        if (stuck) {
          Cancel(p, m, "no payload could be had");
          break;
        }
        p.Reserve += AdvancePayload(p, m);
        break;
      case TMissionStatus::BuildingPayload:
        EnsureRockets(p, m, m.Get<TMissionRequirements>().payload_mass);
        break;
      case TMissionStatus::SelectingRocket:
        if (stuck) {
          Cancel(p, m, "no rocket could be had");
          break;
        }
        p.Reserve += AdvanceRocket(p, m);
        break;
      case TMissionStatus::SelectingLaunch:
        if (p.Date() - since > 2 * GiveUpMonths && !m.Has<TPlannedLaunch>()) {
          Cancel(p, m, "the launch pad never became big enough");
          break;
        }
        PlanLaunchMonth(p, m);
        break;
      default:
        break;
    }
  }
  // Missions that left the list (finished, cancelled, cleaned up) are forgotten.
  for (auto it = p.AcceptedOn.begin(); it != p.AcceptedOn.end();) {
    if (!p.W.Unpack(it->first).Has<TMissionStatus>())
      it = p.AcceptedOn.erase(it);
    else
      ++it;
  }
}
