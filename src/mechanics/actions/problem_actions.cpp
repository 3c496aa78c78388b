// Ground work on problems, with the reason when the panel's buttons are disabled.
#include "mechanics/actions/problem_actions.h"

#include <string>

#include "mechanics/problems/problem_info.h"
#include "model/components.h"

namespace {

using R = TActionResult;

// What every ground action needs: a discovered, unsolved problem of the design.
R Workable(TECSEntity design, TECSEntity problem) {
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
  if (xp.xp >= cost) return R::Done();
  return R::Refused(TRefusal::NotEnoughExperience, "Не хватает опыта: нужно " +
                                                       std::to_string(cost) + "🔧, есть " +
                                                       std::to_string(xp.xp) + "🔧");
}

// A ground test or a fix: one piece of work at a time on a problem.
R CanStartActivity(TECSEntity design, TECSEntity problem, int32_t cost) {
  R can = Workable(design, problem);
  if (!can) return can;
  if (problem.Has<TProblemActivity>())
    return R::Refused(TRefusal::ProblemWorkUnderWay, "Работа над проблемой уже идёт");
  return Affordable(design, cost);
}

// Runs `start` once its check passed; a rule that still says no is reported as such.
R Run(R can, bool started) {
  if (!can) return can;
  if (!started) return R::Refused(TRefusal::WrongTarget, "Работа над проблемой невозможна");
  return can;
}

}  // namespace

TActionResult CanGroundTestProblem(TECSEntity design, TECSEntity problem) {
  return CanStartActivity(design, problem, GroundTestXPCost);
}

TActionResult CanFixProblem(TECSEntity design, TECSEntity problem) {
  return CanStartActivity(design, problem, FixXPCost);
}

TActionResult CanInstrumentProblem(TECSEntity design, TECSEntity problem) {
  R can = Workable(design, problem);
  if (!can) return can;
  TProblemState state;
  if (problem.TryGet(state) && state.instrumented)
    return R::Refused(TRefusal::AlreadyInstrumented, "Проблема уже инструментирована");
  return Affordable(design, InstrumentXPCost);
}

TActionResult GroundTestProblem(TECSEntity design, TECSEntity problem) {
  R can = CanGroundTestProblem(design, problem);
  return Run(can, can && StartGroundTest(design, problem));
}

TActionResult FixProblem(TECSEntity design, TECSEntity problem) {
  R can = CanFixProblem(design, problem);
  return Run(can, can && StartFix(design, problem));
}

TActionResult InstrumentDesignProblem(TECSEntity design, TECSEntity problem) {
  R can = CanInstrumentProblem(design, problem);
  return Run(can, can && InstrumentProblem(design, problem));
}
