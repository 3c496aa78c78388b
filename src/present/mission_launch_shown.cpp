// What the mission launch page shows of a mission's flight.
#include "present/mission_launch_shown.h"

#include <algorithm>

#include "mechanics/actions/mission_flight_actions.h"
#include "mechanics/effects/effect_apply.h"
#include "mechanics/flight/launch_problems.h"
#include "mechanics/flight/launch_script.h"
#include "mechanics/session/flight_steps.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"

namespace {

// The mission's stage at a 1-based index (the null handle when there is none).
TECSEntity StageAt(TECSEntity mission, int32_t index) {
  TMissionStages stages;
  // Stages count from 1, so index 1 reads element 0. The upper limit is the stored count but at
  // most 15, which keeps a bad count from reading further.
  if (!mission.TryGet(stages) || index < 1 || index > std::min<int32_t>(stages.count, 15))
    return TECSEntity::Null();
  return TECSEntity{mission.World, stages.stages[size_t(index - 1)].Id};
}

// A missing stage counts as time 0, so the wait below can be worked out without checking for a
// next stage.
int32_t StageTime(TECSEntity mission, int32_t index) {
  TMissionStage stage;
  const TECSEntity e = StageAt(mission, index);
  return !e.IsNull() && e.TryGet(stage) ? stage.time : 0;
}

}  // namespace

// Copies the flight state first, then derives the visible controls from it. The order matters: the
// wait and remove controls depend on the button flags set before them.
TMissionLaunchShown MissionLaunchShown(TECSEntity mission, bool animating) {
  TMissionLaunchShown v;
  const TMissionFlightState f = MissionFlightState(mission);
  if (!f.Launched()) return v;
  v.Shown = true;
  v.OpensViewer = f.Status == TMissionStatus::Launch;
  v.Script = f.Script;
  v.Pending = f.Pending;
  v.Rolled = f.Rolled;
  v.LinkLost = f.LinkLost;
  v.StageDone = f.StageDone;
  v.Waiting = f.Waiting;
  v.Over = f.Over();

  if (f.HasStage) {
    TMissionStage stage;
    const TECSEntity e = StageAt(mission, f.StageIndex);
    // If the stage can't be read its name stays empty, but the caption still gives its number.
    if (!e.IsNull()) e.TryGet(stage);
    v.Caption = FormatText("Этап %d: %s", {f.StageIndex, stage.name});
    v.LaunchCaption = "Автовыбор";
  } else {
    v.Caption = "День пуска";
    v.LaunchCaption = "Запуск";
  }

  // The chance is asked for only while a problem is pending and its reference isn't null;
  // otherwise it stays 0.
  if (f.Pending) {
    TMissionPendingProblem pending;
    mission.TryGet(pending);
    if (!pending.prob.IsNull())
      v.FailChance = ProblemFailChance(TECSEntity{mission.World, pending.prob.Id}, mission);
  }
  v.FailChance = std::clamp(v.FailChance, 0, 100);
  v.ChancesVisible = f.Pending || f.Rolled;
  v.RollVisible = f.Rolled;
  // Without a stored result Roll stays 0, which lies outside the 1 to 100 of a real roll.
  if (TProblemRollResult roll; mission.TryGet(roll)) v.Roll = std::clamp(roll.roll, 1, 100);

  v.LaunchVisible = f.CanFly();
  // Hidden while the roll animation runs, like the next-stage button, so the player can't act
  // before the roll has been shown.
  v.FixVisible = f.CanResolve() && !animating;
  // A chance of 0 or 100 leaves nothing to roll for, and the caption states the outcome. A chance
  // of 35 isn't certain and gets the caption for acting.
  v.FixCertain = v.FailChance <= 0 || v.FailChance >= 100;
  v.FixCaption = v.FailChance >= 100 ? "Провал"
                 : v.FailChance <= 0 ? "Проблема решена"
                                     : "Действовать";
  v.NextStageVisible = f.CanMoveOn() && !animating;

  // The wait is shown only when no button offers a step, so the three flags must be set before
  // this line.
  v.WaitVisible = !v.NextStageVisible && !v.LaunchVisible && !v.FixVisible && f.Waiting;
  if (v.WaitVisible) {
    TFutureEvent event;
    mission.TryGet(event);
    // The bar's length is the time between this stage and the next, at least 1 so that it is never
    // empty. Stages at months 2 and 8 give 6; with the event 2 months away, left is 2 and the
    // value is 4.
    v.WaitMaximum =
        std::max(1, StageTime(mission, f.StageIndex + 1) - StageTime(mission, f.StageIndex));
    // Held to the bar's range, so an event already past gives 0 left and a distant or odd one
    // can't make WaitValue negative.
    const int32_t left = std::clamp(event.v - CurrentDate(*mission.World), 0, v.WaitMaximum);
    v.WaitValue = v.WaitMaximum - left;
    v.WaitText = FormatText("%d месяцев до следующего этапа", {left});
  }

  v.RemoveVisible =
      !v.NextStageVisible && (v.Over || (f.LinkLost && !f.Script && !f.Rolled));
  // The script stops ticking as soon as a problem, a roll, a lost link or the mission's end needs
  // the page.
  v.ScriptTicks = f.Script && !f.Pending && !f.Rolled && !f.LinkLost && !v.Over;

  v.MemoVisible = f.Script || f.Pending || f.Rolled || f.StageDone || f.LinkLost || v.Over;
  // While a script runs the memo isn't rebuilt and Log stays empty.
  v.MemoRebuilt = v.MemoVisible && !f.Script;
  if (v.MemoRebuilt) v.Log = MissionMessages(mission);
  if (TScript script; mission.TryGet(script)) {
    // The lines before script.next count as shown, so next = 4 gives the first three. The clamp
    // keeps the range within the stored count and at most 24, and next = 0 gives none.
    const int32_t shown = std::clamp(script.next - 1, 0, std::min<int32_t>(script.count, 24));
    v.ScriptSoFar.assign(script.lines.begin(), script.lines.begin() + shown);
    for (std::string& line : MissionMessages(mission)) v.ScriptSoFar.push_back(std::move(line));
  }

  // Damage is listed only between events, when no script, problem, roll or finished stage is on
  // the page. The heading goes in only if there is damage.
  if (!f.Script && !f.Pending && !f.Rolled && !f.StageDone) {
    std::vector<std::string> damage = ActiveDamageLines(mission);
    if (!damage.empty()) {
      v.EffectsVisible = true;
      v.Effects.reserve(damage.size() + 1);
      v.Effects.push_back("Активные повреждения:");
      for (std::string& line : damage) v.Effects.push_back(std::move(line));
    }
  }
  return v;
}
