// Payload statistics, the payload designer's operations and projects.
#include "mechanics/design/payload_design.h"

#include <algorithm>
#include <limits>
#include <string>

#include "mechanics/actions/common_refusals.h"
#include "mechanics/design/design_saving.h"
#include "mechanics/design/design_work.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/research/research.h"
#include "model/project_names.h"

namespace {
// Computes payload figures from a hull, its devices and an energy source, and manages the
// designer's working copy, the entity marked TSelectedPayloadDesign. The editing functions take a
// configuration by value, change it and put it back; they write no figures. Those are refreshed by
// TCalculatePayloadStats on entities carrying TRequestCalculatePayloadStats. Creating a project or
// opening a saved design first destroys the old working copy. Starting design work checks hull and
// money, pays, saves a new design and leaves a linked copy of it open.
constexpr int32_t MaxReliability = 95;
constexpr int32_t MaxDevices = int32_t(std::tuple_size_v<TEntitiesArray>);

// Sums are built in 64 bits and pinned to the 32-bit range here, so extreme figures stop at the
// limit instead of wrapping.
int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

template <class T>
void CopyIfHas(TECSEntity from, TECSEntity to) {
  // When the source lacks the component, the target keeps whatever it had.
  T value;
  if (from.TryGet(value)) to.Put(value);
}

int32_t DeviceCountOf(const TPayloadConfig& config) {
  return std::clamp(config.deviceCount, 0, MaxDevices);
}

// The hull of a configuration, when one is chosen.
bool HullOf(const TPayloadConfig& config, TSCType& hull) {
  // Reads through the world held in the handle itself, whereas PayloadHullOf rebuilds the handle
  // in the design's world.
  return !config.scType.IsNull() && config.scType.TryGet(hull);
}

// Keeps the devices `keep` accepts, in order, and clears the slots freed at the end.
template <class F>
void KeepDevices(TPayloadConfig& config, F&& keep) {
  int32_t kept = 0;
  // The write position never passes the read position, so compacting in place loses nothing.
  // `keep` is called once per device in slot order, which SetDeviceAt relies on, and deviceCount
  // must stay unchanged until the loop ends because it bounds it.
  for (int32_t i = 0; i < DeviceCountOf(config); ++i)
    if (keep(config.devices[size_t(i)])) config.devices[size_t(kept++)] = config.devices[size_t(i)];
  for (int32_t i = kept; i < MaxDevices; ++i) config.devices[size_t(i)] = TECSEntity::Null();
  config.deviceCount = kept;
}

void DestroyPayloadWorkingCopies(TECSWorld& world) {
  for (TECSEntity e : world.Storage<TSelectedPayloadDesign>().Entities()) e.RemoveAll();
}

}  // namespace

TPayloadConfig PayloadConfigOf(TECSEntity design) {
  TPayloadConfig config;
  design.TryGet(config);
  return config;
}

bool PayloadHullOf(TECSEntity design, TSCType& hull) {
  // The reference is read in the design's own world.
  const TECSEntity type = PayloadConfigOf(design).scType;
  return !type.IsNull() && TECSEntity{design.World, type.Id}.TryGet(hull);
}

int32_t PayloadEnergyNeed(const TPayloadConfig& config) {
  TSCType hull;
  if (!HullOf(config, hull)) return 0;
  int64_t energy = hull.energy;
  for (int32_t i = 0; i < DeviceCountOf(config); ++i) {
    TDevice device;
    if (config.devices[size_t(i)].TryGet(device)) energy += device.energy;
  }
  return Clamp32(energy);
}

int32_t EnergySourceMass(TECSEntity source, int32_t energy) {
  TEnergySource data;
  if (source.IsNull() || !source.TryGet(data)) return 0;
  // An energy need of 10 at 3 per unit with a base of 20 gives 50. The product is widened first so
  // that it cannot overflow.
  return Clamp32(int64_t(energy) * data.massPerEnergy + data.baseMass);
}

int32_t EnergySourceCost(TECSEntity source, int32_t energy) {
  TEnergySource data;
  if (source.IsNull() || !source.TryGet(data)) return 0;
  return Clamp32(int64_t(energy) * data.costPerEnergy + data.baseCost);
}

TPayloadStats CalcPayload(const TPayloadConfig& config) {
  TPayloadStats stats;
  TSCType hull;
  if (!HullOf(config, hull)) return stats;
  int64_t weight = hull.mass, cost = hull.cost;
  int32_t time = hull.time;
  int64_t bonus = 0;
  // Reliability is the mass-weighted mean of the hull and its devices.
  int64_t weighted = int64_t(hull.reliability) * hull.mass;
  int64_t mass = hull.mass;
  for (int32_t i = 0; i < DeviceCountOf(config); ++i) {
    const TECSEntity entity = config.devices[size_t(i)];
    TDevice device;
    if (!entity.TryGet(device)) continue;
    weight += device.mass;
    cost += device.cost;
    // Build time is that of the slowest part, not a sum: a hull of 6 with devices of 4 and 9 takes
    // 9.
    time = std::max(time, device.time);
    TReliabilityBonus extra;
    // Bonuses are summed apart from the mean and added afterwards as plain points, whatever the
    // device's mass.
    if (entity.TryGet(extra)) bonus += extra.bonus;
    weighted += int64_t(device.reliability) * device.mass;
    mass += device.mass;
  }
  if (!config.energySource.IsNull() && config.energySource.Has<TEnergySource>()) {
    // The energy source weighs in the mean without adding reliability of its own.
    const int32_t energy = PayloadEnergyNeed(config);
    const int32_t sourceMass = EnergySourceMass(config.energySource, energy);
    weight += sourceMass;
    cost += EnergySourceCost(config.energySource, energy);
    mass += sourceMass;
  }
  // Adding half the mass rounds to nearest. A hull of mass 100 at 90 and a device of mass 50 at 60
  // give (12000 + 75) / 150 = 80; an energy source of mass 50 lowers that to (12000 + 100) / 200 =
  // 60. A massless payload starts from 100.
  int64_t reliability = mass <= 0 ? 100 : (weighted + mass / 2) / mass;
  // The cap applies after the bonus, so a mean of 90 with a bonus of 8 ends at 95.
  reliability = std::min<int64_t>(reliability + bonus, MaxReliability);
  stats.data = TPartData{hull.name, Clamp32(weight), Clamp32(cost), time};
  stats.reliability = Clamp32(reliability);
  return stats;
}

TECSEntity BestEnergySource(TECSWorld& world, TEnergyKind kind) {
  TECSEntity best = TECSEntity::Null();
  int32_t bestPerEnergy = 0;
  for (auto [e, source] : world.Each<TEnergySource>()) {
    if (source.kind != kind || !IsResearched(e)) continue;
    // The null test admits the first candidate whatever its figure, so the initial 0 is never
    // compared. The strict comparison keeps the earlier source on a tie.
    if (best.IsNull() || source.massPerEnergy < bestPerEnergy) {
      best = e;
      bestPerEnergy = source.massPerEnergy;
    }
  }
  return best;
}

void SetHullType(TECSEntity project, TECSEntity hull) {
  TPayloadConfig config = PayloadConfigOf(project);
  config.scType = hull;
  TSCType data;
  const bool hasHull = HullOf(config, data);
  // Without a hull there are no slots, so every device is dropped.
  const int32_t slots = hasHull ? std::clamp(data.slots, 0, MaxDevices) : 0;
  int32_t count = DeviceCountOf(config);
  while (count > slots) config.devices[size_t(--count)] = TECSEntity::Null();
  config.deviceCount = count;
  // The class test runs after the cut to size, so a device cut from the end does not return when
  // an earlier one is rejected. Five devices on a three-slot hull that bars the second leave the
  // first and third, now in slots 1 and 2.
  KeepDevices(config, [&](TECSEntity device) {
    TDeviceRestriction restriction;
    // A device without a restriction suits any hull.
    return !device.TryGet(restriction) || (hasHull && restriction.classes.Contains(data.scClass));
  });
  project.Put(config);
}

void SetEnergySource(TECSEntity project, TECSEntity source) {
  TPayloadConfig config = PayloadConfigOf(project);
  config.energySource = source;
  project.Put(config);
}

TActionResult CanFitDevice(TECSEntity project, int32_t slot, TECSEntity device) {
  using R = TActionResult;
  TSCType hull;
  if (!PayloadHullOf(project, hull))
    return R::Refused(TRefusal::SlotUnavailable, "Выберите тип аппарата");
  if (slot < 1 || slot > std::min(hull.slots, MaxDevices))
    return R::Refused(TRefusal::SlotUnavailable, "Нет такого слота");
  // Emptying a slot stops here, since the device checks below have no meaning for a null handle.
  if (device.IsNull()) return R::Done();
  if (!device.Has<TDevice>()) return R::Refused(TRefusal::WrongTarget, "Это не прибор");
  // A device goes only on the hull classes it is made for.
  TDeviceRestriction restriction;
  if (device.TryGet(restriction) && !restriction.classes.Contains(hull.scClass))
    return R::Refused(TRefusal::SlotUnavailable, "Прибор не подходит для этого аппарата");
  if (!device.Has<TStackableDevice>()) {
    const TPayloadConfig config = PayloadConfigOf(project);
    // The slot being filled is skipped, so putting a device back where it already sits is allowed.
    for (int32_t i = 0; i < DeviceCountOf(config); ++i)
      if (i != slot - 1 && config.devices[size_t(i)] == device)
        return R::Refused(TRefusal::SlotUnavailable, "Этот прибор нельзя поставить дважды");
  }
  return R::Done();
}

TActionResult SetDeviceAt(TECSEntity project, int32_t index, TECSEntity device) {
  // Passing this check also guarantees that index lies within 1 .. MaxDevices, which the array
  // access below depends on.
  TActionResult can = CanFitDevice(project, index, device);
  if (!can) return can;
  TPayloadConfig config = PayloadConfigOf(project);
  const int32_t count = DeviceCountOf(config);
  // The devices fill the slots from the first without a gap.
  if (device.IsNull()) {
    if (index > count) return TActionResult::Refused(TRefusal::SlotUnavailable, "Слот пуст");
    int32_t position = 0;
    // The counter matches array positions because KeepDevices visits devices in order. Emptying
    // slot 2 of A, B, C leaves A, C.
    KeepDevices(config, [&](TECSEntity) { return position++ != index - 1; });
  } else {
    // With two devices fitted, slot 3 appends and slot 4 is refused with a message naming slot 3.
    if (index > count + 1)
      return TActionResult::Refused(TRefusal::SlotUnavailable,
                                    "Сначала заполните слот " + std::to_string(count + 1));
    config.devices[size_t(index - 1)] = device;
    // Replacing a device in the middle must not shorten the list: index 1 of 3 keeps the count at
    // 3.
    config.deviceCount = std::max(count, index);
  }
  project.Put(config);
  return can;
}

void CopyPayloadDesign(TECSEntity from, TECSEntity to) {
  // Only these three components travel; the name, the template link and the working-copy mark are
  // left to the caller.
  CopyIfHas<TPayloadConfig>(from, to);
  CopyIfHas<TPartData>(from, to);
  CopyIfHas<TPartReliability>(from, to);
}

void SelectPayloadForMission(TECSEntity mission, TECSEntity design) {
  TMission m;
  // A mission without a payload entity of its own gets no copy, but the selection is still
  // recorded below.
  if (mission.TryGet(m) && !m.payload.IsNull())
    CopyPayloadDesign(design, TECSEntity{mission.World, m.payload.Id});
  mission.Put(TSelectedPayload{design});
}

int32_t PayloadDesignCost(TECSEntity design) {
  TPartData part;
  design.TryGet(part);
  return ApplyGlobalBonus(*design.World, part.cost, TGlobalBonus::PayloadCost);
}

int32_t PayloadDesignTime(TECSEntity design) {
  TPartData part;
  design.TryGet(part);
  // The limits apply after the bonus: a result of 0 becomes 1 month and 30 becomes 24.
  return std::clamp(ApplyGlobalBonus(*design.World, part.time, TGlobalBonus::PayloadTime), 1, 24);
}

TECSEntity NewPayloadProject(TECSWorld& world) {
  DestroyPayloadWorkingCopies(world);
  const std::string name = NewPayloadProjectName(world);
  const TECSEntity project = world.NewEntity();
  TPayloadConfig config;
  config.energySource = BestEnergySource(world, TEnergyKind::ekChemical);
  project.Add(config);
  project.Add(TPartData{});
  project.Add(TPartReliability{0});
  project.Add(TSelectedPayloadDesign{});
  project.Add(TPayloadProject{name});
  return project;
}

TECSEntity PayloadWorkingCopy(TECSWorld& world) {
  for (auto [e, tag] : world.Each<TSelectedPayloadDesign>()) {
    (void)tag;
    // The first marked entity is enough, because both functions that set the mark clear earlier
    // working copies first.
    return e;
  }
  return TECSEntity::Null();
}

TECSEntity PayloadTemplateOf(TECSEntity project) {
  TUsedPayloadTemplate used;
  if (project.IsNull() || project.World == nullptr || !project.TryGet(used) || used.v.IsNull())
    return TECSEntity::Null();
  const TECSEntity saved{project.World, used.v.Id};
  // The link alone is not enough: the entity it names must still be a saved design.
  return saved.Has<TPayloadTemplate>() ? saved : TECSEntity::Null();
}

TECSEntity OpenPayloadTemplate(TECSEntity design) {
  TECSWorld& world = *design.World;
  // The design is read only after this call, so it must not be a working copy itself, or its name
  // and configuration would already be gone.
  DestroyPayloadWorkingCopies(world);
  const TECSEntity copy = world.NewEntity();
  copy.Add(TPayloadProject{design.Get<TPayloadProject>().name});
  // This link makes a later save take the next version name of that design instead of reusing the
  // copied name.
  copy.Add(TUsedPayloadTemplate{design});
  copy.Add(TSelectedPayloadDesign{});
  CopyPayloadDesign(design, copy);
  return copy;
}

TECSEntity SavePayloadDesign(TECSEntity project) {
  // The new design is complete before the project is emptied below. Callers must go on with the
  // returned entity, as their project handle no longer has any components.
  const TECSEntity saved = SaveAsNewDesign<TPayloadTemplate, TPayloadProject, TUsedPayloadTemplate>(
      project, &NextPayloadVersionName, &CopyPayloadDesign, false);
  // The working copy is replaced by a read-only copy of what was just saved.
  project.RemoveAll();
  OpenPayloadTemplate(saved);
  return saved;
}

TActionResult CanStartPayloadDesignWork(TECSEntity project) {
  TSCType hull;
  if (!HullOf(PayloadConfigOf(project), hull))
    return TActionResult::Refused(TRefusal::DesignIncomplete, "Выберите тип аппарата");
  return CheckMoney(*project.World, PayloadDesignCost(project));
}

TActionResult StartPayloadDesignWork(TECSEntity project) {
  // Cost and time are worked out as arguments, before the save strips the project of the figures
  // they are read from.
  return SaveAndStartDesignWork(project, CanStartPayloadDesignWork(project),
                                PayloadDesignCost(project), PayloadDesignTime(project),
                                &SavePayloadDesign);
}

std::unique_ptr<TECSFilter> TCalculatePayloadStats::Filter() {
  auto f = FWorld->Filter();
  f->Include<TRequestCalculatePayloadStats>();
  return f;
}

void TCalculatePayloadStats::Process(TECSEntity e) {
  // The request is removed before the hull check, so a payload without a hull is not picked up
  // again on every update; its previous figures stay as they were.
  e.Remove<TRequestCalculatePayloadStats>();
  TPayloadConfig config;
  TSCType hull;
  if (!e.TryGet(config) || !HullOf(config, hull)) return;
  const TPayloadStats stats = CalcPayload(config);
  e.Put(stats.data);
  e.Put(TPartReliability{stats.reliability});
}
