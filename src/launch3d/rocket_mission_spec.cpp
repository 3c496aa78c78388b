// Reads a mission's rocket design stage by stage into engine counts.
#include "launch3d/rocket_mission_spec.h"

#include <algorithm>

#include "model/components.h"

TRocketVisualSpec VisualSpecForMission(TECSEntity mission) {
  TSelectedRocket selected;
  if (!mission.TryGet(selected)) return TRocketVisualSpec::TestRocket();
  // Handles stored in components may come from a loaded file: bind them to the mission's world.
  const TECSEntity design{mission.World, selected.v.Id};
  TStagesData stages;
  if (!design.TryGet(stages)) return TRocketVisualSpec::TestRocket();
  const int32_t count = std::clamp<int32_t>(stages.count, 1, int32_t(stages.stages.size()));
  std::vector<int32_t> counts;
  for (int32_t i = 0; i < count; ++i) {
    TStageData stage;
    const TECSEntity e{mission.World, stages.stages[size_t(i)].Id};
    counts.push_back(e.TryGet(stage) ? std::max(stage.count, 1) : 1);
  }
  return TRocketVisualSpec::FromEngines(counts);
}
