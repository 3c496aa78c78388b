// What a problem does to a spacecraft when mission control fails against it: reserve systems,
// lost power and devices, lost ΔV and the reduced mission, the lost radio link, fire and
// radiation; the record of damage and its clean-up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "model/components.h"

// Applies the problem's effect to the mission (a reserve device may absorb it).
void ApplyProblemEffect(TECSEntity mission, TECSEntity problem);

// Creates one effect entity of the mission; `device` may be the null handle.
TECSEntity AddMissionEffect(TECSEntity mission, TProblemEffect kind, int32_t magnitude,
                            const std::string& text, TECSEntity device);
// The damage line of an effect kind, for the device it struck (null: none) and its magnitude.
std::string EffectText(TProblemEffect kind, TECSEntity device, int32_t magnitude = 0);

// The lines shown under "Активные повреждения:" for the mission.
std::vector<std::string> ActiveDamageLines(TECSEntity mission);

// Undoes a reduced mission: its kind, stage count, stage ΔV needs and requirements.
void RestoreFullMission(TECSEntity mission);
// Destroys every effect entity of the mission.
void DestroyMissionEffects(TECSEntity mission);

// Turn: missions that lost contact regain it or are lost, when their month has come.
class TResolveLinkLoss : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  std::unique_ptr<TECSFilter> Filter() override;
  void Process(TECSEntity e) override;
};
