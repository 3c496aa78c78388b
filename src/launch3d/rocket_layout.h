// The visual description of a rocket: stage proportions from engine counts, and the description
// the 3D model is built from.
#pragma once

#include <cstdint>
#include <vector>

#include "launch3d/scene_graph.h"

struct TStageLayout {
  float Radius = 0;
  float Height = 0;
  int32_t Engines = 0;
};

// Stage proportions, first stage first; counts below 1 count as 1 (an empty list: no stages).
std::vector<TStageLayout> LayoutStages(const std::vector<int32_t>& counts);

struct TRocketStageSpec {
  float Radius = 0;
  float Height = 0;
  int32_t Engines = 0;
  float EngineSpread = 0;  // distance of the outer engines from the axis
  TColor Color = 0;

  static TRocketStageSpec Create(float radius, float height, int32_t engines, TColor color) {
    return {radius, height, engines, radius * 0.45f, color};
  }
};

struct TRocketVisualSpec {
  std::vector<TRocketStageSpec> Stages;  // first stage first
  float FairingRadius = 0;
  float FairingHeight = 0;
  TColor FairingColor = 0;
  int32_t FinCount = 0;
  float FinHeight = 0;
  float FinLength = 0;

  // The default three-stage rocket.
  static TRocketVisualSpec TestRocket();
  // A rocket from engine counts per stage, first stage first; an empty list gives one stage.
  static TRocketVisualSpec FromEngines(const std::vector<int32_t>& counts);
};
