// The rocket assembly: stage bodies, strap-on boosters around a core stage, engines, flames,
// fins, the payload cap and the two fairing halves, all under one root node.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "launch3d/rocket_layout.h"
#include "launch3d/scene_graph.h"

struct TThrusterMount {
  TSceneNode* Parent = nullptr;  // node that carries the engine
  float X = 0, Y = 0, Z = 0;     // position in that node
  float Bowl = 0;                // nozzle width
};

struct TFlamePart {
  TSceneNode* Cone = nullptr;
  float NozzleY = 0;     // y of the nozzle exit in the mount's node
  float BaseHeight = 0;  // the cone's full length
};

struct TStageVisual {
  TSceneNode* Root = nullptr;
  float BaseY = 0;  // stage base above the rocket base
  float Height = 0;
  float BodyBottom = 0, BodyTop = 0;  // extent of the visible body in the stage node
  float EngineY = 0;                  // lowest nozzle exit
  std::vector<TSceneNode*> Engines;   // one nozzle per engine
  std::vector<TFlamePart> Flames;     // 2j: outer flame, 2j + 1: inner flame of engine j
  std::vector<TSceneNode*> SideGroups, SidePivots;  // strap-on boosters; empty otherwise
};

struct TFairingVisual {
  TSceneNode* Root = nullptr;
  std::array<TSceneNode*, 2> Hinges{};
  std::array<TSceneNode*, 2> Halves{};
  std::array<TVec3, 2> HingeHome{};  // rest positions of the hinges
  float BaseY = 0;
  float Height = 0;
};

struct TRocketBuildResult {
  TSceneNode* Root = nullptr;
  float TotalHeight = 0;
  bool NozzleLoaded = false;
  std::string NozzlePath;
  std::vector<TStageVisual> Stages;
  bool HasFairing = false;
  float FairingRadius = 0, FairingHeight = 0;
  TFairingVisual Fairing;
  TSceneNode* PayloadCap = nullptr;
  float PayloadCapBaseY = 0;
  bool SideTankFirstStage = false;
  int32_t CoreStage = -1;  // -1 without boosters
};

// Builds the rocket under a new root node of `viewport`, its base at the root's origin. The
// nozzle model is read from `nozzlePath` (by default the "nozzle.obj" asset); cones stand in
// when it cannot be loaded.
TRocketBuildResult BuildRocketVisual(TSceneNode* viewport, const TRocketVisualSpec& spec,
                                     const TTexturePtr& metalTexture,
                                     const TTexturePtr& bodyTexture);
TRocketBuildResult BuildRocketVisual(TSceneNode* viewport, const TRocketVisualSpec& spec,
                                     const TTexturePtr& metalTexture,
                                     const TTexturePtr& bodyTexture, const std::string& nozzlePath);
