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
#include "tools/sim/sim_designer.h"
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

// Declared ahead because the two need each other: SayProject asks Side() for the project's
// standing, and the table in Side() holds SayProject.
const TSimDesignerSide& Side();

// component arrives as a default value, and TryGet fills it; field then picks the name out. An
// entity without that component gives an empty text.
std::string NameOf(TECSEntity e, auto field, auto component) {
  return e.TryGet(component) ? component.*field : std::string{};
}

void SayProject(TSimSession& session, TECSEntity project) {
  TECSWorld& world = *project.World;
  const TPayloadConfig config = PayloadConfigOf(project);
  const std::string head = "payload project " + DesignLabel(project) + ProjectStanding(Side(), project);
  TSCType hull;
  // Without a hull there is no slot count to list by, so the prompt to choose a type ends the
  // output.
  if (!PayloadHullOf(project, hull)) {
    session.Say(head + ": Выберите тип аппарата");
    return;
  }
  const TECSEntity source{&world, config.energySource.Id};
  const std::string sourceName = NameOf(source, &TEnergySource::name, TEnergySource{});
  session.Say(head + ": " + hull.name + " (" + SpacecraftClassName(hull.scClass) + "), energy " +
              (sourceName.empty() ? "нет" : sourceName));
  // Slots count from 1 and the devices array from 0. With 4 slots and a deviceCount of 2, slots 1
  // and 2 read devices[0] and devices[1], and 3 and 4 show as "пусто" without touching the array.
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

void Hull(TSimSession& session, TECSEntity project, const TSimWords& args) {
  // args[0] is the word "hull" itself, so the type is in args[1]; the entry in Side() asks for
  // exactly 2 words.
  CheckAction(SetPayloadHull(project, FindHull(session.World(), args[1])));
}

void Energy(TSimSession& session, TECSEntity project, const TSimWords& args) {
  CheckAction(SetPayloadEnergySource(project, FindEnergySource(session.World(), args[1])));
}

void Device(TSimSession& session, TECSEntity project, const TSimWords& args) {
  TSCType hull;
  PayloadHullOf(project, hull);
  // The max keeps the range valid when the slot count is 0: 1 to 1 instead of 1 to 0.
  // SetPayloadDevice then has the last word on the slot.
  const int32_t slot = ParseNumber(args[1], "slot", 1, std::max(hull.slots, 1));
  // "none" stands for an empty slot, so it is passed on as a null entity without a lookup.
  const TECSEntity device =
      args[2] == "none" ? TECSEntity::Null() : FindDevice(session.World(), args[2]);
  CheckAction(SetPayloadDevice(project, slot, device));
}

const TSimDesignerSide& Side() {
  // Built on the first call and shared afterwards, so the returned reference stays valid. The rows
  // at the end give each action's word, usage, least and most word count and handler; RunDesigner
  // is handed this table.
  static const TSimDesignerSide side{
      "payload",
      Usage,
      &PayloadWorkingCopy,
      &PayloadTemplateOf,
      &NewPayloadProject,
      [](TECSWorld& world, const std::string& name) {
        return OpenPayloadTemplate(FindPayloadDesign(world, name));
      },
      &PayloadDesignCost,
      [](TECSEntity project) { return project.Get<TPayloadProject>().name; },
      &StartPayloadDevelopment,
      &SayProject,
      {{"hull", "payload hull TYPE", 2, 2, &Hull},
       {"energy", "payload energy SOURCE", 2, 2, &Energy},
       {"device", "payload device I DEVICE|none", 3, 3, &Device}}};
  return side;
}

void RunPayload(TSimSession& session, const TSimWords& args) { RunDesigner(Side(), session, args); }

}  // namespace

std::vector<TSimCommand> PayloadDesignerCommands() {
  return {
      {"payload", Usage,
       "the payload designer: a new or opened project, its hull, energy source and devices, and "
       "development; alone it shows the open project",
       &RunPayload}};
}
