// Starting the launch and stage scripts, playing their lines, and losing a mission.
#include "mechanics/flight/launch_script.h"

#include <algorithm>

#include "mechanics/flight/launch_telemetry.h"
#include "mechanics/journal/journal.h"
#include "mechanics/turn/calendar_messages.h"

namespace {

// Starts the flight scripts, hands out their lines one at a time and ends a flight that is lost.
// Both starters wipe the log and the fired problems before putting a fresh TScript, then tell the
// journal, which resets its count of checks. The launch starter also moves instrumented marks from
// the designs to the mission. Losing a mission strips the script and problem components and closes
// the flight record.
constexpr int32_t ListCapacity = int32_t(std::tuple_size_v<TEntitiesArray>);

// The instrumented marks of a launch-vehicle design move to the mission's list (as far as it
// holds); every marked problem loses its mark, listed or not.
void TakeInstrumentedProblems(TECSEntity design, TMissionInstrumented& list, bool& moved) {
  TProblems problems;
  if (design.IsNull() || !design.TryGet(problems)) return;
  const int32_t count = std::clamp(problems.count, 0, ListCapacity);
  for (int32_t i = 0; i < count; ++i) {
    const TECSEntity problem = problems.items[size_t(i)];
    // The state is edited in place through the storage. Solved problems are passed over, so they
    // are neither listed nor changed.
    TProblemState* state = problem.World->Storage<TProblemState>().TryRef(problem.Id);
    if (state == nullptr || state->solved || !state->instrumented) continue;
    state->instrumented = false;
    moved = true;
    // A full list loses only the listing: by now the mark is already spent and moved is set.
    if (list.count < ListCapacity) list.items[size_t(list.count++)] = problem;
  }
}

void RemoveFiredProblems(TECSEntity mission) {
  if (mission.Has<TStageFiredProblems>()) mission.Remove<TStageFiredProblems>();
}

}  // namespace

void StartLaunchScript(TECSEntity mission) {
  ClearMissionMessages(mission);
  // The old list goes first, so a launch that takes no marks leaves the mission without one
  // instead of with an earlier launch's.
  if (mission.Has<TMissionInstrumented>()) mission.Remove<TMissionInstrumented>();
  TMissionInstrumented list;
  bool moved = false;
  TSelectedRocket rocket;
  TSelectedRB kick;
  if (mission.TryGet(rocket)) TakeInstrumentedProblems(rocket.v, list, moved);
  if (mission.TryGet(kick)) TakeInstrumentedProblems(kick.v, list, moved);
  if (moved) mission.Add(list);
  RemoveFiredProblems(mission);
  mission.Put(MakeScript(LaunchScriptLines(), true));
  RecordLaunchStarted(mission);
}

void StartStageScript(TECSEntity mission) {
  ClearMissionMessages(mission);
  RemoveFiredProblems(mission);
  // Orbit lines are the fallback when no valid stage is being flown. The index counts from 1, so
  // index 2 reads stages[1].
  TMissionStageKind kind = TMissionStageKind::mskOrbit;
  TCurrentStage current;
  TMissionStages stages;
  if (mission.TryGet(current) && mission.TryGet(stages) && current.index >= 1 &&
      current.index <= stages.count && current.index <= ListCapacity) {
    TMissionStage stage;
    if (stages.stages[size_t(current.index - 1)].TryGet(stage)) kind = stage.kind;
  }
  mission.Put(MakeScript(StageScriptLines(kind), false));
  RecordScriptStarted(mission);
}

std::string NextScriptLine(TScript& script) {
  const int32_t count = std::clamp(script.count, 0, int32_t(script.lines.size()));
  // With four lines, next runs from 1 to 4 and then rests at 5, where further calls return empty
  // text.
  if (script.next < 1 || script.next > count) return {};
  return script.lines[size_t(script.next++ - 1)];
}

void ClearStageResult(TECSEntity mission) {
  if (mission.Has<TStageComplete>()) mission.Remove<TStageComplete>();
}

void LoseMission(TECSEntity mission) {
  if (mission.Has<TScript>()) mission.Remove<TScript>();
  if (mission.Has<TStageComplete>()) mission.Remove<TStageComplete>();
  if (mission.Has<TMissionPendingProblem>()) mission.Remove<TMissionPendingProblem>();
  if (mission.Has<TProblemRollResult>()) mission.Remove<TProblemRollResult>();
  if (mission.Has<TProblemFound>()) mission.Remove<TProblemFound>();
  // FinishScript looks for this status and then pays no reward and starts no further stage.
  mission.Put(TMissionStatus::Failed);
  // The cause is the problem that fired and is being resolved, when one is.
  std::string cause;
  // The last firing names the cause only while it is unresolved, so a loss has to be recorded
  // before RecordProblemResolved marks it.
  if (const TFlightRecord* r = OpenFlightRecord(mission);
      r != nullptr && !r->fired.empty() && !r->fired.back().resolved)
    cause = "проблема «" + r->fired.back().name + "»";
  RecordMissionEnded(mission, TFlightOutcome::moFailed, cause);
}
