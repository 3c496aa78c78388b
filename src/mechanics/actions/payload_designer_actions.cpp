// The payload designer's rules: what may be fitted and when development may start.
#include "mechanics/actions/payload_designer_actions.h"

#include "mechanics/actions/common_refusals.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/research/research.h"
#include "model/components.h"

namespace {

using R = TActionResult;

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
  TSCType hull;
  if (!PayloadHullOf(project, hull))
    return R::Refused(TRefusal::SlotUnavailable, "Выберите тип аппарата");
  if (slot < 1 || slot > hull.slots)
    return R::Refused(TRefusal::SlotUnavailable, "Нет такого слота");
  if (!device.IsNull()) {
    if (!device.Has<TDevice>()) return R::Refused(TRefusal::WrongTarget, "Это не прибор");
    // The device list offers only these.
    if (!IsResearched(device)) return NotResearched();
    TDeviceRestriction restriction;
    if (device.TryGet(restriction) && !restriction.classes.Contains(hull.scClass))
      return R::Refused(TRefusal::SlotUnavailable, "Прибор не подходит для этого аппарата");
  }
  const int32_t count = PayloadConfigOf(project).deviceCount;
  if (!SetDeviceAt(project, slot, device)) {
    if (device.IsNull()) return R::Refused(TRefusal::SlotUnavailable, "Слот пуст");
    if (slot > count + 1)
      return R::Refused(TRefusal::SlotUnavailable,
                        "Сначала заполните слот " + std::to_string(count + 1));
    return R::Refused(TRefusal::SlotUnavailable, "Этот прибор нельзя поставить дважды");
  }
  Recalculate(project);
  return can;
}

TActionResult CanStartPayloadDevelopment(TECSEntity project) {
  const TECSEntity saved = PayloadTemplateOf(project);
  if (!saved.IsNull() && saved.Has<TDesigning>())
    return R::Refused(TRefusal::DesignInDevelopment, "Идет разработка проекта");
  R can = CanEditPayloadDesign(project);
  if (!can) return can;
  TSCType hull;
  if (!PayloadHullOf(project, hull))
    return R::Refused(TRefusal::DesignIncomplete, "Выберите тип аппарата");
  return CheckMoney(*project.World, PayloadDesignCost(project));
}

TActionResult StartPayloadDevelopment(TECSEntity project, const std::string& name) {
  R can = CanStartPayloadDevelopment(project);
  if (!can) return can;
  if (name.empty()) return R::Refused(TRefusal::EmptyName, "Название проекта пустое");
  TPayloadProject named = project.Get<TPayloadProject>();
  named.name = name;
  project.Set(named);
  if (!StartPayloadDesignWork(project))
    return R::Refused(TRefusal::DesignIncomplete, "Разработка не может начаться");
  return can;
}
