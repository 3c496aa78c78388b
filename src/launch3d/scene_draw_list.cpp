// Draw order and screen projection for renderers.
#include "launch3d/scene_draw_list.h"

#include <algorithm>

void CollectDrawList(const TScene& scene, std::vector<TDrawItem>& items) {
  items.clear();
  const TMat4 view = scene.Camera.ViewMatrix();
  // Two walks, opaque then transparent, keep the tree order without a temporary buffer.
  for (const bool transparent : {false, true}) {
    scene.ForEachDrawable([&](const TSceneNode& node, const TMat4& model, float opacity) {
      if ((opacity < 1) != transparent) return;
      const TVec3 centre = (node.Mesh->BoundsMin() + node.Mesh->BoundsMax()) * 0.5f;
      // The camera looks down its own -z.
      const float depth = -view.TransformPoint(model.TransformPoint(centre)).Z;
      items.push_back({&node, model, opacity, depth});
    });
  }
  // Transparent ones far to near, so that blending shows what lies behind them.
  const auto firstTransparent =
      std::find_if(items.begin(), items.end(), [](const TDrawItem& d) { return d.Opacity < 1; });
  std::sort(firstTransparent, items.end(),
            [](const TDrawItem& a, const TDrawItem& b) { return a.ViewDepth > b.ViewDepth; });
}

TVec3 ProjectToScreen(const TCamera& camera, TVec3 world, float width, float height) {
  const TVec3 eye = camera.ViewMatrix().TransformPoint(world);
  const float depth = -eye.Z;
  const TMat4 projection = camera.ProjectionMatrix(height > 0 ? width / height : 1);
  const TVec3 clip = projection.TransformPoint(eye);
  if (depth <= 0) return {0, 0, depth};
  // The perspective projection's w is the depth in front of the camera.
  return {(clip.X / depth * 0.5f + 0.5f) * width, (0.5f - clip.Y / depth * 0.5f) * height, depth};
}
