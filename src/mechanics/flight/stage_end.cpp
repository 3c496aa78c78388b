// The end of a script: the launch leads into flight, a stage pays its share and hands over to the
// next stage, now or after a wait.
#include <algorithm>

#include "mechanics/flight/launch_script.h"
#include "mechanics/flight/stage_reward.h"
#include "mechanics/journal/journal.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/display_texts.h"

namespace {

// Closes a script that has played out and decides what the mission does next. FinishScript takes
// the script off, marks the result as a success and branches on whether it was the launch. A
// launch leads to stage 1, or completes a mission that has no stages; a stage pays its share and
// then advances at once, schedules a wait or completes the mission. A mission already marked
// Failed takes none of these paths.
constexpr int32_t ListCapacity = int32_t(std::tuple_size_v<TEntitiesArray>);

int32_t StageCount(const TMissionStages& stages) { return std::clamp(stages.count, 0, ListCapacity); }

// Counts from 1; an index outside the list gives a default stage, so callers need no range check.
TMissionStage StageAt(const TMissionStages& stages, int32_t index) {
  TMissionStage stage;
  if (index >= 1 && index <= StageCount(stages)) stages.stages[size_t(index - 1)].TryGet(stage);
  return stage;
}

// "Проблема на этапе … - устранена" when a problem of this script is still marked.
void ReportSettledProblem(TECSEntity mission, const std::string& stageName) {
  if (!mission.Has<TProblemFound>()) return;
  AddMissionMessageText(mission, "Проблема на этапе " + stageName + " - устранена");
  mission.Remove<TProblemFound>();
}

void FinishLaunch(TECSEntity mission) {
  ClearMissionMessages(mission);
  ReportSettledProblem(mission, "выведения");
  AddMissionMessageText(mission, LaunchResultName(TStageResult::Success));
  AddMissionMessageText(mission, "Нет эффекта на миссию");
  TMissionStages stages;
  mission.TryGet(stages);
  // With no stages to split the reward between, the launch itself pays all 100 percent and ends
  // the mission.
  if (StageCount(stages) == 0) {
    GrantStageReward(mission, 100);
    mission.Put(TMissionStatus::Complete);
    RecordMissionEnded(mission, TFlightOutcome::moComplete, {});
    return;
  }
  RecordMissionMilestone(
      mission, mission.Get<TMission>().name + ": " + LaunchResultName(TStageResult::Success));
  mission.Put(TMissionStatus::Flight);
  mission.Put(TCurrentStage{1});
}

void FinishStage(TECSEntity mission) {
  ClearMissionMessages(mission);
  TMissionStages stages;
  TCurrentStage current;
  // The last index is used so that the test for a next stage below fails and the mission
  // completes.
  mission.TryGet(stages);
  // Without a stage being flown the mission has nothing further to fly.
  if (!mission.TryGet(current)) current.index = StageCount(stages);
  const TMissionStage stage = StageAt(stages, current.index);
  ReportSettledProblem(mission, stage.name);
  AddMissionMessageText(mission, StageResultName(TStageResult::Success));

  int32_t share = stage.percent;
  // The halving is used up by this one stage. Integer division rounds down, so a share of 35
  // becomes 17.
  if (mission.Has<TLandingRewardHalf>()) {
    share /= 2;
    mission.Remove<TLandingRewardHalf>();
  }
  const bool reduced = mission.Has<TReducedMission>();
  // A reduced mission overrides the halving, and its tag stays on, so later stages pay nothing
  // either.
  if (reduced) share = 0;
  AddMissionMessageText(mission, "Нет эффекта на миссию");
  RecordStageResult(mission, stage.name, share);
  if (share > 0)
    GrantStageReward(mission, share);
  else if (reduced)
    AddMissionMessageText(mission, "Сокращённая миссия: награда за этап не начисляется.");

  if (current.index >= 1 && current.index < StageCount(stages)) {
    const TMissionStage next = StageAt(stages, current.index + 1);
    // Equal times mean the stages follow without a pause, so the index moves on right here.
    if (next.time == stage.time) {
      mission.Put(TCurrentStage{current.index + 1});
    } else {
      TMission m;
      mission.TryGet(m);
      // Stage times are offsets within the mission, so only their difference is waited: from time
      // 2 to time 5 the event falls 3 after the current date. TCurrentStage still names the
      // finished stage on this path.
      const int32_t wait = next.time - stage.time;
      mission.Put(TFutureEvent{CurrentDate(*mission.World) + wait, "Следующий этап " + m.name});
    }
    return;
  }
  mission.Put(TMissionStatus::Complete);
  RecordMissionEnded(mission, TFlightOutcome::moComplete, {});
}

}  // namespace

void FinishScript(TECSEntity mission) {
  TMissionStatus status{};
  if (mission.TryGet(status) && status == TMissionStatus::Failed) {
    if (mission.Has<TScript>()) mission.Remove<TScript>();
    return;
  }
  TScript script;
  // The launch flag has to be read before the script is removed on the next line.
  const bool atLaunch = mission.TryGet(script) && script.atLaunch;
  if (mission.Has<TScript>()) mission.Remove<TScript>();
  if (!mission.Has<TStageComplete>()) mission.Add(TStageComplete{TStageResult::Success});
  if (atLaunch)
    FinishLaunch(mission);
  else
    FinishStage(mission);
}
