// Shorthands that add a shaped, lit node to the scene graph: the launch show's models are all
// made of these.
#pragma once

#include <cstdint>

#include "launch3d/scene_graph.h"

TMaterialPtr LitMaterial(TColor diffuse, TColor ambient, TColor specular, float shininess,
                         TTexturePtr texture = nullptr, TColor emissive = 0xFF000000);

// Each shape is centred at `centre` in its parent and fills the given box.
TSceneNode* AddBox(TSceneNode* parent, TVec3 size, TVec3 centre, const TMaterialPtr& material);
TSceneNode* AddCylinder(TSceneNode* parent, int32_t sides, float diameter, float height,
                        TVec3 centre, const TMaterialPtr& material);
TSceneNode* AddCone(TSceneNode* parent, int32_t sides, float diameter, float height, TVec3 centre,
                    bool flipped, const TMaterialPtr& material);
TSceneNode* AddSphere(TSceneNode* parent, int32_t sides, float diameter, TVec3 centre,
                      const TMaterialPtr& material);
