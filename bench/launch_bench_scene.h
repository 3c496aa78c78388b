// The launch both launch-show benchmarks play: a three-stage rocket (4, 2, 1 engines) with
// boosters and a Soyuz payload, stepped at 60 frames per second.
#pragma once

#include <memory>

#include "launch3d/launch_scene.h"

constexpr float LaunchBenchFrame = 1.0f / 60;

inline std::unique_ptr<TLaunchScene3D> ThreeStageLaunch() {
  auto scene = std::make_unique<TLaunchScene3D>();
  scene->SetEngines({4, 2, 1});
  scene->SetPayloadKind(TPayloadModelKind::pmSoyuz);
  scene->AutoFrameCamera();
  scene->Start();
  return scene;
}
