// Mission fit of payload designs. These checks only read the world.
#include "mechanics/design/payload_fit.h"

#include <algorithm>

#include "mechanics/missions/mission_lifecycle.h"
#include "model/display_texts.h"

// Judges payload designs against missions without changing the world. The range of the mission's
// target body decides the energy kinds first, and the longest stage time counts only when that
// range is neither Suborbital nor Outer, or is unknown. PayloadFitsMission joins the energy test
// with those of hull, crew and devices, and LightestPayloadForMission runs it over the saved
// designs.
TEnergyKinds AllowedEnergyKinds(TECSEntity mission) {
  TMission m;
  TSpaceRange range{};
  const bool hasRange =
      mission.TryGet(m) && !m.body.IsNull() && TECSEntity{mission.World, m.body.Id}.TryGet(range);
  if (hasRange && range == TSpaceRange::Suborbital) return {TEnergyKind::ekChemical};
  if (hasRange && range == TSpaceRange::Outer) return {TEnergyKind::ekRTG, TEnergyKind::ekReactor};
  // Strictly more than 3: a longest stage of exactly 3 still falls through to the last line.
  if (LongestStageTime(mission) > 3) return {TEnergyKind::ekSolar, TEnergyKind::ekReactor};
  return {TEnergyKind::ekChemical, TEnergyKind::ekSolar};
}

std::string AllowedEnergyText(TECSEntity mission) {
  const TEnergyKinds allowed = AllowedEnergyKinds(mission);
  std::string text;
  for (int32_t i = 0; i < EnumCount<TEnergyKind>(); ++i) {
    if (!allowed.Contains(TEnergyKind(i))) continue;
    if (!text.empty()) text += " или ";
    text += EnergyKindName(TEnergyKind(i));
  }
  return text;
}

bool EnergySourceAllowed(TECSEntity mission, TECSEntity source) {
  TEnergySource data;
  // An entity that carries no TEnergySource is refused like a null one.
  if (source.IsNull() || !source.TryGet(data)) return false;
  return AllowedEnergyKinds(mission).Contains(data.kind);
}

bool PayloadFitsMission(TECSEntity design, TECSEntity mission) {
  TPayloadConfig config;
  TSCType hull;
  if (!design.TryGet(config) || config.scType.IsNull() || !config.scType.TryGet(hull)) return false;
  TPayloadRequirement req;
  if (!mission.TryGet(req) || hull.scClass != req.scClass) return false;
  TMission m;
  mission.TryGet(m);
  if (m.crew > 0 && hull.crew > 0 && hull.crew < m.crew) return false;
  if (!EnergySourceAllowed(mission, config.energySource)) return false;
  const auto fitted = config.devices.begin();
  // The stored count is held to the array, so a negative count gives an empty range and a too
  // large one stops at the last slot.
  const auto fittedEnd = fitted + std::clamp(config.deviceCount, 0, int32_t(config.devices.size()));
  const int32_t required = std::clamp(req.deviceCount, 0, int32_t(req.devices.size()));
  // Looks for presence, not quantity: a device listed twice in the requirement is met by one
  // fitted copy.
  for (int32_t i = 0; i < required; ++i)
    if (std::find(fitted, fittedEnd, req.devices[size_t(i)]) == fittedEnd) return false;
  return true;
}

TECSEntity LightestPayloadForMission(TECSEntity mission) {
  TECSEntity best = TECSEntity::Null();
  int32_t bestWeight = 0;
  for (TECSEntity e : mission.World->Storage<TPayloadTemplate>().Entities()) {
    if (e.Has<TPayloadArchived>() || e.Has<TDesigning>() || !PayloadFitsMission(e, mission))
      continue;
    TPartData part;
    e.TryGet(part);
    // The null test takes the first fitting design, since no positive weight is below the initial
    // 0. After that only a strictly lighter one replaces it: of weights 900, 700, 700 the second
    // wins.
    if (best.IsNull() || part.weight < bestWeight) {
      best = e;
      bestWeight = part.weight;
    }
  }
  return best;
}
