// The missions tab's pages, worked out from the world.
#include "present/mission_pages_shown.h"

#include <algorithm>

#include "mechanics/buildings/buildings.h"
#include "mechanics/design/payload_fit.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/missions/mission_launch_dates.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/display_texts.h"

namespace {

// How far ahead a launch can be planned (the planning action checks the same range).
constexpr int32_t LaunchMonthsAhead = 24;

// Ties a reference stored in a component to the mission's own world by its Id; null stays null.
// The other helpers here use it before reading a referenced entity.
TECSEntity InWorld(TECSEntity mission, TECSEntity ref) {
  return ref.IsNull() ? TECSEntity::Null() : TECSEntity{mission.World, ref.Id};
}

// Null both when the mission has no TMission and when no payload is set, so callers need one check
// for either.
TECSEntity PayloadOf(TECSEntity mission) {
  TMission data;
  return mission.TryGet(data) ? InWorld(mission, data.payload) : TECSEntity::Null();
}

TECSEntity SelectedRocketOf(TECSEntity mission) {
  TSelectedRocket rocket;
  return mission.TryGet(rocket) ? InWorld(mission, rocket.v) : TECSEntity::Null();
}

// A mission without a status reads as SelectingPayload. Where an unaccepted mission must be told
// apart, callers also check for TMissionStatus.
TMissionStatus StatusOf(TECSEntity mission) {
  TMissionStatus status = TMissionStatus::SelectingPayload;
  mission.TryGet(status);
  return status;
}

int32_t Reliability(TECSEntity part) {
  TPartReliability r;
  return !part.IsNull() && part.TryGet(r) ? r.v : 0;
}

// Gives default data for a null or incomplete part, so the page builders can read a weight or cost
// before anything is chosen.
TPartData PartOf(TECSEntity part) {
  TPartData data;
  if (!part.IsNull()) part.TryGet(data);
  return data;
}

// -1 stands for no event; code that compares months has to rule it out first.
int32_t EventMonth(TECSEntity mission) {
  TFutureEvent event;
  return mission.TryGet(event) ? event.v : -1;
}

// The progress of a step that takes `time` months and ends in the mission's event month.
TBuildProgress Building(TECSEntity mission, int32_t time) {
  const int32_t now = CurrentDate(*mission.World);
  // At least 1, so the bar has a length even when the step's time is 0 or unknown (-1).
  const int32_t maximum = std::max(time, 1);
  // In 64 bits: a stored event month may lie anywhere in the int32 range.
  const int64_t done = int64_t(now) + time - EventMonth(mission);
  // The step began `time` months before its event, so the part done is now + time - event. At
  // month 10, a 6-month step ending in month 13 has done 3 of 6. The clamp holds early and overdue
  // events to the bar's ends.
  return {true, int32_t(std::clamp<int64_t>(done, 0, maximum)), maximum};
}

std::string MonthsLeft(TECSEntity mission) {
  return FormatText("Идет создание, осталось месяцев: %d ",
                    {MonthsUntil(*mission.World, EventMonth(mission))});
}

// A design is offered when it is out of the archive and no longer in development. The caller
// passes the archive flag because payloads and rockets mark it with different components.
bool Listed(TECSEntity design, bool archived) { return !archived && !design.Has<TDesigning>(); }

// Explicit requirements come first, then a weight fixed by contract, then the text for no
// requirements. A mission with both TPayloadRequirement and TFixedPayload therefore shows the
// requirements.
std::string PayloadNeeds(TECSEntity mission, TECSEntity payload) {
  TPayloadRequirement need;
  if (mission.TryGet(need)) {
    std::string text = "Класс: " + SpacecraftClassName(need.scClass);
    // A device listed twice (a contract adding one its mission already needs) is still one
    // device to fit: the payload fits as soon as it carries it once.
    const int32_t count = std::clamp(need.deviceCount, 0, int32_t(need.devices.size()));
    std::vector<TECSEntity> devices;
    for (int32_t i = 0; i < count; ++i) {
      // References are tied to the mission's world before they are compared, so two entries for
      // one device come out equal.
      const TECSEntity device = InWorld(mission, need.devices[size_t(i)]);
      // A linear search keeps the devices in the order they were required; devices A, B, A are
      // listed as A, B.
      if (std::find(devices.begin(), devices.end(), device) == devices.end())
        devices.push_back(device);
    }
    for (size_t i = 0; i < devices.size(); ++i) {
      TDevice device;
      if (!devices[i].IsNull()) devices[i].TryGet(device);
      text += (i == 0 ? "\r\nПриборы: " : ", ") + device.name;
    }
    return text + "\r\nЭнергосистема: " + AllowedEnergyText(mission);
  }
  if (mission.Has<TFixedPayload>()) return "Задана контрактом: " + FormatMass(PartOf(payload).weight);
  return "Нет требований";
}

// Works before a payload or rocket is chosen. The delta-v is the mission's base requirement;
// MissionPreparationPageShown adds the penalty of a launch month.
std::string RocketNeeds(TECSEntity mission, TECSEntity payload) {
  TMissionRequirements needs;
  mission.TryGet(needs);
  // A contract's payload weighs nothing until one is chosen: no mass to name yet.
  const int32_t weight = PartOf(payload).weight;
  return "Масса ПН: " + (weight > 0 ? FormatMass(weight) : std::string("ПН не выбрана")) +
         "\r\nТребуемая ΔV: " +
         std::to_string(needs.delta_v) + " м/с" + "\r\nРазгонный блок: " +
         (MissionTakesKickStage(mission) ? "Требуется" : "Неприменим") +
         "\r\nДлительность миссии: " + Counted(LongestStageTime(mission), MonthForms);
}

std::string RatingText(TECSEntity mission, int32_t month, TLaunchDateRating rating) {
  // An unreachable month breaks out to the last return, which also covers a value outside the
  // enum. Only a suboptimal month needs its penalty worked out, as in "+120 м/с" for a penalty of
  // 120.
  switch (rating) {
    case TLaunchDateRating::ldrOptimal: return "Оптимальное";
    case TLaunchDateRating::ldrSuboptimal:
      return FormatText("+%d м/с", {LaunchPenalty(mission, month)});
    case TLaunchDateRating::ldrUnreachable: break;
  }
  return "Недостижимое";
}

// The suffix starts with its own separator, and an empty string means both are ready, so
// LaunchMonths can append it without a check.
std::string NotBuiltText(bool payloadReady, bool rocketReady) {
  if (!payloadReady && !rocketReady) return " · ПН и ракета не готовы";
  if (!payloadReady) return " · ПН не готова";
  if (!rocketReady) return " · ракета не готова";
  return "";
}

}  // namespace

// Having a TMissionStatus is what makes a mission accepted, so failed and completed missions are
// listed for as long as they keep it.
std::vector<TECSEntity> AcceptedMissions(TECSWorld& world) {
  std::vector<TECSEntity> missions;
  for (auto [mission, status] : world.Each<TMissionStatus>()) {
    (void)status;
    missions.push_back(mission);
  }
  return missions;
}

// Keeps the player's selection across a refresh: a mission still in the list stays selected, one
// that is gone or null gives way to the first, and an empty list gives null. The empty case must
// come first because front() needs an element.
TECSEntity KeptMission(const std::vector<TECSEntity>& missions, TECSEntity kept) {
  if (missions.empty()) return TECSEntity::Null();
  const auto found = std::find(missions.begin(), missions.end(), kept);
  return !kept.IsNull() && found != missions.end() ? *found : missions.front();
}

// Pages count from 0: payload, rocket, launch planning, flight. The default takes Launch, Flight,
// Failed and Complete to page 3.
int32_t MissionStatusPage(TMissionStatus status) {
  switch (status) {
    case TMissionStatus::SelectingPayload:
    case TMissionStatus::BuildingPayload: return 0;
    case TMissionStatus::SelectingRocket:
    case TMissionStatus::BuildingRocket: return 1;
    case TMissionStatus::SelectingLaunch: return 2;
    default: return 3;
  }
}

// While the rocket is being built the player may already look at the launch months, so this status
// reaches page 2 although its own page is 1. For other statuses both pages are the same.
int32_t MissionFurthestPage(TMissionStatus status) {
  return status == TMissionStatus::BuildingRocket ? 2 : MissionStatusPage(status);
}

std::vector<TECSEntity> MissionPayloadDesigns(TECSEntity mission) {
  std::vector<TECSEntity> designs;
  // A payload fixed by contract leaves nothing to choose, so the list is empty.
  if (mission.Has<TFixedPayload>()) return designs;
  for (auto [design, data] : mission.World->Each<TPayloadTemplate>()) {
    (void)data;
    // The cheap checks run first, and the fit is worked out only for designs that can be listed.
    if (Listed(design, design.Has<TPayloadArchived>()) && PayloadFitsMission(design, mission))
      designs.push_back(design);
  }
  return designs;
}

std::vector<TECSEntity> MissionRocketDesigns(TECSEntity mission) {
  std::vector<TECSEntity> designs;
  const bool suborbital = mission.Has<TSuborbital>();
  for (auto [design, data] : mission.World->Each<TRocketTemplate>()) {
    (void)data;
    // RB is the starting value, so a design without a TRocketType isn't taken for a launcher.
    TRocketType type = TRocketType::RB;
    design.TryGet(type);
    // Launchers have two to four stages; a single stage is accepted only for a suborbital mission.
    const bool launcher = type == TRocketType::Stages2 || type == TRocketType::Stages3 ||
                          type == TRocketType::Stages4 ||
                          (suborbital && type == TRocketType::Stages1);
    // Kick stages are kept out here and offered by MissionKickStageDesigns instead.
    if (launcher && !design.Has<TIsRBDesign>() && Listed(design, design.Has<TRocketArchived>()))
      designs.push_back(design);
  }
  return designs;
}

std::vector<TECSEntity> MissionKickStageDesigns(TECSWorld& world) {
  std::vector<TECSEntity> designs;
  for (auto [design, data] : world.Each<TIsRBDesign>()) {
    (void)data;
    // TIsRBDesign alone isn't enough: the entity must also be a saved template, finished and not
    // archived.
    if (design.Has<TRocketTemplate>() && Listed(design, design.Has<TRocketArchived>()))
      designs.push_back(design);
  }
  return designs;
}

// A kick stage applies when some stage lasts more than one month and the flight isn't suborbital.
// A longest stage of 1 month gives false, and 2 months gives true. RocketNeeds words its kick
// stage line from this.
bool MissionTakesKickStage(TECSEntity mission) {
  return LongestStageTime(mission) > 1 && !mission.Has<TSuborbital>();
}

// The hint and the cost block are chosen separately from the same status and contract flag.
// Progress is set only once the building has begun, and the build button only before it.
TMissionPayloadPageShown MissionPayloadPageShown(TECSEntity mission) {
  TMissionPayloadPageShown page;
  TECSWorld& world = *mission.World;
  const TECSEntity payload = PayloadOf(mission);
  const TPartData part = PartOf(payload);
  const bool fixed = mission.Has<TFixedPayload>();
  const TMissionStatus status = StatusOf(mission);
  // The contract is tested first, so its hint stays in every status. LightestPayloadForMission
  // serves only to tell whether a fitting design exists.
  if (fixed)
    page.Hint = "Полезная нагрузка задана контрактом: " + FormatMass(part.weight);
  else if (status != TMissionStatus::SelectingPayload)
    page.Hint = "Полезная нагрузка:";
  else if (!LightestPayloadForMission(mission).IsNull())
    page.Hint = "Выберите полезную нагрузку:";
  else
    page.Hint = "Нет подходящих ПН. Создайте во вкладке \"ПН\"";
  page.Reliability = Reliability(payload);

  if (status == TMissionStatus::BuildingPayload) {
    page.CostText = MonthsLeft(mission);
    // The build time comes from the payload's own part data and the end from the mission's event.
    page.Progress = Building(mission, part.time);
  } else if (status != TMissionStatus::SelectingPayload) {
    page.CostText = "Создание полезной нагрузки завершено";
    page.Progress = {true, 100, 100};
  } else if (fixed) {
    // A contract payload skips the building, so the button only moves the mission on.
    page.CostText = "Задана контрактом, создание не требуется";
    page.BuildShown = true;
    page.BuildText = "Продолжить";
  } else {
    TPayloadConfig config;
    // A payload entity may exist before a hull is chosen, so the payload counts as selected only
    // with a config whose scType is set.
    const bool hull = !payload.IsNull() && payload.TryGet(config) && !config.scType.IsNull();
    // The price shown includes the world's payload cost bonus.
    page.CostText = hull ? FormatText("Стоимость: %dK", {ApplyGlobalBonus(world, part.cost,
                                                                          TGlobalBonus::PayloadCost)})
                         : "Выберите полезную нагрузку";
    page.BuildShown = true;
    page.BuildText = "Собрать";
  }
  page.PayloadNeeds = PayloadNeeds(mission, payload);
  page.RocketNeeds = RocketNeeds(mission, payload);
  return page;
}

TMissionRocketPageShown MissionRocketPageShown(TECSEntity mission) {
  TMissionRocketPageShown page;
  const TMissionStatus status = StatusOf(mission);
  // The rocket page stays at its defaults until the payload is finished.
  if (status == TMissionStatus::SelectingPayload || status == TMissionStatus::BuildingPayload)
    return page;
  TECSWorld& world = *mission.World;
  const TECSEntity rocket = SelectedRocketOf(mission);
  TStageStats stats;
  // -1 marks a cost and time not known yet, and the SelectingRocket branch turns it into the
  // prompt to choose components.
  int32_t cost = -1;
  int32_t time = -1;
  if (!rocket.IsNull() && rocket.TryGet(stats)) {
    page.ReliabilityKnown = true;
    page.Reliability = stats.reliability;
    cost = ApplyGlobalBonus(world, stats.cost, TGlobalBonus::RocketCost);
    // The bonus applies first and the clamp after it, so the time stays within 1 to 24 months
    // whatever the bonus does.
    time = std::clamp(ApplyGlobalBonus(world, stats.time, TGlobalBonus::RocketTime), 1, 24);
  }
  if (status == TMissionStatus::SelectingRocket) {
    page.CostText = cost < 1 || time < 1
                        ? "Выберите компоненты ракеты"
                        : FormatText("Стоимость: %dK, время строительства: %s",
                                     {cost, Counted(time, MonthForms)});
    page.BuildShown = true;
    // The memo gives either the check's error or the approved set. The build button is shown in
    // both cases.
    const TMissionRocketCheck check = CheckMissionRocket(mission);
    if (!check.error.empty()) {
      page.Memo = check.error;
    } else {
      const TECSEntity payload = PayloadOf(mission);
      page.Memo = "Проект ракеты одобрен\r\n" +
                  FormatText("Нагрузка %s (%s)",
                             {PartOf(payload).name, ReliabilityText(payload)}) +
                  "\r\n";
      TSelectedRB kick;
      // The kick stage is optional, so its line appears only when one is selected.
      if (mission.TryGet(kick) && !kick.v.IsNull()) {
        const TECSEntity stage = InWorld(mission, kick.v);
        TStageStats kickStats;
        stage.TryGet(kickStats);
        page.Memo += FormatText("Разгонный блок %s (Надежность %d%%)",
                                {DesignName(stage), kickStats.reliability}) +
                     "\r\n";
      }
    }
  } else if (status == TMissionStatus::BuildingRocket) {
    page.CostText = MonthsLeft(mission);
    // Uses the bonus-adjusted time, the same one shown in the price line, as the length of the
    // bar.
    page.Progress = Building(mission, time);
  } else {
    page.CostText = "Создание ракеты завершено";
    page.Progress = {true, 100, 100};
  }
  return page;
}

// The first month in which the payload is there: -1 before its building starts, the event month
// while it is built, and the current month once it is done.
int32_t PayloadReadyMonth(TECSEntity mission) {
  const TMissionStatus status = StatusOf(mission);
  // The component is checked because StatusOf alone can't tell an unaccepted mission from one
  // selecting its payload.
  if (!mission.Has<TMissionStatus>() || status == TMissionStatus::SelectingPayload) return -1;
  if (status == TMissionStatus::BuildingPayload) return EventMonth(mission);
  return CurrentDate(*mission.World);
}

int32_t RocketReadyMonth(TECSEntity mission) {
  const TMissionStatus status = StatusOf(mission);
  // Compares by the order of the TMissionStatus values, so the statuses before the rocket's
  // building must stay declared before BuildingRocket.
  if (!mission.Has<TMissionStatus>() || status < TMissionStatus::BuildingRocket) return -1;
  if (status == TMissionStatus::BuildingRocket) return EventMonth(mission);
  return CurrentDate(*mission.World);
}

std::vector<TLaunchMonth> LaunchMonths(TECSEntity mission) {
  std::vector<TLaunchMonth> months;
  // Without a rocket at least being built there is nothing to rate, so the list is empty.
  if (!mission.Has<TMissionStatus>() || StatusOf(mission) < TMissionStatus::BuildingRocket)
    return months;
  const int32_t now = CurrentDate(*mission.World);
  // The delta-v and both ready months don't depend on the launch month, so they are worked out
  // once before the loop.
  const int32_t achieved = MissionAchievedDv(mission);
  const int32_t payloadReady = PayloadReadyMonth(mission);
  const int32_t rocketReady = RocketReadyMonth(mission);
  // Starts next month, since a launch can't be planned for the current one. At month 10 the list
  // runs from 11 to 34.
  for (int32_t m = now + 1; m <= now + LaunchMonthsAhead; ++m) {
    TLaunchMonth month;
    month.Month = m;
    month.Rating = LaunchDateRating(mission, m, achieved);
    month.Penalty = LaunchPenalty(mission, m);
    // -1 must be ruled out first, or every month would pass the comparison. With the payload ready
    // in month 14, month 13 is marked as not ready and 14 as ready.
    month.PayloadReady = payloadReady >= 0 && m >= payloadReady;
    month.RocketReady = rocketReady >= 0 && m >= rocketReady;
    month.Text = FormatGameDate(m) + " — " + RatingText(mission, m, month.Rating) +
                 NotBuiltText(month.PayloadReady, month.RocketReady);
    months.push_back(std::move(month));
  }
  return months;
}

// `chosen` is the month the player is looking at and counts only while no launch is planned; a
// stored plan takes its place. A negative value means no month.
TMissionPreparationPageShown MissionPreparationPageShown(TECSEntity mission, int32_t chosen) {
  TMissionPreparationPageShown page;
  if (!mission.Has<TMissionStatus>()) return page;
  const TMissionStatus status = StatusOf(mission);
  if (status < TMissionStatus::BuildingRocket) return page;
  TECSWorld& world = *mission.World;
  page.Active = true;
  TPlannedLaunch plan;
  const bool planned = mission.TryGet(plan);
  // Planned is set only while the launch can still be moved. A plan kept from a later status still
  // supplies the date below.
  page.Planned = planned && status == TMissionStatus::SelectingLaunch;
  const int32_t month = planned ? plan.date : chosen;
  const int32_t achieved = MissionAchievedDv(mission);
  TMissionRequirements needs;
  mission.TryGet(needs);
  // A negative achieved delta-v means there is none to show, so a dash appears instead.
  page.AvailableDv = achieved < 0 ? "-" : std::to_string(achieved);
  // The requirement includes the penalty of the month in view: 9000 with a penalty of 200 shows
  // 9200, and with no month it stays 9000.
  page.RequiredDv = std::to_string(needs.delta_v + (month >= 0 ? LaunchPenalty(mission, month) : 0));
  page.PayloadReliability = std::to_string(Reliability(PayloadOf(mission))) + "%";
  page.SelectedMonth = planned ? plan.date : -1;

  if (status == TMissionStatus::BuildingRocket) {
    // The months can be looked at while the rocket is built; planning waits for it.
    page.DatesEnabled = true;
    page.ButtonShown = true;
    page.ButtonText = "Одобрить план полета";
    // In this status RocketReadyMonth gives the month of the mission's event.
    page.MonthsText = "Ракета будет готова: " + FormatGameDate(RocketReadyMonth(mission));
    return page;
  }
  if (status == TMissionStatus::SelectingLaunch) {
    page.ButtonShown = true;
    TAddStagesStats lift;
    const TECSEntity rocket = SelectedRocketOf(mission);
    if (!rocket.IsNull()) rocket.TryGet(lift);
    // A launch pad below the rocket's need hides the button and explains why. The months stay open
    // for choosing, since DatesEnabled is set separately below.
    if (BuildingLevelOf(world, TBuildingKind::bkLaunchPad) <
        LaunchPadLevelFor(lift.need_launchpad)) {
      page.ButtonShown = false;
      page.LaunchpadWarning = FormatText("Для запуска требуется %s стартовая площадка!",
                                         {LaunchSizeName(lift.need_launchpad)});
    }
    TMission data;
    mission.TryGet(data);
    // Only a mission with a crew needs the cosmonaut centre. Both checks run, so a mission can
    // show both warnings at once.
    if (data.crew > 0 && BuildingLevelOf(world, TBuildingKind::bkCosmonautCenter) <= 0) {
      page.ButtonShown = false;
      page.CrewWarning = "Для запуска пилотируемой миссии требуется учебный центр!";
    }
    // A planned date is locked until the player chooses to move the launch.
    page.DatesEnabled = !planned;
    if (planned) {
      // A planned launch shows a fixed half-full bar; the months left are given in the text.
      page.Progress = {true, 50, 100};
      page.MonthsText = Counted(MonthsUntil(world, plan.date), MonthForms) + " до запуска";
      page.ButtonText = "Перенести запуск";
    } else {
      page.ButtonText = "Одобрить план полета";
    }
    return page;
  }
  // From here on the launch is ready or has taken place, so the bar is full and no button is
  // shown.
  page.Progress = {true, 100, 100};
  // A mission flown without a plan of its own (none kept) names no month.
  page.MonthsText = status == TMissionStatus::Launch ? "Готов к запуску!"
                    : planned ? "Запуск произведен: " + FormatGameDate(plan.date)
                              : "Запуск произведен";
  return page;
}
