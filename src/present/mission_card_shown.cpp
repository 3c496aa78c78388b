// What a mission card and a station card show.
#include "present/mission_card_shown.h"

#include <algorithm>

#include "mechanics/actions/mission_actions.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/turn/calendar.h"
#include "model/components.h"
#include "present/mission_summary_shown.h"

namespace {
// A mission without an event gives an empty string, which in turn makes MissionCardShown hide the
// second line.
std::string MonthsLeft(TECSEntity mission) {
  TFutureEvent event;
  if (!mission.TryGet(event)) return {};
  return "осталось " + std::to_string(MonthsUntil(*mission.World, event.v)) + " мес.";
}

std::string RewardText(TECSEntity mission) {
  std::string text;
  // Puts two spaces between pieces but none before the first, so the pieces that don't apply leave
  // no gap.
  auto part = [&text](const std::string& piece) {
    if (!text.empty()) text += "  ";
    text += piece;
  };
  TMissionReward reward;
  if (mission.TryGet(reward)) {
    // Widened to 64 bits before multiplying, so large stored values can't overflow. 100 a month
    // for 12 months shows as 1200🧪, and a zero or negative total is left out.
    const int64_t science = int64_t(reward.MonthScience) * reward.Months;
    if (science > 0) part(std::to_string(science) + "🧪");
    if (reward.support > 0) part(std::to_string(reward.support) + "❤");
    if (reward.money > 0) part(std::to_string(reward.money) + "K🪙");
  }
  TIncomeOnComplete income;
  // The monthly income is promised only until the mission carries TPrimaryFinished.
  if (mission.TryGet(income) && !mission.Has<TPrimaryFinished>())
    part("+" + std::to_string(income.science) + "🧪/мес");
  return text;
}

// Falls back to the general "in flight" text whenever the stages, the current stage or its data
// can't be read, so the card's first line still has a caption.
std::string StageName(TECSEntity mission) {
  TMissionStages stages;
  TCurrentStage current;
  if (!mission.TryGet(stages) || !mission.TryGet(current)) return "В полете";
  // The stored count is held to the array's size. With three stages, current.index 3 reads element
  // 2, while 0 or 4 falls back.
  const int32_t count = std::min(stages.count, int32_t(stages.stages.size()));
  const int32_t index = current.index - 1;  // stages are counted from 1
  TMissionStage stage;
  if (index >= 0 && index < count && stages.stages[size_t(index)].TryGet(stage)) return stage.name;
  return "В полете";
}

// First line and extra line of an accepted mission.
std::array<std::string, 2> StatusLines(TECSEntity mission, TMissionStatus status) {
  // Each status returns its own pair, and an empty second string means there is no extra line. The
  // return after the switch covers a value outside the listed ones.
  switch (status) {
    case TMissionStatus::SelectingPayload: return {"Выберите нагрузку", ""};
    case TMissionStatus::BuildingPayload: return {"Строительство нагрузки", MonthsLeft(mission)};
    case TMissionStatus::SelectingRocket: return {"Выберите ракету", ""};
    case TMissionStatus::BuildingRocket: return {"Строительство ракеты", MonthsLeft(mission)};
    case TMissionStatus::SelectingLaunch: {
      TPlannedLaunch planned;
      // SelectingLaunch covers both a date not chosen yet and a launch already planned;
      // TPlannedLaunch tells them apart.
      if (!mission.TryGet(planned)) return {"Выберите дату запуска", ""};
      return {"Запуск через", std::to_string(MonthsUntil(*mission.World, planned.date)) + " мес."};
    }
    case TMissionStatus::Launch: return {"Готов к запуску", ""};
    case TMissionStatus::Flight: return {StageName(mission), MonthsLeft(mission)};
    case TMissionStatus::Failed: return {"Провалена", ""};
    case TMissionStatus::Complete: return {"Завершена", ""};
  }
  return {"", ""};
}

bool IsOver(TMissionStatus status) {
  return status == TMissionStatus::Failed || status == TMissionStatus::Complete;
}

// Zero or less is ready, 1 is possible, and 2 or more is missing.
TDotState DotOf(int32_t state) {
  return state <= 0 ? TDotState::Ready : state == 1 ? TDotState::Possible : TDotState::Missing;
}

// The station's missions (repair first, then supply), in storage order.
template <class Link, class Visit> void EachStationMission(TECSEntity station, Visit&& visit) {
  // Link is the component that ties a mission to its station through its target field, so one loop
  // serves both repair and supply missions. The visitor runs during the iteration.
  for (auto [mission, link] : station.World->Each<Link>())
    if (link.target == station) visit(mission);
}

}  // namespace

// Tells three cases apart by components: with TMissionStatus the mission is accepted, with
// TPrimaryFinished alone it is over, and otherwise it is an offer. The mission must carry
// TMission, which is read without a check.
TMissionCardShown MissionCardShown(TECSEntity mission) {
  TMissionCardShown view;
  const TMission m = mission.Get<TMission>();
  view.Body = m.body;
  view.Name = (mission.Has<TIsPrimary>() ? "ЭТАП: " : "") + m.name;
  view.Description = m.desc;
  view.Reward = RewardText(mission);
  view.Reduced = mission.Has<TReducedMission>();
  TMissionStatus status;
  if (mission.TryGet(status)) {
    view.Accepted = true;
    view.Lines = StatusLines(mission, status);
    // The first line is shown for every accepted mission, the second only when StatusLines gave it
    // a text.
    view.LineShown = {true, !view.Lines[1].empty()};
    view.Highlight = MissionNeedsAction(mission);
    // A finished mission is tested first, so its caption doesn't depend on the highlight.
    view.Button = IsOver(status) ? "Завершено" : view.Highlight ? "Перейти" : "Посмотреть";
  } else if (mission.Has<TPrimaryFinished>()) {
    view.Button = "Завершено";
  } else {
    // An offer shows its requirements in place of a status: the first line and dot are for the
    // payload, the second line is the delta-v and its dot the rocket.
    const TMissionSummaryShown summary = MissionSummaryShown(mission);
    view.Lines = {summary.payloadText, summary.deltaVText};
    view.LineShown = {true, true};
    view.DotsShown = true;
    view.Dots = {DotOf(summary.payloadState), DotOf(summary.rocketState)};
    view.Button = CanAcceptMission(mission) ? "Принять" : "Заблокировано";
  }
  return view;
}

// One pass over the links keeps both the first mission met and the first accepted one, and the
// accepted one wins. With an unaccepted repair and an accepted supply mission, the result is the
// supply mission.
TECSEntity StationCardMission(TECSEntity station) {
  TECSEntity first, accepted;
  // The world is checked here because EachStationMission reads through it at once.
  if (station.IsNull() || station.World == nullptr) return first;
  auto consider = [&](TECSEntity mission) {
    if (first.IsNull()) first = mission;
    if (accepted.IsNull() && mission.Has<TMissionStatus>()) accepted = mission;
  };
  // Repairs are visited before supplies, and this order gives repairs their precedence in both
  // choices.
  EachStationMission<TRepairMission>(station, consider);
  EachStationMission<TResupplyMission>(station, consider);
  return accepted.IsNull() ? first : accepted;
}
