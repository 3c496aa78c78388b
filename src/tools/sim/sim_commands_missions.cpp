// Missions from the space overview to the end of their flight: accepting an offer, the mission
// preparation pages (payload, rocket, launch month), cancelling and removing, and flying the
// launch and the stages.
#include <algorithm>
#include <charconv>

#include "mechanics/economy/bonuses.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/design/rocket_fit.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "tools/sim/flight_driver.h"
#include "tools/sim/sim_commands.h"
#include "tools/sim/sim_names.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

constexpr std::string_view MissionUsage =
    "mission M [payload DESIGN | build-payload | rocket DESIGN | kick DESIGN | build-rocket | "
    "plan MONTH | unplan | cancel | remove]";

std::string Num(int64_t n) {
  return std::to_string(n);
}

TMissionStatus StatusOf(TECSEntity mission) {
  TMissionStatus status;
  if (!mission.TryGet(status))
    throw ESimError("refused: " + MissionLabel(mission) + " is not accepted");
  return status;
}

void ExpectStatus(TECSEntity mission, TMissionStatus wanted, std::string_view step) {
  if (StatusOf(mission) != wanted)
    throw ESimError("refused: " + MissionLabel(mission) + " is not " + std::string(step) + " (" +
                    MissionStatusText(mission) + ")");
}

TECSEntity MissionPayload(TECSEntity mission) {
  return TECSEntity{mission.World, mission.Get<TMission>().payload.Id};
}

bool IsSuborbital(TECSEntity mission) {
  return mission.Has<TSuborbital>();
}

void SayStatus(TSimSession& session, TECSEntity mission) {
  session.Say(MissionLabel(mission) + ": " + MissionStatusText(mission));
}

void Accept(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "accept M");
  TECSWorld& world = session.World();
  const TECSEntity mission = FindMission(world, args[0]);
  const std::string label = MissionLabel(mission);
  if (mission.Has<TMissionStatus>()) throw ESimError("refused: " + label + " is already accepted");
  if (!MissionSlotFree(world))
    throw ESimError("refused: no free mission slot (" + Num(AcceptedMissionCount(world)) + " of " +
                    Num(world.Singleton<TMaxMissions>().v) + " accepted)");
  if (!MissionOffered(mission)) throw ESimError("refused: " + label + " is not offered now");
  if (!MissionAvailable(mission))
    throw ESimError("refused: " + label + " needs research first (" +
                    MissionSummary(mission).payloadText + ")");
  if (!AcceptMission(mission)) throw ESimError("refused: " + label + " cannot be accepted");
  session.Say("accepted " + label + ": " + MissionStatusText(mission));
  session.Refresh();
}

void ShowMission(TSimSession& session, TECSEntity mission) {
  TECSWorld& world = *mission.World;
  SayStatus(session, mission);
  TMissionRequirements needs;
  mission.TryGet(needs);
  TPartData part;
  MissionPayload(mission).TryGet(part);
  session.Say("  payload " + FormatMass(part.weight) +
              (mission.Has<TFixedPayload>() ? " (контракт)" : "") + ", ΔV needed " +
              Num(needs.delta_v) + " м/с, energy " + AllowedEnergyText(mission));
  TSelectedPayload payload;
  if (mission.TryGet(payload))
    session.Say("  payload design " + DesignLabel(TECSEntity{&world, payload.v.Id}));
  TSelectedRocket rocket;
  if (mission.TryGet(rocket))
    session.Say("  rocket " + DesignLabel(TECSEntity{&world, rocket.v.Id}));
  TSelectedRB kick;
  if (mission.TryGet(kick))
    session.Say("  kick stage " + DesignLabel(TECSEntity{&world, kick.v.Id}));
  if (const int32_t achieved = MissionAchievedDv(mission); achieved >= 0)
    session.Say("  ΔV achieved " + Num(achieved) + " м/с");
  TPlannedLaunch planned;
  if (mission.TryGet(planned)) session.Say("  launch planned for " + FormatGameDate(planned.date));
  TMissionStatus status;
  if (mission.TryGet(status) && status >= TMissionStatus::Launch) {
    const std::string blocker = FlightBlocker(mission);
    session.Say(blocker.empty() ? std::string("  ready to fly") : "  " + blocker);
  }
}

void ChoosePayload(TSimSession& session, TECSEntity mission, const std::string& word) {
  ExpectStatus(mission, TMissionStatus::SelectingPayload, "choosing its payload");
  if (mission.Has<TFixedPayload>()) throw ESimError("refused: the contract gives the payload");
  const TECSEntity design = FindPayloadDesign(session.World(), word);
  const std::string label = DesignLabel(design);
  if (design.Has<TPayloadArchived>()) throw ESimError("refused: " + label + " is archived");
  if (design.Has<TDesigning>()) throw ESimError("refused: " + label + " is still in development");
  if (!PayloadFitsMission(design, mission))
    throw ESimError("refused: " + label + " does not fit " + MissionLabel(mission));
  SelectPayloadForMission(mission, design);
  session.Say(MissionLabel(mission) + ": payload " + label);
  session.Refresh();
}

void BuildPayload(TSimSession& session, TECSEntity mission) {
  ExpectStatus(mission, TMissionStatus::SelectingPayload, "choosing its payload");
  TECSWorld& world = session.World();
  if (!mission.Has<TFixedPayload>()) {
    TPayloadConfig config;
    TPartData part;
    const TECSEntity payload = MissionPayload(mission);
    if (!mission.Has<TSelectedPayload>() || !payload.TryGet(config) || config.scType.IsNull() ||
        !payload.TryGet(part))
      throw ESimError("refused: choose the payload first (\"mission M payload DESIGN\")");
    const int32_t cost = ApplyGlobalBonus(world, part.cost, TGlobalBonus::PayloadCost);
    if (world.Singleton<TMoney>().v < cost)
      throw ESimError("refused: the payload costs " + Num(cost) + "K, the player has " +
                      Num(world.Singleton<TMoney>().v) + "K");
  }
  if (!BuildMissionPayload(mission)) throw ESimError("refused: the payload cannot be built");
  SayStatus(session, mission);
  session.Refresh();
}

void ChooseRocket(TSimSession& session, TECSEntity mission, const std::string& word) {
  ExpectStatus(mission, TMissionStatus::SelectingRocket, "choosing its rocket");
  const TECSEntity design = FindRocketDesign(session.World(), word);
  const std::string label = DesignLabel(design);
  if (design.Has<TIsRBDesign>())
    throw ESimError("refused: " + label + " is a kick stage (\"mission M kick DESIGN\")");
  const TRocketType type = design.Get<TRocketType>();
  if (type == TRocketType::Stages1 && !IsSuborbital(mission))
    throw ESimError("refused: a one-stage rocket flies only suborbital missions");
  if (design.Has<TRocketArchived>()) throw ESimError("refused: " + label + " is archived");
  if (design.Has<TDesigning>()) throw ESimError("refused: " + label + " is still in development");
  const TRocketFit fit = RocketFitsMission(design, mission);
  if (!fit.fit) throw ESimError("refused: " + label + ": " + fit.reason);
  mission.Put(TSelectedRocket{design});
  session.Say(MissionLabel(mission) + ": rocket " + label);
  session.Refresh();
}

void ChooseKick(TSimSession& session, TECSEntity mission, const std::string& word) {
  ExpectStatus(mission, TMissionStatus::SelectingRocket, "choosing its rocket");
  if (LongestStageTime(mission) <= 1 || IsSuborbital(mission))
    throw ESimError("refused: " + MissionLabel(mission) + " needs no kick stage");
  const TECSEntity design = FindRocketDesign(session.World(), word);
  const std::string label = DesignLabel(design);
  if (!design.Has<TIsRBDesign>()) throw ESimError("refused: " + label + " is not a kick stage");
  if (design.Has<TRocketArchived>()) throw ESimError("refused: " + label + " is archived");
  if (design.Has<TDesigning>()) throw ESimError("refused: " + label + " is still in development");
  TSelectedRocket rocket;
  if (!mission.TryGet(rocket)) throw ESimError("refused: choose the rocket first");
  const TKickStagePlan plan =
      KickStagePlan(mission, TECSEntity{mission.World, rocket.v.Id}, design);
  if (!plan.kickEnough)
    throw ESimError("refused: " + label + " gives " + Num(plan.kickDv) + " м/с, " +
                    Num(plan.kickNeeded) + " needed");
  mission.Put(TSelectedRB{design});
  session.Say(MissionLabel(mission) + ": kick stage " + label);
  session.Refresh();
}

void BuildRocket(TSimSession& session, TECSEntity mission) {
  ExpectStatus(mission, TMissionStatus::SelectingRocket, "choosing its rocket");
  TECSWorld& world = session.World();
  TSelectedRocket rocket;
  TStageStats stats;
  if (!mission.TryGet(rocket) || !TECSEntity{&world, rocket.v.Id}.TryGet(stats))
    throw ESimError("refused: choose the rocket first (\"mission M rocket DESIGN\")");
  const TMissionRocketCheck check = CheckMissionRocket(mission);
  if (!check.error.empty()) throw ESimError("refused: " + check.error);
  const int32_t cost = ApplyGlobalBonus(world, stats.cost, TGlobalBonus::RocketCost);
  if (world.Singleton<TMoney>().v < cost)
    throw ESimError("refused: the rocket costs " + Num(cost) + "K, the player has " +
                    Num(world.Singleton<TMoney>().v) + "K");
  if (stats.reliability < 1 || !BuildMissionRocket(mission))
    throw ESimError("refused: the rocket cannot be built");
  SayStatus(session, mission);
  session.Refresh();
}

// A game month: its number, "YYYY-MM", or "+N" months from now.
int32_t ParseMonth(TECSWorld& world, const std::string& text) {
  const int32_t now = CurrentDate(world);
  if (!text.empty() && text.front() == '+')
    return now + ParseNumber(text.substr(1), "month offset", 0, 1200);
  if (text.size() == 7 && text[4] == '-') {
    const int32_t year = ParseNumber(text.substr(0, 4), "year", 1955, 9999);
    const int32_t month = ParseNumber(text.substr(5), "month", 1, 12);
    return (year - 1955) * 12 + month - 1;
  }
  return ParseNumber(text, "month (a game month number, YYYY-MM or +N)", 0, 1'000'000);
}

void Plan(TSimSession& session, TECSEntity mission, const std::string& when) {
  ExpectStatus(mission, TMissionStatus::SelectingLaunch, "waiting for its launch month");
  TECSWorld& world = session.World();
  TPlannedLaunch planned;
  if (mission.TryGet(planned))
    throw ESimError("refused: the launch is planned for " + FormatGameDate(planned.date) +
                    " (\"mission M unplan\" withdraws it)");
  const int32_t date = ParseMonth(world, when);
  const int32_t now = CurrentDate(world);
  if (date <= now || date > now + 24)
    throw ESimError("refused: the launch month must be one of the next 24 months (" +
                    FormatGameDate(now + 1) + " to " + FormatGameDate(now + 24) + ")");
  const TECSEntity rocket{&world, mission.Get<TSelectedRocket>().v.Id};
  TAddStagesStats lift;
  rocket.TryGet(lift);
  if (BuildingLevelOf(world, TBuildingKind::bkLaunchPad) < LaunchPadLevelFor(lift.need_launchpad))
    throw ESimError("refused: Для запуска требуется " + LaunchSizeName(lift.need_launchpad) +
                    " стартовая площадка!");
  if (mission.Get<TMission>().crew > 0 &&
      BuildingLevelOf(world, TBuildingKind::bkCosmonautCenter) <= 0)
    throw ESimError("refused: Для запуска пилотируемой миссии требуется учебный центр!");
  const int32_t achieved = MissionAchievedDv(mission);
  const TLaunchDateRating rating = LaunchDateRating(mission, date, achieved);
  const int32_t penalty = LaunchPenalty(mission, date);
  if (rating == TLaunchDateRating::ldrUnreachable) {
    TMissionRequirements needs;
    mission.TryGet(needs);
    throw ESimError("refused: " + FormatGameDate(date) +
                    " is unreachable: " + Num(needs.delta_v + penalty) +
                    " м/с needed, the rocket gives " + Num(achieved));
  }
  if (!PlanLaunch(mission, date)) throw ESimError("refused: the launch cannot be planned");
  session.Say(
      MissionLabel(mission) + ": launch planned for " + FormatGameDate(date) + " — " +
      (rating == TLaunchDateRating::ldrOptimal ? "Оптимальное" : "+" + Num(penalty) + " м/с"));
  session.Refresh();
}

void Unplan(TSimSession& session, TECSEntity mission) {
  ExpectStatus(mission, TMissionStatus::SelectingLaunch, "waiting for its launch month");
  if (!mission.Has<TPlannedLaunch>()) throw ESimError("refused: no launch is planned");
  mission.Remove<TPlannedLaunch>();
  if (mission.Has<TFutureEvent>()) mission.Remove<TFutureEvent>();
  SayStatus(session, mission);
  session.Refresh();
}

void Cancel(TSimSession& session, TECSEntity mission) {
  const TMissionStatus status = StatusOf(mission);
  if (status == TMissionStatus::Failed || status == TMissionStatus::Complete)
    throw ESimError("refused: " + MissionLabel(mission) +
                    " is over; \"mission M remove\" closes it");
  session.Say("cancelled " + MissionLabel(mission));
  mission.Put(TCancelMission{});
  session.Refresh();
}

void Remove(TSimSession& session, TECSEntity mission) {
  const TMissionStatus status = StatusOf(mission);
  const bool over = status == TMissionStatus::Failed || status == TMissionStatus::Complete;
  const bool silent = mission.Has<TMissionLinkLost>() && !mission.Has<TScript>() &&
                      !mission.Has<TProblemRollResult>();
  if (!over && !silent)
    throw ESimError("refused: " + MissionLabel(mission) + " is neither over nor out of contact");
  // A programme mission goes back to the offers (or is finished for good); a contract may be gone.
  session.Say("removed " + MissionLabel(mission));
  mission.Put(TRemoveFinishedMission{});
  session.Refresh();
}

void RunMission(TSimSession& session, const TSimWords& args) {
  if (args.empty()) throw ESimError("usage: " + std::string(MissionUsage));
  const TECSEntity mission = FindMission(session.World(), args[0]);
  const std::string what = args.size() > 1 ? args[1] : "";
  const bool takesWord = what == "payload" || what == "rocket" || what == "kick" || what == "plan";
  const size_t expected = what.empty() ? 1 : takesWord ? 3 : 2;
  if (args.size() != expected) throw ESimError("usage: " + std::string(MissionUsage));
  if (what.empty()) return ShowMission(session, mission);
  if (what == "payload") return ChoosePayload(session, mission, args[2]);
  if (what == "build-payload") return BuildPayload(session, mission);
  if (what == "rocket") return ChooseRocket(session, mission, args[2]);
  if (what == "kick") return ChooseKick(session, mission, args[2]);
  if (what == "build-rocket") return BuildRocket(session, mission);
  if (what == "plan") return Plan(session, mission, args[2]);
  if (what == "unplan") return Unplan(session, mission);
  if (what == "cancel") return Cancel(session, mission);
  if (what == "remove") return Remove(session, mission);
  throw ESimError("usage: " + std::string(MissionUsage));
}

void SayFlight(TSimSession& session, TECSEntity mission, const std::string& heading,
               const TFlightReport& report) {
  if (!report.Played) throw ESimError("refused: " + MissionLabel(mission) + ": " + report.Refusal);
  session.Say(heading);
  for (const std::string& line : report.Lines) session.Say("  | " + line);
  session.Refresh();
  SayStatus(session, mission);
}

void Launch(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "launch M");
  const TECSEntity mission = FindMission(session.World(), args[0]);
  SayFlight(session, mission, "launch of " + MissionLabel(mission), PlayLaunch(mission));
}

void Fly(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "fly M");
  const TECSEntity mission = FindMission(session.World(), args[0]);
  const std::string heading =
      "flight of " + MissionLabel(mission) + ", " + MissionStatusText(mission);
  SayFlight(session, mission, heading, FlyStage(mission));
}

}  // namespace

std::vector<TSimCommand> MissionCommands() {
  return {
      {"accept", "accept M", "accepts an offered mission (by name, number or @handle)", &Accept},
      {"mission", MissionUsage,
       "a mission's preparation: payload, rocket, kick stage, building them, the launch month "
       "(a month number, YYYY-MM or +N), cancelling and removing; alone it shows the mission",
       &RunMission},
      {"launch", "launch M", "plays the launch of a mission that is ready for it", &Launch},
      {"fly", "fly M", "plays the current stage of a mission in flight", &Fly},
  };
}
