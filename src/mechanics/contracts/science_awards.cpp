// Science awards: instruments flown on a completed mission pay for each new experiment once.
#include "mechanics/contracts/science_awards.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "mechanics/turn/calendar.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/components.h"

namespace {

// A device named by one of the mission's effects was switched off or failed in flight.
bool DeviceStruck(TECSWorld& world, TECSEntity mission, TECSEntity device) {
  // Effects are entities of their own that point back at their mission, so the whole effect
  // storage is scanned, and an effect without a device is passed over.
  for (auto [effect, owner] : world.Each<TMissionEffectOwner>()) {
    if (owner.mission.Id != mission.Id) continue;
    TMissionEffectDevice struck;
    if (effect.TryGet(struck) && struck.device.Id == device.Id) return true;
  }
  return false;
}

// The instrument's value scaled by the body, truncated; kept within range whatever a loaded game
// holds.
int32_t MonthlyScience(int32_t value, float scienceMult) {
  // Truncation drops the fraction toward zero: 7 at a multiplier of 1.5 gives 10.5 and pays 10.
  const double scaled = std::trunc(double(value) * double(scienceMult));
  // NaN has to be caught before the clamp, which would let it through to an integer conversion
  // with no defined result.
  if (std::isnan(scaled)) return 0;
  return int32_t(std::clamp(scaled, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

bool ExperimentRecorded(TECSWorld& world, TECSEntity body, TECSEntity instrument,
                        TMissionKind kind) {
  // All three parts must match, so an instrument that has flown past a body can still earn a new
  // award from orbit there.
  for (auto [e, r] : world.Each<TScienceResult>())
    if (r.body.Id == body.Id && r.instrument.Id == instrument.Id && r.kind == kind) return true;
  return false;
}

std::unique_ptr<TECSFilter> TAwardScienceDevices::Filter() {
  auto f = FWorld->Filter();
  // The filter takes missions of any status; Process itself narrows them to the complete ones.
  f->Include<TMissionStatus>();
  return f;
}

void TAwardScienceDevices::Process(TECSEntity e) {
  TECSWorld& world = *FWorld;
  TMission mission;
  if (e.Get<TMissionStatus>() != TMissionStatus::Complete || !e.TryGet(mission)) return;
  TPayloadConfig config;
  if (!world.Unpack(mission.payload.Id).TryGet(config)) return;
  const TECSEntity body = world.Unpack(mission.body.Id);
  TSpaceBody bodyData;
  body.TryGet(bodyData);

  const int32_t count = std::clamp(config.deviceCount, 0, int32_t(config.devices.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TECSEntity device = world.Unpack(config.devices[size_t(i)].Id);
    TScienceInstrument instrument;
    // A struck device is skipped before anything is recorded, which leaves its experiment open for
    // a later mission.
    if (!device.TryGet(instrument) || DeviceStruck(world, e, device)) continue;
    if (instrument.orbitOnly && mission.kind == TMissionKind::mkFlyby) continue;
    if (ExperimentRecorded(world, body, device, mission.kind)) continue;
    // This record is what the check above looks for, so a second copy of the device in the same
    // payload, or another pass over this mission, pays nothing more.
    world.NewEntity().Add(TScienceResult{body, device, mission.kind});
    const int32_t monthly = MonthlyScience(instrument.value, bodyData.scienceMult);
    // The bonus stores its end date, not a countdown: awarded in month 30 for 12 months, it
    // carries 42.
    world.NewEntity().Add(TTimedResearchBonus{monthly, CurrentDate(world) + instrument.duration});
    TDevice deviceData;
    device.TryGet(deviceData);
    AddMissionMessage(e, "Наука: %s — %s: +%d 🧪/мес на %d мес.",
                      deviceData.name, bodyData.name, monthly, instrument.duration);
  }
}
