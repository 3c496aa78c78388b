// The renderer for machines without OpenGL: the scene painted with QPainter as flat-shaded
// triangles sorted from far to near, transparent flames included, over the sky colour.
#pragma once

#include <QImage>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "launch3d/scene_draw_list.h"
#include "launch3d/scene_graph.h"

class QPainter;

class TScenePainter {
 public:
  // Paints the whole scene into a picture of width x height pixels.
  void Paint(QPainter& painter, const TScene& scene, int width, int height);
  QImage Render(const TScene& scene, int width, int height);

 private:
  // A face after clipping at the near plane: a triangle, or a quadrilateral where the plane
  // cut a corner off.
  struct TTriangle {
    float X[4], Y[4];
    int Count;
    float Depth;
    uint32_t Color;  // ARGB with the effective opacity
  };
  // A texture stands in as its mean colour; recomputed when its version changes.
  uint32_t MeanColor(const TTexture& texture);

  std::vector<TDrawItem> FItems;
  std::vector<TTriangle> FTriangles;
  struct TMean {
    uint64_t Version = 0;
    uint32_t Color = 0;
  };
  std::unordered_map<const TTexture*, TMean> FMeans;
};
