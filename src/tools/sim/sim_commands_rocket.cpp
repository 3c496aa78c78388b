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
#include "tools/sim/sim_designer.h"
#include "tools/sim/sim_names.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

// Binds the shared designer steps to rockets: RunRocket hands the words to RunDesigner together
// with the table from Side, and RunDesigner calls back through that table to open, edit, price and
// print the project. An edit parses its words, resolves names, and passes the change to an action
// whose refusal CheckAction turns into an ESimError. The refresh comes between a successful edit
// and SayProject, so the printed figures are the recomputed ones. Statistics can be missing or
// carry an error, so the report probes for them and falls back to error lines.
constexpr std::string_view Usage =
    "rocket [new | open DESIGN | type TYPE | stage I ENGINE [COUNT] | payload KG | kick-mass KG | "
    "develop [NAME]]";

std::string Num(int64_t n) {
  return std::to_string(n);
}

// Declared ahead because SayProject needs the side for ProjectStanding, while the side's table
// holds the address of SayProject.
const TSimDesignerSide& Side();

// Stages count from 1 as in the commands, the array from 0: index 2 reads stages[1]. The index is
// not checked here, and 0 would wrap to a huge size_t, so callers must bound it first.
TECSEntity StageEntity(TECSEntity project, int32_t index) {
  return TECSEntity{project.World, project.Get<TStagesData>().stages[size_t(index - 1)].Id};
}

// The lines of the designer's stage rows and summary memo.
std::vector<std::string> StageErrors(TECSEntity project) {
  std::vector<std::string> errors;
  const TStagesData data = project.Get<TStagesData>();
  // The clamp keeps i within 1 to 4 whatever count holds: 6 visits four stages, -1 none.
  for (int32_t i = 1; i <= std::clamp(data.count, 0, 4); ++i) {
    TStageStats stats;
    // A stage without statistics is reported as having no engine chosen. One whose statistics are
    // free of errors adds nothing, so the list can come back empty.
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
  std::string head = "rocket project " + DesignLabel(project) + ProjectStanding(Side(), project);
  head +=
      ": " + RocketTypeName(project.Get<TRocketType>()) + ", payload " + FormatMass(data.payload);
  TIsRBDesign kick;
  if (project.TryGet(kick)) head += ", max mass " + FormatMass(kick.max_mass);
  session.Say(head);
  for (int32_t i = 1; i <= std::clamp(data.count, 0, 4); ++i) {
    const TECSEntity stage = StageEntity(project, i);
    const TStageData stageData = stage.Get<TStageData>();
    TEngineData engine;
    std::string line = "  stage " + Num(i) + ": ";
    // The multiplier is shown only above one: four engines print as "4x NAME", a single one as the
    // name alone.
    if (TECSEntity{&world, stageData.engine.Id}.TryGet(engine))
      line += (stageData.count > 1 ? Num(stageData.count) + "x " : "") + engine.name;
    else
      line += "no engine";
    TStageStats stats;
    // A stage with an error keeps its line without figures; the reason follows in the error lines
    // from StageErrors.
    if (stage.TryGet(stats) && stats.error.empty())
      line += ", " + FormatMass(stats.mass) + ", ΔV " + Num(stats.deltav) + " м/с";
    session.Say(line);
  }
  TStageStats stats;
  // Totals are printed only when they exist without an error. Otherwise the stage errors take
  // their place, or "not calculated" when no stage has one, and the return skips the cost and
  // development lines.
  if (!project.TryGet(stats) || !stats.error.empty()) {
    const std::vector<std::string> errors = StageErrors(project);
    for (const std::string& error : errors) session.Say("  " + error);
    if (errors.empty()) session.Say("  not calculated");
    return;
  }
  std::string total = "  cost " + Num(stats.cost) + "K, build " + Num(stats.time) + " мес., ΔV " +
                      Num(stats.deltav) + " м/с, reliability " + Num(stats.reliability) + "%";
  TAddStagesStats lift;
  if (project.TryGet(lift))
    total += ", low orbit up to " + FormatMass(lift.maxmass) + ", launch pad " +
             LaunchSizeName(lift.need_launchpad);
  TRBStats rb;
  if (project.TryGet(rb))
    total += ", dry " + FormatMass(rb.min_mass) + ", payload up to " + FormatMass(rb.max_payload) +
             ", ΔV with least load " + Num(rb.max_deltav) + " м/с";
  session.Say(total);
  // A project with TUsedTemplate is a copy of a saved design, which EditableCopy bars from
  // development, so its price is left out.
  if (!project.Has<TUsedTemplate>())
    session.Say("  development " + Num(RocketDesignCost(project)) + "K, " +
                Num(RocketDesignTime(project)) + " мес.");
}

// args[0] is the edit's own word. The table demands exactly two words and RunDesigner checks that
// before the call, so args[1] exists.
void Type(TSimSession&, TECSEntity project, const TSimWords& args) {
  CheckAction(SetRocketType(project, FindRocketType(args[1])));
}

void Stage(TSimSession& session, TECSEntity project, const TSimWords& args) {
  // This range is what makes the index fit for StageEntity further down.
  const int32_t index = ParseNumber(args[1], "stage", 1, 4);
  const TECSEntity engine = FindEngine(session.World(), args[2]);
  CheckAction(SetStageEngine(project, index, engine));
  // Without COUNT the stage keeps its number of engines, raised to at least 1: a stage with 3 asks
  // for 3 again, one with 0 asks for 1. It is read after SetStageEngine, so the number left by
  // that action is the one used.
  const int32_t count = args.size() > 3
                            ? ParseNumber(args[3], "engine count", 1, 100)
                            : std::max(StageEntity(project, index).Get<TStageData>().count, 1);
  CheckAction(SetStageEngineCount(project, index, count));
}

void Payload(TSimSession&, TECSEntity project, const TSimWords& args) {
  CheckAction(SetDesignPayload(project, ParseNumber(args[1], "mass", 1, 100'000'000)));
}

void KickMass(TSimSession&, TECSEntity project, const TSimWords& args) {
  CheckAction(SetKickStageMass(project, ParseNumber(args[1], "mass", 1, 100'000'000)));
}

const TSimDesignerSide& Side() {
  // Built on the first call and shared by reference afterwards. The initializers follow the member
  // order of TSimDesignerSide, and the lambdas must stay without captures to convert to its plain
  // function pointers.
  static const TSimDesignerSide side{
      "rocket",
      Usage,
      &RocketWorkingDesign,
      [](TECSEntity project) {
        // The component's absence marks a new project; the null handle returned then is what lets
        // EditableCopy accept edits.
        TUsedTemplate used;
        return project.TryGet(used) ? TECSEntity{project.World, used.v.Id} : TECSEntity::Null();
      },
      &NewRocketProject,
      [](TECSWorld& world, const std::string& name) {
        return OpenRocketTemplate(FindRocketDesign(world, name));
      },
      &RocketDesignCost,
      [](TECSEntity project) { return project.Get<TRocketProject>().name; },
      &StartRocketDevelopment,
      &SayProject,
      {{"type", "rocket type TYPE", 2, 2, &Type},
       {"stage", "rocket stage I ENGINE [COUNT]", 3, 4, &Stage},
       {"payload", "rocket payload KG", 2, 2, &Payload},
       {"kick-mass", "rocket kick-mass KG", 2, 2, &KickMass}}};
  return side;
}

void RunRocket(TSimSession& session, const TSimWords& args) { RunDesigner(Side(), session, args); }

}  // namespace

std::vector<TSimCommand> RocketDesignerCommands() {
  return {{"rocket", Usage,
           "the rocket designer: a new or opened project, its type, stages and design payload, and "
           "development; alone it shows the open project",
           &RunRocket}};
}
