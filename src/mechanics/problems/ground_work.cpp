// Ground work on problems: ground tests, fixes and instrumentation, and their monthly results.
#include "mechanics/problems/ground_work.h"

#include <string>

#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "mechanics/design/design_work.h"
#include "mechanics/journal/journal.h"
#include "mechanics/problems/problem_info.h"
#include "model/random_source.h"

namespace {

using R = TActionResult;

// Spends a design's experience on one of its problems and later settles the outcome. A test or fix
// passes a chain of checks, pays, then puts an activity and a future event on the problem; once
// that event completes, the turn system reads the activity, applies the result and removes it.
// Instrumentation takes effect at once and leaves no activity. Each action repeats its own check
// before spending, so a caller need not have asked first.
constexpr int32_t GroundTestMonths = 2;
constexpr int32_t FixMonths = 1;
constexpr int32_t GroundTestInformation = 30;
// A failed fix still brings information, half of what a ground test is given.
constexpr int32_t FailedFixInformation = 15;

// What every ground action needs: a discovered, unsolved problem of a design with problems.
R Workable(TECSEntity design, TECSEntity problem) {
  // The order matters: the handles are tested before any component is read, and discovery before
  // the solved flag, so an undiscovered problem is refused as unknown whatever its state.
  if (design.IsNull() || design.World == nullptr || !design.Has<TProblems>() || problem.IsNull())
    return R::Refused(TRefusal::WrongTarget, "Это не проблема проекта");
  TProblemInfo info;
  if (!problem.TryGet(info) || info.known.Empty())
    return R::Refused(TRefusal::ProblemUnknown, "Проблема ещё не обнаружена");
  TProblemState state;
  if (problem.TryGet(state) && state.solved)
    return R::Refused(TRefusal::ProblemSolved, "Проблема уже устранена");
  return R::Done();
}

R Affordable(TECSEntity design, int32_t cost) {
  TDesignXP xp;
  design.TryGet(xp);
  // An exact balance is enough: a fix priced at 4 passes with 4 points and is refused with 3.
  if (xp.xp >= cost) return R::Done();
  return R::Refused(TRefusal::NotEnoughExperience, "Не хватает опыта: нужно " +
                                                       std::to_string(cost) + "🔧, есть " +
                                                       std::to_string(xp.xp) + "🔧");
}

// A ground test or a fix: one piece of work at a time on a problem.
R CanStartActivity(TECSEntity design, TECSEntity problem, int32_t cost) {
  R can = Workable(design, problem);
  if (!can) return can;
  // The activity stays until TFinishProblemActions removes it, so a fix cannot start while a test
  // runs, nor a test during a fix.
  if (problem.Has<TProblemActivity>())
    return R::Refused(TRefusal::ProblemWorkUnderWay, "Работа над проблемой уже идёт");
  return Affordable(design, cost);
}

R StartActivity(TECSEntity design, TECSEntity problem, int32_t xp, TProblemAction action,
                int32_t months, const std::string& caption) {
  R can = CanStartActivity(design, problem, xp);
  if (!can) return can;
  // The check covered the price.
  if (!SpendDesignXP(design, xp)) return Affordable(design, xp);
  // The two components work as a pair: the activity says what to settle, the event says when. A
  // test begun at date 40 is due at 42, a fix at 41.
  problem.Put(TProblemActivity{action});
  problem.Put(TFutureEvent{CurrentDate(*problem.World) + months, caption + ProblemName(problem)});
  return can;
}
}  // namespace

TActionResult CanStartGroundTest(TECSEntity design, TECSEntity problem) {
  return CanStartActivity(design, problem, GroundTestXPCost);
}

TActionResult StartGroundTest(TECSEntity design, TECSEntity problem) {
  return StartActivity(design, problem, GroundTestXPCost, TProblemAction::paGroundTest,
                       GroundTestMonths, "Наземные испытания: ");
}

TActionResult CanStartFix(TECSEntity design, TECSEntity problem) {
  return CanStartActivity(design, problem, FixXPCost);
}

TActionResult StartFix(TECSEntity design, TECSEntity problem) {
  return StartActivity(design, problem, FixXPCost, TProblemAction::paFix, FixMonths,
                       "Устранение проблемы: ");
}

TActionResult CanInstrumentProblem(TECSEntity design, TECSEntity problem) {
  R can = Workable(design, problem);
  if (!can) return can;
  TProblemState state;
  // Unlike for tests and fixes, an activity under way is no obstacle here; only an earlier
  // instrumentation is.
  if (problem.TryGet(state) && state.instrumented)
    return R::Refused(TRefusal::AlreadyInstrumented, "Проблема уже инструментирована");
  return Affordable(design, InstrumentXPCost);
}

TActionResult InstrumentProblem(TECSEntity design, TECSEntity problem) {
  R can = CanInstrumentProblem(design, problem);
  if (!can) return can;
  if (!SpendDesignXP(design, InstrumentXPCost)) return Affordable(design, InstrumentXPCost);
  TProblemState state;
  // The state is read first and put back whole, so only the instrumented flag changes.
  problem.TryGet(state);
  state.instrumented = true;
  problem.Put(state);
  AddJournalEntry(*problem.World, TJournalKind::jkProblem, problem,
                  "Проблема " + ProblemName(problem) + " оснащена датчиками к следующему полёту");
  return can;
}

std::unique_ptr<TECSFilter> TFinishProblemActions::Filter() {
  auto f = FWorld->Filter();
  // Requiring the activity as well keeps out completed events of other entities, such as missions.
  f->Include<TFutureEventComplete>().Include<TProblemActivity>();
  return f;
}

void TFinishProblemActions::Process(TECSEntity e) {
  const TProblemAction action = e.Get<TProblemActivity>().action;
  const std::string name = ProblemName(e);
  switch (action) {
    case TProblemAction::paNone: return;
    case TProblemAction::paGroundTest: {
      // The notification shows the gain returned here, not the amount asked for.
      const int32_t gain = AddProblemInformation(e, GroundTestInformation);
      AddProblemLogNow(e, "Наземные испытания: получена информация");
      AddNotificationAbout(*FWorld, {TJournalKind::jkProblem, e}, "Испытания %s: +%d%% информации",
                           name, gain);
      break;
    }
    case TProblemAction::paFix: {
      // Random(100) gives 0 to 99, so a chance of 30 succeeds on 0 to 29; a chance of 0 never
      // succeeds and 100 always does.
      if (Random(100) < FixChance(e)) {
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
  // Frees the problem for its next test or fix, which CanStartActivity refuses as long as the
  // activity is there.
  e.Remove<TProblemActivity>();
}
