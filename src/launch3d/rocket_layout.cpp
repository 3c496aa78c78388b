// Stage proportions and the rocket specs built from them.
#include "launch3d/rocket_layout.h"

#include <algorithm>

// Turns engine counts into stage sizes, and those into the spec the 3D model is built from.
// LayoutStages works from the first stage up, because each radius is capped by the one before it.
// FromEngines adds colours, fins and a fairing sized from that layout, while TestRocket uses fixed
// figures and bypasses it.
std::vector<TStageLayout> LayoutStages(const std::vector<int32_t>& counts) {
  std::vector<TStageLayout> out;
  for (size_t i = 0; i < counts.size(); ++i) {
    const int32_t c = std::max(1, counts[i]);
    float radius = std::clamp(0.5f + 0.11f * float(c), 0.55f, 1.5f);
    // An upper stage is never wider than the one below it.
    if (i > 0) radius = std::max(std::min(radius, 0.9f * out.back().Radius), 0.4f);
    // The height-to-radius ratio drops by 0.9 per stage, with a floor of 2.2 on the height: counts
    // {4, 1} give radii 0.94 and 0.61 and heights 5.64 and 3.11.
    const float height = std::max((6 - 0.9f * float(i)) * radius, 2.2f);
    out.push_back({radius, height, c});
  }
  return out;
}

TRocketVisualSpec TRocketVisualSpec::TestRocket() {
  TRocketVisualSpec s;
  s.Stages = {TRocketStageSpec::Create(1.15f, 7.0f, 4, 0xFFD8DCE3),
              TRocketStageSpec::Create(0.95f, 4.8f, 2, 0xFFCFD4DA),
              TRocketStageSpec::Create(0.72f, 3.4f, 1, 0xFFC6CBD2)};
  s.FairingRadius = 0.68f;
  s.FairingHeight = 1.8f;
  s.FairingColor = 0xFFC0392B;
  s.FinCount = 4;
  s.FinHeight = 2.4f;
  s.FinLength = 1.3f;
  return s;
}

TRocketVisualSpec TRocketVisualSpec::FromEngines(const std::vector<int32_t>& counts) {
  static constexpr TColor Colors[] = {0xFFD8DCE3, 0xFFCFD4DA, 0xFFC6CBD2, 0xFFBEC4CC};
  const std::vector<TStageLayout> layout =
      LayoutStages(counts.empty() ? std::vector<int32_t>{1} : counts);
  TRocketVisualSpec s;
  for (size_t i = 0; i < layout.size(); ++i)
    s.Stages.push_back(TRocketStageSpec::Create(layout[i].Radius, layout[i].Height,
                                                layout[i].Engines, Colors[i % 4]));
  s.FinCount = 4;
  s.FinHeight = layout.front().Radius * 1.9f;
  s.FinLength = layout.front().Radius * 1.1f;
  // A single stage keeps zero fairing sizes, which BuildRocketVisual takes as no fairing.
  if (layout.size() >= 2) {
    s.FairingRadius = std::min(layout.back().Radius * 0.95f, 0.9f);
    s.FairingHeight = std::max(s.FairingRadius * 2.4f, 1.4f);
    s.FairingColor = 0xFFC0392B;
  }
  return s;
}
