// The payload designer: one working copy given a hull, an energy source and devices in slots,
// its figures recomputed by the update group after every change, and design work started on it.
#include <algorithm>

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

constexpr std::string_view Usage =
    "payload [new | open DESIGN | hull TYPE | energy SOURCE | device I DEVICE|none | develop "
    "[NAME]]";

std::string Num(int64_t n) {
  return std::to_string(n);
}

TECSEntity WorkingCopy(TECSWorld& world) {
  if (world.Count<TSelectedPayloadDesign>() == 0)
    throw ESimError("no payload project is open: \"payload new\" or \"payload open DESIGN\" first");
  return world.SingletonEntity<TSelectedPayloadDesign>();
}

TECSEntity EditableCopy(TECSWorld& world) {
  const TECSEntity project = WorkingCopy(world);
  TUsedPayloadTemplate used;
  if (project.TryGet(used))
    throw ESimError("refused: the open payload project is the saved design " +
                    DesignLabel(TECSEntity{&world, used.v.Id}) +
                    ", read-only; \"payload new\" starts an editable one");
  return project;
}

TPayloadConfig ConfigOf(TECSEntity project) {
  TPayloadConfig config;
  project.TryGet(config);
  return config;
}

bool HullOf(TECSEntity project, TSCType& hull) {
  return TECSEntity{project.World, ConfigOf(project).scType.Id}.TryGet(hull);
}

std::string NameOf(TECSEntity e, auto field, auto component) {
  return e.TryGet(component) ? component.*field : std::string{};
}

void SayProject(TSimSession& session, TECSEntity project) {
  TECSWorld& world = *project.World;
  const TPayloadConfig config = ConfigOf(project);
  TUsedPayloadTemplate used;
  std::string head = "payload project " + DesignLabel(project);
  head += project.TryGet(used)
              ? " (read-only copy of " + DesignLabel(TECSEntity{&world, used.v.Id}) + ")"
              : " (new)";
  TSCType hull;
  if (!HullOf(project, hull)) {
    session.Say(head + ": Выберите тип аппарата");
    return;
  }
  const TECSEntity source{&world, config.energySource.Id};
  const std::string sourceName = NameOf(source, &TEnergySource::name, TEnergySource{});
  session.Say(head + ": " + hull.name + " (" + SpacecraftClassName(hull.scClass) + "), energy " +
              (sourceName.empty() ? "нет" : sourceName));
  for (int32_t i = 1; i <= hull.slots; ++i) {
    const std::string device = i <= config.deviceCount
                                   ? NameOf(TECSEntity{&world, config.devices[size_t(i - 1)].Id},
                                            &TDevice::name, TDevice{})
                                   : "пусто";
    session.Say("  Слот " + Num(i) + ": " + device);
  }
  TPartData part;
  project.TryGet(part);
  TPartReliability reliability;
  project.TryGet(reliability);
  session.Say("  mass " + FormatMass(part.weight) + ", cost " + Num(part.cost) + "K, build " +
              Num(part.time) + " мес., energy " + Num(PayloadEnergyNeed(config)) +
              ", reliability " + Num(reliability.v) + "%");
  if (!project.Has<TUsedPayloadTemplate>())
    session.Say("  development " + Num(PayloadDesignCost(project)) + "K, " +
                Num(PayloadDesignTime(project)) + " мес.");
}

void Recalculate(TSimSession& session, TECSEntity project) {
  project.Put(TRequestCalculatePayloadStats{});
  session.Refresh();
  SayProject(session, project);
}

void New(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 1, "payload new");
  const TECSEntity project = NewPayloadProject(session.World());
  session.Refresh();
  SayProject(session, project);
}

void Open(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "payload open DESIGN");
  const TECSEntity project = OpenPayloadTemplate(FindPayloadDesign(session.World(), args[1]));
  session.Refresh();
  SayProject(session, project);
}

void Hull(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "payload hull TYPE");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(world);
  const TECSEntity hull = FindHull(world, args[1]);
  if (!IsResearched(hull))
    throw ESimError("refused: the spacecraft type " + Named(hull.Get<TSCType>().name, hull) +
                    " is not researched");
  SetHullType(project, hull);
  Recalculate(session, project);
}

void Energy(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 2, 2, "payload energy SOURCE");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(world);
  const TECSEntity source = FindEnergySource(world, args[1]);
  if (!IsResearched(source))
    throw ESimError("refused: the energy source " +
                    Named(source.Get<TEnergySource>().name, source) + " is not researched");
  SetEnergySource(project, source);
  Recalculate(session, project);
}

void Device(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 3, 3, "payload device I DEVICE|none");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(world);
  TSCType hull;
  if (!HullOf(project, hull)) throw ESimError("refused: choose the spacecraft type first");
  const int32_t slot = ParseNumber(args[1], "slot", 1, std::max(hull.slots, 1));
  if (slot > hull.slots) throw ESimError("refused: " + hull.name + " has no slots");
  TECSEntity device;
  if (args[2] != "none") {
    device = FindDevice(world, args[2]);
    const std::string label = Named(device.Get<TDevice>().name, device);
    // The device list offers only these.
    if (!IsResearched(device))
      throw ESimError("refused: the device " + label + " is not researched");
    TDeviceRestriction restriction;
    if (device.TryGet(restriction) && !restriction.classes.Contains(hull.scClass))
      throw ESimError("refused: " + label + " fits only " + DeviceRestrictionText(device));
  }
  const TPayloadConfig config = ConfigOf(project);
  if (!SetDeviceAt(project, slot, device)) {
    if (device.IsNull()) throw ESimError("refused: slot " + Num(slot) + " holds no device");
    if (slot > config.deviceCount + 1)
      throw ESimError("refused: fill slot " + Num(config.deviceCount + 1) + " first");
    throw ESimError("refused: the device is already fitted in another slot and cannot be doubled");
  }
  Recalculate(session, project);
}

void Develop(TSimSession& session, const TSimWords& args) {
  ExpectArgs(args, 1, 2, "payload develop [NAME]");
  TECSWorld& world = session.World();
  const TECSEntity project = EditableCopy(world);
  if (args.size() > 1 && args[1].empty()) throw ESimError("refused: the project name is empty");
  TSCType hull;
  if (!HullOf(project, hull)) throw ESimError("refused: choose the spacecraft type first");
  const int32_t cost = PayloadDesignCost(project);
  const int32_t money = world.Singleton<TMoney>().v;
  if (money < cost)
    throw ESimError("refused: development costs " + Num(cost) + "K, the player has " + Num(money) +
                    "K");
  if (args.size() > 1) project.GetPtr<TPayloadProject>().name = args[1];
  if (!StartPayloadDesignWork(project)) throw ESimError("refused: development could not start");
  const TECSEntity saved{&world, world.Singleton<TUsedPayloadTemplate>().v.Id};
  const auto progress = DesignProgress(saved);
  session.Say("payload design " + DesignLabel(saved) + " saved; development for " + Num(cost) +
              "K, " + Num(progress ? progress->total : 0) + " мес.");
  session.Refresh();
}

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
