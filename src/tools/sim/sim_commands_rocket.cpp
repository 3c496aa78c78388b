// The rocket designer: one working copy edited stage by stage, its statistics recomputed by the
// update group after every change, and design work started on it.
#include <algorithm>

#include "mechanics/actions/rocket_designer_actions.h"
#include "mechanics/design/design_work.h"
#include "mechanics/research/research.h"
#include "mechanics/design/rocket_design.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "tools/sim/sim_commands.h"
#include "tools/sim/sim_names.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

// Edits the one rocket project marked by TSelectedRocketDesign, which stays in the world from one
// command to the next. RunRocket picks a handler by the first word, and without words prints the
// project. New and Open provide the project; the edits take it from EditableCopy, run their
// actions through Check and end in Recalculate, so that SayProject prints the state after the
// refresh. Stages are entities of their own, reached from the project through StageEntity. Develop
// starts the design work and reports the saved design.
constexpr std::string_view Usage =
    "rocket [new | open DESIGN | type TYPE | stage I ENGINE [COUNT] | payload KG | kick-mass KG | "
    "develop [NAME]]";

std::string Num(int64_t n) {
  return std::to_string(n);
}

// The count is tested before the lookup, so a session with no open project gets a message naming
// the two commands that open one.
TECSEntity WorkingCopy(TECSWorld& world) {
  if (world.Count<TSelectedRocketDesign>() == 0)
    throw ESimError("no rocket project is open: \"rocket new\" or \"rocket open DESIGN\" first");
  return world.SingletonEntity<TSelectedRocketDesign>();
}

// An action's refusal ends the command with the engine's reason.
void Check(const TActionResult& result) {
  if (!result) throw ESimError("refused: " + result.Text);
}

// A design opened from a saved one is shown read-only.
TECSEntity EditableCopy(TECSWorld& world) {
  // WorkingCopy runs first, so having no project at all is reported as such and not as a read-only
  // design.
  const TECSEntity project = WorkingCopy(world);
  TUsedTemplate used;
  if (project.TryGet(used))
    throw ESimError("refused: the open rocket project is the saved design " +
                    DesignLabel(TECSEntity{&world, used.v.Id}) +
                    ", read-only; \"rocket new\" starts an editable one");
  return project;
}

// Stage numbers start at 1 and the stored ids at 0, so stage 1 is stages[0]. The index is not
// tested here: callers must keep it within 1 to 4, by clamping the stage count or through
// ParseNumber.
TECSEntity StageEntity(TECSEntity project, int32_t index) {
  return TECSEntity{project.World, project.Get<TStagesData>().stages[size_t(index - 1)].Id};
}

// The lines of the designer's stage rows and summary memo.
std::vector<std::string> StageErrors(TECSEntity project) {
  std::vector<std::string> errors;
  const TStagesData data = project.Get<TStagesData>();
  // The clamp holds the loop to at most four stages, whatever count the project carries, which
  // keeps StageEntity within its range.
  for (int32_t i = 1; i <= std::clamp(data.count, 0, 4); ++i) {
    // A stage without statistics is reported as having no engine chosen, while one with statistics
    // passes on their own error text. Stages in order add nothing, so an empty result means that
    // no stage had anything to report.
    TStageStats stats;
    if (!StageEntity(project, i).TryGet(stats))
      errors.push_back("Ступень " + Num(i) + ": двигатель не выбран");
    else if (!stats.error.empty())
      errors.push_back("Ступень " + Num(i) + ": " + stats.error);
  }
  return errors;
}

void SayProject(TSimSession& session, TECSEntity project) {
  TECSWorld& world = *project.World;
  const TStagesData data = project.Get<TStagesData>();
  TUsedTemplate used;
  std::string head = "rocket project " + DesignLabel(project);
  head += project.TryGet(used)
              ? " (read-only copy of " + DesignLabel(TECSEntity{&world, used.v.Id}) + ")"
              : " (new)";
  head +=
      ": " + RocketTypeName(project.Get<TRocketType>()) + ", payload " + FormatMass(data.payload);
  // The mass limit is shown for projects that carry TIsRBDesign; for others the heading ends with
  // the payload.
  TIsRBDesign kick;
  if (project.TryGet(kick)) head += ", max mass " + FormatMass(kick.max_mass);
  session.Say(head);
  for (int32_t i = 1; i <= std::clamp(data.count, 0, 4); ++i) {
    const TECSEntity stage = StageEntity(project, i);
    const TStageData stageData = stage.Get<TStageData>();
    TEngineData engine;
    std::string line = "  stage " + Num(i) + ": ";
    // The stage keeps the id of its engine, so the name needs a second lookup, and a failed one
    // prints no engine. The count is shown from two engines up: 5 gives 5x before the name, 1
    // gives the name alone.
    if (TECSEntity{&world, stageData.engine.Id}.TryGet(engine))
      line += (stageData.count > 1 ? Num(stageData.count) + "x " : "") + engine.name;
    else
      line += "no engine";
    // Mass and ΔV are added only for a stage whose statistics exist and hold no error, since
    // figures beside an error would mislead. The error itself is printed further down.
    TStageStats stats;
    if (stage.TryGet(stats) && stats.error.empty())
      line += ", " + FormatMass(stats.mass) + ", ΔV " + Num(stats.deltav) + " м/с";
    session.Say(line);
  }
  TStageStats stats;
  // The project carries the same statistics type as its stages, this time for the whole rocket.
  // When it is missing or holds an error, the stage errors are printed in place of the totals and
  // the printout ends. With no stage error to show, it says that nothing was calculated.
  if (!project.TryGet(stats) || !stats.error.empty()) {
    const std::vector<std::string> errors = StageErrors(project);
    for (const std::string& error : errors) session.Say("  " + error);
    if (errors.empty()) session.Say("  not calculated");
    return;
  }
  std::string total = "  cost " + Num(stats.cost) + "K, build " + Num(stats.time) + " мес., ΔV " +
                      Num(stats.deltav) + " м/с, reliability " + Num(stats.reliability) + "%";
  // Lift and launch pad figures, and the dry mass and payload figures below, come from separate
  // components. Each part joins the line only if the project has its component.
  TAddStagesStats lift;
  if (project.TryGet(lift))
    total += ", low orbit up to " + FormatMass(lift.maxmass) + ", launch pad " +
             LaunchSizeName(lift.need_launchpad);
  TRBStats rb;
  if (project.TryGet(rb))
    total += ", dry " + FormatMass(rb.min_mass) + ", payload up to " + FormatMass(rb.max_payload) +
             ", ΔV with least load " + Num(rb.max_deltav) + " м/с";
  session.Say(total);
  // The cost and time of development are shown for an editable project only, not for a copy of a
  // saved design.
  if (!project.Has<TUsedTemplate>())
    session.Say("  development " + Num(RocketDesignCost(project)) + "K, " +
                Num(RocketDesignTime(project)) + " мес.");
}

// What every edit of the designer ends with: the views refreshed (the edit asked for the
// statistics).
void Recalculate(TSimSession& session, TECSEntity project) {
  // The refresh has to come before the printout, or the line would show the project as it was
  // before the session caught up with the edit.
  session.Refresh();
  SayProject(session, project);
}

void New(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "rocket new");
  const TECSEntity project = NewRocketProject(session.World());
  session.Refresh();
  SayProject(session, project);
}

void Open(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "rocket open DESIGN");
  // The design is found first and then opened as the working project. Opening returns an entity
  // and not a TActionResult, so there is nothing for Check to test.
  const TECSEntity project = OpenRocketTemplate(FindRocketDesign(session.World(), args[1]));
  session.Refresh();
  SayProject(session, project);
}

void Type(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "rocket type TYPE");
  const TECSEntity project = EditableCopy(session.World());
  // The type is found from the word alone, without the world, unlike engines and designs, which
  // are entities to be searched for.
  Check(SetRocketType(project, FindRocketType(args[1])));
  Recalculate(session, project);
}

void Stage(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 3, 4, "rocket stage I ENGINE [COUNT]");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(world);
  // The limits match the four stages that StageEntity can address, so the index is valid for the
  // lookup further down.
  const int32_t index = ParseNumber(args[1], "stage", 1, 4);
  const TECSEntity engine = FindEngine(world, args[2]);
  // The engine is set before the count is worked out, because without a COUNT the next step reads
  // the count the stage holds after this change.
  Check(SetStageEngine(project, index, engine));
  // A COUNT given by the user is taken from 1 to 100. Without one the stage keeps its present
  // count, raised to at least 1: a stage holding 5 stays at 5, and one holding 0 gets 1.
  const int32_t count = args.size() > 3
                            ? ParseNumber(args[3], "engine count", 1, 100)
                            : std::max(StageEntity(project, index).Get<TStageData>().count, 1);
  Check(SetStageEngineCount(project, index, count));
  Recalculate(session, project);
}

void Payload(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "rocket payload KG");
  const TECSEntity project = EditableCopy(session.World());
  // The mass is in whole kilograms from 1 to 100,000,000; zero is outside the range, so a payload
  // cannot be cleared this way.
  Check(SetDesignPayload(project, ParseNumber(args[1], "mass", 1, 100'000'000)));
  Recalculate(session, project);
}

void KickMass(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "rocket kick-mass KG");
  const TECSEntity project = EditableCopy(session.World());
  Check(SetKickStageMass(project, ParseNumber(args[1], "mass", 1, 100'000'000)));
  Recalculate(session, project);
}

void Develop(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 2, "rocket develop [NAME]");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(world);
  // Read before the development starts, so that the message gives the price of the project as it
  // was ordered.
  const int32_t cost = RocketDesignCost(project);
  // The project's present name is used when no NAME is given. A name with spaces has to come as
  // one word, since two words are the most this subcommand takes.
  Check(StartRocketDevelopment(project,
                               args.size() > 1 ? args[1] : project.Get<TRocketProject>().name));
  // The saved design is reached through TUsedTemplate, which an editable project lacks, so this
  // lookup must follow the successful action.
  const TECSEntity saved{&world, world.Singleton<TUsedTemplate>().v.Id};
  const auto progress = DesignProgress(saved);
  // If no progress is found for the saved design, the time is printed as 0 and the command still
  // completes.
  session.Say("rocket design " + DesignLabel(saved) + " saved; development for " + Num(cost) +
              "K, " + Num(progress ? progress->total : 0) + " мес.");
  session.Refresh();
}

// The first word stays in args for the handlers, so they count it in ExpectArgs and read their own
// values from args[1] onwards.
void RunRocket(TSimSession& session, const TSimWords& args) {
  if (args.empty()) {
    SayProject(session, WorkingCopy(session.World()));
    return;
  }
  const std::string& what = args[0];
  if (what == "new") return New(session, args);
  if (what == "open") return Open(session, args);
  if (what == "type") return Type(session, args);
  if (what == "stage") return Stage(session, args);
  if (what == "payload") return Payload(session, args);
  if (what == "kick-mass") return KickMass(session, args);
  if (what == "develop") return Develop(session, args);
  throw ESimError("usage: " + std::string(Usage));
}

}  // namespace

// Usage is shared by this entry and the error for an unknown subcommand, but each handler also
// names its own form in ExpectArgs, so a changed subcommand has to be edited in both places.
std::vector<TSimCommand> RocketDesignerCommands() {
  return {{"rocket", Usage,
           "the rocket designer: a new or opened project, its type, stages and design payload, and "
           "development; alone it shows the open project",
           &RunRocket}};
}
