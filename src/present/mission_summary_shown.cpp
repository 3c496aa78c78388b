// The mission card summary: payload and rocket readiness of a mission.
#include "present/mission_summary_shown.h"

#include <algorithm>
#include <optional>

#include "mechanics/design/payload_design.h"
#include "mechanics/design/payload_fit.h"
#include "mechanics/design/rocket_fit.h"
#include "mechanics/missions/mission_lifecycle.h"
#include "mechanics/research/research.h"
#include "model/components.h"
#include "model/display_texts.h"

namespace {

// The names of what research still lacks for the mission's payload.
std::string MissingResearchText(TECSEntity mission) {
  // The list opens with the spacecraft class if its hull is not researched, followed by each
  // unresearched device in slot order, so an unresearched hull and two such devices read "class,
  // device, device".
  TPayloadRequirement req;
  mission.TryGet(req);
  const std::string className = SpacecraftClassName(req.scClass);
  std::string text;
  auto append = [&text](const std::string& name) {
    if (!text.empty()) text += ", ";
    text += name;
  };
  if (!HullClassResearched(*mission.World, req.scClass)) append(className);
  // The stored count is clamped to the array, so a negative count reads no device and one that is
  // too large stops at the last element.
  const int32_t count = std::clamp(req.deviceCount, 0, int32_t(req.devices.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TECSEntity device = req.devices[size_t(i)];
    TDevice data;
    if (!IsResearched(device) && device.TryGet(data)) append(data.name);
  }
  // When nothing turns out to be lacking, the class name is returned, so the card never shows a
  // bare "ПН: ".
  return text.empty() ? className : text;
}

}  // namespace

// The payload half runs first because it settles `knownMass`, which the rocket half needs. A
// contract payload wins over the player's designs, and availability is asked only when neither
// gives a mass.
TMissionSummaryShown MissionSummaryShown(TECSEntity mission) {
  TMissionSummaryShown summary;
  TECSWorld& world = *mission.World;
  TMission m;
  mission.TryGet(m);
  std::optional<int32_t> knownMass;
  if (mission.Has<TFixedPayload>()) {
    TPartData part;
    m.payload.TryGet(part);
    knownMass = part.weight;
    summary.payloadText = "ПН: " + FormatMass(part.weight) + " (контракт)";
  } else if (const TECSEntity design = LightestPayloadForMission(mission); !design.IsNull()) {
    TPartData part;
    design.TryGet(part);
    knownMass = part.weight;
    summary.payloadText = "ПН: " + FormatMass(part.weight);
  } else if (MissionAvailable(mission)) {
    summary.payloadText = "ПН: не создан дизайн";
    summary.payloadState = 1;
  } else {
    summary.payloadText = "ПН: " + MissingResearchText(mission);
    summary.payloadState = 2;
  }

  TMissionRequirements req;
  mission.TryGet(req);
  summary.deltaVText = "ΔV: " + std::to_string(req.delta_v) + " м/с";

  // Without a mass no rocket can be tested, so the state is 1 whatever rockets exist. With a mass,
  // a rocket that reaches the ΔV gives 0. Failing that, a longest stage under 2 gives 2 at once,
  // and for longer missions a rocket that merely lifts the mass is enough for 1.
  if (!knownMass)
    summary.rocketState = 1;
  else if (AnyRocketReaches(world, *knownMass, req.delta_v))
    summary.rocketState = 0;
  else if (LongestStageTime(mission) < 2)
    summary.rocketState = 2;
  else
    summary.rocketState = AnyRocketCanLift(world, *knownMass) ? 1 : 2;
  return summary;
}
