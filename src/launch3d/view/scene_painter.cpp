// Flat-shaded painter's-algorithm rendering of the launch scene.
#include "launch3d/view/scene_painter.h"

#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <cmath>

#include "launch3d/view/scene_lighting.h"

uint32_t TScenePainter::MeanColor(const TTexture& texture) {
  TMean& mean = FMeans[&texture];
  if (mean.Version == texture.Version && mean.Version != 0) return mean.Color;
  uint64_t sum[3] = {0, 0, 0};
  for (uint32_t p : texture.Pixels) {
    sum[0] += (p >> 16) & 0xFF;
    sum[1] += (p >> 8) & 0xFF;
    sum[2] += p & 0xFF;
  }
  const uint64_t n = std::max<uint64_t>(1, texture.Pixels.size());
  mean.Version = texture.Version;
  mean.Color = 0xFF000000u | uint32_t(sum[0] / n) << 16 | uint32_t(sum[1] / n) << 8 |
               uint32_t(sum[2] / n);
  return mean.Color;
}

void TScenePainter::Paint(QPainter& painter, const TScene& scene, int width, int height) {
  painter.fillRect(0, 0, width, height, QColor::fromRgba(scene.Background));
  if (width <= 0 || height <= 0) return;
  const TCamera& camera = scene.Camera;
  const TMat4 viewProjection =
      camera.ProjectionMatrix(float(width) / float(height)) * camera.ViewMatrix();
  CollectDrawList(scene, FItems);
  FTriangles.clear();
  for (const TDrawItem& item : FItems) {
    const TSceneNode& node = *item.Node;
    const TMesh& mesh = *node.Mesh;
    const TMaterial& material = *node.Material;
    const TMat4 clip = viewProjection * item.Model;
    const uint32_t texture = material.Texture && !material.Texture->Pixels.empty()
                                 ? MeanColor(*material.Texture)
                                 : 0xFFFFFFFFu;
    const auto& v = mesh.Vertices;
    const auto& idx = mesh.Indices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      if (idx[t] >= v.size() || idx[t + 1] >= v.size() || idx[t + 2] >= v.size()) continue;
      TTriangle tri{};
      TVec3 world[3];
      float clipX[3], clipY[3], clipW[3];
      for (int k = 0; k < 3; ++k) {
        const TVec3 p = v[idx[t + size_t(k)]].Position;
        world[k] = item.Model.TransformPoint(p);
        // Clip coordinates by hand: TransformPoint drops w.
        clipX[k] = clip.At(0, 0) * p.X + clip.At(0, 1) * p.Y + clip.At(0, 2) * p.Z + clip.At(0, 3);
        clipY[k] = clip.At(1, 0) * p.X + clip.At(1, 1) * p.Y + clip.At(1, 2) * p.Z + clip.At(1, 3);
        clipW[k] = clip.At(3, 0) * p.X + clip.At(3, 1) * p.Y + clip.At(3, 2) * p.Z + clip.At(3, 3);
      }
      // The part of the face in front of the near plane (the ground reaches behind the camera).
      float polyX[4], polyY[4], polyW[4];
      int count = 0;
      for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        const bool inK = clipW[k] >= camera.NearZ, inN = clipW[n] >= camera.NearZ;
        if (inK) {
          polyX[count] = clipX[k];
          polyY[count] = clipY[k];
          polyW[count++] = clipW[k];
        }
        if (inK != inN) {
          const float s = (camera.NearZ - clipW[k]) / (clipW[n] - clipW[k]);
          polyX[count] = clipX[k] + (clipX[n] - clipX[k]) * s;
          polyY[count] = clipY[k] + (clipY[n] - clipY[k]) * s;
          polyW[count++] = camera.NearZ;
        }
      }
      if (count < 3) continue;
      tri.Count = count;
      for (int k = 0; k < count; ++k) {
        tri.X[k] = (polyX[k] / polyW[k] * 0.5f + 0.5f) * float(width);
        tri.Y[k] = (0.5f - polyY[k] / polyW[k] * 0.5f) * float(height);
      }
      // Sorted by the farthest corner: the ground's huge faces then go down before whatever
      // stands on them.
      tri.Depth = std::max({clipW[0], clipW[1], clipW[2]});
      const float area = (tri.X[1] - tri.X[0]) * (tri.Y[2] - tri.Y[0]) -
                         (tri.X[2] - tri.X[0]) * (tri.Y[1] - tri.Y[0]);
      // Counter-clockwise in the world turns clockwise on screen, whose y runs down.
      if (!node.TwoSided && area >= 0) continue;
      if (std::fabs(area) < 0.01f) continue;
      TVec3 normal = Normalized(Cross(world[1] - world[0], world[2] - world[0]));
      const TVec3 centre = (world[0] + world[1] + world[2]) * (1.0f / 3.0f);
      if (Dot(normal, camera.Position - centre) < 0) normal = normal * -1.0f;
      tri.Color = ShadeColor(scene, material, texture, centre, normal, item.Opacity);
      FTriangles.push_back(tri);
    }
  }
  std::stable_sort(FTriangles.begin(), FTriangles.end(),
                   [](const TTriangle& a, const TTriangle& b) { return a.Depth > b.Depth; });
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  QPointF points[4];
  for (const TTriangle& tri : FTriangles) {
    for (int k = 0; k < tri.Count; ++k) points[k] = QPointF(tri.X[k], tri.Y[k]);
    const QColor colour = QColor::fromRgba(tri.Color);
    painter.setBrush(colour);
    // An outline in the same colour closes the hairline seams between neighbours.
    painter.setPen(colour.alpha() == 255 ? QPen(colour, 0) : QPen(Qt::NoPen));
    painter.drawConvexPolygon(points, tri.Count);
  }
}

QImage TScenePainter::Render(const TScene& scene, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  Paint(painter, scene, width, height);
  painter.end();
  return image;
}
