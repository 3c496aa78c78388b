// Ground work on problems: ground tests, fixes and instrumentation, and their monthly results.
#include <string>

#include "mechanics/design/design_work.h"
#include "mechanics/journal/journal.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/random_source.h"

namespace {
// Starts paid work on a design's problem and applies the result when its time is up. The start
// functions return true only when the work has been paid for and recorded; a refusal returns false
// before anything is put on the problem. Tests and fixes share StartActivity, which leaves an
// activity and a dated event for TFinishProblemActions to pick up, while instrumentation is a flag
// set immediately.
constexpr int32_t GroundTestMonths = 2;
constexpr int32_t FixMonths = 1;
constexpr int32_t GroundTestInformation = 30;
constexpr int32_t FailedFixInformation = 15;

bool IsSolved(TECSEntity problem) {
  TProblemState state;
  // A problem without a state component counts as unsolved.
  return problem.TryGet(state) && state.solved;
}

// The common preconditions of every ground action.
bool CanWorkOn(TECSEntity design, TECSEntity problem) {
  return !design.IsNull() && design.Has<TProblems>() && !problem.IsNull();
}

// A ground test or a fix: one at a time per problem, never on a solved one.
bool StartActivity(TECSEntity design, TECSEntity problem, int32_t xp, TProblemAction action,
                   int32_t months, const std::string& caption) {
  // These tests come before the spending, so a wrong target, work under way or a solved problem
  // costs no experience.
  if (!CanWorkOn(design, problem) || problem.Has<TProblemActivity>() || IsSolved(problem))
    return false;
  if (!SpendDesignXP(design, xp)) return false;
  problem.Put(TProblemActivity{action});
  // Dates count in months: a fix begun at 12 falls due at 13, a ground test at 14.
  problem.Put(TFutureEvent{CurrentDate(*problem.World) + months, caption + ProblemName(problem)});
  return true;
}
}  // namespace

bool StartGroundTest(TECSEntity design, TECSEntity problem) {
  return StartActivity(design, problem, GroundTestXPCost, TProblemAction::paGroundTest,
                       GroundTestMonths, "Наземные испытания: ");
}

bool StartFix(TECSEntity design, TECSEntity problem) {
  return StartActivity(design, problem, FixXPCost, TProblemAction::paFix, FixMonths,
                       "Устранение проблемы: ");
}

bool InstrumentProblem(TECSEntity design, TECSEntity problem) {
  if (!CanWorkOn(design, problem)) return false;
  TProblemState state;
  problem.TryGet(state);
  // The flags are tested before paying, so a second instrumentation is refused without taking
  // experience again.
  if (state.solved || state.instrumented) return false;
  if (!SpendDesignXP(design, InstrumentXPCost)) return false;
  state.instrumented = true;
  problem.Put(state);
  AddJournalEntry(*problem.World, TJournalKind::jkProblem, problem,
                  "Проблема " + ProblemName(problem) + " оснащена датчиками к следующему полёту");
  return true;
}

std::unique_ptr<TECSFilter> TFinishProblemActions::Filter() {
  auto f = FWorld->Filter();
  f->Include<TFutureEventComplete>().Include<TProblemActivity>();
  return f;
}

void TFinishProblemActions::Process(TECSEntity e) {
  const TProblemAction action = e.Get<TProblemActivity>().action;
  const std::string name = ProblemName(e);
  switch (action) {
    case TProblemAction::paNone: return;
    case TProblemAction::paGroundTest: {
      const int32_t gain = AddProblemInformation(e, GroundTestInformation);
      AddProblemLogNow(e, "Наземные испытания: получена информация");
      AddNotificationAbout(*FWorld, {TJournalKind::jkProblem, e}, "Испытания %s: +%d%% информации",
                           name, gain);
      break;
    }
    case TProblemAction::paFix: {
      // The draw runs from 0 to 99, so with a chance of 45 the values 0 to 44 succeed.
      if (Random(100) < FixChance(e)) {
        // Put replaces the whole state, so an instrumented mark does not outlast the fix.
        e.Put(TProblemState{true, false});
        AddProblemLogNow(e, "Проблема устранена");
        AddNotificationAbout(*FWorld, {TJournalKind::jkProblem, e}, "Проблема %s устранена", name);
      } else {
        const int32_t gain = AddProblemInformation(e, FailedFixInformation);
        AddProblemLogNow(e, "Не удалось устранить");
        AddNotificationAbout(*FWorld, {TJournalKind::jkProblem, e},
                             "Не удалось устранить %s (+%d%% информации)", name, gain);
      }
      break;
    }
  }
  // Removed after either outcome, so a failed fix can be tried again; while the activity remains,
  // StartActivity returns false.
  e.Remove<TProblemActivity>();
}
