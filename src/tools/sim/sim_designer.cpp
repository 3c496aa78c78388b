// The designer commands' shared steps: finding the working copy, refusing edits of a read-only
// one, and new, open and develop.
#include "tools/sim/sim_designer.h"

#include "mechanics/design/design_work.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

// Runs one designer command for whichever side it is given, reaching the design only through that
// side's function pointers. RunDesigner creates or opens a project, hands over to Develop, or
// looks the word up among the side's edits. Edits and development go through EditableCopy, which
// throws when no project is open or when it is a copy of a saved design. After new, open or an
// edit the session is refreshed before the project is printed, so the order of those two calls
// matters.
std::string Num(int64_t n) { return std::to_string(n); }

// Throws rather than returning null, so callers use the handle without a check.
TECSEntity WorkingCopy(const TSimDesignerSide& side, TECSWorld& world) {
  const TECSEntity project = side.WorkingCopy(world);
  if (project.IsNull())
    throw ESimError("no " + std::string(side.Word) + " project is open: \"" +
                    std::string(side.Word) + " new\" or \"" + std::string(side.Word) +
                    " open DESIGN\" first");
  return project;
}

// A design opened from a saved one is shown read-only.
TECSEntity EditableCopy(const TSimDesignerSide& side, TECSWorld& world) {
  const TECSEntity project = WorkingCopy(side, world);
  const TECSEntity saved = side.SavedOf(project);
  if (!saved.IsNull())
    throw ESimError("refused: the open " + std::string(side.Word) +
                    " project is the saved design " + DesignLabel(saved) + ", read-only; \"" +
                    std::string(side.Word) + " new\" starts an editable one");
  return project;
}

void Develop(const TSimDesignerSide& side, TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 2, std::string(side.Word) + " develop [NAME]");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(side, world);
  // Read while the project is still the editable one, since starting development changes what the
  // working copy stands for.
  const int32_t cost = side.DevelopmentCost(project);
  // Without NAME the project's present name is used. A refusal throws here, before anything is
  // reported as saved.
  CheckAction(side.StartDevelopment(project, args.size() > 1 ? args[1] : side.ProjectName(project)));
  // The working copy is now a read-only copy of the saved design.
  const TECSEntity saved = side.SavedOf(side.WorkingCopy(world));
  // Progress may be absent, in which case the message gives 0 months.
  const auto progress = DesignProgress(saved);
  session.Say(std::string(side.Word) + " design " + DesignLabel(saved) +
              " saved; development for " + Num(cost) + "K, " +
              Num(progress ? progress->total : 0) + " мес.");
  // Needed here because RunDesigner returns straight after Develop and so skips its own refresh.
  session.Refresh();
}

}  // namespace

std::string ProjectStanding(const TSimDesignerSide& side, TECSEntity project) {
  const TECSEntity saved = side.SavedOf(project);
  return saved.IsNull() ? " (new)" : " (read-only copy of " + DesignLabel(saved) + ")";
}

void RunDesigner(const TSimDesignerSide& side, TSimSession& session, const TSimWords& args) {
  TECSWorld& world = session.World();
  if (args.empty()) {
    // Showing needs no editable copy, so this also works for an opened saved design.
    side.SayProject(session, WorkingCopy(side, world));
    return;
  }
  const std::string& what = args[0];
  const std::string word(side.Word);
  TECSEntity project;
  if (what == "new") {
    ExpectArgs(args, 1, 1, word + " new");
    project = side.NewProject(world);
  } else if (what == "open") {
    ExpectArgs(args, 2, 2, word + " open DESIGN");
    project = side.OpenDesign(world, args[1]);
  } else if (what == "develop") {
    return Develop(side, session, args);
  } else {
    const TSimDesignerEdit* edit = nullptr;
    for (const TSimDesignerEdit& e : side.Edits)
      if (what == e.Word) edit = &e;
    // An unknown word is answered with the usage text before any project is looked for.
    if (edit == nullptr) throw ESimError("usage: " + std::string(side.Usage));
    ExpectArgs(args, edit->MinArgs, edit->MaxArgs, edit->Usage);
    project = EditableCopy(side, world);
    // A refused edit throws out of this call, so neither the refresh nor the project's lines
    // follow it.
    edit->Run(session, project, args);
  }
  // A new or opened project, or an edit that asked for the figures: the views refresh.
  session.Refresh();
  side.SayProject(session, project);
}
