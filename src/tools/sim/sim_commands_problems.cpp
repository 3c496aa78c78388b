// Design work after development: ground testing a saved design, the problems panel's ground
// tests, fixes and instrumentation, and the fleet's archive.
#include <algorithm>

#include "mechanics/actions/design_actions.h"
#include "mechanics/actions/problem_actions.h"
#include "mechanics/design/design_work.h"
#include "mechanics/problems/problem_info.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "tools/sim/sim_commands.h"
#include "tools/sim/sim_names.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

std::string Num(int64_t n) {
  return std::to_string(n);
}

TProblems ProblemsOf(TECSEntity design) {
  // Works on a copy, so the clamp leaves the stored component alone. It bounds the count by the
  // size of items, which is what lets the callers index the array up to it.
  TProblems problems;
  design.TryGet(problems);
  problems.count = std::clamp(problems.count, 0, int32_t(problems.items.size()));
  return problems;
}

bool Discovered(TECSEntity problem) {
  TProblemInfo info;
  // A problem stays hidden until at least one fact about it is known.
  return problem.TryGet(info) && !info.known.Empty();
}

// The panel's card of a discovered problem, in one line.
std::string ProblemLine(TECSEntity problem, int32_t number) {
  TProblemInfo info;
  problem.TryGet(info);
  TProblemState state;
  problem.TryGet(state);
  // What the player has not learnt yet is withheld: the name and the danger get a placeholder, and
  // the chance is left out.
  std::string line =
      Num(number) + ". " +
      (info.known.Contains(TProblemFact::pfName) ? ProblemName(problem) : "Неизвестная проблема");
  // A solved problem stops here, since its danger, chances and work no longer matter.
  if (state.solved) return line + " · Устранена";
  TProblemTemplateRef ref;
  TProblemTemplate tmpl;
  // The danger is held by the template, reached through the stored id in the same world.
  if (problem.TryGet(ref)) TECSEntity{problem.World, ref.template_.Id}.TryGet(tmpl);
  line += " · " + (info.known.Contains(TProblemFact::pfDanger) ? ProblemDangerName(tmpl.danger)
                                                               : "Догадка");
  TProblemChances chances;
  if (info.known.Contains(TProblemFact::pfChance) && problem.TryGet(chances)) {
    line += " · шанс " + Num(chances.chance) + "%";
    // 0 is left out, so chance 40 with failChance 0 shows just "шанс 40%", and with failChance 5
    // "провал 5%" follows.
    if (chances.failChance > 0) line += " · провал " + Num(chances.failChance) + "%";
  }
  if (state.instrumented) line += " · инструментирована";
  line += " · " + Num(info.info) + "%";
  TProblemActivity activity;
  // Whatever is neither paNone nor a ground test is worded as a fix, so a new action value would
  // need its own text here.
  if (problem.TryGet(activity) && activity.action != TProblemAction::paNone)
    line += activity.action == TProblemAction::paGroundTest ? " · идут испытания"
                                                            : " · идёт устранение";
  return line;
}

void RunTest(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "test DESIGN");
  const TECSEntity design = FindDesign(session.World(), args[0]);
  // One action both starts and stops the testing, so the message has to look at TDesignTesting
  // afterwards to tell which happened.
  CheckAction(ToggleDesignTest(design));
  session.Say("test: ground testing of " + DesignLabel(design) +
              (design.Has<TDesignTesting>() ? " started" : " stopped"));
  session.Refresh();
}

void RunProblems(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "problems DESIGN");
  const TECSEntity design = FindDesign(session.World(), args[0]);
  const TProblems problems = ProblemsOf(design);
  TDesignXP xp;
  design.TryGet(xp);
  session.Say("problems of " + DesignLabel(design) + ": " + Num(CountDiscovered(problems)) +
              " found, " + Num(xp.xp) + "🔧");
  for (int32_t i = 0; i < problems.count; ++i) {
    const TECSEntity problem{design.World, problems.items[size_t(i)].Id};
    // The number is the place in the full list, hidden problems included, so the output can skip
    // numbers: with the second of three hidden it shows 1 and 3. RunProblem takes the same numbers
    // and would pick the wrong problem if they were counted over the shown ones.
    if (Discovered(problem)) session.Say("  " + ProblemLine(problem, i + 1));
  }
}

void RunProblem(TSimSession& session, const TSimWords& args) {
  constexpr std::string_view usage = "problem DESIGN N ground-test|fix|instrument";
  ExpectArgs(args, 3, 3, usage);
  const TECSEntity design = FindDesign(session.World(), args[0]);
  const TProblems problems = ProblemsOf(design);
  // Checked ahead of ParseNumber, whose range would otherwise be 1 to 0.
  if (problems.count == 0) throw ESimError("refused: " + DesignLabel(design) + " has no problems");
  const int32_t number = ParseNumber(args[1], "problem number", 1, problems.count);
  const TECSEntity problem{design.World, problems.items[size_t(number - 1)].Id};
  const std::string& action = args[2];
  std::string done;
  if (action == "ground-test") {
    CheckAction(StartGroundTest(design, problem));
    done = "ground test";
  } else if (action == "fix") {
    CheckAction(StartFix(design, problem));
    done = "fix";
  } else if (action == "instrument") {
    CheckAction(InstrumentProblem(design, problem));
    done = "instrumentation";
  } else {
    throw ESimError("usage: " + std::string(usage));
  }
  TFutureEvent event;
  // Read after the action, which may have set the date; a problem without a TFutureEvent gets no
  // "ready in" part.
  const std::string until = problem.TryGet(event) ? ", ready in " + FormatGameDate(event.v) : "";
  session.Say("problem: " + done + " of " + ProblemLine(problem, number) + " on " +
              DesignLabel(design) + until);
  session.Refresh();
}

void RunArchive(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "archive DESIGN");
  const TECSEntity design = FindDesign(session.World(), args[0]);
  // The archive button toggles.
  const bool archive = !IsDesignArchived(design);
  // archive holds the choice made from the state before this call. Asking again afterwards would
  // give the opposite answer and turn the message round.
  CheckAction(archive ? ArchiveDesign(design) : UnarchiveDesign(design));
  session.Say("archive: " + DesignLabel(design) +
              (archive ? " archived" : " taken out of the archive"));
  session.Refresh();
}

}  // namespace

std::vector<TSimCommand> ProblemCommands() {
  return {
      {"test", "test DESIGN", "starts or stops ground testing of a saved design", &RunTest},
      {"problems", "problems DESIGN",
       "the problems found in a saved design, numbered for \"problem\"", &RunProblems},
      {"problem", "problem DESIGN N ground-test|fix|instrument",
       "ground work on problem N of a saved design", &RunProblem},
      {"archive", "archive DESIGN", "puts a saved design into the archive, or takes it out",
       &RunArchive},
  };
}
