// The payload designer's rules: what may be fitted and when development may start.
#include "mechanics/actions/payload_designer_actions.h"

#include "mechanics/actions/common_refusals.h"
#include "mechanics/actions/design_actions.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/research/research.h"
#include "model/components.h"

namespace {

using R = TActionResult;

// Only asks for new figures; they are not worked out here. Each setter calls this after a
// successful change, or the project would keep stats that do not match its parts.
void Recalculate(TECSEntity project) { project.Put(TRequestCalculatePayloadStats{}); }

R NotResearched() { return R::Refused(TRefusal::PartNotResearched, "Ещё не исследовано"); }

}  // namespace

TActionResult NewPayloadDesign(TECSWorld& world) {
  NewPayloadProject(world);
  return R::Done();
}

TActionResult CanOpenPayloadDesign(TECSEntity design) {
  if (design.IsNull() || design.World == nullptr || !design.Has<TPayloadTemplate>())
    return R::Refused(TRefusal::WrongTarget, "Это не сохранённый проект полезной нагрузки");
  return R::Done();
}

TActionResult OpenPayloadDesign(TECSEntity design) {
  R can = CanOpenPayloadDesign(design);
  if (!can) return can;
  OpenPayloadTemplate(design);
  return can;
}

// Guards every setter below: the project must be the one open in the designer and must not be a
// saved design opened for viewing.
TActionResult CanEditPayloadDesign(TECSEntity project) {
  if (project.IsNull() || project.World == nullptr || !project.Has<TSelectedPayloadDesign>())
    return R::Refused(TRefusal::WrongTarget, "Проект полезной нагрузки не открыт");
  if (project.Has<TUsedPayloadTemplate>())
    return R::Refused(TRefusal::ReadOnlyDesign,
                      "Сохранённый проект открыт только для просмотра");
  return R::Done();
}

TActionResult SetPayloadHull(TECSEntity project, TECSEntity hull) {
  R can = CanEditPayloadDesign(project);
  if (!can) return can;
  if (hull.IsNull() || !hull.Has<TSCType>())
    return R::Refused(TRefusal::WrongTarget, "Это не тип аппарата");
  // The kind of entity is settled before its research is asked about, and both before the project
  // is written to, so a refusal leaves the hull and the stats as they were.
  if (!IsResearched(hull)) return NotResearched();
  SetHullType(project, hull);
  Recalculate(project);
  return can;
}

TActionResult SetPayloadEnergySource(TECSEntity project, TECSEntity source) {
  R can = CanEditPayloadDesign(project);
  if (!can) return can;
  if (source.IsNull() || !source.Has<TEnergySource>())
    return R::Refused(TRefusal::WrongTarget, "Это не источник энергии");
  if (!IsResearched(source)) return NotResearched();
  SetEnergySource(project, source);
  Recalculate(project);
  return can;
}

TActionResult SetPayloadDevice(TECSEntity project, int32_t slot, TECSEntity device) {
  R can = CanEditPayloadDesign(project);
  if (!can) return can;
  // The device list offers only researched devices.
  if (!device.IsNull() && device.Has<TDevice>() && !IsResearched(device)) return NotResearched();
  // A null device or an entity that is not a device gets past the research test; SetDeviceAt
  // judges it together with the slot, and its answer is returned as it is.
  R set = SetDeviceAt(project, slot, device);
  if (set) Recalculate(project);
  return set;
}

TActionResult CanStartPayloadDevelopment(TECSEntity project) {
  const TECSEntity saved = PayloadTemplateOf(project);
  // Tested before the editing check, so that a project whose saved design is being developed is
  // reported as such and not as read-only.
  if (!saved.IsNull() && saved.Has<TDesigning>())
    return R::Refused(TRefusal::DesignInDevelopment, "Идет разработка проекта");
  R can = CanEditPayloadDesign(project);
  if (!can) return can;
  return CanStartPayloadDesignWork(project);
}

TActionResult StartPayloadDevelopment(TECSEntity project, const std::string& name) {
  // The check runs while the arguments are prepared, before the name is looked at, so its refusal
  // takes precedence over an empty name.
  return StartNamedDevelopment<TPayloadProject>(project, name, CanStartPayloadDevelopment(project),
                                                &StartPayloadDesignWork);
}
