// Pieces shared by the contract, repair and resupply rules.
#include "mechanics/contracts/contract_parts.h"

#include <algorithm>
#include <cmath>

// Callers fill in the parts afterwards; CreateContractOffer, for example, writes the name and
// weight of a military payload into TPartData.
TECSEntity NewContractPayload(TECSWorld& world) {
  const TECSEntity payload = world.NewEntity();
  payload.Add(TPartData{});
  payload.Add(TPayloadPart{});
  payload.Add(TPartReliability{100});
  payload.Add(TPayloadConfig{});
  return payload;
}

// The counter holds the last number given out, so a stored 7 becomes 8 and 8 is returned.
int32_t NextMissionId(TECSWorld& world) {
  return ++world.SingletonRef<TGlobalMissionId>().v;
}

int32_t BodyDeltaVFor(TECSEntity body, TMissionKind kind) {
  TBodyDeltaV dv;
  body.TryGet(dv);
  return dv.For(kind);
}

void AddDockingStage(TECSEntity mission, const std::string& name, TECSEntity body,
                     int32_t neededDv) {
  const TECSEntity stage = mission.World->NewEntity();
  stage.Add(TMissionStage{name, 2, 100, TMissionStageKind::mskRendezvous, body});
  stage.Add(TNeededDeltaV{neededDv});  // the one stage carries all of the mission's ΔV
  TMissionStages stages;
  // Must agree with the slots filled: CopyStages, for one, reads only the first count entries.
  stages.count = 1;
  stages.stages[0] = stage;
  mission.Add(stages);
}

TContractCompletions CompletionsOf(TECSEntity contractTemplate) {
  TContractCompletions completions;
  contractTemplate.TryGet(completions);
  return completions;
}

double CompletionFactor(int32_t completions) {
  // 0, 1, 2 and 3 completions give 1, 0.5, 0.25 and 0.125; 7 is clamped to 3 and a negative count
  // to 0, so the factor never exceeds 1.
  return std::pow(0.5, std::clamp(completions, 0, 3));
}
