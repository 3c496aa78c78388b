// Payload models the show can put on the rocket or show alone, with solar panels that unfold
// and landing legs that deploy.
#pragma once

#include <cstdint>
#include <vector>

#include "launch3d/scene_graph.h"
#include "model/enums.h"

// TPayloadModelKind (pmNone, pmSputnik1 ... pmLK) is the game model's own enumeration.

struct TPayloadLayoutSize {
  float Radius = 0;
  float Height = 0;
};
// The size a kind is laid out for when fitted under a fairing or on the rocket.
TPayloadLayoutSize PayloadLayoutSize(TPayloadModelKind kind);

struct TPayloadVisual {
  TSceneNode* Root = nullptr;  // none for pmNone
  TPayloadModelKind Kind = TPayloadModelKind::pmNone;
  float BodyRadius = 0;  // for camera framing
  float BodyHeight = 0;
  std::vector<TSceneNode*> PanelPivots;
  std::vector<float> PanelFold;  // degrees, per panel
  std::vector<TSceneNode*> LegPivots;
  std::vector<float> LegDeploy;  // degrees, per leg
};

// Builds the model under `parent` (any kind outside the list draws Sputnik 1), folded.
TPayloadVisual BuildPayloadVisual(TSceneNode* parent, TPayloadModelKind kind);
// 0: panels folded along the body .. 1: flat.
void SetPanelFold(TPayloadVisual& payload, float t);
// 0: legs stowed .. 1: deployed.
void SetLegDeploy(TPayloadVisual& payload, float t);
