// The launch pad: concrete pads over a flame pit, the ground, four service arms that swing
// away at ignition, and a lattice tower; around it fields, roads and the launch complex's
// buildings, so that the ground is seen to fall away as the rocket climbs.
#pragma once

#include <array>
#include <memory>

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
  // Fades the whole site into the sky colour as the rocket climbs out of sight of it
  // (0: plain daylight .. 1: the site has the sky's colour, and its owner may hide it).
  void SetFade(float fade, TColor sky);
  float Fade() const { return FFade; }

 private:
  // The site's own materials, repainted in place by SetFade; the originals beside them.
  struct TFadingMaterial {
    std::shared_ptr<TMaterial> Live;
    TMaterial Day;
  };
  TMaterialPtr Fading(TMaterialPtr day);

  void BuildGroundDetail();

  std::array<TFadingMaterial, 11> FMaterials;
  size_t FMaterialCount = 0;
  float FFade = 0;
  std::array<TSceneNode*, 4> FArmPivots{};
  float FArmOpen = 0;
  TSceneNode* FRoot = nullptr;
  float FPadTop = 3.2f;
};
