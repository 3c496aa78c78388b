// Ground work on problems, with the reason when the panel's buttons are disabled.
#include "mechanics/actions/problem_actions.h"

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

R Activity(TECSEntity design, TECSEntity problem, bool (*start)(TECSEntity, TECSEntity)) {
  R can = Workable(design, problem);
  if (!can) return can;
  if (problem.Has<TProblemActivity>())
    return R::Refused(TRefusal::ProblemWorkUnderWay, "Работа над проблемой уже идёт");
  if (!start(design, problem))
    return R::Refused(TRefusal::NotEnoughExperience, "Не хватает опыта проекта");
  return can;
}

}  // namespace

TActionResult GroundTestProblem(TECSEntity design, TECSEntity problem) {
  return Activity(design, problem, &StartGroundTest);
}

TActionResult FixProblem(TECSEntity design, TECSEntity problem) {
  return Activity(design, problem, &StartFix);
}

TActionResult InstrumentDesignProblem(TECSEntity design, TECSEntity problem) {
  R can = Workable(design, problem);
  if (!can) return can;
  TProblemState state;
  if (problem.TryGet(state) && state.instrumented)
    return R::Refused(TRefusal::AlreadyInstrumented, "Проблема уже инструментирована");
  if (!InstrumentProblem(design, problem))
    return R::Refused(TRefusal::NotEnoughExperience, "Не хватает опыта проекта");
  return can;
}
