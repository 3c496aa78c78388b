// Missions from the space overview to the end of their flight: accepting an offer, the mission
// preparation pages (payload, rocket, launch month), cancelling and removing, and flying the
// launch and the stages.
#include <algorithm>
#include <charconv>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/design/payload_fit.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/missions/mission_launch_dates.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "mechanics/session/flight_driver.h"
#include "tools/sim/sim_commands.h"
#include "tools/sim/sim_names.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

// The help table and RunMission's usage errors share this text, so a new action word has to be
// added here as well as in RunMission.
constexpr std::string_view MissionUsage =
    "mission M [payload DESIGN | build-payload | rocket DESIGN | kick DESIGN | build-rocket | "
    "plan MONTH | unplan | cancel | remove]";

std::string Num(int64_t n) {
  return std::to_string(n);
}

// TMission stores a bare id, so the handle is rebuilt with the mission's own world. The payload is
// a separate entity that carries the mass.
TECSEntity MissionPayload(TECSEntity mission) {
  return TECSEntity{mission.World, mission.Get<TMission>().payload.Id};
}

void SayStatus(TSimSession& session, TECSEntity mission) {
  session.Say(MissionLabel(mission) + ": " + MissionStatusText(mission));
}

void Accept(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "accept M");
  const TECSEntity mission = FindMission(session.World(), args[0]);
  // The lines below report success, so they rely on CheckAction not returning after a refusal. The
  // preparation actions further down keep the same order: act, say the result, refresh.
  CheckAction(AcceptMission(mission));
  session.Say("accepted " + MissionLabel(mission) + ": " + MissionStatusText(mission));
  session.Refresh();
}

void ShowMission(TSimSession& session, TECSEntity mission) {
  TECSWorld& world = *mission.World;
  SayStatus(session, mission);
  // TryGet fills these locals when the component exists; a mission without requirements or a
  // payload without part data is shown with the default values.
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
  // The >= relies on the order in which TMissionStatus lists its values: Launch and what follows
  // it count as flight. Earlier missions get no readiness line. An empty blocker text means
  // nothing holds the flight back.
  if (mission.TryGet(status) && status >= TMissionStatus::Launch) {
    const std::string blocker = FlightBlocker(mission);
    session.Say(blocker.empty() ? std::string("  ready to fly") : "  " + blocker);
  }
}

void ChoosePayload(TSimSession& session, TECSEntity mission, const std::string& word) {
  const TECSEntity design = FindPayloadDesign(session.World(), word);
  CheckAction(ChooseMissionPayload(mission, design));
  session.Say(MissionLabel(mission) + ": payload " + DesignLabel(design));
  session.Refresh();
}

void BuildPayload(TSimSession& session, TECSEntity mission) {
  CheckAction(BuildMissionPayload(mission));
  SayStatus(session, mission);
  session.Refresh();
}

void ChooseRocket(TSimSession& session, TECSEntity mission, const std::string& word) {
  const TECSEntity design = FindRocketDesign(session.World(), word);
  CheckAction(ChooseMissionRocket(mission, design));
  session.Say(MissionLabel(mission) + ": rocket " + DesignLabel(design));
  session.Refresh();
}

void ChooseKick(TSimSession& session, TECSEntity mission, const std::string& word) {
  // A kick stage is itself a rocket design, so it is found with the same lookup as the rocket.
  const TECSEntity design = FindRocketDesign(session.World(), word);
  CheckAction(ChooseKickStage(mission, design));
  session.Say(MissionLabel(mission) + ": kick stage " + DesignLabel(design));
  session.Refresh();
}

void BuildRocket(TSimSession& session, TECSEntity mission) {
  CheckAction(BuildMissionRocket(mission));
  SayStatus(session, mission);
  session.Refresh();
}

// A game month: its number, "YYYY-MM", or "+N" months from now.
int32_t ParseMonth(TECSWorld& world, const std::string& text) {
  // Game months count from January 1955 as 0, and "+N" is added to the current one: at month 33,
  // "+3" gives 36 and "+0" the current month.
  const int32_t now = CurrentDate(world);
  if (!text.empty() && text.front() == '+')
    return now + ParseNumber(text.substr(1), "month offset", 0, 1200);
  // Length and dash alone pick this form, and ParseNumber then judges both parts. "1957-10" gives
  // (1957 - 1955) * 12 + 10 - 1 = 33. The month needs two digits: "1957-9" has six characters, so
  // it is read as a plain number below.
  if (text.size() == 7 && text[4] == '-') {
    const int32_t year = ParseNumber(text.substr(0, 4), "year", 1955, 9999);
    const int32_t month = ParseNumber(text.substr(5), "month", 1, 12);
    return (year - 1955) * 12 + month - 1;
  }
  return ParseNumber(text, "month (a game month number, YYYY-MM or +N)", 0, 1'000'000);
}

void Plan(TSimSession& session, TECSEntity mission, const std::string& when) {
  const int32_t date = ParseMonth(session.World(), when);
  CheckAction(PlanLaunch(mission, date));
  const TLaunchDateRating rating = LaunchDateRating(mission, date, MissionAchievedDv(mission));
  // Appended piece by piece: GCC 12 at -O3 takes "+" + text for an overlapping copy.
  std::string verdict = "Оптимальное";
  // An optimal month keeps the word set above; any other shows the penalty as extra speed, so 120
  // gives "+120 м/с".
  if (rating != TLaunchDateRating::ldrOptimal) {
    verdict = "+";
    verdict += Num(LaunchPenalty(mission, date));
    verdict += " м/с";
  }
  session.Say(MissionLabel(mission) + ": launch planned for " + FormatGameDate(date) + " — " +
              verdict);
  session.Refresh();
}

void Unplan(TSimSession& session, TECSEntity mission) {
  CheckAction(WithdrawLaunch(mission));
  SayStatus(session, mission);
  session.Refresh();
}

void Cancel(TSimSession& session, TECSEntity mission) {
  CheckAction(CancelMission(mission));
  session.Say("cancelled " + MissionLabel(mission));
  session.Refresh();
}

void Remove(TSimSession& session, TECSEntity mission) {
  // A programme mission goes back to the offers (or is finished for good); a contract may be gone.
  CheckAction(RemoveMission(mission));
  session.Say("removed " + MissionLabel(mission));
  session.Refresh();
}

void RunMission(TSimSession& session, const TSimWords& args) {
  if (args.empty()) throw ESimError("usage: " + std::string(MissionUsage));
  const TECSEntity mission = FindMission(session.World(), args[0]);
  const std::string what = args.size() > 1 ? args[1] : "";
  const bool takesWord = what == "payload" || what == "rocket" || what == "kick" || what == "plan";
  // Counts include the mission: "mission M" is 1, "mission M build-rocket" 2 and "mission M plan
  // +3" 3. This makes args[2] valid in the branches that read it. An unknown action counts as 2
  // words and falls through to the last throw; an empty second word expects 1, so it is refused
  // here.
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
  // The flight has been played or refused by the time this runs, since the report is an argument.
  // A refusal becomes an error before any line is said.
  if (!report.Played) throw ESimError("refused: " + MissionLabel(mission) + ": " + report.Refusal);
  session.Say(heading);
  for (const std::string& line : report.Lines) session.Say("  | " + line);
  // Refresh comes before the status line here, so that the status is read from the updated world.
  session.Refresh();
  SayStatus(session, mission);
}

void Launch(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "launch M");
  const TECSEntity mission = FindMission(session.World(), args[0]);
  // The label can share the call with PlayLaunch because, unlike in Fly, no status goes into the
  // heading.
  SayFlight(session, mission, "launch of " + MissionLabel(mission), PlayLaunch(mission));
}

void Fly(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "fly M");
  const TECSEntity mission = FindMission(session.World(), args[0]);
  // The heading is built before FlyStage so that it names the stage about to be flown. Written
  // inside the call, it might be evaluated after the flight and show the new status, as C++ leaves
  // the order of arguments open.
  const std::string heading =
      "flight of " + MissionLabel(mission) + ", " + MissionStatusText(mission);
  SayFlight(session, mission, heading, FlyStage(mission));
}

}  // namespace

// The help text for "mission" covers its action words too, as they are handled by RunMission and
// are not commands of their own.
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
