// A mission's actions and their preconditions, each refusal with its reason.
#include "mechanics/actions/mission_actions.h"

#include "mechanics/actions/common_refusals.h"
#include "mechanics/buildings/buildings.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/design/payload_fit.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/economy/economy.h"
#include "mechanics/journal/journal.h"
#include "mechanics/missions/mission_launch_dates.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// How far ahead the preparation page offers launch months.
constexpr int32_t LaunchMonthsAhead = 24;

using R = TActionResult;

std::string Num(int64_t n) { return std::to_string(n); }

// The null and world tests come first, so that `Has` is asked only of an entity that belongs to a
// world.
bool IsMission(TECSEntity mission) {
  return !mission.IsNull() && mission.World != nullptr && mission.Has<TMission>();
}

// The mission is accepted and at `step`.
R AtStep(TECSEntity mission, TMissionStatus step) {
  if (!IsMission(mission)) return R::Refused(TRefusal::WrongTarget, "Это не миссия");
  TMissionStatus status;
  // Acceptance is the presence of a status component: an offer carries no TMissionStatus at all,
  // so its absence answers NotAccepted and not WrongStep.
  if (!mission.TryGet(status)) return R::Refused(TRefusal::NotAccepted, "Миссия не принята");
  if (status != step)
    return R::Refused(TRefusal::WrongStep, "Миссия сейчас на другом этапе подготовки");
  return R::Done();
}

bool IsOver(TMissionStatus status) {
  return status == TMissionStatus::Failed || status == TMissionStatus::Complete;
}

// A saved design the mission pages list: neither archived nor still in development.
R ListedDesign(TECSEntity design, bool archived) {
  // The caller passes `archived` because payload and rocket designs are marked by different
  // components (TPayloadArchived and TRocketArchived), while TDesigning is shared by both.
  if (archived) return R::Refused(TRefusal::DesignArchived, "Проект в архиве");
  if (design.Has<TDesigning>())
    return R::Refused(TRefusal::DesignInDevelopment, "Проект ещё в разработке");
  return R::Done();
}

// Joins the stored id with the mission's own world; answers Null while no rocket is chosen, which
// callers must test before they read the rocket.
TECSEntity SelectedRocketOf(TECSEntity mission) {
  TSelectedRocket rocket;
  return mission.TryGet(rocket) ? TECSEntity{mission.World, rocket.v.Id} : TECSEntity::Null();
}

}  // namespace

// The first failing test gives the reason shown, so a full mission list is reported before a
// missing offer or missing research.
TActionResult CanAcceptMission(TECSEntity mission) {
  if (!IsMission(mission)) return R::Refused(TRefusal::WrongTarget, "Это не миссия");
  if (mission.Has<TMissionStatus>())
    return R::Refused(TRefusal::AlreadyAccepted, "Миссия уже принята");
  TECSWorld& world = *mission.World;
  if (!MissionSlotFree(world)) {
    // The limit is read here for the text alone; MissionSlotFree has already decided. Without a
    // TMaxMissions singleton the text says 0, since `Singleton` is not asked for one that is not
    // there.
    const int32_t limit = world.Count<TMaxMissions>() > 0 ? world.Singleton<TMaxMissions>().v : 0;
    return R::Refused(TRefusal::MissionLimit, "Нет свободных мест для миссий (принято " +
                                                  Num(AcceptedMissionCount(world)) + " из " +
                                                  Num(limit) + ")");
  }
  if (!MissionOffered(mission))
    return R::Refused(TRefusal::NotOffered, "Миссия сейчас не предлагается");
  if (!MissionAvailable(mission))
    return R::Refused(TRefusal::ResearchNeeded, "Для миссии не хватает исследований");
  return R::Done();
}

TActionResult AcceptMission(TECSEntity mission) {
  R can = CanAcceptMission(mission);
  if (!can) return can;
  // Adding the status is what turns the offer into an accepted mission: from here CanAcceptMission
  // refuses it and AtStep lets the payload actions through.
  mission.Add(TMissionStatus::SelectingPayload);
  // The award bonus starts at zeros, but one the mission already carries is kept.
  if (!mission.Has<TMissionAwardBonus>()) mission.Add(TMissionAwardBonus{0, 0, 0});
  RecordMissionAccepted(mission);
  return can;
}

TActionResult CanUseMissionCard(TECSEntity mission) {
  TMissionStatus status;
  // Anything without a status is judged as an offer. A null entity goes the same way and is
  // refused there as WrongTarget, so `TryGet` never meets it.
  if (mission.IsNull() || mission.World == nullptr || !mission.TryGet(status))
    return CanAcceptMission(mission);
  if (IsOver(status)) return TActionResult::Refused(TRefusal::MissionOver, "Миссия завершена");
  return TActionResult::Done();
}

TActionResult UseMissionCard(TECSEntity mission) {
  TActionResult can = CanUseMissionCard(mission);
  // A passed check has two meanings: with a status the mission is already accepted and Done is
  // returned with nothing changed; without one it is an offer and goes on to be accepted.
  if (!can || mission.Has<TMissionStatus>()) return can;
  return AcceptMission(mission);
}

TActionResult CanChooseMissionPayload(TECSEntity mission, TECSEntity design) {
  R at = AtStep(mission, TMissionStatus::SelectingPayload);
  if (!at) return at;
  if (mission.Has<TFixedPayload>())
    return R::Refused(TRefusal::PayloadGiven, "Полезная нагрузка задана контрактом");
  if (design.IsNull() || !design.Has<TPayloadTemplate>())
    return R::Refused(TRefusal::WrongTarget, "Это не проект полезной нагрузки");
  R listed = ListedDesign(design, design.Has<TPayloadArchived>());
  if (!listed) return listed;
  // The fit is tested last, once the design is known to be a payload template that is neither
  // archived nor in development.
  if (!PayloadFitsMission(design, mission))
    return R::Refused(TRefusal::PayloadDoesNotFit, "Не подходит для миссии");
  return R::Done();
}

TActionResult ChooseMissionPayload(TECSEntity mission, TECSEntity design) {
  R can = CanChooseMissionPayload(mission, design);
  if (can) SelectPayloadForMission(mission, design);
  return can;
}

TActionResult CanBuildMissionPayload(TECSEntity mission) {
  R at = AtStep(mission, TMissionStatus::SelectingPayload);
  // One return serves two cases: at the wrong step `at` holds the refusal, and for a contract's
  // payload it holds Done, because such a payload needs neither a choice nor money.
  if (!at || mission.Has<TFixedPayload>()) return at;
  // Price and configuration are read from the mission's own payload entity, not from the saved
  // design it was chosen from.
  const TECSEntity payload{mission.World, mission.Get<TMission>().payload.Id};
  TPayloadConfig config;
  TPartData part;
  // The selection mark alone is not enough: the payload must also have a configuration with a hull
  // type and the part data that holds its cost and time.
  if (!mission.Has<TSelectedPayload>() || !payload.TryGet(config) || config.scType.IsNull() ||
      !payload.TryGet(part))
    return R::Refused(TRefusal::NoPayloadChosen, "Выберите полезную нагрузку");
  TECSWorld& world = *mission.World;
  // BuildMissionPayload works out the price the same way. The two must stay alike, or the check
  // would approve a sum other than the one charged.
  const int32_t cost = ApplyGlobalBonus(world, part.cost, TGlobalBonus::PayloadCost);
  return CheckMoney(world, cost);
}

TActionResult BuildMissionPayload(TECSEntity mission) {
  R can = CanBuildMissionPayload(mission);
  if (!can) return can;
  // A given payload skips BuildingPayload: no money is spent, no event is set, and the rocket can
  // be chosen in the same turn.
  if (mission.Has<TFixedPayload>()) {
    mission.Set(TMissionStatus::SelectingRocket);
    return can;
  }
  TECSWorld& world = *mission.World;
  const TPartData part = TECSEntity{&world, mission.Get<TMission>().payload.Id}.Get<TPartData>();
  const int32_t cost = ApplyGlobalBonus(world, part.cost, TGlobalBonus::PayloadCost);
  // The money is taken before the mission is written to, so a failed payment leaves it in
  // SelectingPayload without a completion event.
  if (!TrySpendMoney(world, cost)) return CheckMoney(world, cost);
  const int32_t time = ApplyGlobalBonus(world, part.time, TGlobalBonus::PayloadTime);
  // The event holds an absolute date, not a duration: at date 40 with a build time of 3 after the
  // bonus, it is set for 43.
  mission.Put(TFutureEvent{CurrentDate(world) + time, part.name + " завершено"});
  // Leaving SelectingPayload also closes the step: choosing another payload or paying a second
  // time is now refused by AtStep.
  mission.Set(TMissionStatus::BuildingPayload);
  return can;
}

TActionResult CanChooseMissionRocket(TECSEntity mission, TECSEntity design) {
  R at = AtStep(mission, TMissionStatus::SelectingRocket);
  if (!at) return at;
  if (design.IsNull() || !design.Has<TRocketTemplate>())
    return R::Refused(TRefusal::WrongTarget, "Это не проект ракеты");
  // Kick stages are rocket templates too, so the test above lets them through and they have to be
  // turned away by their own mark.
  if (design.Has<TIsRBDesign>())
    return R::Refused(TRefusal::IsAKickStage, "Разгонный блок выбирается отдельно");
  // `type` is value-initialised, so a design without a TRocketType is compared by the enum's zero
  // value and not by an undefined one.
  TRocketType type{};
  design.TryGet(type);
  if (type == TRocketType::Stages1 && !mission.Has<TSuborbital>())
    return R::Refused(TRefusal::OneStageSuborbitalOnly,
                      "Одноступенчатая ракета летает только на суборбитальные миссии");
  R listed = ListedDesign(design, design.Has<TRocketArchived>());
  if (!listed) return listed;
  const TRocketFit fit = RocketFitsMission(design, mission);
  if (!fit.fit) return R::Refused(TRefusal::RocketDoesNotFit, fit.reason);
  return R::Done();
}

TActionResult ChooseMissionRocket(TECSEntity mission, TECSEntity design) {
  R can = CanChooseMissionRocket(mission, design);
  // The status stays SelectingRocket, so the player may change the choice until BuildMissionRocket
  // is paid for.
  if (can) mission.Put(TSelectedRocket{design});
  return can;
}

TActionResult CanChooseKickStage(TECSEntity mission, TECSEntity design) {
  R at = AtStep(mission, TMissionStatus::SelectingRocket);
  if (!at) return at;
  // The mission's need is tested before the design, so a mission that needs no kick stage gives
  // this reason whatever is offered. A longest stage of 1 is refused; 2 goes on, unless the
  // mission is suborbital.
  if (LongestStageTime(mission) <= 1 || mission.Has<TSuborbital>())
    return R::Refused(TRefusal::NoKickStageNeeded, "Не требуется для миссии");
  if (design.IsNull() || !design.Has<TRocketTemplate>() || !design.Has<TIsRBDesign>())
    return R::Refused(TRefusal::NotAKickStage, "Это не разгонный блок");
  R listed = ListedDesign(design, design.Has<TRocketArchived>());
  if (!listed) return listed;
  // The rocket must be chosen first because the plan is worked out for the mission, the rocket and
  // the kick stage together.
  const TECSEntity rocket = SelectedRocketOf(mission);
  if (rocket.IsNull())
    return R::Refused(TRefusal::NoRocketChosen, "Сначала выберите ракету");
  const TKickStagePlan plan = KickStagePlan(mission, rocket, design);
  // The plan decides by `kickEnough`; the two figures only explain the refusal. With kickDv 1800
  // and kickNeeded 2100 the text says 1800 м/с are given and 2100 м/с needed.
  if (!plan.kickEnough)
    return R::Refused(TRefusal::KickStageDoesNotFit,
                      "Разгонный блок даст " + Num(plan.kickDv) + " м/с, нужно " +
                          Num(plan.kickNeeded) + " м/с");
  return R::Done();
}

TActionResult ChooseKickStage(TECSEntity mission, TECSEntity design) {
  R can = CanChooseKickStage(mission, design);
  if (can) mission.Put(TSelectedRB{design});
  return can;
}

TActionResult CanBuildMissionRocket(TECSEntity mission) {
  R at = AtStep(mission, TMissionStatus::SelectingRocket);
  if (!at) return at;
  const TECSEntity rocket = SelectedRocketOf(mission);
  TStageStats stats;
  // A chosen rocket without stage stats is answered like no rocket at all, since its cost, time
  // and reliability could not be read.
  if (rocket.IsNull() || !rocket.TryGet(stats))
    return R::Refused(TRefusal::NoRocketChosen, "Выберите ракету");
  const TMissionRocketCheck check = CheckMissionRocket(mission);
  // The rocket check reports through its text: an empty `error` means it passed, anything else is
  // shown to the player as it is.
  if (!check.error.empty()) return R::Refused(TRefusal::RocketDoesNotFit, check.error);
  TECSWorld& world = *mission.World;
  const int32_t cost = ApplyGlobalBonus(world, stats.cost, TGlobalBonus::RocketCost);
  if (R money = CheckMoney(world, cost); !money) return money;
  // Comes after the money, so a player short of both sees the money refusal first. A reliability
  // of 0 is refused, 1 passes.
  if (stats.reliability < 1)
    return R::Refused(TRefusal::DesignIncomplete, "Надежность ракеты ниже 1%");
  return R::Done();
}

TActionResult BuildMissionRocket(TECSEntity mission) {
  R can = CanBuildMissionRocket(mission);
  if (!can) return can;
  const TECSEntity rocket = SelectedRocketOf(mission);
  const TStageStats stats = rocket.Get<TStageStats>();
  TECSWorld& world = *mission.World;
  const int32_t cost = ApplyGlobalBonus(world, stats.cost, TGlobalBonus::RocketCost);
  if (!TrySpendMoney(world, cost)) return CheckMoney(world, cost);
  TRocketProject project;
  // The project is read only for its name in the event text; a rocket without one still gets
  // built.
  rocket.TryGet(project);
  const int32_t time = ApplyGlobalBonus(world, stats.time, TGlobalBonus::RocketTime);
  mission.Put(TFutureEvent{CurrentDate(world) + time, "Создание " + project.name + " завершено"});
  mission.Set(TMissionStatus::BuildingRocket);
  return can;
}

TActionResult CanPlanLaunch(TECSEntity mission, int32_t date) {
  TMissionStatus status;
  // Tested ahead of AtStep, which would refuse this status too but only with the general text;
  // here the date comes from the event BuildMissionRocket put on the mission.
  if (IsMission(mission) && mission.TryGet(status) && status == TMissionStatus::BuildingRocket) {
    TFutureEvent built;
    mission.TryGet(built);
    return R::Refused(TRefusal::WrongStep,
                      "Ракета ещё строится, она будет готова: " + FormatGameDate(built.v));
  }
  R at = AtStep(mission, TMissionStatus::SelectingLaunch);
  if (!at) return at;
  if (mission.Has<TPlannedLaunch>())
    return R::Refused(TRefusal::LaunchAlreadyPlanned, "Запуск уже запланирован");
  TECSWorld& world = *mission.World;
  const int32_t now = CurrentDate(world);
  // The current month is excluded and the last one included: at date 100 the dates 101 to 124
  // pass, while 100 and 125 are refused.
  if (date <= now || date > now + LaunchMonthsAhead)
    return R::Refused(TRefusal::LaunchMonthOutOfRange,
                      "Запуск можно назначить с " + FormatGameDate(now + 1) + " по " +
                          FormatGameDate(now + LaunchMonthsAhead));
  const TECSEntity rocket = SelectedRocketOf(mission);
  if (rocket.IsNull()) return R::Refused(TRefusal::NoRocketChosen, "Выберите ракету");
  TAddStagesStats lift;
  rocket.TryGet(lift);
  if (BuildingLevelOf(world, TBuildingKind::bkLaunchPad) < LaunchPadLevelFor(lift.need_launchpad))
    return R::Refused(TRefusal::LaunchPadTooSmall,
                      FormatText("Для запуска требуется %s стартовая площадка!",
                                 {LaunchSizeName(lift.need_launchpad)}));
  if (mission.Get<TMission>().crew > 0 &&
      BuildingLevelOf(world, TBuildingKind::bkCosmonautCenter) <= 0)
    return R::Refused(TRefusal::CosmonautCentreNeeded,
                      "Для запуска пилотируемой миссии требуется учебный центр!");
  const int32_t achieved = MissionAchievedDv(mission);
  // The rating decides; the needs are read only to explain it. With a delta_v of 9000, a penalty
  // of 400 for that month and 9100 achieved, the text asks for 9400 м/с.
  if (LaunchDateRating(mission, date, achieved) == TLaunchDateRating::ldrUnreachable) {
    TMissionRequirements needs;
    mission.TryGet(needs);
    return R::Refused(TRefusal::LaunchMonthUnreachable,
                      FormatGameDate(date) + " — Недостижимое: нужно " +
                          Num(needs.delta_v + LaunchPenalty(mission, date)) +
                          " м/с, ракета даёт " + Num(achieved) + " м/с");
  }
  return R::Done();
}

TActionResult PlanLaunch(TECSEntity mission, int32_t date) {
  R can = CanPlanLaunch(mission, date);
  if (!can) return can;
  TRocketProject project;
  SelectedRocketOf(mission).TryGet(project);
  // The plan and the event carry the same date and belong together; WithdrawLaunch takes both off.
  // The status stays SelectingLaunch, so TPlannedLaunch alone tells a planned launch from an
  // unplanned one.
  mission.Put(TPlannedLaunch{date});
  mission.Put(TFutureEvent{date, "Запуск " + project.name});
  RecordMissionMilestone(mission, "Запуск запланирован: " + mission.Get<TMission>().name + ", " +
                                      FormatGameDate(date));
  return can;
}

TActionResult CanWithdrawLaunch(TECSEntity mission) {
  R at = AtStep(mission, TMissionStatus::SelectingLaunch);
  if (!at) return at;
  if (!mission.Has<TPlannedLaunch>())
    return R::Refused(TRefusal::NoLaunchPlanned, "Запуск не запланирован");
  return at;
}

TActionResult WithdrawLaunch(TECSEntity mission) {
  R at = CanWithdrawLaunch(mission);
  if (!at) return at;
  mission.Remove<TPlannedLaunch>();
  // Left behind, the event would still announce the withdrawn month.
  if (mission.Has<TFutureEvent>()) mission.Remove<TFutureEvent>();
  return at;
}

TActionResult CanCancelMission(TECSEntity mission) {
  if (!IsMission(mission)) return R::Refused(TRefusal::WrongTarget, "Это не миссия");
  TMissionStatus status;
  if (!mission.TryGet(status)) return R::Refused(TRefusal::NotAccepted, "Миссия не принята");
  if (IsOver(status))
    return R::Refused(TRefusal::MissionOver, "Миссия завершена, её можно только убрать");
  return R::Done();
}

TActionResult CancelMission(TECSEntity mission) {
  R can = CanCancelMission(mission);
  // This is only a request: status, choices and events stay untouched here, so until it is handled
  // the mission still answers the other checks by its old status.
  if (can) mission.Put(TCancelMission{});
  return can;
}

TActionResult CanRemoveMission(TECSEntity mission) {
  if (!IsMission(mission)) return R::Refused(TRefusal::WrongTarget, "Это не миссия");
  TMissionStatus status;
  if (!mission.TryGet(status)) return R::Refused(TRefusal::NotAccepted, "Миссия не принята");
  // Lost contact alone does not make a mission removable: while a script runs or a problem roll is
  // still held, something remains to be played out or shown.
  const bool silent = mission.Has<TMissionLinkLost>() && !mission.Has<TScript>() &&
                      !mission.Has<TProblemRollResult>();
  if (!IsOver(status) && !silent)
    return R::Refused(TRefusal::MissionNotOver, "Миссия не завершена и связь с ней не потеряна");
  return R::Done();
}

TActionResult RemoveMission(TECSEntity mission) {
  R can = CanRemoveMission(mission);
  if (!can) return can;
  mission.Put(TRemoveFinishedMission{});
  return can;
}
