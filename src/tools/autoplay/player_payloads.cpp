// Payload designs for missions. The lightest payload makes the cheapest rocket, so the plan
// takes the lightest hull of the class and the lightest energy source the mission allows;
// spare slots carry instruments only where they bring science not yet gathered.
#include "tools/autoplay/player_payloads.h"

#include <algorithm>

#include "mechanics/actions/payload_designer_actions.h"
#include "mechanics/economy/bonuses.h"
#include "mechanics/contracts/station_missions.h"
#include "mechanics/design/payload_fit.h"
#include "mechanics/design/payload_design.h"
#include "mechanics/research/research.h"
#include "tools/autoplay/player_problems.h"

namespace {

// Money from which new payloads carry extras.
constexpr int32_t ExtrasMoney = 1500;
// The flight effects that most often end a mission, in the order backups are fitted.
constexpr TProblemEffect DeadlyEffects[] = {TProblemEffect::peFire, TProblemEffect::peEnergyLoss,
                                            TProblemEffect::peLinkLoss};

// A device without a restriction record fits every class, and the class list is read only after
// TryGet has filled it.
bool FitsHull(TECSEntity device, TSCClass scClass) {
  TDeviceRestriction restriction;
  return !device.TryGet(restriction) || restriction.classes.Contains(scClass);
}

// Instruments that would record a new result at the mission's body for its kind, best first.
std::vector<TECSEntity> NewScienceInstruments(TPlayer& p, TECSEntity mission, TSCClass scClass) {
  // Works in two passes: gather each usable instrument that has no matching result yet, then rank
  // what is left by worth. The caller adds them in this order until the slots run out, so the
  // order decides which ones fly.
  const TMission m = mission.Get<TMission>();
  struct TCandidate {
    TECSEntity device;
    int64_t worth;
  };
  std::vector<TCandidate> found;
  for (auto [d, instrument] : p.W.Each<TScienceInstrument>()) {
    if (!IsResearched(d) || !FitsHull(d, scClass)) continue;
    if (instrument.orbitOnly && m.kind == TMissionKind::mkFlyby) continue;
    // A result counts as already gathered only when body, instrument and mission kind all match,
    // so an instrument used on a flyby is still new for another kind of mission to the same body.
    bool done = false;
    for (auto [r, result] : p.W.Each<TScienceResult>())
      if (result.body == m.body && result.instrument == d && result.kind == m.kind) done = true;
    // Worth is value times duration, widened to 64 bits before multiplying so that it cannot
    // overflow. A value of 30 over 4 gives 120 and ranks ahead of 50 over 2, which gives 100.
    if (!done) found.push_back({d, int64_t(instrument.value) * instrument.duration});
  }
  // The stable sort leaves instruments of equal worth in the order they were found.
  std::stable_sort(found.begin(), found.end(),
                   [](const TCandidate& a, const TCandidate& b) { return a.worth > b.worth; });
  std::vector<TECSEntity> devices;
  for (const TCandidate& c : found) devices.push_back(c.device);
  return devices;
}

// Backup systems, the most needed first: fire and lost power end a flight outright, a lost link
// ends many, a failed computer some.
std::vector<TECSEntity> Backups(TPlayer& p, TSCClass scClass) {
  std::vector<TProblemEffect> order(std::begin(DeadlyEffects), std::end(DeadlyEffects));
  order.push_back(TProblemEffect::peDeviceFailure);
  std::vector<TECSEntity> devices;
  for (const TProblemEffect effect : order)
    for (auto [d, counter] : p.W.Each<TEffectCounter>()) {
      if (!counter.effects.Contains(effect)) continue;
      if (!IsResearched(d) || !FitsHull(d, scClass) || !d.Has<TDevice>()) continue;
      // One device may counter several effects. It is listed once, and the break below still ends
      // the search for this effect, so each effect adds at most one device and the list never
      // exceeds four.
      if (std::find(devices.begin(), devices.end(), d) == devices.end()) devices.push_back(d);
      break;
    }
  return devices;
}

// Cargo bays worth carrying to the base a resupply mission serves: enough to fill its stores.
int32_t WantedSupplyDevices(TPlayer& p, TECSEntity mission) {
  TResupplyMission resupply;
  // Zero for a mission that is no resupply makes the cargo bay test in FindPayloadDesign pass for
  // every design.
  if (!mission.TryGet(resupply)) return 0;
  const TECSEntity base = Bound(p.W, resupply.target);
  int32_t months = 6;
  // The floor of 1 keeps the division below from dividing by zero; 6 stands only when no supply
  // device exists.
  for (auto [d, supply] : p.W.Each<TDeviceSupply>()) months = std::max(1, supply.months);
  // Rounds up so that a partly filled last bay is still carried: a capacity of 20 with 6 per bay
  // gives (20 + 5) / 6 = 4 bays.
  return (SupplyCapacity(base) + months - 1) / months;
}

int32_t SupplyDevicesOf(TECSEntity design) {
  TPayloadConfig config;
  if (!design.TryGet(config)) return 0;
  int32_t n = 0;
  // The stored count is clamped to the array, so a bad count cannot read past its end.
  for (int32_t i = 0; i < std::clamp(config.deviceCount, 0, int32_t(config.devices.size())); ++i)
    if (TECSEntity{design.World, config.devices[size_t(i)].Id}.Has<TDeviceSupply>()) ++n;
  return n;
}

int32_t SupplyDevicesOf(const TPayloadPlan& plan) {
  int32_t n = 0;
  for (TECSEntity d : plan.devices)
    if (d.Has<TDeviceSupply>()) ++n;
  return n;
}

int32_t SlotsOf(TECSEntity design) {
  TPayloadConfig config;
  TSCType hull;
  // A design without a configuration or a hull has 0 slots, which also brings the number of bays
  // FindPayloadDesign asks of it down to 0.
  if (!design.TryGet(config) || !TECSEntity{design.World, config.scType.Id}.TryGet(hull)) return 0;
  return hull.slots;
}

TPayloadConfig ConfigOf(const TPayloadPlan& plan) {
  TPayloadConfig config;
  config.scType = plan.hull;
  config.energySource = plan.energy;
  for (size_t i = 0; i < plan.devices.size() && i < config.devices.size(); ++i)
    config.devices[i] = plan.devices[i];
  // The count is capped like the loop above, so devices beyond the array are dropped and never
  // counted.
  config.deviceCount = int32_t(std::min(plan.devices.size(), config.devices.size()));
  return config;
}

// The lightest allowed energy source for the configuration (null when none is researched).
TECSEntity LightestSource(TPlayer& p, TECSEntity mission, const TPayloadConfig& config) {
  const TEnergyKinds kinds = AllowedEnergyKinds(mission);
  // A source's mass depends on this need, so the lightest kind can change with the devices aboard.
  // The devices must therefore be final before this is called.
  const int32_t need = PayloadEnergyNeed(config);
  TECSEntity best;
  int32_t bestMass = 0;
  for (int32_t k = 0; k < EnumCount<TEnergyKind>(); ++k) {
    if (!kinds.Contains(TEnergyKind(k))) continue;
    const TECSEntity source = BestEnergySource(p.W, TEnergyKind(k));
    if (source.IsNull()) continue;
    const int32_t mass = EnergySourceMass(source, need);
    // On equal mass the kind that comes first in the enum stays.
    if (best.IsNull() || mass < bestMass) {
      best = source;
      bestMass = mass;
    }
  }
  return best;
}

// Completes a plan whose hull and devices are settled. The source is chosen first because the
// weight, cost and reliability are calculated from a configuration that includes it. Without a
// source the plan stays not found, and the caller must drop it whatever its figures say.
void Finish(TPlayer& p, TECSEntity mission, TPayloadPlan& plan) {
  TPayloadConfig config = ConfigOf(plan);
  plan.energy = LightestSource(p, mission, config);
  config.energySource = plan.energy;
  const TPayloadStats stats = CalcPayload(config);
  plan.weight = stats.data.weight;
  plan.cost = stats.data.cost;
  plan.reliability = stats.reliability;
  plan.found = !plan.energy.IsNull();
}

}  // namespace

TPayloadPlan PlanPayload(TPlayer& p, TECSEntity mission, bool extras) {
  TPayloadPlan best;
  TPayloadRequirement req;
  TMission m;
  if (mission.Has<TFixedPayload>() || !mission.TryGet(req) || !mission.TryGet(m)) return best;
  std::vector<TECSEntity> required;
  for (int32_t i = 0; i < std::clamp(req.deviceCount, 0, int32_t(req.devices.size())); ++i) {
    const TECSEntity d = Bound(p.W, req.devices[size_t(i)]);
    // One required device that is not researched or does not fit the class rules out every hull,
    // so the search ends here with nothing found.
    if (!IsResearched(d) || !FitsHull(d, req.scClass)) return best;
    required.push_back(d);
  }
  for (auto [hull, type] : p.W.Each<TSCType>()) {
    if (type.scClass != req.scClass || !IsResearched(hull)) continue;
    if (m.crew > 0 && type.crew > 0 && type.crew < m.crew) continue;
    if (type.slots < int32_t(required.size())) continue;
    TPayloadPlan plan;
    plan.hull = hull;
    plan.devices = required;
    // A resupply flight carries as many cargo bays as the base can store.
    for (TECSEntity d : required)
      if (d.Has<TDeviceSupply>() && d.Has<TStackableDevice>())
        while (int32_t(plan.devices.size()) < type.slots &&
               SupplyDevicesOf(plan) < WantedSupplyDevices(p, mission))
          plan.devices.push_back(d);
    // Extras come after the required devices and cargo bays and get only the slots those leave:
    // with 5 slots and 3 taken, the first two wished devices not yet aboard are added.
    if (extras) {
      // Backups against what most often ends a flight first, then new science.
      std::vector<TECSEntity> wished = Backups(p, type.scClass);
      for (TECSEntity d : NewScienceInstruments(p, mission, type.scClass)) wished.push_back(d);
      for (TECSEntity d : wished) {
        if (int32_t(plan.devices.size()) >= type.slots) break;
        if (std::find(plan.devices.begin(), plan.devices.end(), d) == plan.devices.end())
          plan.devices.push_back(d);
      }
    }
    Finish(p, mission, plan);
    if (!plan.found) continue;
    // The lightest plan wins and cost only breaks a tie: of two plans at 900 kg costing 50 and 40,
    // the second is kept.
    if (!best.found || plan.weight < best.weight ||
        (plan.weight == best.weight && plan.cost < best.cost))
      best = plan;
  }
  return best;
}

bool WantExtras(TPlayer& p) {
  return p.Money() >= ExtrasMoney;
}

int32_t Protection(const TPayloadPlan& plan) {
  // The effects are merged as bits, so two devices against the same effect count once and the
  // result runs from 0 to 3. A backup against device failure alone adds nothing, as that effect is
  // not among the deadly ones.
  TProblemEffects covered;
  for (TECSEntity d : plan.devices) {
    TEffectCounter counter;
    if (d.TryGet(counter))
      covered.bits = decltype(covered.bits)(covered.bits | counter.effects.bits);
  }
  int32_t n = 0;
  for (const TProblemEffect e : DeadlyEffects)
    if (covered.Contains(e)) ++n;
  return n;
}

int32_t Protection(TECSEntity design) {
  // Only the device list of this temporary plan is filled, which is all the other overload reads.
  TPayloadPlan plan;
  TPayloadConfig config;
  if (!design.TryGet(config)) return 0;
  for (int32_t i = 0; i < std::clamp(config.deviceCount, 0, int32_t(config.devices.size())); ++i)
    plan.devices.push_back(TECSEntity{design.World, config.devices[size_t(i)].Id});
  return Protection(plan);
}

TECSEntity FindPayloadDesign(TPlayer& p, TECSEntity mission, bool pending, int32_t protection) {
  const int32_t wantedBays = WantedSupplyDevices(p, mission);
  const bool protect = WantExtras(p);
  TECSEntity best;
  int32_t bestWeight = 0;
  int32_t bestProtection = 0;
  bool bestReady = false;
  for (TECSEntity e : p.W.Storage<TPayloadTemplate>().Entities()) {
    if (e.Has<TPayloadArchived>() || !PayloadFitsMission(e, mission) || AvoidDesign(p, e)) continue;
    // A hull with fewer slots than the wanted bays is asked only for as many as it has slots: with
    // 4 wanted, a hull of 3 slots needs 3.
    if (SupplyDevicesOf(e) < std::min(wantedBays, SlotsOf(e))) continue;
    const bool ready = !e.Has<TDesigning>();
    if (!ready && !pending) continue;
    const int32_t shield = Protection(e);
    if (shield < protection) continue;
    const int32_t weight = e.Read<TPartData>().weight;
    // Readiness outranks everything else: a ready design replaces a pending one, and a pending one
    // never replaces a ready one. Protection and weight are compared only between designs of equal
    // readiness.
    bool better = best.IsNull() || (ready && !bestReady);
    if (!better && ready == bestReady) {
      if (protect && shield != bestProtection)
        better = shield > bestProtection;
      else
        better = weight < bestWeight;
    }
    if (!better) continue;
    // These four values describe the same design and must change together, or later candidates are
    // compared with a mixture.
    best = e;
    bestWeight = weight;
    bestProtection = shield;
    bestReady = ready;
  }
  return best;
}

TECSEntity DesignPayload(TPlayer& p, const TPayloadPlan& plan) {
  if (!plan.found) return TECSEntity::Null();
  // The designer's clicks: a new project, the hull, the energy source, a device per slot.
  const TECSEntity project = NewPayloadProject(p.W);
  if (!SetPayloadHull(project, plan.hull)) return TECSEntity::Null();
  if (!SetPayloadEnergySource(project, plan.energy)) return TECSEntity::Null();
  // Slots count from 1. A refused device does not advance the number, so the next device takes
  // that slot and no gap is left.
  int32_t slot = 1;
  for (TECSEntity d : plan.devices)
    if (SetPayloadDevice(project, slot, d)) ++slot;
  p.Refresh();
  // The money is checked against the drawn project's own cost, since the plan's cost leaves out
  // global bonuses, and before development is started.
  if (p.Money() < PayloadDesignCost(project) ||
      !StartPayloadDevelopment(project, project.Get<TPayloadProject>().name))
    return TECSEntity::Null();
  // The saved design is reached through this singleton, so it is read only once the start has
  // succeeded.
  const TECSEntity saved = Bound(p.W, p.W.Singleton<TUsedPayloadTemplate>().v);
  p.Note("payload design " + saved.Get<TPayloadProject>().name + " (" +
         plan.hull.Get<TSCType>().name + ", " + std::to_string(plan.weight) + " kg) started");
  p.Refresh();
  return saved;
}

int32_t PayloadMassFor(TPlayer& p, TECSEntity mission, bool extras) {
  if (mission.Has<TFixedPayload>())
    return Bound(p.W, mission.Read<TMission>().payload).Read<TPartData>().weight;
  // Designs still under development count here, because their weight can already be used to size
  // the rocket.
  const TECSEntity design = FindPayloadDesign(p, mission, true);
  if (!design.IsNull()) return design.Read<TPartData>().weight;
  // This only calculates a plan; no project is created and no money is spent. Callers must check
  // for -1 before using the result as a mass.
  const TPayloadPlan plan = PlanPayload(p, mission, extras);
  return plan.found ? plan.weight : -1;
}
