// The launch pad: concrete pads over a flame pit, the ground, four service arms that swing
// away at ignition, and a lattice tower.
#pragma once

#include <array>

#include "launch3d/scene_graph.h"

class TLaunchSite {
 public:
  TLaunchSite(TSceneNode* parent, const TTexturePtr& concrete, const TTexturePtr& metal);

  TSceneNode* Root() const { return FRoot; }
  float PadTop() const { return FPadTop; }  // height at which the rocket stands
  float ArmOpen() const { return FArmOpen; }
  // 0: arms against the rocket .. 1: swung away.
  void SetArmOpen(float x);
  const std::array<TSceneNode*, 4>& ArmPivots() const { return FArmPivots; }

 private:
  std::array<TSceneNode*, 4> FArmPivots{};
  float FArmOpen = 0;
  TSceneNode* FRoot = nullptr;
  float FPadTop = 3.2f;
};
