// The renderer for machines without OpenGL: the scene rasterised on the processor into a
// picture with a depth buffer, so parts hide one another as they do in the OpenGL view, then
// painted with QPainter. Light is worked out at the corners of each face and blended across it
// (smooth on rounded bodies, a soft engine glow on the pad); textures are sampled per pixel
// (perspective correct, nearest texel), so stripes and grids read; the transparent flames are
// blended far to near over the opaque parts without hiding them; the haze by depth, the sky's
// gradient row by row, and the sprites as blended soft ellipses behind the opaque parts in
// front of them.
#pragma once

#include <QImage>
#include <cstdint>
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
  // A corner on screen: pixel position, 1 / depth, and over depth (so that they run linearly
  // across the screen) the texture coordinates and the light: Base + Diffuse x texel per
  // channel, in 0..255.
  struct TCorner {
    float X, Y, InvW;
    float U, V;
    float Light[6];  // base red, green, blue, diffuse red, green, blue
  };
  void Draw(const TScene& scene, int width, int height);
  void Fill(const TCorner& a, const TCorner& b, const TCorner& c, const TTexture* texture,
            float alpha, const THaze* haze);
  void DrawSprites(const TScene& scene, int width, int height);
  void Blot(const TSprite& sprite, float x, float y, float radius, float depth,
            const THaze& haze);

  std::vector<TDrawItem> FItems;
  std::vector<std::pair<float, uint32_t>> FSpriteOrder;  // depth, index
  QImage FPicture;
  std::vector<float> FDepth;  // 1 / depth per pixel; 0 is infinitely far
};
