// The payload designer: one working copy given a hull, an energy source and devices in slots,
// its figures recomputed by the update group after every change, and design work started on it.
#include <algorithm>

#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/design/design_work.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/research/research.h"
#include "model/components.h"
#include "model/display_texts.h"
#include "tools/sim/sim_commands.h"
#include "tools/sim/sim_names.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/sim_texts.h"

namespace {

// Edits the one payload project marked by TSelectedPayloadDesign, which stays in the world between
// commands. RunPayload picks a handler by the first word, and without words prints the project.
// New and Open provide the project; the edits then fetch it through EditableCopy, apply one action
// through Check and finish in Recalculate, which refreshes before printing. Develop starts the
// design work and reports the saved design it led to.
constexpr std::string_view Usage =
    "payload [new | open DESIGN | hull TYPE | energy SOURCE | device I DEVICE|none | develop "
    "[NAME]]";

std::string Num(int64_t n) {
  return std::to_string(n);
}

// The count is tested first, so that a session with no open project gets a hint on what to type
// instead of a lookup with nothing to find.
TECSEntity WorkingCopy(TECSWorld& world) {
  if (world.Count<TSelectedPayloadDesign>() == 0)
    throw ESimError("no payload project is open: \"payload new\" or \"payload open DESIGN\" first");
  return world.SingletonEntity<TSelectedPayloadDesign>();
}

// An action's refusal ends the command with the engine's reason.
void Check(const TActionResult& result) {
  if (!result) throw ESimError("refused: " + result.Text);
}

// A project carrying TUsedPayloadTemplate belongs to a saved design, and the component's id names
// that design in the message. The edits and Develop go through here, so none of them reaches its
// action with a read-only project.
TECSEntity EditableCopy(TECSWorld& world) {
  const TECSEntity project = WorkingCopy(world);
  TUsedPayloadTemplate used;
  if (project.TryGet(used))
    throw ESimError("refused: the open payload project is the saved design " +
                    DesignLabel(TECSEntity{&world, used.v.Id}) +
                    ", read-only; \"payload new\" starts an editable one");
  return project;
}


// The component passed by value serves twice: its type tells TryGet what to look for, and the copy
// receives the data. The member pointer then picks the name, and an entity without the component
// gives an empty string.
std::string NameOf(TECSEntity e, auto field, auto component) {
  return e.TryGet(component) ? component.*field : std::string{};
}

void SayProject(TSimSession& session, TECSEntity project) {
  TECSWorld& world = *project.World;
  const TPayloadConfig config = PayloadConfigOf(project);
  TUsedPayloadTemplate used;
  std::string head = "payload project " + DesignLabel(project);
  head += project.TryGet(used)
              ? " (read-only copy of " + DesignLabel(TECSEntity{&world, used.v.Id}) + ")"
              : " (new)";
  TSCType hull;
  // Without a hull there is no slot count and nothing to sum up, so the printout ends with the
  // prompt to choose one.
  if (!PayloadHullOf(project, hull)) {
    session.Say(head + ": Выберите тип аппарата");
    return;
  }
  const TECSEntity source{&world, config.energySource.Id};
  const std::string sourceName = NameOf(source, &TEnergySource::name, TEnergySource{});
  session.Say(head + ": " + hull.name + " (" + SpacecraftClassName(hull.scClass) + "), energy " +
              (sourceName.empty() ? "нет" : sourceName));
  // The loop runs over the hull's slots and not over the devices, so free slots are shown too.
  // With 4 slots and a deviceCount of 2, slots 1 and 2 read devices[0] and devices[1], and slots 3
  // and 4 print пусто.
  for (int32_t i = 1; i <= hull.slots; ++i) {
    const std::string device = i <= config.deviceCount
                                   ? NameOf(TECSEntity{&world, config.devices[size_t(i - 1)].Id},
                                            &TDevice::name, TDevice{})
                                   : "пусто";
    session.Say("  Слот " + Num(i) + ": " + device);
  }
  // Mass, cost, build time and reliability are read from components on the project, while the
  // energy need is worked out from the configuration at this point. Callers that have just changed
  // the project therefore refresh before printing.
  TPartData part;
  project.TryGet(part);
  TPartReliability reliability;
  project.TryGet(reliability);
  session.Say("  mass " + FormatMass(part.weight) + ", cost " + Num(part.cost) + "K, build " +
              Num(part.time) + " мес., energy " + Num(PayloadEnergyNeed(config)) +
              ", reliability " + Num(reliability.v) + "%");
  // Development figures are shown for an editable project only; a copy of a saved design has no
  // development left to order here.
  if (!project.Has<TUsedPayloadTemplate>())
    session.Say("  development " + Num(PayloadDesignCost(project)) + "K, " +
                Num(PayloadDesignTime(project)) + " мес.");
}

// What every edit of the designer ends with: the views refreshed (the edit asked for the
// figures).
void Recalculate(TSimSession& session, TECSEntity project) {
  session.Refresh();
  SayProject(session, project);
}

void New(TSimSession& session, const TSimWords& args) {
  // The word new is itself args[0], so it counts as one; in the same way the value of the other
  // subcommands is found at args[1].
  ExpectArgs(args, 1, 1, "payload new");
  const TECSEntity project = NewPayloadProject(session.World());
  session.Refresh();
  SayProject(session, project);
}

void Open(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "payload open DESIGN");
  // Opening returns the project entity and not a TActionResult, so there is no refusal for Check
  // to test.
  const TECSEntity project = OpenPayloadTemplate(FindPayloadDesign(session.World(), args[1]));
  session.Refresh();
  SayProject(session, project);
}

void Hull(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "payload hull TYPE");
  TECSWorld& world = session.World();
  // The project is fetched before the hull is looked up, so a missing or read-only project is
  // reported ahead of a wrong hull name.
  const TECSEntity project = EditableCopy(world);
  Check(SetPayloadHull(project, FindHull(world, args[1])));
  Recalculate(session, project);
}

void Energy(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "payload energy SOURCE");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(world);
  Check(SetPayloadEnergySource(project, FindEnergySource(world, args[1])));
  Recalculate(session, project);
}

void Device(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 3, 3, "payload device I DEVICE|none");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(world);
  TSCType hull;
  PayloadHullOf(project, hull);
  // The upper limit is the hull's slot count, so 4 slots allow 1 to 4. The max keeps the range
  // from turning into 1 to 0 when there are no slots; SetPayloadDevice then has the last word on
  // slot 1.
  const int32_t slot = ParseNumber(args[1], "slot", 1, std::max(hull.slots, 1));
  // The word none is tested before the device search and passes a null entity as the device.
  const TECSEntity device = args[2] == "none" ? TECSEntity::Null() : FindDevice(world, args[2]);
  Check(SetPayloadDevice(project, slot, device));
  Recalculate(session, project);
}

void Develop(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 2, "payload develop [NAME]");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(world);
  // Read before the action, so the printed price is the one the project had when the work was
  // ordered.
  const int32_t cost = PayloadDesignCost(project);
  // Without a NAME the project's present name is used. At most two words are accepted, so a name
  // with spaces has to arrive as a single word.
  Check(StartPayloadDevelopment(project,
                                args.size() > 1 ? args[1] : project.Get<TPayloadProject>().name));
  // The saved design is found through TUsedPayloadTemplate, so this lookup has to stay after the
  // action has succeeded. Before it, an editable project has no saved design to point to.
  const TECSEntity saved{&world, world.Singleton<TUsedPayloadTemplate>().v.Id};
  const auto progress = DesignProgress(saved);
  session.Say("payload design " + DesignLabel(saved) + " saved; development for " + Num(cost) +
              "K, " + Num(progress ? progress->total : 0) + " мес.");
  session.Refresh();
}

// The subcommand word stays in args when a handler is called, which is why the handlers count it
// in ExpectArgs.
void RunPayload(TSimSession& session, const TSimWords& args) {
  if (args.empty()) {
    SayProject(session, WorkingCopy(session.World()));
    return;
  }
  const std::string& what = args[0];
  if (what == "new") return New(session, args);
  if (what == "open") return Open(session, args);
  if (what == "hull") return Hull(session, args);
  if (what == "energy") return Energy(session, args);
  if (what == "device") return Device(session, args);
  if (what == "develop") return Develop(session, args);
  throw ESimError("usage: " + std::string(Usage));
}

}  // namespace

std::vector<TSimCommand> PayloadDesignerCommands() {
  return {
      {"payload", Usage,
       "the payload designer: a new or opened project, its hull, energy source and devices, and "
       "development; alone it shows the open project",
       &RunPayload}};
}
