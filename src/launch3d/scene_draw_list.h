// The order a renderer draws the scene in: opaque nodes first, then transparent ones (flames)
// from the farthest to the nearest, each with its mesh matrix and effective opacity. Shared by
// the OpenGL renderer and the painter fallback.
#pragma once

#include <vector>

#include "launch3d/scene_graph.h"

struct TDrawItem {
  const TSceneNode* Node = nullptr;
  TMat4 Model;          // the node's MeshMatrix
  float Opacity = 1;    // effective, below 1 for transparent nodes
  float ViewDepth = 0;  // distance of the mesh's centre in front of the camera
};

// Refills `items` (its capacity is kept, so a steady scene allocates nothing).
void CollectDrawList(const TScene& scene, std::vector<TDrawItem>& items);

// Where a world point appears in a picture of width x height pixels: x from the left, y from
// the top, and depth in front of the camera (negative: behind it, and x, y are meaningless).
TVec3 ProjectToScreen(const TCamera& camera, TVec3 world, float width, float height);
